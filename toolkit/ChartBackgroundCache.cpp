#include "toolkit/ChartBackgroundCache.h"

#include "toolkit/ChartItemCache.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

namespace
{

// Whether the view already fills all of itself with this brush before it draws the scene:
// filling the panel once more then changes no pixel, and on a screen of pixel ratio 2 it
// costs a millisecond on every repaint.
bool FilledBehind(const QWidget* viewport, const QBrush& brush)
{
    if (!viewport || brush.style() != Qt::SolidPattern || !brush.color().isValid() ||
        brush.color().alpha() != 255 || !viewport->autoFillBackground())
        return false;
    const auto* view = qobject_cast<const QGraphicsView*>(viewport->parentWidget());
    if (!view || view->viewport() != viewport || view->backgroundBrush().style() != Qt::NoBrush ||
        (view->scene() && view->scene()->backgroundBrush().style() != Qt::NoBrush))
        return false;
    return viewport->palette().color(viewport->backgroundRole()) == brush.color();
}

} // namespace

ChartBackgroundCache* ChartBackgroundCache::TakeOver(QChart* chart)
{
    if (!chart->isBackgroundVisible() || chart->isDropShadowEnabled() || !chart->layout() ||
        chart->backgroundPen().widthF() > 1.0 || Of(chart))
        return nullptr;
    chart->setBackgroundVisible(false);
    return new ChartBackgroundCache(chart);
}

ChartBackgroundCache* ChartBackgroundCache::Of(const QChart* chart)
{
    for (QGraphicsItem* item : chart->childItems())
        if (auto* panel = qobject_cast<ChartBackgroundCache*>(item->toGraphicsObject()))
            return panel;
    return nullptr;
}

ChartBackgroundCache::ChartBackgroundCache(QChart* chart) : QGraphicsObject(chart), chart_(chart)
{
    // Behind everything the chart draws, and behind whatever else of ours stacks there.
    setFlag(QGraphicsItem::ItemStacksBehindParent);
    setZValue(-1.0);
    setAcceptedMouseButtons(Qt::NoButton);
    setCacheMode(ChartItemCacheMode());
    // The chart lays the panel out again when it is resized or its margins change; either
    // moves the plot area as well.
    connect(chart, &QGraphicsWidget::geometryChanged, this, &ChartBackgroundCache::FollowLayout);
    connect(chart, &QChart::plotAreaChanged, this, &ChartBackgroundCache::FollowLayout);
    panel_ = Panel();
}

void ChartBackgroundCache::SetBrush(const QBrush& brush)
{
    chart_->setBackgroundBrush(brush);
    Redraw();
}

void ChartBackgroundCache::SetPen(const QPen& pen)
{
    chart_->setBackgroundPen(pen);
    Redraw();
}

void ChartBackgroundCache::SetRoundness(qreal diameter)
{
    chart_->setBackgroundRoundness(diameter);
    Redraw();
}

void ChartBackgroundCache::FollowLayout()
{
    if (Panel() != panel_)
        Redraw();
}

void ChartBackgroundCache::Redraw()
{
    prepareGeometryChange();
    panel_ = Panel();
    update();
}

QRectF ChartBackgroundCache::Panel() const
{
    qreal left = 0, top = 0, right = 0, bottom = 0;
    chart_->layout()->getContentsMargins(&left, &top, &right, &bottom);
    return chart_->contentsRect().adjusted(left, top, -right, -bottom);
}

QRectF ChartBackgroundCache::boundingRect() const
{
    // The border's antialiased edge reaches a pixel past the panel.
    return panel_.adjusted(-1.0, -1.0, 1.0, 1.0);
}

void ChartBackgroundCache::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                                 QWidget* viewport)
{
    // As the chart draws it, with the painter's hints as the view sets them.
    painter->setPen(chart_->backgroundPen());
    const QBrush brush = chart_->backgroundBrush();
    painter->setBrush(FilledBehind(viewport, brush) ? QBrush() : brush);
    const qreal diameter = chart_->backgroundRoundness();
    painter->drawRoundedRect(panel_, diameter, diameter);
}
