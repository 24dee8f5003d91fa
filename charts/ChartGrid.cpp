/*
 * Draws a chart's grid lines itself as one-device-pixel fills, in place of the chart's hairline
 * line items. TakeOver() accepts a chart only when every axis uses the same solid hairline pen and
 * a layout AddLines() can reproduce, then blanks the axes' grid pens and creates the item as a
 * child of the chart. On each paint, Lines() asks AddLines() for every axis' lines from the
 * current plot area and axis state, and paint() turns each line into a filled pixel row or column.
 * The constructor's connections to the chart and axes schedule that repaint whenever any of those
 * inputs changes.
 */
#include "charts/ChartGrid.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLogValueAxis>
#include <QPainter>
#include <QValueAxis>
#include <cmath>

namespace
{
// The device pixel that a hairline at this coordinate lights up.
int DevicePixel(qreal coordinate)
{
    // Flooring rather than rounding: a hairline at 10.0 or at 10.7 both light pixel 10.
    return static_cast<int>(std::floor(coordinate));
}

// Whether the chart lays out this axis' grid lines in a way the grid knows.
bool KnownLayout(const QAbstractAxis* axis)
{
    // The grid's placement ignores reversal, and shades would be painted by the chart over the
    // grid, so either rules the axis out.
    if (axis->isReverse() || axis->shadesVisible())
        return false;
    // Tested before the value-axis case, since a category axis is also a QValueAxis.
    if (axis->type() == QAbstractAxis::AxisTypeCategory)
        return true;
    // A grid line at every power of the base; minor lines between them are the chart's.
    if (const auto* logarithmic = qobject_cast<const QLogValueAxis*>(axis))
        return logarithmic->minorTickCount() == 0;
    const auto* values = qobject_cast<const QValueAxis*>(axis);
    // The exact type check leaves out any other QValueAxis subclass whose layout may differ.
    return values && axis->type() == QAbstractAxis::AxisTypeValue &&
           values->tickType() == QValueAxis::TicksFixed;
}
} // namespace

ChartGrid* ChartGrid::TakeOver(QChart* chart)
{
    const QList<QAbstractAxis*> axes = chart->axes();
    // An existing grid, a drawn background or an animated grid each leave the chart to draw its
    // own lines.
    if (axes.isEmpty() || Of(chart) || chart->chartType() != QChart::ChartTypeCartesian ||
        chart->isBackgroundVisible() || chart->isPlotAreaBackgroundVisible() ||
        chart->animationOptions().testFlag(QChart::GridAxisAnimations))
        return nullptr;
    const QPen pen = axes.first()->gridLinePen();
    // A width of 0 is the hairline the fills reproduce; a wider pen would cover more than one
    // pixel.
    if (pen.style() != Qt::SolidLine || pen.widthF() != 0.0)
        return nullptr;
    // Every axis is checked before any pen is changed, so a refusal leaves all axes as they were.
    for (const QAbstractAxis* axis : axes)
        if (axis->gridLinePen() != pen || !KnownLayout(axis))
            return nullptr;
    for (QAbstractAxis* axis : axes)
        axis->setGridLinePen(QPen(Qt::NoPen));
    return new ChartGrid(chart, pen);
}

ChartGrid* ChartGrid::Of(const QChart* chart)
{
    // The grid is a child item of the chart, so only the chart's direct children need scanning.
    for (QGraphicsItem* item : chart->childItems())
        if (auto* grid = qobject_cast<ChartGrid*>(item->toGraphicsObject()))
            return grid;
    return nullptr;
}

ChartGrid::ChartGrid(QChart* chart, const QPen& pen)
    : QGraphicsObject(chart), chart_(chart), pen_(pen)
{
    // Behind the chart's own items, over a background of ours.
    setFlag(QGraphicsItem::ItemStacksBehindParent);
    // The item covers the whole chart, so it must never take clicks meant for the chart.
    setAcceptedMouseButtons(Qt::NoButton);
    // boundingRect() follows the chart's rectangle, so the scene must be told before that changes.
    connect(chart, &QGraphicsWidget::geometryChanged, this, [this] { prepareGeometryChange(); });
    const auto redraw = [this] { update(); };
    connect(chart, &QChart::plotAreaChanged, this, redraw);
    for (QAbstractAxis* axis : chart->axes()) {
        connect(axis, &QAbstractAxis::visibleChanged, this, redraw);
        connect(axis, &QAbstractAxis::gridVisibleChanged, this, redraw);
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            connect(values, &QValueAxis::rangeChanged, this, redraw);
            connect(values, &QValueAxis::tickCountChanged, this, redraw);
        }
        if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
            connect(categories, &QCategoryAxis::categoriesChanged, this, redraw);
        if (auto* logarithmic = qobject_cast<QLogValueAxis*>(axis)) {
            connect(logarithmic, &QLogValueAxis::rangeChanged, this, redraw);
            connect(logarithmic, &QLogValueAxis::baseChanged, this, redraw);
            connect(logarithmic, &QLogValueAxis::tickCountChanged, this, redraw);
        }
    }
}

void ChartGrid::AddLines(QAbstractAxis* axis, QList<QLineF>& lines) const
{
    // The chart's own layout, to the same rounding: every line is where the chart would
    // put it, and lit or hidden as the chart would.
    const auto* values = qobject_cast<const QValueAxis*>(axis);
    const auto* logarithmic = qobject_cast<const QLogValueAxis*>(axis);
    // Category axes pass here as value axes; any other axis type draws no grid.
    if ((!values && !logarithmic) || !axis->isVisible() || !axis->isGridLineVisible())
        return;
    const QRectF area = chart_->plotArea();
    const bool horizontal = axis->orientation() == Qt::Horizontal;
    const qreal length = horizontal ? area.width() : area.height();
    QList<qreal> ticks;
    if (logarithmic) {
        // As the chart computes them, with natural logarithms: at 0.01 the quotient lands a
        // hair above -2, and the chart then has no line at the axis' lower end.
        const qreal logMaximum = std::log(logarithmic->max()) / std::log(logarithmic->base());
        const qreal logMinimum = std::log(logarithmic->min()) / std::log(logarithmic->base());
        const qreal lowEdge = std::min(logMinimum, logMaximum);
        // Example: base 10, range 0.01 to 100 gives a quotient a hair above -2, so the first power
        // is -1 and the chart has no line at 0.01.
        const qreal firstPower = std::ceil(lowEdge);
        const qreal span = std::abs(logMaximum - logMinimum);
        // Also catches NaN from a range at or below zero, which has no logarithm.
        if (!(span > 0))
            return;
        const qreal delta = length / span;
        // Vertical positions count up from the bottom; powers past the far end fall outside the
        // area and are dropped below.
        for (int i = 0; i < logarithmic->tickCount(); ++i)
            ticks.append(horizontal
                             ? (firstPower + qreal(i)) * delta - lowEdge * delta + area.left()
                             : (firstPower + qreal(i)) * -delta - lowEdge * -delta + area.bottom());
    } else if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
        const QStringList labels = categories->categoriesLabels();
        const qreal range = values->max() - values->min();
        if (labels.isEmpty() || !(range > 0))
            return;
        const qreal scale = length / range;
        const auto place = [&](qreal value) {
            return horizontal ? (value - values->min()) * scale + area.left()
                              : -(value - values->min()) * scale + area.bottom();
        };
        for (const QString& label : labels)
            ticks.append(place(categories->startValue(label)));
        // Each label's start value, plus the end of the last, bounds every category band.
        ticks.append(place(categories->endValue(labels.last())));
    } else {
        const int count = values->tickCount();
        if (count < 2)
            return;
        // Example: five ticks across 400 pixels give a step of 100, with lines at the left edge,
        // +100, +200, +300 and the right edge.
        const qreal step = length / (qreal(count) - 1.0);
        for (int i = 0; i < count; ++i)
            ticks.append(horizontal ? qreal(i) * step + area.left()
                                    : qreal(i) * -step + area.bottom());
    }
    for (const qreal tick : ticks) {
        // Rounding can put a tick a hair outside the area; like the chart, such a line is not
        // drawn.
        if (horizontal && tick >= area.left() && tick <= area.right())
            lines.append(QLineF(tick, area.top(), tick, area.bottom()));
        else if (!horizontal && tick >= area.top() && tick <= area.bottom())
            lines.append(QLineF(area.left(), tick, area.right(), tick));
    }
    // A category axis also draws the plot area's edges across it.
    if (axis->type() == QAbstractAxis::AxisTypeCategory) {
        if (horizontal) {
            lines.append(QLineF(area.topRight(), area.bottomRight()));
            lines.append(QLineF(area.topLeft(), area.bottomLeft()));
        } else {
            lines.append(QLineF(area.topLeft(), area.topRight()));
            lines.append(QLineF(area.bottomLeft(), area.bottomRight()));
        }
    }
}

QList<QLineF> ChartGrid::Lines() const
{
    QList<QLineF> lines;
    for (QAbstractAxis* axis : chart_->axes())
        AddLines(axis, lines);
    return lines;
}

QRectF ChartGrid::boundingRect() const
{
    // The chart's own rectangle, in the chart's coordinates since the grid is its child, covers
    // every grid line.
    return chart_->boundingRect();
}

void ChartGrid::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QList<QLineF> lines = Lines();
    if (lines.isEmpty())
        return;
    const QTransform toDevice = painter->deviceTransform();
    // Anything beyond translation and scaling would not map lines to whole pixel rows or columns.
    if (toDevice.type() > QTransform::TxScale) {
        // Rotated or sheared, as these screens never are: the lines as the chart drew them.
        painter->setPen(pen_);
        painter->drawLines(lines);
        return;
    }
    painter->save();
    // From here on, painter coordinates are device pixels.
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    const QColor colour = pen_.color();
    for (const QLineF& line : lines) {
        const QPointF from = toDevice.map(line.p1());
        const QPointF to = toDevice.map(line.p2());
        // Grid lines are only horizontal or vertical, so anything not level is treated as
        // vertical.
        if (from.y() == to.y()) {
            const int left = DevicePixel(std::min(from.x(), to.x()));
            const int right = DevicePixel(std::max(from.x(), to.x()));
            // Example: a line from x 10.3 to 410.3 at y 50.6 fills columns 10 through 410 of row
            // 50, a rectangle 401 pixels wide.
            painter->fillRect(QRect(left, DevicePixel(from.y()), right - left + 1, 1), colour);
        } else {
            const int top = DevicePixel(std::min(from.y(), to.y()));
            const int bottom = DevicePixel(std::max(from.y(), to.y()));
            painter->fillRect(QRect(DevicePixel(from.x()), top, 1, bottom - top + 1), colour);
        }
    }
    painter->restore();
}
