// The momentum simulation's constants, curves and values without a window.

#include "momentum/MomentumPhysics.h"
#include "momentum/MomentumReadouts.h"

#include <QTest>
#include <cmath>

using namespace momentum;

// Checks the momentum physics functions directly, with no window. Each case rebuilds a
// MomentumState through InitializeConstants, then calls the sampling, selection, de Broglie and
// text functions and compares their results with fixed numbers and strings. The curve cases read
// speeds from SampleMassiveCurves' own x values, pass them to ComputeSelectedValues and MarkerTop,
// and so tie the marker to the curve point by point. The metatype declarations let MassiveObject
// and Graph values sit in QTest data columns.
Q_DECLARE_METATYPE(momentum::MassiveObject)
Q_DECLARE_METATYPE(momentum::Graph)

namespace
{
// Relative comparison: the allowed gap scales with |expected|, so an expected value of 0 passes
// only on an exact match. For example, CloseTo(1.00005, 1.0, 1e-4) holds because the gap 5e-5 is
// at most 1e-4 × 1.
bool CloseTo(double actual, double expected, double relative)
{
    return std::abs(actual - expected) <= relative * std::abs(expected);
}
} // namespace

class MomentumPhysicsTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every case and rebuilt in init, so values such as selectedSpeed left by one case
    // never reach the next.
    MomentumState state;

private Q_SLOTS:
    // Every case starts from a new screen's state, as the screen makes it.
    void init()
    {
        // Assigning a fresh state first drops earlier results. InitializeConstants must run after
        // it because the functions below take their constants, such as massAlphaParticle, from the
        // state.
        state = MomentumState();
        InitializeConstants(state);
    }

    void speedSamplesStopShortOfLightSpeed()
    {
        const std::vector<double>& samples = SpeedSamples();
        // There are 10001 samples, and index 100 is treated below as 1% of c.
        QCOMPARE(samples.size(), std::size_t(10001));
        QCOMPARE(samples.front(), 0.0);
        // The last sample is below 1, so no curve point reaches an infinite gamma. The exact value
        // is compared, with no tolerance.
        QCOMPARE(samples.back(), 0.9999999999999062);
        // Ascending order matters because the curve cases pair relativistic[i] with classic[i] at
        // the same index.
        QVERIFY(std::is_sorted(samples.begin(), samples.end()));
    }

    void curvesOfEveryObject_data()
    {
        QTest::addColumn<MassiveObject>("object");
        QTest::addColumn<Graph>("graph");
        const struct {
            const char* name;
            MassiveObject object;
        } objects[] = {
            {"electron", MassiveObject::Electron}, {"proton", MassiveObject::Proton},
            {"neutron", MassiveObject::Neutron},   {"alpha", MassiveObject::AlphaParticle},
            {"1 kg", MassiveObject::OneKgObject},  {"Sun", MassiveObject::Sun}};
        // Adds two rows per object, one for each graph, which gives 12 rows in all.
        for (const auto& o : objects) {
            QTest::addRow("%s momentum", o.name) << o.object << Graph::Momentum;
            QTest::addRow("%s energy", o.name) << o.object << Graph::KineticEnergy;
        }
    }

    // Both curves start at the origin and stay finite; and wherever the slider can stop,
    // the marker computed from the selected speed ends on the relativistic curve.
    void curvesOfEveryObject()
    {
        QFETCH(MassiveObject, object);
        QFETCH(Graph, graph);
        // Starts with a stray point, so the size check below shows that SampleMassiveCurves
        // replaces its output rather than appending to it.
        std::vector<CurvePoint> relativistic{{9.0, 9.0}};
        std::vector<CurvePoint> classic;
        SampleMassiveCurves(state, object, graph, relativistic, classic);
        QCOMPARE(relativistic.size(), std::size_t(10001));
        QCOMPARE(classic.size(), std::size_t(10001));
        QCOMPARE(relativistic.front().y, 0.0);
        QCOMPARE(classic.front().y, 0.0);
        QCOMPARE(relativistic.back().x, 0.9999999999999062);
        for (std::size_t i = 0; i < relativistic.size(); ++i) {
            QVERIFY(std::isfinite(relativistic[i].y));
            // At every index the relativistic value is at least the classic one, because both
            // curves are sampled at the same speeds.
            QVERIFY(relativistic[i].y >= classic[i].y);
        }
        // The energy marker starts from gamma stored as a double, so gamma - 1 keeps fewer
        // digits at low speed than the curve's extended value.
        const double tolerance = graph == Graph::Momentum ? 1e-15 : 1e-9;
        // Checks indices 100, 200 … 9900. The rest point at index 0 and the last sample are not
        // part of this loop.
        for (std::size_t i = 100; i < relativistic.size() - 1; i += 100) {
            // Uses the curve's own x value, so the marker and the curve start from the same double
            // speed.
            state.selectedSpeed = relativistic[i].x;
            ComputeSelectedValues(state, object, FactorOrder::Slider);
            QVERIFY2(CloseTo(MarkerTop(state, object, graph), relativistic[i].y, tolerance),
                     qPrintable(QString::number(state.selectedSpeed)));
        }
    }

    void classicCurveIsTheLowSpeedLimit()
    {
        std::vector<CurvePoint> relativistic;
        std::vector<CurvePoint> classic;
        SampleMassiveCurves(state, MassiveObject::Proton, Graph::KineticEnergy, relativistic,
                            classic);
        // At 1% of c, (gamma - 1) m c^2 and m v^2 / 2 agree to within 3/4 beta^2.
        QVERIFY(CloseTo(relativistic[100].y, classic[100].y, 1e-4));
        // At index 9000 the two curves differ by more than half of the classic value.
        QVERIFY(!CloseTo(relativistic[9000].y, classic[9000].y, 0.5));
    }

    void valuesAtTheEndsOfTheSpeedRange()
    {
        // At exactly c, gamma is +infinity, so momentum and energy are infinite while the classic
        // momentum stays finite.
        state.selectedSpeed = 1.0;
        ComputeSelectedValues(state, MassiveObject::Electron, FactorOrder::Slider);
        QVERIFY(std::isinf(state.selectedGamma) && state.selectedGamma > 0);
        QVERIFY(std::isinf(state.selectedMomentum));
        QVERIFY(std::isinf(state.selectedKineticEnergy));
        QVERIFY(std::isfinite(state.selectedClassicMomentum));
        // With infinite momentum the de Broglie wavelength comes out as 0 and the frequency as
        // infinity.
        ComputeDeBroglie(state, static_cast<double>(MassElectron));
        QCOMPARE(state.deBroglieWavelength, 0.0);
        QVERIFY(std::isinf(state.deBroglieFrequency));

        // ComputeSelectedValues returns the object's mass, which is passed on to ComputeDeBroglie
        // below.
        state.selectedSpeed = 0.0;
        const double mass =
            ComputeSelectedValues(state, MassiveObject::Electron, FactorOrder::Slider);
        QCOMPARE(state.selectedGamma, 1.0);
        QCOMPARE(state.selectedMomentum, 0.0);
        ComputeDeBroglie(state, mass);
        // Zero momentum gives an infinite wavelength.
        QVERIFY(std::isinf(state.deBroglieWavelength));
        // The rest energy m c^2 over h.
        QVERIFY(CloseTo(state.deBroglieFrequency, 1.2355899e20, 1e-7));
        // A mass of 0 gives a frequency of 0.
        ComputeDeBroglie(state, 0.0);
        QCOMPARE(state.deBroglieFrequency, 0.0);
    }

    // The choice and the slider multiply the momentum in different orders for two objects;
    // both must describe the same momentum.
    void factorOrdersAgree_data()
    {
        QTest::addColumn<MassiveObject>("object");
        QTest::newRow("alpha") << MassiveObject::AlphaParticle;
        QTest::newRow("1 kg") << MassiveObject::OneKgObject;
    }

    void factorOrdersAgree()
    {
        QFETCH(MassiveObject, object);
        // Runs the speeds 0.01 to 0.99 in steps of 0.01; the two multiplication orders must agree
        // at each one.
        for (int hundredths = 1; hundredths < 100; ++hundredths) {
            state.selectedSpeed = hundredths / 100.0;
            ComputeSelectedValues(state, object, FactorOrder::Choice);
            const double choice = state.selectedMomentum;
            ComputeSelectedValues(state, object, FactorOrder::Slider);
            // A tolerance of 1e-15 allows only a last-bit difference between the two orders.
            QVERIFY(CloseTo(state.selectedMomentum, choice, 1e-15));
        }
    }

    void massTable_data()
    {
        QTest::addColumn<double>("mass");
        QTest::addColumn<QString>("kilogram");
        QTest::addColumn<QString>("megaElectronVolt");
        // Each row holds a mass as a double and the four-digit E-format texts that MassRow must
        // give for kilograms and MeV/c².
        QTest::newRow("photon") << 0.0 << "0.0000E+00"
                                << "0.0000E+00";
        QTest::newRow("electron") << double(MassElectron) << "9.1094E-31"
                                  << "5.1100E-01";
        QTest::newRow("proton") << double(MassProton) << "1.6726E-27"
                                << "9.3827E+02";
        QTest::newRow("neutron") << double(MassNeutron) << "1.6749E-27"
                                 << "9.3957E+02";
        QTest::newRow("1 kg") << 1.0 << "1.0000E+00"
                              << "5.6096E+29";
        QTest::newRow("Sun") << double(MassSun) << "1.9890E+30"
                             << "1.1157E+60";
    }

    void massTable()
    {
        QFETCH(double, mass);
        QFETCH(QString, kilogram);
        QFETCH(QString, megaElectronVolt);
        const MassRowTexts row = MassRow(state, mass);
        QCOMPARE(QString::fromStdString(row.kilogram), kilogram);
        QCOMPARE(QString::fromStdString(row.megaElectronVolt), megaElectronVolt);
    }

    void alphaParticleHasNoBindingEnergy()
    {
        // The alpha mass equals two proton masses plus two neutron masses, rounded to double and
        // widened back to long double, with nothing subtracted.
        QCOMPARE(Mass(state, MassiveObject::AlphaParticle),
                 static_cast<long double>(static_cast<double>(2 * MassProton + 2 * MassNeutron)));
        QVERIFY(CloseTo(static_cast<double>(MassInMeV(state, state.massAlphaParticle)), 3755.6750,
                        1e-7));
    }

    void conversionLabelsUseFullPrecision()
    {
        const ConversionTexts texts = Conversions(state);
        // The labels show four digits after the point, with two spaces before the unit.
        QCOMPARE(QString::fromStdString(texts.kilogram),
                 QStringLiteral(u"1 kg = 5.6096E+35  eV/c²"));
        QCOMPARE(QString::fromStdString(texts.electronVoltC2),
                 QStringLiteral(u"1 eV/c² = 1.7827E-36  kg"));
        QCOMPARE(QString::fromStdString(texts.joule), QStringLiteral("1 Joule = 6.2415E+18  eV"));
        QCOMPARE(QString::fromStdString(texts.electronVolt),
                 QStringLiteral("1 eV = 1.6022E-19  Joule"));
        // The label's 1 / e is not the eight-digit factor the energy readouts use.
        QVERIFY(1.0L / ElementaryCharge != EVPerJoule);
    }

    void photonCurves_data()
    {
        QTest::addColumn<Graph>("graph");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        // The expected heights are the ones at the first x (5) and the last x (5000).
        QTest::newRow("momentum") << Graph::Momentum << 0.0111 << 11.05;
        QTest::newRow("energy") << Graph::KineticEnergy << 0.0207 << 20.68;
    }

    void photonCurves()
    {
        QFETCH(Graph, graph);
        QFETCH(double, first);
        QFETCH(double, last);
        std::vector<CurvePoint> curve;
        SamplePhotonCurve(state, graph, curve);
        // 1000 points from 5 to 5000 put point k at x = 5(k + 1), so curve[499] sits at 2500,
        // which is 500 times the first x.
        QCOMPARE(curve.size(), std::size_t(1000));
        QCOMPARE(curve.front().x, 5.0);
        QCOMPARE(curve.back().x, 5000.0);
        QVERIFY(CloseTo(curve.front().y, first, 0.005));
        QVERIFY(CloseTo(curve.back().y, last, 0.001));
        // The curve is a straight line through the origin: p = h f / c, E = h f.
        QVERIFY(CloseTo(curve[499].y, 500 * curve.front().y, 1e-12));
    }

    void photonWavelength()
    {
        // 2500 gives 119.9169832 nm, which is compared exactly after narrowing to double.
        QCOMPARE(static_cast<double>(PhotonWavelengthNm(2500)), 119.9169832);
        // The text rounds to two decimals and puts the given spacer between the number and "nm".
        QCOMPARE(QString::fromStdString(PhotonWavelengthText(119.9169832, "     ")),
                 QStringLiteral("119.92     nm"));
    }
};

// No QApplication is created, because none of these cases makes a widget.
QTEST_APPLESS_MAIN(MomentumPhysicsTest)
#include "tst_momentumphysics.moc"
