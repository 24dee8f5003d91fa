#include "momentum/MomentumPhysics.h"

#include <cmath>

namespace uSRRelativisticMomentum
{

double SpeedOfLight = 0.0;
double PlanckConstant = 0.0;
double MassAlphaParticle = 0.0;
double MassOneKgObject = 0.0;
double SelectedSpeed = 0.0;
double SelectedGamma = 0.0;
double SelectedMomentum = 0.0;
double SelectedClassicMomentum = 0.0;
double SelectedKineticEnergy = 0.0;
double SelectedClassicKineticEnergy = 0.0;
double DeBroglieWavelength = 0.0;
double DeBroglieFrequency = 0.0;
double PhotonFrequency = 0.0;
double PhotonWavelength = 0.0;
double PhotonEnergy = 0.0;

namespace
{
constexpr long double kTeraHertz = 1000000000000.0L;
constexpr long double kPhotonMomentumScale = 1e27L;
constexpr int kPhotonCurveStep = 5; // THz between two points of the photon curve
} // namespace

const MassiveObjectTraits& Traits(MassiveObject object)
{
    static const MassiveObjectTraits traits[] = {
        {"Electron", 1e21L, MeVPerJoule}, {"Proton", 1e18L, MeVPerJoule},
        {"Neutron", 1e18L, MeVPerJoule},  {"Alpha particle", 1e18L, MeVPerJoule},
        {"1 kg object", 1.0L, 1.0L},      {"Sun", 1.0L, 1.0L},
    };
    return traits[static_cast<int>(object)];
}

long double Mass(MassiveObject object)
{
    switch (object) {
    case MassiveObject::Electron:
        return MassElectron;
    case MassiveObject::Proton:
        return MassProton;
    case MassiveObject::Neutron:
        return MassNeutron;
    case MassiveObject::AlphaParticle:
        return MassAlphaParticle;
    case MassiveObject::OneKgObject:
        return MassOneKgObject;
    case MassiveObject::Sun:
        return MassSun;
    }
    return 0.0L;
}

void InitializeConstants()
{
    SpeedOfLight = 299792458.0;
    PlanckConstant = 6.62607015e-34;
    MassOneKgObject = 1.0;
    MassAlphaParticle = 6.69509884346e-27;
}

long double MassInMeV(long double massKg)
{
    const long double c = SpeedOfLight;
    return c * c / ElementaryCharge * massKg / 1000000.0L;
}

const std::vector<double>& SpeedSamples()
{
    static const std::vector<double> samples = [] {
        std::vector<double> result;
        result.reserve(10001);
        // The running value must stay a double: the rounding of each addition is what
        // keeps the last sample below 1.
        for (double beta = 0.0; beta <= 1.0; beta += 0.0001)
            result.push_back(beta);
        return result;
    }();
    return samples;
}

void SampleMassiveCurves(MassiveObject object, Graph graph, std::vector<CurvePoint>& relativistic,
                         std::vector<CurvePoint>& classic)
{
    const std::vector<double>& samples = SpeedSamples();
    relativistic.resize(samples.size());
    classic.resize(samples.size());
    const long double mass = Mass(object);
    const long double c = SpeedOfLight;
    const long double scale =
        graph == Graph::Momentum ? Traits(object).momentumScale : Traits(object).energyFactor;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const long double beta = samples[i];
        const long double v = beta * c;
        const long double gamma = 1.0L / std::sqrt(1.0L - v * v / (c * c));
        if (graph == Graph::Momentum) {
            relativistic[i] = {samples[i], static_cast<double>(mass * gamma * v * scale)};
            classic[i] = {samples[i], static_cast<double>(mass * v * scale)};
        } else {
            relativistic[i] = {samples[i],
                               static_cast<double>((gamma - 1.0L) * mass * (c * c) * scale)};
            classic[i] = {samples[i], static_cast<double>(v * v * mass / 2.0L * scale)};
        }
    }
}

double ComputeSelectedValues(MassiveObject object, FactorOrder order)
{
    const long double mass = Mass(object);
    const long double c = SpeedOfLight;
    const long double beta = SelectedSpeed;
    // Written as (beta*c)^2 / (c*c): at beta = 1 the quotient is exactly 1, so gamma and
    // everything built on it become infinite instead of merely huge.
    SelectedGamma = static_cast<double>(1.0L / std::sqrt(1.0L - (beta * c) * (beta * c) / (c * c)));
    const long double gamma = SelectedGamma;
    const bool gammaFirst =
        order == FactorOrder::Slider &&
        (object == MassiveObject::AlphaParticle || object == MassiveObject::OneKgObject);
    SelectedMomentum =
        static_cast<double>(gammaFirst ? gamma * mass * beta * c : mass * gamma * beta * c);
    SelectedClassicMomentum = static_cast<double>(mass * beta * c);
    SelectedKineticEnergy = static_cast<double>((gamma - 1.0L) * mass * (c * c));
    SelectedClassicKineticEnergy = static_cast<double>((beta * c) * (beta * c) * mass / 2.0L);
    return static_cast<double>(mass);
}

double MarkerTop(MassiveObject object, Graph graph)
{
    if (graph == Graph::Momentum)
        return static_cast<double>(SelectedMomentum * Traits(object).momentumScale);
    return static_cast<double>(SelectedKineticEnergy * Traits(object).energyFactor);
}

void ComputeDeBroglie(double restMass)
{
    const long double c = SpeedOfLight;
    const long double beta = SelectedSpeed;
    DeBroglieWavelength = static_cast<double>(PlanckConstantValue / SelectedMomentum);
    if (beta > 0.0L) {
        DeBroglieFrequency = static_cast<double>(c * c / (beta * c * DeBroglieWavelength));
    } else {
        // At rest the wavelength is infinite and c^2/(beta*c*lambda) undefined; the object
        // still has its rest energy m*c^2, whose frequency is what remains.
        DeBroglieFrequency =
            static_cast<double>(c * c * static_cast<long double>(restMass) / PlanckConstant);
    }
}

long double PhotonMomentum(long double frequency)
{
    return PlanckConstantValue * frequency * kTeraHertz / SpeedOfLight;
}

long double PhotonEnergyJoule(long double frequency)
{
    return PlanckConstantValue * frequency * kTeraHertz;
}

long double PhotonWavelengthNm(long double frequency)
{
    return SpeedOfLightValue / (kTeraHertz * frequency) / 1e-09L;
}

void SamplePhotonCurve(Graph graph, std::vector<CurvePoint>& curve)
{
    curve.resize(kPhotonCurvePoints);
    for (int i = 1; i <= kPhotonCurvePoints; ++i) {
        const long double frequency = kPhotonCurveStep * i;
        double value;
        if (graph == Graph::Momentum) {
            value = static_cast<double>(PhotonMomentum(frequency) * kPhotonMomentumScale);
        } else {
            PhotonEnergy = static_cast<double>(PhotonEnergyJoule(frequency) * EVPerJoule);
            value = PhotonEnergy;
        }
        curve[static_cast<std::size_t>(i - 1)] = {static_cast<double>(frequency), value};
    }
}

double PhotonMarkerTop(Graph graph)
{
    if (graph == Graph::Momentum)
        return static_cast<double>(PhotonMomentum(PhotonFrequency) * kPhotonMomentumScale);
    return static_cast<double>(PhotonEnergy * EVPerJoule);
}

} // namespace uSRRelativisticMomentum
