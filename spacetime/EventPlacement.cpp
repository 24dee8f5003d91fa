#include "spacetime/EventPlacement.h"

#include <cmath>

namespace spacetime
{

namespace
{

using Extended = long double;

// Drag positions snap onto an axis or a light line when they are this close to it, in
// diagram units (6 px at 100 px per unit).
constexpr Extended kSnapTolerance = 0.06L;

// Rounds to hundredths with ties to even, the rounding mode the program runs in.
double RoundedToHundredths(double value)
{
    return static_cast<double>(std::nearbyint(Extended(value) * 100.0L) / 100.0L);
}

} // namespace

long double IntervalFromOrigin(const SpacetimeEvent& event)
{
    const Extended x = event.x;
    const Extended ct = event.ct;
    return x * x - ct * ct;
}

PixelPoint SinglePixel(long double x, long double y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

PixelPoint WorldToPixel(long double ct, long double x, PixelPoint origin, float frequency)
{
    return SinglePixel(Extended(origin.X) + x * frequency, Extended(origin.Y) - ct * frequency);
}

PixelPoint EventToPixel(const SpacetimeEvent& event, PixelPoint origin, float frequency)
{
    return WorldToPixel(event.ct, event.x, origin, frequency);
}

FittedSquare FitSquare(long double xMin, long double ctMax, long double side, long double pixels)
{
    FittedSquare fitted;
    if (!(side > 0) || !(pixels > 0))
        return fitted;
    fitted.frequency = static_cast<float>(pixels / side);
    fitted.origin = SinglePixel(-xMin * fitted.frequency, ctMax * fitted.frequency);
    return fitted;
}

PlacedEvent PlaceDraggedEvent(PixelPoint proposed, PixelPoint origin, float frequency,
                              const MovingFrame* shownGrid)
{
    double x = static_cast<double>((Extended(proposed.X) - origin.X) / frequency);
    double ct = static_cast<double>(-(Extended(proposed.Y) - origin.Y) / frequency);
    x = RoundedToHundredths(x);
    ct = RoundedToHundredths(ct);

    bool xCaught = false;
    bool ctCaught = false;
    if (std::fabs(Extended(x)) <= kSnapTolerance) {
        x = 0.0;
        xCaught = true;
    }
    if (std::fabs(Extended(ct)) <= kSnapTolerance) {
        ct = 0.0;
        ctCaught = true;
    }
    // Only ct moves onto a light line, so the x the user chose is kept.
    if (std::fabs(Extended(ct) - x) <= kSnapTolerance) {
        ct = x;
        ctCaught = true;
    } else if (std::fabs(Extended(ct) + x) <= kSnapTolerance) {
        ct = -x;
        ctCaught = true;
    }

    // The moving axes are measured as the rest axes and light lines are: along the rest
    // frame's coordinate lines, in diagram units. The ct' axis x = beta ct is steep, so x
    // moves onto it at the same ct; the x' axis ct = beta x is flat, so ct moves onto it at
    // the same x. What a rest axis or light line has caught stays there: near O, where all
    // of them meet, the familiar lines win.
    if (shownGrid) {
        // A hundredth held in binary is off by a little, and the difference from a moving
        // axis keeps that error where the distance from a rest axis does not; the slack
        // keeps an event exactly 0.06 away inside the tolerance, as it is for a rest axis.
        constexpr Extended kMovingTolerance = kSnapTolerance + 1e-9L;
        const Extended beta = shownGrid->beta;
        const Extended onCtPrimeAxis = beta * ct;
        const Extended onXPrimeAxis = beta * x;
        if (!xCaught && std::fabs(Extended(x) - onCtPrimeAxis) <= kMovingTolerance)
            x = static_cast<double>(onCtPrimeAxis);
        else if (!ctCaught && std::fabs(Extended(ct) - onXPrimeAxis) <= kMovingTolerance)
            ct = static_cast<double>(onXPrimeAxis);
    }

    return {{ct, x}, WorldToPixel(ct, x, origin, frequency)};
}

SpacetimeEvent PlaceTypedEvent(const SpacetimeEvent& typed)
{
    // A value just below zero rounds to a negative zero, which would read "-0.00".
    const auto rounded = [](double value) {
        const double hundredths = RoundedToHundredths(value);
        return hundredths == 0.0 ? 0.0 : hundredths;
    };
    return {rounded(typed.ct), rounded(typed.x)};
}

} // namespace spacetime
