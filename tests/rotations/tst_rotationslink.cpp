/*
 * Checks the rotations screen's link format: the start view writes a fixed link, links read back
 * into a LinkView, bad links are refused with exact messages, and views from model states or
 * dragged events survive a write and read. Open is the shared path. It splits the link, checks the
 * screen, reads the parameters, and turns any Refusal into text. An empty problem string marks
 * success, and every test relies on that.
 */
#include "rotations/RotationsLink.h"
#include "spacetime/DiagramLink.h"

#include <QtTest>

namespace
{

using rotations::LinkView;

// Result of opening a link. On success problem stays empty and view holds the parsed values; on
// refusal view keeps its default.
struct Opened {
    LinkView view;
    QString problem;
};

// A Refusal thrown by either SplitLink or ReadLinkView ends up as the problem text, so tests
// compare messages from both stages the same way.
Opened Open(const QByteArray& link)
{
    Opened opened;
    try {
        const viewlink::LinkParts parts = viewlink::SplitLink(link.toStdString());
        // A link for another screen is turned away here with a default view rather than thrown, so
        // its message comes from this helper, not from the parser.
        if (parts.screen != viewlink::Screen::Rotations)
            return {{}, QStringLiteral("not the rotations screen")};
        opened.view = rotations::ReadLinkView(parts.parameters);
    } catch (const viewlink::Refusal& refusal) {
        opened.problem = QString::fromUtf8(refusal.what());
    }
    return opened;
}

} // namespace

class RotationsLinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startView()
    {
        const LinkView start = rotations::StartView();
        QCOMPARE(start.rapidity, 0.5);
        QCOMPARE(start.secondRapidity, 0.0);
        QCOMPARE(start.eventE, (spacetime::SpacetimeEvent{1.5, 0.5}));
        QVERIFY(!start.secondFrameShown);
        QVERIFY(start.rotationShown);
        QVERIFY(!start.aids.any());
        // The start view writes every parameter, rapidities and event to two decimals, and writes
        // aids even when empty.
        QCOMPARE(QString::fromStdString(rotations::WriteLink(start)),
                 QStringLiteral("veltrano:rotations?phi1=0.50&phi2=0.00&E=1.50,0.50&second=0&"
                                "rotation=1&aids="));
    }

    // Each row pairs a link with the view it must produce. Parameters left out of the link keep
    // the start values, so a bare link reads as the start view.
    void readsLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<double>("phi1");
        QTest::addColumn<double>("phi2");
        QTest::addColumn<QPointF>("e"); // (ct, x)
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("rotation");
        QTest::addColumn<QString>("aids");
        const QPointF startE(1.5, 0.5);
        const auto row = [](const char* name, const QByteArray& link, double phi1, double phi2,
                            QPointF e, bool second, bool rotation, const char* aids) {
            QTest::newRow(name) << link << phi1 << phi2 << e << second << rotation
                                << QString::fromLatin1(aids);
        };
        row("as the screen opens", "veltrano:rotations", 0.5, 0.0, startE, false, true, "");
        row("every parameter",
            "veltrano:rotations?phi1=-1.2&phi2=0.5&E=2,-1&second=1&rotation=0&"
            "aids=grid,simultaneity,cones",
            -1.2, 0.5, QPointF(2, -1), true, false, "grid,simultaneity,cones");
        row("theory's composition example", "veltrano:rotations?phi1=0.5&phi2=0.5&second=1", 0.5,
            0.5, startE, true, true, "");
        row("rapidities at the bounds", "veltrano:rotations?phi1=3&phi2=-3.00", 3.0, -3.0, startE,
            false, true, "");
        // The test expects 1.005 to read as 1.01, the value rounded to the slider's hundredth
        // step.
        row("rapidity to the slider's step", "veltrano:rotations?phi1=1.005", 1.01, 0.0, startE,
            false, true, "");
        // −3.44 is the edge of the diagram and is accepted as written, with no snapping to a grid.
        row("event at the edge, not snapped", "veltrano:rotations?E=-3.44,0.03", 0.5, 0.0,
            QPointF(-3.44, 0.03), false, true, "");
        // The second coordinate uses a percent-encoded Unicode minus sign. The test expects 0.125
        // to read as 0.12 and −0.135 as −0.14.
        row("event to hundredths", "veltrano:rotations?E=0.125,%E2%88%920.135", 0.5, 0.0,
            QPointF(0.12, -0.14), false, true, "");
    }

    void readsLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(double, phi1);
        QFETCH(double, phi2);
        QFETCH(QPointF, e);
        QFETCH(bool, second);
        QFETCH(bool, rotation);
        QFETCH(QString, aids);
        const Opened opened = Open(link);
        // An empty problem means no refusal was thrown, so the view fields below are meaningful.
        QCOMPARE(opened.problem, QString());
        QCOMPARE(opened.view.rapidity, phi1);
        QCOMPARE(opened.view.secondRapidity, phi2);
        QCOMPARE(opened.view.eventE, (spacetime::SpacetimeEvent{e.x(), e.y()}));
        QCOMPARE(opened.view.secondFrameShown, second);
        QCOMPARE(opened.view.rotationShown, rotation);
        // Aids are compared through LinkAidsText, so names and order must match what the link
        // writer produces.
        QCOMPARE(QString::fromStdString(spacetime::LinkAidsText(opened.view.aids)), aids);
    }

    // Each row pairs a link with the exact refusal text, curly quotes and typographic minus signs
    // included.
    void refusesLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QByteArray& link, const char* problem) {
            QTest::newRow(name) << link << QString::fromUtf8(problem);
        };
        row("a name of the Lorentz screen", "veltrano:rotations?v=0.5",
            "“v=0.5”: the hyperbolic rotations screen has no parameter “v”; it has phi1, phi2, E, "
            "second, rotation and aids.");
        row("rapidity too large", "veltrano:rotations?phi1=3.001",
            "“phi1=3.001”: the rapidity φ₁ lies between −3 and 3.");
        row("second rapidity too small", "veltrano:rotations?phi2=-4",
            "“phi2=-4”: the rapidity φ₂ lies between −3 and 3.");
        row("rapidity not finite", "veltrano:rotations?phi1=infinity",
            "“phi1=infinity”: “infinity” is not a finite number.");
        // The diagram always draws E's hyperbola; the switch is not there to set.
        row("hyperbolae", "veltrano:rotations?aids=hyperbolae",
            "“aids=hyperbolae”: “hyperbolae” is not among grid, simultaneity and cones.");
        // −3.45 is just past the ±3.44 range shown, while −3.44 above is accepted.
        row("event below the diagram", "veltrano:rotations?E=-3.45,0",
            "“E=-3.45,0”: -3.45 lies outside the diagram, which shows ct from −3.44 to 3.44.");
        row("event not a pair", "veltrano:rotations?E=1;2",
            "“E=1;2”: E is an event written ct,x, as in E=1.00,-2.00.");
        row("switch neither 0 nor 1", "veltrano:rotations?second=on",
            "“second=on”: second is 0 or 1: 1 shows S″, 0 hides it.");
        row("rotation neither 0 nor 1", "veltrano:rotations?rotation=-1",
            "“rotation=-1”: rotation is 0 or 1: 1 shows the circle picture, 0 hides it.");
    }

    void refusesLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, problem);
        QCOMPARE(Open(link).problem, problem);
    }

    // Every pair of slider positions, as the model stores them, and E as a drag places it,
    // come back from the screen's own link.
    void statesRoundTrip()
    {
        // first runs from −3.00 to 3.00 in steps of 0.03 and second in steps of 0.25. The parity
        // of first toggles the light cones. second > 0 shows S″, and first > 0 shows the rotation
        // picture.
        for (int first = -300; first <= 300; first += 3) {
            for (int second = -300; second <= 300; second += 25) {
                rotations::RotationsState state;
                rotations::StoreStartState(state);
                rotations::RapidityStep(state, first / 100.0, second / 100.0);
                state.aids.lightCones = first % 2 == 0;
                const LinkView view = rotations::ViewOf(state, second > 0, first > 0);
                const Opened opened = Open(QByteArray::fromStdString(rotations::WriteLink(view)));
                // The whole view, not just the rapidities, must come back equal after writing and
                // reading.
                QVERIFY(opened.view == view);
                rotations::RotationsState reopened;
                rotations::StoreStartState(reopened);
                // Feeding the read rapidities back through RapidityStep must give exactly the
                // stored values, so the written text loses nothing the model keeps.
                rotations::RapidityStep(reopened, opened.view.rapidity, opened.view.secondRapidity);
                QVERIFY(reopened.rapidity == state.rapidity &&
                        reopened.secondRapidity == state.secondRapidity);
            }
        }
        // Events placed by a drag at pixel (0.7y, y), for each whole pixel y up to the plot
        // height, must also come back unchanged from the link.
        const spacetime::PlotArea& plot = spacetime::kDesignPlot;
        for (float y = 0; y <= plot.height; y += 1.0f) {
            const spacetime::PlacedEvent placed =
                spacetime::PlaceDraggedEvent({y * 0.7f, y}, plot.origin, plot.frequency);
            LinkView view = rotations::StartView();
            view.eventE = placed.event;
            const Opened opened = Open(QByteArray::fromStdString(rotations::WriteLink(view)));
            QVERIFY(opened.view.eventE == placed.event);
        }
    }
};

// Runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(RotationsLinkTest)
#include "tst_rotationslink.moc"
