/*
 * Turns MomentumState values into the texts of the momentum screen, through the display format
 * helpers. Scientific gives every exponent readout the same five-digit form. The curve readings
 * recompute values on a copy of the state with the slider's steps. They return both a chart
 * height, scaled as the curves are, and an unscaled text, so the pointer read-out matches what the
 * readouts would show. The chart-height texts undo that scaling.
 */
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
    // Aggregate order must follow MassiveReadoutTexts' fields. The MeV texts use the eight-digit
    // MeVPerJoule, not 1/ElementaryCharge.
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
    // Same field order as the massive readouts. The energy's second field is in eV rather than
    // MeV, and the three classic fields read N/A.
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

namespace
{
const std::string kMomentumUnit = " kg*m/s";

// The massive charts plot energy in MeV, or in joule where MeV would be out of all measure.
std::string EnergyText(MassiveObject object, long double joule)
{
    // An energyFactor of exactly 1 marks the objects whose energy curve is in joule; all others
    // are in MeV.
    return Traits(object).energyFactor == 1.0L ? Scientific(joule) + " Joule"
                                               : Scientific(joule * MeVPerJoule) + " MeV";
}
} // namespace

MassiveCurveReadings MassiveCurveReadingsAt(const MomentumState& state, MassiveObject object,
                                            Graph graph, double speed)
{
    // As the slider computes them, on a copy: the screen's state stays as the slider left it.
    MomentumState at = state;
    at.selectedSpeed = speed;
    // The Slider order makes the last bit match what the slider would store at this speed.
    ComputeSelectedValues(at, object, FactorOrder::Slider);
    const MassiveObjectTraits& traits = Traits(object);
    // The height is scaled like SampleMassiveCurves, and the text stays in kg*m/s. For the
    // electron at 0.5 c: height 0.15767, text 1.5767e-22.
    if (graph == Graph::Momentum)
        return {{static_cast<double>(at.selectedMomentum * traits.momentumScale),
                 Scientific(at.selectedMomentum) + kMomentumUnit},
                {static_cast<double>(at.selectedClassicMomentum * traits.momentumScale),
                 Scientific(at.selectedClassicMomentum) + kMomentumUnit}};
    // The energy height uses energyFactor, and the text uses MeV or joule as the chart's unit
    // does.
    return {{static_cast<double>(at.selectedKineticEnergy * traits.energyFactor),
             EnergyText(object, at.selectedKineticEnergy)},
            {static_cast<double>(at.selectedClassicKineticEnergy * traits.energyFactor),
             EnergyText(object, at.selectedClassicKineticEnergy)}};
}

CurveReading PhotonCurveReadingAt(const MomentumState& state, Graph graph, double frequency)
{
    MomentumState at = state;
    at.photonFrequency = frequency;
    // Stored in joule so that PhotonMarkerTop's photonEnergy * EVPerJoule yields the height in eV.
    // Only the copy changes.
    at.photonEnergy = static_cast<double>(PhotonEnergyJoule(frequency));
    if (graph == Graph::Momentum) {
        const long double momentum = PhotonMomentum(at, frequency);
        // The height is the momentum times 1e27, and the text is the unscaled momentum.
        return {PhotonMarkerTop(at, graph), Scientific(momentum) + kMomentumUnit};
    }
    return {PhotonMarkerTop(at, graph), Scientific(at.photonEnergy * EVPerJoule) + " eV"};
}

std::string MassiveChartHeightText(MassiveObject object, Graph graph, double height)
{
    const MassiveObjectTraits& traits = Traits(object);
    if (graph == Graph::Momentum)
        return Scientific(height / traits.momentumScale) + kMomentumUnit;
    return EnergyText(object, height / traits.energyFactor);
}

std::string PhotonChartHeightText(Graph graph, double height)
{
    if (graph == Graph::Momentum)
        return Scientific(height / kPhotonMomentumScale) + kMomentumUnit;
    // The photon energy chart is already in eV, so the height is not rescaled.
    return Scientific(height) + " eV";
}

MassRowTexts MassRow(const MomentumState& state, long double massKg)
{
    // The MeV value needs speedOfLight set in the state, or it comes out zero.
    return {Scientific(massKg), Scientific(MassInMeV(state, massKg))};
}

ConversionTexts Conversions(const MomentumState& state)
{
    const long double c = state.speedOfLight;
    // The labels use the state's c and the exact ElementaryCharge, so "1 Joule" is computed from
    // 1/e rather than from EVPerJoule.
    return {
        "1 kg = " + Scientific(c * c / ElementaryCharge) + "  eV/c\u00B2",
        "1 eV/c\u00B2 = " + Scientific(ElementaryCharge / (c * c)) + "  kg",
        "1 Joule = " + Scientific(1.0L / ElementaryCharge) + "  eV",
        "1 eV = " + Scientific(ElementaryCharge) + "  Joule",
    };
}

} // namespace momentum
