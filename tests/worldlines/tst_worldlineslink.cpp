// The clocks, rods and twin paradox screen as links to a view: the worked values reached
// through links, good links with every parameter, boundary values, rounding and
// percent-encoding, each refusal with its message and nothing changed, and copy then open
// giving back the same view.
#include "WorkedValues.h"
#include "worldlines/WorldlinesLink.h"

#include <QTest>

using namespace worldlines;
using workedvalues::Text;

// Registers WorldlinesSettings with Qt's type system, so goodLinks_data can store whole settings
// in a data column and goodLinks can QFETCH them back.
Q_DECLARE_METATYPE(worldlines::WorldlinesSettings)

namespace
{

// Builds a link naming only scenario, frame and t, in the order WriteLink writes them first.
// workedValues relies on that order when it checks that the rewritten link starts with this one
// followed by "&". For ("twins", "inbound", "13.67") the query is
// scenario=twins&frame=inbound&t=13.67.
QString Link(const char* scenario, const char* frame, const char* now)
{
    return QStringLiteral("veltrano:worldlines?scenario=%1&frame=%2&t=%3")
        .arg(QString::fromUtf8(scenario), QString::fromUtf8(frame), QString::fromUtf8(now));
}

// Takes the values in the order a link names them and returns them in the aggregate order of
// WorldlinesSettings: scenario, length, beta, frame, now, aids. The length stands for L, d or D,
// depending on the scenario. Rows for time dilation pass 0.0, which is the value that scenario
// keeps. Aids default to none.
WorldlinesSettings Settings(Scenario scenario, ViewFrame frame, double now, double length,
                            double beta, WorldlinesAids aids = {})
{
    return {scenario, length, beta, frame, now, aids};
}

// Every number is printed with 17 significant digits, so a failed comparison shows values that
// differ only in their last bits. The aids appear as two digits: simultaneity, then light cones.
QString Describe(const WorldlinesSettings& s)
{
    return QStringLiteral("%1 %2 t=%3 length=%4 v=%5 aids=%6%7")
        .arg(Text(InfoOf(s.scenario).linkValue), Text(InfoOf(s.frame).linkValue))
        .arg(s.now, 0, 'g', 17)
        .arg(s.length, 0, 'g', 17)
        .arg(s.beta, 0, 'g', 17)
        .arg(int(s.aids.simultaneity))
        .arg(int(s.aids.lightCones));
}

// Gives one string per table row, with all six cells joined by "|", so a single QCOMPARE catches a
// change in any cell of any row.
QStringList TableTexts(const WorldlinesState& state)
{
    QStringList texts;
    for (const ObjectRow& row : TableRows(state))
        texts << Text(row.object + "|" + row.velocity + "|" + row.gamma + "|" + row.position + "|" +
                      row.clock + "|" + row.length);
    return texts;
}

// A link of `characters` characters: a velocity of zero written with many zeros.
QString LinkOfLength(int characters)
{
    // The value stays zero however many zeros follow the point, so only the link's length decides
    // whether it is taken.
    const QString start = QStringLiteral("veltrano:worldlines?scenario=dilation&v=0.");
    // The zeros fill the link up to exactly `characters`; for 2000 the start plus the zeros make
    // 2000, which longestLink checks with link.size().
    return start + QString(characters - start.size(), QLatin1Char('0'));
}

} // namespace

class WorldlinesLinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Adds one data row per shared worked row, tagged with its name. The index is passed rather
    // than the row, so this test reads the same table the model test reads.
    void workedValues_data()
    {
        QTest::addColumn<int>("row");
        const auto& rows = workedvalues::Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name) << int(i);
    }

    void workedValues()
    {
        QFETCH(int, row);
        const workedvalues::WorkedRow& worked = workedvalues::Rows()[std::size_t(row)];
        WorldlinesState state;
        // OpenLink acts on a started screen, as a link opened from outside would.
        StartStep(state);
        const QString link = Link(worked.scenario, worked.frame, worked.now);
        // OpenLink gives no value when it takes the link, and the refusal message when it does
        // not.
        const std::optional<std::string> refusal = OpenLink(state, link.toStdString());
        QVERIFY2(!refusal, refusal ? refusal->c_str() : "");
        // Mismatches lists every readout that differs, so one failure reports them all at once.
        const QStringList mismatches = workedvalues::Mismatches(state, worked.expected);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
        // Copied again, the link is the one opened, with every value written out.
        QVERIFY(Text(WriteLink(state.settings)).startsWith(link + QLatin1Char('&')));
    }

    // The frame change at the turnaround, from a link.
    void turnaroundFromLink()
    {
        WorldlinesState state;
        StartStep(state);
        // At t′ = 3.00 in the outbound frame the travelling twin is at the turnaround. In S that
        // event is t = 5, x = 4, and t′ = γ(t − vx) = (5/3)(5 − 3.2) = 3. The Earth twin there
        // reads t′/γ = 1.80.
        QVERIFY(!OpenLink(state, "veltrano:worldlines?scenario=twins&frame=outbound&t=3.00"));
        QCOMPARE(workedvalues::Shown(state, {"Earth twin", "τ", ""}), QStringLiteral("1.80"));
        // Switching to the inbound frame keeps the turnaround: t″ = γ(t + vx) = (5/3)(5 + 3.2) ≈
        // 13.67, where the Earth twin reads 13.67/γ = 8.20.
        FrameStep(state, ViewFrame::Inbound);
        QCOMPARE(workedvalues::Shown(state, {"timeSlider", "value", ""}), QStringLiteral("13.67"));
        QCOMPARE(workedvalues::Shown(state, {"Earth twin", "τ", ""}), QStringLiteral("8.20"));
        // The written link carries D and v with two decimals, although the opened link left them
        // out. An empty aids list is written as "aids=".
        QCOMPARE(Text(WriteLink(state.settings)),
                 QStringLiteral("veltrano:worldlines?scenario=twins&frame=inbound&t=13.67&D=4.00&"
                                "v=0.80&aids="));
    }

    void goodLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<WorldlinesSettings>("settings");
        // The aggregate order is simultaneity, then light cones, so `cones` has only the light
        // cones.
        const WorldlinesAids both{true, true};
        const WorldlinesAids cones{false, true};
        const auto row = [](const char* name, const char* link, WorldlinesSettings settings) {
            QTest::newRow(name) << QString::fromUtf8(link) << settings;
        };
        using S = Scenario;
        using F = ViewFrame;
        // With no query the link gives the start view: time dilation in S at t = 0, with v = 0.6
        // and length 0.
        row("the screen as it opens", "veltrano:worldlines",
            Settings(S::Dilation, F::S, 0.0, 0.0, 0.6));
        row("an empty query", "veltrano:worldlines?", Settings(S::Dilation, F::S, 0.0, 0.0, 0.6));
        // Naming only a scenario loads its start values, for the twins D = 4 and v = 0.8, with
        // frame S and t = 0.
        row("a scenario loads its start values", "veltrano:worldlines?scenario=twins",
            Settings(S::Twins, F::S, 0.0, 4.0, 0.8));
        // Without t, the time is the low end of the frame's range. With d = 2 and v = 0.5 the
        // train's frame starts at −1.15.
        row("a frame without a time starts at its range",
            "veltrano:worldlines?scenario=simultaneity&frame=train",
            Settings(S::Simultaneity, F::Train, -1.15, 2.0, 0.5));
        row("the shortest numbers",
            "veltrano:worldlines?scenario=twins&frame=inbound&t=13.67&D=4&v=0.8",
            Settings(S::Twins, F::Inbound, 13.67, 4.0, 0.8));
        // Parameters may come in any order. t is checked against a range built from the D, v and
        // frame given anywhere in the query.
        row("any order", "veltrano:worldlines?v=0.8&t=13.67&D=4&frame=inbound&scenario=twins",
            Settings(S::Twins, F::Inbound, 13.67, 4.0, 0.8));
        row("every parameter of contraction",
            "veltrano:worldlines?scenario=contraction&frame=rod&t=7.5&L=3.25&v=0.3&"
            "aids=simultaneity,cones",
            Settings(S::Contraction, F::MovingRod, 7.5, 3.25, 0.3, both));
        // Whitespace around the link, including a trailing newline, is dropped, and the scheme is
        // matched regardless of case. Parameter names stay case-sensitive, as the "V=0.5" refusal
        // shows.
        row("the scheme in capitals, spaces and a line break around",
            " VELTRANO:worldlines?scenario=dilation&v=0.5\n",
            Settings(S::Dilation, F::S, 0.0, 0.0, 0.5));
        // Percent escapes are decoded before the aids list is split. Spaces around a member are
        // ignored, and the order of the aids does not matter.
        row("a percent-encoded comma and spaces in the aids",
            "veltrano:worldlines?aids=cones%2C%20simultaneity",
            Settings(S::Dilation, F::S, 0.0, 0.0, 0.6, both));
        row("one aid", "veltrano:worldlines?aids=cones",
            Settings(S::Dilation, F::S, 0.0, 0.0, 0.6, cones));
        row("no aids", "veltrano:worldlines?aids=", Settings(S::Dilation, F::S, 0.0, 0.0, 0.6));
        // The typographic minus sign is read like "-".
        row("a minus sign", "veltrano:worldlines?scenario=simultaneity&frame=train&t=\u22121.15",
            Settings(S::Simultaneity, F::Train, -1.15, 2.0, 0.5));
        row("a percent-encoded minus sign",
            "veltrano:worldlines?scenario=simultaneity&frame=train&t=%E2%88%920.5",
            Settings(S::Simultaneity, F::Train, -0.5, 2.0, 0.5));
        // Both ends of a range are allowed; 3.46 is the train frame's upper end.
        row("the range end of a frame",
            "veltrano:worldlines?scenario=simultaneity&frame=train&t=3.46",
            Settings(S::Simultaneity, F::Train, 3.46, 2.0, 0.5));
        row("a plus sign", "veltrano:worldlines?v=+0.25",
            Settings(S::Dilation, F::S, 0.0, 0.0, 0.25));
        // Bounds are inclusive: 0.99 is the highest velocity, 0 the lowest in time dilation and
        // 0.1 the lowest for the twins.
        row("the fastest", "veltrano:worldlines?v=0.99",
            Settings(S::Dilation, F::S, 0.0, 0.0, 0.99));
        row("at rest", "veltrano:worldlines?v=0", Settings(S::Dilation, F::S, 0.0, 0.0, 0.0));
        row("the slowest twin", "veltrano:worldlines?scenario=twins&v=0.10",
            Settings(S::Twins, F::S, 0.0, 4.0, 0.1));
        // Values are rounded to the hundredth, and an exact half rounds up: 0.605 is stored as
        // 0.61, while 0.60499999 falls to 0.60.
        row("halfway rounds away from zero", "veltrano:worldlines?v=0.605",
            Settings(S::Dilation, F::S, 0.0, 0.0, 0.61));
        row("just under halfway", "veltrano:worldlines?v=0.60499999",
            Settings(S::Dilation, F::S, 0.0, 0.0, 0.6));
        // The time is rounded the same way, to the slider's step of 0.01: 5.005 becomes 5.01.
        row("a time rounded to the slider's step", "veltrano:worldlines?t=5.005",
            Settings(S::Dilation, F::S, 5.01, 0.0, 0.6));
        // With D = 10 and v = 0.1 the reunion is at 2D/v = 200 y in S, and at about γ·200 ≈ 201.01
        // y in the inbound frame. So t = 201.01 is taken only because the range follows this
        // link's own D and v, not the start values 4 and 0.8.
        row("a range that follows the parameters",
            "veltrano:worldlines?scenario=twins&D=10&v=0.1&frame=inbound&t=201.01",
            Settings(S::Twins, F::Inbound, 201.01, 10.0, 0.1));
        // An empty piece between two "&" is skipped, and leading zeros are read as plain digits:
        // 0004.000 is 4 and 00.5 is 0.5. With neither frame nor t, the view is S at t = 0.
        row("leading zeros and an empty piece",
            "veltrano:worldlines?scenario=simultaneity&&d=0004.000&v=00.5",
            Settings(S::Simultaneity, F::S, 0.0, 4.0, 0.5));
    }

    void goodLinks()
    {
        QFETCH(QString, link);
        QFETCH(WorldlinesSettings, settings);
        WorldlinesSettings read;
        try {
            // ReadLink returns settings or throws viewlink::Refusal; the catch turns a refusal
            // into a failure that carries its message.
            read = ReadLink(link.toStdString());
        } catch (const viewlink::Refusal& refusal) {
            QFAIL(refusal.what());
        }
        // Settings are compared exactly, so the rounding rows pass only when the stored doubles
        // equal the literals in the data.
        QVERIFY2(read == settings,
                 qPrintable(Describe(read) + QStringLiteral(" vs ") + Describe(settings)));
        // Written again and read back, the same view.
        const WorldlinesSettings again = ReadLink(WriteLink(read));
        QVERIFY2(again == read, qPrintable(Text(WriteLink(read))));
    }

    void badLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("refusal");
        // Each refusal message quotes the offending piece as written, then states the rule it
        // breaks.
        const auto row = [](const char* name, const QString& link, const char* refusal) {
            QTest::newRow(name) << link << QString::fromUtf8(refusal);
        };
        const auto query = [](const char* parameters) {
            return QStringLiteral("veltrano:worldlines?") + QString::fromUtf8(parameters);
        };
        row("too fast", query("v=1.5"),
            "“v=1.5”: the velocity of Clock B lies between 0 and 0.99.");
        // 0.994 would round to 0.99, yet it is refused: the bound is checked on the value as
        // written, not after rounding.
        row("over the bound as written", query("v=0.994"),
            "“v=0.994”: the velocity of Clock B lies between 0 and 0.99.");
        row("backwards", query("v=-0.1"),
            "“v=-0.1”: the velocity of Clock B lies between 0 and 0.99.");
        // The lower velocity bound depends on the scenario: 0 for time dilation, 0.1 for the
        // twins.
        row("a twin too slow", query("scenario=twins&v=0.05"),
            "“v=0.05”: the velocity of the travelling twin lies between 0.1 and 0.99.");
        row("rods too long", query("scenario=contraction&L=4.01"),
            "“L=4.01”: the rest length L₀ of the rods lies between 0.5 and 4 ly.");
        row("flashes too close", query("scenario=simultaneity&d=0.4"),
            "“d=0.4”: the distance d of the flashes lies between 0.5 and 4 ly.");
        row("a turnaround too far", query("scenario=twins&D=10.5"),
            "“D=10.5”: the distance D of the turnaround lies between 0.5 and 10 ly.");
        // With no scenario in the link the screen shows time dilation, so D is refused. The
        // message names the scenario the link shows.
        row("a distance in time dilation", query("D=4"),
            "“D=4”: D is a parameter of the twin paradox only; this link shows time dilation.");
        row("a rest length with the flashes", query("scenario=simultaneity&L=2"),
            "“L=2”: L is a parameter of length contraction only; this link shows simultaneity.");
        // d comes before scenario=twins yet is still judged against the twins, so parameters are
        // checked once the whole query is read.
        row("flashes with the twins", query("d=2&scenario=twins"),
            "“d=2”: d is a parameter of simultaneity only; this link shows the twin paradox.");
        row("a frame of another scenario", query("scenario=twins&frame=train"),
            "“frame=train”: the frame of the twin paradox is S, outbound or inbound.");
        // Frame values are case-sensitive: "s" is not "S".
        row("a frame in lower case", query("frame=s"),
            "“frame=s”: the frame of time dilation is S or B.");
        row("an unknown scenario", query("scenario=time"),
            "“scenario=time”: the scenario is dilation, contraction, simultaneity or twins.");
        // With the start values the outbound frame's range is 0 to 16.67 y, so 16.68 lies just
        // past it. A moving frame's time is called t′ in the message.
        row("after the end of the frame", query("scenario=twins&frame=outbound&t=16.68"),
            "“t=16.68”: the time t′ in the outbound frame lies between 0 and 16.67 y.");
        row("before the first flash", query("scenario=simultaneity&frame=train&t=-1.16"),
            "“t=-1.16”: the time t′ in the train's frame lies between −1.15 and 3.46 y.");
        // At v = 0.99 the S range shrinks to 2D/v = 8/0.99 ≈ 8.08 y, so t = 9 is refused even
        // though it lies within the start range of 10 y.
        row("a time past a shorter range", query("scenario=twins&v=0.99&t=9"),
            "“t=9”: the time t in S lies between 0 and 8.08 y.");
        // Words, exponents and a point without a leading digit all break the same grammar and get
        // the same message, quoting the value alone.
        row("a time in words", query("t=soon"),
            "“t=soon”: “soon” is not a number as a link writes one: an optional sign, digits, "
            "and optionally “.” and digits, as in 0.25 or -1.");
        row("an exponent", query("t=1e1"),
            "“t=1e1”: “1e1” is not a number as a link writes one: an optional sign, digits, and "
            "optionally “.” and digits, as in 0.25 or -1.");
        row("a bare point", query("v=.5"),
            "“v=.5”: “.5” is not a number as a link writes one: an optional sign, digits, and "
            "optionally “.” and digits, as in 0.25 or -1.");
        // Infinity passes no grammar test here; it is refused with its own message about
        // finiteness.
        row("not finite", query("v=-inf"), "“v=-inf”: “-inf” is not a finite number.");
        row("no number", query("v="), "“v=”: a number is missing.");
        row("an unknown aid", query("aids=grid"),
            "“aids=grid”: “grid” is not among simultaneity and cones.");
        // A repeated aid is refused rather than ignored, and a trailing comma counts as an empty
        // member.
        row("an aid twice", query("aids=cones,cones"),
            "“aids=cones,cones”: “cones” is named twice.");
        row("an empty aid", query("aids=cones,"),
            "“aids=cones,”: the list has an empty member; its members are simultaneity and cones, "
            "separated by commas.");
        row("an unknown name", query("w=1"),
            "“w=1”: the worldlines screen has no parameter “w”; it has scenario, frame, t, v, L, "
            "d, D and aids.");
        row("a name in the wrong case", query("V=0.5"),
            "“V=0.5”: the worldlines screen has no parameter “V”; it has scenario, frame, t, v, "
            "L, d, D and aids.");
        // The second occurrence is the one quoted, not the first.
        row("a name twice", query("v=0.5&v=0.6"),
            "“v=0.6”: v is given twice; a link gives each parameter once.");
        row("no equals sign", query("v"),
            "“v”: a parameter is written as NAME=VALUE; this one has no “=”.");
        row("no name", query("=0.5"), "“=0.5”: a parameter needs a name before “=”.");
        row("a broken percent", query("aids=cones%2"),
            "“aids=cones%2”: “%” is followed by two hexadecimal digits in a link, as in %2C for a "
            "comma.");
        // Another scheme, another known screen and an unknown screen each have their own message.
        // The list of screens is part of the expected text.
        row("another scheme", QStringLiteral("https://veltrano.example/worldlines"),
            "“https://veltrano.example/worldlines”: a link to a view starts with “veltrano:”.");
        row("another screen", QStringLiteral("veltrano:lorentz?v=0.5"),
            "“veltrano:lorentz” is a link to another screen, not to the worldlines screen.");
        row("no such screen", QStringLiteral("veltrano:twins?v=0.5"),
            "“veltrano:twins”: there is no screen “twins”; a link names home, lorentz, momentum, "
            "doppler, rotations or worldlines.");
        // A null QString becomes an empty string, which is refused as no link at all.
        row("nothing", QString(), "There is no link: a link to a view starts with “veltrano:”.");
        // 2,001 characters is one over the limit; longestLink shows that exactly 2,000 is still
        // taken. In the next row, 22 characters of prefix plus 1,990 minus signs make 2,012.
        row("too long", LinkOfLength(2001),
            "The link is 2001 characters long; a link to a view holds at most 2,000.");
        // Counted in characters, not bytes: 1,000 minus signs are 3,000 bytes.
        row("too long in characters",
            QStringLiteral("veltrano:worldlines?t=") + QString(1990, QChar(0x2212)),
            "The link is 2012 characters long; a link to a view holds at most 2,000.");
    }

    // A refused link says why and leaves the screen's state as it was.
    void badLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, refusal);
        // The screen is first moved away from every start value: the twins with D = 6.5, the
        // outbound frame at t′ = 7.25, and light cones on. A refusal that reset or half-applied
        // the link would then show as a changed setting or table.
        WorldlinesState state;
        StartStep(state);
        ScenarioStep(state, Scenario::Twins);
        ParameterStep(state, Parameter::Length, 6.5);
        FrameStep(state, ViewFrame::Outbound);
        TimeStep(state, 7.25);
        state.settings.aids.lightCones = true;
        const WorldlinesSettings before = state.settings;
        const QStringList tableBefore = TableTexts(state);

        const std::optional<std::string> refused = OpenLink(state, link.toStdString());
        QVERIFY2(refused, "the link was taken");
        // The message is compared whole, including quotes and punctuation.
        QCOMPARE(Text(*refused), refusal);
        QVERIFY(state.settings == before);
        // The table is compared too, so state derived from the settings must also stay as it was.
        QCOMPARE(TableTexts(state), tableBefore);
    }

    // A link of exactly 2,000 characters is still a link.
    void longestLink()
    {
        const QString link = LinkOfLength(2000);
        QCOMPARE(link.size(), 2000);
        // A link of exactly 2,000 characters is accepted, and its zeros read as a velocity of 0.
        QCOMPARE(ReadLink(link.toStdString()).beta, 0.0);
    }

    // Copy, then open the copy on a fresh screen: the same settings and the same readouts,
    // whatever the scenario, frame, parameters, time and aids.
    void copyThenOpen_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("frameIndex");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("now");
        // Adds one row per scenario for each of its frames, all with the same values. None of them
        // is a start value, and each is already a multiple of the hundredth step.
        for (const ScenarioInfo& info : Scenarios()) {
            const std::vector<ViewFrame> frames = FramesOf(info.scenario);
            for (std::size_t f = 0; f < frames.size(); ++f) {
                // The frame is stored as its index in FramesOf, so the test can look it up again
                // for its scenario.
                QTest::addRow("%s in %s", info.linkValue.c_str(),
                              InfoOf(frames[f]).linkValue.c_str())
                    << int(info.scenario) << int(f) << 1.37 << 0.73 << 1.23;
            }
        }
    }

    void copyThenOpen()
    {
        QFETCH(int, scenario);
        QFETCH(int, frameIndex);
        QFETCH(double, length);
        QFETCH(double, beta);
        QFETCH(double, now);
        WorldlinesState shown;
        StartStep(shown);
        ScenarioStep(shown, Scenario(scenario));
        // In time dilation, ParameterStep with Length changes nothing, as the model test shows, so
        // that row keeps its start length.
        ParameterStep(shown, Parameter::Length, length);
        ParameterStep(shown, Parameter::Velocity, beta);
        FrameStep(shown, FramesOf(Scenario(scenario))[std::size_t(frameIndex)]);
        TimeStep(shown, now);
        // The simultaneity aid is set directly, not through a step, so the link must carry the
        // aids too.
        shown.settings.aids.simultaneity = true;

        WorldlinesState opened;
        StartStep(opened);
        // The link is written from the shown settings and opened on a separate screen that has
        // only been started.
        const std::string link = WriteLink(shown.settings);
        const std::optional<std::string> refusal = OpenLink(opened, link);
        QVERIFY2(!refusal, refusal ? refusal->c_str() : "");
        QVERIFY2(opened.settings == shown.settings, link.c_str());
        // Beyond the settings, the derived readouts must agree: every table cell, the time field,
        // and two edges of the diagram's square.
        QCOMPARE(TableTexts(opened), TableTexts(shown));
        QCOMPARE(Text(TimeText(opened)), Text(TimeText(shown)));
        QCOMPARE(opened.extent.xMin, shown.extent.xMin);
        QCOMPARE(opened.extent.tMax, shown.extent.tMax);
    }

    // "veltrano:worldlines" is the screen as it opens.
    void startLinkIsTheStart()
    {
        WorldlinesState started;
        StartStep(started);
        // StartView equals the settings that StartStep gives.
        QVERIFY(StartView() == started.settings);
        // The start link writes no length, since time dilation has none, and it writes the empty
        // aids list.
        QCOMPARE(
            Text(WriteLink(started.settings)),
            QStringLiteral("veltrano:worldlines?scenario=dilation&frame=S&t=0.00&v=0.60&aids="));
    }
};

// The tests need no QApplication; the model and link code run without a window.
QTEST_APPLESS_MAIN(WorldlinesLinkTest)
#include "tst_worldlineslink.moc"
