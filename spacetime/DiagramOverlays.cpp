#include "spacetime/DiagramOverlays.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spacetime
{

namespace
{

using Extended = long double;

// Names are about this wide and tall, in pixels; a family of grid lines names only every
// so many of its lines that the names do not run into each other.
constexpr Extended kLabelWidth = 30.0L;
constexpr Extended kLabelHeight = 16.0L;

// More lines than this would fill the plot solidly; the grid stops well before.
constexpr long kMostGridLines = 400;

// Points along one hyperbola branch: enough for a smooth curve at any plot size the
// screens offer.
constexpr int kHyperbolaSamples = 161;

PixelPoint Pixel(const PlotArea& area, Extended ct, Extended x)
{
    return WorldToPixel(ct, x, area.origin, area.frequency);
}

// The stretch of the line through (ct, x) in the direction (dct, dx) that lies in the plot,
// found by clipping its parameter against the four edges.
bool ClipToPlot(const PlotArea& area, Extended ct, Extended x, Extended dct, Extended dx,
                Segment& inside)
{
    const Extended f = area.frequency;
    const Extended px = Extended(area.origin.X) + x * f;
    const Extended py = Extended(area.origin.Y) - ct * f;
    const Extended vx = dx * f;
    const Extended vy = -dct * f;
    Extended low = -std::numeric_limits<Extended>::infinity();
    Extended high = std::numeric_limits<Extended>::infinity();
    const auto limit = [&](Extended start, Extended speed, Extended lowest, Extended highest) {
        if (speed == 0)
            return start >= lowest && start <= highest;
        Extended a = (lowest - start) / speed;
        Extended b = (highest - start) / speed;
        if (a > b)
            std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
        return low <= high;
    };
    if (!limit(px, vx, 0, area.width) || !limit(py, vy, 0, area.height))
        return false;
    inside.from = {static_cast<float>(px + low * vx), static_cast<float>(py + low * vy)};
    inside.to = {static_cast<float>(px + high * vx), static_cast<float>(py + high * vy)};
    return true;
}

// How far from O, in units, a curve must run to leave the plot on every side: past the
// farthest corner, with a pixel to spare.
Extended Reach(const PlotArea& area)
{
    const Extended across = std::max<Extended>(area.origin.X, Extended(area.width) - area.origin.X);
    const Extended down = std::max<Extended>(area.origin.Y, Extended(area.height) - area.origin.Y);
    return (std::hypot(across, down) + 2.0L) / area.frequency;
}

// Every how many lines of a family one is named, so that names lie `room` pixels apart.
long NamingStride(Extended spacing, Extended room)
{
    if (spacing <= 0)
        return std::numeric_limits<long>::max();
    return std::max(1L, static_cast<long>(std::ceil(room / spacing)));
}

} // namespace

std::vector<GridLine> MovingGridLines(const MovingFrame& frame, const PlotArea& area)
{
    std::vector<GridLine> lines;
    const Extended beta = frame.beta;
    const Extended gamma = frame.gamma;
    const Extended f = area.frequency;
    if (f <= 0 || area.width <= 0 || area.height <= 0)
        return lines;

    // The plot's corners in S, and the extent of x' and ct' over them.
    const Extended left = -Extended(area.origin.X) / f;
    const Extended right = (Extended(area.width) - area.origin.X) / f;
    const Extended top = Extended(area.origin.Y) / f;
    const Extended bottom = -(Extended(area.height) - area.origin.Y) / f;
    Extended xPrimeLow = std::numeric_limits<Extended>::infinity();
    Extended xPrimeHigh = -xPrimeLow;
    Extended ctPrimeLow = xPrimeLow;
    Extended ctPrimeHigh = xPrimeHigh;
    for (const Extended x : {left, right})
        for (const Extended ct : {top, bottom}) {
            const Extended xPrime = gamma * (x - beta * ct);
            const Extended ctPrime = gamma * (ct - beta * x);
            xPrimeLow = std::min(xPrimeLow, xPrime);
            xPrimeHigh = std::max(xPrimeHigh, xPrime);
            ctPrimeLow = std::min(ctPrimeLow, ctPrime);
            ctPrimeHigh = std::max(ctPrimeHigh, ctPrime);
        }

    // Both families lie f / gamma pixels apart along the plot's edges.
    const Extended spacing = f / gamma;
    const bool forward = beta >= 0;
    const auto family = [&](bool timeLine, Extended low, Extended high) {
        const long first = static_cast<long>(std::ceil(low));
        const long last = std::min(static_cast<long>(std::floor(high)), first + kMostGridLines);
        const long stride = NamingStride(spacing, timeLine ? kLabelHeight : kLabelWidth);
        for (long n = first; n <= last; ++n) {
            // x' = n passes (ct, x) = gamma n (beta, 1) along the ct' axis' direction
            // (1, beta); ct' = n passes gamma n (1, beta) along the x' axis' (beta, 1).
            const Extended k = gamma * Extended(n);
            GridLine line;
            line.timeLine = timeLine;
            line.n = static_cast<int>(n);
            const bool crosses = timeLine ? ClipToPlot(area, k, k * beta, beta, 1, line.line)
                                          : ClipToPlot(area, k * beta, k, 1, beta, line.line);
            if (!crosses)
                continue;
            const PixelPoint a = line.line.from;
            const PixelPoint b = line.line.to;
            if (timeLine)
                line.labelAt = (a.X < b.X) == forward ? a : b;
            else
                line.labelAt = a.Y > b.Y ? a : b;
            // Each family names its lines along one edge only, so the names of the two
            // families never meet.
            const bool onItsEdge =
                timeLine ? std::fabs(line.labelAt.X - (forward ? 0.0f : area.width)) < 0.5f
                         : std::fabs(line.labelAt.Y - area.height) < 0.5f;
            line.labelled = onItsEdge && n != 0 && n % stride == 0;
            lines.push_back(line);
        }
    };
    family(false, xPrimeLow, xPrimeHigh);
    family(true, ctPrimeLow, ctPrimeHigh);
    return lines;
}

std::vector<std::vector<PixelPoint>> InvariantHyperbola(const SpacetimeEvent& event,
                                                        const PlotArea& area)
{
    std::vector<std::vector<PixelPoint>> curves;
    const Extended ct = event.ct;
    const Extended x = event.x;
    const Extended reach = Reach(area);
    const Extended interval = IntervalFromOrigin(event);

    if (interval == 0) {
        if (ct == 0 && x == 0) {
            curves.push_back({Pixel(area, -reach, -reach), Pixel(area, reach, reach)});
            curves.push_back({Pixel(area, -reach, reach), Pixel(area, reach, -reach)});
        } else {
            const Extended scale = reach / std::fabs(x);
            curves.push_back({Pixel(area, 0, 0), Pixel(area, ct * scale, x * scale)});
        }
        return curves;
    }

    const bool timeLike = interval < 0;
    const Extended a = std::sqrt(std::fabs(interval));
    const Extended side = (timeLike ? ct : x) < 0 ? -1 : 1;
    const Extended widest = std::asinh(reach / a);
    std::vector<PixelPoint> branch;
    branch.reserve(kHyperbolaSamples);
    for (int i = 0; i < kHyperbolaSamples; ++i) {
        const Extended u = -widest + 2 * widest * i / (kHyperbolaSamples - 1);
        const Extended along = a * std::cosh(u) * side;
        const Extended across = a * std::sinh(u);
        branch.push_back(timeLike ? Pixel(area, along, across) : Pixel(area, across, along));
    }
    curves.push_back(std::move(branch));
    return curves;
}

Simultaneity SimultaneityThrough(const SpacetimeEvent& event, const MovingFrame& frame,
                                 const PlotArea& area)
{
    Simultaneity lines;
    const Extended ct = event.ct;
    const Extended x = event.x;
    const Extended beta = frame.beta;
    const Extended gamma = frame.gamma;
    lines.restLineShown = ClipToPlot(area, ct, x, 0, 1, lines.restLine);
    lines.movingLineShown = ClipToPlot(area, ct, x, beta, 1, lines.movingLine);

    const PixelPoint at = Pixel(area, ct, x);
    const Extended ctPrime = gamma * (ct - beta * x);
    const Extended xPrime = gamma * (x - beta * ct);
    lines.toCtAxis = {at, Pixel(area, ct, 0)};
    lines.toXAxis = {at, Pixel(area, 0, x)};
    lines.toCtPrimeAxis = {at, Pixel(area, gamma * ctPrime, gamma * ctPrime * beta)};
    lines.toXPrimeAxis = {at, Pixel(area, gamma * xPrime * beta, gamma * xPrime)};
    return lines;
}

LightCone LightConeOf(const SpacetimeEvent& event, const PlotArea& area)
{
    LightCone cone;
    cone.risingShown = ClipToPlot(area, event.ct, event.x, 1, 1, cone.rising);
    cone.fallingShown = ClipToPlot(area, event.ct, event.x, 1, -1, cone.falling);
    return cone;
}

DiagramOverlay OverlayFor(const DiagramAids& aids, const std::vector<SpacetimeEvent>& events,
                          const MovingFrame& frame, const PlotArea& area)
{
    DiagramOverlay overlay;
    overlay.aids = aids;
    if (aids.movingGrid)
        overlay.grid = MovingGridLines(frame, area);
    for (const SpacetimeEvent& event : events) {
        if (aids.hyperbolae)
            for (std::vector<PixelPoint>& curve : InvariantHyperbola(event, area))
                overlay.hyperbolae.push_back(std::move(curve));
        if (aids.simultaneity)
            overlay.simultaneity.push_back(SimultaneityThrough(event, frame, area));
        if (aids.lightCones)
            overlay.lightCones.push_back(LightConeOf(event, area));
    }
    return overlay;
}

} // namespace spacetime
