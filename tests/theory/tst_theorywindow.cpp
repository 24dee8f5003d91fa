// The theory reader as a student uses it: the contents, the language switch, find, Back and
// Forward, the text size, links to the simulation and to the web.

#include "figures/DocumentPrinter.h"
#include "figures/FigureActions.h"
#include "screen/OpenAddress.h"
#include "tests/support/DocumentSink.h"
#include "tests/support/ScreenDriving.h"
#include "theory/TheoryWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPluginLoader>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

using theory::Language;

namespace
{

// Finds the title of the anchored section in the chapter as loaded in that language, or returns
// empty if the anchor is absent. Headings and contents rows are checked against it.
QString SectionTitle(const QString& chapter, Language language, const QString& anchor)
{
    for (const theory::Section& section : theory::LoadChapter(chapter, language).sections)
        if (section.anchor == anchor)
            return section.title;
    return QString();
}

} // namespace

// Each test builds its own window, through Open or directly, and cleanup destroys it.
class TheoryWindowTest : public QObject
{
    Q_OBJECT

private:
    // Owned by the test, so cleanup's reset closes and destroys the window before the next test.
    std::unique_ptr<TheoryWindow> window;

    // A missing object name stops the whole run with qFatal, so callers never get null back.
    template <typename T>
    T* Find(const char* name) const
    {
        T* child = window->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("missing component %s", name);
        return child;
    }
    QTextBrowser* Text() const { return Find<QTextBrowser>("theoryText"); }
    QTreeWidget* Contents() const { return Find<QTreeWidget>("theoryContents"); }
    QComboBox* LanguageChoice() const { return Find<QComboBox>("theoryLanguage"); }

    // The zoom is passed to the constructor. Waiting for exposure and handling pending events lets
    // layout and scrolling settle before positions are measured.
    void Open(int startZoom = 100)
    {
        window = std::make_unique<TheoryWindow>(startZoom);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }

    // The heading block with this anchor in the text shown.
    QTextBlock Heading(const QString& anchor) const
    {
        // A block is a heading when its format has a heading level and any fragment in it carries
        // the anchor name. Returns an invalid block when none does.
        for (QTextBlock block = Text()->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (block.blockFormat().headingLevel() > 0 &&
                    it.fragment().charFormat().anchorNames().contains(anchor))
                    return block;
        return {};
    }

    // Whether the section's heading stands at the top of the view, where a reader who went
    // there finds it.
    bool AtTop(const QString& anchor) const
    {
        // An anchor that is not among the headings counts as not at the top.
        const QTextBlock heading = Heading(anchor);
        if (!heading.isValid())
            return false;
        // Near the end of a chapter, as high as the text can be scrolled.
        const QScrollBar* scroll = Text()->verticalScrollBar();
        // The heading's position in the document minus the scroll offset gives its position within
        // the viewport.
        const qreal top = Text()->document()->documentLayout()->blockBoundingRect(heading).top() -
                          scroll->value();
        // The heading must start in the top quarter of the viewport, so with 400 px it must be
        // within 0 to 100 px. At the maximum scroll the text can go no higher, so anywhere in the
        // viewport is accepted.
        const qreal reach = scroll->value() == scroll->maximum()
                                ? Text()->viewport()->height()
                                : Text()->viewport()->height() / 4.0;
        return top >= 0 && top < reach;
    }

    // Contents items carry the chapter id in UserRole and the anchor in UserRole+1; a chapter's
    // own row has an empty anchor. All levels are searched, and null is returned when nothing
    // matches.
    QTreeWidgetItem* ContentsItem(const QString& chapter, const QString& anchor) const
    {
        for (QTreeWidgetItemIterator it(Contents()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == chapter &&
                (*it)->data(0, Qt::UserRole + 1).toString() == anchor)
                return *it;
        return nullptr;
    }

    // Ancestors are expanded and the row scrolled into view so that visualItemRect gives a real
    // area, which is then clicked at its centre like a user would.
    void ClickContents(const QString& chapter, const QString& anchor)
    {
        QTreeWidgetItem* item = ContentsItem(chapter, anchor);
        // QVERIFY here exits only this helper; the calling test keeps going and fails on its next
        // check.
        QVERIFY2(item, qPrintable(chapter + QLatin1Char('#') + anchor));
        for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        Contents()->scrollToItem(item);
        const QRect row = Contents()->visualItemRect(item);
        QTest::mouseClick(Contents()->viewport(), Qt::LeftButton, {}, row.center());
    }

    // Clicks the first link of the shown text that leads to `address`, brought into view as a
    // reader would scroll to it.
    void ClickLink(const QString& address)
    {
        // Takes the first fragment, in document order, whose href equals the address exactly.
        QTextBrowser* text = Text();
        QTextCursor link;
        for (QTextBlock block = text->document()->begin(); block.isValid() && link.isNull();
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().anchorHref() == address) {
                    link = QTextCursor(text->document());
                    // One character into the fragment, so the cursor rectangle falls inside the
                    // link and not on the text before it.
                    link.setPosition(it.fragment().position() + 1);
                    // Leaves the fragment loop; the null check in the block loop then stops that
                    // loop too.
                    break;
                }
        QVERIFY2(!link.isNull(), qPrintable(address));
        const QRect at = text->cursorRect(link);
        // Only a link whose centre is outside the viewport is scrolled, bringing its top to about
        // the middle of the view.
        if (!text->viewport()->rect().contains(at.center())) {
            text->verticalScrollBar()->setValue(text->verticalScrollBar()->value() + at.top() -
                                                text->viewport()->height() / 2);
        }
        const QRect shown = text->cursorRect(link);
        // Fails when scrolling could not bring the link into view, rather than clicking somewhere
        // else.
        QVERIFY(text->viewport()->rect().contains(shown.center()));
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, shown.center());
    }

private Q_SLOTS:
    // Runs after every test. The exporter path goes back to its default because one test points it
    // at a missing file.
    void cleanup()
    {
        window.reset();
        FigureActions::SetExporterPath(QString());
    }

    void windowIsNamedAndStartsAtTheSummary();
    void contentsListTheChaptersAndSections();
    void contentsNavigate_data();
    void contentsNavigate();
    void languageSwitchKeepsTheSection_data();
    void languageSwitchKeepsTheSection();
    void openChapterShowsTheAskedPlace_data();
    void openChapterShowsTheAskedPlace();
    void unknownPlacesChangeNothing();
    void findGoesRoundAndSaysNotFound();
    void findStartsAtWhatIsShown();
    void backAndForwardRetraceTheLinks();
    void zoomKeysStepTheText_data();
    void zoomKeysStepTheText();
    void everyParagraphIsLaidOut_data();
    void everyParagraphIsLaidOut();
    void exampleLinksAreHandedOn_data();
    void exampleLinksAreHandedOn();
    void webAddressesGoToTheBrowser();
    void unopenableAddressesAreShown_data();
    void unopenableAddressesAreShown();
    void printingWithoutTheModuleSaysWhy();
    void savedPdfHoldsTheChapter_data();
    void savedPdfHoldsTheChapter();
    void pdfThatCannotBeWrittenLeavesNothing();
};

// The window's starting state: name, title, summary chapter in English, two languages, no history,
// and the find bar hidden.
void TheoryWindowTest::windowIsNamedAndStartsAtTheSummary()
{
    Open();
    QCOMPARE(window->objectName(), QStringLiteral("theoryWindow"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Veltrano – Theory"));
    QVERIFY(window->isWindow());
    QCOMPARE(window->currentChapter(), QStringLiteral("summary"));
    QCOMPARE(LanguageChoice()->currentText(), QStringLiteral("English"));
    QCOMPARE(LanguageChoice()->count(), 2);
    QCOMPARE(LanguageChoice()->itemText(1), QStringLiteral("Nederlands"));
    // The chapter's headings are shown without their anchors' markup.
    const QString text = Text()->toPlainText();
    QVERIFY(
        text.startsWith(theory::LoadChapter(QStringLiteral("summary"), Language::English).title));
    // Neither "{#" anchor markup nor readout comments may reach the displayed text.
    QVERIFY(!text.contains(QLatin1String("{#")));
    QVERIFY(!text.contains(QLatin1String("readout")));
    QVERIFY(!Find<QToolButton>("theoryBack")->isEnabled());
    QVERIFY(!Find<QToolButton>("theoryForward")->isEnabled());
    QVERIFY(Find<QWidget>("theoryFindBar")->isHidden());
}

// One top-level item per chapter id, in the same order, titled in English. Its children are that
// chapter's level-2 section titles in order.
void TheoryWindowTest::contentsListTheChaptersAndSections()
{
    Open();
    const QStringList ids = theory::ChapterIds();
    QCOMPARE(Contents()->topLevelItemCount(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const theory::Chapter chapter = theory::LoadChapter(ids[i], Language::English);
        QTreeWidgetItem* top = Contents()->topLevelItem(i);
        QCOMPARE(top->text(0), chapter.title);
        QStringList sections;
        for (const theory::Section& section : chapter.sections)
            if (section.level == 2)
                sections << section.title;
        QStringList listed;
        for (int j = 0; j < top->childCount(); ++j)
            listed << top->child(j)->text(0);
        QCOMPARE(listed, sections);
    }
}

// Covers a section of another chapter, a worked example, a section of the chapter already shown,
// and a chapter title (empty anchor).
void TheoryWindowTest::contentsNavigate_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("section of another chapter")
        << QStringLiteral("lorentz") << QStringLiteral("moving-axes");
    QTest::newRow("worked example")
        << QStringLiteral("doppler") << QStringLiteral("example-transverse");
    QTest::newRow("section of the chapter shown")
        << QStringLiteral("summary") << QStringLiteral("velocity-addition");
    QTest::newRow("chapter title") << QStringLiteral("rotations") << QStringLiteral("");
}

void TheoryWindowTest::contentsNavigate()
{
    QFETCH(QString, chapter);
    QFETCH(QString, anchor);
    Open();
    ClickContents(chapter, anchor);
    QCOMPARE(window->currentChapter(), chapter);
    QCOMPARE(window->currentSection(), anchor);
    // With no anchor the chapter opens at its very top, with the title first.
    if (anchor.isEmpty()) {
        QCOMPARE(Text()->verticalScrollBar()->value(), 0);
        QVERIFY(Text()->toPlainText().startsWith(
            theory::LoadChapter(chapter, Language::English).title));
    } else {
        QVERIFY(AtTop(anchor));
        QCOMPARE(Heading(anchor).text(), SectionTitle(chapter, Language::English, anchor));
    }
    // The contents selection follows the place now shown.
    QCOMPARE(Contents()->currentItem(), ContentsItem(chapter, anchor));
}

void TheoryWindowTest::languageSwitchKeepsTheSection_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("summary") << QStringLiteral("summary") << QStringLiteral("interval");
    QTest::newRow("lorentz") << QStringLiteral("lorentz") << QStringLiteral("example-simultaneity");
    QTest::newRow("momentum") << QStringLiteral("momentum") << QStringLiteral("photon");
    QTest::newRow("doppler") << QStringLiteral("doppler") << QStringLiteral("aberration");
    QTest::newRow("rotations") << QStringLiteral("rotations") << QStringLiteral("composition");
}

// The language box is driven by keys: Down selects the second entry (Dutch), Up goes back to
// English. After each switch the same chapter and section must stay at the top of the view.
void TheoryWindowTest::languageSwitchKeepsTheSection()
{
    QFETCH(QString, chapter);
    QFETCH(QString, anchor);
    Open();
    ClickContents(chapter, anchor);
    QVERIFY(AtTop(anchor));

    for (const auto& [key, language] :
         {std::pair{Qt::Key_Down, Language::Dutch}, std::pair{Qt::Key_Up, Language::English}}) {
        LanguageChoice()->setFocus();
        QTest::keyClick(LanguageChoice(), key);
        QCOMPARE(LanguageChoice()->currentText(), theory::LanguageName(language));
        QCOMPARE(window->language(), language);
        QCOMPARE(window->currentChapter(), chapter);
        QCOMPARE(window->currentSection(), anchor);
        QVERIFY(AtTop(anchor));
        // The text and the contents are in the new language.
        QCOMPARE(Heading(anchor).text(), SectionTitle(chapter, language, anchor));
        QCOMPARE(Contents()->currentItem()->text(0), SectionTitle(chapter, language, anchor));
    }
    // Switching languages is not a step to go back over.
    QVERIFY(!Find<QToolButton>("theoryForward")->isEnabled());
}

void TheoryWindowTest::openChapterShowsTheAskedPlace_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("Dutch summary")
        << QStringLiteral("summary") << Language::Dutch << QStringLiteral("");
    QTest::newRow("English summary")
        << QStringLiteral("summary") << Language::English << QStringLiteral("");
    QTest::newRow("Dutch section")
        << QStringLiteral("doppler") << Language::Dutch << QStringLiteral("redshift");
    QTest::newRow("English example")
        << QStringLiteral("momentum") << Language::English << QStringLiteral("example-photon");
}

// A window that was never shown is shown by openChapter itself.
void TheoryWindowTest::openChapterShowsTheAskedPlace()
{
    QFETCH(QString, chapter);
    QFETCH(Language, language);
    QFETCH(QString, anchor);
    window = std::make_unique<TheoryWindow>();
    QVERIFY(!window->isVisible());
    QVERIFY(window->openChapter(chapter, language, anchor));
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    QCOMPARE(window->currentChapter(), chapter);
    QCOMPARE(window->currentSection(), anchor);
    QCOMPARE(window->language(), language);
    QCOMPARE(LanguageChoice()->currentText(), theory::LanguageName(language));
    // The contents are rebuilt in the requested language; the first row is the summary chapter's
    // title in that language.
    QCOMPARE(Contents()->topLevelItem(0)->text(0),
             theory::LoadChapter(QStringLiteral("summary"), language).title);
    if (anchor.isEmpty())
        QCOMPARE(Text()->verticalScrollBar()->value(), 0);
    else
        QVERIFY(AtTop(anchor));
}

// openChapter returns false for an unknown chapter, or a known chapter with an unknown anchor.
// Chapter, section, language and text all stay as they were, even though Dutch was requested.
void TheoryWindowTest::unknownPlacesChangeNothing()
{
    Open();
    QVERIFY(window->openChapter(QStringLiteral("lorentz"), Language::English,
                                QStringLiteral("interval")));
    const QString shown = Text()->toPlainText();
    QVERIFY(!window->openChapter(QStringLiteral("optics"), Language::Dutch));
    QVERIFY(!window->openChapter(QStringLiteral("doppler"), Language::Dutch,
                                 QStringLiteral("no-such-section")));
    QCOMPARE(window->currentChapter(), QStringLiteral("lorentz"));
    QCOMPARE(window->currentSection(), QStringLiteral("interval"));
    QCOMPARE(window->language(), Language::English);
    QCOMPARE(Text()->toPlainText(), shown);
}

// Ctrl+F opens the find bar with focus in its field. Typing searches as it goes, Return moves to
// the next match, Shift+Return to the previous one, and both wrap around.
void TheoryWindowTest::findGoesRoundAndSaysNotFound()
{
    Open();
    ClickContents(QStringLiteral("lorentz"), QString());
    QTest::keyClick(Text(), Qt::Key_F, Qt::ControlModifier);
    auto* bar = Find<QWidget>("theoryFindBar");
    auto* field = Find<QLineEdit>("theoryFindText");
    auto* status = Find<QLabel>("theoryFindStatus");
    QVERIFY(bar->isVisible());
    QVERIFY(field->hasFocus());

    // Where the word stands in the chapter, as the document itself finds it.
    const QString word = QStringLiteral("hyperbola");
    QList<int> places;
    // The expected match positions come from QTextDocument::find with its default flags, which
    // ignore case; hence the lowercase comparison below.
    for (QTextCursor at = Text()->document()->find(word); !at.isNull();
         at = Text()->document()->find(word, at))
        places << at.selectionStart();
    // At least three matches, so that first, last and second-to-last are distinct positions.
    QVERIFY(places.size() >= 3);

    QTest::keyClicks(field, word);
    QCOMPARE(Text()->textCursor().selectionStart(), places[0]);
    QCOMPARE(Text()->textCursor().selectedText().toLower(), word);
    QVERIFY(status->text().isEmpty());
    for (qsizetype i = 1; i < places.size(); ++i) {
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(Text()->textCursor().selectionStart(), places[i]);
    }
    // Past the last match the search starts again at the top, and back again.
    QTest::mouseClick(Find<QToolButton>("theoryFindNext"), Qt::LeftButton);
    QCOMPARE(Text()->textCursor().selectionStart(), places[0]);
    QTest::mouseClick(Find<QToolButton>("theoryFindPrevious"), Qt::LeftButton);
    QCOMPARE(Text()->textCursor().selectionStart(), places.last());
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(Text()->textCursor().selectionStart(), places[places.size() - 2]);
    // The match found is the section being read.
    QVERIFY(!window->currentSection().isEmpty());

    // "hyperbolaxq" has no match: the status says so, and the previous selection is left in place.
    QTest::keyClicks(field, QStringLiteral("xq"));
    QCOMPARE(status->text(), QStringLiteral("not found"));
    QCOMPARE(Text()->textCursor().selectionStart(), places[places.size() - 2]);
    // Removing the two letters restores a found word, and the status clears again.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QVERIFY(status->text().isEmpty());

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(bar->isHidden());
}

// The search begins at the place shown, not at the top of the document. After jumping to the
// "aids" section, the first match is the first one after that heading.
void TheoryWindowTest::findStartsAtWhatIsShown()
{
    Open();
    const QString word = QStringLiteral("hyperbola");
    ClickContents(QStringLiteral("lorentz"), QStringLiteral("aids"));
    const int section = Heading(QStringLiteral("aids")).position();
    const QTextCursor after = Text()->document()->find(word, section);
    QVERIFY(!after.isNull());
    QTest::keyClick(Text(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Find<QLineEdit>("theoryFindText"), word);
    QCOMPARE(Text()->textCursor().selectionStart(), after.selectionStart());

    // Scrolled back to the top by the reader, the search goes on from there.
    Text()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QTest::keyClick(Find<QLineEdit>("theoryFindText"), Qt::Key_Return);
    QCOMPARE(Text()->textCursor().selectionStart(),
             Text()->document()->find(word).selectionStart());
}

// Clicks in the contents and link follows are history steps: after one contents click, Back is
// already enabled.
void TheoryWindowTest::backAndForwardRetraceTheLinks()
{
    Open();
    auto* back = Find<QToolButton>("theoryBack");
    auto* forward = Find<QToolButton>("theoryForward");
    ClickContents(QStringLiteral("summary"), QStringLiteral("simultaneity"));
    QVERIFY(back->isEnabled());

    ClickLink(QStringLiteral("lorentz.md#example-simultaneity"));
    QCOMPARE(window->currentChapter(), QStringLiteral("lorentz"));
    QCOMPARE(window->currentSection(), QStringLiteral("example-simultaneity"));
    QVERIFY(AtTop(QStringLiteral("example-simultaneity")));
    // A new step leaves nothing ahead, so Forward is disabled.
    QVERIFY(!forward->isEnabled());

    // Alt+Left from the text returns to where the link was followed, Alt+Right goes there
    // again; the buttons do the same.
    QTest::keyClick(Text(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window->currentChapter(), QStringLiteral("summary"));
    QCOMPARE(window->currentSection(), QStringLiteral("simultaneity"));
    QVERIFY(AtTop(QStringLiteral("simultaneity")));
    QVERIFY(forward->isEnabled());
    QTest::keyClick(Text(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window->currentChapter(), QStringLiteral("lorentz"));
    QCOMPARE(window->currentSection(), QStringLiteral("example-simultaneity"));
    QVERIFY(!forward->isEnabled());
    // Two Back steps: from lorentz to the summary section, then to the summary's starting place
    // with no section. That is the start of history, so Back is disabled.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window->currentChapter(), QStringLiteral("summary"));
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window->currentChapter(), QStringLiteral("summary"));
    QCOMPARE(window->currentSection(), QString());
    QVERIFY(!back->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(window->currentSection(), QStringLiteral("simultaneity"));

    // Following a new link from the middle of the history forgets the steps ahead.
    ClickLink(QStringLiteral("rotations.md#example-composition"));
    QCOMPARE(window->currentChapter(), QStringLiteral("rotations"));
    QVERIFY(!forward->isEnabled());
    QTest::keyClick(Text(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(window->currentChapter(), QStringLiteral("summary"));
    QCOMPARE(window->currentSection(), QStringLiteral("simultaneity"));
}

// Zoom levels seen here: 50, 67, 90, 100, 110, 125, 150, 250, 300. Plus and Equal step up, Minus
// steps down, and 0 returns to the starting zoom, not 100. A start between levels (130) steps to
// the neighbouring levels. Values are clamped at 50 and 300.
void TheoryWindowTest::zoomKeysStepTheText_data()
{
    QTest::addColumn<int>("startZoom");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("zooms");
    const int plus = Qt::Key_Plus;
    const int equal = Qt::Key_Equal;
    const int minus = Qt::Key_Minus;
    const int zero = Qt::Key_0;
    QTest::newRow("from 100 %") << 100 << QList<int>{plus, plus, minus, minus, minus, zero}
                                << QList<int>{110, 125, 110, 100, 90, 100};
    QTest::newRow("from the program's 125 %")
        << 125 << QList<int>{equal, minus, minus, zero} << QList<int>{150, 125, 110, 125};
    QTest::newRow("between steps")
        << 130 << QList<int>{minus, zero, plus} << QList<int>{125, 130, 150};
    QTest::newRow("at the largest") << 300 << QList<int>{plus, minus} << QList<int>{300, 250};
    QTest::newRow("at the smallest") << 50 << QList<int>{minus, plus} << QList<int>{50, 67};
}

// The text font is the application font scaled by the zoom. A 10 pt base at 125 % gives 12.5 pt.
void TheoryWindowTest::zoomKeysStepTheText()
{
    QFETCH(int, startZoom);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, zooms);
    Open(startZoom);
    const qreal base = QApplication::font().pointSizeF();
    QCOMPARE(window->zoom(), startZoom);
    QCOMPARE(Text()->document()->defaultFont().pointSizeF(), base * startZoom / 100);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QTest::keyClick(Text(), static_cast<Qt::Key>(keys[i]), Qt::ControlModifier);
        QCOMPARE(window->zoom(), zooms[i]);
        QCOMPARE(Text()->document()->defaultFont().pointSizeF(), base * zooms[i] / 100);
    }
}

// One row for each language, chapter and zoom state, so every chapter is laid out both at the
// start zoom and after one step up.
void TheoryWindowTest::everyParagraphIsLaidOut_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("zoomed");
    for (const Language language : theory::Languages())
        for (const QString& chapter : theory::ChapterIds())
            for (const bool zoomed : {false, true})
                QTest::addRow("%s/%s%s", qPrintable(theory::LanguageCode(language)),
                              qPrintable(chapter), zoomed ? " zoomed in" : "")
                    << chapter << language << zoomed;
}

// A paragraph the layout skipped is not drawn at all: the reader sees a gap, or nothing
// after a formula. The chapter is edited after it is read (anchors, figures), and again at
// each zoom step; all of it must be laid out afterwards.
void TheoryWindowTest::everyParagraphIsLaidOut()
{
    QFETCH(QString, chapter);
    QFETCH(Language, language);
    QFETCH(bool, zoomed);
    Open();
    // Empty anchor: the chapter is opened from its top.
    QVERIFY(window->openChapter(chapter, language, QString()));
    if (zoomed)
        window->zoomIn();
    QApplication::processEvents();
    const QTextDocument* document = Text()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Whitespace-only blocks are skipped; they carry no text to draw.
        if (block.text().trimmed().isEmpty())
            continue;
        const QRectF box = document->documentLayout()->blockBoundingRect(block);
        // Both the block's bounding height and its line count must be positive, because a skipped
        // paragraph can show up as either one being zero.
        QVERIFY2(box.height() > 0 && block.layout()->lineCount() > 0,
                 qPrintable(QStringLiteral("paragraph %1 not laid out: “%2”")
                                .arg(block.blockNumber())
                                .arg(block.text().left(60))));
    }
}

// One row per worked example of each chapter in each language, with the link the example ends in.
void TheoryWindowTest::exampleLinksAreHandedOn_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("link");
    for (const theory::ChapterExample& entry : theory::AllExamples())
        QTest::addRow("%s/%s %s", qPrintable(theory::LanguageCode(entry.language)),
                      qPrintable(entry.chapter), qPrintable(entry.example.anchor))
            << entry.chapter << entry.language << entry.example.anchor << entry.example.link;
}

void TheoryWindowTest::exampleLinksAreHandedOn()
{
    QFETCH(QString, chapter);
    QFETCH(Language, language);
    QFETCH(QString, anchor);
    QFETCH(QString, link);
    Open();
    QVERIFY(window->openChapter(chapter, language, anchor));
    QApplication::processEvents();
    // Clicking an example's link must emit viewLinkActivated exactly once, carrying the unchanged
    // address.
    QSignalSpy handed(window.get(), &TheoryWindow::viewLinkActivated);
    ClickLink(link);
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).at(0).toString(), link);
    // The reader stays where it was: the simulation, not the theory, follows the link.
    QCOMPARE(window->currentChapter(), chapter);
}

void TheoryWindowTest::webAddressesGoToTheBrowser()
{
    // Expects the address to be recorded in browser.opened exactly once, as a URL equal to the one
    // given, with OpenWebAddress returning true.
    DocumentSink browser;
    QWidget parent;
    QVERIFY(OpenWebAddress(QStringLiteral("https://example.org/relativity?x=1"), &parent));
    QCOMPARE(browser.opened,
             QList<QUrl>{QUrl(QStringLiteral("https://example.org/relativity?x=1"))});
}

// Three addresses that cannot be opened: a web address with no browser to take it, a non-web
// scheme, and an https address without a host.
void TheoryWindowTest::unopenableAddressesAreShown_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("browserMissing");
    QTest::newRow("no browser") << QStringLiteral("https://example.org/relativity") << true;
    QTest::newRow("not a web address") << QStringLiteral("ftp://example.org/file") << false;
    QTest::newRow("no host") << QStringLiteral("https:relativity") << false;
}

void TheoryWindowTest::unopenableAddressesAreShown()
{
    QFETCH(QString, address);
    QFETCH(bool, browserMissing);
    // Without a browser on the search path the desktop finds no program for web addresses.
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    const QByteArray defaultBrowser = qgetenv("DEFAULT_BROWSER");
    QTemporaryDir empty;
    if (browserMissing) {
        qputenv("PATH", QFile::encodeName(empty.path()));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    // Cleared first, so that finding the address there afterwards proves the copy button put it
    // there.
    QGuiApplication::clipboard()->clear();
    QObject watch;
    QString shown;
    bool selectable = false;
    // Checks on the message box inside the callback only exit the callback. The results are kept
    // in shown and selectable and checked afterwards.
    WhenModalShows(&watch, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("addressMessage"));
        shown = box->text();
        selectable = box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
        box->findChild<QPushButton*>(QStringLiteral("copyAddressButton"))->click();
    });
    QWidget parent;
    const bool opened = OpenWebAddress(address, &parent);
    // Restored before any check, since a failing check returns at once and would otherwise leave
    // the changed environment for later tests. isNull separates an unset variable from an empty
    // one; variables that were unset stay unset.
    qputenv("PATH", path);
    if (!browser.isNull())
        qputenv("BROWSER", browser);
    if (!defaultBrowser.isNull())
        qputenv("DEFAULT_BROWSER", defaultBrowser);
    QVERIFY(!opened);
    QVERIFY2(shown.contains(address), qPrintable(shown));
    QVERIFY(selectable);
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
}

// With the exporter path pointing at a file that does not exist, Print must show printError. The
// message must say the chapter could not be printed and give the path with native separators.
void TheoryWindowTest::printingWithoutTheModuleSaysWhy()
{
    Open();
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("veltrano_figure_export.so"));
    FigureActions::SetExporterPath(missing);
    QObject watch;
    QString shown;
    WhenModalShows(&watch, [&](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("printError"));
        shown = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QMessageBox*>(modal)->accept();
    });
    QTest::mouseClick(Find<QToolButton>("theoryPrint"), Qt::LeftButton);
    QVERIFY2(shown.contains(QLatin1String("could not be printed")), qPrintable(shown));
    QVERIFY2(shown.contains(QDir::toNativeSeparators(missing)), qPrintable(shown));
}

// An English and a Dutch chapter, so text in both languages is checked in the PDF.
void TheoryWindowTest::savedPdfHoldsTheChapter_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<Language>("language");
    QTest::newRow("en/lorentz") << QStringLiteral("lorentz") << Language::English;
    QTest::newRow("nl/summary") << QStringLiteral("summary") << Language::Dutch;
}

// Through the dialog, as a user saves: a PDF document whose pages carry the chapter's text.
void TheoryWindowTest::savedPdfHoldsTheChapter()
{
    QFETCH(QString, chapter);
    QFETCH(Language, language);
    // pdftotext must be on the search path; without it the test fails instead of being skipped.
    const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdfToText.isEmpty(), "pdftotext (poppler-utils) reads the saved pages");
    Open();
    QVERIFY(window->openChapter(chapter, language));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chapter.pdf"));
    QObject watch;
    QString dialogName;
    WhenModalShows(&watch, [&](QWidget* modal) {
        dialogName = modal->objectName();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Any other modal is closed and its name recorded, so the name check after the click fails
        // instead of the test hanging.
        if (!dialog) {
            modal->close();
            return;
        }
        // selectFile() leaves the name field alone while it has the focus, as it has once
        // the dialog is active on some platforms (Qt 6.8's offscreen one): it is taken away.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        // The dialog is given the path and accepted, so the save goes through the same code as a
        // user pressing Save.
        dialog->selectFile(path);
        QCOMPARE(dialog->selectedFiles(), QStringList{path});
        static_cast<QDialog*>(dialog)->accept(); // as its Save button does
    });
    QTest::mouseClick(Find<QToolButton>("theorySavePdf"), Qt::LeftButton);
    QCOMPARE(dialogName, QStringLiteral("savePdfDialog"));

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray pdf = file.readAll();
    // A PDF file starts with the "%PDF" header.
    QVERIFY(pdf.startsWith("%PDF"));
    QProcess reader;
    // "-" sends the extracted text, encoded as UTF-8, to standard output.
    reader.start(pdfToText,
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // Times out after 60 seconds.
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.exitCode(), 0);
    // One form feed ends each page.
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(text.count(QLatin1Char('\f')) >= 1, qPrintable(text.left(200)));
    // The PDF's fonts set "ff" and the like as ligatures, which the text gives back as such.
    const QString words = text.normalized(QString::NormalizationForm_KC).simplified();
    const theory::Chapter source = theory::LoadChapter(chapter, language);
    // Only the title and level-2 headings are looked for, not examples or deeper sections.
    for (const theory::Section& section : source.sections)
        if (section.level <= 2)
            QVERIFY2(words.contains(
                         section.title.normalized(QString::NormalizationForm_KC).simplified()),
                     qPrintable(QStringLiteral("no \"%1\" in the PDF").arg(section.title)));
}

// A document written whole or not at all: a place that cannot take it gets nothing, and the
// reason is given.
void TheoryWindowTest::pdfThatCannotBeWrittenLeavesNothing()
{
    // Loads the exporter plugin from its configured path and calls it directly, without the
    // window.
    QPluginLoader loader(FigureActions::ExporterPath());
    auto* printer = qobject_cast<DocumentPrinter*>(loader.instance());
    QVERIFY2(printer, qPrintable(loader.errorString()));
    QTemporaryDir folder;
    // The "missing" folder does not exist, so the file cannot be created there.
    const QString path = folder.filePath(QStringLiteral("missing/chapter.pdf"));
    QTextDocument document;
    document.setPlainText(QStringLiteral("Spacetime"));
    QString failure;
    // Must return false with a reason given.
    QVERIFY(!printer->PrintDocumentToPdf(document, QStringLiteral("Theory"), path, &failure));
    QVERIFY(!failure.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    // Leaves no file behind, and does not create the missing folder either; the temporary folder
    // stays empty.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A full GUI application, since the tests show widgets, use the clipboard and open dialogs.
QTEST_MAIN(TheoryWindowTest)
#include "tst_theorywindow.moc"
