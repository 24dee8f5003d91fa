#include "momentum/MomentumReadouts.h"

#include "common/DisplayFormats.h"

namespace momentum
{

namespace
{
// Five significant digits, at least two exponent digits: every scientific readout.
std::string Scientific(long double x)
{
    return FormatExponent(x, 5, 2);
}

const std::string kNotApplicable = "N/A";
} // namespace

std::string SpeedText(double beta)
{
    return FormatFixed(beta, 3, 2) + " c";
}

MassiveReadoutTexts MassiveReadouts(const MomentumState& state)
{
    return {
        Scientific(state.selectedMomentum),
        Scientific(state.selectedClassicMomentum),
        Scientific(state.selectedKineticEnergy) + "   Joule",
        Scientific(state.selectedKineticEnergy * MeVPerJoule) + "   MeV",
        Scientific(state.selectedClassicKineticEnergy) + "   Joule",
        Scientific(state.selectedClassicKineticEnergy * MeVPerJoule) + "   MeV",
    };
}

std::string DeBroglieWavelengthText(const MomentumState& state)
{
    return Scientific(state.deBroglieWavelength) + "     m";
}

std::string DeBroglieFrequencyText(const MomentumState& state)
{
    return Scientific(state.deBroglieFrequency) + "     Hz";
}

MassiveReadoutTexts PhotonReadouts(long double momentum, double energyJoule)
{
    return {
        Scientific(momentum),
        kNotApplicable,
        Scientific(energyJoule) + "   Joule",
        Scientific(energyJoule * EVPerJoule) + "   eV",
        kNotApplicable,
        kNotApplicable,
    };
}

std::string PhotonFrequencySliderText(double frequency)
{
    return FormatFixed(frequency, 6, 0) + " THz";
}

std::string PhotonFrequencyChoiceText(double frequency)
{
    return FormatGeneral(frequency) + "     THz";
}

std::string PhotonWavelengthText(double wavelength, std::string_view gap)
{
    return FormatFixed(wavelength, 5, 2) + std::string(gap) + "nm";
}

MassRowTexts MassRow(const MomentumState& state, long double massKg)
{
    return {Scientific(massKg), Scientific(MassInMeV(state, massKg))};
}

ConversionTexts Conversions(const MomentumState& state)
{
    const long double c = state.speedOfLight;
    return {
        "1 kg = " + Scientific(c * c / ElementaryCharge) + "  eV/c\u00B2",
        "1 eV/c\u00B2 = " + Scientific(ElementaryCharge / (c * c)) + "  kg",
        "1 Joule = " + Scientific(1.0L / ElementaryCharge) + "  eV",
        "1 eV = " + Scientific(ElementaryCharge) + "  Joule",
    };
}

} // namespace momentum
