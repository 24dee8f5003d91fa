#pragma once

// The texts of the momentum screen's readouts and labels, built from the screen's state with
// the display format helpers. Plain C++; the screen only puts them into its fields.

#include "momentum/MomentumPhysics.h"

#include <string>

namespace momentum
{

// "0.95 c"
std::string SpeedText(double beta);

// The six momentum and kinetic energy fields at the selected speed of a massive object:
// both momenta without a unit, both kinetic energies in joule and in MeV.
struct MassiveReadoutTexts {
    std::string momentum;
    std::string classicMomentum;
    std::string kineticEnergyJoule;
    std::string kineticEnergyMeV;
    std::string classicKineticEnergyJoule;
    std::string classicKineticEnergyMeV;
};
MassiveReadoutTexts MassiveReadouts(const MomentumState& state);

// De Broglie wavelength in m and frequency in Hz from the state.
std::string DeBroglieWavelengthText(const MomentumState& state);
std::string DeBroglieFrequencyText(const MomentumState& state);

// The same six fields for the photon at a frequency: its momentum and energy (in joule and
// in eV), and "N/A" where a photon has no classic value.
MassiveReadoutTexts PhotonReadouts(long double momentum, double energyJoule);

// Photon frequency and wavelength fields.
std::string PhotonFrequencySliderText(double frequency);                   // "2500 THz"
std::string PhotonFrequencyChoiceText(double frequency);                   // "2500     THz"
std::string PhotonWavelengthText(double wavelength, std::string_view gap); // "119.92" + gap + "nm"

// A curve's value as the chart's read-out shows it: its height on the chart, in the chart's
// scaled units, and its text in the readouts' format with the graph's unit. The values are
// those the readouts show once the slider is at that speed or frequency.
struct CurveReading {
    double height = 0.0;
    std::string text;
};
struct MassiveCurveReadings {
    CurveReading relativistic;
    CurveReading classic;
};
MassiveCurveReadings MassiveCurveReadingsAt(const MomentumState& state, MassiveObject object,
                                            Graph graph, double speed);
CurveReading PhotonCurveReadingAt(const MomentumState& state, Graph graph, double frequency);
// The text of a height on an object's chart (or, without an object, the photon's), in the
// unit the readings use.
std::string MassiveChartHeightText(MassiveObject object, Graph graph, double height);
std::string PhotonChartHeightText(Graph graph, double height);

// One row of the mass table: mass in kg and in MeV/c^2.
struct MassRowTexts {
    std::string kilogram;
    std::string megaElectronVolt;
};
MassRowTexts MassRow(const MomentumState& state, long double massKg);

// The four unit conversion labels.
struct ConversionTexts {
    std::string kilogram;       // 1 kg in eV/c^2
    std::string electronVoltC2; // 1 eV/c^2 in kg
    std::string joule;          // 1 J in eV
    std::string electronVolt;   // 1 eV in J
};
ConversionTexts Conversions(const MomentumState& state);

} // namespace momentum
