/*
 * Checks the text links that open the momentum screen in a chosen view. Open splits a link, turns
 * away any other screen, and reads the parameters into a LinkView; a thrown Refusal becomes the
 * problem text instead. The tests check the start view and its written link, accepted links
 * against their read fields, refused links against their exact messages, and that every view
 * written by WriteLink reads back equal. They also check that a written link carries only the
 * slider that fits its object.
 */
#include "common/DisplayFormats.h"
#include "momentum/MomentumLink.h"

#include <QtTest>

// These declarations let the two enums serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(momentum::ChosenObject)
Q_DECLARE_METATYPE(momentum::Graph)

namespace
{

using momentum::ChosenObject;
using momentum::Graph;
using momentum::LinkView;

// An empty problem means the link was read; otherwise the view holds defaults and is not used.
struct Opened {
    LinkView view;
    QString problem;
};

// Only a Refusal is caught, so any other exception still fails the test. A link for another screen
// returns a default view with its own problem text.
Opened Open(const QByteArray& link)
{
    Opened opened;
    try {
        const viewlink::LinkParts parts = viewlink::SplitLink(link.toStdString());
        if (parts.screen != viewlink::Screen::Momentum)
            return {{}, QStringLiteral("not the momentum screen")};
        // A Refusal thrown here leaves opened.view as it was default-built, since the assignment
        // never happens.
        opened.view = momentum::ReadLinkView(parts.parameters);
    } catch (const viewlink::Refusal& refusal) {
        opened.problem = QString::fromUtf8(refusal.what());
    }
    return opened;
}

} // namespace

class MomentumLinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The written start link has an empty conversions parameter and writes v but no f, because the
    // electron uses the speed slider.
    void startView()
    {
        const LinkView start = momentum::StartView();
        QCOMPARE(start.object, ChosenObject::Electron);
        QCOMPARE(start.graph, Graph::Momentum);
        QCOMPARE(start.speed, 0.95);
        QCOMPARE(start.photonFrequency, 2500.0);
        QVERIFY(!start.massConversionShown && !start.energyConversionShown);
        QCOMPARE(QString::fromStdString(momentum::WriteLink(start)),
                 QStringLiteral("veltrano:momentum?object=electron&graph=momentum&v=0.95&"
                                "conversions="));
    }

    void readsLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<ChosenObject>("object");
        QTest::addColumn<Graph>("graph");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("frequency");
        // A bit mask of the shown conversions: "mass,energy" gives 1 | 2 = 3, "energy" alone gives
        // 2.
        QTest::addColumn<int>("conversions"); // mass 1, energy 2
        const auto row = [](const char* name, const QByteArray& link, ChosenObject object,
                            Graph graph, double speed, double frequency, int conversions) {
            QTest::newRow(name) << link << object << graph << speed << frequency << conversions;
        };
        const Graph p = Graph::Momentum;
        const Graph e = Graph::KineticEnergy;
        // A link with no query at all reads as the start view.
        row("as the screen opens", "veltrano:momentum", ChosenObject::Electron, p, 0.95, 2500, 0);
        row("every parameter, massive",
            "veltrano:momentum?object=proton&graph=energy&v=0.8&conversions=mass,energy",
            ChosenObject::Proton, e, 0.8, 2500, 3);
        row("every parameter, photon",
            "veltrano:momentum?object=photon&graph=energy&f=500&conversions=energy",
            ChosenObject::Photon, e, 0.95, 500, 2);
        // Parameter order does not matter: f written before object is still taken as the photon's
        // frequency.
        row("the frequency before the object", "veltrano:momentum?f=1&object=photon",
            ChosenObject::Photon, p, 0.95, 1, 0);
        // With no object given the electron is assumed, so v applies; 0 is the lower bound and is
        // accepted.
        row("the speed alone is the electron's", "veltrano:momentum?v=0", ChosenObject::Electron, p,
            0.0, 2500, 0);
        row("the speed of light", "veltrano:momentum?object=sun&v=1", ChosenObject::Sun, p, 1.0,
            2500, 0);
        row("neutron", "veltrano:momentum?object=neutron", ChosenObject::Neutron, p, 0.95, 2500, 0);
        row("alpha particle", "veltrano:momentum?object=alpha&v=0.5", ChosenObject::AlphaParticle,
            p, 0.5, 2500, 0);
        row("1 kg object", "veltrano:momentum?object=kg&graph=momentum", ChosenObject::OneKgObject,
            p, 0.95, 2500, 0);
        // The expected 0.13 shows that v is rounded to the slider's hundredths before it is
        // stored.
        row("speed to the slider's step", "veltrano:momentum?v=0.125", ChosenObject::Electron, p,
            0.13, 2500, 0);
        // The expected 3000 shows that f is rounded to whole THz; 3000 itself is the highest value
        // accepted.
        row("frequency to whole THz", "veltrano:momentum?object=photon&f=2999.5",
            ChosenObject::Photon, p, 0.95, 3000, 0);
        row("frequency at the top", "veltrano:momentum?object=photon&f=3000", ChosenObject::Photon,
            p, 0.95, 3000, 0);
        row("no conversions", "veltrano:momentum?conversions=", ChosenObject::Electron, p, 0.95,
            2500, 0);
    }

    void readsLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(ChosenObject, object);
        QFETCH(Graph, graph);
        QFETCH(double, speed);
        QFETCH(double, frequency);
        QFETCH(int, conversions);
        const Opened opened = Open(link);
        QCOMPARE(opened.problem, QString());
        QCOMPARE(opened.view.object, object);
        QCOMPARE(opened.view.graph, graph);
        QCOMPARE(opened.view.speed, speed);
        QCOMPARE(opened.view.photonFrequency, frequency);
        // Each flag is tested against its own bit, so a row with 3 expects both conversions shown.
        QCOMPARE(opened.view.massConversionShown, (conversions & 1) != 0);
        QCOMPARE(opened.view.energyConversionShown, (conversions & 2) != 0);
    }

    void refusesLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QByteArray& link, const char* problem) {
            QTest::newRow(name) << link << QString::fromUtf8(problem);
        };
        // The whole message is compared, curly quotes included, so any change of wording breaks
        // these rows.
        row("unknown name", "veltrano:momentum?mass=1",
            "“mass=1”: the momentum screen has no parameter “mass”; it has object, graph, v, f "
            "and conversions.");
        row("unknown object", "veltrano:momentum?object=muon",
            "“object=muon”: the object is photon, electron, proton, neutron, alpha, kg or sun.");
        row("object in capitals", "veltrano:momentum?object=Sun",
            "“object=Sun”: the object is photon, electron, proton, neutron, alpha, kg or sun.");
        row("unknown graph", "veltrano:momentum?graph=kinetic",
            "“graph=kinetic”: the graph is momentum or energy.");
        // The photon refuses v whether it comes before or after object, so the check waits until
        // the object is known.
        row("speed for the photon", "veltrano:momentum?object=photon&v=0.5",
            "“v=0.5”: the photon always moves at c; for the photon a link sets the frequency f "
            "instead.");
        row("speed for the photon, written first", "veltrano:momentum?v=1&object=photon",
            "“v=1”: the photon always moves at c; for the photon a link sets the frequency f "
            "instead.");
        row("frequency for the electron", "veltrano:momentum?object=electron&f=500",
            "“f=500”: the frequency f applies to the photon only; for the electron a link sets "
            "the speed v.");
        // With no object the message names the electron, the object a link assumes.
        row("frequency without an object", "veltrano:momentum?f=500",
            "“f=500”: the frequency f applies to the photon only; for the electron a link sets "
            "the speed v.");
        row("frequency for the Sun", "veltrano:momentum?f=500&object=sun",
            "“f=500”: the frequency f applies to the photon only; for the Sun a link sets the "
            "speed v.");
        // Together with the accepted v=0 and v=1, these rows fix the speed range as 0 to 1, bounds
        // included.
        row("speed above c", "veltrano:momentum?object=proton&v=1.01",
            "“v=1.01”: the speed of the proton, as a fraction of c, lies between 0 and 1.");
        row("speed below zero", "veltrano:momentum?object=kg&v=-0.1",
            "“v=-0.1”: the speed of the 1 kg object, as a fraction of c, lies between 0 and 1.");
        row("speed not a number", "veltrano:momentum?v=c",
            "“v=c”: “c” is not a number as a link writes one: an optional sign, digits, and "
            "optionally “.” and digits, as in 0.25 or -1.");
        // Checked as written: 0.5 would round to the slider's 1 but lies below it.
        row("frequency below as written", "veltrano:momentum?object=photon&f=0.5",
            "“f=0.5”: the frequency of the photon lies between 1 and 3000 THz.");
        // Unlike the rounding in the accepted rows, the bound is checked on f as written: 3000.1
        // is refused although rounding would give 3000.
        row("frequency above", "veltrano:momentum?object=photon&f=3000.1",
            "“f=3000.1”: the frequency of the photon lies between 1 and 3000 THz.");
        // Inf gets the finite-number message, not the format message that v=c gets.
        row("frequency infinite", "veltrano:momentum?object=photon&f=Inf",
            "“f=Inf”: “Inf” is not a finite number.");
        row("unknown conversion", "veltrano:momentum?conversions=mass,length",
            "“conversions=mass,length”: “length” is not among mass and energy.");
    }

    void refusesLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, problem);
        // A link for another screen would give "not the momentum screen" here, so none of these
        // rows uses one.
        QCOMPARE(Open(link).problem, problem);
    }

    // Every view the screen can show comes back from its link: each object with each graph,
    // every speed step for the massive ones, every frequency for the photon.
    void viewsRoundTrip()
    {
        // All seven objects are tried with both graphs, fourteen views in all.
        const ChosenObject objects[] = {
            ChosenObject::Photon,  ChosenObject::Electron,      ChosenObject::Proton,
            ChosenObject::Neutron, ChosenObject::AlphaParticle, ChosenObject::OneKgObject,
            ChosenObject::Sun};
        for (const ChosenObject object : objects) {
            for (const Graph graph : {Graph::Momentum, Graph::KineticEnergy}) {
                LinkView view;
                view.object = object;
                view.graph = graph;
                // The conversion flags follow the graph and the object, so each flag is written
                // both set and unset.
                view.massConversionShown = graph == Graph::Momentum;
                view.energyConversionShown = object == ChosenObject::Sun;
                // Each view is written to a link and opened again; equality with the view shows
                // that nothing is lost or added.
                const Opened opened = Open(QByteArray::fromStdString(momentum::WriteLink(view)));
                QCOMPARE(opened.problem, QString());
                QVERIFY(opened.view == view);
            }
        }
        momentum::MomentumState state;
        // 101 speeds from 0 to 1 in steps of 0.01, matching the slider's positions.
        for (int step = 0; step <= 100; ++step) {
            // The speed as the screen stores it from its slider.
            state.selectedSpeed = static_cast<double>(RoundToDecimals(step / 100.0, 2));
            const LinkView view =
                momentum::ViewOf(ChosenObject::Neutron, Graph::KineticEnergy, state, false, true);
            const Opened opened = Open(QByteArray::fromStdString(momentum::WriteLink(view)));
            QCOMPARE(opened.view, view);
            // Exact equality holds only if the written speed text reads back to the very same
            // double.
            QCOMPARE(opened.view.speed, state.selectedSpeed);
        }
        // Every whole frequency from 1 to 3000 THz, the range the refusal rows enforce.
        for (int frequency = 1; frequency <= 3000; ++frequency) {
            state.photonFrequency = frequency;
            const LinkView view =
                momentum::ViewOf(ChosenObject::Photon, Graph::Momentum, state, true, false);
            const Opened opened = Open(QByteArray::fromStdString(momentum::WriteLink(view)));
            QCOMPARE(opened.view.photonFrequency, state.photonFrequency);
            QVERIFY(opened.view == view);
        }
    }

    // The link of a view writes only the slider that applies to its object, so it can be
    // opened again.
    void writesOnlyWhatApplies()
    {
        // The photon's speed stays at its default and is not written; only f appears in the link.
        LinkView photon;
        photon.object = ChosenObject::Photon;
        photon.photonFrequency = 2500;
        QCOMPARE(QString::fromStdString(momentum::WriteLink(photon)),
                 QStringLiteral("veltrano:momentum?object=photon&graph=momentum&f=2500&"
                                "conversions="));
        LinkView alpha;
        alpha.object = ChosenObject::AlphaParticle;
        alpha.graph = Graph::KineticEnergy;
        // The expected "v=0.05" shows that speeds are written without trailing zeros.
        alpha.speed = 0.05;
        alpha.massConversionShown = true;
        alpha.energyConversionShown = true;
        QCOMPARE(QString::fromStdString(momentum::WriteLink(alpha)),
                 QStringLiteral("veltrano:momentum?object=alpha&graph=energy&v=0.05&"
                                "conversions=mass,energy"));
    }
};

// No QApplication is made, because these tests use only the link code and no widgets.
QTEST_APPLESS_MAIN(MomentumLinkTest)
#include "tst_momentumlink.moc"
