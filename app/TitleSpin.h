#pragma once

// The spin of the home screen's title as a function of time alone, so a frame can be
// drawn for any moment without keeping animation state, and so it can be checked
// without a window.

namespace TitleSpin
{
// One leg lasts this long; the sphere turns there and back, forever.
inline constexpr double kLegSeconds = 10.0;
inline constexpr double kStartAngle = 0.0;
inline constexpr double kStopAngle = 360.0;
// The usual overshoot of the back curve; the in-out form scales it by 1.525 so that each
// half overshoots by the same ten per cent as the one-sided curves.
inline constexpr double kOvershoot = 1.70158;
inline constexpr double kInOutOvershootScale = 1.525;

// Back easing in its in-out form for progress in [0, 1]: it first pulls back below 0,
// runs past 1 near the end and settles on 1.
double BackInOut(double progress, double overshoot = kOvershoot);

// Rotation of the sphere about its vertical axis, in degrees, seconds after the
// animation started: 0 to 360 in the first leg, back to 0 in the second, repeated.
// Negative times count as the start.
double AngleAt(double seconds);
} // namespace TitleSpin
