#pragma once

// Events on a Minkowski diagram in one space dimension with c = 1, so ct and x share the
// diagram's unit, and the rule by which a dragged marker becomes an event. Plain C++ so
// that every screen with a spacetime diagram places its events through the same code and
// it can be tested without a window.

namespace spacetime
{

// An event as (ct, x) in one frame.
struct SpacetimeEvent {
    double ct = 0.0;
    double x = 0.0;

    bool operator==(const SpacetimeEvent&) const = default;
};

// A diagram position in single-precision plot pixels, Y growing downward.
struct PixelPoint {
    float X = 0.0f;
    float Y = 0.0f;
    bool operator==(const PixelPoint&) const = default;
};

// The spacetime interval -(c dt)^2 + dx^2 between an event and O.
long double IntervalFromOrigin(const SpacetimeEvent& event);

// A diagram position worked out in extended precision, stored as it is drawn: rounded once,
// to single-precision pixels.
PixelPoint SinglePixel(long double x, long double y);

// Where (ct, x) lies on a plot with O at `origin` and `frequency` pixels per unit: x to the
// right, ct upward. Every diagram position in world units reaches the plot through here.
PixelPoint WorldToPixel(long double ct, long double x, PixelPoint origin, float frequency);

// Pixels per diagram unit is `frequency`; O is the origin's pixel position.
PixelPoint EventToPixel(const SpacetimeEvent& event, PixelPoint origin, float frequency);

// A diagram fitted to a square of the world rather than centred on O: the square runs from
// x = xMin across and from ct = ctMax down, `side` units each way, drawn `pixels` wide.
// Where O lands (it may lie outside the plot) and the pixels per unit, for the mapping above.
struct FittedSquare {
    PixelPoint origin;
    float frequency = 1.0f;
};
FittedSquare FitSquare(long double xMin, long double ctMax, long double side, long double pixels);

// A dragged event and the pixel position its marker lands on.
struct PlacedEvent {
    SpacetimeEvent event;
    PixelPoint pixel;
};

// A frame moving at beta relative to the diagram's frame, gamma its Lorentz factor.
struct MovingFrame {
    long double beta = 0.0L;
    long double gamma = 1.0L;
};

// Turns a proposed drag position into an event: coordinates rounded to hundredths (ties
// to even), then snapped onto an axis or a light line within 0.06 units; the marker lands
// exactly on the snapped event. With a moving frame whose grid is shown, an event that no
// rest-frame axis or light line has caught snaps onto that frame's axes as well.
PlacedEvent PlaceDraggedEvent(PixelPoint proposed, PixelPoint origin, float frequency,
                              const MovingFrame* shownGrid = nullptr);

// Turns typed coordinates into an event: each rounded to hundredths (ties to even), as
// every event is, and never snapped. Snapping helps a hand that cannot hit an axis
// exactly; a value someone wrote down is already the event they mean.
SpacetimeEvent PlaceTypedEvent(const SpacetimeEvent& typed);

} // namespace spacetime
