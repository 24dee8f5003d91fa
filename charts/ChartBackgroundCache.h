#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPointer>

class QBrush;
class QChart;
class QGraphicsView;
class QPen;

// Draws a chart's background, the panel with its border and rounded corners that fills the
// whole chart, in place of the chart, and keeps it as a picture at the screen's resolution,
// drawn again only when the chart's size or the background's look changes. Qt Charts draws
// that panel as a path on every repaint of the chart, whatever changed; the raster engine
// fills a path that large row by row on a pool of threads, and handing the rows over cost
// more than anything else on a chart.
//
// The chart's own background is hidden; the chart goes on holding the background's brush,
// pen and roundness, which this panel draws with. The chart tells nobody when they change,
// so they are changed through the panel, and the panel is shown and hidden as any item.
class ChartBackgroundCache : public QGraphicsObject
{
    Q_OBJECT

public:
    // Takes over the background of a chart whose background is shown, with a border of at
    // most one pixel and no drop shadow, as the screens' are; returns nullptr and leaves
    // the chart as it is otherwise. A wider border, kept as a picture, could lie a device
    // pixel off on a screen of fractional density.
    static ChartBackgroundCache* TakeOver(QChart* chart);

    // The panel that took over the chart's background, if any.
    static ChartBackgroundCache* Of(const QChart* chart);

    void SetBrush(const QBrush& brush);
    void SetPen(const QPen& pen);
    void SetRoundness(qreal diameter);

    QRectF boundingRect() const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    explicit ChartBackgroundCache(QChart* chart);

    // Takes over the filling of the view's area from the view, where it can.
    void PaintViewBackground(QGraphicsView* view);
    void PaintAroundPanel(QPainter* painter, const QWidget* viewport);

    // Where the chart lays out its background: the chart less its layout's margins.
    QRectF Panel() const;
    void FollowLayout();
    void Redraw();

    QChart* chart_;
    QRectF panel_;
    // The view whose area this panel fills, and its colour; none while the view fills it.
    QPointer<QGraphicsView> view_;
    QColor viewBackground_;
};
