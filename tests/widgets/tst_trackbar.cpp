/*
 * Checks a slider over a range of doubles with a step set by setFrequency. Each case builds a
 * fresh bar, mostly through MakeVelocitySlider, and drives it by setter, keys or mouse. The cases
 * expect assigned values to snap to the nearest step and clamp into range, with tracking emitted
 * only when the value really changes. Arrow keys move one step, page keys ten, and Home and End go
 * to the ends.
 */
#include "widgets/TrackBar.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

class TrackBarTest : public QObject
{
    Q_OBJECT

private:
    // The Lorentz velocity slider: a range symmetric about 0 with a step that is not
    // exact in binary.
    static void MakeVelocitySlider(TrackBar& bar)
    {
        // Every case below starts from these settings, so 0.2 is the value each row compares
        // against.
        bar.setMinimum(-0.99);
        bar.setMaximum(0.99);
        bar.setFrequency(0.01);
        bar.setValue(0.2);
        bar.resize(315, 19);
    }

    // Scales by 100 and allows 1e-9 of slack, so a reported 0.21 that is held as
    // 21.000000000000004 hundredths still counts as on the grid.
    static bool OnStepGrid(double value)
    {
        return std::abs(value * 100.0 - std::round(value * 100.0)) < 1e-9;
    }

private Q_SLOTS:
    void assignmentsSnapAndReportOnlyChanges_data()
    {
        QTest::addColumn<double>("assigned");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("reports");
        // Each row gives the value assigned, the value expected after snapping, and how many
        // tracking signals to expect. Zero signals means the stored value did not change.
        QTest::newRow("same value") << 0.2 << 0.2 << 0;
        QTest::newRow("decimal literal kept") << 0.95 << 0.95 << 1;
        QTest::newRow("snaps down") << 0.954 << 0.95 << 1;
        QTest::newRow("snaps up") << -0.356 << -0.36 << 1;
        // 0.2004 is nearer 0.20 than 0.21, so the value stays where it was and no signal is sent.
        QTest::newRow("snaps onto current") << 0.2004 << 0.2 << 0;
        QTest::newRow("clamped above") << 5.0 << 0.99 << 1;
        QTest::newRow("clamped below") << -1.0 << -0.99 << 1;
        QTest::newRow("nan goes to minimum") << std::nan("") << -0.99 << 1;
        // -0.004 rounds to zero, and the signbit check below requires a positive zero here.
        QTest::newRow("a hair below zero") << -0.004 << 0.0 << 1;
    }

    void assignmentsSnapAndReportOnlyChanges()
    {
        QFETCH(double, assigned);
        QFETCH(double, expected);
        QFETCH(int, reports);
        TrackBar bar;
        MakeVelocitySlider(bar);
        // The handler must see the new value while the setter is still running.
        double seenInHandler = std::nan("");
        connect(&bar, &TrackBar::tracking, &bar, [&] { seenInHandler = bar.value(); });
        QSignalSpy spy(&bar, &TrackBar::tracking);
        bar.setValue(assigned);
        QCOMPARE(bar.value(), expected);
        QCOMPARE(spy.count(), reports);
        if (reports)
            QCOMPARE(seenInHandler, expected);
        // The Qt property must read the same as the getter.
        QCOMPARE(bar.property("value").toDouble(), expected);
        // Zero is never the negative zero a readout would write "-0.00".
        QCOMPARE(std::signbit(bar.value()), std::signbit(expected));
    }

    void keysMoveByStep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("expected");
        QTest::newRow("right") << int(Qt::Key_Right) << 0.21;
        QTest::newRow("left") << int(Qt::Key_Left) << 0.19;
        // Page keys move ten steps: 0.2 goes to 0.3.
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0.3;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0.1;
        QTest::newRow("home") << int(Qt::Key_Home) << -0.99;
        QTest::newRow("end") << int(Qt::Key_End) << 0.99;
    }

    void keysMoveByStep()
    {
        QFETCH(int, key);
        QFETCH(double, expected);
        TrackBar bar;
        MakeVelocitySlider(bar);
        QSignalSpy spy(&bar, &TrackBar::tracking);
        QTest::keyClick(&bar, Qt::Key(key));
        QCOMPARE(bar.value(), expected);
        QCOMPARE(spy.count(), 1);
    }

    void draggingReportsEveryChangeWithinRange()
    {
        TrackBar bar;
        MakeVelocitySlider(bar);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QList<double> seen;
        connect(&bar, &TrackBar::tracking, &bar, [&] { seen << bar.value(); });

        // A press at x=2, near the left edge, is expected to report the minimum at once.
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(2, 9));
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), -0.99);
        // The moves run past the bar's 315-pixel width, so the drag must end clamped at the
        // maximum.
        for (int x = 2; x <= 400; x += 7)
            QTest::mouseMove(&bar, QPoint(x, 9));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(400, 9));
        QCOMPARE(bar.value(), 0.99);
        for (double value : seen) {
            QVERIFY(OnStepGrid(value));
            QVERIFY(value >= -0.99 && value <= 0.99);
        }
        // Adjacent reports must differ, so a move that lands on the same step sends nothing.
        for (qsizetype i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i] != seen[i - 1]);
    }

    void disabledIgnoresPointer()
    {
        TrackBar bar;
        MakeVelocitySlider(bar);
        bar.setEnabled(false);
        QSignalSpy spy(&bar, &TrackBar::tracking);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(300, 9));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(bar.value(), 0.2);
    }

    void wholeStepsOfAWideRange()
    {
        // The photon's frequency slider: whole terahertz from 1 to 3000.
        TrackBar bar;
        // The maximum is set before the minimum. The value is then expected to read 1.0, the new
        // minimum.
        bar.setMaximum(3000);
        bar.setMinimum(1);
        bar.setFrequency(1);
        QCOMPARE(bar.value(), 1.0);
        bar.setValue(2500.4);
        QCOMPARE(bar.value(), 2500.0);
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(bar.value(), 2501.0);
    }
};

QTEST_MAIN(TrackBarTest)
#include "tst_trackbar.moc"
