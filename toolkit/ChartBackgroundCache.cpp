#include "toolkit/ChartBackgroundCache.h"

#include <QChart>
#include <QGraphicsRectItem>

bool CacheChartBackground(QChart* chart)
{
    // A wider border, cached, can lie a device pixel off on a screen of fractional density.
    if (chart->backgroundPen().widthF() > 1.0)
        return false;
    // The background is the chart's one rectangle item below the plot area; the plot
    // area's own background is a rectangle item on the plot area's layer, above it.
    for (QGraphicsItem* item : chart->childItems()) {
        if (item->type() == QGraphicsRectItem::Type && item->zValue() < 0) {
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
            return true;
        }
    }
    return false;
}
