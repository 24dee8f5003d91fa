#pragma once

#include "charts/ChartPlotAreaItem.h"

#include <QPointer>
#include <QPolygonF>
#include <QString>

class QAbstractAxis;
class QChart;
class QLineSeries;
class QValueAxis;

// Draws a solid line series of a chart in place of the chart.
//
// Whenever a line series gets new points, Qt Charts also computes the outline of the whole
// line with a path stroker, only so that it can tell when the pointer is over the line. For
// a curve of ten thousand points that outline is most of what replacing the points costs,
// and these screens never ask where the pointer is. A curve maps the series' points to the
// plot area the way the chart does and draws them as one polyline with the series' pen.
//
// The series stays what it was: in the chart, in the legend, attached to its axes, holding
// every point. Only its opacity becomes zero, so that whatever the chart draws of it shows
// nothing; the curve keeps the opacity the series had. Points given to Replace() reach the
// series with its signals blocked, so the chart is not told of them and outlines nothing;
// the chart still reads every point again when its axes or plot area change, which these
// screens seldom do. Points set on the series directly are drawn as well, only slower.
//
// The curve lies over the whole chart, so it is drawn after the axis lines, as the chart
// draws its series; where another series of the chart crosses it, the curve is on top.
class ChartCurve : public ChartPlotAreaItem
{
    Q_OBJECT

public:
    // Takes over drawing a series that is in a chart shown in a scene and attached to a
    // horizontal value axis and a vertical value axis, linear or logarithmic; returns
    // nullptr and leaves the series to the chart otherwise.
    static ChartCurve* TakeOver(QLineSeries* series);

    // The curve that took over the series, if any.
    static ChartCurve* Of(const QLineSeries* series);

    // Gives the series these points without the chart outlining them.
    void Replace(const QList<QPointF>& points);
    // The same through the curve that took the series over, if one did; otherwise the
    // chart gets them as usual.
    static void Refill(QLineSeries* series, const QList<QPointF>& points);

    // A new line series in the chart, named for the legend and by its object name; the
    // chart's theme styles it as it joins, so its pen is to be changed after this.
    static QLineSeries* AddSeries(QChart* chart, const char* objectName, const QString& legend);

    // A model's curve, points with an x and a y, as a series' points.
    template <typename Curve>
    static QList<QPointF> PointsOf(const Curve& curve)
    {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(curve.size()));
        for (const auto& point : curve)
            points.append(QPointF(point.x, point.y));
        return points;
    }

    // The points as drawn, in the item's coordinates (the plot area's top left is 0, 0).
    const QPolygonF& Polyline() const { return polyline_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    ChartCurve(QLineSeries* series, QChart* chart, QValueAxis* horizontal, QAbstractAxis* vertical);

    void PlotAreaFollowed() override;
    void MapPoints();
    void FollowSeriesLook();

    // The chart owns the series and axes and may delete them before the scene deletes us.
    QPointer<QLineSeries> series_;
    QPointer<QValueAxis> horizontal_;
    // A QValueAxis or a QLogValueAxis.
    QPointer<QAbstractAxis> vertical_;
    QPolygonF polyline_;
    // The polyline as separate lines, made when first drawn after the points change.
    mutable QList<QLineF> segments_;
};
