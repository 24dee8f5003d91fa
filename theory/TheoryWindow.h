#pragma once

#include "theory/TheoryChapters.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QTextDocument;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

// The reader of the theory: a window of its own beside the simulation, with the chapters and
// their sections on the left and the text on the right. It reads English or Dutch and switches
// between them at the same section; it finds words, goes back and forward through what was
// followed inside it, and enlarges its text.
//
// Links to the simulation (`veltrano:`) are handed on through viewLinkActivated; the reader
// never opens a view itself. Links to the web go to the user's browser, and an address no
// program can open is shown so that it can be copied.
class TheoryWindow : public QWidget
{
    Q_OBJECT

public:
    // What the reader draws in a figure's place: the figure at the size asked, in device-
    // independent pixels. Without one, the place shows the figure's caption and state.
    using FigureSource = std::function<QImage(const theory::Figure& figure, const QSize& size)>;

    // `startZoom` is the text size in percent that Ctrl+0 returns to: the program's zoom.
    explicit TheoryWindow(int startZoom = 100, QWidget* parent = nullptr);
    ~TheoryWindow() override;

    // Shows `chapter` in `language`, at `section` when one is given (its anchor), and brings
    // the window forward. Where the reader was before goes into its history. An unknown
    // chapter or section changes nothing and returns false.
    bool openChapter(const QString& chapter, theory::Language language,
                     const QString& section = QString());

    QString currentChapter() const { return location_.chapter; }
    // The anchor of the section being read: the one navigated to, or the last one whose
    // heading the user has scrolled past.
    QString currentSection() const { return location_.section; }
    theory::Language language() const { return language_; }
    // Switches the language and stays at the current section.
    void setLanguage(theory::Language language);

    int zoom() const { return zoom_; }
    int startZoom() const { return startZoom_; }
    // The zoom Ctrl+0 returns to; the text takes it at once.
    void setStartZoom(int percent);

    void setFigureSource(FigureSource source);

    // The document being shown, as it would be printed.
    const QTextDocument* document() const;

public Q_SLOTS:
    void goBack();
    void goForward();
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void showFindBar();
    void findNext();
    void findPrevious();
    void printChapter();
    void saveChapterAsPdf();

Q_SIGNALS:
    // A `veltrano:` link was activated in the text, exactly as the text writes it.
    void viewLinkActivated(const QString& link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Location {
        QString chapter;
        QString section;
    };

    // Reads every chapter in `language` and lists them in the contents.
    void readLanguage(theory::Language language);
    void buildContents();
    void markCurrentSection();
    void navigate(const Location& target, bool remember);
    void showLocation(const Location& target);
    void loadChapter(const QString& chapter);
    void scrollToSection();
    void followSection(int scrollValue);
    void activateLink(const QUrl& url);
    void chooseContentsItem(QTreeWidgetItem* item);
    void chooseLanguage(int index);
    void applyZoom(int percent);
    void layOutFigures();
    void find(bool backward);
    void updateHistoryActions();
    QString sectionAtTop() const;
    QString chapterTitle(const QString& chapter) const;

    // Chapters as read from the resources, in the current language.
    QList<theory::Chapter> chapters_;
    theory::Language language_ = theory::Language::English;
    Location location_;
    QString shownChapter_;
    QString shownLanguageCode_;
    QList<Location> back_;
    QList<Location> forward_;
    int zoom_ = 100;
    int startZoom_ = 100;
    // Set while the reader scrolls on its own, so that scrolling it asked for is not taken for
    // the user's reading on.
    bool scrolling_ = false;
    bool scrollPending_ = false;
    FigureSource figureSource_;

    QTreeWidget* contents = nullptr;
    QTextBrowser* text = nullptr;
    QComboBox* languageChoice = nullptr;
    QToolButton* backButton = nullptr;
    QToolButton* forwardButton = nullptr;
    QToolButton* printButton = nullptr;
    QToolButton* savePdfButton = nullptr;
    QWidget* findBar = nullptr;
    QLineEdit* findText = nullptr;
    QToolButton* findNextButton = nullptr;
    QToolButton* findPreviousButton = nullptr;
    QLabel* findStatus = nullptr;
    QAction* backAction = nullptr;
    QAction* forwardAction = nullptr;
};
