#include "app/MainWindow.h"

#include "app/ScreenPlugins.h"
#include "app/Screens.h"
#include "app/TheoryFigures.h"
#include "app/ViewLinks.h"
#include "common/DisplayFormats.h"
#include "screen/OpenAddress.h"
#include "screen/SimulationFrame.h"
#include "theory/TheoryChapters.h"
#include "theory/TheoryWindow.h"
#include "ui_MainWindow.h"
#include "widgets/ToolIcons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

namespace
{

constexpr int kToolBarHeight = 48;
constexpr int kMenuRowHeight = 19;
constexpr int kMenuWidth = 600;
constexpr int kStartWidth = 1280;
constexpr int kStartHeight = 800;

const QLatin1String kContactPath("/contact/");
// What the home panel's language buttons open.
const QLatin1String kSummaryChapter("summary");

// A chapter's heading in olive green, a screen's row in crimson: the menu shows in red which
// simulations open.
const QColor kChapterColour(85, 107, 47);
const QColor kScreenColour(220, 20, 60);
// Rows are indented under their chapter's heading.
const QLatin1String kScreenIndent("   ");

QString InformationText()
{
    const QString lines[] = {
        QStringLiteral("About these Simulations"),
        QStringLiteral("This menu provides access to several interactive simulations"),
        QStringLiteral("designed to bring the laws of physics to life. "),
        QStringLiteral("While the controls are designed to be intuitive and "),
        QStringLiteral("self-explanatory, a brief explanation of the specific "),
        QStringLiteral("mechanics is available within each individual simulation."),
        QString(),
        QStringLiteral("Supporting theory"),
        QStringLiteral("While extensive information on these topics is widely "),
        QStringLiteral("available online or through AI, I have summarized the"),
        QStringLiteral("key principles with a specific focus on these interactive"),
        QStringLiteral("models. "),
        QStringLiteral("This summary serves as a practical starting point or a "),
        QStringLiteral("concise supplement, helping you to quickly grasp the "),
        QStringLiteral("essential concepts behind the simulations."),
        QString(),
        QStringLiteral("You can view this concise theory here by clicking "),
        QStringLiteral("a link for the Dutch or English version (pdf).  "),
        QString(),
        QStringLiteral("Your feedback is highly valued. If you encounter"),
        QStringLiteral("any bugs, have suggestions for new features, or wish"),
        QStringLiteral("to share a general comment, please let me know. "),
        QStringLiteral("You can reach out directly via the contact page on my "),
        QStringLiteral("website (") + WebsiteAddress() + kContactPath + QStringLiteral("), "),
        QStringLiteral("clicking contact on the right. "),
        QString(),
        QStringLiteral("Veltrano - Pim Ruimtetijd"),
    };
    QStringList text;
    for (const QString& line : lines)
        text << line;
    return text.join(QLatin1Char('\n'));
}

QIcon ApplicationIcon()
{
    // The window only needs small sizes (title bar, task list); larger ones come from the
    // installed icon theme, and decoding them here would delay the first frame. The images
    // are read as the PNG files they are: a reader left to detect the format loads every
    // image format plugin to ask it first, which the first frame would wait for too.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/veltrano-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void FocusFirstControl(QWidget* container)
{
    for (QWidget* widget = container->nextInFocusChain(); widget && widget != container;
         widget = widget->nextInFocusChain()) {
        if (container->isAncestorOf(widget) && widget->isVisibleTo(container) &&
            widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::MainWindow>())
{
    // The icons live in this static library, whose resource initialiser the linker would
    // otherwise drop.
    Q_INIT_RESOURCE(icons);
    ui->setupUi(this);
    // The layout names its widgets as the program's documentation does; the code reads
    // them by role.
    toolBar = ui->ToolBar1;
    informationButton = ui->SpeedButton1;
    backButton = ui->SpeedButton2;
    titleText = ui->Label1;
    home = ui->Panel1;
    backdrop = ui->Rectangle1;
    titleView = ui->Viewport3D1;
    menuCaption = ui->Label11;
    menu = ui->ListBox2;
    host = ui->Panel3;
    informationPanel = ui->Panel2;
    informationText = ui->Memo1;
    closeInformationButton = ui->SpeedButton3;
    dutchTheoryButton = ui->SpeedButton13;
    englishTheoryButton = ui->SpeedButton4;
    contactButton = ui->SpeedButton5;

    connect(backButton, &QToolButton::clicked, this, &MainWindow::goHome);
    connect(informationButton, &QToolButton::clicked, this, &MainWindow::showInformation);
    connect(closeInformationButton, &QToolButton::clicked, this, &MainWindow::closeInformation);
    connect(dutchTheoryButton, &QToolButton::clicked, this, &MainWindow::openDutchTheory);
    connect(englishTheoryButton, &QToolButton::clicked, this, &MainWindow::openEnglishTheory);
    connect(contactButton, &QToolButton::clicked, this, &MainWindow::openContactPage);
    connect(menu, &QListWidget::itemClicked, this, &MainWindow::openMenuEntry);

    // The window opens on the home screen: no simulation, no information panel.
    host->hide();
    informationPanel->hide();

    informationButton->setIcon(MakeToolIcon(ToolIcon::Information));
    backButton->setIcon(MakeToolIcon(ToolIcon::Back));
    closeInformationButton->setIcon(MakeToolIcon(ToolIcon::Close));
    for (QToolButton* button : {informationButton, backButton, closeInformationButton})
        button->setIconSize(QSize(28, 28));

    QPalette toolBarPalette = toolBar->palette();
    toolBarPalette.setColor(QPalette::Window, toolBarPalette.color(QPalette::Button));
    toolBar->setPalette(toolBarPalette);

    // A disabled memo cannot be focused or edited; its text keeps the olive colour in
    // the disabled state so the information stays readable.
    QPalette memoPalette = informationText->palette();
    memoPalette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x55, 0x6B, 0x2F));
    informationText->setPalette(memoPalette);
    // Into the document, not through the editor, which would lay the hidden text out at
    // once and keep the first frame waiting; it is laid out when the panel first shows.
    informationText->document()->setPlainText(InformationText());

    buildMenu();
    menu->installEventFilter(this);

    // Window-wide: a text field with focus keeps Ctrl+V for its own text.
    pasteLinkAction = new QAction(QStringLiteral("Open Link from Clipboard"), this);
    pasteLinkAction->setObjectName(QStringLiteral("pasteLinkAction"));
    pasteLinkAction->setShortcut(QKeySequence::Paste);
    pasteLinkAction->setShortcutContext(Qt::WindowShortcut);
    addAction(pasteLinkAction);
    connect(pasteLinkAction, &QAction::triggered, this, &MainWindow::openClipboardLink);

    takeStartSize();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenu()
{
    QString chapter;
    for (const ScreenEntry& entry : Screens()) {
        if (entry.chapter != chapter) {
            chapter = entry.chapter;
            auto* heading = new QListWidgetItem(menu);
            heading->setText(chapter);
            heading->setTextAlignment(Qt::AlignCenter);
            QFont font;
            font.setBold(true);
            font.setUnderline(true);
            heading->setFont(font);
            heading->setForeground(QBrush(kChapterColour));
            heading->setFlags(Qt::ItemIsEnabled);
            heading->setSizeHint(QSize(0, kMenuRowHeight));
            menuRows_.push_back(nullptr);
        }
        auto* row = new QListWidgetItem(menu);
        row->setText(kScreenIndent + entry.menuText);
        if (entry.emphasised) {
            QFont font;
            font.setBold(true);
            row->setFont(font);
        }
        row->setForeground(QBrush(kScreenColour));
        row->setSizeHint(QSize(0, kMenuRowHeight));
        // The red is the menu's sign that a simulation opens; a screen reader user hears it.
        row->setData(Qt::AccessibleDescriptionRole, QStringLiteral("Available"));
        menuRows_.push_back(&entry);
    }
}

void MainWindow::takeStartSize()
{
    EstablishDisplayFormatSettings();
    resize(width(), kStartHeight);
    resize(kStartWidth, height());
    menu->resize(kMenuWidth, menu->height());
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    alignPanels();
    placeHomeContents();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The window icon is decoded after the first frame has gone out: the desktop shows it a
    // moment later, the window itself sooner.
    if (!iconRequested_) {
        iconRequested_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(ApplicationIcon()); });
    }
}

void MainWindow::alignPanels()
{
    const int w = width();
    const int below = std::max(0, height() - kToolBarHeight);
    toolBar->setGeometry(0, 0, w, kToolBarHeight);
    informationButton->move(w - informationButton->width(), 0);
    titleText->move((w - titleText->width()) / 2, (kToolBarHeight - titleText->height()) / 2);
    home->setGeometry(0, kToolBarHeight, w, below);
    backdrop->setGeometry(home->rect());
    host->setGeometry(0, kToolBarHeight, w, below);
}

void MainWindow::placeHomeContents()
{
    titleView->move(0, 0);
    menuCaption->move(titleView->width() + 20, menuCaption->y());
    menu->move(menuCaption->x(), menuCaption->y() + 30);
}

void MainWindow::openMenuEntry(QListWidgetItem* item)
{
    if (!menu->isEnabled() || !item)
        return;
    const int row = menu->row(item);
    if (row >= 0 && row < static_cast<int>(menuRows_.size()) && menuRows_[row])
        openSimulation(*menuRows_[row]);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menu && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openMenuEntry(menu->currentItem());
            // Someone working the menu with the keyboard continues on the screen it opened,
            // not on the Back button that Qt would pick once the menu is hidden.
            if (SimulationFrame* frame = currentSimulation_)
                FocusFirstControl(frame);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::openSimulation(const ScreenEntry& entry)
{
    SimulationFrame* frame = entry.create(this);
    if (!frame)
        return; // the home screen stays as it was; the user has been told why
    titleText->setText(WindowTitle(entry));
    backButton->setEnabled(true);
    informationButton->setVisible(false);
    home->setVisible(false);
    showMenuEntries(false);
    frame->setParent(host);
    host->layout()->addWidget(frame);
    // A screen's explanation is its chapter of the theory, which has the screen's key.
    connect(frame, &SimulationFrame::explanationRequested, this,
            [this, key = entry.key] { openTheory(key, theory::Language::English); });
    currentSimulation_ = frame;
    host->setVisible(true);
}

void MainWindow::openScreen(const QString& key)
{
    for (const ScreenEntry& entry : Screens())
        if (entry.key == key)
            openSimulation(entry);
}

void MainWindow::goHome()
{
    if (SimulationFrame* frame = currentSimulation_) {
        currentSimulation_ = nullptr;
        delete frame;
    }
    titleText->setText(QStringLiteral("Veltrano - Special Relativity - Home"));
    informationButton->setVisible(true);
    informationButton->setEnabled(true);
    backButton->setEnabled(false);
    showMenuEntries(true);
    home->setVisible(true);
    host->setVisible(false);
}

void MainWindow::showMenuEntries(bool shown)
{
    // A list's entries tell screen readers they are showing whenever they lie inside the
    // list, even while the list itself is hidden with the home screen; hidden rows do not.
    for (int row = 0; row < menu->count(); ++row)
        menu->setRowHidden(row, !shown);
}

void MainWindow::showInformation()
{
    if (home->isHidden())
        return;
    menu->setEnabled(false);
    informationPanel->setVisible(true);
}

void MainWindow::closeInformation()
{
    menu->setVisible(true);
    menu->setEnabled(true);
    menuCaption->setVisible(true);
    informationPanel->setVisible(false);
}

void MainWindow::openDutchTheory()
{
    openTheory(kSummaryChapter, theory::Language::Dutch);
}

void MainWindow::openEnglishTheory()
{
    openTheory(kSummaryChapter, theory::Language::English);
}

void MainWindow::openContactPage()
{
    OpenWebAddress(WebsiteAddress() + kContactPath, this);
}

void MainWindow::setTheoryZoom(int percent)
{
    theoryZoom_ = percent;
    if (theory_)
        theory_->setStartZoom(percent);
}

TheoryWindow* MainWindow::makeTheoryWindow()
{
    if (theory_)
        return theory_.get();
    theory_ = std::make_unique<TheoryWindow>(theoryZoom_);
    theory_->setWindowIcon(windowIcon().isNull() ? ApplicationIcon() : windowIcon());
    // The reader alone does not keep the program running once the main window is closed.
    theory_->setAttribute(Qt::WA_QuitOnClose, false);
    // Figures as a screen shows them in the window at its design size, whatever the window's
    // size now.
    theoryFigures_ =
        std::make_unique<TheoryFigures>(QSize(kStartWidth, kStartHeight - kToolBarHeight));
    TheoryWindow* reader = theory_.get();
    TheoryFigures* figures = theoryFigures_.get();
    reader->setFigureSource([reader, figures](const theory::Figure& figure, const QSize& size) {
        return figures->draw(figure, size, reader->devicePixelRatioF());
    });
    connect(reader, &TheoryWindow::viewLinkActivated, this, &MainWindow::openTheoryLink);
    return reader;
}

bool MainWindow::openTheory(const QString& chapter, theory::Language language)
{
    TheoryWindow* reader = makeTheoryWindow();
    if (!reader->openChapter(chapter, language))
        return false;
    // Already open, it may lie behind the main window or on another screen.
    reader->raise();
    reader->activateWindow();
    return true;
}

void MainWindow::openTheoryLink(const QString& link)
{
    // The view is what the reader pointed the user to: the window showing it comes forward,
    // a refusal included.
    comeForward();
    openLink(link);
}

std::optional<viewlink::Screen> MainWindow::shownScreen() const
{
    if (!currentSimulation_)
        return viewlink::Screen::Home;
    try {
        return viewlink::SplitLink(currentSimulation_->link().toStdString()).screen;
    } catch (const viewlink::Refusal&) {
        return std::nullopt; // a screen without links
    }
}

QString MainWindow::currentLink() const
{
    if (currentSimulation_)
        return currentSimulation_->link();
    return QString::fromStdString(viewlink::WriteLink(viewlink::HomeView{}));
}

bool MainWindow::openScreenOf(viewlink::Screen screen)
{
    if (shownScreen() == screen)
        return true;
    goHome();
    if (screen == viewlink::Screen::Home)
        return true;
    // A link names a screen by its registry key.
    const std::string_view key = viewlink::ScreenName(screen);
    openScreen(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    // A screen whose plugin could not be loaded has said why; home stays.
    return currentSimulation_ != nullptr;
}

bool MainWindow::openLink(const QString& link)
{
    const viewlink::Reading reading = viewlink::ReadLink(link.toStdString());
    if (!reading.view) {
        showLinkRefusal(QString::fromStdString(reading.problem));
        return false;
    }
    // The information panel belongs to the home screen as it was; a view replaces both.
    if (!informationPanel->isHidden())
        closeInformation();
    const viewlink::Screen screen = viewlink::ScreenOf(*reading.view);
    if (!openScreenOf(screen))
        return false;
    if (screen == viewlink::Screen::Home)
        return true;
    return currentSimulation_->showLink(reading.parameters);
}

void MainWindow::showLinkRefusal(const QString& problem)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Open Link"),
                    QStringLiteral("This link to a view cannot be opened.\n\n") + problem,
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("linkRefusedMessage"));
    box.exec();
}

void MainWindow::openClipboardLink()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QString text = data ? data->text().trimmed() : QString();
    if (text.isEmpty() && data && data->hasUrls() && !data->urls().isEmpty())
        text = data->urls().constFirst().toString();
    if (!text.startsWith(QLatin1String(viewlink::kScheme.data(),
                                       static_cast<qsizetype>(viewlink::kScheme.size())),
                         Qt::CaseInsensitive)) {
        showLinkRefusal(QStringLiteral("The clipboard holds no link to a view; a link starts "
                                       "with “veltrano:”."));
        return;
    }
    openLink(text);
}

void MainWindow::whenFree(std::function<void()> step)
{
    // A dialog, an open menu or a drag in progress belongs to the user; a link that arrives
    // meanwhile waits until it is over, so it neither changes a screen under a dialog nor
    // ends a drag halfway.
    const bool busy = QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
                      QGuiApplication::mouseButtons() != Qt::NoButton;
    if (!busy) {
        step();
        return;
    }
    constexpr int kRetryMs = 100;
    QTimer::singleShot(kRetryMs, this,
                       [this, step = std::move(step)]() mutable { whenFree(std::move(step)); });
}

void MainWindow::comeForward()
{
    // Below 100 % the form lives in a graphics view, whose window is the one to raise.
    QWidget* shown = window();
    if (QGraphicsProxyWidget* proxy = graphicsProxyWidget())
        if (proxy->scene() && !proxy->scene()->views().isEmpty())
            shown = proxy->scene()->views().constFirst()->window();
    if (shown->isMinimized())
        shown->showNormal();
    shown->raise();
    shown->activateWindow();
}

void MainWindow::openHandedLink(const QString& link)
{
    whenFree([this, link] {
        comeForward();
        openLink(link);
    });
}

void MainWindow::showHandedRefusal(const QString& problem)
{
    whenFree([this, problem] {
        comeForward();
        showLinkRefusal(problem);
    });
}
