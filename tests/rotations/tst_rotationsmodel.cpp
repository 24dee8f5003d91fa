// The physics of the hyperbolic rotations screen without a window: readout texts, the
// three frames of E, and the geometry the diagram draws (ticks on the hyperbolae, the
// sector whose area is half the rapidity).
#include "rotations/RotationsModel.h"

#include <QTest>
#include <cmath>

using namespace rotations;

namespace
{
constexpr PixelPoint kOrigin{344.0f, 344.0f};
constexpr float kFrequency = 100.0f;

// A pixel back in diagram units.
long double Ct(PixelPoint p)
{
    return (static_cast<long double>(kOrigin.Y) - p.Y) / kFrequency;
}
long double X(PixelPoint p)
{
    return (static_cast<long double>(p.X) - kOrigin.X) / kFrequency;
}
QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

long double Interval(PixelPoint p)
{
    return X(p) * X(p) - Ct(p) * Ct(p);
}

RotationsState StateAt(double phi1, double phi2, SpacetimeEvent e = {1.5, 0.5})
{
    RotationsState state;
    StoreStartState(state);
    state.eventE = e;
    RapidityStep(state, phi1, phi2);
    return state;
}
} // namespace

class RotationsModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startState()
    {
        RotationsState state;
        StoreStartState(state);
        QCOMPARE(state.rapidity, 0.5);
        QCOMPARE(state.secondRapidity, 0.0);
        QCOMPARE(state.eventE.ct, 1.5);
        QCOMPARE(state.eventE.x, 0.5);
        const EventTexts texts = EventReadouts(state);
        QCOMPARE(QString::fromStdString(texts.ctPrime), QStringLiteral("1.43"));
        QCOMPARE(QString::fromStdString(texts.xPrime), QStringLiteral("-0.22"));
        QCOMPARE(QString::fromStdString(texts.interval), QStringLiteral("-2.00"));
    }

    // Slider values arrive as doubles a step's rounding away from the hundredth they mean.
    void rapiditiesAreHundredths_data()
    {
        QTest::addColumn<double>("slider");
        QTest::addColumn<double>("rapidity");
        QTest::newRow("just below") << 0.49999999999 << 0.5;
        QTest::newRow("just above") << -1.2300000001 << -1.23;
        QTest::newRow("end") << 3.0 << 3.0;
    }

    void rapiditiesAreHundredths()
    {
        QFETCH(double, slider);
        QFETCH(double, rapidity);
        const RotationsState state = StateAt(slider, slider);
        QCOMPARE(state.rapidity, rapidity);
        QCOMPARE(state.secondRapidity, rapidity);
    }

    void readoutTexts_data()
    {
        QTest::addColumn<double>("phi1");
        QTest::addColumn<double>("phi2");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("reachesLight");
        // rapidity, beta, gamma, betaGamma, doppler, area, phi2, beta2, total, composed, sum
        QTest::newRow("negative rapidity: signed area, receding Doppler factor")
            << -0.5 << 0.0
            << Texts({"φ₁ = -0.50", "β₁ = tanh φ₁ = -0.4621", "γ = cosh φ₁ = 1.1276",
                      "βγ = sinh φ₁ = -0.5211", "k = e^φ₁ = 0.6065", "area = φ₁/2 = -0.2500",
                      "φ₂ = 0.00", "β₂ = tanh φ₂ = 0.0000", "φ₁ + φ₂ = -0.50",
                      "β₁ ⊕ β₂ = -0.462117", "β₁ + β₂ = -0.4621"})
            << false;
        QTest::newRow("opposite boosts cancel")
            << 1.25 << -1.25
            << Texts({"φ₁ = 1.25", "β₁ = tanh φ₁ = 0.8483", "γ = cosh φ₁ = 1.8884",
                      "βγ = sinh φ₁ = 1.6019", "k = e^φ₁ = 3.4903", "area = φ₁/2 = 0.6250",
                      "φ₂ = -1.25", "β₂ = tanh φ₂ = -0.8483", "φ₁ + φ₂ = 0.00",
                      "β₁ ⊕ β₂ = 0.000000", "β₁ + β₂ = 0.0000"})
            << false;
        // The sum is 0.99998 and reads 1.0000: what the user reads is faster than light.
        QTest::newRow("shown as 1 counts as reaching light")
            << 0.08 << 1.59
            << Texts({"φ₁ = 0.08", "β₁ = tanh φ₁ = 0.0798", "γ = cosh φ₁ = 1.0032",
                      "βγ = sinh φ₁ = 0.0801", "k = e^φ₁ = 1.0833", "area = φ₁/2 = 0.0400",
                      "φ₂ = 1.59", "β₂ = tanh φ₂ = 0.9201", "φ₁ + φ₂ = 1.67", "β₁ ⊕ β₂ = 0.931552",
                      "β₁ + β₂ = 1.0000"})
            << true;
        QTest::newRow("both backwards past light")
            << -1.0 << -1.0
            << Texts({"φ₁ = -1.00", "β₁ = tanh φ₁ = -0.7616", "γ = cosh φ₁ = 1.5431",
                      "βγ = sinh φ₁ = -1.1752", "k = e^φ₁ = 0.3679", "area = φ₁/2 = -0.5000",
                      "φ₂ = -1.00", "β₂ = tanh φ₂ = -0.7616", "φ₁ + φ₂ = -2.00",
                      "β₁ ⊕ β₂ = -0.964028", "β₁ + β₂ = -1.5232"})
            << true;
    }

    void readoutTexts()
    {
        QFETCH(double, phi1);
        QFETCH(double, phi2);
        QFETCH(QStringList, texts);
        QFETCH(bool, reachesLight);
        const RapidityTexts shown = RapidityReadouts(StateAt(phi1, phi2));
        const QStringList actual = {
            QString::fromStdString(shown.rapidity),       QString::fromStdString(shown.beta),
            QString::fromStdString(shown.gamma),          QString::fromStdString(shown.betaGamma),
            QString::fromStdString(shown.doppler),        QString::fromStdString(shown.sectorArea),
            QString::fromStdString(shown.secondRapidity), QString::fromStdString(shown.secondBeta),
            QString::fromStdString(shown.totalRapidity),  QString::fromStdString(shown.composition),
            QString::fromStdString(shown.classicSum)};
        QCOMPARE(actual, texts);
        QCOMPARE(shown.classicSumReachesLight, reachesLight);
    }

    // The matrices differ by the one sign the metric brings.
    void matrices()
    {
        const RotationsState state = StateAt(0.5, 0.0);
        const MatrixTexts boost = BoostMatrixTexts(state);
        const MatrixTexts rotation = RotationMatrixTexts(state);
        QCOMPARE(boost, (MatrixTexts{"1.1276", "-0.5211", "-0.5211", "1.1276"}));
        QCOMPARE(rotation, (MatrixTexts{"0.8776", "0.4794", "-0.4794", "0.8776"}));
    }

    // A boost keeps the interval, and boosting twice is boosting by the summed rapidity.
    void boostsKeepTheIntervalAndCompose_data()
    {
        QTest::addColumn<double>("phi1");
        QTest::addColumn<double>("phi2");
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        QTest::newRow("time-like") << 0.7 << 1.1 << 1.5 << 0.5;
        QTest::newRow("space-like, backwards") << -2.3 << 0.4 << -0.8 << 2.1;
        QTest::newRow("on a light line") << 1.9 << -3.0 << 1.2 << -1.2;
    }

    void boostsKeepTheIntervalAndCompose()
    {
        QFETCH(double, phi1);
        QFETCH(double, phi2);
        QFETCH(double, ct);
        QFETCH(double, x);
        const RotationsState state = StateAt(phi1, phi2, {ct, x});
        const long double interval = spacetime::IntervalFromOrigin(state.eventE);
        QVERIFY(std::fabs(spacetime::IntervalFromOrigin(state.eventEPrime) - interval) < 1e-12L);
        QVERIFY(std::fabs(spacetime::IntervalFromOrigin(state.eventESecond) - interval) < 1e-12L);

        // S'' seen from S' is a boost by phi2 of E'.
        const long double c = std::cosh(static_cast<long double>(phi2));
        const long double s = std::sinh(static_cast<long double>(phi2));
        const long double ctSecond = state.eventEPrime.ct * c - state.eventEPrime.x * s;
        const long double xSecond = -state.eventEPrime.ct * s + state.eventEPrime.x * c;
        QVERIFY(std::fabs(ctSecond - state.eventESecond.ct) < 1e-9L);
        QVERIFY(std::fabs(xSecond - state.eventESecond.x) < 1e-9L);
    }

    // The ticks lie on the hyperbolae that calibrate the moving axes, on those axes.
    void ticksSitOnTheHyperbolae_data()
    {
        QTest::addColumn<double>("phi1");
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("-1.5") << -1.5;
        QTest::newRow("3") << 3.0;
    }

    void ticksSitOnTheHyperbolae()
    {
        QFETCH(double, phi1);
        RotationsState state = StateAt(phi1, 0.25);
        AxisStep(state, kOrigin, kFrequency);
        const long double beta = std::tanh(static_cast<long double>(phi1));
        // Single-precision pixels several hundred units out: a relative tolerance.
        for (int n = 1; n <= 2; ++n) {
            const PixelPoint ct = state.ctPrimeTicks[n - 1];
            const PixelPoint x = state.xPrimeTicks[n - 1];
            const long double scale = std::cosh(static_cast<long double>(phi1)) * n;
            QVERIFY(std::fabs(Interval(ct) + n * n) < 1e-5L * scale * scale);
            QVERIFY(std::fabs(Interval(x) - n * n) < 1e-5L * scale * scale);
            QVERIFY(std::fabs(X(ct) - beta * Ct(ct)) < 1e-5L * scale);
            QVERIFY(std::fabs(Ct(x) - beta * X(x)) < 1e-5L * scale);
            QVERIFY(Ct(ct) > 0 && X(x) > 0);
        }
        const long double total = std::cosh(static_cast<long double>(phi1) + 0.25L);
        QVERIFY(std::fabs(Interval(state.ctSecondTick) + 1) < 1e-5L * total * total);
        QVERIFY(std::fabs(Interval(state.xSecondTick) - 1) < 1e-5L * total * total);
    }

    // The shaded sector's area is half the rapidity, as a circular sector's is half its
    // angle; negative rapidities shade the other side with a negative signed area.
    void sectorAreaIsHalfTheRapidity_data()
    {
        QTest::addColumn<double>("phi1");
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("-1.5") << -1.5;
        QTest::newRow("3") << 3.0;
        QTest::newRow("0") << 0.0;
    }

    void sectorAreaIsHalfTheRapidity()
    {
        QFETCH(double, phi1);
        const RotationsState state = StateAt(phi1, 0.0);
        const std::vector<PixelPoint> outline = SectorOutline(state, kOrigin, kFrequency);
        QVERIFY(outline.size() >= 3);
        // The shoelace formula in (x, ct); counted from the ct axis towards +x, the turn is
        // clockwise, so a positive rapidity has a negative shoelace sum.
        long double twice = 0;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const PixelPoint a = outline[i];
            const PixelPoint b = outline[(i + 1) % outline.size()];
            twice += X(a) * Ct(b) - X(b) * Ct(a);
        }
        const long double area = -twice / 2;
        // The arc is a polygon; its chords cut off a little of the area.
        QVERIFY2(std::fabs(area - phi1 / 2) <= 1e-3L * std::max(1.0, std::cosh(phi1)),
                 qPrintable(QString::number(static_cast<double>(area), 'f', 6)));
    }

    void hyperbolaBranchesStayOnTheirCurve_data()
    {
        QTest::addColumn<int>("branch");
        QTest::addColumn<double>("a");
        QTest::newRow("future 1") << int(Branch::Future) << 1.0;
        QTest::newRow("past 2") << int(Branch::Past) << 2.0;
        QTest::newRow("right 3") << int(Branch::Right) << 3.0;
        QTest::newRow("left 0.5") << int(Branch::Left) << 0.5;
    }

    void hyperbolaBranchesStayOnTheirCurve()
    {
        QFETCH(int, branch);
        QFETCH(double, a);
        const long double reach = 3.44L;
        const auto kind = static_cast<Branch>(branch);
        const std::vector<PixelPoint> points = HyperbolaPoints(a, kind, kOrigin, kFrequency, reach);
        QVERIFY(points.size() > 10);
        const bool timelike = kind == Branch::Future || kind == Branch::Past;
        for (const PixelPoint p : points) {
            QVERIFY(std::fabs(Interval(p) - (timelike ? -a * a : a * a)) < 1e-4L * reach * reach);
            QVERIFY(std::fabs(Ct(p)) <= reach + 1e-4L && std::fabs(X(p)) <= reach + 1e-4L);
            switch (kind) {
            case Branch::Future:
                QVERIFY(Ct(p) > 0);
                break;
            case Branch::Past:
                QVERIFY(Ct(p) < 0);
                break;
            case Branch::Right:
                QVERIFY(X(p) > 0);
                break;
            case Branch::Left:
                QVERIFY(X(p) < 0);
                break;
            }
        }
        // Both ends reach the square's edge.
        const auto onEdge = [reach](long double along) { return std::fabs(along - reach) < 1e-4L; };
        QVERIFY(onEdge(std::fabs(timelike ? Ct(points.front()) : X(points.front()))));
        QVERIFY(onEdge(std::fabs(timelike ? Ct(points.back()) : X(points.back()))));
        QVERIFY(HyperbolaPoints(4.0L, kind, kOrigin, kFrequency, reach).empty());
    }

    void eventHyperbola_data()
    {
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("light");
        QTest::addColumn<int>("branch");
        QTest::addColumn<double>("semiAxis");
        QTest::newRow("future") << 1.5 << 0.5 << false << int(Branch::Future) << std::sqrt(2.0);
        QTest::newRow("past") << -2.5 << 1.5 << false << int(Branch::Past) << 2.0;
        QTest::newRow("left") << 0.3 << -0.5 << false << int(Branch::Left) << 0.4;
        QTest::newRow("right") << 0.0 << 1.0 << false << int(Branch::Right) << 1.0;
        QTest::newRow("light line") << -0.7 << 0.7 << true << 0 << 0.0;
        QTest::newRow("origin") << 0.0 << 0.0 << true << 0 << 0.0;
    }

    void eventHyperbola()
    {
        QFETCH(double, ct);
        QFETCH(double, x);
        QFETCH(bool, light);
        QFETCH(int, branch);
        QFETCH(double, semiAxis);
        const EventCurve curve = EventHyperbola({ct, x});
        QCOMPARE(curve.onLightLines, light);
        if (light)
            return;
        QCOMPARE(int(curve.branch), branch);
        QVERIFY(std::fabs(curve.semiAxis - semiAxis) < 1e-12L);
    }

    // The dotted lines from E run parallel to the S' axes and end on them, where E's S'
    // coordinates are read off.
    void primeFeet()
    {
        const RotationsState state = StateAt(0.8, 0.0, {1.5, 0.5});
        const PrimeFeet feet = EventPrimeFeet(state);
        const long double beta = std::tanh(0.8L);
        // On the x' axis ct = beta x, on the ct' axis x = beta ct.
        QVERIFY(std::fabs(feet.onXPrimeAxis.ct - beta * feet.onXPrimeAxis.x) < 1e-12L);
        QVERIFY(std::fabs(feet.onCtPrimeAxis.x - beta * feet.onCtPrimeAxis.ct) < 1e-12L);
        // From the foot on the x' axis to E runs along ct' (x = beta ct), and vice versa.
        const long double dct = state.eventE.ct - feet.onXPrimeAxis.ct;
        const long double dx = state.eventE.x - feet.onXPrimeAxis.x;
        QVERIFY(std::fabs(dx - beta * dct) < 1e-12L);
        const long double ect = state.eventE.ct - feet.onCtPrimeAxis.ct;
        const long double ex = state.eventE.x - feet.onCtPrimeAxis.x;
        QVERIFY(std::fabs(ect - beta * ex) < 1e-12L);
    }

    // While S' shows its grid, E also snaps onto the ct' axis x = ct tanh phi1 (moving in
    // x) and onto the x' axis ct = x tanh phi1 (moving in ct), within 0.06 units.
    void dragSnapsOntoMovingAxesWithTheGrid_data()
    {
        const long double beta = std::tanh(0.5L);
        QTest::addColumn<bool>("grid");
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        QTest::newRow("ct' axis") << true << 95.0f << -200.0f << 2.0
                                  << static_cast<double>(2 * beta);
        QTest::newRow("ct' axis, no grid") << false << 95.0f << -200.0f << 2.0 << 0.95;
        QTest::newRow("x' axis") << true << 200.0f << -97.0f << static_cast<double>(2 * beta)
                                 << 2.0;
        QTest::newRow("too far from the x' axis") << true << 200.0f << -85.0f << 0.85 << 2.0;
    }

    void dragSnapsOntoMovingAxesWithTheGrid()
    {
        QFETCH(bool, grid);
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(double, ct);
        QFETCH(double, x);
        RotationsState state = StateAt(0.5, 0.0);
        state.aids.movingGrid = grid;
        const PixelPoint origin{300.0f, 300.0f};
        const spacetime::PlacedEvent placed =
            PlaceEvent(state, {origin.X + dx, origin.Y + dy}, origin, 100.0f);
        QCOMPARE(placed.event.ct, ct);
        QCOMPARE(placed.event.x, x);
    }
};

QTEST_APPLESS_MAIN(RotationsModelTest)
#include "tst_rotationsmodel.moc"
