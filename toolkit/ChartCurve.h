#pragma once

#include <QGraphicsObject>
#include <QPointer>
#include <QPolygonF>

class QChart;
class QLineSeries;
class QValueAxis;

// Draws a solid line series of a chart in place of the chart's own line item.
//
// Whenever a line series gets new points, Qt Charts also computes the outline of the whole
// line with a path stroker, only so that it can tell when the pointer is over the line. For
// a curve of ten thousand points that outline is most of what replacing the points costs,
// and these screens never ask where the pointer is. A curve maps the series' points to the
// plot area the way the chart does and draws them as one polyline with the series' pen, at
// the chart's own item's place in the stacking order; that item is no longer told about
// replaced points and paints nothing. The series itself stays what it was: in the chart,
// in the legend, attached to its axes, holding every point.
class ChartCurve : public QGraphicsObject
{
    Q_OBJECT

public:
    // Takes over drawing a series that is in a chart and attached to a horizontal and a
    // vertical value axis. Returns nullptr and leaves the series to the chart when its
    // line item cannot be found; the series then looks the same, only slower to refill.
    static ChartCurve* TakeOver(QLineSeries* series);

    // The points as drawn, in the item's coordinates (the plot area's top left is 0, 0).
    const QPolygonF& Polyline() const { return polyline_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    ChartCurve(QLineSeries* series, QChart* chart, QValueAxis* horizontal, QValueAxis* vertical,
               QGraphicsItem* replaced);

    void FollowPlotArea();
    void MapPoints();
    void FollowSeriesLook();

    // The chart owns the series and axes and may delete them before its items.
    QPointer<QLineSeries> series_;
    QChart* chart_;
    QPointer<QValueAxis> horizontal_;
    QPointer<QValueAxis> vertical_;
    QRectF plotArea_;
    QPolygonF polyline_;
};
