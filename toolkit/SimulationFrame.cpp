#include "toolkit/SimulationFrame.h"

#include <QEvent>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>

SimulationFrame::SimulationFrame(QWidget* owner) : QWidget(owner) {}

SimulationFrame::~SimulationFrame()
{
    for (Overhang& overhang : overhangs_)
        delete overhang.standIn.data();
    // The style caches what it draws under keys that include each widget's own palette,
    // so what it cached for this screen can never be used again; left in place, every
    // opening of a screen would add to the cache until it reaches its limit.
    QPixmapCache::clear();
}

QToolButton* SimulationFrame::StandInFor(const QToolButton* button) const
{
    // An unregistered button also gives null.
    for (const Overhang& overhang : overhangs_)
        if (overhang.button == button)
            return overhang.standIn;
    return nullptr;
}

void SimulationFrame::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, then resized lets screens lay out their buttons, so the sync
    // sees the new geometry.
    QWidget::resizeEvent(event);
    Q_EMIT resized();
    SyncOverhangingButtons();
}

bool SimulationFrame::event(QEvent* event)
{
    // The base class handles the event first, so geometry and parent are already updated when the
    // sync runs.
    const bool handled = QWidget::event(event);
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
    // The event is never consumed here; the button still receives it.
    return QWidget::eventFilter(watched, event);
}

void SimulationFrame::SyncOverhangingButtons()
{
    // A call made while a sync is running returns at once.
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
        // Clicks call the original's click(), so the original's own signals fire.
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
    // The accessible name falls back to the tooltip when the original has none.
    standIn->setAccessibleName(button->accessibleName().isEmpty() ? button->toolTip()
                                                                  : button->accessibleName());
    standIn->setAutoRaise(button->autoRaise());
    standIn->setToolButtonStyle(button->toolButtonStyle());
    standIn->setEnabled(button->isEnabled());
    standIn->setGeometry(QRect(mapTo(host, button->pos()), button->size()));
    // Shown only while the frame is visible within the window and the button within the frame;
    // raise keeps it above the window's other children.
    standIn->setVisible(isVisibleTo(host) && button->isVisibleTo(this));
    standIn->raise();
}
