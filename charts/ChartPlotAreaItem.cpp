/*
 * Keeps an item pinned to its chart's plot area. The constructor wires the chart's layout signals
 * to FollowPlotArea, which maps the plot area into scene coordinates, moves the item there and
 * lets the derived item map its drawing again.
 */
#include "charts/ChartPlotAreaItem.h"

#include <QChart>
#include <QGraphicsScene>

ChartPlotAreaItem::ChartPlotAreaItem(QChart* chart) : chart_(chart)
{
    chart->scene()->addItem(this);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    connect(chart, &QObject::destroyed, this, &QObject::deleteLater);
    connect(chart, &QChart::plotAreaChanged, this, &ChartPlotAreaItem::FollowPlotArea);
    connect(chart, &QGraphicsWidget::geometryChanged, this, &ChartPlotAreaItem::FollowPlotArea);
}

void ChartPlotAreaItem::FollowPlotArea()
{
    if (!chart_)
        return;
    const QRectF area = chart_->mapRectToScene(chart_->plotArea());
    // Only a change of size alters the bounding rect; a move alone goes through setPos and needs
    // no prepareGeometryChange.
    if (area.size() != plotArea_.size())
        prepareGeometryChange();
    plotArea_ = area;
    setPos(area.topLeft());
    PlotAreaFollowed();
}
