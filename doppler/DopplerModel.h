#pragma once

// The physics of the Doppler effects screen: a source of light moving at β along +x, an
// observer at rest at the origin of S who sees it at the angle θ (measured in S between
// the source's velocity and the line from the source to the observer). Plain C++; the
// screen owns one DopplerState and shows what these functions return.
//
// Values are computed in long double, the 80-bit extended type, so the readouts agree
// digit for digit with the extended results.

#include "doppler/LightColour.h"

#include <string>
#include <vector>

namespace doppler
{

// The three slider values, already rounded as the sliders show them.
struct DopplerState {
    double wavelength = 550.0; // λ₀, nm
    double beta = 0.5;         // v/c
    double angle = 0.0;        // θ, degrees
};

// A state from raw slider values: β to hundredths, λ₀ and θ to whole numbers.
DopplerState MakeDopplerState(double wavelength, double beta, double angle);

long double Gamma(const DopplerState& state);
// D = f/f₀.
long double DopplerFactor(const DopplerState& state);
long double ObservedWavelength(const DopplerState& state); // nm
long double SourceFrequency(const DopplerState& state);    // THz
long double ObservedFrequency(const DopplerState& state);  // THz
long double Redshift(const DopplerState& state);           // z
// θ′, the direction of the same light in the source's frame (aberration), in degrees.
long double EmissionAngle(const DopplerState& state);
// f/f₀ for waves in a medium at rest with the observer, the source moving through it.
long double ClassicSourceFactor(const DopplerState& state);
// f/f₀ for waves in a medium moving with the source, the observer moving through it.
long double ClassicObserverFactor(const DopplerState& state);

// Every readout of the screen, each named as its field.
struct DopplerReadouts {
    std::string sourceWavelengthText;
    std::string sourceFrequencyText;
    std::string speedText;
    std::string angleText;
    std::string emissionAngleText;
    std::string gammaText;
    std::string dopplerFactorText;
    std::string observedWavelengthText;
    std::string observedFrequencyText;
    std::string redshiftText;
    std::string shiftText;
    std::string bandText;
    std::string classicSourceText;
    std::string classicObserverText;
};
DopplerReadouts Readouts(const DopplerState& state);
// A frequency ratio as the readouts write one: "1.7321".
std::string FrequencyRatioText(long double ratio);

// The swatches' colours: the source's light and the light the observer receives.
Rgb8 SourceColour(const DopplerState& state);
Rgb8 ObservedColour(const DopplerState& state);

// The chart: f/f₀ against β for the state's angle, at β = k/1000, k = 0 … 990.
struct CurvePoint {
    double x = 0.0;
    double y = 0.0;
};
struct FrequencyRatioCurves {
    std::vector<CurvePoint> relativistic;
    std::vector<CurvePoint> classicSource;
    std::vector<CurvePoint> classicObserver;
};
FrequencyRatioCurves FrequencyRatioCurvesAt(const DopplerState& state);
std::string ChartTitle(const DopplerState& state);

// The wave picture, in S with c = 1 and time t. Crest n leaves the source at tₙ = nγ (one
// proper period apart) from xₙ = β tₙ and spreads from that point, not from the source.
struct Crest {
    double centreX = 0.0;
    double radius = 0.0;
};
// The crests emitted by time t, oldest first, leaving out those grown beyond maxRadius
// (they are off the picture).
std::vector<Crest> CrestsAt(const DopplerState& state, double t, double maxRadius);
double SourcePositionAt(const DopplerState& state, double t);
// Every crest is drawn as kCrestArcs arcs; arc k spans [k, k + 1] · kCrestArcDegrees from +x.
inline constexpr int kCrestArcs = 72;
inline constexpr double kCrestArcDegrees = 5.0;
// The wavelength seen in the direction of arc k's mid-angle αₖ: λ₀ γ (1 − β cos αₖ).
long double ArcWavelength(const DopplerState& state, int arc);
// The direction from +x, in degrees, of light the source emits sideways in its own frame
// (cos α = β): light inside that cone was emitted forwards.
long double HeadlightAngle(const DopplerState& state);
// The wave picture in words, for a reader who cannot see it: how the source moves and the
// light it sends straight ahead and straight back as the observer's frame sees it.
std::string WavePictureDescription(const DopplerState& state);

} // namespace doppler
