#pragma once

// The physics of the Lorentz transformation screen in one space dimension with c = 1: ct
// and x share the diagram's unit. Plain C++ so that it can be tested without a window.
//
// The screen owns one LorentzState and hands it to these functions, so two screens never
// see each other's events. Values are stored as doubles but computed in long double, the
// 80-bit extended type, so the readouts agree digit for digit with the extended results.

#include "spacetime/DiagramOverlays.h"
#include "spacetime/EventPlacement.h"

#include <array>
#include <string>

namespace lorentz
{

// Events, their pixels and the drag rule are those of every spacetime diagram.
using spacetime::DiagramAids;
using spacetime::DiagramOverlay;
using spacetime::EventToPixel;
using spacetime::IntervalFromOrigin;
using spacetime::MovingFrame;
using spacetime::PixelPoint;
using spacetime::PlacedEvent;
using spacetime::PlaceDraggedEvent;
using spacetime::PlaceTypedEvent;
using spacetime::PlotArea;
using spacetime::SpacetimeEvent;

// Indexed [column][row], the layout the matrix grids show. Component 0 is x and 1 is ct;
// entry [c][r] carries input component c into output component r.
using TransformMatrix = std::array<std::array<double, 2>, 2>;

// Everything the screen shows, as the last step left it. A new screen starts from a new
// state; the doubles are stored where the steps store them, since the last digits of the
// readouts depend on where an extended result is rounded.
struct LorentzState {
    double beta = 0.0;          // v/c of S' relative to S, a multiple of 0.01 in [-0.99, 0.99]
    double gamma = 1.0;         // Lorentz factor
    TransformMatrix forward{};  // S -> S'
    double determinant = 1.0;   // of forward, 1 up to rounding
    TransformMatrix backward{}; // S' -> S
    SpacetimeEvent eventP;
    SpacetimeEvent eventQ;
    SpacetimeEvent eventPPrime; // never set by input: recomputed by EventStep
    SpacetimeEvent eventQPrime;

    // Diagram positions rewritten by every diagram update.
    PixelPoint origin;      // pixel position of O, the centre of the plot
    PixelPoint xPrimeFoot1; // the S' event x' = k, ct' = 0 (k = 1 for beta >= 0, else -1)
    PixelPoint xPrimeFoot2; // the S' event x' = 2k, ct' = 0

    // The reading aids the user has switched on, and what they draw, rewritten with the
    // diagram.
    DiagramAids aids;
    DiagramOverlay overlay;
};

// The events every new screen starts with: P = (ct 1, x -2), Q = (ct 2, x -1).
void StoreStartEvents(LorentzState& state);

// beta from the slider's single-precision value rounded to hundredths, then gamma and
// both matrices.
void VelocityStep(LorentzState& state, float sliderValue);

// eventPPrime and eventQPrime from the events and the forward matrix, P first.
void EventStep(LorentzState& state);

// The spacetime interval -(c dt)^2 + dx^2 between two events.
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

// Both readouts and the classification of one pair, from the state's events.
IntervalReadout IntervalStep(const LorentzState& state, IntervalPair pair);

// The S position of the S' event (x', ct') under the state's backward matrix, each
// coordinate rounded to single precision, mapped to pixels.
PixelPoint MovingFramePointToPixel(const LorentzState& state, long double xPrime,
                                   long double ctPrime, PixelPoint origin, float frequency);

// S' as the frame the diagram's aids are drawn for.
MovingFrame MovingFrameOf(const LorentzState& state);

// The drag rule with the state's aids: while S' has its grid shown, events snap onto its
// axes too.
PlacedEvent PlaceEvent(const LorentzState& state, PixelPoint proposed, PixelPoint origin,
                       float frequency);

// What the switched-on aids draw for P and Q on a plot of the given area.
void OverlayStep(LorentzState& state, const PlotArea& area);

} // namespace lorentz
