/*
 * Tests a display-format module that turns long double values into text, rounds them to a number
 * of decimals and parses text back, all while the whole process uses a decimal-comma locale.
 * initTestCase runs first and switches the C, C++ and Qt locales to German. Every other test is a
 * data-driven pair: the _data slot fills a table and the matching slot fetches one row per run and
 * compares the module's output with the expected text or value. Format routes a row to one of
 * three formatters, and SameValue and Describe compare and print long double results.
 */
#include "common/DisplayFormats.h"

#include <QLocale>
#include <QtTest>
#include <cfenv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace
{

// Selects the formatter a formats_data row exercises; it travels through the data table as a
// registered metatype.
enum class Helper { Fixed, Exponent, General };

const char* HelperName(Helper helper)
{
    switch (helper) {
    case Helper::Fixed:
        return "FormatFixed";
    case Helper::Exponent:
        return "FormatExponent";
    case Helper::General:
        return "FormatGeneral";
    }
    return "?";
}

// FormatGeneral takes no precision or digits, so general rows store 0 for both and they are
// ignored here.
std::string Format(Helper helper, long double x, int precision, int digits)
{
    switch (helper) {
    case Helper::Fixed:
        return FormatFixed(x, precision, digits);
    case Helper::Exponent:
        return FormatExponent(x, precision, digits);
    case Helper::General:
        return FormatGeneral(x);
    }
    return {};
}

// Both NaN, or equal with the same sign: a -0 where +0 belongs is a fault here.
bool SameValue(long double a, long double b)
{
    // NaN is unequal to itself, so == alone would fail every NaN row; any two NaNs match, whatever
    // their sign.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    // == treats -0 and +0 as equal, so signbit is compared too; parsing "-0" must give a set sign
    // bit.
    return a == b && std::signbit(a) == std::signbit(b);
}

QByteArray Describe(long double value)
{
    // The value is narrowed to double for the message, so values beyond double's range, such as
    // the 3.6E-4951 subnormal, print as 0 or inf; 21 digits are more than the 17 that tell
    // neighbouring doubles apart.
    return QByteArray::number(static_cast<double>(value), 'g', 21);
}

// The max and min rows in formats_data expect the 80-bit extended format, whose largest value is
// about 1.19E+4932.
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kMax = std::numeric_limits<long double>::max();
constexpr long double kMinNormal = std::numeric_limits<long double>::min();
constexpr long double kMinSubnormal = std::numeric_limits<long double>::denorm_min();
// 2^-26 and 3 * 2^-26 have exactly 19 significant digits, the last a 5: exact ties at the
// 18th digit, one below an even digit and one below an odd one.
const long double kTieBelowEven = std::ldexp(1.0L, -26);
const long double kTieBelowOdd = std::ldexp(3.0L, -26);

} // namespace

// Registration lets addColumn and QFETCH carry Helper and long double values through the data
// tables.
Q_DECLARE_METATYPE(Helper)
Q_DECLARE_METATYPE(long double)

class TestDisplayFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot; a QFAIL here stops the whole run, so no row is checked
    // under the wrong locale.
    void initTestCase();
    void settingsRecord();
    void formats_data();
    void formats();
    void roundToDecimals_data();
    void roundToDecimals();
    void roundToDecimalsRejectsDecimalsOutsideRange_data();
    void roundToDecimalsRejectsDecimalsOutsideRange();
    void parseNumber_data();
    void parseNumber();
    void parseNumberRejects_data();
    void parseNumberRejects();
};

// Every run switches the whole process to a decimal-comma locale (C, C++ and Qt), so a
// helper that asks any of them for the separator writes "," and fails below. CTest also
// starts this executable with LC_ALL=de_DE.UTF-8, which covers anything read from the
// environment before this point.
void TestDisplayFormats::initTestCase()
{
    // Takes the C locale from the environment; std::locale::global below also calls setlocale for
    // a named locale, so localeconv sees the comma either way.
    std::setlocale(LC_ALL, "");
    try {
        // The std::locale constructor throws runtime_error when the named locale is not installed.
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error& error) {
        QFAIL(qPrintable(QStringLiteral("de_DE.UTF-8 cannot be set (%1); install locales-all")
                             .arg(QString::fromLocal8Bit(error.what()))));
    }
    // Only default-constructed QLocale objects follow this, which is what the check below reads.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
    QCOMPARE(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

void TestDisplayFormats::settingsRecord()
{
    // The record must report '.' and the yyyy/mm/dd pattern even though the process locale uses
    // ',' by now.
    EstablishDisplayFormatSettings();
    const DisplayFormatSettings& settings = CurrentDisplayFormatSettings();
    QCOMPARE(settings.decimalSeparator, '.');
    QCOMPARE(settings.thousandsSeparator, '\0');
    QCOMPARE(settings.dateSeparator, '/');
    QCOMPARE(QByteArray::fromStdString(settings.shortDatePattern), QByteArray("yyyy/mm/dd"));
}

void TestDisplayFormats::formats_data()
{
    QTest::addColumn<Helper>("helper");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::addColumn<long double>("x");
    QTest::addColumn<QByteArray>("expected");

    // long double cannot be printed by addRow, so the row label carries the literal's source text,
    // e.g. "FormatFixed(0.95, 3, 2)".
    const auto row = [](Helper helper, int precision, int digits, const char* label, long double x,
                        const char* expected) {
        QTest::addRow("%s(%s, %d, %d)", HelperName(helper), label, precision, digits)
            << helper << precision << digits << x << QByteArray(expected);
    };
    const auto general = [](const char* label, long double x, const char* expected) {
        QTest::addRow("FormatGeneral(%s)", label)
            << Helper::General << 0 << 0 << x << QByteArray(expected);
    };
    constexpr Helper E = Helper::Exponent;
    constexpr Helper F = Helper::Fixed;

    // The readouts of the momentum simulation.
    row(E, 5, 2, "1.602176634e-19", 1.602176634e-19, "1.6022E-19");
    row(E, 5, 2, "9.1093837015e-31", 9.1093837015e-31, "9.1094E-31");
    row(E, 5, 2, "299792458", 299792458.0, "2.9979E+08");
    row(E, 5, 2, "1.989e30", 1.989e30, "1.9890E+30");
    row(E, 5, 2, "1", 1.0, "1.0000E+00");
    row(E, 5, 2, "0", 0.0, "0.0000E+00");
    // A negative zero is written without its sign.
    row(E, 5, 2, "-0", -0.0, "0.0000E+00");
    row(E, 5, 2, "-2.5e-7", -2.5e-7, "-2.5000E-07");
    // 999996 at 5 significant digits is 9.99996 → 10.000, and the carry raises the exponent to 06.
    row(E, 5, 2, "999996", 999996.0, "1.0000E+06");
    row(E, 5, 2, "1e123", 1e123, "1.0000E+123");
    // Speeds as fractions of c.
    row(F, 3, 2, "0.95", 0.95, "0.95");
    row(F, 3, 2, "1", 1.0, "1.00");
    // 0.125 is an exact binary tie and rounds half away from zero to 0.13; RoundToDecimals gives
    // 0.12 for the same value.
    row(F, 3, 2, "0.125", 0.125, "0.13");
    row(F, 3, 2, "99.996", 99.996, "100.00");
    // Coordinates, intervals and factors of the Lorentz simulation.
    row(F, 5, 2, "0", 0.0, "0.00");
    row(F, 5, 2, "-0", -0.0, "0.00");
    row(F, 5, 2, "-0.004", -0.004, "0.00");
    row(F, 5, 2, "-0.005", -0.005, "-0.01");
    // The double 2.675 is 2.67499999999999982..., so its 18-digit form is already below the tie
    // and rounds down.
    row(F, 5, 2, "2.675", 2.675, "2.67");
    row(F, 5, 2, "123.456", 123.456, "123.46");
    // Precision counts significant digits and digits counts decimals: 1234.567 becomes 1234.6,
    // then is padded to two decimals.
    row(F, 5, 2, "1234.567", 1234.567, "1234.60");
    row(F, 5, 2, "12345.678", 12345.678, "12346.00");
    // Six integer digits exceed precision 5, so the exponent form is used, with a two-digit
    // exponent and no plus sign.
    row(F, 5, 2, "123456.7", 123456.7, "1.2346E05");
    // 99999.996 rounds to 100000, six integer digits, and the exponent form drops the zero
    // mantissa digits to give 1E05.
    row(F, 5, 2, "99999.996", 99999.996, "1E05");
    // The photon frequency slider.
    row(F, 6, 0, "2500", 2500.0, "2500");
    row(F, 6, 0, "0.5", 0.5, "1");
    row(F, 6, 0, "2.5", 2.5, "3");
    // With digits 0 the exponent is not padded.
    row(F, 6, 0, "1234567", 1234567.0, "1.23457E6");
    // Matrix cells and the photon's start frequency.
    general("2500", 2500.0, "2500");
    // FormatGeneral keeps 15 significant digits: 1.1547005383792517 → 1.15470053837925.
    general("1.1547005383792517", 1.1547005383792517, "1.15470053837925");
    general("-0.5773502691896258", -0.5773502691896258, "-0.577350269189626");
    general("2/3", 2.0 / 3.0, "0.666666666666667");
    // 0.30000000000000004 at 15 digits is 0.300000000000000, and the trailing zeros are dropped.
    general("0.1 + 0.2", 0.1 + 0.2, "0.3");
    general("1", 1.0, "1");
    general("0", 0.0, "0");
    general("-0", -0.0, "0");
    general("0.0001", 0.0001, "0.0001");
    // Below 0.0001 the general form switches to an unpadded exponent.
    general("0.00001", 0.00001, "1E-5");
    general("-1.25e-7", -1.25e-7, "-1.25E-7");
    general("123456789012345", 123456789012345.0, "123456789012345");
    // Fifteen integer digits stay fixed; 1e15 needs sixteen and switches to the exponent form.
    general("1e15", 1e15, "1E15");

    // Special values come before any rounding, and a NaN never carries its sign.
    for (const Helper helper : {F, E, Helper::General}) {
        row(helper, 5, 2, "NaN", kNaN, "NAN");
        // A NaN with its sign bit set still prints as plain NAN.
        row(helper, 5, 2, "-NaN", -kNaN, "NAN");
        row(helper, 5, 2, "inf", kInf, "INF");
        row(helper, 5, 2, "-inf", -kInf, "-INF");
    }

    // The 18-digit form is rounded first and that text is then rounded half away from
    // zero: values just below a tie of the short form still round up.
    row(E, 5, 2, "1.23454999999999999996L", 1.23454999999999999996L, "1.2346E+00");
    // As a double this literal stays below the tie after 18 digits, so it rounds down, unlike the
    // long double row above.
    row(E, 5, 2, "1.2345499999999999 (double)", 1.2345499999999999, "1.2345E+00");
    row(F, 3, 2, "0.12499999999999999999L", 0.12499999999999999999L, "0.13");
    // The carry from 9.99995 moves the exponent from 00 to 01.
    row(E, 5, 2, "9.99995", 9.99995, "1.0000E+01");
    row(F, 6, 0, "1.5", 1.5, "2");
    row(F, 6, 0, "-0.5", -0.5, "-1");
    row(F, 6, 0, "-0.4", -0.4, "0");
    // Fifteen-digit rounding carries into a sixteenth integer digit, so the result becomes 1E15.
    general("999999999999999.9", 999999999999999.9, "1E15");
    general("9.999999999999999e-5", 9.999999999999999e-5, "0.0001");
    // The 18-digit form itself ties to even.
    row(E, 18, 2, "2^-26", kTieBelowEven, "1.49011611938476562E-08");
    // 3*2^-26 = 4.470348358154296875E-08; the 18th digit 7 is odd, so the tie rounds up to ...688.
    row(E, 18, 2, "3*2^-26", kTieBelowOdd, "4.47034835815429688E-08");
    // All 18 digits, and more decimals than that written as 18.
    row(F, 18, 2, "123456789012345678", 123456789012345678.0L, "123456789012345678.00");
    // Twenty decimals are asked for, but only 18 significant digits are written, so the last
    // decimals show the double's binary error.
    row(F, 18, 20, "0.1", 0.1, "0.100000000000000006");
    row(F, 6, 2, "1e5", 1e5, "100000.00");
    row(F, 5, 2, "-1e-30", -1e-30, "0.00");

    // Precision is clamped to 2...18.
    row(E, 0, 2, "1.25", 1.25, "1.3E+00");
    row(E, 30, 2, "2^-26", kTieBelowEven, "1.49011611938476562E-08");
    // Precision 1 is raised to 2, and 1234.567 has more integer digits than that, so it switches
    // to the exponent form.
    row(F, 1, 2, "1234.567", 1234.567, "1.2E03");
    // Exponent digits: a minimum only for 0...4.
    row(E, 5, 0, "1", 1.0, "1.0000E+0");
    row(E, 5, 4, "1", 1.0, "1.0000E+0000");
    // Digit counts outside 0...4, such as 5 or -1, give no padding at all.
    row(E, 5, 5, "1", 1.0, "1.0000E+0");
    row(E, 5, -1, "1e-5", 1e-5, "1.0000E-5");
    // The minimum of 4 pads a three-digit exponent to 0123.
    row(E, 5, 4, "1e123", 1e123, "1.0000E+0123");
    row(F, 5, 4, "123456.7", 123456.7, "1.2346E0005");
    row(F, 5, 6, "123456.7", 123456.7, "1.2346E5");

    // The ends of the extended range, where the digits need far more than 64 bits.
    row(E, 18, 2, "max", kMax, "1.18973149535723177E+4932");
    row(E, 5, 2, "min normal", kMinNormal, "3.3621E-4932");
    // A negative subnormal keeps its sign.
    row(E, 5, 2, "min subnormal", -kMinSubnormal, "-3.6452E-4951");
    general("max", kMax, "1.18973149535723E4932");
    general("min subnormal", kMinSubnormal, "3.64519953188247E-4951");
    general("1e4000L", 1e4000L, "1E4000");
    // The carry from 9.99995 raises a three-digit exponent from 200 to 201.
    row(E, 5, 2, "9.99995e200", 9.99995e200, "1.0000E+201");
    row(E, 5, 2, "-1e-35", -1e-35, "-1.0000E-35");
}

void TestDisplayFormats::formats()
{
    QFETCH(Helper, helper);
    QFETCH(int, precision);
    QFETCH(int, digits);
    QFETCH(long double, x);
    QFETCH(QByteArray, expected);

    QCOMPARE(QByteArray::fromStdString(Format(helper, x, precision, digits)), expected);
}

void TestDisplayFormats::roundToDecimals_data()
{
    QTest::addColumn<long double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("roundingMode");
    QTest::addColumn<double>("expected");

    // RoundToDecimals ties to even: 0.125 → 0.12 and 0.375 → 0.38.
    QTest::newRow("0.125 tie goes to even") << 0.125L << 2 << FE_TONEAREST << 0.12;
    QTest::newRow("0.375 tie goes to even") << 0.375L << 2 << FE_TONEAREST << 0.38;
    QTest::newRow("-0.125 tie goes to even") << -0.125L << 2 << FE_TONEAREST << -0.12;
    // The double 0.135 is 0.13500000000000000888..., above the tie, so it rounds up.
    QTest::newRow("0.135 stored above the tie")
        << static_cast<long double>(0.135) << 2 << FE_TONEAREST << 0.14;
    // 0.95f is 0.949999988..., which must still round to 0.95.
    QTest::newRow("slider 0.95 in single precision")
        << static_cast<long double>(0.95f) << 2 << FE_TONEAREST << 0.95;
    QTest::newRow("no decimals") << 1234.5678L << 0 << FE_TONEAREST << 1235.0;
    QTest::newRow("20 decimals") << 1.5L << 20 << FE_TONEAREST << 1.5;
    // Negative decimals round to a power of ten: 2.5e20 is a tie between 2e20 and 3e20 and goes to
    // the even 2e20.
    QTest::newRow("-20 decimals, tie") << 2.5e20L << -20 << FE_TONEAREST << 2e20;
    // The caller's rounding mode must neither leak into the result nor be lost.
    QTest::newRow("0.125 while rounding up") << 0.125L << 2 << FE_UPWARD << 0.12;
    QTest::newRow("0.375 while rounding down") << 0.375L << 2 << FE_DOWNWARD << 0.38;
    QTest::newRow("-0.375 while truncating") << -0.375L << 2 << FE_TOWARDZERO << -0.38;
}

void TestDisplayFormats::roundToDecimals()
{
    QFETCH(long double, x);
    QFETCH(int, decimals);
    QFETCH(int, roundingMode);
    QFETCH(double, expected);

    // fesetround returns 0 on success; the mode is set before the call, so a result that followed
    // FE_UPWARD would give 0.13 in its row.
    QCOMPARE(std::fesetround(roundingMode), 0);
    const long double result = RoundToDecimals(x, decimals);
    // Read before restoring, so this shows the mode RoundToDecimals left behind.
    const int modeAfterCall = std::fegetround();
    // The mode is restored before any QCOMPARE, because a failing compare leaves the function and
    // would otherwise leave later rows in a changed mode.
    std::fesetround(FE_TONEAREST);

    QCOMPARE(modeAfterCall, roundingMode);
    // The expected column holds doubles such as 0.12, which differ from 0.12L, so the result is
    // narrowed before comparing.
    const double stored = static_cast<double>(result);
    QVERIFY2(stored == expected, Describe(stored).constData());
}

void TestDisplayFormats::roundToDecimalsRejectsDecimalsOutsideRange_data()
{
    QTest::addColumn<int>("decimals");
    // ±20 are accepted in roundToDecimals_data; one step beyond either end must throw, as must the
    // int extremes.
    QTest::newRow("21") << 21;
    QTest::newRow("-21") << -21;
    QTest::newRow("int max") << std::numeric_limits<int>::max();
    QTest::newRow("int min") << std::numeric_limits<int>::min();
}

void TestDisplayFormats::roundToDecimalsRejectsDecimalsOutsideRange()
{
    QFETCH(int, decimals);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, RoundToDecimals(1.0L, decimals));
}

void TestDisplayFormats::parseNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<long double>("expected");

    // Every row uses '.' although the process locale uses ','.
    QTest::newRow("0.00") << QByteArray("0.00") << 0.0L;
    QTest::newRow("-0.35 in extended precision") << QByteArray("-0.35") << -0.35L;
    // Spaces around a number are trimmed.
    QTest::newRow("spaces around 1.2346E05") << QByteArray(" 1.2346E05 ") << 123460.0L;
    QTest::newRow("lower-case exponent") << QByteArray("1.5e-3") << 1.5e-3L;
    QTest::newRow("plus sign") << QByteArray("+2500") << 2500.0L;
    QTest::newRow("no decimals after the point") << QByteArray("1.") << 1.0L;
    QTest::newRow("no digit before the point") << QByteArray(".5") << 0.5L;
    QTest::newRow("-0 keeps its sign") << QByteArray("-0") << -0.0L;
    QTest::newRow("FormatGeneral's 1E-5") << QByteArray("1E-5") << 1e-5L;
    QTest::newRow("underflow to a subnormal") << QByteArray("3.6452E-4951") << kMinSubnormal;
    // Underflow gives zero, while overflow ("1E4933") is rejected.
    QTest::newRow("underflow to zero") << QByteArray("1E-5000") << 0.0L;
    // NAN and INF are matched in any letter case.
    QTest::newRow("NAN") << QByteArray("NAN") << kNaN;
    QTest::newRow("nan") << QByteArray("nan") << kNaN;
    QTest::newRow("INF") << QByteArray("INF") << kInf;
    QTest::newRow("leading spaces, +inf") << QByteArray("  +inf") << kInf;
    QTest::newRow("-Inf") << QByteArray("-Inf") << -kInf;
}

void TestDisplayFormats::parseNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(long double, expected);

    // SameValue is used in place of QCOMPARE so NaN rows can pass and -0 is told apart from +0.
    const long double value = ParseNumber(text.toStdString());
    QVERIFY2(SameValue(value, expected), Describe(value).constData());
}

void TestDisplayFormats::parseNumberRejects_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("decimal comma")
        << QByteArray("1,5") << QByteArray("'1,5' is not a valid floating point value");
    QTest::newRow("empty") << QByteArray("")
                           << QByteArray("'' is not a valid floating point value");
    QTest::newRow("only spaces") << QByteArray("   ")
                                 << QByteArray("'   ' is not a valid floating point value");
    QTest::newRow("digit grouping")
        << QByteArray("1 000") << QByteArray("'1 000' is not a valid floating point value");
    QTest::newRow("exponent without digits")
        << QByteArray("1E") << QByteArray("'1E' is not a valid floating point value");
    QTest::newRow("lone point") << QByteArray(".")
                                << QByteArray("'.' is not a valid floating point value");
    // Only spaces are trimmed, not tabs.
    QTest::newRow("tab is not a space")
        << QByteArray("\t1") << QByteArray("'\t1' is not a valid floating point value");
    QTest::newRow("hexadecimal") << QByteArray("0x10")
                                 << QByteArray("'0x10' is not a valid floating point value");
    QTest::newRow("overflow") << QByteArray("1E4933")
                              << QByteArray("'1E4933' is not a valid floating point value");
    // Trailing spaces are allowed after digits but not after INF.
    QTest::newRow("word followed by a space")
        << QByteArray("INF ") << QByteArray("'INF ' is not a valid floating point value");
    QTest::newRow("spelled-out infinity")
        << QByteArray("infinity") << QByteArray("'infinity' is not a valid floating point value");
    // INF may carry a sign, but NAN may not.
    QTest::newRow("signed NaN") << QByteArray("-NAN")
                                << QByteArray("'-NAN' is not a valid floating point value");
}

void TestDisplayFormats::parseNumberRejects()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, message);

    try {
        const long double value = ParseNumber(text.toStdString());
        // Reached only if ParseNumber returns; the row fails and shows the value it accepted.
        QFAIL(QByteArray("accepted as " + Describe(value)).constData());
    } catch (const std::exception& error) {
        // The whole message, including the quoted input, must match exactly.
        QCOMPARE(QByteArray(error.what()), message);
    }
}

// Provides main with a non-GUI application object and runs every private slot in order.
QTEST_GUILESS_MAIN(TestDisplayFormats)
#include "tst_displayformats.moc"
