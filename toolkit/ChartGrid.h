#pragma once

#include <QGraphicsObject>
#include <QPen>

class QChart;
class QGraphicsLineItem;

// Draws a chart's grid lines in place of the chart's own line items.
//
// Qt Charts draws every grid line as a line item of its own with the grid pen, and the
// raster engine draws a hairline pixel by pixel: on a chart with forty grid lines that was
// a fifth of repainting a whole screen. The chart goes on laying out its grid line items,
// now with no pen, so the lines stay exactly where the chart puts them; this item draws
// each of them as a fill one device pixel wide, the very pixels the hairline would cover,
// in the grid pen's colour, on the chart's grid layer.
class ChartGrid : public QGraphicsObject
{
    Q_OBJECT

public:
    // Takes over the grid lines of every axis of a chart. Returns nullptr and leaves the
    // chart as it is unless all its axes draw their grid with the same solid hairline pen
    // and their axis lines and minor grid lines with a pen.
    static ChartGrid* TakeOver(QChart* chart);

    // The grid lines as the chart last laid them out, in this item's coordinates.
    QList<QLineF> Lines() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    ChartGrid(QChart* chart, const QPen& pen);

    QList<const QGraphicsLineItem*> LineItems() const;

    QChart* chart_;
    QPen pen_;
};
