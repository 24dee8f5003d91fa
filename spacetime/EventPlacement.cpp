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

PixelPoint EventToPixel(const SpacetimeEvent& event, PixelPoint origin, float frequency)
{
    return {static_cast<float>(Extended(origin.X) + Extended(event.x) * frequency),
            static_cast<float>(Extended(origin.Y) - Extended(event.ct) * frequency)};
}

PlacedEvent PlaceDraggedEvent(PixelPoint proposed, PixelPoint origin, float frequency)
{
    double x = static_cast<double>((Extended(proposed.X) - origin.X) / frequency);
    double ct = static_cast<double>(-(Extended(proposed.Y) - origin.Y) / frequency);
    x = RoundedToHundredths(x);
    ct = RoundedToHundredths(ct);

    if (std::fabs(Extended(x)) <= kSnapTolerance)
        x = 0.0;
    if (std::fabs(Extended(ct)) <= kSnapTolerance)
        ct = 0.0;
    // Only ct moves onto a light line, so the x the user chose is kept.
    if (std::fabs(Extended(ct) - x) <= kSnapTolerance)
        ct = x;
    else if (std::fabs(Extended(ct) + x) <= kSnapTolerance)
        ct = -x;

    const PixelPoint landing{static_cast<float>(Extended(x) * frequency + origin.X),
                             static_cast<float>(Extended(origin.Y) - Extended(ct) * frequency)};
    return {{ct, x}, landing};
}

} // namespace spacetime
