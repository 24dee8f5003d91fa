#pragma once

// Constants, object catalogue, curves and values at a selected speed or frequency of the
// relativistic momentum and energy simulation. Plain C++: the screen calls it and writes
// what it returns; tests call it without a window.
//
// The screen owns one MomentumState and hands it to these functions, so two screens never
// see each other's values.
//
// Arithmetic is done in long double (the 80-bit extended type) and every stored value is a
// double, read back as a double by the steps that follow; each readout's last digit
// depends on where that rounding happens.

#include <array>
#include <string_view>
#include <vector>

namespace momentum
{

// Values written into the formulas, in extended precision.
inline constexpr long double PlanckConstantValue = 6.62607015e-34L; // J*s
inline constexpr long double SpeedOfLightValue = 299792458.0L;      // m/s, photon wavelength
inline constexpr long double ElementaryCharge = 1.602176634e-19L;   // J per eV
// Eight significant digits: the factor of the curves and the MeV readouts. It is not the
// same as 1 / ElementaryCharge, which the conversion label shows at full precision.
inline constexpr long double MeVPerJoule = 6.2415096e12L;
inline constexpr long double EVPerJoule = 6.2415096e18L;

inline constexpr long double MassElectron = 9.1093837015e-31L; // kg
inline constexpr long double MassProton = 1.67262192369e-27L;  // kg
inline constexpr long double MassNeutron = 1.67492749804e-27L; // kg
inline constexpr long double MassSun = 1.989e30L;              // kg

// Everything the screen computes, as the last step left it. A new screen starts from a new
// state; the doubles are stored where the steps store them, since the last digits of the
// readouts depend on where an extended result is rounded.
struct MomentumState {
    double speedOfLight = 0.0;
    double planckConstant = 0.0;
    double massAlphaParticle = 0.0; // twice the proton plus twice the neutron, no binding energy
    double massOneKgObject = 0.0;
    double selectedSpeed = 0.0; // fraction of c
    double selectedGamma = 0.0;
    double selectedMomentum = 0.0; // kg*m/s, never scaled
    double selectedClassicMomentum = 0.0;
    double selectedKineticEnergy = 0.0; // J
    double selectedClassicKineticEnergy = 0.0;
    double deBroglieWavelength = 0.0; // m
    double deBroglieFrequency = 0.0;  // Hz
    double photonFrequency = 0.0;     // THz
    double photonWavelength = 0.0;    // nm
    double photonEnergy = 0.0;        // J
};

// The six objects with a rest mass, in the order the speed slider looks for a shown chart.
enum class MassiveObject { Electron, Proton, Neutron, AlphaParticle, OneKgObject, Sun };
inline constexpr std::array<MassiveObject, 6> kMassiveObjects = {
    MassiveObject::Electron,      MassiveObject::Proton,      MassiveObject::Neutron,
    MassiveObject::AlphaParticle, MassiveObject::OneKgObject, MassiveObject::Sun};

enum class Graph { Momentum, KineticEnergy };

struct MassiveObjectTraits {
    std::string_view name; // as it appears in titles and captions
    long double momentumScale;
    long double energyFactor; // from joule to the unit of the energy curve
};
const MassiveObjectTraits& Traits(MassiveObject object);

// The object's mass in kg: a fixed constant, or the state's double for the alpha particle
// and the 1 kg object.
long double Mass(const MomentumState& state, MassiveObject object);

// speedOfLight, planckConstant, massOneKgObject and massAlphaParticle, in that order.
void InitializeConstants(MomentumState& state);

// speedOfLight^2 / ElementaryCharge * mass / 1e6, left to right.
long double MassInMeV(const MomentumState& state, long double massKg);

struct CurvePoint {
    double x;
    double y;
};

// The speeds both curves of every graph are sampled at: from 0 in steps of 0.0001 added to
// a running double while it stays at most 1. The accumulated rounding error keeps the last
// sample (0.9999999999999062) below 1, where gamma would be infinite.
const std::vector<double>& SpeedSamples();

// Fills both curves of one graph, replacing what the vectors held.
void SampleMassiveCurves(const MomentumState& state, MassiveObject object, Graph graph,
                         std::vector<CurvePoint>& relativistic, std::vector<CurvePoint>& classic);

// Gamma, momenta and kinetic energies at selectedSpeed, stored into the state.
// An object choice multiplies the momentum as m*gamma*beta*c; the speed slider keeps the
// order gamma*m*beta*c for the alpha particle and the 1 kg object, which can differ in the
// last bit. Returns the mass used, rounded to double.
enum class FactorOrder { Choice, Slider };
double ComputeSelectedValues(MomentumState& state, MassiveObject object, FactorOrder order);

// Height of the marker's upper point on the object's curve of the given graph.
double MarkerTop(const MomentumState& state, MassiveObject object, Graph graph);

// De Broglie wavelength and frequency from selectedMomentum and selectedSpeed. At speed 0
// the wavelength is infinite and the frequency is the rest-energy frequency of
// restMass (the mass the last computation used; 0 when there was none).
void ComputeDeBroglie(MomentumState& state, double restMass);

// Photon, frequencies in THz.
inline constexpr int kPhotonCurvePoints = 1000;
// The photon's momentum curve is drawn in units of 1e-27 kg*m/s.
inline constexpr long double kPhotonMomentumScale = 1e27L;
long double PhotonMomentum(const MomentumState& state, long double frequency); // kg*m/s
long double PhotonEnergyJoule(long double frequency);                          // J
long double PhotonWavelengthNm(long double frequency);
// Momentum in kg*m/s * 1e27 or energy in eV at 5, 10, ... 5000 THz. The energy curve
// leaves its last point's value in photonEnergy.
void SamplePhotonCurve(MomentumState& state, Graph graph, std::vector<CurvePoint>& curve);
// Height of the photon marker's upper point on the curve of the graph: the momentum at
// photonFrequency, or photonEnergy (joule, as stored) in eV.
double PhotonMarkerTop(const MomentumState& state, Graph graph);

} // namespace momentum
