/*
 * Implements a round grip widget whose square is kept small around a centre in the parent's
 * pixels, stored as a real number. Mouse drags, arrow keys and proposePosition all pass through
 * InsideParent, which clamps to the parent's rectangle, and then through Propose, which rounds to
 * single precision and applies the placement before setPosition stores where the grip lands.
 * setPosition moves the widget, emits positionChanged, asks a PlotGrid parent to repaint and
 * announces the description to assistive technology. Gaining or losing focus re-places the widget
 * because the focus ring needs a larger square.
 */
#include "widgets/SelectionPoint.h"

#include "access/Announce.h"
#include "widgets/PlotGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{
// Room around the grip for its outline and anti-aliasing.
constexpr int kRim = 2;
// The focus ring stands this far outside the grip and is this wide.
constexpr int kFocusGap = 3;
constexpr int kFocusWidth = 2;
// Shift makes a key press a coarse step.
constexpr double kCoarseSteps = 10.0;
} // namespace

SelectionPoint::SelectionPoint(QWidget* parent) : QWidget(parent)
{
    // Qt fills no background, so the square's corners outside the circle show the parent through
    // them.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
    // Sets the geometry for the initial position and the default radius of 5 before anything moves
    // the point.
    Place();
}

QSize SelectionPoint::sizeHint() const
{
    // An odd side keeps the grip centred on a middle pixel: radius 5 gives 2 * (5 + 2) + 1 = 15.
    const int side = 2 * (gripRadius_ + kRim) + 1;
    return {side, side};
}

void SelectionPoint::setGripRadius(int radius)
{
    // A radius of 0 or below becomes 1, so the grip never vanishes.
    gripRadius_ = std::max(1, radius);
    Place();
    update();
}

void SelectionPoint::setKeyStep(double pixels)
{
    keyStep_ = pixels;
}

void SelectionPoint::setPosition(const QPointF& position)
{
    // An exact comparison: setting the same position again emits no signal, asks for no repaint
    // and makes no announcement.
    if (position == position_)
        return;
    position_ = position;
    Place();
    Q_EMIT positionChanged();
    // Labels that follow the point are painted by the grid.
    if (isVisible())
        if (auto* grid = qobject_cast<PlotGrid*>(parentWidget()))
            grid->requestRepaint();
    // Hidden points only anchor drawing; a screen reader has nothing to hear of them.
    if (QAccessible::isActive() && isVisible())
        AnnounceValueChange(this, description());
}

void SelectionPoint::setPlacement(Placement placement)
{
    placement_ = std::move(placement);
}

void SelectionPoint::setPlacement(const QObject* context, Placement placement)
{
    setPlacement([context = QPointer<const QObject>(context), placement = std::move(placement)](
                     const QPointF& proposed) { return context ? placement(proposed) : proposed; });
}

void SelectionPoint::setDescriber(Describer describer)
{
    describer_ = std::move(describer);
}

void SelectionPoint::setDescriber(const QObject* context, Describer describer)
{
    setDescriber([context = QPointer<const QObject>(context), describer = std::move(describer)] {
        return context ? describer() : QString();
    });
}

QString SelectionPoint::description() const
{
    return describer_ ? describer_() : QString();
}

// The widget is a small square round the grip; the grip's centre may lie between pixels,
// so the square starts at the pixel below the centre and the paint offsets the circle.
// With keyboard focus the square grows to hold the focus ring.
void SelectionPoint::Place()
{
    // With radius 5 this is 7 without focus and 12 with it, which leaves room for the focus ring
    // drawn at radius 9.
    const int reach = gripRadius_ + kRim + (hasFocus() ? kFocusGap + kFocusWidth : 0);
    // For a position of (10.6, 4.2) and a reach of 7 the corner is (3, -3). The extra pixel in the
    // size covers the centre's fraction, so the square spans 3 to 18 around 10.6.
    const QPoint corner(static_cast<int>(std::floor(position_.x())) - reach,
                        static_cast<int>(std::floor(position_.y())) - reach);
    setGeometry(QRect(corner, QSize(2 * reach + 2, 2 * reach + 2)));
}

bool SelectionPoint::OnGrip(const QPointF& local) const
{
    // The grip's centre in this widget's own coordinates, since position_ is in the parent's.
    const QPointF centre = position_ - QPointF(pos());
    const QPointF d = local - centre;
    // One pixel beyond the radius, so a press on the outline still grabs the grip.
    const double reach = gripRadius_ + 1.0;
    return d.x() * d.x() + d.y() * d.y() <= reach * reach;
}

void SelectionPoint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = position_ - QPointF(pos());
    const QColor ring = isEnabled() ? palette().color(QPalette::Highlight)
                                    : palette().color(QPalette::Disabled, QPalette::WindowText);
    painter.setPen(QPen(ring, 1.5));
    // The grip fills lighter while dragged and is white otherwise.
    painter.setBrush(dragging_ ? ring.lighter(160) : QColor(Qt::white));
    painter.drawEllipse(centre, gripRadius_, gripRadius_);
    if (hasFocus()) {
        // The radius is the middle of the ring's stroke: 5 + 3 + 1 = 9 for radius 5, so the
        // 2-pixel stroke spans 8 to 10.
        const double radius = gripRadius_ + kFocusGap + kFocusWidth / 2.0;
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), kFocusWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
    }
}

QPointF SelectionPoint::InsideParent(QPointF proposed) const
{
    // Without a parent the proposal passes through unclamped. The range includes width and height,
    // so the point can sit exactly on the far edge.
    if (const QWidget* area = parentWidget()) {
        proposed.setX(std::clamp<qreal>(proposed.x(), 0, area->width()));
        proposed.setY(std::clamp<qreal>(proposed.y(), 0, area->height()));
    }
    return proposed;
}

void SelectionPoint::Propose(const QPointF& proposed)
{
    // Rounding before the placement and again after it keeps position_ at the precision screens
    // store, so a placement that returns the current point compares equal in setPosition and
    // changes nothing.
    const QPointF single(static_cast<float>(proposed.x()), static_cast<float>(proposed.y()));
    const QPointF landing = placement_ ? placement_(single) : single;
    setPosition(QPointF(static_cast<float>(landing.x()), static_cast<float>(landing.y())));
}

void SelectionPoint::proposePosition(const QPointF& proposed)
{
    Propose(InsideParent(proposed));
}

void SelectionPoint::mousePressEvent(QMouseEvent* event)
{
    // Presses with other buttons, or in the square's corners outside the grip, are ignored so that
    // they reach the parent.
    if (event->button() != Qt::LeftButton || !OnGrip(event->position())) {
        event->ignore();
        return;
    }
    dragging_ = true;
    update();
    event->accept();
}

void SelectionPoint::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        event->ignore();
        return;
    }
    // The pointer's position in the parent becomes the proposal, so the grip's centre jumps under
    // the pointer wherever on the grip it was grabbed.
    Propose(InsideParent(mapToParent(event->position())));
    event->accept();
}

void SelectionPoint::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_) {
        event->ignore();
        return;
    }
    dragging_ = false;
    update();
    event->accept();
}

void SelectionPoint::keyPressEvent(QKeyEvent* event)
{
    QPointF direction;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = {-1, 0};
        break;
    case Qt::Key_Right:
        direction = {1, 0};
        break;
    case Qt::Key_Up:
        direction = {0, -1};
        break;
    case Qt::Key_Down:
        direction = {0, 1};
        break;
    default:
        // Any other key, Tab included, goes to QWidget's handling, which passes it on.
        QWidget::keyPressEvent(event);
        return;
    }
    // While disabled or mid-drag the arrows are ignored, so the keys never compete with the mouse.
    if (!isEnabled() || dragging_) {
        event->ignore();
        return;
    }
    // With the default step of 1, Shift moves 10 pixels a press.
    const double step = keyStep_ * ((event->modifiers() & Qt::ShiftModifier) ? kCoarseSteps : 1.0);
    // Anything else that moved the point (a drag, a new layout) starts the pointer afresh.
    if (!keyPointer_ || keyLanding_ != position_)
        keyPointer_ = position_;
    // The pointer is also clamped, so holding a key at an edge does not carry it past the edge.
    // With a placement that rounds to multiples of 10 and a step of 1, the grip stays at 0 while
    // the pointer walks 1 to 4 and jumps to 10 at 5.
    keyPointer_ = InsideParent(*keyPointer_ + direction * step);
    Propose(*keyPointer_);
    // Records this press's landing, so the next press can tell whether something else has moved
    // the point since.
    keyLanding_ = position_;
    event->accept();
}

void SelectionPoint::focusInEvent(QFocusEvent* event)
{
    // After focus returns, the first press starts from the grip, not from a pointer left over from
    // earlier.
    keyPointer_.reset();
    // Grows the square to hold the focus ring; focusOutEvent shrinks it again.
    Place();
    update();
    QWidget::focusInEvent(event);
}

void SelectionPoint::focusOutEvent(QFocusEvent* event)
{
    Place();
    update();
    QWidget::focusOutEvent(event);
}
