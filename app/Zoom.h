#pragma once

#include <QSize>
#include <QString>
#include <optional>

// The interface's zoom: --zoom, or, on a screen too small for the design size, the largest
// zoom below 100 % that fits. Above 100 % the whole interface is scaled by Qt's scale factor
// for the process (QT_SCALE_FACTOR, read as the application starts); below, by showing the
// main window in a ZoomedWindow, since Qt cannot scale widgets down.
namespace Zoom
{
inline constexpr int kMinimumPercent = 50;
inline constexpr int kMaximumPercent = 300;
// The client area every screen is laid out for, at 100 %.
inline constexpr QSize kDesignSize{1280, 800};
// Room left above the window for a window manager's title bar.
inline constexpr int kTitleBarAllowance = 30;

// The largest whole percentage, at most 100, at which the design size and a title bar fit
// into a screen's available area; at least kMinimumPercent, below which nothing is legible.
int FittingPercent(const QSize& available);

// The percentage a --zoom value asks for, or nothing with the reason in `error`: a whole
// number from kMinimumPercent to kMaximumPercent, an optional "%" after it.
std::optional<int> ParsePercent(const QString& text, QString* error);

// The value of --zoom among the program's arguments ("--zoom 150" or "--zoom=150"), read
// before the application exists; nothing when it is not given. `missing` is set when the
// option is the last argument, without a value.
std::optional<QString> ZoomArgument(int argc, const char* const* argv, bool* missing);

// The scale factor's text for a percentage on top of the factor already in force (the
// environment's QT_SCALE_FACTOR, given as `inForce`, empty when not set), as Qt reads it.
QByteArray ScaleFactorText(int percent, const QByteArray& inForce);
} // namespace Zoom
