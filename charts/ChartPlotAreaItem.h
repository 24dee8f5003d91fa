#pragma once

#include <QGraphicsObject>
#include <QPointer>
#include <QRectF>

class QChart;

// An item drawn over a chart's plot area in the chart's scene, in coordinates whose origin
// is the plot area's top left. It follows the plot area whenever the chart lays itself out
// again, and goes when the chart does. What draws over a chart in place of, or on top of,
// what Qt Charts draws derives from it.
class ChartPlotAreaItem : public QGraphicsObject
{
    Q_OBJECT

protected:
    // Adds the item to the chart's scene; the scene owns it.
    explicit ChartPlotAreaItem(QChart* chart);

    // Moves the item onto the plot area as the chart now lays it out, then tells the item.
    // A derived item calls it once at the end of its constructor.
    void FollowPlotArea();
    // Called after the plot area was followed: the item maps what it draws again.
    virtual void PlotAreaFollowed() = 0;

    // The chart may be deleted before the scene deletes the item.
    QPointer<QChart> chart_;
    // The plot area in scene coordinates.
    QRectF plotArea_;
};
