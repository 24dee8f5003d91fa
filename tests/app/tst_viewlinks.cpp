/*
 * Checks links to views against the screens they open: each screen's link is read into a view,
 * written back in full and read again to the same view, while bad links are refused whole with a
 * stated problem. A bare link to a screen gives that screen's start view, and twenty thousand
 * randomly changed good links are each either refused with a reason or read into a view that
 * round-trips. Last, one main window opens four of the screens in turn, and their sliders, checks
 * and diagrams are compared with the start views and scales that the links use. The private
 * helpers find widgets by object name inside a screen's frame.
 */
#include "app/MainWindow.h"
#include "app/ViewLinks.h"
#include "lorentz/LorentzScreen.h"
#include "rotations/RotationsScreen.h"
#include "screen/SimulationFrame.h"
#include "spacetime/DiagramLink.h"
#include "tests/support/Components.h"
#include "widgets/PlotGrid.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRandomGenerator>
#include <QTest>

namespace
{

// Turns the std::string results of the viewlink functions into QString, so QCOMPARE can set them
// against the expected texts and print both when they differ.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Hands the test column's bytes to ReadLink as they are, so a row may hold UTF-8 text or a
// trailing line break.
viewlink::Reading Read(const QByteArray& link)
{
    return viewlink::ReadLink(link.toStdString());
}

} // namespace

class ViewLinksTest : public QObject
{
    Q_OBJECT

private:
    // The slider with that name has the control's range and step, and starts where the link
    // of the start view puts it.
    static void VerifySlider(const SimulationFrame* frame, const char* name,
                             const viewlink::Scale& scale, double start)
    {
        const auto* slider = FindComponent<TrackBar>(frame, name);
        // A scale with two decimals keeps its bounds in hundredths. Low 10 and high 99 give a
        // slider from 0.1 to 0.99 in steps of 0.01; any other decimals count is taken in whole
        // units with a step of 1.
        const double unit = scale.decimals == 2 ? 100.0 : 1.0;
        QCOMPARE(slider->minimum(), scale.low / unit);
        QCOMPARE(slider->maximum(), scale.high / unit);
        QCOMPARE(slider->frequency(), 1.0 / unit);
        // Compared exactly, so the slider must hold the very double the start view gives.
        QCOMPARE(slider->value(), start);
    }

    static bool Checked(const SimulationFrame* frame, const char* name)
    {
        return FindComponent<QAbstractButton>(frame, name)->isChecked();
    }

    // The diagram, as the window opens, is the one whose reach a link's events are checked
    // against.
    static void VerifyDesignPlot(const SimulationFrame* frame, const char* plotName,
                                 const char* originName)
    {
        const auto* plot = FindComponent<PlotGrid>(frame, plotName);
        const spacetime::PlotArea& design = spacetime::kDesignPlot;
        // The design width and height are truncated to whole pixels; the sizes only agree because
        // the window opens at the design size, which screensStartAsTheirLinksSay checks as 1280 x
        // 800.
        QCOMPARE(plot->size(), QSize(int(design.width), int(design.height)));
        QCOMPARE(plot->frequency(), double(design.frequency));
        QCOMPARE(FindComponent<SelectionPoint>(frame, originName)->position(),
                 QPointF(design.origin.X, design.origin.Y));
    }

private Q_SLOTS:
    void readsEveryScreen_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("written");
        // The screen goes into its column as an int, so the column needs no registered type for
        // viewlink::Screen.
        const auto row = [](const char* name, const QByteArray& link, viewlink::Screen screen,
                            const char* written) {
            QTest::newRow(name) << link << int(screen) << QString::fromUtf8(written);
        };
        row("home", "veltrano:home", viewlink::Screen::Home, "veltrano:home");
        // The written form shows how a link is normalised: values get two decimals (0.6 becomes
        // 0.60), and parameters the link leaves out are filled in, here Q=2.00,-1.00, all in one
        // fixed order.
        row("Lorentz", "veltrano:lorentz?v=0.6&P=1,1", viewlink::Screen::Lorentz,
            "veltrano:lorentz?v=0.60&P=1.00,1.00&Q=2.00,-1.00&aids=&matrices=1");
        row("momentum", "veltrano:momentum?object=photon&f=2500", viewlink::Screen::Momentum,
            "veltrano:momentum?object=photon&graph=momentum&f=2500&conversions=");
        row("Doppler", "veltrano:doppler?lambda=656&v=0.1&theta=180", viewlink::Screen::Doppler,
            "veltrano:doppler?lambda=656&v=0.10&theta=180&play=1");
        row("rotations", "veltrano:rotations?phi1=0.5&phi2=0.5", viewlink::Screen::Rotations,
            "veltrano:rotations?phi1=0.50&phi2=0.50&E=1.50,0.50&second=0&rotation=1&aids=");
        row("worldlines", "veltrano:worldlines?scenario=twins&frame=inbound&t=13.67&D=4&v=0.8",
            viewlink::Screen::Worldlines,
            "veltrano:worldlines?scenario=twins&frame=inbound&t=13.67&D=4.00&v=0.80&aids=");
        // The trailing line break is accepted, and the missing lambda comes out as 550 in the
        // written link.
        row("pasted with a line break", "veltrano:doppler?v=0.6&theta=90\n",
            viewlink::Screen::Doppler, "veltrano:doppler?lambda=550&v=0.60&theta=90&play=1");
    }

    void readsEveryScreen()
    {
        QFETCH(QByteArray, link);
        QFETCH(int, screen);
        QFETCH(QString, written);
        const viewlink::Reading reading = Read(link);
        // An empty problem text means the link was read.
        QCOMPARE(Text(reading.problem), QString());
        QVERIFY(reading.view);
        QCOMPARE(int(viewlink::ScreenOf(*reading.view)), screen);
        QCOMPARE(Text(viewlink::WriteLink(*reading.view)), written);
        // The parameters a screen in a plugin reads through its own model.
        const viewlink::LinkParts parts = viewlink::SplitLink(link.toStdString());
        // The parameters keep the link's order, so they are matched one by one by value with what
        // SplitLink finds.
        QCOMPARE(reading.parameters.size(), parts.parameters.size());
        for (std::size_t i = 0; i < parts.parameters.size(); ++i)
            QVERIFY(reading.parameters[i].value == parts.parameters[i].value);
        // For Doppler, reading the raw parameters through the screen's own ReadLinkView must give
        // the view the variant already holds.
        if (screen == int(viewlink::Screen::Doppler))
            QVERIFY(doppler::ReadLinkView(reading.parameters) ==
                    std::get<doppler::LinkView>(*reading.view));
        // The written link opens the same view again.
        const viewlink::Reading again = viewlink::ReadLink(viewlink::WriteLink(*reading.view));
        // Writing and reading again must give an equal view; otherwise a shared link would not
        // open what was shown.
        QVERIFY(again.view && *again.view == *reading.view);
    }

    void refusesWholeLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QByteArray& link, const char* problem) {
            QTest::newRow(name) << link << QString::fromUtf8(problem);
        };
        // Each refusal quotes the offending part of the link and then gives the reason.
        row("home takes no parameters", "veltrano:home?v=0.5",
            "“v=0.5”: the home screen has no parameters.");
        row("a screen not in the program", "veltrano:waves?t=5",
            "“veltrano:waves”: there is no screen “waves”; a link names home, lorentz, "
            "momentum, doppler, rotations or worldlines.");
        row("plain text", "Hello", "“Hello”: a link to a view starts with “veltrano:”.");
        row("a file", "file:///etc/passwd",
            "“file:///etc/passwd”: a link to a view starts with “veltrano:”.");
        row("a parameter of another screen", "veltrano:doppler?object=sun",
            "“object=sun”: the Doppler screen has no parameter “object”; it has lambda, v, theta "
            "and play.");
        // A bad value refuses the whole link even after good ones; no partly read view is kept.
        row("bad value after good ones", "veltrano:lorentz?v=0.6&P=1,1&Q=9,9",
            "“Q=9,9”: 9 lies outside the diagram, which shows ct from −3.44 to 3.44.");
    }

    void refusesWholeLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, problem);
        const viewlink::Reading reading = Read(link);
        QVERIFY(!reading.view);
        // A refused link hands on no parameters either, so a plugin screen reads nothing from it.
        QVERIFY(reading.parameters.empty());
        QCOMPARE(Text(reading.problem), problem);
    }

    void startViews()
    {
        for (const viewlink::Screen screen :
             {viewlink::Screen::Home, viewlink::Screen::Lorentz, viewlink::Screen::Momentum,
              viewlink::Screen::Doppler, viewlink::Screen::Rotations,
              viewlink::Screen::Worldlines}) {
            const viewlink::View start = viewlink::StartView(screen);
            QCOMPARE(viewlink::ScreenOf(start), screen);
            // The scheme followed by the screen's name alone, with no query, must give exactly the
            // start view.
            const viewlink::Reading bare = viewlink::ReadLink(
                std::string(viewlink::kScheme) + std::string(viewlink::ScreenName(screen)));
            QVERIFY(bare.view && *bare.view == start);
        }
    }

    // Good links with bytes changed, inserted and removed at random: each is either refused
    // with a reason or read into a view whose own link reads back the same.
    void mutatedLinks()
    {
        const std::string good[] = {
            "veltrano:lorentz?v=0.6&P=1,1&Q=-0.5,2.25&aids=grid,cones&matrices=0",
            "veltrano:momentum?object=photon&graph=energy&f=500&conversions=mass",
            "veltrano:doppler?lambda=656&v=0.1&theta=180&play=0",
            "veltrano:rotations?phi1=-1.2&phi2=0.5&E=2,%E2%88%921&second=1&aids=simultaneity",
            "veltrano:worldlines?scenario=simultaneity&frame=train&t=-1.15&d=2&v=0.5&aids=cones",
        };
        // Most inserted or replacing bytes come from this set of link characters, a multibyte
        // sequence and a line break; sizeof minus one leaves out the terminating NUL.
        const char alphabet[] = "veltrano:?&=,.%+-0123456789 aEPQfx\xe2\x88\x92\n";
        // A fixed seed makes every run try the same links, so a failure comes back on the next
        // run.
        QRandomGenerator random(20261231);
        int refused = 0;
        int read = 0;
        for (int round = 0; round < 20000; ++round) {
            std::string link = good[random.bounded(static_cast<quint32>(std::size(good)))];
            // One to four changes per link, since bounded(4) yields 0 to 3.
            const int changes = 1 + random.bounded(4);
            for (int i = 0; i < changes; ++i) {
                // The position runs up to the link's length, so an insertion can append at the
                // end; erasing and replacing skip that position.
                const auto at = static_cast<std::size_t>(random.bounded(int(link.size()) + 1));
                // One byte in four is any of the 256 values, which reaches bytes outside the set.
                const char byte = random.bounded(4) == 0
                                      ? static_cast<char>(random.bounded(256))
                                      : alphabet[random.bounded(int(sizeof alphabet) - 1)];
                switch (random.bounded(3)) {
                case 0:
                    link.insert(at, 1, byte);
                    break;
                case 1:
                    if (at < link.size())
                        link.erase(at, 1);
                    break;
                default:
                    if (at < link.size())
                        link[at] = byte;
                    break;
                }
            }
            const viewlink::Reading reading = viewlink::ReadLink(link);
            if (!reading.view) {
                // A refused link must still say why, with the link itself shown on failure.
                QVERIFY2(!reading.problem.empty(), link.c_str());
                ++refused;
                continue;
            }
            ++read;
            // A link that is read carries no problem text alongside its view.
            QVERIFY2(reading.problem.empty(), link.c_str());
            const viewlink::Reading again = viewlink::ReadLink(viewlink::WriteLink(*reading.view));
            QVERIFY2(again.view && *again.view == *reading.view, link.c_str());
        }
        // Both kinds occur, or the mutations tell nothing.
        QVERIFY2(refused > 1000 && read > 100,
                 qPrintable(QStringLiteral("%1 refused, %2 read").arg(refused).arg(read)));
    }

    // The models' start views, ranges and steps repeat what the screens' layouts say; each
    // screen, opened in a window of the design size, shows exactly its start view.
    void screensStartAsTheirLinksSay()
    {
        // One window serves all four screens below, which are opened in turn by name.
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(1280, 800));

        form.openScreen(QStringLiteral("lorentz"));
        {
            const auto* screen = qobject_cast<const LorentzScreen*>(form.currentSimulation());
            QVERIFY(screen);
            const lorentz::LinkView start = lorentz::StartView();
            VerifySlider(screen, "TrackBar3", lorentz::kVelocityScale, start.velocity);
            // The Lorentz view's matrices setting is not in the screen's state but in whether
            // GroupBox3 shows, so it is read from the window and passed to ViewOf.
            const bool matricesShown = FindComponent<QGroupBox>(screen, "GroupBox3")->isVisible();
            QCOMPARE(lorentz::ViewOf(screen->state(), matricesShown), start);
            // The four aids start unchecked, matching the empty aids= in the written start link.
            for (const char* aid : {"showMovingGridButton", "showHyperbolaeButton",
                                    "showSimultaneityButton", "showLightConesButton"})
                QVERIFY(!Checked(screen, aid));
            VerifyDesignPlot(screen, "PlotGrid1", "SelectionPointOx");
        }

        form.openScreen(QStringLiteral("momentum"));
        {
            const SimulationFrame* screen = form.currentSimulation();
            QVERIFY(screen);
            const momentum::LinkView start = momentum::StartView();
            VerifySlider(screen, "TrackBar3", momentum::kSpeedScale, start.speed);
            VerifySlider(screen, "TrackBar1", momentum::kPhotonFrequencyScale,
                         start.photonFrequency);
            QVERIFY(Checked(screen, "RadioButton2")); // the electron
            QVERIFY(Checked(screen, "RadioButton8")); // the momentum graph
            // Both conversion panels start hidden, matching the empty conversions= of the start
            // link.
            QVERIFY(FindComponent<QGroupBox>(screen, "GroupBox2")->isHidden());
            QVERIFY(FindComponent<QGroupBox>(screen, "GroupBox4")->isHidden());
        }

        form.openScreen(QStringLiteral("doppler"));
        {
            const SimulationFrame* screen = form.currentSimulation();
            QVERIFY(screen);
            const doppler::LinkView start = doppler::StartView();
            VerifySlider(screen, "wavelengthSlider", doppler::kWavelengthScale, start.wavelength);
            VerifySlider(screen, "speedSlider", doppler::kSpeedScale, start.beta);
            VerifySlider(screen, "angleSlider", doppler::kAngleScale, start.angle);
            // The play button's checked state must equal the start view's playing flag.
            QCOMPARE(Checked(screen, "playButton"), start.playing);
        }

        form.openScreen(QStringLiteral("rotations"));
        {
            const auto* screen = qobject_cast<const RotationsScreen*>(form.currentSimulation());
            QVERIFY(screen);
            const rotations::LinkView start = rotations::StartView();
            VerifySlider(screen, "rapiditySlider", rotations::kRapidityScale, start.rapidity);
            VerifySlider(screen, "secondRapiditySlider", rotations::kRapidityScale,
                         start.secondRapidity);
            // The rotations view is built from the screen's state plus the second-frame and
            // rotation checks, and must equal the start view.
            QCOMPARE(rotations::ViewOf(screen->state(), Checked(screen, "secondFrameCheck"),
                                       Checked(screen, "rotationCheck")),
                     start);
            VerifyDesignPlot(screen, "rotationDiagram", "originPoint");
        }
    }
};

// QTEST_MAIN builds the QApplication that the widget checks need before it runs the slots.
QTEST_MAIN(ViewLinksTest)
#include "tst_viewlinks.moc"
