/*
 * Tests the Lorentz model's numbers: beta, gamma and both matrices from a slider value,
 * transformed events, interval readouts and their kind, how dragged and typed events are rounded
 * and snapped, and the invariant hyperbola drawn through an event. Each test starts from the state
 * init builds, with the start events stored; VelocityStep must run before EventStep, and
 * IntervalStep reads the primed events EventStep fills. Reference values are compared to twelve
 * significant digits with COMPARE12; rounded values and pixels are compared exactly.
 */
#include "lorentz/LorentzModel.h"

#include <QTest>
#include <cmath>

using namespace lorentz;

namespace
{
// Equal to twelve significant digits, the precision the reference values are given in.
bool SameTo12Digits(double actual, double expected)
{
    // The tolerance is relative for large values and absolute near zero: for 7.0888 it is about
    // 3.5e-11, for 0.0 it is 5e-12.
    return std::fabs(actual - expected) <= 5e-12 * std::max(1.0, std::fabs(expected));
}
} // namespace

// Prints both values with 17 significant digits, enough to tell any two doubles apart.
#define COMPARE12(actual, expected)                                                                \
    QVERIFY2(SameTo12Digits(actual, expected),                                                     \
             qPrintable(QString::number(actual, 'g', 17) + QStringLiteral(" vs ") +                \
                        QString::number(expected, 'g', 17)))

class LorentzModelTest : public QObject
{
    Q_OBJECT

private:
    // A fresh state for every case, as a new screen starts with.
    LorentzState state;

private Q_SLOTS:
    void init()
    {
        // QtTest calls init before each test function and each data row, so no case sees another's
        // state.
        state = {};
        StoreStartEvents(state);
    }

    void startState()
    {
        VelocityStep(state, 0.2f);
        EventStep(state);
        QCOMPARE(state.beta, 0.2);
        // The start velocity 0.2 gives gamma 1/√0.96.
        COMPARE12(state.gamma, 1.02062072616);
        // Traced with P at ct 1, x −2: ct′ = γ(ct − βx) = 1.0206 × 1.4 = 1.4289 and x′ = γ(x −
        // βct) = 1.0206 × (−2.2) = −2.2454.
        COMPARE12(state.eventPPrime.ct, 1.42886901662);
        COMPARE12(state.eventPPrime.x, -2.24536559755);
        COMPARE12(state.eventQPrime.ct, 2.24536559755);
        COMPARE12(state.eventQPrime.x, -1.42886901662);
        // P and Q differ by 1 in both ct and x, so their interval is zero in either frame.
        QCOMPARE(double(IntervalBetween(state.eventPPrime, state.eventQPrime)), 0.0);

        const IntervalReadout po = IntervalStep(state, IntervalPair::PO);
        const IntervalReadout qo = IntervalStep(state, IntervalPair::QO);
        const IntervalReadout pq = IntervalStep(state, IntervalPair::PQ);
        // The interval is x² − ct², a sign kept by the hyperbola test: P gives 4 − 1 = 3
        // (space-like) and Q gives 1 − 4 = −3 (time-like).
        QCOMPARE(po.inS, std::string("3.00"));
        QCOMPARE(po.inSPrime, std::string("3.00"));
        QCOMPARE(po.kind, std::string("Space-like"));
        QCOMPARE(qo.inS, std::string("-3.00"));
        QCOMPARE(qo.inSPrime, std::string("-3.00"));
        QCOMPARE(qo.kind, std::string("Time-like"));
        QCOMPARE(pq.inS, std::string("0.00"));
        QCOMPARE(pq.inSPrime, std::string("0.00"));
        QCOMPARE(pq.kind, std::string("Light-like"));
    }

    void velocityExtremes_data()
    {
        QTest::addColumn<float>("slider");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("gamma");
        QTest::addColumn<double>("forwardOffDiagonal");
        QTest::newRow("at rest") << 0.0f << 0.0 << 1.0 << 0.0;
        // The off-diagonal is −γβ: 7.08881 × 0.99 = 7.01792.
        QTest::newRow("fastest forward") << 0.99f << 0.99 << 7.08881205008 << -7.01792392958;
        QTest::newRow("fastest backward") << -0.99f << -0.99 << 7.08881205008 << 7.01792392958;
        // A float slider value of 0.95 still gives beta exactly 0.95, so beta is not the float
        // merely widened.
        QTest::newRow("slider single 0.95") << 0.95f << 0.95 << 3.20256307610 << -3.04243492229;
    }

    void velocityExtremes()
    {
        QFETCH(float, slider);
        QFETCH(double, beta);
        QFETCH(double, gamma);
        QFETCH(double, forwardOffDiagonal);
        VelocityStep(state, slider);
        QCOMPARE(state.beta, beta);
        COMPARE12(state.gamma, gamma);
        COMPARE12(state.forward[0][0], gamma);
        COMPARE12(state.forward[1][1], gamma);
        COMPARE12(state.forward[0][1], forwardOffDiagonal);
        COMPARE12(state.forward[1][0], forwardOffDiagonal);
        COMPARE12(state.backward[0][0], gamma);
        // The backward matrix is the forward one with its off-diagonals negated.
        COMPARE12(state.backward[0][1], -forwardOffDiagonal);
        COMPARE12(state.backward[1][0], -forwardOffDiagonal);
        // γ²(1 − β²) is 1 for every velocity.
        QVERIFY(std::fabs(state.determinant - 1.0) < 1e-13);

        // The inverse undoes the forward transformation.
        EventStep(state);
        // Applies backward to P′ in long double; P must come back within 1e-12.
        const SpacetimeEvent back{double((long double)state.backward[0][1] * state.eventPPrime.x +
                                         (long double)state.backward[1][1] * state.eventPPrime.ct),
                                  double((long double)state.backward[0][0] * state.eventPPrime.x +
                                         (long double)state.backward[1][0] * state.eventPPrime.ct)};
        QVERIFY(std::fabs(back.ct - state.eventP.ct) < 1e-12);
        QVERIFY(std::fabs(back.x - state.eventP.x) < 1e-12);
        // At rest the transformation must give P back exactly.
        if (beta == 0.0) {
            QCOMPARE(state.eventPPrime.ct, state.eventP.ct);
            QCOMPARE(state.eventPPrime.x, state.eventP.x);
        }
    }

    // The kind follows the interval as shown with two decimals, not the exact value.
    void classificationUsesShownValue_data()
    {
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kind");
        // x = 0.07 gives 0.0049, shown as 0.00 and light-like; 0.08 gives 0.0064, shown as 0.01
        // and space-like.
        QTest::newRow("0.0049 shows as zero") << 0.0 << 0.07 << "0.00"
                                              << "Light-like";
        QTest::newRow("0.0064 rounds up") << 0.0 << 0.08 << "0.01"
                                          << "Space-like";
        QTest::newRow("-0.0064 rounds down") << 0.08 << 0.0 << "-0.01"
                                             << "Time-like";
        // A small negative interval shows as 0.00 with no minus sign.
        QTest::newRow("-0.0049 shows without sign") << 0.07 << 0.0 << "0.00"
                                                    << "Light-like";
        QTest::newRow("on the light line") << -1.5 << 1.5 << "0.00"
                                           << "Light-like";
    }

    void classificationUsesShownValue()
    {
        QFETCH(double, ct);
        QFETCH(double, x);
        QFETCH(QString, shown);
        QFETCH(QString, kind);
        VelocityStep(state, 0.2f);
        state.eventP = {ct, x};
        EventStep(state);
        // Only the P–O readout is read; EventStep must have run first.
        const IntervalReadout readout = IntervalStep(state, IntervalPair::PO);
        QCOMPARE(QString::fromStdString(readout.inS), shown);
        QCOMPARE(QString::fromStdString(readout.kind), kind);
    }

    // Offsets from O in pixels at 100 px per unit; Y grows downward.
    void draggedEventsRoundAndSnap_data()
    {
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        // Offsets map to ct = −dy/100 and x = dx/100; here x = 0.04 lies within 6 px of the ct
        // axis and snaps to 0.
        QTest::newRow("near the ct axis") << 4.0f << -50.0f << 0.5 << 0.0;
        // (x 1.00, ct 1.04) is 4 px from ct = x and lands on (1, 1).
        QTest::newRow("onto the light line ct = x") << 100.0f << -104.0f << 1.0 << 1.0;
        QTest::newRow("onto the light line ct = -x") << 100.0f << 96.0f << -1.0 << 1.0;
        QTest::newRow("x axis first, then too far from a light line")
            << 107.0f << 3.0f << 0.0 << 1.07;
        // Exactly 6 px still snaps; 7 px stays, so the bound is inclusive.
        QTest::newRow("exactly 6 px from the ct axis") << 6.0f << -150.0f << 1.5 << 0.0;
        QTest::newRow("7 px from the ct axis stays") << 7.0f << -150.0f << 1.5 << 0.07;
        // 12.5 px is 0.125, which ties to 0.12; −37.5 px is −0.375, which goes to −0.38.
        QTest::newRow("half pixel ties to even") << 12.5f << -200.0f << 2.0 << 0.12;
        QTest::newRow("another half pixel goes to the even hundredth")
            << -37.5f << -200.0f << 2.0 << -0.38;
        // Within reach of both axes, the event snaps onto O.
        QTest::newRow("near O") << 2.0f << 3.0f << 0.0 << 0.0;
    }

    void draggedEventsRoundAndSnap()
    {
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(double, ct);
        QFETCH(double, x);
        const PixelPoint origin{300.0f, 300.0f};
        const PixelPoint proposed{origin.X + dx, origin.Y + dy};
        // 100 px per unit, with the origin in pixels.
        const PlacedEvent placed = PlaceDraggedEvent(proposed, origin, 100.0f);
        QCOMPARE(placed.event.ct, ct);
        QCOMPARE(placed.event.x, x);
        // The marker lands exactly on the snapped event.
        const PixelPoint onEvent = EventToPixel(placed.event, origin, 100.0f);
        QCOMPARE(placed.pixel.X, onEvent.X);
        QCOMPARE(placed.pixel.Y, onEvent.Y);
    }

    // While S' shows its grid, a dragged event also snaps onto the ct' and x' axes, measured
    // as onto the rest axes: 0.06 units along x to the ct' axis, along ct to the x' axis.
    void draggedEventsSnapOntoMovingAxes_data()
    {
        QTest::addColumn<float>("slider");
        QTest::addColumn<bool>("gridShown");
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        // At 0.5 the ct′ axis is x = βct, so at ct 2 it is at x 1.0; 1.04 is 0.04 away and snaps.
        QTest::newRow("near the ct' axis") << 0.5f << true << 104.0f << -200.0f << 2.0 << 1.0;
        QTest::newRow("without the grid it stays")
            << 0.5f << false << 104.0f << -200.0f << 2.0 << 1.04;
        QTest::newRow("exactly 6 px from the ct' axis")
            << 0.5f << true << 106.0f << -200.0f << 2.0 << 1.0;
        QTest::newRow("7 px from the ct' axis stays")
            << 0.5f << true << 107.0f << -200.0f << 2.0 << 1.07;
        // The x′ axis is ct = βx: at x 1.5 it lies at ct 0.75, and 0.79 snaps down onto it.
        QTest::newRow("near the x' axis") << 0.5f << true << 150.0f << -79.0f << 0.75 << 1.5;
        QTest::newRow("below the x' axis") << 0.5f << true << 200.0f << -95.0f << 1.0 << 2.0;
        // At (x 0.12, ct 0.05) both the x axis and the x′ axis (ct 0.06) are in reach; the rest
        // axis wins, giving ct 0.
        QTest::newRow("the x axis wins over the x' axis")
            << 0.5f << true << 12.0f << -5.0f << 0.0 << 0.12;
        // At −0.5 the ct′ axis at ct 2 lies at x −1.0, and −1.03 snaps onto it.
        QTest::newRow("moving backwards") << -0.5f << true << -103.0f << -200.0f << 2.0 << -1.0;
        QTest::newRow("at rest the axes are the same")
            << 0.0f << true << 150.0f << -4.0f << 0.0 << 1.5;
    }

    void draggedEventsSnapOntoMovingAxes()
    {
        QFETCH(float, slider);
        QFETCH(bool, gridShown);
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(double, ct);
        QFETCH(double, x);
        VelocityStep(state, slider);
        state.aids.movingGrid = gridShown;
        const PixelPoint origin{300.0f, 300.0f};
        // Unlike PlaceDraggedEvent, this reads the velocity and the moving grid setting from the
        // state.
        const PlacedEvent placed =
            PlaceEvent(state, {origin.X + dx, origin.Y + dy}, origin, 100.0f);
        QCOMPARE(placed.event.ct, ct);
        QCOMPARE(placed.event.x, x);
        const PixelPoint onEvent = EventToPixel(placed.event, origin, 100.0f);
        QCOMPARE(placed.pixel.X, onEvent.X);
        QCOMPARE(placed.pixel.Y, onEvent.Y);
    }

    // Typed coordinates are rounded to hundredths as every event is, ties to even, and
    // never snapped: not onto an axis, a light line, nor a moving axis.
    void typedEventsRoundButNeverSnap_data()
    {
        QTest::addColumn<double>("typedCt");
        QTest::addColumn<double>("typedX");
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        QTest::newRow("a hair off the light line") << 1.55 << 1.5 << 1.55 << 1.5;
        QTest::newRow("a hair off the ct axis") << 1.0 << 0.03 << 1.0 << 0.03;
        QTest::newRow("a hair off the x axis") << -0.05 << 2.0 << -0.05 << 2.0;
        QTest::newRow("rounded to hundredths") << 0.504 << -1.0749 << 0.5 << -1.07;
        // −0.004 rounds to a negative zero, which must come back as +0.0.
        QTest::newRow("a hair below zero is zero") << -0.004 << -0.0 << 0.0 << 0.0;
        QTest::newRow("a tie goes to the even hundredth") << 0.125 << -0.375 << 0.12 << -0.38;
    }

    void typedEventsRoundButNeverSnap()
    {
        QFETCH(double, typedCt);
        QFETCH(double, typedX);
        QFETCH(double, ct);
        QFETCH(double, x);
        const SpacetimeEvent placed = PlaceTypedEvent({typedCt, typedX});
        QCOMPARE(placed.ct, ct);
        QCOMPARE(placed.x, x);
        // == does not tell −0.0 from 0.0, so the sign bit is checked apart, allowing it only where
        // a negative value is expected.
        QVERIFY(!std::signbit(placed.ct) || ct < 0);
        QVERIFY(!std::signbit(placed.x) || x < 0);
    }

    // The hyperbola through an event keeps the event's interval from O all along, stays on
    // the event's branch and runs out of the plot at both ends; a light-like event gets
    // its light line from O outwards, O both light lines.
    void invariantHyperbola_data()
    {
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("curves");
        QTest::newRow("time-like, future") << 2.0 << -1.0 << 1;
        QTest::newRow("time-like, past") << -0.5 << 0.2 << 1;
        QTest::newRow("space-like, left") << 1.0 << -2.0 << 1;
        QTest::newRow("space-like, right, close to the light line") << 1.0 << 1.01 << 1;
        QTest::newRow("light-like") << -1.07 << 1.07 << 1;
        // O has interval zero and gets both light lines, so two curves.
        QTest::newRow("O") << 0.0 << 0.0 << 2;
    }

    void invariantHyperbola()
    {
        QFETCH(double, ct);
        QFETCH(double, x);
        QFETCH(int, curves);
        // A 600 by 600 pixel plot with O at its centre and 100 px per unit.
        const PlotArea area{{300.0f, 300.0f}, 100.0f, 600.0f, 600.0f};
        const SpacetimeEvent event{ct, x};
        const long double interval = IntervalFromOrigin(event);
        const auto drawn = spacetime::InvariantHyperbola(event, area);
        QCOMPARE(int(drawn.size()), curves);
        const auto outside = [](const PixelPoint& p) {
            return p.X < 0 || p.X > 600 || p.Y < 0 || p.Y > 600;
        };
        for (const auto& curve : drawn) {
            QVERIFY(curve.size() >= 2);
            // The far end always leaves the plot; the near end is checked only off the light cone,
            // since a light line starts at O.
            QVERIFY(outside(curve.back()));
            if (interval != 0)
                QVERIFY(outside(curve.front()));
            for (const PixelPoint& p : curve) {
                // Pixels back to units; ct grows upward while Y grows downward.
                const double px = (p.X - 300.0) / 100.0;
                const double pct = (300.0 - p.Y) / 100.0;
                // The tolerance grows with x² as the curve runs out.
                QVERIFY(std::fabs(px * px - pct * pct - double(interval)) < 1e-3 * (1 + px * px));
                // The branch through the event: the same side of both light lines.
                QVERIFY((pct - px) * (ct - x) >= -1e-6);
                QVERIFY((pct + px) * (ct + x) >= -1e-6);
            }
        }
    }
};

QTEST_APPLESS_MAIN(LorentzModelTest)
#include "tst_lorentzmodel.moc"
