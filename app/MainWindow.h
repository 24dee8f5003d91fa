#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HomeBackdrop;
class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QToolButton;
class SimulationFrame;
class TheoryFigures;
class TheoryWindow;
class TitleViewport;
struct ScreenEntry;

namespace theory
{
enum class Language;
}

namespace viewlink
{
enum class Screen;
}

namespace Ui
{
class MainWindow;
}

// The one main window: a toolbar, and below it either the home screen (title, menu,
// explanation) or the host panel showing one simulation screen, with the information
// panel on top of both. The menu lists the screens of the registry (see Screens()).
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The open simulation screen, or null on the home screen.
    SimulationFrame* currentSimulation() const { return currentSimulation_; }

    // Opens the view a link names: the link is read and checked whole first; a refused link
    // changes nothing and a message box says which part is at fault and why. True when the
    // view is shown.
    bool openLink(const QString& link);
    // The link to the view shown now: the open screen's, or the home screen's.
    QString currentLink() const;

    // The theory's reader, once a button or a link has asked for it; null before.
    TheoryWindow* theoryWindow() const { return theory_.get(); }
    // Opens `chapter` in `language` in the one reader, made on the first request, and brings
    // it forward. False for a chapter the theory does not have.
    bool openTheory(const QString& chapter, theory::Language language);
    // The text zoom the reader starts at, in percent: the part of the program's zoom that
    // Qt's scale factor does not already draw, since the reader is a window of its own.
    void setTheoryZoom(int percent);

public Q_SLOTS:
    // Opens the screen the registry names `key` ("lorentz"), as its menu row does.
    void openScreen(const QString& key);
    // Closes the open screen, if any, and shows the home screen.
    void goHome();
    // Shows the information panel over the home screen; nothing while a screen is open.
    void showInformation();
    void closeInformation();
    void openDutchTheory();
    void openEnglishTheory();
    void openContactPage();
    // A link handed over by another start of the program: opened once no dialog, menu or
    // drag is in the way, and the window comes forward.
    void openHandedLink(const QString& link);
    // A link handed over that the check refused: the reason, once nothing is in the way.
    void showHandedRefusal(const QString& problem);
    // Ctrl+V outside a text field: opens the link the clipboard holds, if it holds one.
    void openClipboardLink();

private Q_SLOTS:
    // The menu reports clicks per list, not per row; this hands each row to its entry.
    void openMenuEntry(QListWidgetItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void openSimulation(const ScreenEntry& entry);
    void takeStartSize();
    void alignPanels();
    void placeHomeContents();
    void showMenuEntries(bool shown);
    std::optional<viewlink::Screen> shownScreen() const;
    bool openScreenOf(viewlink::Screen screen);
    void showLinkRefusal(const QString& problem);
    void whenFree(std::function<void()> step);
    void comeForward();

    TheoryWindow* makeTheoryWindow();
    void openTheoryLink(const QString& link);

    std::unique_ptr<Ui::MainWindow> ui;
    // The reader is a window of its own, not a child: below 100 % the form lives in a
    // graphics view, and the reader is to sit beside it, on another screen if need be.
    std::unique_ptr<TheoryFigures> theoryFigures_;
    std::unique_ptr<TheoryWindow> theory_;
    int theoryZoom_ = 100;
    bool iconRequested_ = false;
    // Owns nothing: the host panel owns the frame; this only lets Back find it.
    SimulationFrame* currentSimulation_ = nullptr;
    // The screen of each menu row, none for a chapter's heading.
    std::vector<const ScreenEntry*> menuRows_;

    // The widgets by role, bound to the layout's named widgets right after setupUi.
    QFrame* toolBar = nullptr;
    QToolButton* informationButton = nullptr;
    QToolButton* backButton = nullptr;
    QLabel* titleText = nullptr;
    QWidget* home = nullptr;
    HomeBackdrop* backdrop = nullptr;
    TitleViewport* titleView = nullptr;
    QLabel* menuCaption = nullptr;
    QListWidget* menu = nullptr;
    QWidget* host = nullptr;
    QFrame* informationPanel = nullptr;
    QPlainTextEdit* informationText = nullptr;
    QToolButton* closeInformationButton = nullptr;
    QToolButton* dutchTheoryButton = nullptr;
    QToolButton* englishTheoryButton = nullptr;
    QToolButton* contactButton = nullptr;
    QAction* pasteLinkAction = nullptr;
};
