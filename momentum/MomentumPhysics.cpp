/*
 * Does the relativistic momentum and energy arithmetic on a caller-owned MomentumState: masses and
 * chart scales per object, sampled curves, values at the selected speed, de Broglie quantities and
 * photon quantities. InitializeConstants must run first, since Mass, MassInMeV and the photon
 * momentum read speedOfLight, the alpha mass and the 1 kg mass from the state, which start at
 * zero. ComputeSelectedValues then fills the selected fields that MarkerTop and ComputeDeBroglie
 * read. The photon energy curve leaves a value in photonEnergy that PhotonMarkerTop later reads.
 */
#include "momentum/MomentumPhysics.h"

#include <cmath>

namespace momentum
{

namespace
{
// Converts THz to Hz.
constexpr long double kTeraHertz = 1000000000000.0L;
// With kPhotonCurvePoints at 1000, the curve runs from 5 to 5000 THz.
constexpr int kPhotonCurveStep = 5; // THz between two points of the photon curve
} // namespace

const MassiveObjectTraits& Traits(MassiveObject object)
{
    // Rows follow MassiveObject's order, because the enumerator's value is the index.
    // momentumScale turns kg*m/s into chart units; for the electron, 1e21. An energyFactor of
    // MeVPerJoule plots the particles in MeV, and 1 keeps the 1 kg object and the Sun in joule,
    // which EnergyText tests for.
    static const MassiveObjectTraits traits[] = {
        {"Electron", 1e21L, MeVPerJoule}, {"Proton", 1e18L, MeVPerJoule},
        {"Neutron", 1e18L, MeVPerJoule},  {"Alpha particle", 1e18L, MeVPerJoule},
        {"1 kg object", 1.0L, 1.0L},      {"Sun", 1.0L, 1.0L},
    };
    return traits[static_cast<int>(object)];
}

long double Mass(const MomentumState& state, MassiveObject object)
{
    switch (object) {
    case MassiveObject::Electron:
        return MassElectron;
    case MassiveObject::Proton:
        return MassProton;
    case MassiveObject::Neutron:
        return MassNeutron;
    case MassiveObject::AlphaParticle:
        return state.massAlphaParticle;
    case MassiveObject::OneKgObject:
        return state.massOneKgObject;
    case MassiveObject::Sun:
        return MassSun;
    }
    return 0.0L;
}

void InitializeConstants(MomentumState& state)
{
    state.speedOfLight = 299792458.0;
    state.planckConstant = 6.62607015e-34;
    state.massOneKgObject = 1.0;
    state.massAlphaParticle = 6.69509884346e-27;
}

long double MassInMeV(const MomentumState& state, long double massKg)
{
    const long double c = state.speedOfLight;
    // c²/e is eV per kg, and dividing by 1e6 gives MeV. For the electron: 5.6096e35 × 9.1094e-31 ≈
    // 5.110e5 eV, which is 0.511 MeV.
    return c * c / ElementaryCharge * massKg / 1000000.0L;
}

const std::vector<double>& SpeedSamples()
{
    // Built once, on the first call, and shared by every later call.
    static const std::vector<double> samples = [] {
        std::vector<double> result;
        // Room for 0 to 1 in steps of 0.0001, counting both ends.
        result.reserve(10001);
        // The running value must stay a double: the rounding of each addition is what
        // keeps the last sample below 1.
        for (double beta = 0.0; beta <= 1.0; beta += 0.0001)
            result.push_back(beta);
        return result;
    }();
    return samples;
}

void SampleMassiveCurves(const MomentumState& state, MassiveObject object, Graph graph,
                         std::vector<CurvePoint>& relativistic, std::vector<CurvePoint>& classic)
{
    const std::vector<double>& samples = SpeedSamples();
    // Both curves get one point per speed sample, and earlier contents are overwritten.
    relativistic.resize(samples.size());
    classic.resize(samples.size());
    const long double mass = Mass(state, object);
    const long double c = state.speedOfLight;
    // Both curves use the same factor so that they share the chart's value axis.
    const long double scale =
        graph == Graph::Momentum ? Traits(object).momentumScale : Traits(object).energyFactor;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const long double beta = samples[i];
        const long double v = beta * c;
        // This stays finite for every sample because the last sample is below 1.
        const long double gamma = 1.0L / std::sqrt(1.0L - v * v / (c * c));
        if (graph == Graph::Momentum) {
            // For the electron at beta 0.5: gamma 1.1547, momentum 1.5767e-22 kg*m/s, plotted as
            // 0.15767.
            relativistic[i] = {samples[i], static_cast<double>(mass * gamma * v * scale)};
            classic[i] = {samples[i], static_cast<double>(mass * v * scale)};
        } else {
            relativistic[i] = {samples[i],
                               static_cast<double>((gamma - 1.0L) * mass * (c * c) * scale)};
            classic[i] = {samples[i], static_cast<double>(v * v * mass / 2.0L * scale)};
        }
    }
}

double ComputeSelectedValues(MomentumState& state, MassiveObject object, FactorOrder order)
{
    const long double mass = Mass(state, object);
    const long double c = state.speedOfLight;
    const long double beta = state.selectedSpeed;
    // Written as (beta*c)^2 / (c*c): at beta = 1 the quotient is exactly 1, so gamma and
    // everything built on it become infinite instead of merely huge.
    state.selectedGamma =
        static_cast<double>(1.0L / std::sqrt(1.0L - (beta * c) * (beta * c) / (c * c)));
    // Gamma is read back from the stored double. The momentum and energies therefore use the
    // rounded gamma, as the readouts do.
    const long double gamma = state.selectedGamma;
    // Every other object, and any call with the Choice order, multiplies m*gamma first.
    const bool gammaFirst =
        order == FactorOrder::Slider &&
        (object == MassiveObject::AlphaParticle || object == MassiveObject::OneKgObject);
    state.selectedMomentum =
        static_cast<double>(gammaFirst ? gamma * mass * beta * c : mass * gamma * beta * c);
    // The classic values do not depend on gamma, so they stay finite at beta 1.
    state.selectedClassicMomentum = static_cast<double>(mass * beta * c);
    state.selectedKineticEnergy = static_cast<double>((gamma - 1.0L) * mass * (c * c));
    state.selectedClassicKineticEnergy = static_cast<double>((beta * c) * (beta * c) * mass / 2.0L);
    // Callers can pass this as ComputeDeBroglie's restMass.
    return static_cast<double>(mass);
}

// Uses the values ComputeSelectedValues stored, times the same factor as the curves, so the
// marker's top lies on the relativistic curve.
double MarkerTop(const MomentumState& state, MassiveObject object, Graph graph)
{
    if (graph == Graph::Momentum)
        return static_cast<double>(state.selectedMomentum * Traits(object).momentumScale);
    return static_cast<double>(state.selectedKineticEnergy * Traits(object).energyFactor);
}

void ComputeDeBroglie(MomentumState& state, double restMass)
{
    const long double c = state.speedOfLight;
    const long double beta = state.selectedSpeed;
    state.deBroglieWavelength = static_cast<double>(PlanckConstantValue / state.selectedMomentum);
    if (beta > 0.0L) {
        // Since lambda = h/(gamma*m*beta*c), this equals gamma*m*c²/h, the frequency of the total
        // energy. As beta approaches 0 it tends to the rest-energy value of the else branch.
        state.deBroglieFrequency =
            static_cast<double>(c * c / (beta * c * state.deBroglieWavelength));
    } else {
        // At rest the wavelength is infinite and c^2/(beta*c*lambda) undefined; the object
        // still has its rest energy m*c^2, whose frequency is what remains.
        state.deBroglieFrequency =
            static_cast<double>(c * c * static_cast<long double>(restMass) / state.planckConstant);
    }
}

long double PhotonMomentum(const MomentumState& state, long double frequency)
{
    // p = h*f/c, with f converted from THz to Hz and c taken from the state.
    return PlanckConstantValue * frequency * kTeraHertz / state.speedOfLight;
}

long double PhotonEnergyJoule(long double frequency)
{
    return PlanckConstantValue * frequency * kTeraHertz;
}

long double PhotonWavelengthNm(long double frequency)
{
    // λ = c/f in metres, then in nm. For 2500 THz: 299792458 / 2.5e15 = 1.1992e-7 m, which is
    // 119.92 nm.
    return SpeedOfLightValue / (kTeraHertz * frequency) / 1e-09L;
}

void SamplePhotonCurve(MomentumState& state, Graph graph, std::vector<CurvePoint>& curve)
{
    curve.resize(kPhotonCurvePoints);
    // Starts at i = 1, so the first point is 5 THz and frequency 0 is never sampled.
    for (int i = 1; i <= kPhotonCurvePoints; ++i) {
        const long double frequency = kPhotonCurveStep * i;
        double value;
        if (graph == Graph::Momentum) {
            value = static_cast<double>(PhotonMomentum(state, frequency) * kPhotonMomentumScale);
        } else {
            // Each point overwrites state.photonEnergy, so after the loop it holds the 5000 THz
            // point's value in eV.
            state.photonEnergy = static_cast<double>(PhotonEnergyJoule(frequency) * EVPerJoule);
            value = state.photonEnergy;
        }
        curve[static_cast<std::size_t>(i - 1)] = {static_cast<double>(frequency), value};
    }
}

double PhotonMarkerTop(const MomentumState& state, Graph graph)
{
    if (graph == Graph::Momentum)
        return static_cast<double>(PhotonMomentum(state, state.photonFrequency) *
                                   kPhotonMomentumScale);
    // This depends on what was last stored in photonEnergy. PhotonCurveReadingAt stores the joule
    // energy just before calling here.
    return static_cast<double>(state.photonEnergy * EVPerJoule);
}

} // namespace momentum
