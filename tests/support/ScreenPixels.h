#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>

// Whether any device pixel within `reach` pixels of a point (in widget pixels) of a grabbed
// image has the colour. Every device pixel is looked at: on a dense screen a one-pixel line
// can pass between the device pixels that widget pixels start on.
inline bool ColourNear(const QImage& image, const QPointF& point, const QColor& colour,
                       double reach = 2.0)
{
    const double ratio = image.devicePixelRatio();
    const QRect near(QPoint(static_cast<int>((point.x() - reach) * ratio),
                            static_cast<int>((point.y() - reach) * ratio)),
                     QPoint(static_cast<int>((point.x() + reach) * ratio),
                            static_cast<int>((point.y() + reach) * ratio)));
    for (int y = near.top(); y <= near.bottom(); ++y)
        for (int x = near.left(); x <= near.right(); ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The device pixels of one image that differ from another's, counted, with the first of
// them; empty when the two are the same.
inline QString PixelDifferences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    return count == 0 ? QString()
                      : QStringLiteral("%1 pixels differ, first at %2,%3")
                            .arg(count)
                            .arg(first.x())
                            .arg(first.y());
}

// Whether any device pixel within `reach` pixels of a point differs between two grabs of
// the same place.
inline bool ChangedNear(const QImage& a, const QImage& b, const QPointF& point, double reach = 3.0)
{
    const double ratio = a.devicePixelRatio();
    for (int y = int((point.y() - reach) * ratio); y <= int((point.y() + reach) * ratio); ++y)
        for (int x = int((point.x() - reach) * ratio); x <= int((point.x() + reach) * ratio); ++x)
            if (a.rect().contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

// The window, as the user sees it, grabbed over a widget, in the widget's pixels.
inline QImage GrabOnWindow(const QWidget* widget)
{
    const QRect onWindow(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return widget->window()->grab(onWindow).toImage();
}
