/*
 * Checks the two readers of typed numbers: ReadTypedNumber, which turns what a user types into a
 * value plus a problem kind, and TypedNumberPart, which picks the number out of text that may
 * repeat the prefix and unit a readout shows. Each *_data slot fills QTest rows and the slot of
 * the same name runs once per row, fetching its columns with QFETCH. Accepted texts must give
 * problem None and exactly the listed value, with zeros positive. Refused texts are checked only
 * for their problem kind, never for a value.
 */
#include "common/TypedNumber.h"

#include <QtTest>
#include <cmath>

// Registers the problem enum with Qt's metatype system so it can be a QTest column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(TypedNumberProblem)

class TypedNumberTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsNumbers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");
        // Each row is named by its own text, so a failing row is reported by the input that
        // failed.
        const auto row = [](const char* text, double value) {
            QTest::newRow(text) << QByteArray(text) << value;
        };
        row("3", 3.0);
        row("-1.07", -1.07);
        row("+2.5", 2.5);
        // A decimal comma is taken the same as a point, including with a sign or an exponent.
        row("1,5", 1.5);
        row("-0,25", -0.25);
        // Spaces and tabs around the number are dropped before reading.
        row("  0.75\t", 0.75);
        row(".5", 0.5);
        row("4.", 4.0);
        row("007", 7.0);
        row("1e-1", 0.1);
        row("2.5E3", 2500.0);
        row("1,5e+2", 150.0);
        // A magnitude too small for a double reads as zero rather than being refused, unlike the
        // too-large rows in refusesOthers.
        row("1e-400", 0.0);
        row("-0", 0.0);
        // A zero mantissa stays zero whatever the exponent, whereas a non-zero one with a huge
        // exponent is TooLarge.
        row("0.000e99999999999", 0.0);
        // The largest finite double must be read exactly, not pushed to TooLarge.
        row("1.7976931348623157e308", 1.7976931348623157e308);
        // The minus sign the program writes in its descriptions, pasted back.
        row("\u22121.25", -1.25);
    }

    void readsNumbers()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        const TypedNumber read = ReadTypedNumber(text.toStdString());
        QCOMPARE(read.problem, TypedNumberProblem::None);
        QCOMPARE(read.value, value);
        // A typed zero is the coordinate 0, never a negative zero shown as "-0.00".
        if (value == 0.0)
            QVERIFY(!std::signbit(read.value));
    }

    void refusesOthers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<TypedNumberProblem>("problem");
        // Rows here carry a separate name because some texts are empty or only spaces and would
        // make unreadable row names.
        const auto row = [](const char* name, const char* text, TypedNumberProblem problem) {
            QTest::newRow(name) << QByteArray(text) << problem;
        };
        row("empty", "", TypedNumberProblem::Empty);
        // Text of only spaces counts as Empty, the same as "", not as NotANumber.
        row("spaces", "   ", TypedNumberProblem::Empty);
        row("word", "abc", TypedNumberProblem::NotANumber);
        row("sign alone", "-", TypedNumberProblem::NotANumber);
        row("separator alone", ".", TypedNumberProblem::NotANumber);
        // Only one decimal separator is allowed, whichever of the two it is.
        row("two separators", "1.5,2", TypedNumberProblem::NotANumber);
        row("two signs", "+-1", TypedNumberProblem::NotANumber);
        row("inner space", "1 5", TypedNumberProblem::NotANumber);
        row("trailing letters", "3abc", TypedNumberProblem::NotANumber);
        // Hexadecimal notation is refused even though it is made of digits and letters a number
        // could hold.
        row("hexadecimal", "0x10", TypedNumberProblem::NotANumber);
        row("exponent without digits", "1e", TypedNumberProblem::NotANumber);
        row("exponent alone", "e5", TypedNumberProblem::NotANumber);
        // Spellings of NaN and infinity, in any case and with a sign, are NotFinite rather than
        // NotANumber.
        row("nan", "nan", TypedNumberProblem::NotFinite);
        row("NaN signed", "-NaN", TypedNumberProblem::NotFinite);
        row("inf", "inf", TypedNumberProblem::NotFinite);
        row("infinity", "+Infinity", TypedNumberProblem::NotFinite);
        row("1e400", "1e400", TypedNumberProblem::TooLarge);
        row("-1e400", "-1e400", TypedNumberProblem::TooLarge);
        // TooLarge covers an exponent too long for any integer as well as a result beyond the
        // double range.
        row("huge exponent", "0.01e99999999999999999999", TypedNumberProblem::TooLarge);
        // Many mantissa digits push the value over the limit even though the exponent alone would
        // fit.
        row("long digits", "2000000000000000000000e300", TypedNumberProblem::TooLarge);
    }

    void refusesOthers()
    {
        QFETCH(QByteArray, text);
        QFETCH(TypedNumberProblem, problem);
        QCOMPARE(ReadTypedNumber(text.toStdString()).problem, problem);
    }

    // The number in a text that may repeat the words a readout shows around it.
    void findsTheNumberPart_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("number");
        const auto row = [](const char* name, const char* text, const char* prefix,
                            const char* unit, const char* number) {
            QTest::newRow(name) << QByteArray(text) << QByteArray(prefix) << QByteArray(unit)
                                << QByteArray(number);
        };
        // Columns are the typed text, the readout's prefix and unit, and the part expected to be
        // handed to the number reader.
        row("bare", "0.3", "v = ", "c", "0.3");
        row("as shown", " v = 0.20 c", "v = ", "c", "0.20");
        // Prefix and unit are matched regardless of the spaces inside and around them.
        row("no spaces", "v=-0.3c", "v = ", "c", "-0.3");
        row("more spaces", "v  =   0,5   c ", "v = ", "c", "0,5");
        row("unit only", "0.5 c", "v = ", "c", "0.5");
        row("prefix only", "v = 0.5", "v = ", "c", "0.5");
        // Letters in the prefix and unit are matched without regard to case.
        row("letters in another case", "V = 0.5 C", "v = ", "c", "0.5");
        row("unit of letters", "2500 thz", "", "THz", "2500");
        // An empty unit strips nothing, and the minus sign U+2212 stays in the part for the reader
        // to handle.
        row("Greek prefix, no unit", "φ₁ = −1.5", "φ₁ = ", "", "−1.5");
        row("degree sign", "θ = 37°", "θ = ", "°", "37");
        row("degree sign apart", "37 °", "θ = ", "°", "37");
        // When only the prefix or only the unit is typed, the part is empty, which ReadTypedNumber
        // then reports as Empty.
        row("prefix alone", "v = ", "v = ", "c", "");
        row("unit alone", " c ", "v = ", "c", "");
        // Only a whole prefix is removed; a partial one leaves the text as it was typed.
        row("part of the prefix stays", "= 0.5", "v = ", "c", "= 0.5");
        row("another unit stays", "550 mm", "", "nm", "550 mm");
        row("a word stays", "v = fast c", "v = ", "c", "fast");
        // The unit is removed only at the end, so the same letter inside the number stays.
        row("the unit inside stays", "0.5c5", "", "c", "0.5c5");
    }

    void findsTheNumberPart()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, number);
        // The part lies in the text, which must outlive it.
        const std::string whole = text.toStdString();
        const std::string_view part =
            TypedNumberPart(whole, prefix.toStdString(), unit.toStdString());
        // The part is built from pointer and length because a string_view need not end in a
        // terminator.
        QCOMPARE(QByteArray(part.data(), static_cast<qsizetype>(part.size())), number);
    }
};

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TypedNumberTest)
#include "tst_typednumber.moc"
