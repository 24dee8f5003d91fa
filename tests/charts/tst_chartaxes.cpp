// Fixed chart axes and their label patterns.

#include "charts/ChartAxes.h"

#include <QCategoryAxis>
#include <QTest>

// Covers three functions from ChartAxes: writing a value by a label pattern, choosing an automatic
// tick increment, and filling a QCategoryAxis with a label at each increment.
class ChartAxesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelPatterns_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << 0.25 << "0.00"
                                      << "0.25";
        // 3 * 0.05 is slightly off 0.15 in binary, and the pattern must still print 0.15.
        QTest::newRow("two decimals, inexact step") << 3 * 0.05 << "0.00"
                                                    << "0.15";
        QTest::newRow("two decimals, zero") << 0.0 << "0.00"
                                            << "0.00";
        QTest::newRow("whole") << 2700.0 << "0"
                               << "2700";
        QTest::newRow("whole, zero") << 0.0 << "0"
                                     << "0";
        // In the 00e-0 pattern these rows give a two-digit mantissa with the exponent lowered by
        // one to match: 4e39 is written 40e38.
        QTest::newRow("mantissa, Sun") << 4e39 << "00e-0"
                                       << "40e38";
        QTest::newRow("mantissa, 1 kg") << 1.4e9 << "00e-0"
                                        << "14e8";
        QTest::newRow("mantissa, one digit") << 5e46 << "00e-0"
                                             << "50e45";
        QTest::newRow("mantissa, inexact") << 3 * 5e38 << "00e-0"
                                           << "15e38";
        // Zero keeps the two-digit form, 00, with exponent 0.
        QTest::newRow("mantissa, zero") << 0.0 << "00e-0"
                                        << "00e0";
        // Small values get a negative exponent: 0.005 is 50 times 10 to the -4.
        QTest::newRow("mantissa, small") << 0.005 << "00e-0"
                                         << "50e-4";
        QTest::newRow("mantissa, negative") << -2e10 << "00e-0"
                                            << "-20e9";
    }

    void labelPatterns()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(AxisLabelText(value, pattern), text);
    }

    void automaticIncrement_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("increment");
        // The rows fit the smallest step of 1, 2 or 5 times a power of ten that splits the range
        // into at most 15 parts: for 3000, a step of 100 would give 30 parts, while 200 gives 15.
        QTest::newRow("2") << 2.0 << 0.2;
        QTest::newRow("3000") << 3000.0 << 200.0;
        QTest::newRow("9000") << 9000.0 << 1000.0;
        QTest::newRow("4e39") << 4e39 << 5e38;
        QTest::newRow("1.4e9") << 1.4e9 << 1e8;
        QTest::newRow("15") << 15.0 << 1.0;
    }

    void automaticIncrement()
    {
        QFETCH(double, maximum);
        QFETCH(double, increment);
        QCOMPARE(AutomaticAxisIncrement(0.0, maximum), increment);
        // The small tolerance lets a quotient such as 1.4e9 / 1e8 land a hair above a whole number
        // without failing.
        QVERIFY(maximum / increment <= 15.0 * (1 + 1e-9));
    }

    void fixedAxisLabelsEveryIncrement()
    {
        QCategoryAxis axis;
        // From 0 to 1 in steps of 0.05 there are 20 intervals, so 21 labels counting both ends.
        SetFixedAxis(&axis, 0.0, 1.0, 0.05, QStringLiteral("0.00"));
        QCOMPARE(axis.min(), 0.0);
        QCOMPARE(axis.max(), 1.0);
        const QStringList labels = axis.categoriesLabels();
        QCOMPARE(labels.size(), 21);
        QCOMPARE(labels.first(), QStringLiteral("0.00"));
        QCOMPARE(labels[3], QStringLiteral("0.15"));
        QCOMPARE(labels.last(), QStringLiteral("1.00"));
        // Labels sit on their values rather than between category bounds.
        QCOMPARE(axis.labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);

        // Relabelling replaces every old label; a range far above the old one is taken
        // whole because its minimum goes in first.
        SetFixedAxis(&axis, 0.0, 4e39, 0.0, QStringLiteral("00e-0"));
        // An increment of 0 asks for the automatic one, 5e38 here, giving nine labels from 0 to
        // 4e39.
        QCOMPARE(axis.max(), 4e39);
        QCOMPARE(
            axis.categoriesLabels(),
            QStringLiteral("00e0 50e37 10e38 15e38 20e38 25e38 30e38 35e38 40e38").split(u' '));
        // With a nonzero minimum the labels start there: 10, 15, 20.
        SetFixedAxis(&axis, 10.0, 20.0, 5.0, QStringLiteral("0"));
        QCOMPARE(axis.min(), 10.0);
        QCOMPARE(axis.max(), 20.0);
        QCOMPARE(axis.categoriesLabels(), QStringLiteral("10 15 20").split(u' '));
    }
};

QTEST_MAIN(ChartAxesTest)
#include "tst_chartaxes.moc"
