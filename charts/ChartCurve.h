#pragma once

#include "charts/ChartPlotAreaItem.h"

#include <QImage>
#include <QPointer>
#include <QPolygonF>
#include <QString>
#include <QTransform>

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
//
// Painted antialiased, as in an interface zoomed below 100 %, where a line a pixel wide
// comes out at a fraction of a pixel, the curve is drawn smooth and unbroken: as one line
// through points a device pixel apart, at least a device pixel wide, and a solid curve
// through a picture of its own in device pixels.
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
    // Draws the curve antialiased, from a picture in device pixels made whole when the
    // points, the look or the transformation change.
    void PaintPicture(QPainter* painter, const QPen& pen, const QRectF& clip, double scale);

    // The chart owns the series and axes and may delete them before the scene deletes us.
    QPointer<QLineSeries> series_;
    QPointer<QValueAxis> horizontal_;
    // A QValueAxis or a QLogValueAxis.
    QPointer<QAbstractAxis> vertical_;
    QPolygonF polyline_;
    // The polyline as separate lines, made when first drawn after the points change.
    mutable QList<QLineF> segments_;
    // The antialiased curve, in the device pixels of the transformation it was drawn with;
    // its top left at `pictureOrigin_` there.
    QImage picture_;
    QTransform pictureTransform_;
    QPoint pictureOrigin_;
};
