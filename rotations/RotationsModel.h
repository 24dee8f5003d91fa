#pragma once

// The physics of the hyperbolic rotations screen: a boost of rapidity phi turns the
// Minkowski diagram as an angle turns the Euclidean plane, with circles replaced by the
// hyperbolae -(ct)^2 + x^2 = const. One space dimension, c = 1. Plain C++ so that it can be
// tested without a window.
//
// The screen owns one RotationsState and hands it to these functions. Values are computed
// in long double, the 80-bit extended type, and stored as doubles where the steps store
// them, so the readouts never depend on who calls.

#include "spacetime/DiagramOverlays.h"
#include "spacetime/EventPlacement.h"

#include <array>
#include <string>
#include <vector>

namespace rotations
{

using spacetime::DiagramAids;
using spacetime::DiagramOverlay;
using spacetime::MovingFrame;
using spacetime::PixelPoint;
using spacetime::PlacedEvent;
using spacetime::PlotArea;
using spacetime::SpacetimeEvent;

// Everything the screen shows, as the last step left it. A new screen starts from a new
// state.
struct RotationsState {
    double rapidity = 0.0;       // phi1 of S' relative to S, a multiple of 0.01 in [-3, 3]
    double secondRapidity = 0.0; // phi2 of S'' relative to S'
    SpacetimeEvent eventE;
    SpacetimeEvent eventEPrime;  // never set by input: recomputed by EventStep
    SpacetimeEvent eventESecond; // E in S'', at rapidity phi1 + phi2 from S

    // Diagram positions rewritten by every diagram update, in plot pixels.
    PixelPoint origin;
    // Where the S' axes cross the hyperbolae of Delta s^2 = -1, -4 (ct') and +1, +4 (x').
    std::array<PixelPoint, 2> ctPrimeTicks{};
    std::array<PixelPoint, 2> xPrimeTicks{};
    // Where the S'' axes cross the unit hyperbolae.
    PixelPoint ctSecondTick;
    PixelPoint xSecondTick;

    // The reading aids the user has switched on, and what they draw, rewritten with the
    // diagram. E's hyperbola is always drawn here, so that aid is never on.
    DiagramAids aids;
    DiagramOverlay overlay;
};

// The start of every new screen: phi1 = 0.50, phi2 = 0, E = (ct 1.50, x 0.50).
void StoreStartState(RotationsState& state);

// Both rapidities from the sliders' values rounded to hundredths, then E in the moving
// frames.
void RapidityStep(RotationsState& state, double firstSlider, double secondSlider);

// eventEPrime and eventESecond from eventE and the rapidities.
void EventStep(RotationsState& state);

// The texts of the rapidity and composition readouts, in the order the screen lists them.
struct RapidityTexts {
    std::string rapidity;
    std::string beta;
    std::string gamma;
    std::string betaGamma;
    std::string doppler;
    std::string sectorArea;
    std::string secondRapidity;
    std::string secondBeta;
    std::string totalRapidity;
    std::string composition;
    std::string classicSum;
    // The classical sum, as shown, reaches or passes the speed of light.
    bool classicSumReachesLight = false;
};
RapidityTexts RapidityReadouts(const RotationsState& state);

// The texts of E's coordinates in S, S' and S'' and of its interval from O.
struct EventTexts {
    std::string ct;
    std::string x;
    std::string ctPrime;
    std::string xPrime;
    std::string ctSecond;
    std::string xSecond;
    std::string interval;
};
EventTexts EventReadouts(const RotationsState& state);

// A 2 x 2 matrix's cell texts row by row: [row 0 col 0, row 0 col 1, row 1 col 0, row 1 col 1].
using MatrixTexts = std::array<std::string, 4>;
// The boost on (ct, x): [cosh, -sinh; -sinh, cosh].
MatrixTexts BoostMatrixTexts(const RotationsState& state);
// The rotation on (y, x) by the same number taken as an angle: [cos, sin; -sin, cos].
MatrixTexts RotationMatrixTexts(const RotationsState& state);

// Places O at `origin` and every tick anchor: the n-th tick of the ct' axis at
// O + n F (sinh phi, -cosh phi), of the x' axis at O + n F (cosh phi, -sinh phi), and
// the S'' ticks likewise for phi1 + phi2. Anchors are not clamped to the plot.
void AxisStep(RotationsState& state, PixelPoint origin, float frequency);

// The four branches of a hyperbola -(ct)^2 + x^2 = +-a^2.
enum class Branch { Future, Past, Right, Left };

// Points along one branch of the hyperbola with semi-axis `a`, from where it leaves a square of
// half side `reach` units round O on one side to where it leaves it on the other, in plot pixels.
std::vector<PixelPoint> HyperbolaPoints(long double a, Branch branch, PixelPoint origin,
                                        float frequency, long double reach);

// The hyperbolic sector between the ct axis, the ct' axis and the future unit hyperbola:
// O, then the arc from (ct 1, x 0) to (cosh phi1, sinh phi1), in plot pixels.
std::vector<PixelPoint> SectorOutline(const RotationsState& state, PixelPoint origin,
                                      float frequency);

// The hyperbola through E, or the light lines when E lies on them.
struct EventCurve {
    bool onLightLines = false;
    long double semiAxis = 0; // of the branch through E
    Branch branch = Branch::Future;
};
EventCurve EventHyperbola(const SpacetimeEvent& event);

// Where the lines through E parallel to the S' axes meet them: on the x' axis (ct' = 0) and
// on the ct' axis (x' = 0), in S coordinates.
struct PrimeFeet {
    SpacetimeEvent onXPrimeAxis;
    SpacetimeEvent onCtPrimeAxis;
};
PrimeFeet EventPrimeFeet(const RotationsState& state);

// S' as the frame the diagram's aids are drawn for: beta = tanh phi1, gamma = cosh phi1.
MovingFrame MovingFrameOf(const RotationsState& state);

// The drag rule every spacetime diagram shares, with the state's aids: while S' has its
// grid shown, E snaps onto its axes too.
PlacedEvent PlaceEvent(const RotationsState& state, PixelPoint proposed, PixelPoint origin,
                       float frequency);

// What the switched-on aids draw for E on a plot of the given area. The diagram always
// shows the lines from E parallel to the S' axes, so its lines of simultaneity leave them
// out.
void OverlayStep(RotationsState& state, const PlotArea& area);

} // namespace rotations
