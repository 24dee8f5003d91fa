/*
 * Shows a MainWindow at design size inside a ZoomedWindow and opens one screen. It keeps an image
 * sized to the zoomed window's device pixels, which Render refills from the whole widget.
 */
#include "bench/ZoomedScreen.h"

#include "app/MainWindow.h"

#include <QApplication>

namespace
{
MainWindow* DesignSizedWindow()
{
    auto* window = new MainWindow;
    window->resize(1280, 800);
    return window;
}
} // namespace

ZoomedScreen::ZoomedScreen(double zoom, const QString& screen)
    : window_(DesignSizedWindow()), zoomed_(window_, zoom)
{
    zoomed_.show();
    window_->openScreen(screen);
    // Ten passes let the opened screen lay itself out before the image is sized and drawn.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    image_ =
        QImage(zoomed_.size() * zoomed_.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(zoomed_.devicePixelRatio());
    Render();
}

void ZoomedScreen::Render()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The window as a widget draws it, not QGraphicsView's drawing of its scene alone.
    zoomed_.QWidget::render(&image_);
}
