/*
 * Tests that links to the Lorentz screen are read into a LinkView, refused with an exact message,
 * and written back by WriteLink so that reading them again gives the same view. Every test goes
 * through Open, which splits the link, checks the screen and reads the parameters, turning any
 * viewlink::Refusal into text. Row tables feed readsLinks and refusesLinks. The round-trip tests
 * build views directly, from every slider step and from drag positions along the design plot, then
 * write and reopen them.
 */
#include "lorentz/LorentzLink.h"
#include "spacetime/DiagramLink.h"

#include <QtTest>

namespace
{

using lorentz::LinkView;

// The Lorentz view a link gives, or the refusal's text.
struct Opened {
    // Left default when the link is refused, since the assignment to it never happens.
    LinkView view;
    // Empty on success; the tests check success by comparing this with an empty QString.
    QString problem;
};

// A link for another screen gives a problem without throwing, while a Refusal from splitting or
// reading is caught, so callers only ever look at the returned pair.
Opened Open(const QByteArray& link)
{
    Opened opened;
    try {
        // The split stays inside the try so that a Refusal from it also lands in the catch below.
        const viewlink::LinkParts parts = viewlink::SplitLink(link.toStdString());
        if (parts.screen != viewlink::Screen::Lorentz)
            return {{}, QStringLiteral("not the Lorentz screen")};
        opened.view = lorentz::ReadLinkView(parts.parameters);
    } catch (const viewlink::Refusal& refusal) {
        // Expected messages carry curly quotes, a prime and a minus sign, so the text is decoded
        // as UTF-8 to match them.
        opened.problem = QString::fromUtf8(refusal.what());
    }
    return opened;
}

// Turns aids into a link's comma list so that rows can compare strings; the "aids in any order"
// row shows the list follows grid, hyperbolae, simultaneity, cones whatever order the link used.
QString AidWords(const spacetime::DiagramAids& aids)
{
    return QString::fromStdString(spacetime::LinkAidsText(aids));
}

} // namespace

class LorentzLinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startView()
    {
        // A bare link reads back to these same values, as the "as the screen opens" row checks.
        const LinkView start = lorentz::StartView();
        QCOMPARE(start.velocity, 0.2);
        QCOMPARE(start.eventP, (spacetime::SpacetimeEvent{1.0, -2.0}));
        QCOMPARE(start.eventQ, (spacetime::SpacetimeEvent{2.0, -1.0}));
        QVERIFY(!start.aids.any());
        QVERIFY(start.matricesShown);
        // The written link gives every parameter, with two decimals for numbers, an empty aids
        // list and matrices as 1.
        QCOMPARE(QString::fromStdString(lorentz::WriteLink(start)),
                 QStringLiteral("veltrano:lorentz?v=0.20&P=1.00,-2.00&Q=2.00,-1.00&aids=&"
                                "matrices=1"));
    }

    void readsLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<double>("velocity");
        // A QPointF carries an event as x for ct and y for x.
        QTest::addColumn<QPointF>("p"); // (ct, x)
        QTest::addColumn<QPointF>("q");
        QTest::addColumn<QString>("aids");
        QTest::addColumn<bool>("matrices");
        const QPointF startP(1, -2);
        const QPointF startQ(2, -1);
        // Wraps newRow so that each row is one call with its columns in order.
        const auto row = [](const char* name, const QByteArray& link, double velocity, QPointF p,
                            QPointF q, const char* aids, bool matrices) {
            QTest::newRow(name) << link << velocity << p << q << QString::fromLatin1(aids)
                                << matrices;
        };
        row("as the screen opens", "veltrano:lorentz", 0.2, startP, startQ, "", true);
        row("every parameter",
            "veltrano:lorentz?v=0.6&P=1,1&Q=-0.5,2.25&aids=grid,hyperbolae,simultaneity,cones&"
            "matrices=0",
            0.6, QPointF(1, 1), QPointF(-0.5, 2.25), "grid,hyperbolae,simultaneity,cones", false);
        row("free order", "veltrano:lorentz?matrices=0&aids=cones&Q=0,0&v=-0.3&P=2,1", -0.3,
            QPointF(2, 1), QPointF(0, 0), "cones", false);
        // Only P is given; every parameter left out keeps its start value.
        row("theory's light-like example", "veltrano:lorentz?v=0.6&P=1,1", 0.6, QPointF(1, 1),
            startQ, "", true);
        row("velocity at the top", "veltrano:lorentz?v=0.99", 0.99, startP, startQ, "", true);
        row("velocity at the bottom", "veltrano:lorentz?v=-0.99", -0.99, startP, startQ, "", true);
        // Velocity is rounded to hundredths, so 0.604 reads as 0.6; a tie goes away from zero, so
        // −0.605 reads as −0.61.
        row("velocity to the slider's step", "veltrano:lorentz?v=0.604", 0.6, startP, startQ, "",
            true);
        row("velocity halfway, away from zero", "veltrano:lorentz?v=-0.605", -0.61, startP, startQ,
            "", true);
        // Both the Unicode minus sign and its percent-encoded UTF-8 bytes are taken as '-'.
        row("velocity with the minus sign", "veltrano:lorentz?v=\u22120.25", -0.25, startP, startQ,
            "", true);
        row("minus sign percent-encoded", "veltrano:lorentz?v=%E2%88%920.25", -0.25, startP, startQ,
            "", true);
        // The range is checked on the value as written: 3.435 lies inside and then rounds onto
        // 3.44, while 3.441 and v=0.994 in refusesLinks are refused though they would round to the
        // edge.
        row("event at the corners", "veltrano:lorentz?P=3.44,-3.44&Q=-3.44,3.44", 0.2,
            QPointF(3.44, -3.44), QPointF(-3.44, 3.44), "", true);
        // Event ties go to the even hundredth, unlike velocity: 1.005 gives 1.00 and −0.015 gives
        // −0.02.
        row("event to hundredths, halfway to even", "veltrano:lorentz?P=1.005,-0.015", 0.2,
            QPointF(1.0, -0.02), startQ, "", true);
        row("event rounded onto the edge", "veltrano:lorentz?P=3.435,0", 0.2, QPointF(3.44, 0),
            startQ, "", true);
        // A drag this close to the axes and the light line would snap; a link is taken as given.
        row("event not snapped", "veltrano:lorentz?P=0.04,0.05&Q=1.03,1", 0.2, QPointF(0.04, 0.05),
            QPointF(1.03, 1), "", true);
        // Decoded, this is "1 , +2": spaces round the comma and a plus sign are allowed, giving
        // (1, 2).
        row("event with spaces round the comma", "veltrano:lorentz?P=1%20,%20%2B2", 0.2,
            QPointF(1, 2), startQ, "", true);
        row("event's comma percent-encoded", "veltrano:lorentz?P=1%2C-1", 0.2, QPointF(1, -1),
            startQ, "", true);
        // An empty aids list is accepted, whereas an empty event value is refused.
        row("no aids", "veltrano:lorentz?aids=", 0.2, startP, startQ, "", true);
        row("aids in any order", "veltrano:lorentz?aids=cones,grid", 0.2, startP, startQ,
            "grid,cones", true);
        row("matrices shown", "veltrano:lorentz?matrices=1", 0.2, startP, startQ, "", true);
    }

    void readsLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(double, velocity);
        QFETCH(QPointF, p);
        QFETCH(QPointF, q);
        QFETCH(QString, aids);
        QFETCH(bool, matrices);
        // Every row must open with no problem before any field is compared.
        const Opened opened = Open(link);
        QCOMPARE(opened.problem, QString());
        // The doubles a slider and a drag hold for those steps, exactly.
        QCOMPARE(opened.view.velocity, velocity);
        // Events are compared as SpacetimeEvent, with the point's x as ct and y as x.
        QCOMPARE(opened.view.eventP, (spacetime::SpacetimeEvent{p.x(), p.y()}));
        QCOMPARE(opened.view.eventQ, (spacetime::SpacetimeEvent{q.x(), q.y()}));
        QCOMPARE(AidWords(opened.view.aids), aids);
        QCOMPARE(opened.view.matricesShown, matrices);
    }

    // Each message starts with the offending name=value as written, so "v=-1" keeps its ASCII
    // hyphen, while the range bounds use the minus sign.
    void refusesLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QByteArray& link, const char* problem) {
            QTest::newRow(name) << link << QString::fromUtf8(problem);
        };
        row("unknown name", "veltrano:lorentz?v=0.5&speed=0.5",
            "“speed=0.5”: the Lorentz screen has no parameter “speed”; it has v, P, Q, aids and "
            "matrices.");
        row("names are case-sensitive", "veltrano:lorentz?p=1,1",
            "“p=1,1”: the Lorentz screen has no parameter “p”; it has v, P, Q, aids and "
            "matrices.");
        // A repeat is refused even when both values are equal.
        row("given twice", "veltrano:lorentz?P=1,1&P=1,1",
            "“P=1,1”: P is given twice; a link gives each parameter once.");
        row("velocity too high", "veltrano:lorentz?v=1.5",
            "“v=1.5”: the velocity of S′ lies between −0.99 and 0.99.");
        row("velocity above as written", "veltrano:lorentz?v=0.994",
            "“v=0.994”: the velocity of S′ lies between −0.99 and 0.99.");
        row("velocity too low", "veltrano:lorentz?v=-1",
            "“v=-1”: the velocity of S′ lies between −0.99 and 0.99.");
        row("velocity not a number", "veltrano:lorentz?v=fast",
            "“v=fast”: “fast” is not a number as a link writes one: an optional sign, digits, "
            "and optionally “.” and digits, as in 0.25 or -1.");
        // An exponent is refused though the text is a valid number elsewhere.
        row("velocity with an exponent", "veltrano:lorentz?v=6e-1",
            "“v=6e-1”: “6e-1” is not a number as a link writes one: an optional sign, digits, "
            "and optionally “.” and digits, as in 0.25 or -1.");
        // Infinity and nan words get the finite-number message rather than the grammar message.
        row("velocity infinite", "veltrano:lorentz?v=-inf",
            "“v=-inf”: “-inf” is not a finite number.");
        row("event one number", "veltrano:lorentz?P=1",
            "“P=1”: P is an event written ct,x, as in P=1.00,-2.00.");
        row("event three numbers", "veltrano:lorentz?Q=1,2,3",
            "“Q=1,2,3”: Q is an event written ct,x, as in Q=1.00,-2.00.");
        // An empty value counts as the wrong shape, while ",1" has the right shape with a number
        // missing.
        row("event empty", "veltrano:lorentz?P=",
            "“P=”: P is an event written ct,x, as in "
            "P=1.00,-2.00.");
        row("event coordinate missing", "veltrano:lorentz?P=,1", "“P=,1”: a number is missing.");
        row("event coordinate not a number", "veltrano:lorentz?P=1,x",
            "“P=1,x”: “x” is not a number as a link writes one: an optional sign, digits, and "
            "optionally “.” and digits, as in 0.25 or -1.");
        row("event not finite", "veltrano:lorentz?Q=nan,0",
            "“Q=nan,0”: “nan” is not a finite "
            "number.");
        row("event above the diagram", "veltrano:lorentz?P=3.5,0",
            "“P=3.5,0”: 3.5 lies outside the diagram, which shows ct from −3.44 to 3.44.");
        row("event left of the diagram as written", "veltrano:lorentz?Q=0,-3.441",
            "“Q=0,-3.441”: -3.441 lies outside the diagram, which shows x from −3.44 to 3.44.");
        // A huge coordinate is echoed with its digits as written, not as a reformatted double.
        row("event far outside", "veltrano:lorentz?P=0,1000000000000000000000",
            "“P=0,1000000000000000000000”: 1000000000000000000000 lies outside the diagram, "
            "which shows x from −3.44 to 3.44.");
        row("unknown aid", "veltrano:lorentz?aids=grid,axes",
            "“aids=grid,axes”: “axes” is not among grid, hyperbolae, simultaneity and cones.");
        row("aid twice", "veltrano:lorentz?aids=cones,cones",
            "“aids=cones,cones”: “cones” is named twice.");
        row("matrices neither 0 nor 1", "veltrano:lorentz?matrices=yes",
            "“matrices=yes”: matrices is 0 or 1: 1 shows the Lorentz matrices, 0 hides them.");
        // Unknown names are found before any value is read.
        row("unknown name after a bad value", "veltrano:lorentz?v=2&w=1",
            "“w=1”: the Lorentz screen has no parameter “w”; it has v, P, Q, aids and matrices.");
    }

    void refusesLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, problem);
        // Only the message is checked, not the view.
        QCOMPARE(Open(link).problem, problem);
    }

    // A view written as the screen shows it and read back is the same view.
    void viewsRoundTrip_data()
    {
        QTest::addColumn<double>("velocity");
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<QPointF>("q");
        // Worked example: 5 turns on grid and simultaneity, 10 hyperbolae and cones, 15 all four.
        QTest::addColumn<int>("aids"); // grid 1, hyperbolae 2, simultaneity 4, cones 8
        QTest::addColumn<bool>("matrices");
        QTest::newRow("start") << 0.2 << QPointF(1, -2) << QPointF(2, -1) << 0 << true;
        // A negative zero velocity must survive writing and reading.
        QTest::newRow("negative zero velocity")
            << -0.0 << QPointF(0, 0) << QPointF(0, 0) << 15 << false;
        QTest::newRow("corners") << -0.99 << QPointF(-3.44, 3.44) << QPointF(3.44, -3.44) << 5
                                 << true;
        QTest::newRow("some aids")
            << 0.37 << QPointF(0.01, -0.01) << QPointF(-2.99, 1.11) << 10 << false;
    }

    void viewsRoundTrip()
    {
        QFETCH(double, velocity);
        QFETCH(QPointF, p);
        QFETCH(QPointF, q);
        QFETCH(int, aids);
        QFETCH(bool, matrices);
        LinkView view;
        view.velocity = velocity;
        view.eventP = {p.x(), p.y()};
        view.eventQ = {q.x(), q.y()};
        // The braces fill the aids in member order, so the bit mapping depends on that order being
        // grid, hyperbolae, simultaneity, cones.
        view.aids = {(aids & 1) != 0, (aids & 2) != 0, (aids & 4) != 0, (aids & 8) != 0};
        view.matricesShown = matrices;
        const std::string link = lorentz::WriteLink(view);
        const Opened opened = Open(QByteArray::fromStdString(link));
        QCOMPARE(opened.problem, QString());
        // The written link is printed on failure.
        QVERIFY2(opened.view == view, link.c_str());
    }

    // What a user can set by slider and drag comes back from the screen's own link unchanged:
    // every velocity the slider holds, and every event a drag or the keys can place.
    void screenStatesRoundTrip()
    {
        // Steps −99 to 99 give slider values −0.99 to 0.99 in hundredths, passed as float as the
        // slider holds them.
        for (int step = -99; step <= 99; ++step) {
            lorentz::LorentzState state;
            lorentz::StoreStartEvents(state);
            lorentz::VelocityStep(state, static_cast<float>(step / 100.0));
            const LinkView view = lorentz::ViewOf(state, true);
            const Opened opened = Open(QByteArray::fromStdString(lorentz::WriteLink(view)));
            QCOMPARE(opened.view, view);
            // The screen hands the slider's value to the same step it took from the slider.
            lorentz::LorentzState reopened;
            // The velocity read back is narrowed to float and stepped again; beta must come out
            // equal, so the link's two decimals pick the same step.
            lorentz::VelocityStep(reopened, static_cast<float>(opened.view.velocity));
            QCOMPARE(reopened.beta, state.beta);
        }
        // Each coordinate on its own takes every value a drag can give it: along one row of
        // pixels for x, one column for ct.
        const spacetime::PlotArea& plot = spacetime::kDesignPlot;
        // One-pixel steps from 0 to the plot's width are used as X with Y at 100 and as Y with X
        // at 100, each placed through the design plot's origin and frequency.
        for (float along = 0; along <= plot.width; along += 1.0f) {
            for (const spacetime::PixelPoint proposed :
                 {spacetime::PixelPoint{along, 100.0f}, spacetime::PixelPoint{100.0f, along}}) {
                const spacetime::PlacedEvent placed =
                    spacetime::PlaceDraggedEvent(proposed, plot.origin, plot.frequency);
                LinkView view = lorentz::StartView();
                view.eventQ = placed.event;
                const Opened opened = Open(QByteArray::fromStdString(lorentz::WriteLink(view)));
                // Prints ct and x of the placed event on failure.
                QVERIFY2(
                    opened.view.eventQ == placed.event,
                    qPrintable(QStringLiteral("%1 %2").arg(placed.event.ct).arg(placed.event.x)));
            }
        }
    }
};

// The tests need no application object; the moc include is needed because the Q_OBJECT class is
// defined in this file.
QTEST_APPLESS_MAIN(LorentzLinkTest)
#include "tst_lorentzlink.moc"
