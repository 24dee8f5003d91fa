/*
 * Paints a round grip at a real-valued centre in its parent's pixels and lets the user drag it.
 * Place keeps the widget a small square around that centre whenever the position or radius
 * changes; painting and hit testing both measure from position_ minus the widget's pos(). A left
 * press on the grip starts a drag; each move clamps the pointer to the parent, passes it through
 * track for the handler to change, then commits what is left through setPosition.
 */
#include "toolkit/SelectionPoint.h"

#include "toolkit/PlotGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{
// Room around the grip for its outline and anti-aliasing.
constexpr int kRim = 2;
} // namespace

SelectionPoint::SelectionPoint(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    Place();
}

QSize SelectionPoint::sizeHint() const
{
    // With the default radius 5 this is 2 × (5 + 2) + 1 = 15 pixels a side.
    const int side = 2 * (gripRadius_ + kRim) + 1;
    return {side, side};
}

void SelectionPoint::setGripRadius(int radius)
{
    // A radius below one becomes one.
    gripRadius_ = std::max(1, radius);
    Place();
    update();
}

void SelectionPoint::setPosition(const QPointF& position)
{
    // An unchanged position emits nothing and repaints nothing.
    if (position == position_)
        return;
    position_ = position;
    Place();
    Q_EMIT positionChanged();
    // Labels that follow the point are painted by the grid.
    if (isVisible())
        if (auto* grid = qobject_cast<PlotGrid*>(parentWidget()))
            grid->Repaint();
}

// The widget is a small square round the grip; the grip's centre may lie between pixels,
// so the square starts at the pixel below the centre and the paint offsets the circle.
void SelectionPoint::Place()
{
    const int reach = gripRadius_ + kRim;
    // For example, centre (10.5, 20.3) with radius 5 gives reach 7, corner (3, 13) and a 16 by 16
    // square, in which the centre sits at (7.5, 7.3).
    const QPoint corner(static_cast<int>(std::floor(position_.x())) - reach,
                        static_cast<int>(std::floor(position_.y())) - reach);
    setGeometry(QRect(corner, QSize(2 * reach + 2, 2 * reach + 2)));
}

bool SelectionPoint::OnGrip(const QPointF& local) const
{
    const QPointF centre = position_ - QPointF(pos());
    const QPointF d = local - centre;
    // A press counts one pixel beyond the drawn circle's radius.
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
    // White at rest, a lighter shade of the ring while dragging.
    painter.setBrush(dragging_ ? ring.lighter(160) : QColor(Qt::white));
    painter.drawEllipse(centre, gripRadius_, gripRadius_);
}

void SelectionPoint::mousePressEvent(QMouseEvent* event)
{
    // Other buttons and presses off the grip are ignored, so they pass on to the parent.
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
    QPointF proposed = mapToParent(event->position());
    if (const QWidget* area = parentWidget()) {
        // The clamp is inclusive: the point may sit exactly on the parent's right or bottom edge.
        proposed.setX(std::clamp<qreal>(proposed.x(), 0, area->width()));
        proposed.setY(std::clamp<qreal>(proposed.y(), 0, area->height()));
    }
    float x = static_cast<float>(proposed.x());
    float y = static_cast<float>(proposed.y());
    // The handler receives x and y by reference and may rewrite them; the grip moves to whatever
    // values it leaves.
    Q_EMIT track(x, y);
    setPosition(QPointF(x, y));
    event->accept();
}

void SelectionPoint::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_) {
        event->ignore();
        return;
    }
    // A release of any button ends a drag.
    dragging_ = false;
    update();
    event->accept();
}
