#include "screen/SimulationFrame.h"

#include "common/ViewLink.h"
#include "figures/FigureActions.h"
#include "screen/CursorService.h"
#include "screen/SharedPaletteStyle.h"
#include "widgets/ScreenText.h"
#include "widgets/ToolIcons.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QResizeEvent>
#include <QStyleFactory>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

namespace
{

// One style for the widgets of every screen, made like the application's own, so that a
// screen opened again draws with the palettes of its first opening. Null when the
// application's style cannot be made again by name; screens then draw with it directly.
QStyle* ScreenStyle()
{
    static QPointer<SharedPaletteStyle> style;
    const QString name = QApplication::style()->name();
    if (!style || style->baseStyle()->name() != name) {
        QStyle* base = QStyleFactory::create(name);
        if (!base)
            return nullptr;
        style = new SharedPaletteStyle(base);
        style->setParent(qApp);
    }
    return style;
}

// The explanation button keeps this far from the right edge of the strip it stands in.
constexpr int kExplanationRightGap = 5;
constexpr int kToolIconSide = 28;

} // namespace

// Takes the figure shortcuts that reach the frame's window unused: pressed with the focus
// on a control, a button, or nowhere. A text field keeps Ctrl+C for its text, and a
// figure holding focus gets them as its own shortcuts before any key event is sent.
class SimulationFrame::FigureKeys : public QObject
{
public:
    explicit FigureKeys(SimulationFrame* frame) : QObject(frame), frame_(frame) {}

    void Watch(QWidget* window)
    {
        if (window == window_)
            return;
        if (window_)
            window_->removeEventFilter(this);
        window_ = window;
        if (window_)
            window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress || !frame_->isVisible())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy) && !key->matches(QKeySequence::Save) &&
            !key->matches(QKeySequence::Print))
            return false;
        const QKeySequence pressed(key->keyCombination());
        FigureActions* target = FigureActions::ShortcutTarget(frame_, frame_->MainFigure());
        QAction* action = target ? target->ActionFor(pressed) : nullptr;
        if (!action)
            return false;
        key->accept();
        action->trigger();
        return true;
    }

private:
    SimulationFrame* frame_;
    QPointer<QWidget> window_;
};

SimulationFrame::SimulationFrame(QWidget* owner) : QWidget(owner), figureKeys_(new FigureKeys(this))
{
    WatchWindowKeys();
    CreateLinkActions();
}

void SimulationFrame::CreateLinkActions()
{
    // Window-wide, so that the keys work wherever the focus is on the screen, on the window's
    // toolbar too; a frame inside a window is the only one there.
    const auto makeAction = [this](const char* name, const QString& text, const QKeySequence& key) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    copyLinkAction_ = makeAction("copyLinkAction", QStringLiteral("Copy Link to This View"),
                                 QKeySequence(Qt::CTRL | Qt::Key_L));
    resetAction_ =
        makeAction("resetAction", QStringLiteral("Reset"), QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(copyLinkAction_, &QAction::triggered, this, &SimulationFrame::copyLink);
    connect(resetAction_, &QAction::triggered, this, &SimulationFrame::reset);
}

QString SimulationFrame::link() const
{
    return {};
}

bool SimulationFrame::showLink(const std::vector<viewlink::Parameter>&)
{
    return false;
}

void SimulationFrame::copyLink() const
{
    const QString text = link();
    if (text.isEmpty())
        return;
    // As text for a document or a message, as a URL for whatever takes links (a browser's
    // address bar, a slide's hyperlink).
    auto* data = new QMimeData;
    data->setText(text);
    data->setUrls({QUrl(text)});
    QGuiApplication::clipboard()->setMimeData(data);
}

void SimulationFrame::reset()
{
    showLink({});
}

QWidget* SimulationFrame::MainFigure() const
{
    return nullptr;
}

void SimulationFrame::WatchWindowKeys()
{
    figureKeys_->Watch(window());
}

void SimulationFrame::setUpChrome(const Chrome& chrome)
{
    chrome_ = chrome;
    QFont text = font();
    text.setPixelSize(chrome.textPixelSize);
    if (chrome.textStretch != QFont::AnyStretch)
        text.setStretch(chrome.textStretch);
    setFont(text);
    if (chrome.textColour.isValid()) {
        QPalette look = palette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                look.setColor(group, role, chrome.textColour);
        setPalette(look);
    } else {
        ApplyTextColors(this);
    }
    QPalette toolBarPalette = chrome.toolBar->palette();
    toolBarPalette.setColor(QPalette::Window, toolBarPalette.color(QPalette::Button));
    chrome.toolBar->setPalette(toolBarPalette);
    chrome.explanationButton->setIcon(MakeToolIcon(ToolIcon::Information));
    chrome.explanationButton->setIconSize(QSize(kToolIconSide, kToolIconSide));
    connect(chrome.explanationButton, &QToolButton::clicked, this,
            &SimulationFrame::showExplanation);
    if (chrome.adoptsCursor) {
        cursorService_ = PlatformCursorService();
        if (cursorService_)
            setCursor(cursorService_->GetCursor());
    }
}

void SimulationFrame::showExplanation()
{
    Q_EMIT explanationRequested();
}

void SimulationFrame::placeChrome()
{
    QWidget* toolBar = chrome_.toolBar;
    QToolButton* button = chrome_.explanationButton;
    if (!toolBar || !button)
        return;
    toolBar->setGeometry(0, height() - toolBar->height(), width(), toolBar->height());
    button->move(button->parentWidget()->width() - kExplanationRightGap - button->width(),
                 button->y());
}

SimulationFrame::~SimulationFrame()
{
    for (Overhang& overhang : overhangs_)
        delete overhang.standIn.data();
}

QToolButton* SimulationFrame::StandInFor(const QToolButton* button) const
{
    for (const Overhang& overhang : overhangs_)
        if (overhang.button == button)
            return overhang.standIn;
    return nullptr;
}

void SimulationFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The chrome follows the frame's edges before the screen lays itself out against it.
    placeChrome();
    Q_EMIT resized();
    SyncOverhangingButtons();
}

bool SimulationFrame::event(QEvent* event)
{
    // A screen is polished once it is built and before its first paint, and its widgets
    // after it, so they are polished by the style they draw with.
    if (event->type() == QEvent::Polish)
        UseScreenStyle();
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        WatchWindowKeys();
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildAdded:
        SyncOverhangingButtons();
        break;
    default:
        break;
    }
    // A button in the window's strip is reached through its stand-in, made when the frame
    // first shows there; Tab reaches it after the control the screen names.
    if (event->type() == QEvent::Show && chrome_.beforeExplanation)
        if (QToolButton* standIn = StandInFor(chrome_.explanationButton))
            setTabOrder(chrome_.beforeExplanation, standIn);
    return handled;
}

bool SimulationFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::EnabledChange:
    case QEvent::ToolTipChange:
    case QEvent::StyleChange:
        for (Overhang& overhang : overhangs_)
            if (overhang.button == watched)
                SyncStandIn(overhang);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SimulationFrame::UseScreenStyle()
{
    QStyle* style = ScreenStyle();
    if (!style)
        return;
    // The frame itself draws nothing; a style change of its own would only make its
    // parent lay it out, and its charts, once more. Widgets made after the first paint
    // draw with the application's style: they look the same, only their pictures are
    // named afresh on each opening.
    for (QWidget* widget : findChildren<QWidget*>())
        widget->setStyle(style);
}

void SimulationFrame::SyncOverhangingButtons()
{
    if (syncing_)
        return;
    syncing_ = true;
    const auto buttons = findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolButton* button : buttons) {
        const bool known = std::any_of(overhangs_.begin(), overhangs_.end(),
                                       [button](const Overhang& o) { return o.button == button; });
        if (!known) {
            button->installEventFilter(this);
            overhangs_.push_back({button, nullptr});
        }
    }
    for (Overhang& overhang : overhangs_)
        SyncStandIn(overhang);
    syncing_ = false;
}

void SimulationFrame::SyncStandIn(Overhang& overhang)
{
    QToolButton* button = overhang.button;
    QWidget* host = window();
    const bool needed = button && host != this && button->geometry().top() < 0;
    if (!needed) {
        delete overhang.standIn.data();
        if (button)
            button->setFocusPolicy(Qt::TabFocus);
        return;
    }
    if (!overhang.standIn || overhang.standIn->parentWidget() != host) {
        delete overhang.standIn.data();
        auto* standIn = new QToolButton(host);
        standIn->setObjectName(button->objectName() + QStringLiteral("StandIn"));
        connect(standIn, &QToolButton::clicked, button, &QToolButton::click);
        overhang.standIn = standIn;
        // The clipped original cannot be seen, so keyboard focus belongs to the stand-in.
        button->setFocusPolicy(Qt::NoFocus);
    }
    QToolButton* standIn = overhang.standIn;
    standIn->setIcon(button->icon());
    standIn->setIconSize(button->iconSize());
    standIn->setText(button->text());
    standIn->setToolTip(button->toolTip());
    standIn->setAccessibleName(button->accessibleName().isEmpty() ? button->toolTip()
                                                                  : button->accessibleName());
    standIn->setAutoRaise(button->autoRaise());
    standIn->setToolButtonStyle(button->toolButtonStyle());
    standIn->setEnabled(button->isEnabled());
    standIn->setGeometry(QRect(mapTo(host, button->pos()), button->size()));
    standIn->setVisible(isVisibleTo(host) && button->isVisibleTo(this));
    standIn->raise();
}
