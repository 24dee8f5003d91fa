#include "app/MainWindow.h"

#include "app/ScreenPlugins.h"
#include "common/DisplayFormats.h"
#include "lorentz/LorentzScreen.h"
#include "toolkit/OpenDocument.h"
#include "toolkit/ToolIcons.h"
#include "ui_MainWindow.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLayout>

namespace
{

constexpr int kToolBarHeight = 48;
constexpr int kMenuRowHeight = 19;
constexpr int kMenuWidth = 600;
constexpr int kStartWidth = 1280;
constexpr int kStartHeight = 800;

const QLatin1String kDutchTheoryPath("/wp-content/uploads/2026/12/SRSpecialRelativityNed.pdf");
const QLatin1String kEnglishTheoryPath("/wp-content/uploads/2026/12/SRSpecialRelativityEng.pdf");
const QLatin1String kContactPath("/contact/");

enum MenuRow { kHeaderRow = 0, kLorentzRow = 1, kMomentumRow = 2 };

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

SimulationFrame* CreateLorentzFrame(QWidget* owner)
{
    return new LorentzScreen(owner);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::MainWindow>())
{
    // The icons live in this static library, whose resource initialiser the linker would
    // otherwise drop.
    Q_INIT_RESOURCE(icons);
    ui->setupUi(this);
    setWindowIcon(ApplicationIcon());

    ui->SpeedButton1->setIcon(MakeToolIcon(ToolIcon::Information));
    ui->SpeedButton2->setIcon(MakeToolIcon(ToolIcon::Back));
    ui->SpeedButton3->setIcon(MakeToolIcon(ToolIcon::Close));
    for (QToolButton* button : {ui->SpeedButton1, ui->SpeedButton2, ui->SpeedButton3})
        button->setIconSize(QSize(28, 28));

    QPalette toolBarPalette = ui->ToolBar1->palette();
    toolBarPalette.setColor(QPalette::Window, toolBarPalette.color(QPalette::Button));
    ui->ToolBar1->setPalette(toolBarPalette);

    // A disabled memo cannot be focused or edited; its text keeps the olive colour in
    // the disabled state so the information stays readable.
    QPalette memoPalette = ui->Memo1->palette();
    memoPalette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x55, 0x6B, 0x2F));
    ui->Memo1->setPalette(memoPalette);
    ui->Memo1->setPlainText(InformationText());

    for (int row = 0; row < ui->ListBox2->count(); ++row)
        ui->ListBox2->item(row)->setSizeHint(QSize(0, kMenuRowHeight));
    ui->ListBox2->installEventFilter(this);

    FormCreate();
}

MainWindow::~MainWindow() = default;

void MainWindow::FormCreate()
{
    EstablishDisplayFormatSettings();
    resize(width(), kStartHeight);
    resize(kStartWidth, height());
    ui->ListBox2->resize(kMenuWidth, ui->ListBox2->height());
    ui->ListBox2->item(kMomentumRow)
        ->setText(
            QStringLiteral("   Relativistic Momentum and Energy - Energy versus Mass: E = mc²"));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignPanels();
    FormResize();
}

void MainWindow::AlignPanels()
{
    const int w = width();
    const int below = std::max(0, height() - kToolBarHeight);
    ui->ToolBar1->setGeometry(0, 0, w, kToolBarHeight);
    ui->SpeedButton1->move(w - ui->SpeedButton1->width(), 0);
    ui->Label1->move((w - ui->Label1->width()) / 2, (kToolBarHeight - ui->Label1->height()) / 2);
    ui->Panel1->setGeometry(0, kToolBarHeight, w, below);
    ui->Rectangle1->setGeometry(ui->Panel1->rect());
    ui->Panel3->setGeometry(0, kToolBarHeight, w, below);
}

void MainWindow::FormResize()
{
    ui->Viewport3D1->move(0, 0);
    ui->Label11->move(ui->Viewport3D1->width() + 20, ui->Label11->y());
    ui->ListBox2->move(ui->Label11->x(), ui->Label11->y() + 30);
}

void MainWindow::ListBox2ItemClick(QListWidgetItem* item)
{
    if (!ui->ListBox2->isEnabled() || !item)
        return;
    switch (ui->ListBox2->row(item)) {
    case kLorentzRow:
        ListBoxItem23Click();
        break;
    case kMomentumRow:
        ListBoxItem24Click();
        break;
    default:
        break;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->ListBox2 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ListBox2ItemClick(ui->ListBox2->currentItem());
            // Someone working the menu with the keyboard continues on the screen it opened,
            // not on the Back button that Qt would pick once the menu is hidden.
            if (SimulationFrame* frame = currentSimulation_)
                FocusFirstControl(frame);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::OpenSimulation(const QString& title, SimulationFrame* (*create)(QWidget* owner))
{
    SimulationFrame* frame = create(this);
    if (!frame)
        return; // the home screen stays as it was; the user has been told why
    ui->Label1->setText(title);
    ui->SpeedButton2->setEnabled(true);
    ui->SpeedButton1->setVisible(false);
    ui->Panel1->setVisible(false);
    frame->setParent(ui->Panel3);
    ui->Panel3->layout()->addWidget(frame);
    currentSimulation_ = frame;
    ui->Panel3->setVisible(true);
}

void MainWindow::ListBoxItem23Click()
{
    OpenSimulation(QStringLiteral("Veltrano - Special Relativity - Lorentztransformations in the "
                                  "Minkowski spacetime"),
                   CreateLorentzFrame);
}

void MainWindow::ListBoxItem24Click()
{
    OpenSimulation(
        QStringLiteral("Veltrano - Special Relativity - Relativistic Momentum and Energy"),
        CreateMomentumFrame);
}

void MainWindow::SpeedButton2Click()
{
    if (SimulationFrame* frame = currentSimulation_) {
        currentSimulation_ = nullptr;
        delete frame;
    }
    ui->Label1->setText(QStringLiteral("Veltrano - Special Relativity - Home"));
    ui->SpeedButton1->setVisible(true);
    ui->SpeedButton1->setEnabled(true);
    ui->SpeedButton2->setEnabled(false);
    ui->Panel1->setVisible(true);
    ui->Panel3->setVisible(false);
}

void MainWindow::SpeedButton1Click()
{
    if (ui->Panel1->isHidden())
        return;
    ui->ListBox2->setEnabled(false);
    ui->Panel2->setVisible(true);
}

void MainWindow::SpeedButton3Click()
{
    ui->ListBox2->setVisible(true);
    ui->ListBox2->setEnabled(true);
    ui->Label11->setVisible(true);
    ui->Panel2->setVisible(false);
}

void MainWindow::SpeedButton13Click()
{
    OpenDocument(WebsiteAddress() + kDutchTheoryPath);
}

void MainWindow::SpeedButton4Click()
{
    OpenDocument(WebsiteAddress() + kEnglishTheoryPath);
}

void MainWindow::SpeedButton5Click()
{
    OpenDocument(WebsiteAddress() + kContactPath);
}
