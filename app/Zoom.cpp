/*
 * Works out the interface's zoom from the screen's available area and the --zoom argument.
 * ZoomArgument finds the raw text in argv before Qt exists, ParsePercent checks it, and Choose
 * caps it by what fits through FittingPercent, splitting the result into Qt's part and the rest.
 * ScaleFactorText turns Qt's part into the environment variable's text.
 */
#include "app/Zoom.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace Zoom
{

int FittingPercent(const QSize& available, int ceiling)
{
    // Example: an available 1366 × 768 gives 1358 and 738, so 106 % by width and 92 % by height;
    // the smaller, 92, lies within [50, 100] and is the result.
    const int width = available.width() - kBorderAllowance;
    const int height = available.height() - kTitleBarAllowance;
    // Whole percentages, rounded down, so the zoomed window is never a pixel too large.
    const long long byWidth = 100LL * std::max(0, width) / kDesignSize.width();
    const long long byHeight = 100LL * std::max(0, height) / kDesignSize.height();
    // Keeps the clamp's upper bound at or above its lower one, which std::clamp requires even when
    // the ceiling is below 50.
    const int highest = std::max(ceiling, kMinimumPercent);
    return static_cast<int>(
        std::clamp<long long>(std::min(byWidth, byHeight), kMinimumPercent, highest));
}

Choice Choose(std::optional<int> requested, const QSize& available)
{
    Choice choice;
    choice.percent = FittingPercent(available, requested.value_or(100));
    // At 92 % Qt scales by 100 and viewScale() is 0.92; at 150 % Qt draws it all.
    choice.scaledByQt = std::max(choice.percent, 100);
    // Never set without --zoom.
    choice.lowered = requested && choice.percent < *requested;
    return choice;
}

QString LoweredNotice(int requested, const Choice& choice)
{
    return QStringLiteral("--zoom %1 does not fit this screen; zooming to %2 % instead.")
        .arg(requested)
        .arg(choice.percent);
}

std::optional<int> ParsePercent(const QString& text, QString* error)
{
    QString digits = text.trimmed();
    if (digits.endsWith(QLatin1Char('%')))
        digits.chop(1);
    bool number = false;
    const int percent = digits.toInt(&number);
    if (!number || percent < kMinimumPercent || percent > kMaximumPercent) {
        if (error)
            *error = QStringLiteral("--zoom takes a whole percentage from %1 to %2, not \"%3\".")
                         .arg(kMinimumPercent)
                         .arg(kMaximumPercent)
                         .arg(text);
        return std::nullopt;
    }
    return percent;
}

std::optional<QString> ZoomArgument(int argc, const char* const* argv, bool* missing)
{
    if (missing)
        *missing = false;
    std::optional<QString> value;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // Arguments after "--" are not options and are not searched.
        if (std::strcmp(argument, "--") == 0)
            break;
        if (std::strcmp(argument, "--zoom") == 0) {
            if (i + 1 >= argc) {
                if (missing)
                    *missing = true;
                return std::nullopt;
            }
            // A later --zoom replaces an earlier one; a trailing --zoom without a value discards
            // any found before it.
            value = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strncmp(argument, "--zoom=", 7) == 0) {
            value = QString::fromLocal8Bit(argument + 7);
        }
    }
    return value;
}

QByteArray ScaleFactorText(int percent, const QByteArray& inForce)
{
    bool number = false;
    const double factor = inForce.toDouble(&number);
    // An unset, unreadable or non-positive factor counts as 1; with "1.5" in force, 150 % gives
    // "2.25".
    const double base = number && factor > 0.0 ? factor : 1.0;
    return QByteArray::number(base * percent / 100.0, 'g', 6);
}

} // namespace Zoom
