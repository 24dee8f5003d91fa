#pragma once

// A diagram's positions between the spacetime model and Qt. The model works in
// single-precision plot pixels (spacetime::PixelPoint) and rounds each position once, when
// it is stored; a widget holds the same numbers as a QPointF. These are the only
// conversions between the two.

#include "spacetime/EventPlacement.h"

#include <QPointF>

// A widget's position as the model reads it, in the single precision it was placed in.
inline spacetime::PixelPoint ToPixel(const QPointF& point)
{
    return {static_cast<float>(point.x()), static_cast<float>(point.y())};
}

inline QPointF ToPointF(spacetime::PixelPoint point)
{
    return {point.X, point.Y};
}

// A position worked out in extended precision, rounded once as the model rounds it.
inline QPointF SinglePoint(long double x, long double y)
{
    return ToPointF(spacetime::SinglePixel(x, y));
}
