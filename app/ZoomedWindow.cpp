#include "app/ZoomedWindow.h"

#include "app/Zoom.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

ZoomedWindow::ZoomedWindow(QWidget* content, double zoom, double smallest)
    : scene_(new QGraphicsScene(this)), zoom_(zoom), smallest_(std::min(smallest, zoom)),
      designSize_(content->size())
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setScene(scene_);
    setBackgroundBrush(content->palette().window());
    // Qt draws a window opened by an embedded widget into the scene too, unless the widget
    // or one of its ancestors asks it not to: asked once here, for every window the content
    // will ever open.
    content->setWindowFlag(Qt::BypassGraphicsProxyWidget, true);
    proxy_ = scene_->addWidget(content);
    proxy_->setPos(0, 0);
    proxy_->setScale(zoom_);
    scene_->setFocusItem(proxy_);

    setWindowTitle(content->windowTitle());
    setWindowIcon(content->windowIcon());
    connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(content, &QWidget::windowIconChanged, this, &QWidget::setWindowIcon);

    setMinimumSize(static_cast<int>(std::ceil(designSize_.width() * smallest_)),
                   static_cast<int>(std::ceil(designSize_.height() * smallest_)));
    // Rounded up, so that the zoom in force is the one asked for.
    constexpr double kRounding = 1e-9;
    resize(static_cast<int>(std::ceil(designSize_.width() * zoom_ - kRounding)),
           static_cast<int>(std::ceil(designSize_.height() * zoom_ - kRounding)));
    // The windows the content opens, and the chart views it creates, are only known as they
    // appear.
    qApp->installEventFilter(this);
}

ZoomedWindow::~ZoomedWindow()
{
    qApp->removeEventFilter(this);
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
    // Every window pixel the rectangle touches, even in part; not one more for the last
    // bits of a product such as 800 x 0.92.
    constexpr double kRounding = 1e-6;
    return viewportTransform()
        .mapRect(proxy_->mapRectToScene(inContent))
        .adjusted(kRounding, kRounding, -kRounding, -kRounding)
        .toAlignedRect();
}

void ZoomedWindow::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    const QSize size = event->size();
    // Smaller than the design at the chosen zoom: zoom out so the whole design still shows.
    const double fitting = std::min({zoom_, size.width() / double(designSize_.width()),
                                     size.height() / double(designSize_.height())});
    const double scale = std::max(fitting, 0.01);
    // The content fills the window in whole units of its own, never more: what is left is
    // under a pixel wide, and shows the window's colour.
    constexpr double kRounding = 1e-9;
    if (proxy_) {
        proxy_->setScale(scale);
        proxy_->widget()->resize(
            std::max(designSize_.width(),
                     static_cast<int>(std::floor(size.width() / scale + kRounding))),
            std::max(designSize_.height(),
                     static_cast<int>(std::floor(size.height() / scale + kRounding))));
    }
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
}

bool ZoomedWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget != content() && belongsToContent(widget))
            adoptWindow(widget);
    } else if (event->type() == QEvent::Polish) {
        // A graphics view inside the content (a chart) paints with hints of its own.
        auto* view = qobject_cast<QGraphicsView*>(watched);
        if (view && view != this && belongsToContent(view))
            view->setRenderHint(QPainter::Antialiasing);
    }
    return QGraphicsView::eventFilter(watched, event);
}

bool ZoomedWindow::belongsToContent(const QWidget* widget) const
{
    const QWidget* root = content();
    for (; widget && root; widget = widget->parentWidget())
        if (widget == root)
            return true;
    return false;
}

void ZoomedWindow::adoptWindow(QWidget* window)
{
    // Its parent, the content, has no window of its own on screen: for the window manager
    // this view is the window it belongs to, to stay above and to block while modal.
    QWindow* handle = window->windowHandle();
    if (handle && windowHandle() && handle->transientParent() != windowHandle())
        handle->setTransientParent(windowHandle());

    // Qt centres a dialog on its parent's unzoomed size, off the middle of this window.
    if (!qobject_cast<QDialog*>(window))
        return;
    std::erase_if(placed_, [](const QPointer<QWidget>& dialog) { return dialog.isNull(); });
    if (std::find(placed_.begin(), placed_.end(), window) != placed_.end())
        return;
    placed_.emplace_back(window);
    QRect box(QPoint(), window->size());
    box.moveCenter(frameGeometry().center());
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        box.moveLeft(
            std::max(area.left(),
                     std::min(box.left(), area.right() - Zoom::kBorderAllowance - box.width())));
        box.moveTop(
            std::max(area.top(),
                     std::min(box.top(), area.bottom() - Zoom::kTitleBarAllowance - box.height())));
    }
    window->move(box.topLeft());
}
