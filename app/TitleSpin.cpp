#include "app/TitleSpin.h"

#include <cmath>

namespace TitleSpin
{

double BackInOut(double progress, double overshoot)
{
    const double s = overshoot * kInOutOvershootScale;
    double t = progress * 2.0;
    if (t < 1.0)
        return 0.5 * (t * t * ((s + 1.0) * t - s));
    t -= 2.0;
    return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
}

double AngleAt(double seconds)
{
    if (!(seconds > 0.0))
        return kStartAngle;
    const double cycle = std::fmod(seconds, 2.0 * kLegSeconds);
    // The way back plays the forward leg in reverse time, so the swing past 360 comes
    // first and the dip below 0 last.
    const double legTime = cycle < kLegSeconds ? cycle : 2.0 * kLegSeconds - cycle;
    return kStartAngle + (kStopAngle - kStartAngle) * BackInOut(legTime / kLegSeconds);
}

} // namespace TitleSpin
