#pragma once

#include <QGraphicsObject>
#include <QPen>

class QAbstractAxis;
class QChart;

// Draws a chart's grid lines in place of the chart.
//
// Qt Charts draws every grid line as a line item of its own with the grid pen, and the
// raster engine draws a hairline pixel by pixel: on a chart with forty grid lines that was
// a fifth of repainting a whole screen. The axes keep their grid lines, now with no pen;
// this item finds where the chart lays them out from the plot area and the axes' ranges,
// ticks and categories, and draws each of them as a fill one device pixel wide, the very
// pixels the hairline would cover, in the grid pen's colour, behind everything the chart
// draws: where the grid is when neither the chart's background, nor its plot area, nor the
// axes' shades are filled by the chart. A ChartBackgroundCache fills the background from
// behind the chart as well, under the grid.
class ChartGrid : public QGraphicsObject
{
    Q_OBJECT

public:
    // Takes over the grid lines of every axis of a chart. Returns nullptr and leaves the
    // chart as it is unless all its axes draw their grid with the same solid hairline pen,
    // are value axes with fixed ticks, category axes or logarithmic axes without minor
    // ticks, are neither reversed nor shaded, the chart shows neither its own background nor
    // a plot area background, and the grid is not animated.
    static ChartGrid* TakeOver(QChart* chart);

    // The grid that took over the chart's grid lines, if any.
    static ChartGrid* Of(const QChart* chart);

    // The grid lines where the chart lays them out now, in the chart's coordinates.
    QList<QLineF> Lines() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    ChartGrid(QChart* chart, const QPen& pen);

    void AddLines(QAbstractAxis* axis, QList<QLineF>& lines) const;

    QChart* chart_;
    QPen pen_;
};
