#pragma once

// The physics of the Lorentz transformation screen in one space dimension with c = 1: ct
// and x share the diagram's unit. Plain C++ so that it can be tested without a window.
//
// The state is module-level because every handler of the screen shares it; each new
// screen sets it afresh. Values are stored as doubles but computed in long double, the
// 80-bit extended type, so the readouts agree digit for digit with the extended results.

#include <array>
#include <string>

namespace lorentz
{

// An event as (ct, x) in one frame.
struct SpacetimeEvent {
    double ct = 0.0;
    double x = 0.0;
};

// Indexed [column][row], the layout the matrix grids show. Component 0 is x and 1 is ct;
// entry [c][r] carries input component c into output component r.
using TransformMatrix = std::array<std::array<double, 2>, 2>;

// A diagram position in single-precision plot pixels, Y growing downward.
struct PixelPoint {
    float X = 0.0f;
    float Y = 0.0f;
};

extern double Beta;  // v/c of S' relative to S, a multiple of 0.01 in [-0.99, 0.99]
extern double Gamma; // Lorentz factor
extern TransformMatrix ForwardTransform;  // S -> S'
extern double TransformDeterminant;       // of ForwardTransform, 1 up to rounding
extern TransformMatrix BackwardTransform; // S' -> S
extern SpacetimeEvent EventP;
extern SpacetimeEvent EventQ;
extern SpacetimeEvent EventPPrime; // never set by input: recomputed by EventStep
extern SpacetimeEvent EventQPrime;

// Diagram positions rewritten by every diagram update.
extern PixelPoint Origin;      // pixel position of O, the centre of the plot
extern PixelPoint XPrimeFoot1; // the S' event x' = k, ct' = 0 (k = 1 for Beta >= 0, else -1)
extern PixelPoint XPrimeFoot2; // the S' event x' = 2k, ct' = 0

// The events every new screen starts with: P = (ct 1, x -2), Q = (ct 2, x -1).
void StoreStartEvents();

// Beta from the slider's single-precision value rounded to hundredths, then Gamma and
// both matrices.
void VelocityStep(float sliderValue);

// EventPPrime and EventQPrime from the events and ForwardTransform, P first.
void EventStep();

// The spacetime interval -(c dt)^2 + dx^2 between an event and O, and between two events.
long double IntervalFromOrigin(const SpacetimeEvent& event);
long double IntervalBetween(const SpacetimeEvent& a, const SpacetimeEvent& b);

// The three pairs in the order the screen lists them.
enum class IntervalPair { PO, QO, PQ };

// One pair's interval as shown in S and in S', and its classification.
struct IntervalReadout {
    std::string inS;
    std::string inSPrime;
    std::string kind;
};

// The classification goes by the S value as it is shown, read back from its text, so a
// pair shown as "0.00" is light-like even when its exact interval is not zero.
std::string ClassifyShownInterval(const std::string& shownInS);

// Both readouts and the classification of one pair, from the current events.
IntervalReadout IntervalStep(IntervalPair pair);

// Pixels per diagram unit is `frequency`; O is the origin's pixel position.
PixelPoint EventToPixel(const SpacetimeEvent& event, PixelPoint origin, float frequency);

// The S position of the S' event (x', ct'), each coordinate rounded to single precision,
// mapped to pixels.
PixelPoint MovingFramePointToPixel(long double xPrime, long double ctPrime, PixelPoint origin,
                                   float frequency);

// Turns a proposed drag position into an event: coordinates rounded to hundredths (ties
// to even), then snapped onto an axis or a light line within 0.06 units. X and Y are
// handed back as the pixel position of the snapped event.
SpacetimeEvent PlaceDraggedEvent(float& X, float& Y, PixelPoint origin, float frequency);

} // namespace lorentz
