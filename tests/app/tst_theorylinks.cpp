#include "app/MainWindow.h"
#include "app/Screens.h"
#include "figures/FigureActions.h"
#include "screen/SimulationFrame.h"
#include "tests/support/DocumentSink.h"
#include "theory/TheoryChapters.h"
#include "theory/TheoryWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <optional>

using theory::Language;

namespace
{

const QLatin1String kViewScheme("veltrano:");
const QString kExplanationTip = QStringLiteral("Explanation of how this simulation works (theory)");

// Closes whatever modal window shows while the watch lives, and keeps what it said: a link the
// main window refuses says so in a message box, which would otherwise wait for a user.
class ModalWatch
{
public:
    ModalWatch()
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                const auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                seen << modal->objectName() + QStringLiteral(": ") +
                            (label ? label->text() : QString());
                modal->close();
            }
        });
        poll_.start();
    }

    QStringList seen;

private:
    QTimer poll_;
};

std::unique_ptr<MainWindow> ShownWindow()
{
    auto form = std::make_unique<MainWindow>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the window did not show");
    return form;
}

// What a readout shows, whatever kind of widget shows it; null when it shows no text.
std::optional<QString> ShownText(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return std::nullopt;
}

// What a table shows in the row whose first cell reads `row`, under the header `column`;
// null when the widget is no table or has no such cell.
std::optional<QString> ShownCell(const QWidget* widget, const QString& row, const QString& column)
{
    const auto* table = qobject_cast<const QAbstractItemView*>(widget);
    const QAbstractItemModel* model = table ? table->model() : nullptr;
    if (!model)
        return std::nullopt;
    int across = -1;
    for (int c = 0; c < model->columnCount() && across < 0; ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == column)
            across = c;
    for (int r = 0; r < model->rowCount() && across >= 0; ++r)
        if (model->index(r, 0).data().toString() == row)
            return model->index(r, across).data().toString();
    return std::nullopt;
}

// The explanation button a user sees for a screen: its stand-in in the window's toolbar
// strip when the button stands above the frame.
QToolButton* ExplanationButton(const SimulationFrame* frame)
{
    for (QToolButton* button : frame->findChildren<QToolButton*>())
        if (button->toolTip() == kExplanationTip) {
            QToolButton* standIn = frame->StandInFor(button);
            return standIn ? standIn : button;
        }
    return nullptr;
}

// Clicks the first link of the reader's text that leads to `address`, scrolled into view.
bool ClickLink(TheoryWindow* reader, const QString& address)
{
    auto* text = reader->findChild<QTextBrowser*>(QStringLiteral("theoryText"));
    QTextCursor link;
    for (QTextBlock block = text->document()->begin(); block.isValid() && link.isNull();
         block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref() == address) {
                link = QTextCursor(text->document());
                link.setPosition(it.fragment().position() + 1);
                break;
            }
    if (link.isNull())
        return false;
    const QRect at = text->cursorRect(link);
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->value() + at.top() -
                                        text->viewport()->height() / 2);
    const QRect shown = text->cursorRect(link);
    if (!text->viewport()->rect().contains(shown.center()))
        return false;
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, shown.center());
    return true;
}

} // namespace

// The theory held to the program: every worked example's link shows, in the simulation, the
// very readouts the example quotes; every other link opens its view; and the reader is
// reached from the buttons that promise it and hands its links back to the main window.
class TheoryLinksTest : public QObject
{
    Q_OBJECT

private:
    DocumentSink browser;

private Q_SLOTS:
    void examplesQuoteWhatTheScreenShows_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("cells");
        for (const theory::ChapterExample& entry : theory::AllExamples()) {
            QStringList names;
            QStringList texts;
            // "row|column" for a cell of a table, empty for a field or label.
            QStringList cells;
            for (const theory::Readout& readout : entry.example.readouts) {
                names << readout.objectName;
                texts << readout.text;
                cells << (readout.row.isEmpty() ? QString()
                                                : readout.row + QLatin1Char('|') + readout.column);
            }
            QTest::addRow("%s/%s#%s", qPrintable(theory::LanguageCode(entry.language)),
                          qPrintable(entry.chapter), qPrintable(entry.example.anchor))
                << entry.chapter << entry.language << entry.example.anchor << entry.example.link
                << names << texts << cells;
        }
    }

    // In a fresh window, so that no example leans on a state an earlier one left behind.
    void examplesQuoteWhatTheScreenShows()
    {
        QFETCH(QString, chapter);
        QFETCH(Language, language);
        QFETCH(QString, anchor);
        QFETCH(QString, link);
        QFETCH(QStringList, names);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, cells);
        const QString where = QStringLiteral("%1 chapter %2, example %3")
                                  .arg(theory::LanguageName(language), chapter, anchor);
        QVERIFY2(!names.isEmpty(), qPrintable(where + QStringLiteral(" quotes no readout")));

        ModalWatch modals;
        std::unique_ptr<MainWindow> form = ShownWindow();
        QVERIFY2(form->openLink(link),
                 qPrintable(where + QStringLiteral(": ") + link + QStringLiteral(" was refused: ") +
                            modals.seen.join(QLatin1Char(' '))));
        const SimulationFrame* screen = form->currentSimulation();
        QVERIFY2(screen, qPrintable(where + QStringLiteral(": no screen shown")));
        QStringList faults;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const auto* widget = screen->findChild<QWidget*>(names[i]);
            const QStringList cell = cells[i].split(QLatin1Char('|'));
            const QString name = cells[i].isEmpty()
                                     ? names[i]
                                     : QStringLiteral("%1[%2,%3]").arg(names[i], cell[0], cell[1]);
            std::optional<QString> shown;
            if (widget)
                shown =
                    cells[i].isEmpty() ? ShownText(widget) : ShownCell(widget, cell[0], cell[1]);
            if (!shown)
                faults << QStringLiteral("readout %1 is not on the screen").arg(name);
            else if (*shown != texts[i])
                faults << QStringLiteral("readout %1: the text quotes \"%2\", the screen shows "
                                         "\"%3\"")
                              .arg(name, texts[i], *shown);
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(where + QStringLiteral(" (") + link + QStringLiteral("):\n  ") +
                            faults.join(QStringLiteral("\n  "))));
    }

    // Figures' states and the links in the prose: each opens its view.
    void everyViewLinkOpens_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("where");
        for (const Language language : theory::Languages())
            for (const QString& id : theory::ChapterIds()) {
                const theory::Chapter chapter = theory::LoadChapter(id, language);
                QSet<QString> seen;
                for (const QString& link : chapter.links)
                    if (link.startsWith(kViewScheme) && !seen.contains(link)) {
                        seen.insert(link);
                        QTest::addRow("%s/%s %s", qPrintable(theory::LanguageCode(language)),
                                      qPrintable(id), qPrintable(link))
                            << link << theory::LanguageCode(language) + QLatin1Char('/') + id;
                    }
            }
    }

    void everyViewLinkOpens()
    {
        QFETCH(QString, link);
        QFETCH(QString, where);
        ModalWatch modals;
        std::unique_ptr<MainWindow> form = ShownWindow();
        QVERIFY2(form->openLink(link),
                 qPrintable(where + QStringLiteral(": ") + link + QStringLiteral(" refused: ") +
                            modals.seen.join(QLatin1Char(' '))));
        QCOMPARE(modals.seen, QStringList());
    }

    // Every screen with a chapter of its own: its explanation button opens that chapter in
    // English; no browser is asked.
    void explanationButtonsOpenTheirChapter_data()
    {
        QTest::addColumn<QString>("key");
        const QStringList chapters = theory::ChapterIds();
        for (const ScreenEntry& entry : Screens())
            if (chapters.contains(entry.key))
                QTest::newRow(qPrintable(entry.key)) << entry.key;
    }

    void explanationButtonsOpenTheirChapter()
    {
        QFETCH(QString, key);
        std::unique_ptr<MainWindow> form = ShownWindow();
        form->openScreen(key);
        QVERIFY(form->currentSimulation());
        QToolButton* button = ExplanationButton(form->currentSimulation());
        QVERIFY2(button, "no button tells the user it opens the theory");
        QVERIFY(button->isVisible());
        QVERIFY(!form->theoryWindow());
        QTest::mouseClick(button, Qt::LeftButton);
        TheoryWindow* reader = form->theoryWindow();
        QVERIFY(reader);
        QVERIFY(reader->isVisible());
        QVERIFY(reader->isWindow());
        QCOMPARE(reader->currentChapter(), key);
        QCOMPARE(reader->language(), Language::English);
        QVERIFY(browser.opened.isEmpty());
        // The reader is not drawn into the main window, nor does it cover it as a dialog would.
        QVERIFY(!form->isAncestorOf(reader));
    }

    // A second request finds the same reader and brings it forward at the asked chapter.
    void oneReaderComesForward()
    {
        std::unique_ptr<MainWindow> form = ShownWindow();
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("SpeedButton1")),
                          Qt::LeftButton);
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("SpeedButton13")),
                          Qt::LeftButton);
        TheoryWindow* reader = form->theoryWindow();
        QVERIFY(reader);
        QCOMPARE(reader->currentChapter(), QStringLiteral("summary"));
        QCOMPARE(reader->language(), Language::Dutch);
        QVERIFY(QTest::qWaitForWindowActive(reader));

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("SpeedButton4")),
                          Qt::LeftButton);
        QCOMPARE(form->theoryWindow(), reader);
        QCOMPARE(reader->language(), Language::English);
        QVERIFY(QTest::qWaitForWindowActive(reader));

        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->openScreen(QStringLiteral("lorentz"));
        QTest::mouseClick(ExplanationButton(form->currentSimulation()), Qt::LeftButton);
        QCOMPARE(form->theoryWindow(), reader);
        QCOMPARE(reader->currentChapter(), QStringLiteral("lorentz"));
        QVERIFY(QTest::qWaitForWindowActive(reader));
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(
            std::count_if(windows.cbegin(), windows.cend(),
                          [](const QWidget* w) { return qobject_cast<const TheoryWindow*>(w); }),
            1);
    }

    // A link clicked in the reader sets the main window's screen to its view, and the main
    // window comes forward; one the main window refuses says so there.
    void readerLinksDriveTheMainWindow()
    {
        std::unique_ptr<MainWindow> form = ShownWindow();
        QVERIFY(form->openTheory(QStringLiteral("momentum"), Language::English));
        TheoryWindow* reader = form->theoryWindow();
        QVERIFY(QTest::qWaitForWindowActive(reader));
        QApplication::processEvents();
        const theory::Chapter chapter =
            theory::LoadChapter(QStringLiteral("momentum"), Language::English);
        QVERIFY(!chapter.examples.isEmpty());
        const QString link = chapter.examples.constLast().link;
        QVERIFY2(ClickLink(reader, link), qPrintable(link));
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(form->currentSimulation());
        QCOMPARE(form->currentSimulation()->objectName(),
                 QStringLiteral("FrameRelativisticMomentum"));
        // The screen shows the view: written back, its link reads the same as the one opened.
        {
            std::unique_ptr<MainWindow> check = ShownWindow();
            QVERIFY(check->openLink(link));
            QCOMPARE(form->currentLink(), check->currentLink());
        }

        ModalWatch modals;
        Q_EMIT reader->viewLinkActivated(QStringLiteral("veltrano:lorentz?v=1.5"));
        QCOMPARE(modals.seen.size(), 1);
        QVERIFY2(modals.seen.constFirst().startsWith(QLatin1String("linkRefusedMessage: ")),
                 qPrintable(modals.seen.constFirst()));
        QCOMPARE(form->currentSimulation()->objectName(),
                 QStringLiteral("FrameRelativisticMomentum"));
    }

    // The reader's figures are the simulations' own: each is the figure of the view its state
    // opens, as that screen draws it at the size of the page.
    void figuresAreDrawnByTheScreens_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("link");
        for (const QString& id : theory::ChapterIds())
            for (const theory::Figure& figure : theory::LoadChapter(id, Language::English).figures)
                QTest::addRow("%s %s", qPrintable(id), qPrintable(figure.name))
                    << id << figure.name << figure.view << figure.link;
    }

    void figuresAreDrawnByTheScreens()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, name);
        QFETCH(QString, view);
        QFETCH(QString, link);
        std::unique_ptr<MainWindow> form = ShownWindow();
        QVERIFY(form->openTheory(chapter, Language::English));
        const QImage drawn =
            form->theoryWindow()
                ->document()
                ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("figure:") + name))
                .value<QImage>();
        QVERIFY(!drawn.isNull());

        QVERIFY(form->openLink(link));
        const FigureActions* figure = nullptr;
        const QWidget* figureWidget = nullptr;
        for (const QWidget* widget : form->currentSimulation()->findChildren<QWidget*>())
            if (const FigureActions* actions = FigureActions::Of(widget);
                actions && actions->fileName() == view) {
                figure = actions;
                figureWidget = widget;
            }
        QVERIFY2(figure, qPrintable(view));
        // A moving picture's still is taken once the picture is full, not at its first
        // instant; the shown one, paused by its link, is set there too.
        auto* picture = const_cast<QWidget*>(figureWidget);
        if (const QVariant filled = picture->property("filledTime"); filled.isValid()) {
            QVERIFY(picture->setProperty("time", filled));
        }
        const QSize size = drawn.deviceIndependentSize().toSize();
        const QImage expected = figure->RenderToFit(size, drawn.devicePixelRatio());
        QCOMPARE(drawn.size(), expected.size());
        // Pixels the shown screen and the unshown one draw alike: all but a few, where a
        // shown figure's focus or hover marks may stand.
        qsizetype differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
        QVERIFY2(differing * 100 < qsizetype(drawn.width()) * drawn.height(),
                 qPrintable(QStringLiteral("%1 of %2 pixels differ")
                                .arg(differing)
                                .arg(qsizetype(drawn.width()) * drawn.height())));
    }
};

QTEST_MAIN(TheoryLinksTest)
#include "tst_theorylinks.moc"
