#include "app/ZoomedWindow.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

ZoomedWindow::ZoomedWindow(QWidget* content, double zoom)
    : scene_(new QGraphicsScene(this)), zoom_(zoom), designSize_(content->size())
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setScene(scene_);
    proxy_ = scene_->addWidget(content);
    proxy_->setPos(0, 0);
    proxy_->setScale(zoom_);
    scene_->setFocusItem(proxy_);

    setWindowTitle(content->windowTitle());
    setWindowIcon(content->windowIcon());
    connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(content, &QWidget::windowIconChanged, this, &QWidget::setWindowIcon);

    resize(static_cast<int>(std::floor(designSize_.width() * zoom_)),
           static_cast<int>(std::floor(designSize_.height() * zoom_)));
}

ZoomedWindow::~ZoomedWindow()
{
    // The proxy takes the content with it, while the view and the scene still stand.
    delete proxy_.data();
}

QWidget* ZoomedWindow::content() const
{
    return proxy_ ? proxy_->widget() : nullptr;
}

double ZoomedWindow::effectiveZoom() const
{
    return proxy_ ? proxy_->scale() : zoom_;
}

QRect ZoomedWindow::mapFromContent(const QWidget* widget, const QRect& rect) const
{
    if (!proxy_)
        return {};
    const QRectF inContent(widget->mapTo(proxy_->widget(), rect.topLeft()), rect.size());
    // Every window pixel the rectangle touches, even in part.
    return viewportTransform().mapRect(proxy_->mapRectToScene(inContent)).toAlignedRect();
}

void ZoomedWindow::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    const QSize size = event->size();
    // Smaller than the design at the chosen zoom: zoom out so the whole design still shows.
    const double fitting = std::min({zoom_, size.width() / double(designSize_.width()),
                                     size.height() / double(designSize_.height())});
    const double scale = std::max(fitting, 0.01);
    if (proxy_)
        proxy_->setScale(scale);
    if (proxy_)
        proxy_->widget()->resize(
            std::max(designSize_.width(), static_cast<int>(std::ceil(size.width() / scale - 1e-9))),
            std::max(designSize_.height(),
                     static_cast<int>(std::ceil(size.height() / scale - 1e-9))));
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
}
