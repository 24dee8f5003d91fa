#include "app/MainWindow.h"
#include "app/TitleSpin.h"
#include "app/TitleViewport.h"
#include "tst_title_pixels.h"

#include <QApplication>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace TitlePixels;

namespace
{
// Qt's own back in-out curve with the usual overshoot (it applies the 1.525 itself): an
// independent reference for the spin's shape.
double ReferenceProgress(double progress)
{
    QEasingCurve curve(QEasingCurve::InOutBack);
    curve.setOvershoot(1.70158);
    return curve.valueForProgress(progress);
}

// The spin as the layout describes it: 0 to 360 degrees in ten seconds, then the same
// leg played backwards, forever.
double ReferenceAngle(double seconds)
{
    const double cycle = std::fmod(seconds, 20.0);
    const double legProgress = cycle < 10.0 ? cycle / 10.0 : (20.0 - cycle) / 10.0;
    return 360.0 * ReferenceProgress(legProgress);
}
} // namespace

class TitleTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;
    QElapsedTimer sinceCreation; // started just before the window, so never ahead of the spin

    TitleViewport* Title() const
    {
        auto* title = form->findChild<TitleViewport*>(QStringLiteral("Viewport3D1"));
        if (!title)
            qFatal("missing Viewport3D1");
        return title;
    }

    // The window comes up first; the scene joins it once the event loop is free.
    bool ShowWindowWithScene()
    {
        sinceCreation.start();
        form = std::make_unique<MainWindow>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        return QTest::qWaitFor([&] { return Title()->hasScene(); }, 20000);
    }

private Q_SLOTS:
    void cleanup() { form.reset(); }

    void angleFollowsBackInOutBothWays_data()
    {
        QTest::addColumn<double>("seconds");
        for (const double t :
             {0.0, 0.4,  1.0,  2.0,  2.4,  3.3,  4.9,  5.0,  6.1,  7.6,  8.0,  9.0,
              9.7, 10.0, 10.3, 11.0, 12.4, 15.0, 17.6, 19.0, 19.9, 20.0, 24.2, 77.7})
            QTest::addRow("t=%.1f s", t) << t;
    }

    void angleFollowsBackInOutBothWays()
    {
        QFETCH(double, seconds);
        // Qt scales the overshoot by 1.525 in single precision, hence the tolerance.
        QVERIFY2(std::abs(TitleSpin::AngleAt(seconds) - ReferenceAngle(seconds)) < 1e-4,
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(TitleSpin::AngleAt(seconds))
                                .arg(ReferenceAngle(seconds))));
    }

    void angleLandmarks_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("degrees");
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("half way out") << 5.0 << 180.0;
        QTest::newRow("turned once") << 10.0 << 360.0;
        QTest::newRow("half way back") << 15.0 << 180.0;
        QTest::newRow("back at the start") << 20.0 << 0.0;
        QTest::newRow("second round, turned once") << 30.0 << 360.0;
    }

    void angleLandmarks()
    {
        QFETCH(double, seconds);
        QFETCH(double, degrees);
        QVERIFY(std::abs(TitleSpin::AngleAt(seconds) - degrees) < 1e-9);
    }

    // Each end of each leg swings past its target before settling, by as much as the
    // reference curve does.
    void angleOvershootsAtTheEndsOfEachLeg_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("belowStart"); // else beyond the full turn
        QTest::newRow("start of the way out") << 0.0 << 5.0 << true;
        QTest::newRow("end of the way out") << 5.0 << 10.0 << false;
        QTest::newRow("start of the way back") << 10.0 << 15.0 << false;
        QTest::newRow("end of the way back") << 15.0 << 20.0 << true;
    }

    void angleOvershootsAtTheEndsOfEachLeg()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, belowStart);
        double lowest = 1e9, highest = -1e9, referenceLowest = 1e9, referenceHighest = -1e9;
        for (double t = from; t <= to; t += 0.001) {
            lowest = std::min(lowest, TitleSpin::AngleAt(t));
            highest = std::max(highest, TitleSpin::AngleAt(t));
            referenceLowest = std::min(referenceLowest, ReferenceAngle(t));
            referenceHighest = std::max(referenceHighest, ReferenceAngle(t));
        }
        if (belowStart) {
            QVERIFY(lowest < -1.0);
            QVERIFY(std::abs(lowest - referenceLowest) < 1e-3);
        } else {
            QVERIFY(highest > 361.0);
            QVERIFY(std::abs(highest - referenceHighest) < 1e-3);
        }
    }

    // Lit tomato sphere and turquoise word, each in a fair part of the title.
    void showsTomatoSphereAndTurquoiseWord_data()
    {
        QTest::addColumn<bool>("tomato");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("tomato sphere") << true << 3000;
        QTest::newRow("turquoise word") << false << 400;
    }

    void showsTomatoSphereAndTurquoiseWord()
    {
        QFETCH(bool, tomato);
        QFETCH(int, atLeast);
        QVERIFY2(ShowWindowWithScene(), "the title was not set up");
        const QImage backdrop = GrabBackdropUnder(form.get(), Title());
        QTest::qWait(100); // a frame for the title shown again
        const QImage title = GrabTitle(form.get(), Title());
        const int count = CountPixels(title, backdrop, tomato ? &LooksTomato : &LooksTurquoise);
        QVERIFY2(count >= atLeast, qPrintable(QString::number(count)));
    }

    // Around the scene, the backdrop is seen unchanged, as though there were no title.
    void backdropShowsThroughAroundTheScene_data()
    {
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("top right") << QPoint(1, 0);
        QTest::newRow("bottom left") << QPoint(0, 1);
        QTest::newRow("bottom right") << QPoint(1, 1);
    }

    void backdropShowsThroughAroundTheScene()
    {
        QFETCH(QPoint, corner);
        QVERIFY2(ShowWindowWithScene(), "the title was not set up");
        const QImage backdrop = GrabBackdropUnder(form.get(), Title());
        const QImage title = GrabTitle(form.get(), Title());
        const QSize area = QSize(20, 20) * title.devicePixelRatio(); // logical to device

        const QPoint origin(corner.x() ? title.width() - area.width() : 0,
                            corner.y() ? title.height() - area.height() : 0);
        // What shows is the backdrop's fill, not an opaque background of the title's own.
        const QColor fill = QColor::fromRgba(0xDC065B79);
        QVERIFY(Distance(backdrop.pixelColor(title.width() / 2, title.height() - 2), fill) < 150);
        for (int y = origin.y(); y < origin.y() + area.height(); ++y)
            for (int x = origin.x(); x < origin.x() + area.width(); ++x)
                QVERIFY2(Distance(title.pixelColor(x, y), backdrop.pixelColor(x, y)) <= 3,
                         qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
    }

    // Walking out from the middle of the title, the last pixel of the scene is followed
    // by gold laid over the backdrop, which fades back to the plain backdrop.
    void goldGlowRoundTheSilhouette_data()
    {
        QTest::addColumn<QPoint>("direction");
        QTest::newRow("left") << QPoint(-1, 0);
        QTest::newRow("right") << QPoint(1, 0);
        QTest::newRow("down") << QPoint(0, 1);
        QTest::newRow("up") << QPoint(0, -1);
        QTest::newRow("down right") << QPoint(1, 1);
    }

    void goldGlowRoundTheSilhouette()
    {
        QFETCH(QPoint, direction);
        QVERIFY2(ShowWindowWithScene(), "the title was not set up");
        const QImage backdrop = GrabBackdropUnder(form.get(), Title());
        QTest::qWait(100);
        const QImage title = GrabTitle(form.get(), Title());
        const QRect inside = title.rect();
        const auto read = [&](QPoint p) {
            return ReadAsGoldOver(title.pixelColor(p), backdrop.pixelColor(p));
        };
        const QPoint centre(title.width() / 2, title.height() / 2);
        QPoint lastScene(-1, -1);
        for (QPoint p = centre; inside.contains(p); p += direction)
            if (read(p).unexplained > 40.0)
                lastScene = p;
        QVERIFY2(lastScene != QPoint(-1, -1), "no scene along this way");
        int gold = 0;
        for (int step = 1; step <= 4; ++step) {
            const QPoint p = lastScene + direction * step;
            QVERIFY2(inside.contains(p), "the scene runs to the edge of the title");
            const GoldMix mix = read(p);
            if (mix.strength >= 0.2 && mix.unexplained <= 40.0)
                ++gold;
        }
        QVERIFY2(gold >= 3, qPrintable(QStringLiteral("%1 gold pixels past %2, %3")
                                           .arg(gold)
                                           .arg(lastScene.x())
                                           .arg(lastScene.y())));
        const QPoint beyond =
            lastScene + direction * static_cast<int>(std::lround(24 * title.devicePixelRatio()));
        if (inside.contains(beyond))
            QVERIFY(read(beyond).strength < 0.05);
    }

    // On a high-density screen the scene is drawn at the screen's own pixels: edges
    // step from one device pixel to the next, where a picture drawn at logical size and
    // scaled up would repeat every pixel as a solid block.
    void drawnAtDevicePixels()
    {
        QVERIFY2(ShowWindowWithScene(), "the title was not set up");
        const QImage title = GrabTitle(form.get(), Title());
        const int block = qRound(title.devicePixelRatio());
        if (block < 2)
            QSKIP("needs a device pixel ratio of 2 or more (QT_SCALE_FACTOR=2)");
        int detailed = 0;
        for (int y = 0; y + block <= title.height(); y += block)
            for (int x = 0; x + block <= title.width(); x += block) {
                const QColor first = title.pixelColor(x, y);
                bool uniform = true;
                for (int dy = 0; dy < block && uniform; ++dy)
                    for (int dx = 0; dx < block && uniform; ++dx)
                        uniform = Distance(title.pixelColor(x + dx, y + dy), first) <= 6;
                if (!uniform)
                    ++detailed;
            }
        QVERIFY2(detailed >= 1000, qPrintable(QString::number(detailed)));
    }

    // The title is drawn without OpenGL: neither a driver nor the compiler that a
    // software driver brings along is mapped into the process for it.
    void drawsWithoutLoadingAnOpenGLDriver()
    {
        QVERIFY2(ShowWindowWithScene(), "the title was not set up");
        const QImage first = GrabTitle(form.get(), Title());
        QTRY_VERIFY(GrabTitle(form.get(), Title()) != first);
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            QSKIP("this system does not list what a process has mapped");
        const QByteArray mapped = maps.readAll();
        for (const char* library : {"_dri.so", "libLLVM", "libgallium", "swrast"})
            QVERIFY2(!mapped.contains(library), library);
    }

    void turnsFromOneSecondToTheNext()
    {
        QVERIFY2(ShowWindowWithScene(), "the title was not set up");
        // Around 2.4 s the spin turns back on itself and a second apart it looks almost
        // the same; from 3 s on it sweeps on for a good second in one direction.
        QTest::qWait(std::max<int>(0, 3000 - static_cast<int>(sinceCreation.elapsed())));
        QVERIFY(sinceCreation.elapsed() < 6000);
        const QImage before = GrabTitle(form.get(), Title());
        QTest::qWait(1000);
        const QImage after = GrabTitle(form.get(), Title());
        int changed = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (Distance(before.pixelColor(x, y), after.pixelColor(x, y)) > 60)
                    ++changed;
        QVERIFY2(changed >= 200, qPrintable(QString::number(changed)));
    }

    // While a simulation covers the home screen nothing is drawn for the title; back
    // home it turns again.
    void restsWhileASimulationCoversIt()
    {
        QVERIFY2(ShowWindowWithScene(), "the title was not set up");
        auto* spin = Title()->findChild<QTimer*>(QStringLiteral("FloatAnimation1"));
        QVERIFY(spin);
        QVERIFY(spin->isActive());
        auto* menu = form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
        const QRect row = menu->visualItemRect(menu->item(1));
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(!Title()->isVisible());
        QVERIFY(!spin->isActive());
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("SpeedButton2")),
                          Qt::LeftButton);
        QVERIFY(Title()->isVisible());
        QVERIFY(spin->isActive());
        const QImage first = GrabTitle(form.get(), Title());
        QTRY_VERIFY(GrabTitle(form.get(), Title()) != first);
    }

    // Pressing, dragging and wheeling over the title leave the home screen as it was and
    // the spin on its course.
    void pointerOnTheTitleChangesNothing()
    {
        QVERIFY2(ShowWindowWithScene(), "the title was not set up");
        auto* menu = form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
        QWidget* focusBefore = QApplication::focusWidget();
        const QPoint middle = Title()->rect().center();
        QTest::mouseMove(Title(), middle);
        QTest::mousePress(Title(), Qt::LeftButton, {}, middle);
        QTest::mouseMove(Title(), middle + QPoint(60, 20));
        QTest::mouseRelease(Title(), Qt::LeftButton, {}, middle + QPoint(60, 20));
        QTest::mouseDClick(Title(), Qt::LeftButton, {}, middle);
        QCOMPARE(QApplication::focusWidget(), focusBefore);
        QVERIFY(menu->selectedItems().isEmpty());
        QVERIFY(Title()->isVisible());
        QCOMPARE(Title()->pos(), QPoint(0, 0));
        QVERIFY(Title()->hasScene());
        const QImage first = GrabTitle(form.get(), Title());
        QTRY_VERIFY(GrabTitle(form.get(), Title()) != first);
    }
};

QTEST_MAIN(TitleTest)

#include "tst_title.moc"
