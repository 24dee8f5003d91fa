/*
 * The theory reader: a contents tree beside a text browser, with back and forward history, a
 * language choice, zoom steps, a find bar, printing and saving as PDF. readLanguage loads every
 * chapter of one language into chapters_ and rebuilds the tree. navigate records history and hands
 * over to showLocation, which reloads the document only when the chapter or language differs from
 * the shown one, then scrolls, places the find cursor and marks the tree. Each load runs
 * AnchorHeadings, whose anchor names HeadingBlocks later finds, then layOutFigures, which swaps
 * each `figure:` image for a drawing sized by the zoom. Scrolling and finding keep
 * location_.section in step, so the tree follows the reader.
 */
#include "theory/TheoryWindow.h"

#include "figures/DocumentPrinter.h"
#include "figures/FigureActions.h"
#include "screen/OpenAddress.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPluginLoader>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <memory>

using theory::Chapter;
using theory::Figure;
using theory::Language;

namespace
{

// Item data in the contents tree: the chapter id, and the section anchor, which is empty for a
// chapter's own item.
constexpr int kChapterRole = Qt::UserRole;
constexpr int kAnchorRole = Qt::UserRole + 1;

// The text sizes the zoom keys step through, in percent: as fine as a reader needs near 100 %
// and coarser further out, within the program's own range of zooms.
constexpr std::array<int, 13> kZoomSteps = {50,  67,  75,  80,  90,  100, 110,
                                            125, 150, 175, 200, 250, 300};

// A figure's size at 100 %, in the text's pixels: wide enough for a diagram's labels, small
// enough to sit beside its paragraph in a narrow window.
constexpr QSize kFigureSize(440, 300);

// The prefix of an image name that marks a figure; what follows it is matched against
// Figure::name.
const QLatin1String kFigureScheme("figure:");
// Links with this prefix go to the simulation through viewLinkActivated rather than being opened
// here.
const QLatin1String kViewScheme("veltrano:");

// The module that prints figures, asked for the theory's pages; null, with the reason, when
// it cannot be loaded or cannot print a document.
DocumentPrinter* LoadDocumentPrinter(QString* failure)
{
    const QString path = FigureActions::ExporterPath();
    QPluginLoader loader(path);
    // Resolving every symbol at load makes a module that lacks one fail here, with its reason in
    // errorString, rather than later.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QObject* module = loader.instance();
    if (!module) {
        *failure = QStringLiteral("Veltrano's module for printing could not be loaded.\n") +
                   QDir::toNativeSeparators(path) + QStringLiteral(": ") + loader.errorString();
        return nullptr;
    }
    // A module can load yet not implement DocumentPrinter: then the reason is set and the cast's
    // null is returned.
    auto* printer = qobject_cast<DocumentPrinter*>(module);
    if (!printer)
        *failure = QStringLiteral("Veltrano's module for printing prints figures but not the "
                                  "theory's chapters.\n") +
                   QDir::toNativeSeparators(path);
    return printer;
}

// Where the reader stands in a figure's place until the program draws it: a framed panel with
// the figure's caption and the state it shows.
QImage FigurePlaceholder(const Figure& figure, const QSize& size, const QFont& font,
                         const QPalette& palette, qreal pixelRatio)
{
    // The image holds device pixels and says so: at a ratio of 2, a 440 × 300 figure is 880 × 600
    // pixels but still lays out as 440 × 300.
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(palette.color(QPalette::AlternateBase));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::Mid), 1));
    // The half-pixel offset puts the one-pixel frame on pixel centres, so it stays sharp under
    // antialiasing.
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(16, 16, -16, -16);
    painter.setPen(palette.color(QPalette::Text));
    painter.setFont(font);
    painter.drawText(inside, Qt::AlignCenter | Qt::TextWordWrap, figure.caption);
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(palette.color(QPalette::PlaceholderText));
    // The state's link is smaller and at the bottom; it may break anywhere, since a link address
    // need not have spaces to break at.
    painter.drawText(inside, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWrapAnywhere,
                     figure.link);
    painter.end();
    return image;
}

// The heading block and anchor of each section of a shown chapter, in the order of the text.
struct HeadingBlock {
    QTextBlock block;
    QString anchor;
};

QList<HeadingBlock> HeadingBlocks(const QTextDocument* document)
{
    QList<HeadingBlock> headings;
    // Only a heading that carries an anchor name counts, so a heading without a `{#id}` never
    // becomes a target of scrolling, finding or the contents.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            if (!names.isEmpty()) {
                // The first anchor name in the block stands for the heading; AnchorHeadings gives
                // a heading exactly one.
                headings.append({block, names.first()});
                break;
            }
        }
    }
    return headings;
}

// Gives each heading of a freshly read chapter its anchor (the `{#id}` its text ends with,
// which leaves the text) and room above it.
void AnchorHeadings(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        QString title;
        // HeadingAnchor leaves `title` as the text before the `{#id}`, so title.size() is where
        // the part to remove begins.
        const QString anchor = theory::HeadingAnchor(block.text(), &title);
        QTextCursor cursor(block);
        if (!anchor.isEmpty()) {
            // Everything after the title goes: the `{#id}` and the spaces before it.
            cursor.setPosition(block.position() + static_cast<int>(title.size()));
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            // With the `{#id}` gone, the whole remaining title is selected and becomes a named
            // anchor, which the browser's scrollToAnchor and HeadingBlocks both see.
            cursor.setPosition(block.position());
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat named;
            named.setAnchor(true);
            named.setAnchorNames({anchor});
            cursor.mergeCharFormat(named);
        }
        // Every heading gets the spacing, anchored or not: 4 above the chapter title, 18 above a
        // section, 12 above anything deeper, and 6 below each.
        QTextBlockFormat spacing;
        spacing.setTopMargin(level == 1 ? 4 : level == 2 ? 18 : 12);
        spacing.setBottomMargin(6);
        cursor.mergeBlockFormat(spacing);
    }
}

} // namespace

TheoryWindow::TheoryWindow(int startZoom, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("theoryWindow"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Veltrano – Theory"));

    const auto makeButton = [this](const char* name, const QString& label) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(label);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        return button;
    };
    // Each action belongs to the window with WindowShortcut, so its keys work wherever the focus
    // is in this window, with no menu to hold them.
    const auto makeAction = [this](const QString& label, const QList<QKeySequence>& keys,
                                   void (TheoryWindow::*slot)()) {
        auto* action = new QAction(label, this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };

    backAction = makeAction(QStringLiteral("Back"), {QKeySequence(Qt::ALT | Qt::Key_Left)},
                            &TheoryWindow::goBack);
    backAction->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    forwardAction = makeAction(QStringLiteral("Forward"), {QKeySequence(Qt::ALT | Qt::Key_Right)},
                               &TheoryWindow::goForward);
    forwardAction->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    // A button with a default action takes its icon, tooltip and enabled state from it, so
    // updateHistoryActions disabling the action also greys the button.
    backButton = makeButton("theoryBack", QString());
    backButton->setDefaultAction(backAction);
    forwardButton = makeButton("theoryForward", QString());
    forwardButton->setDefaultAction(forwardAction);

    // Ctrl++ arrives as Ctrl+= or Ctrl+Shift+= on most keyboards, and as Ctrl++ from the
    // keypad.
    makeAction(QStringLiteral("Larger Text"),
               {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)},
               &TheoryWindow::zoomIn);
    makeAction(QStringLiteral("Smaller Text"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
               &TheoryWindow::zoomOut);
    makeAction(QStringLiteral("Text at Start Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
               &TheoryWindow::resetZoom);
    makeAction(QStringLiteral("Find"), {QKeySequence::Find}, &TheoryWindow::showFindBar);
    makeAction(QStringLiteral("Find Next"), {QKeySequence::FindNext}, &TheoryWindow::findNext);
    makeAction(QStringLiteral("Find Previous"), {QKeySequence::FindPrevious},
               &TheoryWindow::findPrevious);

    auto* languageLabel = new QLabel(QStringLiteral("&Language:"), this);
    languageChoice = new QComboBox(this);
    languageChoice->setObjectName(QStringLiteral("theoryLanguage"));
    for (Language language : theory::Languages())
        languageChoice->addItem(theory::LanguageName(language), static_cast<int>(language));
    languageLabel->setBuddy(languageChoice);
    languageChoice->setAccessibleName(QStringLiteral("Language"));

    printButton = makeButton("theoryPrint", QStringLiteral("Print…"));
    savePdfButton = makeButton("theorySavePdf", QStringLiteral("Save as PDF…"));
    connect(printButton, &QToolButton::clicked, this, &TheoryWindow::printChapter);
    connect(savePdfButton, &QToolButton::clicked, this, &TheoryWindow::saveChapterAsPdf);

    auto* toolBar = new QHBoxLayout;
    toolBar->addWidget(backButton);
    toolBar->addWidget(forwardButton);
    toolBar->addStretch(1);
    toolBar->addWidget(languageLabel);
    toolBar->addWidget(languageChoice);
    toolBar->addSpacing(12);
    toolBar->addWidget(printButton);
    toolBar->addWidget(savePdfButton);

    contents = new QTreeWidget(this);
    contents->setObjectName(QStringLiteral("theoryContents"));
    contents->setHeaderHidden(true);
    contents->setAccessibleName(QStringLiteral("Contents"));
    contents->header()->setStretchLastSection(true);
    contents->setTextElideMode(Qt::ElideNone);
    contents->setWordWrap(true);

    text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("theoryText"));
    text->setAccessibleName(QStringLiteral("Theory text"));
    // Every link is followed here: inside the theory, to the simulation, or to the browser.
    text->setOpenLinks(false);
    text->setOpenExternalLinks(false);
    // The viewport's wheel events pass through eventFilter, where Ctrl with the wheel is taken for
    // the zoom steps.
    text->viewport()->installEventFilter(this);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("theorySplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(contents);
    splitter->addWidget(text);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 560});

    findBar = new QWidget(this);
    findBar->setObjectName(QStringLiteral("theoryFindBar"));
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd:"), findBar);
    findText = new QLineEdit(findBar);
    findText->setObjectName(QStringLiteral("theoryFindText"));
    findText->setClearButtonEnabled(true);
    findText->setAccessibleName(QStringLiteral("Find in the chapter"));
    // Return, Shift+Return and Escape in the find field are taken in eventFilter before the line
    // edit sees them.
    findText->installEventFilter(this);
    findLabel->setBuddy(findText);
    findPreviousButton = new QToolButton(findBar);
    findPreviousButton->setObjectName(QStringLiteral("theoryFindPrevious"));
    findPreviousButton->setText(QStringLiteral("Previous"));
    findNextButton = new QToolButton(findBar);
    findNextButton->setObjectName(QStringLiteral("theoryFindNext"));
    findNextButton->setText(QStringLiteral("Next"));
    findStatus = new QLabel(findBar);
    findStatus->setObjectName(QStringLiteral("theoryFindStatus"));
    auto* closeFind = new QToolButton(findBar);
    closeFind->setObjectName(QStringLiteral("theoryFindClose"));
    closeFind->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    closeFind->setAccessibleName(QStringLiteral("Close the find bar"));
    closeFind->setToolTip(QStringLiteral("Close the find bar (Esc)"));
    auto* findRow = new QHBoxLayout(findBar);
    findRow->setContentsMargins(0, 0, 0, 0);
    findRow->addWidget(findLabel);
    findRow->addWidget(findText, 1);
    findRow->addWidget(findPreviousButton);
    findRow->addWidget(findNextButton);
    findRow->addWidget(findStatus);
    findRow->addStretch(0);
    findRow->addWidget(closeFind);
    findBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(findBar);

    connect(findNextButton, &QToolButton::clicked, this, &TheoryWindow::findNext);
    connect(findPreviousButton, &QToolButton::clicked, this, &TheoryWindow::findPrevious);
    connect(closeFind, &QToolButton::clicked, this, [this] {
        findBar->hide();
        text->setFocus();
    });
    // Typing searches on from where the last match began, so each letter narrows the match.
    connect(findText, &QLineEdit::textChanged, this, [this] {
        // Moving the cursor to the start of the match shown lets the longer text match again at
        // the same place instead of at the next one.
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(cursor.selectionStart());
        text->setTextCursor(cursor);
        find(false);
    });
    connect(text, &QTextBrowser::anchorClicked, this, &TheoryWindow::activateLink);
    connect(contents, &QTreeWidget::itemClicked, this, &TheoryWindow::chooseContentsItem);
    connect(contents, &QTreeWidget::itemActivated, this, &TheoryWindow::chooseContentsItem);
    // readLanguage sets the combo box with its signals blocked, so only a choice by the user
    // arrives here.
    connect(languageChoice, &QComboBox::currentIndexChanged, this, &TheoryWindow::chooseLanguage);
    // Scrolling by the user (wheel, keys, the scroll bar) reads on into another section; the
    // value has moved once the action is handled.
    connect(text->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        // actionTriggered comes before the scroll bar takes its new value; the zero-delay timer
        // reads the value once it has moved.
        QTimer::singleShot(0, this, [this] { followSection(text->verticalScrollBar()->value()); });
    });

    // A start zoom outside the steps' range is held to it: 400 becomes 300, 30 becomes 50. Inside
    // the range it need not be a step.
    startZoom_ = std::clamp(startZoom, kZoomSteps.front(), kZoomSteps.back());
    zoom_ = startZoom_;
    readLanguage(language_);
    applyZoom(zoom_);
    resize(820, 640);
    // The first chapter in reading order opens without a history entry, so Back is disabled at the
    // start.
    navigate({theory::ChapterIds().constFirst(), QString()}, false);
}

TheoryWindow::~TheoryWindow() = default;

const QTextDocument* TheoryWindow::document() const
{
    return text->document();
}

// Looks only among the chapters of the current language; an id not among them gives an empty
// title.
QString TheoryWindow::chapterTitle(const QString& chapter) const
{
    for (const Chapter& source : chapters_)
        if (source.id == chapter)
            return source.title;
    return QString();
}

bool TheoryWindow::openChapter(const QString& chapter, Language language, const QString& section)
{
    // Loading first lets an unknown chapter or section fail with false while the window, its
    // language and its history stay as they are.
    const Chapter source = theory::LoadChapter(chapter, language);
    if (source.markdown.isEmpty())
        return false;
    if (!section.isEmpty() &&
        std::none_of(source.sections.cbegin(), source.sections.cend(),
                     [&section](const theory::Section& s) { return s.anchor == section; }))
        return false;
    // The language changes before navigating, so the chapter is loaded and the contents rebuilt in
    // that language.
    if (language != language_)
        readLanguage(language);
    navigate({chapter, section}, true);
    show();
    // Clearing only the minimized flag keeps a maximized or full-screen window as it was while
    // bringing it forward.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
    return true;
}

void TheoryWindow::setLanguage(Language language)
{
    if (language == language_)
        return;
    readLanguage(language);
    // showLocation rather than navigate: the same place in the other language makes no history
    // entry, and the changed language code forces a reload.
    showLocation(location_);
}

void TheoryWindow::readLanguage(Language language)
{
    language_ = language;
    {
        // The blocker's scope ends before the chapters load, so only the change of index is
        // silenced.
        const QSignalBlocker quiet(languageChoice);
        languageChoice->setCurrentIndex(static_cast<int>(theory::Languages().indexOf(language)));
    }
    chapters_.clear();
    for (const QString& id : theory::ChapterIds())
        chapters_.append(theory::LoadChapter(id, language_));
    buildContents();
}

void TheoryWindow::chooseLanguage(int index)
{
    setLanguage(static_cast<Language>(languageChoice->itemData(index).toInt()));
}

void TheoryWindow::setStartZoom(int percent)
{
    startZoom_ = std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
    // The start zoom is applied at once, replacing whatever zoom the reader had stepped to.
    applyZoom(startZoom_);
}

void TheoryWindow::setFigureSource(FigureSource source)
{
    figureSource_ = std::move(source);
    // Figures of the chapter already shown are drawn anew from the new source.
    layOutFigures();
}

void TheoryWindow::buildContents()
{
    // Clearing and refilling the tree with its signals blocked keeps the changes of current item
    // from reaching the window's slots.
    const QSignalBlocker quiet(contents);
    contents->clear();
    for (const Chapter& chapter : chapters_) {
        auto* top = new QTreeWidgetItem(contents, {chapter.title});
        top->setToolTip(0, chapter.title);
        top->setData(0, kChapterRole, chapter.id);
        top->setData(0, kAnchorRole, QString());
        QTreeWidgetItem* parent = top;
        for (const theory::Section& section : chapter.sections) {
            // The chapter's title is its top item, so level 1 is skipped, and anything below level
            // 3 stays out of the tree.
            if (section.level < 2 || section.level > 3)
                continue;
            // A level-3 section goes under the latest level-2 section; one before any level-2
            // section goes straight under the chapter's item.
            if (section.level == 2)
                parent = top;
            auto* item = new QTreeWidgetItem(parent, {section.title});
            item->setToolTip(0, section.title);
            item->setData(0, kChapterRole, chapter.id);
            item->setData(0, kAnchorRole, section.anchor);
            if (section.level == 2)
                parent = item;
        }
    }
    markCurrentSection();
}

void TheoryWindow::markCurrentSection()
{
    const QSignalBlocker quiet(contents);
    QTreeWidgetItem* current = nullptr;
    for (int i = 0; i < contents->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = contents->topLevelItem(i);
        if (top->data(0, kChapterRole).toString() != location_.chapter)
            continue;
        current = top;
        top->setExpanded(true);
        // The chapter's own title stands for its first lines.
        if (location_.section.isEmpty() || location_.section == location_.chapter)
            break;
        // The iterator goes on past this chapter's items into the next chapters, so it stops at
        // the first item of another chapter.
        for (QTreeWidgetItemIterator it(top); *it; ++it) {
            if ((*it)->data(0, kChapterRole).toString() != location_.chapter)
                break;
            if ((*it)->data(0, kAnchorRole).toString() == location_.section) {
                current = *it;
                break;
            }
        }
        // An anchor not found in the tree leaves the chapter's own item current.
        break;
    }
    if (current) {
        contents->setCurrentItem(current);
        contents->scrollToItem(current);
    }
}

void TheoryWindow::chooseContentsItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    navigate({item->data(0, kChapterRole).toString(), item->data(0, kAnchorRole).toString()}, true);
}

void TheoryWindow::navigate(const Location& target, bool remember)
{
    // History grows only for remembered moves from a shown place to another; a new entry drops
    // what Forward could have returned to.
    if (remember && !location_.chapter.isEmpty() &&
        (target.chapter != location_.chapter || target.section != location_.section)) {
        back_.append(location_);
        forward_.clear();
    }
    showLocation(target);
    updateHistoryActions();
}

void TheoryWindow::showLocation(const Location& target)
{
    location_ = target;
    const QString languageCode = theory::LanguageCode(language_);
    // The document is set again only when the chapter or the language changed; otherwise the move
    // only scrolls.
    if (shownChapter_ != target.chapter || shownLanguageCode_ != languageCode)
        loadChapter(target.chapter);
    scrollToSection();
    // What is found next is found from here on.
    QTextCursor start(text->document());
    for (const HeadingBlock& heading : HeadingBlocks(text->document()))
        if (heading.anchor == target.section)
            start = QTextCursor(heading.block);
    text->setTextCursor(start);
    markCurrentSection();
}

void TheoryWindow::loadChapter(const QString& chapter)
{
    const auto source = std::find_if(chapters_.cbegin(), chapters_.cend(),
                                     [&chapter](const Chapter& c) { return c.id == chapter; });
    // An id not among the loaded chapters leaves the document as it was shown.
    if (source == chapters_.cend())
        return;
    QTextDocument* document = text->document();
    document->setMarkdown(theory::DisplayMarkdown(source->markdown));
    AnchorHeadings(document);
    // shownChapter_ is set before layOutFigures, which looks up the figures of the chapter named
    // there.
    shownChapter_ = chapter;
    shownLanguageCode_ = theory::LanguageCode(language_);
    layOutFigures();
    findStatus->clear();
}

void TheoryWindow::layOutFigures()
{
    QTextDocument* document = text->document();
    const auto source = std::find_if(chapters_.cbegin(), chapters_.cend(),
                                     [this](const Chapter& c) { return c.id == shownChapter_; });
    if (source == chapters_.cend())
        return;
    // The figure grows with the text: at 125 %, 440 × 300 becomes 550 × 375.
    const QSize size = kFigureSize * zoom_ / 100;
    // The ratio is never below 1, so a placeholder never has fewer pixels than its size in the
    // text.
    const qreal pixelRatio = std::max<qreal>(devicePixelRatioF(), 1.0);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (!image.name().startsWith(kFigureScheme))
                continue;
            const QString name = image.name().mid(kFigureScheme.size());
            const auto figure = std::find_if(source->figures.cbegin(), source->figures.cend(),
                                             [&name](const Figure& f) { return f.name == name; });
            // An image whose name the chapter lists as no figure keeps whatever the document found
            // for it.
            if (figure == source->figures.cend())
                continue;
            QImage drawn;
            // Without a source, or when it returns a null image, the placeholder is drawn instead.
            if (figureSource_)
                drawn = figureSource_(*figure, size);
            if (drawn.isNull())
                drawn = FigurePlaceholder(*figure, size, document->defaultFont(), palette(),
                                          pixelRatio);
            // The drawing is stored under the image's own name, so the document finds it as that
            // image's resource.
            document->addResource(QTextDocument::ImageResource, QUrl(image.name()), drawn);
            // The format's fixed size is the figure's logical size, so a high-density drawing is
            // not shown at its pixel size.
            image.setWidth(size.width());
            image.setHeight(size.height());
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    // The layout of a long text is made in steps after the text is set, and edits made
    // meanwhile (these, and the headings' anchors) can leave paragraphs out of it for good
    // (seen with Qt 6.8): those are never drawn. One whole new layout after the last edit.
    document->markContentsDirty(0, document->characterCount());
}

// Scrolling needs a layout made for the visible width; while hidden, the request waits for
// showEvent.
void TheoryWindow::scrollToSection()
{
    if (!text->isVisible()) {
        scrollPending_ = true;
        return;
    }
    scrollPending_ = false;
    const QString anchor = location_.section;
    // An empty section, or one named like the chapter, stands for the chapter's top.
    if (anchor.isEmpty() || anchor == location_.chapter) {
        text->verticalScrollBar()->setValue(0);
        return;
    }
    for (const HeadingBlock& heading : HeadingBlocks(text->document()))
        if (heading.anchor == anchor) {
            const QRectF box = text->document()->documentLayout()->blockBoundingRect(heading.block);
            // The block's top in document coordinates is the scroll value that puts the heading at
            // the top of the view.
            text->verticalScrollBar()->setValue(static_cast<int>(box.top()));
            return;
        }
}

void TheoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The text is laid out for its width only once shown; the section is found then.
    if (scrollPending_)
        QTimer::singleShot(0, this, [this] {
            if (scrollPending_)
                scrollToSection();
        });
}

QString TheoryWindow::sectionAtTop() const
{
    // A heading in the upper quarter of the view has been reached: its section is being read.
    const int reach = text->verticalScrollBar()->value() + text->viewport()->height() / 4;
    // Above the first anchored heading, the chapter id stands for the chapter's top.
    QString section = location_.chapter;
    for (const HeadingBlock& heading : HeadingBlocks(text->document())) {
        const QRectF box = text->document()->documentLayout()->blockBoundingRect(heading.block);
        if (box.top() > reach)
            break;
        section = heading.anchor;
    }
    return section;
}

void TheoryWindow::followSection(int)
{
    const QString section = sectionAtTop();
    if (section == location_.section)
        return;
    // The chapter id found at the top is kept as an empty section, as the chapter's item in the
    // tree gives it.
    location_.section = section == location_.chapter ? QString() : section;
    markCurrentSection();
}

void TheoryWindow::activateLink(const QUrl& url)
{
    // The text's own spelling of the link, which QUrl may have normalised.
    QString link = url.toString();
    const auto source = std::find_if(chapters_.cbegin(), chapters_.cend(),
                                     [this](const Chapter& c) { return c.id == shownChapter_; });
    // Among the links written in the shown chapter, the one equal to the clicked URL gives its
    // spelling, so a `veltrano:` link reaches the simulation as written.
    if (source != chapters_.cend())
        for (const QString& written : source->links)
            if (QUrl(written) == url) {
                link = written;
                break;
            }

    if (link.startsWith(kViewScheme)) {
        Q_EMIT viewLinkActivated(link);
        return;
    }
    // A link with neither scheme nor host points inside the theory: "#doppler" keeps the current
    // chapter, "lorentz.md#example-x" opens that chapter at that section.
    if (url.scheme().isEmpty() && url.host().isEmpty()) {
        // Inside the theory: "#section", "chapter.md" or "chapter.md#section".
        QString chapter = url.path();
        if (chapter.endsWith(QLatin1String(".md")))
            chapter.chop(3);
        if (chapter.isEmpty())
            chapter = location_.chapter;
        // A relative link to a chapter the program does not carry falls through to OpenWebAddress
        // like any other link.
        if (theory::ChapterIds().contains(chapter)) {
            navigate({chapter, url.fragment()}, true);
            return;
        }
    }
    OpenWebAddress(link, this);
}

void TheoryWindow::goBack()
{
    if (back_.isEmpty())
        return;
    // The place left goes onto Forward, and showLocation rather than navigate keeps the step back
    // from adding history.
    forward_.append(location_);
    showLocation(back_.takeLast());
    updateHistoryActions();
}

void TheoryWindow::goForward()
{
    if (forward_.isEmpty())
        return;
    back_.append(location_);
    showLocation(forward_.takeLast());
    updateHistoryActions();
}

void TheoryWindow::updateHistoryActions()
{
    backAction->setEnabled(!back_.isEmpty());
    forwardAction->setEnabled(!forward_.isEmpty());
}

void TheoryWindow::applyZoom(int percent)
{
    // The line at the top of the view stays there while the text grows or shrinks.
    const QTextBlock top = text->cursorForPosition(QPoint(4, 4)).block();
    zoom_ = percent;
    QFont font = QApplication::font();
    // The size is a share of the application's font: 10 pt at 125 % gives 12.5 pt.
    font.setPointSizeF(QApplication::font().pointSizeF() * zoom_ / 100.0);
    text->document()->setDefaultFont(font);
    layOutFigures();
    // While hidden there is no layout for the width, so the view is left where it was.
    if (text->isVisible() && top.isValid())
        text->verticalScrollBar()->setValue(
            static_cast<int>(text->document()->documentLayout()->blockBoundingRect(top).top()));
}

void TheoryWindow::zoomIn()
{
    // The first step above the zoom: 100 goes to 110, 105 (a start zoom between steps) also goes
    // to 110, and 300 stays.
    const auto next = std::upper_bound(kZoomSteps.cbegin(), kZoomSteps.cend(), zoom_);
    if (next != kZoomSteps.cend())
        applyZoom(*next);
}

void TheoryWindow::zoomOut()
{
    // The step before the first step not below the zoom: 100 goes to 90, 105 goes to 100, and 50
    // stays.
    const auto next = std::lower_bound(kZoomSteps.cbegin(), kZoomSteps.cend(), zoom_);
    if (next != kZoomSteps.cbegin())
        applyZoom(*(next - 1));
}

void TheoryWindow::resetZoom()
{
    applyZoom(startZoom_);
}

void TheoryWindow::showFindBar()
{
    findBar->show();
    findText->setFocus(Qt::ShortcutFocusReason);
    // The old search text is selected, so typing replaces it and starts a new search.
    findText->selectAll();
}

void TheoryWindow::findNext()
{
    // Find Next or Find Previous with the bar hidden only shows it, searching nothing yet.
    if (findBar->isHidden()) {
        showFindBar();
        return;
    }
    find(false);
}

void TheoryWindow::findPrevious()
{
    if (findBar->isHidden()) {
        showFindBar();
        return;
    }
    find(true);
}

void TheoryWindow::find(bool backward)
{
    const QString needle = findText->text();
    if (needle.isEmpty()) {
        findStatus->clear();
        return;
    }
    // A search goes on from the match shown; once the reader has scrolled away from it, from
    // the top of what is shown.
    if (!text->viewport()->rect().intersects(text->cursorRect()))
        text->setTextCursor(text->cursorForPosition(QPoint(0, 0)));
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = text->find(needle, flags);
    if (!found) {
        // Past the end (or the start) the search goes round once.
        const QTextCursor before = text->textCursor();
        QTextCursor edge(text->document());
        edge.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        text->setTextCursor(edge);
        found = text->find(needle, flags);
        if (!found)
            text->setTextCursor(before);
    }
    findStatus->setText(found ? QString() : QStringLiteral("not found"));
    if (!found)
        return;
    // The match is now what is being read.
    QString section;
    // The match's section is that of the last anchored heading starting at or before it; empty
    // above the first one.
    const int position = text->textCursor().selectionStart();
    for (const HeadingBlock& heading : HeadingBlocks(text->document())) {
        if (heading.block.position() > position)
            break;
        section = heading.anchor;
    }
    location_.section = section == location_.chapter ? QString() : section;
    markCurrentSection();
}

bool TheoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Ctrl with the wheel steps the text size as the keys do, not by the browser's own.
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A wheel step up enlarges, a step down shrinks, and one with no vertical part is
            // still consumed without zooming.
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            // Consuming the event keeps the browser from zooming by its own rule as well.
            return true;
        }
    }
    if (watched == findText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return searches forward, Shift+Return backward.
            find(key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            findBar->hide();
            text->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TheoryWindow::printChapter()
{
    QString failure;
    // The module is loaded at each print; when it fails, the warning below carries its reason.
    DocumentPrinter* printer = LoadDocumentPrinter(&failure);
    // Printed at the text's own size, whatever the zoom on screen.
    std::unique_ptr<QTextDocument> page(text->document()->clone());
    page->setDefaultFont(QApplication::font());
    if (printer && printer->PrintDocument(*page, chapterTitle(shownChapter_), this, &failure))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Print"),
                    QStringLiteral("The chapter could not be printed.\n\n") + failure,
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("printError"));
    box.exec();
}

void TheoryWindow::saveChapterAsPdf()
{
    QFileDialog dialog(this, QStringLiteral("Save as PDF"));
    dialog.setObjectName(QStringLiteral("savePdfDialog"));
    // Qt's own dialog, not the platform's, whose object name can be found.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF document (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder when the platform has one that exists, the home folder otherwise.
    dialog.setDirectory(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents
                                                                             : QDir::homePath());
    dialog.selectFile(
        QStringLiteral("veltrano-%1-%2.pdf").arg(shownChapter_, theory::LanguageCode(language_)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();

    QString failure;
    // The module is loaded only once a file is chosen, so one that cannot be loaded is reported
    // after the dialog closes.
    DocumentPrinter* printer = LoadDocumentPrinter(&failure);
    std::unique_ptr<QTextDocument> page(text->document()->clone());
    page->setDefaultFont(QApplication::font());
    if (printer && printer->PrintDocumentToPdf(*page, chapterTitle(shownChapter_), path, &failure))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Save as PDF"),
                    QStringLiteral("The chapter could not be saved as %1.\n\n%2")
                        .arg(QDir::toNativeSeparators(path), failure),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("savePdfError"));
    box.exec();
}
