#include "toolkit/ChartCurve.h"

#include <QChart>
#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace
{

// Keeps the chart's own line item from painting, whatever the chart later does to its
// visibility or opacity when the series changes.
class PaintsNothing : public QGraphicsEffect
{
protected:
    void draw(QPainter*) override {}
};

QValueAxis* AttachedValueAxis(QLineSeries* series, Qt::Orientation orientation)
{
    for (QAbstractAxis* axis : series->attachedAxes())
        if (axis->orientation() == orientation)
            return qobject_cast<QValueAxis*>(axis);
    return nullptr;
}

// The chart's line item that draws the series: the one item of its kind connected to the
// series' replaced points. It is no longer told of any change to the points, which is what
// leaves their outline uncomputed; it still follows the axes and the plot area, each time
// from all the series' points, so what it holds never contradicts the series.
QGraphicsItem* DetachLineItem(QLineSeries* series, const QChart* chart)
{
    if (!chart->scene())
        return nullptr;
    for (QGraphicsItem* item : chart->scene()->items()) {
        QGraphicsObject* object = item->toGraphicsObject();
        if (!object || qstrcmp(object->metaObject()->className(), "LineChartItem") != 0)
            continue;
        // Every handler the item has for a change of points, whatever it is called.
        if (!QObject::disconnect(series, &QXYSeries::pointsReplaced, object, nullptr))
            continue;
        QObject::disconnect(series, &QXYSeries::pointsRemoved, object, nullptr);
        QObject::disconnect(series, &QXYSeries::pointRemoved, object, nullptr);
        QObject::disconnect(series, &QXYSeries::pointAdded, object, nullptr);
        QObject::disconnect(series, &QXYSeries::pointReplaced, object, nullptr);
        return item;
    }
    return nullptr;
}

} // namespace

ChartCurve* ChartCurve::TakeOver(QLineSeries* series)
{
    QChart* chart = series->chart();
    if (!chart || series->pen().style() != Qt::SolidLine)
        return nullptr;
    QValueAxis* horizontal = AttachedValueAxis(series, Qt::Horizontal);
    QValueAxis* vertical = AttachedValueAxis(series, Qt::Vertical);
    if (!horizontal || !vertical)
        return nullptr;
    QGraphicsItem* replaced = DetachLineItem(series, chart);
    if (!replaced)
        return nullptr;
    return new ChartCurve(series, chart, horizontal, vertical, replaced);
}

ChartCurve::ChartCurve(QLineSeries* series, QChart* chart, QValueAxis* horizontal,
                       QValueAxis* vertical, QGraphicsItem* replaced)
    : QGraphicsObject(replaced->parentItem()), series_(series), chart_(chart),
      horizontal_(horizontal), vertical_(vertical)
{
    replaced->setGraphicsEffect(new PaintsNothing);
    // Where the series' own drawing would have been: under whatever the chart draws after
    // it, such as a marker series added later.
    setZValue(replaced->zValue());
    stackBefore(replaced);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    // Redrawn only when the points, the axes or the plot area change; a repaint for
    // anything else on the chart reuses the picture.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);

    connect(chart, &QChart::plotAreaChanged, this, &ChartCurve::FollowPlotArea);
    connect(horizontal, &QValueAxis::rangeChanged, this, &ChartCurve::MapPoints);
    connect(vertical, &QValueAxis::rangeChanged, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointsReplaced, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointsRemoved, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointRemoved, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointAdded, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointReplaced, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::penChanged, this, &ChartCurve::FollowSeriesLook);
    connect(series, &QAbstractSeries::visibleChanged, this, &ChartCurve::FollowSeriesLook);
    connect(series, &QAbstractSeries::opacityChanged, this, &ChartCurve::FollowSeriesLook);
    FollowSeriesLook();
    FollowPlotArea();
}

void ChartCurve::FollowPlotArea()
{
    QRectF area = chart_->plotArea();
    if (QGraphicsItem* parent = parentItem(); parent != chart_)
        area = parent ? parent->mapRectFromItem(chart_, area) : chart_->mapRectToScene(area);
    if (area.size() != plotArea_.size())
        prepareGeometryChange();
    plotArea_ = area;
    setPos(area.topLeft());
    MapPoints();
}

void ChartCurve::MapPoints()
{
    polyline_.clear();
    if (!series_ || !horizontal_ || !vertical_) {
        update();
        return;
    }
    const double xRange = horizontal_->max() - horizontal_->min();
    const double yRange = vertical_->max() - vertical_->min();
    if (series_->chart() == chart_ && xRange > 0.0 && yRange > 0.0) {
        // The chart's own mapping, to the same rounding: the curve lies exactly where the
        // chart would have drawn it and where it maps values for everyone else.
        const double width = plotArea_.width();
        const double height = plotArea_.height();
        const double xScale = width / xRange;
        const double yScale = height / yRange;
        const double xMinimum = horizontal_->min();
        const double yMinimum = vertical_->min();
        const QList<QPointF> points = series_->points();
        polyline_.reserve(points.size());
        for (const QPointF& point : points)
            polyline_.append(QPointF((point.x() - xMinimum) * xScale,
                                     (point.y() - yMinimum) * -yScale + height));
    }
    update();
}

void ChartCurve::FollowSeriesLook()
{
    if (!series_)
        return;
    setVisible(series_->isVisible());
    setOpacity(series_->opacity());
    update();
}

QRectF ChartCurve::boundingRect() const
{
    // The clip below may reach one pixel past the plot area.
    return QRectF(QPointF(0.0, 0.0), plotArea_.size()).adjusted(-1.0, -1.0, 1.0, 1.0);
}

void ChartCurve::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!series_ || polyline_.size() < 2)
        return;
    // Where the plot area's edges fall between pixels, the clip takes in the rest of the
    // edge pixel, so a line along an edge is drawn, and never more than that.
    const auto fraction = [](double value) { return value - std::floor(value); };
    const double left = fraction(pos().x());
    const double top = fraction(pos().y());
    const double right = std::max(left, fraction(plotArea_.width() + 0.5));
    const double bottom = std::max(top, fraction(plotArea_.height() + 0.5));
    painter->save();
    painter->setClipRect(
        QRectF(QPointF(0.0, 0.0), plotArea_.size()).adjusted(-left, -top, right, bottom));
    painter->setPen(series_->pen());
    painter->drawPolyline(polyline_);
    painter->restore();
}
