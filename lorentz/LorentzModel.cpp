/*
 * Runs the Lorentz screen's physics as steps over one LorentzState. VelocityStep sets beta, gamma
 * and both matrices; EventStep then maps P and Q into S′ with the forward matrix; IntervalStep
 * reads those events to build text readouts; and the pixel, placement and overlay helpers use the
 * backward matrix, beta and gamma. Each step reads what earlier steps stored, so VelocityStep must
 * run before the others after the slider moves, and EventStep must run after any change to the
 * events.
 */
#include "lorentz/LorentzModel.h"

#include "common/DisplayFormats.h"

#include <cmath>

namespace lorentz
{

namespace
{

using Extended = long double;

SpacetimeEvent Transformed(const TransformMatrix& m, const SpacetimeEvent& e)
{
    SpacetimeEvent result;
    result.x = static_cast<double>(Extended(m[0][0]) * e.x + Extended(m[1][0]) * e.ct);
    result.ct = static_cast<double>(Extended(m[0][1]) * e.x + Extended(m[1][1]) * e.ct);
    return result;
}

// Uses the same FormatFixed arguments as the screen's coordinate readouts, so intervals and
// coordinates line up.
std::string Shown(Extended interval)
{
    return FormatFixed(interval, 5, 2);
}

} // namespace

void StoreStartEvents(LorentzState& state)
{
    state.eventP = {1.0, -2.0};
    state.eventQ = {2.0, -1.0};
}

void VelocityStep(LorentzState& state, float sliderValue)
{
    // The slider's float is not exactly a hundredth (0.6f lies slightly above 0.6), so it is
    // rounded to 0.60 before use. beta stays within ±0.99, so 1 − beta² is at least 0.0199 and
    // gamma stays finite, about 7.09 at most.
    state.beta = static_cast<double>(RoundToDecimals(sliderValue, 2));
    const Extended beta = state.beta;
    // For beta 0.6 this gives 1 / sqrt(0.64) = 1.25.
    state.gamma = static_cast<double>(1.0L / std::sqrt(1.0L - beta * beta));
    const Extended gamma = state.gamma;

    TransformMatrix& m = state.forward;
    m[0][0] = state.gamma;
    m[0][1] = static_cast<double>(-beta * gamma);
    m[1][0] = static_cast<double>(-beta * gamma);
    m[1][1] = state.gamma;
    // Taken from the entries rather than assumed to be 1, so the inverse stays the exact
    // inverse of the rounded entries.
    state.determinant =
        static_cast<double>(Extended(m[0][0]) * m[1][1] - Extended(m[1][0]) * m[0][1]);
    // The 2×2 inverse: swap the diagonal, negate the off-diagonal, divide by d. At beta 0.6, d =
    // 1.5625 − 0.5625 = 1, and backward has 1.25 on the diagonal and 0.75 off it.
    const Extended d = state.determinant;
    TransformMatrix& inverse = state.backward;
    inverse[0][0] = static_cast<double>(m[1][1] / d);
    inverse[0][1] = static_cast<double>(-m[0][1] / d);
    inverse[1][0] = static_cast<double>(-m[1][0] / d);
    inverse[1][1] = static_cast<double>(m[0][0] / d);
}

void EventStep(LorentzState& state)
{
    // Only the forward matrix is used here, so these values go stale until this runs again after
    // VelocityStep or after P or Q moves.
    state.eventPPrime = Transformed(state.forward, state.eventP);
    state.eventQPrime = Transformed(state.forward, state.eventQ);
}

long double IntervalBetween(const SpacetimeEvent& a, const SpacetimeEvent& b)
{
    const Extended dx = Extended(a.x) - b.x;
    const Extended dct = Extended(a.ct) - b.ct;
    // Positive when the space separation dominates. For the start events, both differences are −1,
    // so the interval is 1 − 1 = 0.
    return dx * dx - dct * dct;
}

std::string ClassifyShownInterval(const std::string& shownInS)
{
    // Only the sign of the rounded value counts; the exact interval is never consulted here.
    const Extended shown = ParseNumber(shownInS);
    if (shown > 0)
        return "Space-like";
    if (shown < 0)
        return "Time-like";
    return "Light-like";
}

IntervalReadout IntervalStep(const LorentzState& state, IntervalPair pair)
{
    IntervalReadout readout;
    switch (pair) {
    case IntervalPair::PO:
        readout.inS = Shown(IntervalFromOrigin(state.eventP));
        readout.inSPrime = Shown(IntervalFromOrigin(state.eventPPrime));
        break;
    case IntervalPair::QO:
        readout.inS = Shown(IntervalFromOrigin(state.eventQ));
        readout.inSPrime = Shown(IntervalFromOrigin(state.eventQPrime));
        break;
    case IntervalPair::PQ:
        readout.inS = Shown(IntervalBetween(state.eventP, state.eventQ));
        readout.inSPrime = Shown(IntervalBetween(state.eventPPrime, state.eventQPrime));
        break;
    }
    // The kind follows the S readout alone; the S′ text is not read for it.
    readout.kind = ClassifyShownInterval(readout.inS);
    return readout;
}

PixelPoint MovingFramePointToPixel(const LorentzState& state, long double xPrime,
                                   long double ctPrime, PixelPoint origin, float frequency)
{
    const TransformMatrix& inverse = state.backward;
    // The backward matrix takes (x′, ct′) back to S in long double, and each coordinate is then
    // cut to float before WorldToPixel, which takes ct before x.
    const float x = static_cast<float>(inverse[0][0] * xPrime + inverse[1][0] * ctPrime);
    const float ct = static_cast<float>(inverse[0][1] * xPrime + inverse[1][1] * ctPrime);
    return spacetime::WorldToPixel(ct, x, origin, frequency);
}

MovingFrame MovingFrameOf(const LorentzState& state)
{
    return {state.beta, state.gamma};
}

PlacedEvent PlaceEvent(const LorentzState& state, PixelPoint proposed, PixelPoint origin,
                       float frequency)
{
    const MovingFrame frame = MovingFrameOf(state);
    // With the moving grid off, a null frame means only the rest-frame snapping applies.
    return PlaceDraggedEvent(proposed, origin, frequency, state.aids.movingGrid ? &frame : nullptr);
}

void OverlayStep(LorentzState& state, const PlotArea& area)
{
    // With no aid switched on, the overlay is cleared rather than computed, so nothing stale is
    // drawn.
    if (!state.aids.any()) {
        state.overlay = {};
        return;
    }
    state.overlay =
        OverlayFor(state.aids, {state.eventP, state.eventQ}, MovingFrameOf(state), area);
}

} // namespace lorentz
