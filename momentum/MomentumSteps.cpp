/*
 * Turns each user action on the momentum screen into new shared state and the texts and chart data
 * to show. Choosing an object restarts its slider value (0.95 c, or 2500 THz for the photon),
 * while the two slider steps follow a moved slider. Each step writes into the caller's
 * MomentumState and returns a plain struct. Within a step the order matters: values are computed
 * into the state before the marker and readouts that are taken from it.
 */
#include "momentum/MomentumSteps.h"

#include "common/DisplayFormats.h"

namespace momentum
{

namespace
{
// The photon's wavelength readout, as the screen writes it whenever the frequency changes.
constexpr const char* kWavelengthGap = "     ";

// The photon's energy at the selected frequency, and where its marker meets the curve.
Marker MarkPhotonFrequency(MomentumState& state, Graph graph)
{
    // Stored in the state because PhotonValues reads photonEnergy from there, so this must run
    // before PhotonValues in every step.
    state.photonEnergy = static_cast<double>(PhotonEnergyJoule(state.photonFrequency));
    return {state.photonFrequency, PhotonMarkerTop(state, graph)};
}

MassiveReadoutTexts PhotonValues(const MomentumState& state)
{
    return PhotonReadouts(PhotonMomentum(state, state.photonFrequency), state.photonEnergy);
}
} // namespace

MassiveChoice ChooseMassiveObject(MomentumState& state, MassiveObject object, Graph graph)
{
    MassiveChoice choice;
    // Any earlier slider position is dropped; each new choice starts at 0.95 c.
    state.selectedSpeed = kStartSpeed;
    choice.speedText = SpeedText(state.selectedSpeed);
    SampleMassiveCurves(state, object, graph, choice.relativistic, choice.classic);
    // Returns the rest mass the de Broglie fields use further down.
    const double mass = ComputeSelectedValues(state, object, FactorOrder::Choice);
    choice.marker = {state.selectedSpeed, MarkerTop(state, object, graph)};
    choice.values = MassiveReadouts(state);
    ComputeDeBroglie(state, mass);
    choice.deBroglieWavelengthText = DeBroglieWavelengthText(state);
    choice.deBroglieFrequencyText = DeBroglieFrequencyText(state);
    return choice;
}

PhotonChoice ChoosePhoton(MomentumState& state, Graph graph)
{
    PhotonChoice choice;
    // The photon's speed is fixed at c, shown as 1.
    state.selectedSpeed = 1.0;
    choice.speedText = SpeedText(state.selectedSpeed);
    state.photonFrequency = kStartPhotonFrequency;
    state.photonWavelength = static_cast<double>(PhotonWavelengthNm(state.photonFrequency));
    choice.wavelengthText = PhotonWavelengthText(state.photonWavelength, kWavelengthGap);
    // The energy curve leaves its last point in photonEnergy; the marker then stores the
    // energy at the selected frequency.
    SamplePhotonCurve(state, graph, choice.curve);
    choice.marker = MarkPhotonFrequency(state, graph);
    choice.values = PhotonValues(state);
    return choice;
}

SpeedReadouts SpeedStep(MomentumState& state, double slider, const MassiveObject* shown,
                        Graph graph)
{
    SpeedReadouts readouts;
    // Rounded before use, so a slider at 0.947 is shown and computed as 0.95.
    state.selectedSpeed = static_cast<double>(RoundToDecimals(slider, 2));
    readouts.speedText = SpeedText(state.selectedSpeed);
    // Stays 0 without a massive chart, giving the de Broglie readouts at rest mass 0.
    double mass = 0.0;
    if (shown) {
        mass = ComputeSelectedValues(state, *shown, FactorOrder::Slider);
        readouts.values = MassiveReadouts(state);
        readouts.marker = Marker{state.selectedSpeed, MarkerTop(state, *shown, graph)};
    }
    ComputeDeBroglie(state, mass);
    readouts.deBroglieWavelengthText = DeBroglieWavelengthText(state);
    readouts.deBroglieFrequencyText = DeBroglieFrequencyText(state);
    return readouts;
}

FrequencyReadouts FrequencyStep(MomentumState& state, double slider, Graph graph)
{
    FrequencyReadouts readouts;
    // Formatted from the raw slider value, in the slider's own text form.
    readouts.frequencyText = PhotonFrequencySliderText(slider);
    state.photonFrequency = slider;
    state.photonWavelength = static_cast<double>(PhotonWavelengthNm(state.photonFrequency));
    readouts.wavelengthText = PhotonWavelengthText(state.photonWavelength, kWavelengthGap);
    readouts.marker = MarkPhotonFrequency(state, graph);
    readouts.values = PhotonValues(state);
    return readouts;
}

} // namespace momentum
