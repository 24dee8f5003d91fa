// The physics of the clocks, rods and twin paradox screen without a window: the worked
// values, the time ranges of every frame, "now" at the joints of a worldline, what a frame
// change keeps, the parameters, play, the proper-time ticks, the diagram's square and the
// typed values.
#include "WorkedValues.h"
#include "worldlines/WorldlinesModel.h"

#include <QTest>
#include <cmath>

using namespace worldlines;
using workedvalues::FrameNamed;
using workedvalues::ScenarioNamed;
using workedvalues::Text;

namespace
{

// The state a screen reaches by choosing the scenario, the frame, then the time.
WorldlinesState StateAt(const char* scenario, const char* frame, double now)
{
    // The order matters. ScenarioStep puts the view in S at t = 0, and the time is set last, so it
    // is read within the chosen frame's range rather than carried over from S by the frame change.
    WorldlinesState state;
    StartStep(state);
    ScenarioStep(state, ScenarioNamed(scenario));
    FrameStep(state, FrameNamed(frame));
    TimeStep(state, now);
    return state;
}

std::size_t IndexOf(const WorldlinesState& state, const char* object)
{
    // The index found here also indexes state.drawn and matches a tick's object field, as
    // drawnWorldlines and ticks rely on. An unknown name aborts the whole run.
    for (std::size_t i = 0; i < state.scene.objects.size(); ++i) {
        if (state.scene.objects[i].name == object)
            return i;
    }
    qFatal("no object %s", object);
}

QString Cell(const WorldlinesState& state, const char* object, const char* column)
{
    // Only the object and column are read; the empty text is never compared.
    return workedvalues::Shown(state, {object, column, ""});
}

bool Near(double actual, double expected, double tolerance = 1e-9)
{
    // Uses an absolute tolerance, 1e-9 unless another is given.
    return std::fabs(actual - expected) <= tolerance;
}

} // namespace

class WorldlinesModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedValues_data()
    {
        QTest::addColumn<int>("row");
        const auto& rows = workedvalues::Rows();
        // These are the same rows as in the link test; here the state is reached by steps instead
        // of a link.
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name) << int(i);
    }

    void workedValues()
    {
        QFETCH(int, row);
        const workedvalues::WorkedRow& worked = workedvalues::Rows()[std::size_t(row)];
        const WorldlinesState state =
            StateAt(worked.scenario, worked.frame, QByteArray(worked.now).toDouble());
        // The stored time must print as the row's text, so TimeStep neither clamped nor moved it
        // before the readouts are checked.
        QCOMPARE(Text(ParameterText(state.settings.now)), QString::fromUtf8(worked.now));
        const QStringList mismatches = workedvalues::Mismatches(state, worked.expected);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    }

    // Each scenario loads in S at the start of its range; every frame has its own range.
    void startRanges_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("range");
        const auto row = [](const char* scenario, const char* frame, const char* range) {
            QTest::addRow("%s in %s", scenario, frame)
                << QString::fromUtf8(scenario) << QString::fromUtf8(frame)
                << QString::fromUtf8(range);
        };
        // Worked ends: with v = 0.6, γ = 1.25, and B's range ends at 1.25·10 = 12.50. For the
        // twins γ = 5/3, and the travelling frames end at about 16.67.
        row("dilation", "S", "0.00 … 10.00");
        row("dilation", "B", "0.00 … 12.50");
        row("contraction", "S", "0.00 … 10.00");
        row("contraction", "rod", "0.00 … 12.50");
        // The S range of 0 to 4 is 2d with d = 2; at d = 1 it becomes 0 to 2 in the parameter
        // rows. The front flash, at x = 2, t = 0 in S, comes at t′ = γ(0 − 0.5·2) ≈ −1.15 with γ =
        // 1/√0.75, the train frame's low end.
        row("simultaneity", "S", "0.00 … 4.00");
        row("simultaneity", "train", "-1.15 … 3.46");
        row("twins", "S", "0.00 … 10.00");
        row("twins", "outbound", "0.00 … 16.67");
        row("twins", "inbound", "0.00 … 16.67");
    }

    void startRanges()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, frame);
        QFETCH(QString, range);
        WorldlinesState state;
        StartStep(state);
        ScenarioStep(state, ScenarioNamed(qPrintable(scenario)));
        // The scenario step alone returns the view to S at t = 0.
        QCOMPARE(state.settings.frame, ViewFrame::S);
        QCOMPARE(state.settings.now, 0.0);
        FrameStep(state, FrameNamed(qPrintable(frame)));
        QCOMPARE(workedvalues::Shown(state, {"timeSlider", "range", ""}), range);
        // The frame change places now within the new range, never outside it.
        QVERIFY(state.settings.now >= state.range.low());
        QVERIFY(state.settings.now <= state.range.high());
    }

    // The screen opens on time dilation seen from S at t = 0, with the start values.
    void startState()
    {
        WorldlinesState state;
        StartStep(state);
        QCOMPARE(state.settings.scenario, Scenario::Dilation);
        QCOMPARE(state.settings.frame, ViewFrame::S);
        QCOMPARE(state.settings.beta, 0.6);
        QCOMPARE(state.settings.now, 0.0);
        QVERIFY(!state.settings.aids.any());
        // In S the time field names t, without a prime.
        QCOMPARE(Text(TimeText(state)), QStringLiteral("t = 0.00 y"));
        QCOMPARE(Text(InfoOf(FramesOf(Scenario::Dilation).front()).name),
                 QStringLiteral("S (home frame)"));
    }

    void scenarioContents_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("objects");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QStringList>("parameters"); // link name = start value
        QTest::newRow("dilation") << QStringLiteral("dilation")
                                  << QStringList{QStringLiteral("Clock A"),
                                                 QStringLiteral("Clock B")}
                                  << QStringList{QStringLiteral("S"), QStringLiteral("B")}
                                  << QStringList{QStringLiteral("v=0.60")};
        QTest::newRow("contraction")
            << QStringLiteral("contraction")
            << QStringList{QStringLiteral("Moving rod"), QStringLiteral("Rod at rest")}
            << QStringList{QStringLiteral("S"), QStringLiteral("rod")}
            << QStringList{QStringLiteral("L=2.00"), QStringLiteral("v=0.60")};
        QTest::newRow("simultaneity")
            << QStringLiteral("simultaneity")
            << QStringList{QStringLiteral("Rear flash"), QStringLiteral("Front flash"),
                           QStringLiteral("Train")}
            << QStringList{QStringLiteral("S"), QStringLiteral("train")}
            << QStringList{QStringLiteral("d=2.00"), QStringLiteral("v=0.50")};
        QTest::newRow("twins") << QStringLiteral("twins")
                               << QStringList{QStringLiteral("Earth twin"),
                                              QStringLiteral("Travelling twin")}
                               << QStringList{QStringLiteral("S"), QStringLiteral("outbound"),
                                              QStringLiteral("inbound")}
                               << QStringList{QStringLiteral("D=4.00"), QStringLiteral("v=0.80")};
    }

    void scenarioContents()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, objects);
        QFETCH(QStringList, frames);
        QFETCH(QStringList, parameters);
        WorldlinesState state;
        StartStep(state);
        ScenarioStep(state, ScenarioNamed(qPrintable(scenario)));
        QStringList shownObjects;
        for (const ObjectRow& row : TableRows(state))
            shownObjects << Text(row.object);
        QCOMPARE(shownObjects, objects);
        QStringList shownFrames;
        for (const ViewFrame frame : FramesOf(state.settings.scenario))
            shownFrames << Text(InfoOf(frame).linkValue);
        QCOMPARE(shownFrames, frames);
        QStringList shownParameters;
        // Parameters are listed in ParametersOf order. Velocity shows beta; any other parameter
        // shows the shared length field, which holds L, d or D depending on the scenario.
        for (const ParameterRange& allowed : ParametersOf(state.settings.scenario)) {
            const double value = allowed.parameter == Parameter::Velocity ? state.settings.beta
                                                                          : state.settings.length;
            shownParameters << Text(allowed.linkName + "=" + ParameterText(value));
        }
        QCOMPARE(shownParameters, parameters);
        // The note says what to look at in two or three sentences.
        const QString note = Text(InfoOf(state.settings.scenario).note);
        // Sentences are counted by their periods, so the note must contain two or three.
        const qsizetype sentences = note.count(QLatin1Char('.'));
        QVERIFY2(sentences >= 2 && sentences <= 3, qPrintable(note));
    }

    // Cells that do not apply read "—"; a flash moves at ±1 and has no γ.
    void notApplicableCells()
    {
        // Simultaneity with d = 2 and v = 0.5, at t = 1. The rear flash went off at x = −2, t = 0,
        // so its rays are at −2 ∓ 1. The train's middle is at v·t = 0.50, and its length in S is
        // 2d = 4.00.
        WorldlinesState state = StateAt("simultaneity", "S", 1.0);
        // A flash's velocity is ±1, and its γ, clock and length read "—".
        QCOMPARE(Cell(state, "Rear flash", "v"), QStringLiteral("±1"));
        QCOMPARE(Cell(state, "Rear flash", "γ"), QStringLiteral("—"));
        QCOMPARE(Cell(state, "Rear flash", "x"), QStringLiteral("-3.00 / -1.00"));
        QCOMPARE(Cell(state, "Rear flash", "τ"), QStringLiteral("—"));
        QCOMPARE(Cell(state, "Rear flash", "length"), QStringLiteral("—"));
        QCOMPARE(Cell(state, "Train", "τ"), QStringLiteral("—"));
        QCOMPARE(Cell(state, "Train", "x"), QStringLiteral("0.50"));
        QCOMPARE(Cell(state, "Train", "length"), QStringLiteral("4.00"));
        state = StateAt("dilation", "S", 1.0);
        QCOMPARE(Cell(state, "Clock A", "length"), QStringLiteral("—"));
        // There are six columns, the last with its unit.
        QCOMPARE(Text(TableHeadings().back()), QStringLiteral("length (ly)"));
        QCOMPARE(TableHeadings().size(), std::size_t(6));
    }

    // A flash is "not yet" until "now" reaches its event in the viewing frame.
    void flashBeforeAndAfter_data()
    {
        QTest::addColumn<double>("now");
        QTest::addColumn<QString>("rear");
        // In the train's frame the rear flash goes off at t′ = γ·0.5·2 ≈ 1.155, at x′ = −2γ ≈
        // −2.309. At 1.15 it has not yet happened. At 1.16 its rays are 0.005 to each side, giving
        // −2.31 / −2.30. At 3.46 they have spread by about 2.31, giving −4.61 and about 0.
        QTest::newRow("just before") << 1.15 << QStringLiteral("not yet");
        QTest::newRow("just after") << 1.16 << QStringLiteral("-2.31 / -2.30");
        QTest::newRow("at the end") << 3.46 << QStringLiteral("-4.61 / 0.00");
    }

    void flashBeforeAndAfter()
    {
        QFETCH(double, now);
        QFETCH(QString, rear);
        const WorldlinesState state = StateAt("simultaneity", "train", now);
        QCOMPARE(Cell(state, "Rear flash", "x"), rear);
    }

    // Exactly at a joint "now" meets the later piece; a hundredth before, the earlier one.
    void joints_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<double>("now");
        QTest::addColumn<QString>("velocity");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("clock");
        // Twins with D = 4 and v = 0.8: the turnaround is at t = 5, x = 4, and the reunion at t =
        // 10. At 4.99 the outbound piece gives x = 0.8·4.99 ≈ 3.99 and τ = 4.99/γ ≈ 2.99. Exactly
        // at 5, the inbound piece's −0.80 shows.
        QTest::newRow("S before the turnaround") << "S" << 4.99 << "0.80"
                                                 << "3.99"
                                                 << "2.99";
        QTest::newRow("S at the turnaround") << "S" << 5.0 << "-0.80"
                                             << "4.00"
                                             << "3.00";
        // In the outbound frame the turnaround is at t′ = 3. Before it the traveller rests at x′ =
        // 0 with τ equal to t′; after it the traveller moves at (−0.8 − 0.8)/(1 + 0.64) ≈ −0.98.
        QTest::newRow("outbound at the turnaround") << "outbound" << 3.0 << "-0.98"
                                                    << "0.00"
                                                    << "3.00";
        QTest::newRow("outbound before it") << "outbound" << 2.99 << "0.00"
                                            << "0.00"
                                            << "2.99";
        // From the reunion on, the traveller rests with the Earth twin: velocity 0, and τ = 6 from
        // two legs of 3.
        QTest::newRow("S at the reunion") << "S" << 10.0 << "0.00"
                                          << "0.00"
                                          << "6.00";
        // At 9.99 the traveller is 0.8·0.01 ≈ 0.01 from home. At t′ = 16.67 in the outbound frame
        // the Earth twin, moving at −0.8, is at about −0.8·16.67 ≈ −13.34, and the reunited
        // traveller shares its place and velocity.
        QTest::newRow("S before the reunion") << "S" << 9.99 << "-0.80"
                                              << "0.01"
                                              << "5.99";
        // In the travelling frames the range ends a little after the reunion, which
        // rounds to 16.67: the twins are together again.
        QTest::newRow("outbound at the end") << "outbound" << 16.67 << "-0.80"
                                             << "-13.34"
                                             << "6.00";
    }

    void joints()
    {
        QFETCH(QString, frame);
        QFETCH(double, now);
        QFETCH(QString, velocity);
        QFETCH(QString, x);
        QFETCH(QString, clock);
        const WorldlinesState state = StateAt("twins", qPrintable(frame), now);
        QCOMPARE(Cell(state, "Travelling twin", "v"), velocity);
        QCOMPARE(Cell(state, "Travelling twin", "x"), x);
        QCOMPARE(Cell(state, "Travelling twin", "τ"), clock);
    }

    // A frame change keeps the event where "now" meets the reference worldline, to the
    // hundredth and within the new range.
    void frameChangeKeepsReferenceEvent_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("from");
        QTest::addColumn<double>("now");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("nowAfter");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The event is kept, not the slider's number. Outbound t′ = 3 and inbound t″ ≈ 13.67 are
        // both the turnaround, where the Earth twin reads 1.80 or 8.20 depending on the frame.
        QTest::newRow("twins at the turnaround, outbound to inbound")
            << "twins"
            << "outbound" << 3.0 << "inbound"
            << "13.67"
            << "Earth twin"
            << "1.80"
            << "8.20";
        // Going back from the rounded 13.67 lands at 3.02. 13.67 lies about 0.0033 y past the
        // turnaround on the resting traveller's clock; the outbound frame stretches that by the
        // relative γ = 1.64/0.36 ≈ 4.56 to about 0.015 y, so t′ ≈ 3.015.
        QTest::newRow("twins at the turnaround, inbound to outbound")
            << "twins"
            << "inbound" << 13.67 << "outbound"
            << "3.02"
            << "Earth twin"
            << "8.20"
            << "1.81";
        // S at t = 5 is the turnaround as well, giving t′ = 3.00, where the Earth twin reads 1.80.
        QTest::newRow("twins at the turnaround, S to outbound") << "twins"
                                                                << "S" << 5.0 << "outbound"
                                                                << "3.00"
                                                                << "Earth twin"
                                                                << "5.00"
                                                                << "1.80";
        // At t = 5 Clock B reads 4, so B's own time there is 4.00 too.
        QTest::newRow("dilation, Clock B's event") << "dilation"
                                                   << "S" << 5.0 << "B"
                                                   << "4.00"
                                                   << "Clock B"
                                                   << "4.00"
                                                   << "4.00";
        // The moving rod's middle is at x = 0.6·5 = 3 when t = 5, so t′ = 1.25·(5 − 0.6·3) = 4.00.
        // The rod at rest has no clock, so its cell stays "—".
        QTest::newRow("contraction, the moving rod's middle") << "contraction"
                                                              << "S" << 5.0 << "rod"
                                                              << "4.00"
                                                              << "Rod at rest"
                                                              << "—"
                                                              << "—";
        // At t = 4 the train's middle is at x = 2, so t′ = γ(4 − 0.5·2) = 3γ ≈ 3.46, the top of
        // the train frame's range.
        QTest::newRow("simultaneity, the train's middle at the end") << "simultaneity"
                                                                     << "S" << 4.0 << "train"
                                                                     << "3.46"
                                                                     << "Train"
                                                                     << "—"
                                                                     << "—";
        // Clock B at t′ = 12.5 is at t = 1.25·12.5 ≈ 15.6 in S, past S's end of 10. So now is
        // clamped to 10.00, and Clock B reads 10/1.25 = 8.00.
        QTest::newRow("clamped to the new range") << "dilation"
                                                  << "B" << 12.5 << "S"
                                                  << "10.00"
                                                  << "Clock B"
                                                  << "12.50"
                                                  << "8.00";
    }

    void frameChangeKeepsReferenceEvent()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, from);
        QFETCH(double, now);
        QFETCH(QString, to);
        QFETCH(QString, nowAfter);
        QFETCH(QString, object);
        QFETCH(QString, before);
        QFETCH(QString, after);
        WorldlinesState state = StateAt(qPrintable(scenario), qPrintable(from), now);
        const QByteArray name = object.toUtf8();
        // The clock is read before and after, so the kept event shows in the table, not only in
        // the time.
        QCOMPARE(Cell(state, name.constData(), "τ"), before);
        FrameStep(state, FrameNamed(qPrintable(to)));
        QCOMPARE(state.settings.frame, FrameNamed(qPrintable(to)));
        QCOMPARE(Text(ParameterText(state.settings.now)), nowAfter);
        QCOMPARE(Cell(state, name.constData(), "τ"), after);
    }

    // Switching back and forth returns to the same moment; once "now" moves, the new
    // moment is what a frame change keeps.
    void frameChangesDoNotDrift()
    {
        // The trip starts at the turnaround in the outbound frame. Each round trip returns to
        // exactly 3.0, unlike the single inbound-to-outbound change from a fresh state, which
        // reaches 3.02.
        WorldlinesState state = StateAt("twins", "outbound", 3.0);
        for (int i = 0; i < 3; ++i) {
            FrameStep(state, ViewFrame::Inbound);
            QCOMPARE(state.settings.now, 13.67);
            FrameStep(state, ViewFrame::Outbound);
            QCOMPARE(state.settings.now, 3.0);
        }
        // Moving to t′ = 2, with the traveller at rest and τ = 2, makes that the kept event; in S
        // it lies at t = γ·2 = 10/3 ≈ 3.33.
        TimeStep(state, 2.0);
        FrameStep(state, ViewFrame::S);
        QCOMPARE(Text(ParameterText(state.settings.now)), QStringLiteral("3.33"));
        // A frame the scenario lacks changes nothing.
        FrameStep(state, ViewFrame::Train);
        QCOMPARE(state.settings.frame, ViewFrame::S);
        QCOMPARE(Text(ParameterText(state.settings.now)), QStringLiteral("3.33"));
    }

    // A parameter is snapped and clamped as its slider is; the scenario is rebuilt at once
    // and "now" kept where the new range allows.
    void parameters_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<double>("now");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("nowAfter");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        const int length = int(Parameter::Length);
        const int velocity = int(Parameter::Velocity);
        // D = 10 at v = 0.8 stretches the S range to 2D/v = 25 y, while γ stays 5/3.
        QTest::newRow("twins slower and further")
            << "twins" << 0.0 << length << 10.0 << 10.0 << "0.00 … 25.00"
            << "0.00"
            << "Travelling twin"
            << "γ"
            << "1.67";
        // At v = 0.6 the range is 8/0.6 ≈ 13.33. t = 10 is past the turnaround at 6.67, and the
        // traveller's clock reads 10/1.25 = 8.00.
        QTest::newRow("twins at 0.6: the traveller reads 8 y at t = 10")
            << "twins" << 10.0 << velocity << 0.6 << 0.6 << "0.00 … 13.33"
            << "10.00"
            << "Travelling twin"
            << "τ"
            << "8.00";
        // 1.5 is clamped to 0.99, not refused. The range shrinks to 8/0.99 ≈ 8.08 and now follows
        // it down, where the clock reads 8.08·√(1 − 0.99²) ≈ 1.14.
        QTest::newRow("twins as fast as allowed: now clamped")
            << "twins" << 10.0 << velocity << 1.5 << 0.99 << "0.00 … 8.08"
            << "8.08"
            << "Travelling twin"
            << "τ"
            << "1.14";
        // Below the twins' lower bound the value is raised to 0.1, which stretches the range to
        // 8/0.1 = 80.
        QTest::newRow("twins below the slowest")
            << "twins" << 0.0 << velocity << 0.05 << 0.1 << "0.00 … 80.00"
            << "0.00"
            << "Earth twin"
            << "τ"
            << "0.00";
        // 4.004 rounds to the bound 4. Moving at 0.6, the rod is 4·0.8 = 3.20 long.
        QTest::newRow("contraction, longest")
            << "contraction" << 0.0 << length << 4.004 << 4.0 << "0.00 … 10.00"
            << "0.00"
            << "Moving rod"
            << "length"
            << "3.20";
        QTest::newRow("contraction, snapped to the step")
            << "contraction" << 0.0 << length << 0.504 << 0.5 << "0.00 … 10.00"
            << "0.00"
            << "Rod at rest"
            << "length"
            << "0.50";
        // A negative velocity clamps to 0, where Clock B keeps pace with S: τ = t = 5.00.
        QTest::newRow("dilation at rest")
            << "dilation" << 5.0 << velocity << -0.2 << 0.0 << "0.00 … 10.00"
            << "5.00"
            << "Clock B"
            << "τ"
            << "5.00";
        // d = 1 halves the S range to 2d = 2, and now at 2 stays, at the new end. The train's
        // length in S is 2d = 2.00.
        QTest::newRow("simultaneity, a shorter train")
            << "simultaneity" << 2.0 << length << 1.0 << 1.0 << "0.00 … 2.00"
            << "2.00"
            << "Train"
            << "length"
            << "2.00";
    }

    void parameters()
    {
        QFETCH(QString, scenario);
        QFETCH(double, now);
        QFETCH(int, parameter);
        QFETCH(double, value);
        QFETCH(double, stored);
        QFETCH(QString, range);
        QFETCH(QString, nowAfter);
        QFETCH(QString, object);
        QFETCH(QString, column);
        QFETCH(QString, text);
        WorldlinesState state = StateAt(qPrintable(scenario), "S", now);
        ParameterStep(state, Parameter(parameter), value);
        // Velocity is read back from beta, and every other parameter from the shared length field.
        const double kept = Parameter(parameter) == Parameter::Velocity ? state.settings.beta
                                                                        : state.settings.length;
        QCOMPARE(kept, stored);
        QCOMPARE(workedvalues::Shown(state, {"timeSlider", "range", ""}), range);
        QCOMPARE(Text(ParameterText(state.settings.now)), nowAfter);
        const QByteArray objectName = object.toUtf8();
        const QByteArray columnName = column.toUtf8();
        QCOMPARE(Cell(state, objectName.constData(), columnName.constData()), text);
    }

    // Time dilation has no length: asking for one changes nothing.
    void missingParameterChangesNothing()
    {
        WorldlinesState state = StateAt("dilation", "B", 4.0);
        const WorldlinesSettings before = state.settings;
        ParameterStep(state, Parameter::Length, 3.0);
        // All settings are compared, so the value is not stored anywhere either.
        QVERIFY(state.settings == before);
    }

    // The simultaneity range in the train's frame scales with d.
    void simultaneityRangeFollowsParameters()
    {
        WorldlinesState state = StateAt("simultaneity", "train", 0.0);
        ParameterStep(state, Parameter::Length, 1.0);
        // Halving d from 2 to 1 halves both ends, from −1.15 … 3.46 to −0.58 … 1.73, and the
        // train's own length is γ·2d ≈ 2.31.
        QCOMPARE(workedvalues::Shown(state, {"timeSlider", "range", ""}),
                 QStringLiteral("-0.58 … 1.73"));
        QCOMPARE(Cell(state, "Train", "length"), QStringLiteral("2.31"));
    }

    void timeStep_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("now");
        // The time is rounded to the hundredth and clamped to S's range of 0 … 10; infinity clamps
        // to the end.
        QTest::newRow("a hundredth") << 4.37 << 4.37;
        QTest::newRow("between hundredths") << 4.374 << 4.37;
        QTest::newRow("nearer the next hundredth") << 4.376 << 4.38;
        QTest::newRow("before the start") << -3.0 << 0.0;
        QTest::newRow("after the end") << 11.0 << 10.0;
        QTest::newRow("infinite") << qInf() << 10.0;
    }

    void timeStep()
    {
        QFETCH(double, typed);
        QFETCH(double, now);
        const WorldlinesState state = StateAt("dilation", "S", typed);
        QCOMPARE(state.settings.now, now);
        // "Now" a step that is not a number leaves as it was.
        WorldlinesState same = state;
        // A NaN leaves now untouched.
        TimeStep(same, qQNaN());
        QCOMPARE(same.settings.now, now);
    }

    void play()
    {
        // For the twins in S, a zero elapsed amount returns the start time, and a long one stops
        // at the range end, 10.00. AtEnd reports the end once now has been set there.
        WorldlinesState state = StateAt("twins", "S", 2.5);
        QCOMPARE(PlayedTime(state, 2.5, 0.0), 2.5);
        QCOMPARE(PlayedTime(state, 2.5, 1.239), 3.73);
        QCOMPARE(PlayedTime(state, 2.5, 60.0), 10.0);
        QVERIFY(!AtEnd(state));
        TimeStep(state, PlayedTime(state, 2.5, 60.0));
        QVERIFY(AtEnd(state));
    }

    // One step for the whole diagram: the smallest of 0.5, 1, 2, 5, 10 ... that keeps ticks
    // 12 px apart where they are closest, on a clock at rest in the viewing frame.
    void tickStep_data()
    {
        QTest::addColumn<double>("pixelsPerYear");
        QTest::addColumn<double>("step");
        // Steps run 0.5, 1, 2, 5, 10, 20, 50 and so on. At 24 px/y, 0.5 y is exactly 12 px and is
        // allowed; at 23.9 it is 11.95 px, so 1 y. At 0.05 px/y, 200 y is 10 px and 500 y is 25
        // px, hence 500. Zero pixels gives 0.
        QTest::newRow("roomy") << 60.0 << 0.5;
        QTest::newRow("0.5 y exactly 12 px") << 24.0 << 0.5;
        QTest::newRow("0.5 y just under 12 px") << 23.9 << 1.0;
        QTest::newRow("1 y under 12 px") << 11.0 << 2.0;
        QTest::newRow("2 y under 12 px") << 5.0 << 5.0;
        QTest::newRow("tight") << 1.0 << 20.0;
        QTest::newRow("tiny") << 0.05 << 500.0;
        QTest::newRow("no diagram") << 0.0 << 0.0;
    }

    void tickStep()
    {
        QFETCH(double, pixelsPerYear);
        QFETCH(double, step);
        const WorldlinesState state = StateAt("twins", "outbound", 0.0);
        QCOMPARE(ProperTimeTickStep(state, pixelsPerYear), step);
    }

    // Ticks lie on the worldlines at their proper times; a tick at a joint is drawn once.
    void ticks()
    {
        const WorldlinesState state = StateAt("twins", "S", 0.0);
        const std::size_t traveller = IndexOf(state, "Travelling twin");
        // With a step of 1, the traveller's ticks fall at τ = 1 at t = γ = 5/3, x = 0.8·5/3 = 4/3;
        // at τ = 3 at the turnaround (5, 4); and at τ = 6 at the reunion (10, 0).
        const std::vector<ProperTimeTick> ticks = ProperTimeTicks(state, 1.0);
        QStringList travellerTicks;
        for (const ProperTimeTick& tick : ticks) {
            // A tick's object is an index into scene.objects, so only the traveller's ticks are
            // collected.
            if (tick.object != traveller)
                continue;
            travellerTicks << Text(tick.text);
            if (tick.properTime == 3.0) {
                QVERIFY(Near(tick.at.ct, 5.0) && Near(tick.at.x, 4.0));
            } else if (tick.properTime == 6.0) {
                QVERIFY(Near(tick.at.ct, 10.0) && Near(tick.at.x, 0.0));
            } else if (tick.properTime == 1.0) {
                QVERIFY(Near(tick.at.ct, 5.0 / 3.0) && Near(tick.at.x, 4.0 / 3.0));
            }
        }
        // After the reunion the twins are together, up to the top of the diagram.
        QCOMPARE(travellerTicks,
                 (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                              QStringLiteral("6")}));
        // A step of 0, or a vanishingly small one, yields no ticks at all.
        QCOMPARE(ProperTimeTicks(state, 0.0).size(), std::size_t(0));
        QCOMPARE(ProperTimeTicks(state, 1e-9).size(), std::size_t(0));

        // With half-year steps a fractional tick is labelled with one decimal, "1.5", while whole
        // years read "1", "2" and so on.
        const std::vector<ProperTimeTick> halves = ProperTimeTicks(state, 0.5);
        const auto half = std::find_if(halves.begin(), halves.end(),
                                       [](const ProperTimeTick& t) { return t.properTime == 1.5; });
        QVERIFY(half != halves.end());
        QCOMPARE(Text(half->text), QStringLiteral("1.5"));
    }

    // The diagram is a square of the viewing frame holding every key event and every
    // marker of the range; it does not move with "now".
    void extent_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("frame");
        // These are the same nine pairs as in startRanges.
        const char* frames[][2] = {
            {"dilation", "S"},      {"dilation", "B"},     {"contraction", "S"},
            {"contraction", "rod"}, {"simultaneity", "S"}, {"simultaneity", "train"},
            {"twins", "S"},         {"twins", "outbound"}, {"twins", "inbound"}};
        for (const auto& f : frames)
            QTest::addRow("%s in %s", f[0], f[1])
                << QString::fromUtf8(f[0]) << QString::fromUtf8(f[1]);
    }

    void extent()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, frame);
        WorldlinesState state = StateAt(qPrintable(scenario), qPrintable(frame), 0.0);
        const DiagramExtent extent = state.extent;
        // Equal width and height in the viewing frame's units make the diagram square.
        QVERIFY(Near(extent.xMax - extent.xMin, extent.tMax - extent.tMin));
        QVERIFY(extent.side() > 0);
        const auto inside = [&](const SpacetimeEvent& e) {
            // The inequalities are strict: key events must lie inside the square, not on its edge.
            return e.x > extent.xMin && e.x < extent.xMax && e.ct > extent.tMin &&
                   e.ct < extent.tMax;
        };
        for (const SpacetimeEvent& e : KeyEventsInFrame(state))
            QVERIFY(inside(e));
        // Checked at both ends of the range; the extent must not change as now moves.
        for (const double now : {state.range.low(), state.range.high()}) {
            TimeStep(state, now);
            for (const ObjectNow& at : state.atNow) {
                for (const Crossing* c : {&at.middle, &at.rear, &at.front}) {
                    if (c->met)
                        QVERIFY(inside(c->inFrame));
                }
            }
            QVERIFY(state.extent.xMin == extent.xMin && state.extent.tMax == extent.tMax);
        }
        // Every worldline is drawn; the events of the frame's transformation agree.
        QCOMPARE(state.drawn.size(), state.scene.objects.size());
        for (const auto& lines : state.drawn)
            QVERIFY(!lines.empty());
        // Mapping into the viewing frame and back to S must give the event again to within 1e-12.
        // SpacetimeEvent lists ct before x.
        const SpacetimeEvent there = ToHomeFrame(state, ToViewFrame(state, {3.0, -1.0}));
        QVERIFY(Near(there.ct, 3.0, 1e-12) && Near(there.x, -1.0, 1e-12));
    }

    // The traveller's drawn worldline turns at the turnaround and rests in the outbound
    // frame on the way out.
    void drawnWorldlines()
    {
        const WorldlinesState inS = StateAt("twins", "S", 0.0);
        // drawn holds a list of polylines per object. The traveller's first polyline bends at the
        // turnaround (5, 4) and reaches the reunion at (10, 0).
        const auto& traveller = inS.drawn[IndexOf(inS, "Travelling twin")].front();
        QVERIFY(traveller.size() >= 3);
        QVERIFY(Near(traveller[0].ct, 0.0) && Near(traveller[0].x, 0.0));
        QVERIFY(Near(traveller[1].ct, 5.0) && Near(traveller[1].x, 4.0));
        QVERIFY(Near(traveller[2].ct, 10.0) && Near(traveller[2].x, 0.0));

        const WorldlinesState outbound = StateAt("twins", "outbound", 0.0);
        const auto& resting = outbound.drawn[IndexOf(outbound, "Travelling twin")].front();
        // In the outbound frame the same line stays at x′ = 0 until the turnaround at t′ = 3.
        QVERIFY(Near(resting[1].ct, 3.0) && Near(resting[1].x, 0.0, 1e-12));

        // A flash: two light rays from its event, at 45°.
        const WorldlinesState flashes = StateAt("simultaneity", "train", 0.0);
        // In the train's frame the front flash, at x = 2, t = 0 in S, goes off at t′ = γ(0 −
        // 0.5·2) = −2/√3. Both rays start there and climb one unit of ct per unit of x.
        const auto& front = flashes.drawn[IndexOf(flashes, "Front flash")];
        QCOMPARE(front.size(), std::size_t(2));
        for (const auto& ray : front) {
            QVERIFY(Near(ray[0].ct, -2.0 / std::sqrt(3.0)));
            QVERIFY(Near(std::fabs(ray[1].x - ray[0].x), ray[1].ct - ray[0].ct));
        }
    }

    // Lines of simultaneity of the scenario's other frames, as slopes in the viewing frame.
    void otherFramesSimultaneity()
    {
        const WorldlinesState state = StateAt("twins", "outbound", 3.0);
        // Lines come for the scenario's frames other than the viewing one. Seen from outbound, S
        // moves at −0.8 and the inbound frame at (−0.8 − 0.8)/(1 + 0.64) = −1.6/1.64, and those
        // are the slopes.
        const std::vector<SimultaneityLine> lines = OtherFramesSimultaneity(state);
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[0].frame, ViewFrame::S);
        QVERIFY(Near(lines[0].slope, -0.8, 1e-12));
        QCOMPARE(lines[1].frame, ViewFrame::Inbound);
        QVERIFY(Near(lines[1].slope, -1.6 / 1.64, 1e-12));
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("field"); // a parameter's link name, or "t"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("refusal");
        const auto ok = [](const char* name, const char* field, const char* typed, double value) {
            QTest::newRow(name) << QString::fromUtf8(field) << QString::fromUtf8(typed) << value
                                << QString();
        };
        const auto refused = [](const char* name, const char* field, const char* typed,
                                const char* refusal) {
            QTest::newRow(name) << QString::fromUtf8(field) << QString::fromUtf8(typed) << 0.0
                                << QString::fromUtf8(refusal);
        };
        // Typed values are more lenient than links: surrounding spaces, a decimal comma and
        // exponents such as 1e3 are read, and 7.256 rounds to 7.26. Out-of-range values are
        // refused here, whereas ParameterStep clamps them.
        ok("distance", "D", "7.5", 7.5);
        ok("distance with a comma", "D", " 7,25 ", 7.25);
        ok("distance to the step", "D", "7.256", 7.26);
        ok("velocity at the bound", "v", "0.99", 0.99);
        ok("velocity at the lower bound", "v", "0.1", 0.1);
        refused("velocity too fast", "v", "1.5",
                "“1.5”: the velocity of the travelling twin lies between 0.1 and 0.99.");
        // 0.991 would round to 0.99, but it is refused, so the bound is checked before rounding.
        refused("velocity just over", "v", "0.991",
                "“0.991”: the velocity of the travelling twin lies between 0.1 and 0.99.");
        // "1e3" is read as 1000 and refused only because it lies beyond 10 ly.
        refused("distance too far", "D", "1e3",
                "“1e3”: the distance D of the turnaround lies between 0.5 and 10 ly.");
        refused("not a number", "D", "far", "“far” is not a number.");
        refused("not finite", "v", "nan", "“nan” is not a finite number.");
        // Blank input asks for a number and restates the range.
        refused("empty", "v", "  ",
                "A number is needed: the velocity of the travelling twin lies between 0.1 and "
                "0.99.");
        ok("time", "t", "12", 12.0);
        // The time field accepts the text it shows itself: a "t′ =" or "t'=" prefix and a trailing
        // " y".
        ok("time as the field shows it", "t", "t′ = 13.67 y", 13.67);
        ok("time with an apostrophe", "t", "t'=1.5", 1.5);
        ok("time with its unit", "t", "16.67 y", 16.67);
        // In the outbound frame the range is 0 … 16.67, the same bound the link test refuses.
        refused("time after the end", "t", "16.68",
                "“16.68”: the time t′ in the outbound frame lies between 0 and 16.67 y.");
        refused("time before the start", "t", "t′ = -1 y",
                "“t′ = -1 y”: the time t′ in the outbound frame lies between 0 and 16.67 y.");
        refused("time in words", "t", "soon", "“soon” is not a number.");
    }

    void typedValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        // Every row runs in the twins' outbound frame at the turnaround, so the velocity bounds
        // are the traveller's 0.1 … 0.99.
        const WorldlinesState state = StateAt("twins", "outbound", 3.0);
        const std::string text = typed.toStdString();
        TypedValue read;
        if (field == QStringLiteral("t"))
            read = ReadTypedTime(state, text);
        else
            read = ReadTypedParameter(
                state, field == QStringLiteral("v") ? Parameter::Velocity : Parameter::Length,
                text);
        QCOMPARE(Text(read.refusal), refusal);
        // A value comes back exactly when no refusal does.
        QCOMPARE(read.value.has_value(), refusal.isEmpty());
        if (read.value)
            QCOMPARE(*read.value, value);
    }

    // The time field and a clock's marker as the screen shows them.
    void texts()
    {
        WorldlinesState state = StateAt("dilation", "S", 5.0);
        // In S the field says t. In B's own frame it says t′, and at t = 5 with γ = 1.25 both
        // Clock B's marker and the time show 4.00.
        QCOMPARE(Text(TimeText(state)), QStringLiteral("t = 5.00 y"));
        QCOMPARE(Text(MarkerText(state, IndexOf(state, "Clock B"))), QStringLiteral("4.00 y"));
        FrameStep(state, ViewFrame::ClockB);
        QCOMPARE(Text(TimeText(state)), QStringLiteral("t′ = 4.00 y"));
        state = StateAt("contraction", "S", 5.0);
        // Object 0 in contraction is the moving rod, which has no clock, so it has no marker text.
        QCOMPARE(Text(MarkerText(state, 0)), QString());
        // The range text is the sentence that follows the quoted value in a refusal, as in the
        // link test's "rods too long".
        QCOMPARE(Text(ParameterRangeText(*FindParameter(Scenario::Contraction, Parameter::Length))),
                 QStringLiteral("the rest length L₀ of the rods lies between 0.5 and 4 ly."));
    }

    void diagramFitsTheScenario_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("frame");
        QTest::addColumn<double>("pixels");
        // Covers every scenario with each of its frames, at two plot sizes.
        for (const ScenarioInfo& info : Scenarios())
            for (const ViewFrame frame : FramesOf(info.scenario))
                for (const double pixels : {688.0, 431.0})
                    QTest::addRow("%s, %s, %g px", info.linkValue.c_str(),
                                  InfoOf(frame).linkValue.c_str(), pixels)
                        << int(info.scenario) << int(frame) << pixels;
    }

    // The diagram's square, fitted to the plot: its corners land on the plot's corners, one
    // scale on both axes, and every key event of the scenario inside the plot.
    void diagramFitsTheScenario()
    {
        QFETCH(int, scenario);
        QFETCH(int, frame);
        QFETCH(double, pixels);
        WorldlinesState state;
        // There is no StartStep here: ScenarioStep and FrameStep alone build the state, extent
        // included.
        ScenarioStep(state, Scenario(scenario));
        FrameStep(state, ViewFrame(frame));
        const DiagramExtent& extent = state.extent;
        // FitSquare maps the square with top-left corner (xMin, tMax) and the given side onto a
        // plot of `pixels` by `pixels`.
        const spacetime::FittedSquare fit =
            spacetime::FitSquare(extent.xMin, extent.tMax, extent.side(), pixels);
        // WorldToPixel takes ct before x. The top-left corner must land at pixel (0, 0), and the
        // corner one side lower in ct and one side further in x at (pixels, pixels), so one scale
        // serves both axes.
        const spacetime::PixelPoint topLeft =
            spacetime::WorldToPixel(extent.tMax, extent.xMin, fit.origin, fit.frequency);
        const spacetime::PixelPoint bottomRight = spacetime::WorldToPixel(
            extent.tMax - extent.side(), extent.xMin + extent.side(), fit.origin, fit.frequency);
        QVERIFY(std::fabs(topLeft.X) < 1e-3 && std::fabs(topLeft.Y) < 1e-3);
        QVERIFY(std::fabs(bottomRight.X - pixels) < 1e-2);
        QVERIFY(std::fabs(bottomRight.Y - pixels) < 1e-2);
        // Every key event must fall within the plot, allowing 0.01 px for rounding.
        for (const SpacetimeEvent& event : KeyEventsInFrame(state)) {
            const spacetime::PixelPoint at =
                spacetime::EventToPixel(event, fit.origin, fit.frequency);
            QVERIFY2(at.X >= -1e-2 && at.X <= pixels + 1e-2 && at.Y >= -1e-2 &&
                         at.Y <= pixels + 1e-2,
                     qPrintable(QStringLiteral("(%1, %2) at %3, %4")
                                    .arg(event.ct)
                                    .arg(event.x)
                                    .arg(at.X)
                                    .arg(at.Y)));
        }
        // A square of no size maps nothing anywhere rather than to infinities.
        const spacetime::FittedSquare empty = spacetime::FitSquare(0, 0, 0, pixels);
        // With a side of 0, the frequency and origin must still be finite.
        QVERIFY(std::isfinite(empty.frequency) && std::isfinite(empty.origin.X));
    }
};

// Runs without a QApplication.
QTEST_APPLESS_MAIN(WorldlinesModelTest)
#include "tst_worldlinesmodel.moc"
