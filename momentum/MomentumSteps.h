#pragma once

// What the momentum screen shows after each thing a user does: choosing an object, moving
// the speed slider, moving the frequency slider. Each is one step that takes the screen's
// state, stores every value where the screen has always stored it, in the order the last
// digits of the readouts depend on, and returns what to show. Plain C++.

#include "momentum/MomentumPhysics.h"
#include "momentum/MomentumReadouts.h"

#include <optional>
#include <string>
#include <vector>

namespace momentum
{

// Where the sliders stand for a newly chosen object: a massive object at 0.95 c, the
// photon at 2500 THz.
inline constexpr double kStartSpeed = 0.95;
inline constexpr double kStartPhotonFrequency = 2500.0;

// A vertical marker on a chart, from the axis up to the curve.
struct Marker {
    double at = 0.0;
    double top = 0.0;
};

// A massive object's graph and values at the start speed.
struct MassiveChoice {
    std::string speedText;
    std::vector<CurvePoint> relativistic;
    std::vector<CurvePoint> classic;
    Marker marker;
    MassiveReadoutTexts values;
    std::string deBroglieWavelengthText;
    std::string deBroglieFrequencyText;
};
MassiveChoice ChooseMassiveObject(MomentumState& state, MassiveObject object, Graph graph);

// The photon's graph and values at the start frequency, at the speed of light.
struct PhotonChoice {
    std::string speedText;
    std::string wavelengthText;
    std::vector<CurvePoint> curve;
    Marker marker;
    MassiveReadoutTexts values;
};
PhotonChoice ChoosePhoton(MomentumState& state, Graph graph);

// A speed from the slider, rounded to hundredths. With a massive object's chart on show,
// its values and marker at that speed; the de Broglie readouts in any case (at rest mass 0
// without such a chart).
struct SpeedReadouts {
    std::string speedText;
    std::optional<MassiveReadoutTexts> values;
    std::optional<Marker> marker;
    std::string deBroglieWavelengthText;
    std::string deBroglieFrequencyText;
};
SpeedReadouts SpeedStep(MomentumState& state, double slider, const MassiveObject* shown,
                        Graph graph);

// A frequency from the slider: the photon's wavelength, marker and values at it.
struct FrequencyReadouts {
    std::string frequencyText;
    std::string wavelengthText;
    Marker marker;
    MassiveReadoutTexts values;
};
FrequencyReadouts FrequencyStep(MomentumState& state, double slider, Graph graph);

} // namespace momentum
