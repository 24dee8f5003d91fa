#include "charts/ChartAxes.h"

#include "common/DisplayFormats.h"
#include "widgets/ModelText.h"

#include <QCategoryAxis>
#include <cmath>

namespace
{
// Keeps a fixed-point pattern from ever falling back to scientific text.
constexpr int kAllDigits = 18;
// Ticks are counted up to the maximum with this much slack, so that a maximum reached by
// repeated additions of an inexact step (0.05) still gets its label.
constexpr double kTickSlack = 1e-9;

// "00e-0": the two-significant-digit scientific text rewritten with a whole mantissa.
QString TwoDigitMantissaText(double value)
{
    const QString text = ModelText(FormatExponent(value, 2, 0)); // e.g. "4.0E+39", "-1.5E-03"
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e < 0)
        return text; // "NAN", "INF"
    QString mantissa = text.left(e);
    mantissa.remove(QLatin1Char('.'));
    // Zero has no magnitude to shift into the mantissa; it keeps the exponent 0.
    const long double exponent =
        value == 0.0 ? 0.0L : ParseNumber(text.mid(e + 1).toStdString()) - 1;
    return mantissa + QLatin1Char('e') + ModelText(FormatGeneral(exponent));
}
} // namespace

QString AxisLabelText(double value, const QString& pattern)
{
    if (pattern.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return TwoDigitMantissaText(value);
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(pattern.size() - point - 1);
    return ModelText(FormatFixed(value, kAllDigits, decimals));
}

double AutomaticAxisIncrement(double minimum, double maximum)
{
    constexpr int kMostIntervals = 15;
    const double span = maximum - minimum;
    if (!(span > 0.0) || !std::isfinite(span))
        return 0.0;
    const double rough = span / kMostIntervals;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough * (1.0 - kTickSlack))
            return factor * power;
    return 10.0 * power;
}

void SetFixedAxis(QCategoryAxis* axis, double minimum, double maximum, double increment,
                  const QString& pattern)
{
    axis->setMin(minimum);
    axis->setMax(maximum);
    QStringList labels;
    QList<double> values;
    const double step = increment > 0.0 ? increment : AutomaticAxisIncrement(minimum, maximum);
    if (step > 0.0) {
        const double last = (maximum - minimum) / step + kTickSlack;
        for (int i = 0; i <= last; ++i) {
            values.append(minimum + i * step);
            labels.append(AxisLabelText(values.last(), pattern));
        }
    }
    // Every changed category makes the chart lay the axis out again; charts are usually
    // relabelled with what they already show.
    const QStringList old = axis->categoriesLabels();
    bool same = old == labels && axis->startValue() == minimum &&
                axis->labelsPosition() == QCategoryAxis::AxisLabelsPositionOnValue;
    for (qsizetype i = 0; same && i < labels.size(); ++i)
        same = axis->endValue(labels[i]) == values[i];
    if (same)
        return;
    for (const QString& label : old)
        axis->remove(label);
    axis->setStartValue(minimum);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (qsizetype i = 0; i < labels.size(); ++i)
        axis->append(labels[i], values[i]);
}
