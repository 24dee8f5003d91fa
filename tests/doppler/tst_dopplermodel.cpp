// The Doppler effects model without a window: readout texts, colours of light, chart
// curves and the wave picture's geometry.

#include "doppler/DopplerModel.h"

#include <QList>
#include <QPointF>
#include <QTest>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace doppler;

// Lets Rgb8 serve as a column type of QTest data tables.
Q_DECLARE_METATYPE(doppler::Rgb8)

namespace
{

// The tolerance scales with |expected|, so an expected value of 0 demands exact equality.
bool CloseTo(long double actual, long double expected, long double relative)
{
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

QString Shown(const Rgb8& c)
{
    // Colours are compared as text so that a failure prints all three components.
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b);
}

// The readouts a row of the table may state, by field name.
struct ReadoutField {
    const char* name;
    // Pointer to a std::string member of DopplerReadouts, read from a result as readouts.*text.
    std::string DopplerReadouts::*text;
};
// Maps each name a data row may use to its field; a name missing here fails the test through
// QVERIFY2 rather than being skipped.
constexpr ReadoutField kReadoutFields[] = {
    {"sourceWavelengthText", &DopplerReadouts::sourceWavelengthText},
    {"sourceFrequencyText", &DopplerReadouts::sourceFrequencyText},
    {"speedText", &DopplerReadouts::speedText},
    {"angleText", &DopplerReadouts::angleText},
    {"emissionAngleText", &DopplerReadouts::emissionAngleText},
    {"gammaText", &DopplerReadouts::gammaText},
    {"dopplerFactorText", &DopplerReadouts::dopplerFactorText},
    {"observedWavelengthText", &DopplerReadouts::observedWavelengthText},
    {"observedFrequencyText", &DopplerReadouts::observedFrequencyText},
    {"redshiftText", &DopplerReadouts::redshiftText},
    {"shiftText", &DopplerReadouts::shiftText},
    {"bandText", &DopplerReadouts::bandText},
    {"classicSourceText", &DopplerReadouts::classicSourceText},
    {"classicObserverText", &DopplerReadouts::classicObserverText},
};

// What a row states, by field name; fields a row leaves out are not checked.
using ExpectedTexts = std::vector<std::pair<std::string, std::string>>;

} // namespace

// Declared after the anonymous namespace so that ExpectedTexts can be a column type.
Q_DECLARE_METATYPE(ExpectedTexts)

class DopplerModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data()
    {
        QTest::addColumn<double>("wavelength");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("angle");
        QTest::addColumn<ExpectedTexts>("expected");

        // Head-on at β = 0.5: γ = 1/√0.75 = 1.1547, f/f₀ = √(1.5/0.5) = 1.7321, λ = 550 / 1.7321 =
        // 317.5 nm, z = λ/λ₀ − 1 = −0.4226; 317.5 nm lies below 380 nm, hence ultraviolet. The
        // classic source ratio is 1/(1 − 0.5) = 2.
        QTest::newRow("start: 550 nm, 0.50 c, head-on")
            << 550.0 << 0.50 << 0.0
            << ExpectedTexts{{"gammaText", "γ = 1.1547"},
                             {"dopplerFactorText", "f/f₀ = 1.7321"},
                             {"observedWavelengthText", "λ = 317.5 nm"},
                             {"sourceFrequencyText", "f₀ = 545.1 THz"},
                             {"observedFrequencyText", "f = 944.1 THz"},
                             {"redshiftText", "z = -0.4226"},
                             {"shiftText", "blueshift"},
                             {"bandText", "ultraviolet"},
                             {"classicSourceText", "2.0000"},
                             {"classicObserverText", "1.5000"}};
        // Receding at β = 0.6: f/f₀ = √(0.4/1.6) = 0.5, so λ doubles to 1200 nm and z = 1; the
        // classic source ratio is 1/1.6 = 0.625.
        QTest::newRow("600 nm, 0.60 c, receding")
            << 600.0 << 0.60 << 180.0
            << ExpectedTexts{{"gammaText", "γ = 1.2500"},
                             {"dopplerFactorText", "f/f₀ = 0.5000"},
                             {"observedWavelengthText", "λ = 1200.0 nm"},
                             {"observedFrequencyText", "f = 249.8 THz"},
                             {"redshiftText", "z = 1.0000"},
                             {"shiftText", "redshift"},
                             {"bandText", "infrared"},
                             {"classicSourceText", "0.6250"},
                             {"classicObserverText", "0.4000"}};
        // λ lands on the band edge: visible, decided on the text "750.0".
        QTest::newRow("600 nm, 0.60 c, sideways")
            << 600.0 << 0.60 << 90.0
            << ExpectedTexts{{"dopplerFactorText", "f/f₀ = 0.8000"},
                             {"observedWavelengthText", "λ = 750.0 nm"},
                             {"bandText", "visible"},
                             {"shiftText", "redshift"},
                             {"emissionAngleText", "θ′ = 126.9° (source frame)"},
                             {"classicSourceText", "1.0000"},
                             {"classicObserverText", "0.6400"}};
        // Sideways in the source's frame: f/f₀ = γ.
        QTest::newRow("550 nm, 0.50 c, 60°")
            << 550.0 << 0.50 << 60.0
            << ExpectedTexts{{"dopplerFactorText", "f/f₀ = 1.1547"},
                             {"emissionAngleText", "θ′ = 90.0° (source frame)"},
                             {"observedWavelengthText", "λ = 476.3 nm"},
                             {"shiftText", "blueshift"}};
        // Moving, and yet no shift: cos θ = tanh(φ/2).
        QTest::newRow("600 nm, 0.80 c, 60°")
            << 600.0 << 0.80 << 60.0
            << ExpectedTexts{{"dopplerFactorText", "f/f₀ = 1.0000"},
                             {"observedWavelengthText", "λ = 600.0 nm"},
                             {"redshiftText", "z = 0.0000"},
                             {"shiftText", "no shift"},
                             {"emissionAngleText", "θ′ = 120.0° (source frame)"},
                             {"classicSourceText", "1.6667"},
                             {"classicObserverText", "0.8084"}};
        // The largest speed and the shortest wavelength at once: the extreme case for γ, for the
        // factor and for the classic source ratio 1/(1 − 0.99) = 100.
        QTest::newRow("380 nm, 0.99 c, head-on")
            << 380.0 << 0.99 << 0.0
            << ExpectedTexts{{"gammaText", "γ = 7.0888"},
                             {"dopplerFactorText", "f/f₀ = 14.1067"},
                             {"observedWavelengthText", "λ = 26.9 nm"},
                             {"observedFrequencyText", "f = 11129.2 THz"},
                             {"classicSourceText", "100.0000"},
                             {"classicObserverText", "1.9900"}};
        // At rest every angle gives a factor of 1, so the same texts are expected at four angles;
        // addRow formats the row name with the angle.
        for (const double angle : {0.0, 37.0, 90.0, 180.0}) {
            QTest::addRow("500 nm at rest, %g°", angle)
                << 500.0 << 0.0 << angle
                << ExpectedTexts{{"dopplerFactorText", "f/f₀ = 1.0000"},
                                 {"redshiftText", "z = 0.0000"},
                                 {"shiftText", "no shift"},
                                 {"bandText", "visible"}};
        }
    }

    // Every text each worked example states, exactly; and the observed swatch is grey
    // exactly when the band text says the light is invisible.
    void workedExamples()
    {
        QFETCH(double, wavelength);
        QFETCH(double, beta);
        QFETCH(double, angle);
        QFETCH(ExpectedTexts, expected);
        const DopplerState state = MakeDopplerState(wavelength, beta, angle);
        const DopplerReadouts readouts = Readouts(state);
        // Each stated field is looked up by name; fields a row does not state are left unchecked.
        for (const auto& [name, text] : expected) {
            const ReadoutField* field = nullptr;
            for (const ReadoutField& candidate : kReadoutFields) {
                if (name == candidate.name) {
                    field = &candidate;
                }
            }
            QVERIFY2(field != nullptr, name.c_str());
            // The field name is prefixed to both sides so that a failure message tells which
            // readout differs.
            QCOMPARE(QString::fromStdString(name + ": " + readouts.*field->text),
                     QString::fromStdString(name + ": " + text));
        }
        // Swatch and band text must agree: the observed colour is grey exactly when the band text
        // is not "visible".
        QCOMPARE(ObservedColour(state) == kInvisibleGrey, readouts.bandText != "visible");
    }

    void sliderValuesAreRoundedAsShown_data()
    {
        QTest::addColumn<double>("wavelength");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("wavelengthText");
        QTest::addColumn<QString>("speedText");
        QTest::addColumn<QString>("angleText");
        QTest::addColumn<QString>("chartTitle");
        // Each slider value is rounded to its step before it is shown or used: wavelength to 1 nm
        // (380.4 → 380.0, 749.9 → 750.0), speed to 0.01 (0.4951 → 0.50), angle to 1° (89.5001 →
        // 90).
        QTest::newRow("lower ends") << 380.4 << 0.004 << 0.4 << "λ₀ = 380.0 nm"
                                    << "v = 0.00 c"
                                    << "θ = 0°"
                                    << "Frequency ratio at θ = 0°";
        QTest::newRow("between steps") << 549.6 << 0.4951 << 89.5001 << "λ₀ = 550.0 nm"
                                       << "v = 0.50 c"
                                       << "θ = 90°"
                                       << "Frequency ratio at θ = 90°";
        QTest::newRow("upper ends") << 749.9 << 0.9899 << 179.8 << "λ₀ = 750.0 nm"
                                    << "v = 0.99 c"
                                    << "θ = 180°"
                                    << "Frequency ratio at θ = 180°";
    }

    // A slider standing between two steps shows, and computes with, the step it reads.
    void sliderValuesAreRoundedAsShown()
    {
        QFETCH(double, wavelength);
        QFETCH(double, beta);
        QFETCH(double, angle);
        QFETCH(QString, wavelengthText);
        QFETCH(QString, speedText);
        QFETCH(QString, angleText);
        QFETCH(QString, chartTitle);
        const DopplerState state = MakeDopplerState(wavelength, beta, angle);
        const DopplerReadouts readouts = Readouts(state);
        QCOMPARE(QString::fromStdString(readouts.sourceWavelengthText), wavelengthText);
        QCOMPARE(QString::fromStdString(readouts.speedText), speedText);
        QCOMPARE(QString::fromStdString(readouts.angleText), angleText);
        // The chart title uses the rounded angle as well.
        QCOMPARE(QString::fromStdString(ChartTitle(state)), chartTitle);
    }

    void coloursOfLight_data()
    {
        QTest::addColumn<double>("wavelength");
        QTest::addColumn<Rgb8>("colour");
        // Worked out independently from colord's table: linear interpolation, the
        // IEC 61966-2-1 matrix, clipping, scaling to a largest component of 1, encoding.
        QTest::newRow("380 nm, violet") << 380.0 << Rgb8{114, 0, 255};
        QTest::newRow("450 nm") << 450.0 << Rgb8{79, 0, 255};
        QTest::newRow("452.5 nm, between samples") << 452.5 << Rgb8{71, 0, 255};
        QTest::newRow("477.5 nm, between samples") << 477.5 << Rgb8{0, 113, 255};
        QTest::newRow("500 nm") << 500.0 << Rgb8{0, 255, 162};
        QTest::newRow("550 nm, green") << 550.0 << Rgb8{0, 255, 0};
        QTest::newRow("600 nm, orange") << 600.0 << Rgb8{255, 71, 0};
        QTest::newRow("750 nm, red") << 750.0 << Rgb8{255, 0, 0};
        // The band is decided on the wavelength as shown to one decimal, as bandText does.
        QTest::newRow("379 nm, ultraviolet") << 379.0 << kInvisibleGrey;
        // 379.96 shows as "380.0" and so is visible, while 379.94 shows as "379.9" and is
        // ultraviolet; the same split holds at 750 nm.
        QTest::newRow("379.96 nm reads 380.0") << 379.96 << Rgb8{114, 0, 255};
        QTest::newRow("379.94 nm reads 379.9") << 379.94 << kInvisibleGrey;
        QTest::newRow("750.04 nm reads 750.0") << 750.04 << Rgb8{255, 0, 0};
        QTest::newRow("750.06 nm reads 750.1") << 750.06 << kInvisibleGrey;
        QTest::newRow("26.9 nm") << 26.9 << kInvisibleGrey;
        QTest::newRow("1200 nm") << 1200.0 << kInvisibleGrey;
    }

    void coloursOfLight()
    {
        QFETCH(double, wavelength);
        QFETCH(Rgb8, colour);
        QCOMPARE(Shown(WavelengthColour(wavelength)), Shown(colour));
        // Colour and band come from two separate functions, so this line checks that
        // WavelengthColour and BandOfWavelength agree on every row.
        const bool visible = BandOfWavelength(wavelength) == Band::Visible;
        QCOMPARE(visible, colour != kInvisibleGrey);
    }

    void frequencyRatioCurves_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("lastRelativistic");
        QTest::addColumn<double>("lastClassicSource");
        QTest::addColumn<double>("lastClassicObserver");
        // At β = 0.99, γ = 1 / √0.0199.
        QTest::newRow("head-on") << 0.0 << 14.106735979665885 << 100.0 << 1.99;
        QTest::newRow("sideways") << 90.0 << 0.14106735979665894 << 1.0 << 0.0199;
        QTest::newRow("receding") << 180.0 << 0.07088812050083364 << 0.5025125628140703 << 0.01;
    }

    // 991 points at β = k/1000, all on the chart's 0.01 … 100 axis, starting at 1 and ending
    // at the β = 0.99 values; head-on, sideways and receding the relativistic ratio is the
    // geometric mean of the classical ones all along.
    void frequencyRatioCurves()
    {
        QFETCH(double, angle);
        QFETCH(double, lastRelativistic);
        QFETCH(double, lastClassicSource);
        QFETCH(double, lastClassicObserver);
        // Only the angle is varied; wavelength and speed keep their start values.
        const FrequencyRatioCurves curves =
            FrequencyRatioCurvesAt(MakeDopplerState(550.0, 0.5, angle));
        for (const auto* curve :
             {&curves.relativistic, &curves.classicSource, &curves.classicObserver}) {
            // 991 points: β = 0, 0.001, …, 0.990.
            QCOMPARE(curve->size(), std::size_t(991));
            for (std::size_t k = 0; k < curve->size(); ++k) {
                // x is compared exactly with k / 1000, not within a tolerance.
                QCOMPARE((*curve)[k].x, double(k) / 1000.0);
                QVERIFY2((*curve)[k].y >= 0.01 && (*curve)[k].y <= 100.0,
                         qPrintable(QStringLiteral("point %1: %2").arg(k).arg((*curve)[k].y)));
            }
            // At β = 0 every ratio is exactly 1.
            QCOMPARE(curve->front().y, 1.0);
            QCOMPARE(curve->back().x, 0.99);
        }
        QVERIFY(CloseTo(curves.relativistic.back().y, lastRelativistic, 1e-12L));
        QVERIFY(CloseTo(curves.classicSource.back().y, lastClassicSource, 1e-12L));
        QVERIFY(CloseTo(curves.classicObserver.back().y, lastClassicObserver, 1e-12L));
        // Relativistic² = classic source × classic observer at each point, which is what places
        // the relativistic curve halfway between the classic ones on the log axis.
        for (std::size_t k = 0; k < curves.relativistic.size(); ++k) {
            const double relativistic = curves.relativistic[k].y;
            QVERIFY(CloseTo(relativistic * relativistic,
                            curves.classicSource[k].y * curves.classicObserver[k].y, 1e-12L));
        }
    }

    // At every step of both sliders θ′ is a defined angle, and the Doppler factor seen
    // from the source's frame, γ (1 + β cos θ′), agrees with the one seen from S.
    void emissionAngleAgreesWithTheFactor()
    {
        // 100 speeds × 181 angles: every step of both sliders.
        for (int b = 0; b <= 99; ++b) {
            for (int angle = 0; angle <= 180; ++angle) {
                const DopplerState state = MakeDopplerState(550.0, b / 100.0, angle);
                const long double emission = EmissionAngle(state);
                // θ′ must stay between 0 and 180° at every step.
                QVERIFY(emission >= 0.0L && emission <= 180.0L);
                const long double fromSource =
                    Gamma(state) *
                    (1.0L + state.beta * std::cos(emission * std::acos(-1.0L) / 180.0L));
                QVERIFY2(CloseTo(fromSource, DopplerFactor(state), 1e-12L),
                         qPrintable(QStringLiteral("β %1, θ %2").arg(state.beta).arg(angle)));
            }
        }
    }

    void crests_data()
    {
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("maxRadius");
        QTest::addColumn<QList<QPointF>>("crests"); // (centre x, radius), oldest first
        const double unlimited = std::numeric_limits<double>::infinity();
        // At t = 0 exactly one crest exists, of radius 0, at the source's starting point.
        QTest::newRow("first crest, just emitted")
            << 0.6 << 0.0 << unlimited << QList<QPointF>{{0.0, 0.0}};
        // γ = 1.25 at 0.60 c: a crest every 1.25, from where the source was then.
        QTest::newRow("0.60 c, t = 3")
            << 0.6 << 3.0 << unlimited << QList<QPointF>{{0.0, 3.0}, {0.75, 1.75}, {1.5, 0.5}};
        // γ = 1 exactly: the crest leaving at t = 2 is there, with radius 0.
        QTest::newRow("at rest, t = 2, a crest leaving now")
            << 0.0 << 2.0 << unlimited << QList<QPointF>{{0.0, 2.0}, {0.0, 1.0}, {0.0, 0.0}};
        // The same moment as above with maxRadius 2: the oldest crest, of radius 3, is dropped,
        // and the rest stay oldest first.
        QTest::newRow("0.60 c, t = 3, crests beyond radius 2 left out")
            << 0.6 << 3.0 << 2.0 << QList<QPointF>{{0.75, 1.75}, {1.5, 0.5}};
        // Between emissions: at t = 2.5 the crests that left at t = 0, 1 and 2 have radii 2.5, 1.5
        // and 0.5.
        QTest::newRow("at rest, t = 2.5")
            << 0.0 << 2.5 << unlimited << QList<QPointF>{{0.0, 2.5}, {0.0, 1.5}, {0.0, 0.5}};
        // Long after the start only the last few crests remain: radii 0.1, 1.35, … 8.85.
        QList<QPointF> late;
        // Crest n leaves at t = 1.25 n from x = 0.75 n. At t = 1e6 + 0.1, crest 800000 has radius
        // 0.1 and crest 799993 has radius 8.85, while crest 799992 would have 10.1, beyond the
        // limit of 10.
        for (int n = 799993; n <= 800000; ++n) {
            late.append({0.75 * n, 1e6 + 0.1 - 1.25 * n});
        }
        QTest::newRow("0.60 c, t = 1e6 + 0.1, radius up to 10") << 0.6 << 1e6 + 0.1 << 10.0 << late;
    }

    void crests()
    {
        QFETCH(double, beta);
        QFETCH(double, time);
        QFETCH(double, maxRadius);
        QFETCH(QList<QPointF>, crests);
        // The crests are checked at θ = 0 and 550 nm; the expected values depend on β and time
        // alone.
        const DopplerState state = MakeDopplerState(550.0, beta, 0.0);
        const std::vector<Crest> actual = CrestsAt(state, time, maxRadius);
        QCOMPARE(actual.size(), std::size_t(crests.size()));
        for (std::size_t i = 0; i < actual.size(); ++i) {
            const QPointF& expected = crests[qsizetype(i)];
            // Centres grow to about 6e5 in the late row, so their tolerance is relative to 1 + x;
            // radii stay small and use an absolute 1e-9.
            QVERIFY2(std::abs(actual[i].centreX - expected.x()) <= 1e-9 * (1.0 + expected.x()) &&
                         std::abs(actual[i].radius - expected.y()) <= 1e-9,
                     qPrintable(QStringLiteral("crest %1: (%2, %3)")
                                    .arg(i)
                                    .arg(actual[i].centreX)
                                    .arg(actual[i].radius)));
        }
        // The source moves at β, so its position at time t is β t.
        QVERIFY(std::abs(SourcePositionAt(state, time) - beta * time) <= 1e-9 * (1.0 + time));
    }

    // Ahead of the source the crests are squeezed, behind it stretched, symmetrically about
    // the line of motion; the headlight ray is the direction emitted sideways in the
    // source's frame.
    void wavePictureDirections()
    {
        const DopplerState state = MakeDopplerState(600.0, 0.6, 0.0);
        // The arcs must together cover the full 360°.
        QCOMPARE(kCrestArcs * kCrestArcDegrees, 360.0);
        // 600 · 1.25 · (1 − 0.6 cos αₖ) with αₖ = 2.5° and 182.5°.
        QVERIFY(CloseTo(ArcWavelength(state, 0), 300.428300288164L, 1e-12L));
        // Arc 71 mirrors arc 0, and arc 35 mirrors arc 36, across the line of motion, so each pair
        // must give the same wavelength.
        QVERIFY(CloseTo(ArcWavelength(state, 71), 300.428300288164L, 1e-12L));
        QVERIFY(CloseTo(ArcWavelength(state, 36), 1199.5716997118361L, 1e-12L));
        QVERIFY(CloseTo(ArcWavelength(state, 35), 1199.5716997118361L, 1e-12L));
        // 300.4 nm is ultraviolet, so the arc ahead is drawn grey.
        QCOMPARE(WavelengthColour(ArcWavelength(state, 0)), kInvisibleGrey);
        for (int k = 0; k < kCrestArcs; ++k) {
            // At rest every arc has the source wavelength.
            QVERIFY(CloseTo(ArcWavelength(MakeDopplerState(600.0, 0.0, 0.0), k), 600.0L, 1e-15L));
        }

        // The headlight angle has cos θ = β: acos 0.6 = 53.13°, 90° at rest, and 60° at β = 0.5.
        QVERIFY(CloseTo(HeadlightAngle(state), 53.13010235415599L, 1e-12L));
        QVERIFY(CloseTo(HeadlightAngle(MakeDopplerState(600.0, 0.0, 0.0)), 90.0L, 1e-15L));
        const DopplerState alongHeadlight = MakeDopplerState(550.0, 0.5, 60.0);
        QVERIFY(CloseTo(HeadlightAngle(alongHeadlight), 60.0L, 1e-15L));
        // At θ = 60° and β = 0.5 the observer lies on the headlight ray, where θ′ is 90°.
        QVERIFY(CloseTo(EmissionAngle(alongHeadlight), 90.0L, 1e-15L));
    }

    // What a reader who cannot see the picture hears of it.
    void wavePictureInWords_data()
    {
        QTest::addColumn<double>("wavelength");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("words");
        // The start view's two wavelengths: 550 / 1.7321 = 317.5 nm ahead of the source and 550 ·
        // 1.7321 = 952.6 nm behind it.
        QTest::newRow("start") << 550.0 << 0.5 << 0.0
                               << QStringLiteral(
                                      "The source moves to the right at v = 0.50 c: its crests "
                                      "are squeezed ahead of it, where light is seen at λ = 317.5 "
                                      "nm (ultraviolet), and stretched behind it, at λ = 952.6 nm "
                                      "(infrared); the dashed ray points to the observer, at θ = "
                                      "0°.");
        // 600 · 1.25 · 0.4 and 600 · 1.25 · 1.6.
        QTest::newRow("0.60 c sideways")
            << 600.0 << 0.6 << 90.0
            << QStringLiteral("The source moves to the right at v = 0.60 c: its "
                              "crests are squeezed ahead of it, where light is "
                              "seen at λ = 300.0 nm (ultraviolet), and stretched "
                              "behind it, at λ = 1200.0 nm (infrared); the "
                              "dashed ray points to the observer, at θ = 90°.");
        // At rest the text leaves out the squeezing and stretching and states one wavelength for
        // every direction.
        QTest::newRow("at rest") << 500.0 << 0.0 << 37.0
                                 << QStringLiteral(
                                        "The source is at rest: its crests are circles around it, "
                                        "and its light is seen at λ = 500.0 nm (visible) in every "
                                        "direction; the dashed ray points to the observer, at θ = "
                                        "37°.");
    }

    void wavePictureInWords()
    {
        QFETCH(double, wavelength);
        QFETCH(double, beta);
        QFETCH(double, angle);
        QFETCH(QString, words);
        QCOMPARE(QString::fromStdString(
                     WavePictureDescription(MakeDopplerState(wavelength, beta, angle))),
                 words);
    }
};

QTEST_APPLESS_MAIN(DopplerModelTest)
#include "tst_dopplermodel.moc"
