#include "charts/ChartLook.h"

#include "widgets/ScreenText.h"

#include <QChart>

namespace
{
const QColor kCrimson = QColor::fromRgba(0xFFDC143C);
// A frame barely set off from the white chart.
const QColor kChartBorder = QColor::fromRgba(0x09FFFFFF);
} // namespace

void ApplyChartLook(QChart* chart)
{
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(QPen(kChartBorder));
    chart->setBackgroundRoundness(2);
    chart->setTitleBrush(kCrimson);
    chart->setTitleFont(PixelFont(chart->titleFont(), 14));
}
