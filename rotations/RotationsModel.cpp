/*
 * Computes everything the rotations screen shows from one RotationsState: E boosted into S′ and
 * S″, the readout and matrix texts, and the pixel geometry of the ticks, hyperbolae and shaded
 * sector. StoreStartState and RapidityStep set the rapidities and both end in EventStep, so
 * eventEPrime and eventESecond always follow eventE. AxisStep and OverlayStep then derive the
 * diagram parts from those values. Hyperbolic functions are evaluated in long double and rounded
 * only when stored as double or formatted.
 */
#include "rotations/RotationsModel.h"

#include "common/DisplayFormats.h"

#include <algorithm>
#include <cmath>

namespace rotations
{

namespace
{

using Extended = long double;
using spacetime::WorldToPixel;

// Enough points that a branch looks smooth at 100 px per unit, few enough that drawing all
// twelve branches stays well inside a slider step.
constexpr int kBranchSegments = 96;
// Sector points per unit of rapidity, so the arc gets finer as |φ₁| grows: φ₁ = 0.50 gives 24
// segments and φ₁ = 0.51 gives ceil(24.48) = 25.
constexpr int kSectorSegmentsPerUnit = 48;

// ct′ = ct cosh φ − x sinh φ and x′ = −ct sinh φ + x cosh φ. Because cosh² − sinh² = 1, the
// boosted event keeps E's interval from O.
SpacetimeEvent Boosted(const SpacetimeEvent& e, Extended rapidity)
{
    const Extended c = std::cosh(rapidity);
    const Extended s = std::sinh(rapidity);
    return {static_cast<double>(Extended(e.ct) * c - Extended(e.x) * s),
            static_cast<double>(-Extended(e.ct) * s + Extended(e.x) * c)};
}

std::string Coordinate(Extended value)
{
    // Two decimals for coordinates and intervals; Factor gives four for the derived quantities.
    return FormatFixed(value, 5, 2);
}

std::string Factor(Extended value)
{
    return FormatFixed(value, 6, 4);
}

// The n-th tick along an axis whose unit vector in (ct, x) is (ct, x).
PixelPoint Tick(PixelPoint origin, float frequency, int n, Extended ct, Extended x)
{
    // The unit vector is scaled by n before mapping. At φ = 0 the ct′ axis vector is (1, 0), so n
    // = 2 lands at ct = 2 on the ct axis.
    return WorldToPixel(n * ct, n * x, origin, frequency);
}

} // namespace

void StoreStartState(RotationsState& state)
{
    state.rapidity = 0.5;
    state.secondRapidity = 0.0;
    state.eventE = {1.5, 0.5};
    // Sets E′ and E″ from the start values, so a fresh state is consistent before any slider
    // moves.
    EventStep(state);
}

void RapidityStep(RotationsState& state, double firstSlider, double secondSlider)
{
    // Rounded here so that the state holds multiples of 0.01 whatever raw double the slider
    // reports, and every readout works from those values.
    state.rapidity = static_cast<double>(RoundToDecimals(firstSlider, 2));
    state.secondRapidity = static_cast<double>(RoundToDecimals(secondSlider, 2));
    EventStep(state);
}

void EventStep(RotationsState& state)
{
    state.eventEPrime = Boosted(state.eventE, state.rapidity);
    // Boosts along one line compose by adding rapidities, so E″ is a single boost by φ₁ + φ₂, with
    // the sum taken in long double.
    state.eventESecond = Boosted(state.eventE, Extended(state.rapidity) + state.secondRapidity);
}

RapidityTexts RapidityReadouts(const RotationsState& state)
{
    const Extended phi1 = state.rapidity;
    const Extended phi2 = state.secondRapidity;
    RapidityTexts texts;
    texts.rapidity = "φ₁ = " + FormatFixed(phi1, 5, 2);
    texts.beta = "β₁ = tanh φ₁ = " + Factor(std::tanh(phi1));
    texts.gamma = "γ = cosh φ₁ = " + Factor(std::cosh(phi1));
    texts.betaGamma = "βγ = sinh φ₁ = " + Factor(std::sinh(phi1));
    texts.doppler = "k = e^φ₁ = " + Factor(std::exp(phi1));
    texts.sectorArea = "area = φ₁/2 = " + Factor(phi1 / 2);
    texts.secondRapidity = "φ₂ = " + FormatFixed(phi2, 5, 2);
    texts.secondBeta = "β₂ = tanh φ₂ = " + Factor(std::tanh(phi2));
    texts.totalRapidity = "φ₁ + φ₂ = " + FormatFixed(phi1 + phi2, 5, 2);
    // Six decimals, so that even the largest composed speed never reads as 1 = c.
    texts.composition = "β₁ ⊕ β₂ = " + FormatFixed(std::tanh(phi1 + phi2), 7, 6);
    // The sum is formatted first so that the flag below tests exactly the digits the readout
    // shows.
    const std::string sum = Factor(std::tanh(phi1) + std::tanh(phi2));
    texts.classicSum = "β₁ + β₂ = " + sum;
    // Judged by the number the user reads, so "1.0000" is marked even when the exact sum
    // falls a little short of 1.
    texts.classicSumReachesLight = std::fabs(ParseNumber(sum)) >= 1;
    return texts;
}

EventTexts EventReadouts(const RotationsState& state)
{
    EventTexts texts;
    texts.ct = Coordinate(state.eventE.ct);
    texts.x = Coordinate(state.eventE.x);
    texts.ctPrime = Coordinate(state.eventEPrime.ct);
    texts.xPrime = Coordinate(state.eventEPrime.x);
    texts.ctSecond = Coordinate(state.eventESecond.ct);
    texts.xSecond = Coordinate(state.eventESecond.x);
    texts.interval = Coordinate(spacetime::IntervalFromOrigin(state.eventE));
    return texts;
}

MatrixTexts BoostMatrixTexts(const RotationsState& state)
{
    const Extended phi = state.rapidity;
    const std::string c = Factor(std::cosh(phi));
    const std::string minusS = Factor(-std::sinh(phi));
    // Row by row: cosh on the diagonal and −sinh off it. At φ = 0.50 that is 1.1276 and −0.5211.
    return {c, minusS, minusS, c};
}

MatrixTexts RotationMatrixTexts(const RotationsState& state)
{
    const Extended phi = state.rapidity;
    const std::string c = Factor(std::cos(phi));
    // Same layout as the boost, but with cos and sin of φ₁ taken as an angle and opposite signs
    // off the diagonal.
    return {c, Factor(std::sin(phi)), Factor(-std::sin(phi)), c};
}

void AxisStep(RotationsState& state, PixelPoint origin, float frequency)
{
    state.origin = origin;
    const Extended phi1 = state.rapidity;
    const Extended total = phi1 + state.secondRapidity;
    // Two ticks per S′ axis. The ct′ direction is (cosh φ, sinh φ) and the x′ direction is (sinh
    // φ, cosh φ) in (ct, x), so tick n lies on the hyperbola of interval ∓n².
    for (int n = 1; n <= 2; ++n) {
        state.ctPrimeTicks[n - 1] = Tick(origin, frequency, n, std::cosh(phi1), std::sinh(phi1));
        state.xPrimeTicks[n - 1] = Tick(origin, frequency, n, std::sinh(phi1), std::cosh(phi1));
    }
    // S″ gets only its unit ticks, along the total rapidity.
    state.ctSecondTick = Tick(origin, frequency, 1, std::cosh(total), std::sinh(total));
    state.xSecondTick = Tick(origin, frequency, 1, std::sinh(total), std::cosh(total));
}

std::vector<PixelPoint> HyperbolaPoints(long double a, Branch branch, PixelPoint origin,
                                        float frequency, long double reach)
{
    std::vector<PixelPoint> points;
    // The negated comparison also rejects NaN. Semi-axes at or below zero give no points, and so
    // does a branch whose vertex lies beyond the square.
    if (!(a > 0) || a > reach)
        return points;
    // The coordinate along the branch's axis, a cosh t, always exceeds the one across it, so it
    // reaches the square's edge first. With a = 1 and reach = 3 this gives end = acosh 3 ≈ 1.763.
    const Extended end = std::acosh(reach / a);
    points.reserve(kBranchSegments + 1);
    for (int i = 0; i <= kBranchSegments; ++i) {
        // kBranchSegments + 1 evenly spaced parameters from −end to end, symmetric about the
        // vertex at t = 0.
        const Extended t = -end + 2 * end * i / kBranchSegments;
        const Extended along = a * std::cosh(t);
        const Extended across = a * std::sinh(t);
        // Future puts a cosh t on ct and Past negates it. Right and Left swap the roles so that a
        // cosh t lies on x, with Left negating it.
        switch (branch) {
        case Branch::Future:
            points.push_back(WorldToPixel(along, across, origin, frequency));
            break;
        case Branch::Past:
            points.push_back(WorldToPixel(-along, across, origin, frequency));
            break;
        case Branch::Right:
            points.push_back(WorldToPixel(across, along, origin, frequency));
            break;
        case Branch::Left:
            points.push_back(WorldToPixel(across, -along, origin, frequency));
            break;
        }
    }
    return points;
}

std::vector<PixelPoint> SectorOutline(const RotationsState& state, PixelPoint origin,
                                      float frequency)
{
    const Extended phi = state.rapidity;
    // At least one segment, so φ₁ = 0 still yields O and two coincident points at (1, 0) rather
    // than a bare origin.
    const int segments =
        std::max(1, static_cast<int>(std::ceil(std::fabs(phi) * kSectorSegmentsPerUnit)));
    std::vector<PixelPoint> points;
    points.reserve(static_cast<std::size_t>(segments) + 2);
    points.push_back(origin);
    for (int i = 0; i <= segments; ++i) {
        // t runs from 0 to φ₁, so a negative rapidity sweeps the arc to the other side of the ct
        // axis.
        const Extended t = phi * i / segments;
        points.push_back(WorldToPixel(std::cosh(t), std::sinh(t), origin, frequency));
    }
    return points;
}

EventCurve EventHyperbola(const SpacetimeEvent& event)
{
    EventCurve curve;
    // An exact comparison: only events exactly on ct = ±x, O included, get the light lines.
    if (std::fabs(event.ct) == std::fabs(event.x)) {
        curve.onLightLines = true;
        return curve;
    }
    const Extended interval = spacetime::IntervalFromOrigin(event);
    // Under −(ct)² + x², E = (1.5, 0.5) gives −2, hence semi-axis √2 ≈ 1.414. A negative interval
    // picks a time branch by the sign of ct, and a positive one picks a space branch by the sign
    // of x.
    curve.semiAxis = std::sqrt(std::fabs(interval));
    if (interval < 0)
        curve.branch = event.ct > 0 ? Branch::Future : Branch::Past;
    else
        curve.branch = event.x > 0 ? Branch::Right : Branch::Left;
    return curve;
}

PrimeFeet EventPrimeFeet(const RotationsState& state)
{
    const Extended c = std::cosh(Extended(state.rapidity));
    const Extended s = std::sinh(Extended(state.rapidity));
    const Extended ctPrime = state.eventEPrime.ct;
    const Extended xPrime = state.eventEPrime.x;
    PrimeFeet feet;
    // A point with only an x′ coordinate has S coordinates x′(sinh φ, cosh φ), and one with only a
    // ct′ coordinate has ct′(cosh φ, sinh φ). These give the ends of E's parallels to the S′ axes.
    feet.onXPrimeAxis = {static_cast<double>(xPrime * s), static_cast<double>(xPrime * c)};
    feet.onCtPrimeAxis = {static_cast<double>(ctPrime * c), static_cast<double>(ctPrime * s)};
    return feet;
}

MovingFrame MovingFrameOf(const RotationsState& state)
{
    const Extended phi = state.rapidity;
    // The moving frame's speed and Lorentz factor, both from φ₁ alone.
    return {std::tanh(phi), std::cosh(phi)};
}

PlacedEvent PlaceEvent(const RotationsState& state, PixelPoint proposed, PixelPoint origin,
                       float frequency)
{
    const MovingFrame frame = MovingFrameOf(state);
    // The moving frame is passed only while its grid is shown; otherwise a null frame leaves just
    // the rules shared by every diagram.
    return spacetime::PlaceDraggedEvent(proposed, origin, frequency,
                                        state.aids.movingGrid ? &frame : nullptr);
}

void OverlayStep(RotationsState& state, const PlotArea& area)
{
    // With every aid off, the overlay is emptied without calling OverlayFor.
    if (!state.aids.any()) {
        state.overlay = {};
        return;
    }
    state.overlay = OverlayFor(state.aids, {state.eventE}, MovingFrameOf(state), area);
    // Changed after OverlayFor returns, on each set of simultaneity lines it produced.
    for (spacetime::Simultaneity& lines : state.overlay.simultaneity)
        lines.movingProjectionsShown = false;
}

} // namespace rotations
