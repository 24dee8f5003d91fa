/*
 * Computes everything the Doppler screen shows from one DopplerState: the relativistic factor and
 * the quantities derived from it, the two classic-medium factors, the readout texts, the swatch
 * colours, the chart's f/f₀ curves and the crests of the wave picture. The physics functions build
 * on one another: DopplerFactor uses Gamma and the cosine of θ, and the observed wavelength,
 * frequency and redshift divide or multiply by that factor. Nothing is kept between calls; each
 * function reads the state it is given. The chart curves are computed in double, everything else
 * in long double.
 */
#include "doppler/DopplerModel.h"

#include "common/DisplayFormats.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace doppler
{

namespace
{

using Extended = long double;

// c in nm · THz: f [THz] = kSpeedOfLight / λ [nm].
constexpr Extended kSpeedOfLight = 299792.458L;
// Radians per degree; dividing by it turns an arccosine back into degrees.
constexpr Extended kDegree = std::numbers::pi_v<Extended> / 180.0L;
// β runs 0, 0.001, …, 0.990, so γ = 1/√(1 − β²) stays finite at every sample.
constexpr int kChartSamples = 991;

Extended Radians(double degrees)
{
    return degrees * kDegree;
}

// Sideways, cos θ is taken as exactly 0: a last-bit cosine would otherwise decide whether
// the readouts say "no shift" and on which side of a band edge the light falls.
Extended CosAngle(double degrees)
{
    return degrees == 90.0 ? 0.0L : std::cos(Radians(degrees));
}

// The same exact-zero rule in double for the chart, so at θ = 90° the curves and the readouts
// agree: the classic-source curve is flat at exactly 1 and the relativistic one is exactly 1/γ.
double CosAngleDouble(double degrees)
{
    return degrees == 90.0 ? 0.0 : std::cos(degrees * (std::numbers::pi / 180.0));
}

std::string Factor(Extended x)
{
    // Every ratio readout goes through this one format, four decimals as in "1.7321", so the
    // readouts and FrequencyRatioText write ratios alike.
    return FormatFixed(x, 6, 4);
}

// A factor above 1 raises the frequency (blueshift), below 1 lowers it; only a factor of exactly 1
// reads "no shift".
const char* ShiftName(Extended shownFactor)
{
    if (shownFactor > 1.0L) {
        return "blueshift";
    }
    if (shownFactor < 1.0L) {
        return "redshift";
    }
    return "no shift";
}

// Visible breaks out to the shared return, so any value outside the three cases also reads
// "visible".
const char* BandName(Band band)
{
    switch (band) {
    case Band::Ultraviolet:
        return "ultraviolet";
    case Band::Infrared:
        return "infrared";
    case Band::Visible:
        break;
    }
    return "visible";
}

} // namespace

// Rounds to the sliders' steps: (656.4, 0.104, 179.6) becomes (656, 0.10, 180).
DopplerState MakeDopplerState(double wavelength, double beta, double angle)
{
    return {static_cast<double>(RoundToDecimals(wavelength, 0)),
            static_cast<double>(RoundToDecimals(beta, 2)),
            static_cast<double>(RoundToDecimals(angle, 0))};
}

long double Gamma(const DopplerState& state)
{
    const Extended beta = state.beta;
    // β = 0.6 gives γ = 1 / √0.64 = 1.25.
    return 1.0L / std::sqrt(1.0L - beta * beta);
}

long double DopplerFactor(const DopplerState& state)
{
    // D = 1 / (γ (1 − β cos θ)). With β = 0.6: θ = 0° gives 1 / (1.25 · 0.4) = 2, a blueshift; θ =
    // 180° gives 1 / (1.25 · 1.6) = 0.5, a redshift.
    return 1.0L / (Gamma(state) * (1.0L - state.beta * CosAngle(state.angle)));
}

long double ObservedWavelength(const DopplerState& state)
{
    // Wavelength scales inversely with frequency: 656 nm at D = 2 is seen at 328 nm.
    return state.wavelength / DopplerFactor(state);
}

long double SourceFrequency(const DopplerState& state)
{
    // 550 nm gives 299792.458 / 550 ≈ 545.1 THz.
    return kSpeedOfLight / state.wavelength;
}

long double ObservedFrequency(const DopplerState& state)
{
    return SourceFrequency(state) * DopplerFactor(state);
}

long double Redshift(const DopplerState& state)
{
    // z = λ/λ₀ − 1: D = 0.5 gives z = 1, and D = 2 gives z = −0.5.
    return 1.0L / DopplerFactor(state) - 1.0L;
}

long double EmissionAngle(const DopplerState& state)
{
    const Extended beta = state.beta;
    const Extended cosTheta = CosAngle(state.angle);
    // Rounding can carry the quotient a hair past ±1 near 0° and 180°.
    const Extended cosEmission =
        std::clamp((cosTheta - beta) / (1.0L - beta * cosTheta), -1.0L, 1.0L);
    // Aberration: cos θ′ = (cos θ − β) / (1 − β cos θ). At θ = 90° and β = 0.6, cos θ′ = −0.6 and
    // θ′ ≈ 126.9°.
    return std::acos(cosEmission) / kDegree;
}

long double ClassicSourceFactor(const DopplerState& state)
{
    // With β = 0.5 and θ = 0°, the factor is 1 / 0.5 = 2.
    return 1.0L / (1.0L - state.beta * CosAngle(state.angle));
}

long double ClassicObserverFactor(const DopplerState& state)
{
    // The medium moves with the source, so the ray reaching the observer runs through the
    // medium at θₘ, not at θ.
    const Extended beta = state.beta;
    const Extended theta = Radians(state.angle);
    // θₘ = θ + asin(β sin θ). At θ = 90° and β = 0.5, θₘ = 120° and the factor is 1 + 0.5 cos 120°
    // = 0.75.
    const Extended inMedium = theta + std::asin(beta * std::sin(theta));
    return 1.0L + beta * std::cos(inMedium);
}

DopplerReadouts Readouts(const DopplerState& state)
{
    // The factor is computed once and shared by the observed wavelength, frequency, redshift and
    // band, so those readouts all rest on the same value.
    const Extended factor = DopplerFactor(state);
    const std::string factorText = Factor(factor);
    DopplerReadouts texts;
    texts.sourceWavelengthText = "λ₀ = " + FormatFixed(state.wavelength, 6, 1) + " nm";
    texts.sourceFrequencyText = "f₀ = " + FormatFixed(SourceFrequency(state), 6, 1) + " THz";
    texts.speedText = "v = " + FormatFixed(state.beta, 5, 2) + " c";
    texts.angleText = "θ = " + FormatFixed(state.angle, 5, 0) + "°";
    texts.emissionAngleText =
        "θ′ = " + FormatFixed(EmissionAngle(state), 5, 1) + "° (source frame)";
    texts.gammaText = "γ = " + Factor(Gamma(state));
    texts.dopplerFactorText = "f/f₀ = " + factorText;
    texts.observedWavelengthText = "λ = " + FormatFixed(state.wavelength / factor, 6, 1) + " nm";
    texts.observedFrequencyText =
        "f = " + FormatFixed(SourceFrequency(state) * factor, 6, 1) + " THz";
    texts.redshiftText = "z = " + Factor(1.0L / factor - 1.0L);
    // Decided on the factor as shown, so the word never contradicts the number beside it.
    texts.shiftText = ShiftName(ParseNumber(factorText));
    // The band is judged on the unrounded observed wavelength, not on the text shown.
    texts.bandText = BandName(BandOfWavelength(state.wavelength / factor));
    texts.classicSourceText = Factor(ClassicSourceFactor(state));
    texts.classicObserverText = Factor(ClassicObserverFactor(state));
    return texts;
}

std::string FrequencyRatioText(long double ratio)
{
    // Lets callers outside this file write a ratio exactly as the readouts do.
    return Factor(ratio);
}

Rgb8 SourceColour(const DopplerState& state)
{
    return WavelengthColour(state.wavelength);
}

Rgb8 ObservedColour(const DopplerState& state)
{
    return WavelengthColour(ObservedWavelength(state));
}

FrequencyRatioCurves FrequencyRatioCurvesAt(const DopplerState& state)
{
    // In double, as the chart stores them: at β = 0.99 the classic factors then stay
    // within the axis range 0.01 … 100 instead of landing a hair outside.
    const double cosTheta = CosAngleDouble(state.angle);
    const double theta = state.angle * (std::numbers::pi / 180.0);
    const double sinTheta = std::sin(theta);
    FrequencyRatioCurves curves;
    curves.relativistic.reserve(kChartSamples);
    curves.classicSource.reserve(kChartSamples);
    curves.classicObserver.reserve(kChartSamples);
    for (int k = 0; k < kChartSamples; ++k) {
        // The x values are the same on every call; only the y values depend on θ.
        const double beta = k / 1000.0;
        const double gamma = 1.0 / std::sqrt(1.0 - beta * beta);
        curves.relativistic.push_back({beta, 1.0 / (gamma * (1.0 - beta * cosTheta))});
        curves.classicSource.push_back({beta, 1.0 / (1.0 - beta * cosTheta)});
        curves.classicObserver.push_back(
            {beta, 1.0 + beta * std::cos(theta + std::asin(beta * sinTheta))});
    }
    return curves;
}

std::string ChartTitle(const DopplerState& state)
{
    return "Frequency ratio at θ = " + FormatFixed(state.angle, 5, 0) + "°";
}

std::vector<Crest> CrestsAt(const DopplerState& state, double t, double maxRadius)
{
    std::vector<Crest> crests;
    // The negated test also rejects NaN, so any t that is not a non-negative number yields no
    // crests.
    if (!(t >= 0.0)) {
        return crests;
    }
    // With c = 1 and a proper period of 1, the period in S is γ, so crest n leaves at nγ.
    const Extended period = Gamma(state);
    // Start a crest early and let the radius test below decide, so that rounding in the
    // division cannot drop a crest that is still on the picture.
    const Extended oldest = std::floor((t - Extended(maxRadius)) / period) - 1.0L;
    // The start is clamped at 0: no crest exists before t = 0.
    for (long long n = oldest > 0.0L ? static_cast<long long>(oldest) : 0;; ++n) {
        const Extended emitted = n * period;
        if (emitted > t) {
            break;
        }
        const Extended radius = t - emitted;
        if (radius <= maxRadius) {
            crests.push_back(
                {static_cast<double>(state.beta * emitted), static_cast<double>(radius)});
        }
    }
    return crests;
}

double SourcePositionAt(const DopplerState& state, double t)
{
    // Measured from the point where crest 0 starts, so the source sits at the centre of its newest
    // crest.
    return static_cast<double>(Extended(state.beta) * t);
}

long double ArcWavelength(const DopplerState& state, int arc)
{
    // Arc k's mid-angle is (k + ½) · 5°: arc 0 is at 2.5°, arc 71 at 357.5°.
    const Extended midAngle = (arc + 0.5L) * kCrestArcDegrees * kDegree;
    return state.wavelength * Gamma(state) * (1.0L - state.beta * std::cos(midAngle));
}

long double HeadlightAngle(const DopplerState& state)
{
    // cos α = β: β = 0.5 gives 60°, and β = 0 gives 90°.
    return std::acos(Extended(state.beta)) / kDegree;
}

std::string WavePictureDescription(const DopplerState& state)
{
    const auto seen = [](long double nanometres) {
        return "λ = " + FormatFixed(nanometres, 6, 1) + " nm (" +
               BandName(BandOfWavelength(nanometres)) + ")";
    };
    const Extended gamma = Gamma(state);
    // Straight ahead (α = 0°) and straight back (α = 180°): λ₀ γ (1 ∓ β).
    const Extended ahead = state.wavelength * gamma * (1.0L - state.beta);
    const Extended behind = state.wavelength * gamma * (1.0L + state.beta);
    const std::string observer =
        "; the dashed ray points to the observer, at θ = " + FormatFixed(state.angle, 5, 0) + "°.";
    // At β exactly 0, ahead and behind both equal λ₀, so the text names one wavelength for every
    // direction.
    if (state.beta == 0.0)
        return "The source is at rest: its crests are circles around it, and its light is seen "
               "at " +
               seen(state.wavelength) + " in every direction" + observer;
    return "The source moves to the right at v = " + FormatFixed(state.beta, 5, 2) +
           " c: its crests are squeezed ahead of it, where light is seen at " + seen(ahead) +
           ", and stretched behind it, at " + seen(behind) + observer;
}

} // namespace doppler
