/*
 * Checks the view links of the form "veltrano:SCREEN?NAME=VALUE&…": SplitLink turns a link into
 * LinkParts (a screen and its parameters in written order) or throws a Refusal whose message
 * quotes the offending text, while LinkWriter and PercentEncoded go the other way. Each
 * parameter's value is then read by ReadNumber against a Scale, ReadChoices, ReadSwitch and
 * ReadChoice against lists of words, and SplitPair, each throwing a Refusal on bad input. The
 * helpers in the anonymous namespace reduce results and refusals to strings, so every test
 * compares text. A Scale gives its bounds in steps of the last decimal, as in kVelocity.
 */
#include "common/ViewLink.h"

#include <QtTest>
#include <cmath>

// Lets the rounding mode be a QTest column fetched with QFETCH.
Q_DECLARE_METATYPE(viewlink::Rounding)

namespace
{

using viewlink::Rounding;
using viewlink::Scale;

// fromStdString reads the bytes as UTF-8, so minus signs and curly quotes survive the conversion.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A link's parts as one line: "lorentz: v=0.6; P=1,1".
QString Described(const viewlink::LinkParts& parts)
{
    // Parameters are listed in the order SplitLink returns them, which the rows expect to be the
    // written order.
    QStringList parameters;
    for (const viewlink::Parameter& p : parts.parameters)
        parameters << Text(p.name) + QLatin1Char('=') + Text(p.value);
    // With no parameters the join is empty, leaving "lorentz: " with its trailing space, as the
    // rows expect.
    return Text(std::string(viewlink::ScreenName(parts.screen))) + QStringLiteral(": ") +
           parameters.join(QStringLiteral("; "));
}

// What SplitLink refuses the link with; empty when it takes the link.
QString SplitProblem(const QByteArray& link)
{
    // The parts are discarded; only a Refusal is caught, so any other exception escapes and fails
    // the test.
    try {
        viewlink::SplitLink(link.toStdString());
    } catch (const viewlink::Refusal& refusal) {
        return QString::fromUtf8(refusal.what());
    }
    // An empty string means the link was taken, which splitsLinks checks before comparing parts.
    return {};
}

// A Parameter holds name, decoded value and the raw "name=value" text that refusal messages quote.
viewlink::Parameter Velocity(const QByteArray& value)
{
    return {"v", value.toStdString(), "v=" + value.toStdString()};
}

// Steps from −99 to 99 at two decimals, that is −0.99 to 0.99, with halves rounded away from zero.
constexpr Scale kVelocity{-99, 99, 2, Rounding::HalfAwayFromZero};

} // namespace

class ViewLinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("parts");
        const auto row = [](const char* name, const QByteArray& link, const char* parts) {
            QTest::newRow(name) << link << QString::fromUtf8(parts);
        };
        // A screen with no "?" gives no parameters.
        row("screen alone", "veltrano:lorentz", "lorentz: ");
        row("every screen", "veltrano:rotations", "rotations: ");
        row("home", "veltrano:home", "home: ");
        row("question mark alone", "veltrano:doppler?", "doppler: ");
        // Parameters keep the order they are written in, not sorted by name.
        row("order kept as written", "veltrano:lorentz?P=1,1&v=0.6", "lorentz: P=1,1; v=0.6");
        row("comma percent-encoded", "veltrano:lorentz?P=1%2C1", "lorentz: P=1,1");
        // "%25" decodes to "%", and the result is not decoded again, so "%2C" stays literal.
        row("decoded once only", "veltrano:lorentz?P=1%252C1", "lorentz: P=1%2C1");
        row("lower-case hexadecimal", "veltrano:lorentz?P=1%2c1", "lorentz: P=1,1");
        // A value is decoded as UTF-8 bytes: E2 88 92 is the minus sign U+2212.
        row("minus sign encoded", "veltrano:lorentz?v=%E2%88%920.5", "lorentz: v=\u22120.5");
        // "+" stays a plus sign rather than becoming a space as in form encoding.
        row("plus is a plus", "veltrano:lorentz?v=+0.5", "lorentz: v=+0.5");
        row("names never decoded", "veltrano:lorentz?%76=1", "lorentz: %76=1");
        // A value is split from its name at the first "=", so later ones stay in the value.
        row("value holds a second =", "veltrano:lorentz?v=1=2", "lorentz: v=1=2");
        row("empty value", "veltrano:lorentz?aids=", "lorentz: aids=");
        // Empty pieces between or around "&" are passed over, not refused as having no "=".
        row("empty pieces passed over", "veltrano:lorentz?&v=0.5&&P=1,1&", "lorentz: v=0.5; P=1,1");
        // Whitespace around the link, including CR LF, is dropped before reading.
        row("spaces and line break around", "  veltrano:momentum?object=sun\r\n",
            "momentum: object=sun");
        // The scheme is matched regardless of case, while screen names are not.
        row("scheme in capitals", "VELTRANO:doppler?v=0.1", "doppler: v=0.1");
        row("names keep their case", "veltrano:lorentz?p=1&P=2", "lorentz: p=1; P=2");
        // 2,000 characters, of which the minus signs take three bytes each.
        row("2,000 characters", "veltrano:lorentz?v=" + QString(1981, QChar(0x2212)).toUtf8(),
            QString(QStringLiteral("lorentz: v=") + QString(1981, QChar(0x2212)))
                .toUtf8()
                .constData());
    }

    // Checking for no refusal first turns a refused row into a message mismatch rather than an
    // uncaught exception in the second comparison.
    void splitsLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, parts);
        QCOMPARE(SplitProblem(link), QString());
        QCOMPARE(Described(viewlink::SplitLink(link.toStdString())), parts);
    }

    void refusesLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QByteArray& link, const char* problem) {
            QTest::newRow(name) << link << QString::fromUtf8(problem);
        };
        // Messages use curly quotes, so expected texts are read as UTF-8.
        row("empty", "", "There is no link: a link to a view starts with “veltrano:”.");
        row("only spaces", " \n\t", "There is no link: a link to a view starts with “veltrano:”.");
        // With the wrong scheme, the whole link is quoted.
        row("web address", "https://veltrano.example/?v=1",
            "“https://veltrano.example/?v=1”: a link to a view starts with “veltrano:”.");
        row("scheme misspelt", "veltran:lorentz",
            "“veltran:lorentz”: a link to a view starts with “veltrano:”.");
        // For a bad screen, the quote stops before "?", leaving the parameters out.
        row("unknown screen", "veltrano:lorenz?v=0.5",
            "“veltrano:lorenz”: there is no screen “lorenz”; a link names home, lorentz, "
            "momentum, doppler, rotations or worldlines.");
        row("screen names are lower case", "veltrano:Lorentz",
            "“veltrano:Lorentz”: there is no screen “Lorentz”; a link names home, lorentz, "
            "momentum, doppler, rotations or worldlines.");
        row("no screen", "veltrano:?v=1",
            "“veltrano:”: the link names no screen; a link names home, lorentz, momentum, "
            "doppler, rotations or worldlines.");
        // A faulty parameter is quoted alone, not the whole link.
        row("no equals sign", "veltrano:lorentz?v=0.5&matrices",
            "“matrices”: a parameter is written as NAME=VALUE; this one has no “=”.");
        row("no name", "veltrano:lorentz?=0.5", "“=0.5”: a parameter needs a name before “=”.");
        row("percent without digits", "veltrano:lorentz?v=0.5%",
            "“v=0.5%”: “%” is followed by two hexadecimal digits in a link, as in %2C for a "
            "comma.");
        row("percent with one digit", "veltrano:lorentz?P=1%2",
            "“P=1%2”: “%” is followed by two hexadecimal digits in a link, as in %2C for a "
            "comma.");
        row("percent not hexadecimal", "veltrano:lorentz?P=1%G01",
            "“P=1%G01”: “%” is followed by two hexadecimal digits in a link, as in %2C for a "
            "comma.");
        // The second occurrence is the one quoted, and an empty value still counts as given.
        row("name given twice", "veltrano:lorentz?v=0.5&P=1,1&v=0.6",
            "“v=0.6”: v is given twice; a link gives each parameter once.");
        row("name given twice, once empty", "veltrano:lorentz?aids=&aids=grid",
            "“aids=grid”: aids is given twice; a link gives each parameter once.");
        // "veltrano:lorentz?aids=" is 22 characters, so 1979 more make 2001, one over the limit.
        row("2,001 characters", "veltrano:lorentz?aids=" + QByteArray(1979, 'x'),
            "The link is 2001 characters long; a link to a view holds at most 2,000.");
        // The limit counts characters: 19 plus 1982 minus signs is 2001, though the minus signs
        // take 5946 bytes.
        row("2,001 characters, minus signs counted once",
            "veltrano:lorentz?v=" + QString(1982, QChar(0x2212)).toUtf8(),
            "The link is 2001 characters long; a link to a view holds at most 2,000.");
        // Length is reported before the scheme, since a megabyte of "v" draws the length message,
        // not the scheme one.
        row("a megabyte", QByteArray(1 << 20, 'v'),
            "The link is 1048576 characters long; a link to a view holds at most 2,000.");
        // A message never carries a control character from the link, nor all of a long one.
        row("line break inside", "veltrano:lor\nentz",
            "“veltrano:lor%0Aentz”: there is no screen “lor%0Aentz”; a link names home, "
            "lorentz, momentum, doppler, rotations or worldlines.");
        // A long quote is cut and ends with an ellipsis rather than carrying the whole text.
        row("long part cut short", "mailto:" + QByteArray(100, 'a'),
            "“mailto:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…”: a link to a view "
            "starts with “veltrano:”.");
    }

    void refusesLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, problem);
        QCOMPARE(SplitProblem(link), problem);
    }

    // Each value is decoded once, whatever bytes it holds, and written back as it was.
    void percentEncodingRoundTrips()
    {
        // Every byte value from 0 to 255, including NUL and bytes that are not valid UTF-8.
        std::string every;
        for (int byte = 0; byte < 256; ++byte)
            every += static_cast<char>(byte);
        const std::string encoded = viewlink::PercentEncoded(every);
        // None of the link's separators, nor space or plus, may survive encoding, so the whole
        // string stays one value.
        QVERIFY(encoded.find_first_of("&=?# +") == std::string::npos);
        const viewlink::LinkParts parts = viewlink::SplitLink("veltrano:home?x=" + encoded);
        QCOMPARE(parts.parameters.size(), std::size_t(1));
        // Decoding must give back the original bytes exactly, one value, decoded once.
        QVERIFY(parts.parameters[0].value == every);
    }

    void writesLinks()
    {
        // With no parameters the link has no "?".
        QCOMPARE(Text(viewlink::LinkWriter(viewlink::Screen::Home).text()),
                 QStringLiteral("veltrano:home"));
        viewlink::LinkWriter link(viewlink::Screen::Lorentz);
        // add returns the writer so calls chain, and parameters are written in the order added.
        link.add("v", "-0.60").add("P", "1.00,-2.00").add("aids", "").add("x", "a b&c=d+e%\u2212");
        // Comma, point and ASCII minus stay as they are; space, "&", "=", "+" and "%" are encoded,
        // and U+2212 becomes its three UTF-8 bytes. An empty value is still written as "aids=".
        QCOMPARE(Text(link.text()),
                 QStringLiteral("veltrano:lorentz?v=-0.60&P=1.00,-2.00&aids=&x=a%20b%26c%3Dd%2Be%25"
                                "%E2%88%92"));
    }

    void readsNumbers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<Rounding>("rounding");
        QTest::addColumn<double>("value");
        // Velocity rows use the same scale as kVelocity.
        const auto velocity = [](const char* name, const QByteArray& text, double value) {
            QTest::newRow(name) << text << -99 << 99 << 2 << Rounding::HalfAwayFromZero << value;
        };
        velocity("on a step", "0.6", 0.6);
        velocity("two decimals", "0.60", 0.6);
        velocity("negative", "-0.25", -0.25);
        velocity("minus sign", "\u22120.25", -0.25);
        velocity("plus sign", "+0.25", 0.25);
        velocity("whole number", "0", 0.0);
        velocity("leading zeros", "000.5", 0.5);
        velocity("upper bound", "0.99", 0.99);
        velocity("lower bound", "-0.99", -0.99);
        velocity("upper bound with zeros", "0.990000", 0.99);
        velocity("rounded down", "0.6049", 0.6);
        // Halfway as written: 0.605 is, its nearest double (0.60499...) is not.
        velocity("halfway goes up", "0.605", 0.61);
        // Away from zero means a negative halfway value goes down, to −0.61.
        velocity("halfway below zero goes down", "-0.605", -0.61);
        // Rounding is decided on the decimal digits as written, so digits beyond any double's
        // precision still settle which side of halfway the value lies.
        velocity("just below halfway", "0.60499999999999999999999", 0.6);
        velocity("just above halfway", "0.6050000000000000000001", 0.61);
        // −0.004 rounds to zero, which must come back as positive zero (checked below).
        velocity("rounds to zero", "-0.004", 0.0);
        velocity("more digits than any double", "0.12345678901234567890123456789", 0.12);
        // Event rows: −3.44 to 3.44 in hundredths, with halves going to the even last digit.
        const auto event = [](const char* name, const QByteArray& text, double value) {
            QTest::newRow(name) << text << -344 << 344 << 2 << Rounding::HalfToEven << value;
        };
        // 0.125 lies halfway between 0.12 and 0.13; 2 is even, so it goes down, while 0.135 goes
        // up to 0.14.
        event("event halfway to even, down", "0.125", 0.12);
        event("event halfway to even, up", "0.135", 0.14);
        // The double nearest 0.165 lies above it; as written it is halfway, and 6 is even.
        event("event halfway as written", "0.165", 0.16);
        event("event at the edge", "3.44", 3.44);
        // 3.435 lies inside the range as written and rounds to even onto the bound 3.44.
        event("event rounded onto the edge", "3.435", 3.44);
        // −1.005 lies halfway between −1.00 and −1.01; 0 is even, giving −1.0.
        event("event below zero", "-1.005", -1.0);
        // Whole rows: 1 to 3000 with no decimals.
        const auto whole = [](const char* name, const QByteArray& text, double value) {
            QTest::newRow(name) << text << 1 << 3000 << 0 << Rounding::HalfAwayFromZero << value;
        };
        whole("whole step", "2500", 2500.0);
        // 2500.5 is halfway and goes away from zero, to 2501.
        whole("whole step halfway", "2500.5", 2501.0);
        whole("whole step below halfway", "2500.49", 2500.0);
        whole("whole step at the top", "3000.0", 3000.0);
    }

    void readsNumbers()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, decimals);
        QFETCH(Rounding, rounding);
        QFETCH(double, value);
        const Scale scale{low, high, decimals, rounding};
        // The third argument names the value in refusal messages, as refusesNumbers shows.
        const double read = viewlink::ReadNumber(Velocity(text), scale, "the value", "");
        // Exactly the double a slider holds for that step: the one nearest the decimal.
        QCOMPARE(read, value);
        // A zero result must not be negative zero, which would be written with a minus.
        QVERIFY(!std::signbit(read) || read != 0.0);
    }

    void refusesNumbers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QByteArray& text, const char* problem) {
            QTest::newRow(name) << text << QString::fromUtf8(problem);
        };
        // Shared tail of the not-a-number message, describing the only form a link's number may
        // take.
        const char* notANumber = ": an optional sign, digits, and optionally “.” and digits, "
                                 "as in 0.25 or -1.";
        // The message quotes the raw parameter, then the value, then the form allowed.
        const auto notNumber = [&](const char* name, const QByteArray& text) {
            QTest::newRow(name) << text
                                << QStringLiteral("“v=%1”: “%1” is not a number as a link writes "
                                                  "one%2")
                                       .arg(QString::fromUtf8(text), QString::fromUtf8(notANumber));
        };
        // An empty value gets its own message rather than the not-a-number one.
        row("empty", "", "“v=”: a number is missing.");
        notNumber("word", "abc");
        // Unlike typed numbers, a link's number takes no exponent, decimal comma or bare point.
        notNumber("exponent", "1e-1");
        notNumber("capital exponent", "5E0");
        notNumber("no digit before the point", ".5");
        notNumber("no digit after the point", "5.");
        notNumber("decimal comma", "0,5");
        notNumber("two points", "0.5.1");
        notNumber("two signs", "--0.5");
        notNumber("sign alone", "-");
        // Link values are not trimmed, so any space makes the text not a number.
        notNumber("space before", " 0.5");
        notNumber("space after", "0.5 ");
        notNumber("hexadecimal", "0x1");
        notNumber("spelled out", "half");
        // Infinity and NaN get a message of their own rather than the format one.
        row("infinity", "inf", "“v=inf”: “inf” is not a finite number.");
        row("negative infinity", "-Infinity", "“v=-Infinity”: “-Infinity” is not a finite number.");
        row("not a number", "NaN", "“v=NaN”: “NaN” is not a finite number.");
        // The range message uses the name given to ReadNumber and writes the bounds from the
        // scale, with U+2212 for the low one.
        row("above", "1.5", "“v=1.5”: the velocity of S′ lies between −0.99 and 0.99.");
        // Checked as written, not after rounding to the slider's step.
        row("above as written", "0.994",
            "“v=0.994”: the velocity of S′ lies between −0.99 and "
            "0.99.");
        row("below as written", "\u22120.9900001",
            "“v=\u22120.9900001”: the velocity of S′ lies between −0.99 and 0.99.");
        // Thirty digits parse as a number but fall out of range, rather than being refused as
        // unreadable.
        row("far too many digits", "100000000000000000000000000000",
            "“v=100000000000000000000000000000”: the velocity of S′ lies between −0.99 and "
            "0.99.");
    }

    void refusesNumbers()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        // ReadNumber must throw for every row; QFAIL marks an accepted value as a failure.
        try {
            viewlink::ReadNumber(Velocity(text), kVelocity, "the velocity of S′", "");
            QFAIL("taken");
        } catch (const viewlink::Refusal& refusal) {
            QCOMPARE(QString::fromUtf8(refusal.what()), problem);
        }
    }

    // Each value of a control, written as it shows it and read back, is the same double.
    void numbersRoundTrip_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("decimals");
        // The event scale in hundredths, and whole numbers from 1 to 3000.
        QTest::newRow("hundredths") << -344 << 344 << 2;
        QTest::newRow("whole numbers") << 1 << 3000 << 0;
    }

    void numbersRoundTrip()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, decimals);
        const Scale scale{low, high, decimals, Rounding::HalfAwayFromZero};
        // Only the two row scales are handled: two decimals or none.
        const double unit = decimals == 2 ? 100.0 : 1.0;
        for (int step = low; step <= high; ++step) {
            // For example step −7 at two decimals gives −0.07; NumberText must write it so
            // ReadNumber returns that same double.
            const double value = step / unit;
            const std::string text = viewlink::NumberText(value, scale);
            QCOMPARE(viewlink::ReadNumber({"v", text, "v=" + text}, scale, "", ""), value);
        }
        // Negative zero is written without a minus sign.
        QCOMPARE(Text(viewlink::NumberText(-0.0, {-99, 99, 2, Rounding::HalfAwayFromZero})),
                 QStringLiteral("0.00"));
        // Written numbers use the ASCII hyphen and always show the scale's decimals, even for a
        // whole value.
        QCOMPARE(Text(viewlink::NumberText(-2.0, {-344, 344, 2, Rounding::HalfToEven})),
                 QStringLiteral("-2.00"));
    }

    void readsLists_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QByteArray& value, const char* named,
                            const char* problem) {
            QTest::newRow(name) << value << QString::fromLatin1(named)
                                << QString::fromUtf8(problem);
        };
        // Columns are the value, the chosen words in the order of the allowed list, and the
        // expected refusal or empty.
        row("empty is none", "", "", "");
        row("one", "cones", "cones", "");
        // The chosen words come out in the list's order, whatever order the link names them in.
        row("free order", "cones,grid", "grid cones", "");
        // Spaces around commas are dropped.
        row("spaces around commas", "grid , hyperbolae,  cones", "grid hyperbolae cones", "");
        row("all", "grid,hyperbolae,simultaneity,cones", "grid hyperbolae simultaneity cones", "");
        row("unknown member", "grid,cone", "",
            "“aids=grid,cone”: “cone” is not among grid, hyperbolae, simultaneity and cones.");
        // Members are matched case-sensitively.
        row("case matters", "Grid", "",
            "“aids=Grid”: “Grid” is not among grid, hyperbolae, simultaneity and cones.");
        row("named twice", "grid,cones,grid", "", "“aids=grid,cones,grid”: “grid” is named twice.");
        row("empty member", "grid,,cones", "",
            "“aids=grid,,cones”: the list has an empty member; its members are grid, hyperbolae, "
            "simultaneity and cones, separated by commas.");
        // A trailing comma leaves an empty last member and is refused the same as ",,".
        row("trailing comma", "grid,", "",
            "“aids=grid,”: the list has an empty member; its members are grid, hyperbolae, "
            "simultaneity and cones, separated by commas.");
    }

    void readsLists()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, named);
        QFETCH(QString, problem);
        const viewlink::Parameter aids{"aids", value.toStdString(), "aids=" + value.toStdString()};
        try {
            // One bool per allowed word, in the order of the list passed in.
            const std::vector<bool> read =
                viewlink::ReadChoices(aids, {"grid", "hyperbolae", "simultaneity", "cones"});
            QStringList words;
            const char* all[] = {"grid", "hyperbolae", "simultaneity", "cones"};
            for (std::size_t i = 0; i < read.size(); ++i)
                if (read[i])
                    words << QLatin1String(all[i]);
            // Reaching here means the list was taken, so the row must expect no problem.
            QCOMPARE(QString(), problem);
            QCOMPARE(words.join(QLatin1Char(' ')), named);
        } catch (const viewlink::Refusal& refusal) {
            QCOMPARE(QString::fromUtf8(refusal.what()), problem);
        }
    }

    void readsSwitchesAndChoices()
    {
        const auto parameter = [](const char* name, const char* value) {
            return viewlink::Parameter{name, value, std::string(name) + "=" + value};
        };
        // Only "1" and "0" are taken; the second argument is help text put at the end of the
        // message.
        QCOMPARE(viewlink::ReadSwitch(parameter("play", "1"), "on"), true);
        QCOMPARE(viewlink::ReadSwitch(parameter("play", "0"), "on"), false);
        for (const char* wrong : {"2", "yes", "true", "01", ""}) {
            try {
                viewlink::ReadSwitch(parameter("play", wrong), "1 runs it, 0 stops it");
                QFAIL(wrong);
            } catch (const viewlink::Refusal& refusal) {
                QCOMPARE(QString::fromUtf8(refusal.what()),
                         QStringLiteral("“play=%1”: play is 0 or 1: 1 runs it, 0 stops it.")
                             .arg(QLatin1String(wrong)));
            }
        }
        // ReadChoice returns the index of the matching word, here 1 for "energy".
        QCOMPARE(
            viewlink::ReadChoice(parameter("graph", "energy"), {"momentum", "energy"}, "the graph"),
            std::size_t(1));
        try {
            // Choices are matched case-sensitively, and the message lists them joined with "or".
            viewlink::ReadChoice(parameter("graph", "Energy"), {"momentum", "energy"}, "the graph");
            QFAIL("taken");
        } catch (const viewlink::Refusal& refusal) {
            QCOMPARE(QString::fromUtf8(refusal.what()),
                     QStringLiteral("“graph=Energy”: the graph is momentum or energy."));
        }
    }

    void readsPairs_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        const auto row = [](const char* name, const char* value, const char* first,
                            const char* second) {
            QTest::newRow(name) << QByteArray(value) << QString::fromLatin1(first)
                                << QString::fromLatin1(second);
        };
        // The text is split at its one comma, dropping only the spaces next to that comma.
        row("plain", "1,-2", "1", "-2");
        row("spaces around the comma", "1 ,  -2", "1", "-2");
        // Spaces at the outer ends stay part of the members.
        row("spaces elsewhere are kept", " 1, -2 ", " 1", "-2 ");
        row("empty members", ",", "", "");
        // With no comma or more than one there is no pair, and the first and second columns go
        // unused.
        row("one member", "1", "", "");
        row("three members", "1,2,3", "", "");
    }

    void readsPairs()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const std::string text = value.toStdString();
        const auto pair = viewlink::SplitPair(text);
        // Whether a pair is expected comes from the comma count, so rows without one need no
        // members.
        const bool pairExpected = value.count(',') == 1;
        QCOMPARE(pair.has_value(), pairExpected);
        if (pair) {
            QCOMPARE(Text(std::string(pair->first)), first);
            QCOMPARE(Text(std::string(pair->second)), second);
        }
    }
};

// No application object is created, since none of these tests needs one.
QTEST_APPLESS_MAIN(ViewLinkTest)
#include "tst_viewlink.moc"
