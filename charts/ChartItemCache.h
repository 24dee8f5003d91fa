#pragma once

#include <QGraphicsItem>
#include <QGuiApplication>

// The cache for a chart item that is costly to draw and rarely changes. On screens of pixel
// ratio 1, Qt's device-coordinate cache turns each repaint into one copy. Above 1, Qt 6.4
// draws the cache afresh on every repaint of the view, which then costs twice what drawing
// the item directly does (measured with the benchmark at ratio 2), so there is none.
inline QGraphicsItem::CacheMode ChartItemCacheMode()
{
    return qApp && qApp->devicePixelRatio() > 1.0 ? QGraphicsItem::NoCache
                                                  : QGraphicsItem::DeviceCoordinateCache;
}
