/*
 * Checks how links to the Doppler screen are read, refused and written. The helper Open splits a
 * link with viewlink::SplitLink, requires the Doppler screen, reads the parameters into a LinkView
 * with doppler::ReadLinkView, and turns any viewlink::Refusal into a problem text, so each test
 * compares either a view or a message. The data-driven tests cover accepted and refused links. A
 * round trip runs every slider position through WriteLink and back through Open and
 * MakeDopplerState.
 */
#include "doppler/DopplerLink.h"

#include <QtTest>

namespace
{

using doppler::LinkView;

// Result of Open: the view that was read, and an empty problem when the link was accepted.
struct Opened {
    LinkView view;
    QString problem;
};

Opened Open(const QByteArray& link)
{
    Opened opened;
    try {
        const viewlink::LinkParts parts = viewlink::SplitLink(link.toStdString());
        // A link for another screen is reported without its parameters being read; the view is
        // then default-constructed.
        if (parts.screen != viewlink::Screen::Doppler)
            return {{}, QStringLiteral("not the Doppler screen")};
        opened.view = doppler::ReadLinkView(parts.parameters);
    } catch (const viewlink::Refusal& refusal) {
        opened.problem = QString::fromUtf8(refusal.what());
    }
    return opened;
}

} // namespace

class DopplerLinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startView()
    {
        // The start view is 550 nm, 0.5 c, 0°, playing; its link writes v with two decimals and
        // lambda and theta as whole numbers, as the expected string shows.
        QCOMPARE(doppler::StartView(), (LinkView{550.0, 0.5, 0.0, true}));
        QCOMPARE(QString::fromStdString(doppler::WriteLink(doppler::StartView())),
                 QStringLiteral("veltrano:doppler?lambda=550&v=0.50&theta=0&play=1"));
    }

    void readsLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<double>("wavelength");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("playing");
        const auto row = [](const char* name, const QByteArray& link, double wavelength,
                            double beta, double angle, bool playing) {
            QTest::newRow(name) << link << wavelength << beta << angle << playing;
        };
        // A link without parameters opens the start view; each missing parameter keeps its start
        // value, as the "at rest" row shows with lambda staying 550.
        row("as the screen opens", "veltrano:doppler", 550, 0.5, 0, true);
        row("theory's receding example", "veltrano:doppler?lambda=656&v=0.1&theta=180", 656, 0.1,
            180, true);
        row("every parameter, free order", "veltrano:doppler?play=0&theta=90&v=0.6&lambda=380", 380,
            0.6, 90, false);
        row("bounds", "veltrano:doppler?lambda=750&v=0.99&theta=0", 750, 0.99, 0, true);
        row("at rest", "veltrano:doppler?v=0&play=1", 550, 0.0, 0, true);
        // Values between slider steps are rounded to them: 600.5 becomes 601 nm, 0.255 becomes
        // 0.26, 44.4 becomes 44°.
        row("to the sliders' steps", "veltrano:doppler?lambda=600.5&v=0.255&theta=44.4", 601, 0.26,
            44, true);
        row("negative zero angle", "veltrano:doppler?theta=-0", 550, 0.5, 0, true);
        // %2B is the percent escape of "+", so both a literal and an escaped plus sign are
        // accepted.
        row("plus signs", "veltrano:doppler?theta=+45&v=%2B0.2", 550, 0.2, 45, true);
    }

    void readsLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(double, wavelength);
        QFETCH(double, beta);
        QFETCH(double, angle);
        QFETCH(bool, playing);
        const Opened opened = Open(link);
        QCOMPARE(opened.problem, QString());
        QCOMPARE(opened.view, (LinkView{wavelength, beta, angle, playing}));
        // -0 compares equal to 0, so the sign bit of the angle read from "theta=-0" is checked
        // apart.
        QVERIFY(!std::signbit(opened.view.angle));
    }

    void refusesLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const QByteArray& link, const char* problem) {
            QTest::newRow(name) << link << QString::fromUtf8(problem);
        };
        row("unknown name", "veltrano:doppler?angle=90",
            "“angle=90”: the Doppler screen has no parameter “angle”; it has lambda, v, theta "
            "and play.");
        row("wavelength in ultraviolet", "veltrano:doppler?lambda=379.5",
            "“lambda=379.5”: the wavelength of the source lies between 380 and 750 nm.");
        row("wavelength in metres", "veltrano:doppler?lambda=5.5e-7",
            "“lambda=5.5e-7”: “5.5e-7” is not a number as a link writes one: an optional sign, "
            "digits, and optionally “.” and digits, as in 0.25 or -1.");
        row("speed of light", "veltrano:doppler?v=1",
            "“v=1”: the speed of the source, as a fraction of c, lies between 0 and 0.99.");
        row("speed below zero", "veltrano:doppler?v=-0.1",
            "“v=-0.1”: the speed of the source, as a fraction of c, lies between 0 and 0.99.");
        row("angle past 180", "veltrano:doppler?theta=181",
            "“theta=181”: the angle θ lies between 0 and 180°.");
        // The problem quotes the parameter as it stands in the link, percent escapes included.
        row("angle below zero", "veltrano:doppler?theta=%E2%88%9290",
            "“theta=%E2%88%9290”: the angle θ lies between 0 and 180°.");
        row("play neither 0 nor 1", "veltrano:doppler?play=true",
            "“play=true”: play is 0 or 1: 1 runs the wave picture, 0 stops it.");
        // Only the second occurrence is named in the problem.
        row("given twice", "veltrano:doppler?theta=0&theta=180",
            "“theta=180”: theta is given twice; a link gives each parameter once.");
    }

    void refusesLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, problem);
        QCOMPARE(Open(link).problem, problem);
    }

    // Every position of every slider, stored as the screen stores it, comes back from the
    // screen's own link.
    void statesRoundTrip()
    {
        // Each position goes state → view → link → view → state; both the view read back and the
        // state rebuilt from it must equal the originals exactly, with == rather than a tolerance.
        const auto verify = [](double wavelength, double beta, double angle, bool playing) {
            const doppler::DopplerState state = doppler::MakeDopplerState(wavelength, beta, angle);
            const LinkView view = doppler::ViewOf(state, playing);
            const Opened opened = Open(QByteArray::fromStdString(doppler::WriteLink(view)));
            QVERIFY(opened.view == view);
            const doppler::DopplerState reopened = doppler::MakeDopplerState(
                opened.view.wavelength, opened.view.beta, opened.view.angle);
            QVERIFY(reopened.wavelength == state.wavelength && reopened.beta == state.beta &&
                    reopened.angle == state.angle);
        };
        // 371 wavelengths at 1 nm steps, 100 speeds at 0.01 steps and 181 angles at 1° steps;
        // playing alternates with the angle so both play values are written.
        for (int wavelength = 380; wavelength <= 750; ++wavelength)
            verify(wavelength, 0.5, 0, true);
        for (int step = 0; step <= 99; ++step)
            verify(550, step / 100.0, 90, false);
        for (int angle = 0; angle <= 180; ++angle)
            verify(656, 0.1, angle, angle % 2 == 0);
    }
};

QTEST_APPLESS_MAIN(DopplerLinkTest)
#include "tst_dopplerlink.moc"
