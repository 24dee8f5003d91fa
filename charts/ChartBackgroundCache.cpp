#include "charts/ChartBackgroundCache.h"

#include "charts/ChartItemCache.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

ChartBackgroundCache* ChartBackgroundCache::TakeOver(QChart* chart)
{
    if (!chart->isBackgroundVisible() || chart->isDropShadowEnabled() || !chart->layout() ||
        chart->backgroundPen().widthF() > 1.0 || Of(chart))
        return nullptr;
    chart->setBackgroundVisible(false);
    auto* panel = new ChartBackgroundCache(chart);
    // Without a cache every repaint fills the chart's area twice, once with the view's
    // colour and once with the panel's; on a screen of pixel ratio 2 that second fill is a
    // sixth of a whole screen's repaint. The panel then paints the view's colour itself,
    // around the panel only, and the view leaves its area to the panel.
    if (ChartItemCacheMode() == QGraphicsItem::NoCache) {
        const QList<QGraphicsView*> views = chart->scene()->views();
        if (views.size() == 1)
            panel->PaintViewBackground(views.first());
    }
    return panel;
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

void ChartBackgroundCache::PaintViewBackground(QGraphicsView* view)
{
    QWidget* viewport = view->viewport();
    const QColor colour = viewport->palette().color(viewport->backgroundRole());
    if (!viewport->autoFillBackground() || colour.alpha() != 255 ||
        view->backgroundBrush().style() != Qt::NoBrush ||
        view->scene()->backgroundBrush().style() != Qt::NoBrush)
        return;
    prepareGeometryChange();
    viewBackground_ = colour;
    view_ = view;
    viewport->setAutoFillBackground(!isVisible());
    viewport->setAttribute(Qt::WA_OpaquePaintEvent, isVisible());
}

QVariant ChartBackgroundCache::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Hidden, the panel paints nothing: the view fills its area again meanwhile.
    if (change == ItemVisibleHasChanged && view_) {
        QWidget* viewport = view_->viewport();
        viewport->setAutoFillBackground(!value.toBool());
        viewport->setAttribute(Qt::WA_OpaquePaintEvent, value.toBool());
    }
    return QGraphicsObject::itemChange(change, value);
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
    const QRectF panel = panel_.adjusted(-1.0, -1.0, 1.0, 1.0);
    return view_ ? panel.united(chart_->rect()) : panel;
}

void ChartBackgroundCache::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                                 QWidget* viewport)
{
    if (view_ && viewport == view_->viewport())
        PaintAroundPanel(painter, viewport);
    // As the chart draws it, with the painter's hints as the view sets them.
    painter->setPen(chart_->backgroundPen());
    painter->setBrush(chart_->backgroundBrush());
    const qreal diameter = chart_->backgroundRoundness();
    painter->drawRoundedRect(panel_, diameter, diameter);
}

void ChartBackgroundCache::PaintAroundPanel(QPainter* painter, const QWidget* viewport)
{
    // In device pixels: the whole view, less a rectangle well inside the panel, where the
    // panel's brush covers every pixel fully whatever lies beneath; every pixel the panel's
    // rounded, antialiased edge only partly covers gets the view's colour first, as before.
    const QTransform toDevice = painter->deviceTransform();
    if (toDevice.type() > QTransform::TxScale)
        return;
    const QRectF view = mapRectFromScene(view_->mapToScene(viewport->rect()).boundingRect());
    const QRect whole = toDevice.mapRect(view).toAlignedRect();
    const qreal inset = (chart_->backgroundRoundness() + chart_->backgroundPen().widthF() + 2.0) *
                        std::max(std::abs(toDevice.m11()), std::abs(toDevice.m22()));
    const QRectF inside = toDevice.mapRect(panel_).adjusted(inset, inset, -inset, -inset);
    QRegion around(whole);
    if (inside.width() > 0 && inside.height() > 0) {
        const QPoint topLeft(static_cast<int>(std::ceil(inside.left())),
                             static_cast<int>(std::ceil(inside.top())));
        const QPoint bottomRight(static_cast<int>(std::floor(inside.right())) - 1,
                                 static_cast<int>(std::floor(inside.bottom())) - 1);
        around -= QRegion(QRect(topLeft, bottomRight));
    }
    painter->save();
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    for (const QRect& rect : around)
        painter->fillRect(rect, viewBackground_);
    painter->restore();
}
