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
// Room left round the window for a window manager's frame: a title bar (and the handle
// some draw below the window) in height, the borders left and right in width.
inline constexpr int kTitleBarAllowance = 30;
inline constexpr int kBorderAllowance = 8;

// The largest whole percentage, at most `ceiling`, at which the design size in its frame
// fits into a screen's available area; at least kMinimumPercent, below which nothing is
// legible.
int FittingPercent(const QSize& available, int ceiling = 100);

// The zoom in force and how it is drawn.
struct Choice {
    // The zoom in force, in percent of the design size.
    int percent = 100;
    // The part of it drawn by Qt's scale factor: the zoom when above 100 %, else 100.
    int scaledByQt = 100;
    // Below what --zoom asked for, so that the window fits the screen.
    bool lowered = false;

    // What is left for a ZoomedWindow to scale, on top of Qt's factor: below 1 when the
    // zoom is below 100 %.
    double viewScale() const { return percent / double(scaledByQt); }
};

// The zoom for a screen whose available area is `available` (in the pixels of the scale in
// force before any zoom): --zoom's value as far as it fits, or without --zoom, 100 % as far
// as it fits.
Choice Choose(std::optional<int> requested, const QSize& available);

// The line that tells why the zoom in force is not the one asked for.
QString LoweredNotice(int requested, const Choice& choice);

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
