#include "toolkit/ChartGrid.h"

#include <QAbstractAxis>
#include <QChart>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QPainter>
#include <cmath>

namespace
{
// Qt Charts stacks a chart's layers as background, plot area, shades, grid, axes, series;
// the grid's place among the chart's children.
constexpr qreal kGridLayer = 2.0;

// The device pixel that a hairline at this coordinate lights up.
int DevicePixel(qreal coordinate)
{
    return static_cast<int>(std::floor(coordinate));
}
} // namespace

ChartGrid* ChartGrid::TakeOver(QChart* chart)
{
    const QList<QAbstractAxis*> axes = chart->axes();
    if (axes.isEmpty())
        return nullptr;
    const QPen pen = axes.first()->gridLinePen();
    if (pen.style() != Qt::SolidLine || pen.widthF() != 0.0)
        return nullptr;
    for (const QAbstractAxis* axis : axes) {
        if (axis->gridLinePen() != pen)
            return nullptr;
        // The grid's line items are told apart as the chart's only ones without a pen.
        if (axis->linePen().style() == Qt::NoPen || axis->minorGridLinePen().style() == Qt::NoPen)
            return nullptr;
    }
    for (QAbstractAxis* axis : axes)
        axis->setGridLinePen(QPen(Qt::NoPen));
    return new ChartGrid(chart, pen);
}

ChartGrid::ChartGrid(QChart* chart, const QPen& pen)
    : QGraphicsObject(chart), chart_(chart), pen_(pen)
{
    setZValue(kGridLayer);
    connect(chart, &QGraphicsWidget::geometryChanged, this, [this] { prepareGeometryChange(); });
}

QList<const QGraphicsLineItem*> ChartGrid::LineItems() const
{
    // The chart keeps each axis' grid lines in a group of their own, as line items that
    // now have no pen; no other line item of the chart is without one.
    QList<const QGraphicsLineItem*> lines;
    for (const QGraphicsItem* child : chart_->childItems()) {
        if (child->type() != QGraphicsItemGroup::Type || !child->isVisible())
            continue;
        for (const QGraphicsItem* item : child->childItems()) {
            if (item->type() != QGraphicsLineItem::Type || !item->isVisible())
                continue;
            const auto* line = static_cast<const QGraphicsLineItem*>(item);
            if (line->pen().style() == Qt::NoPen)
                lines.append(line);
        }
    }
    return lines;
}

QList<QLineF> ChartGrid::Lines() const
{
    QList<QLineF> lines;
    for (const QGraphicsLineItem* item : LineItems())
        lines.append(QLineF(item->mapToItem(this, item->line().p1()),
                            item->mapToItem(this, item->line().p2())));
    return lines;
}

QRectF ChartGrid::boundingRect() const
{
    return chart_->boundingRect();
}

void ChartGrid::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QList<QLineF> lines = Lines();
    if (lines.isEmpty())
        return;
    const QTransform toDevice = painter->deviceTransform();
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
        if (from.y() == to.y()) {
            const int left = DevicePixel(std::min(from.x(), to.x()));
            const int right = DevicePixel(std::max(from.x(), to.x()));
            painter->fillRect(QRect(left, DevicePixel(from.y()), right - left + 1, 1), colour);
        } else if (from.x() == to.x()) {
            const int top = DevicePixel(std::min(from.y(), to.y()));
            const int bottom = DevicePixel(std::max(from.y(), to.y()));
            painter->fillRect(QRect(DevicePixel(from.x()), top, 1, bottom - top + 1), colour);
        } else {
            painter->setPen(pen_);
            painter->drawLine(QLineF(from, to));
        }
    }
    painter->restore();
}
