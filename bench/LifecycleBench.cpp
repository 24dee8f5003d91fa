#include "bench/LifecycleBench.h"

#include "app/MainWindow.h"
#include "screen/SimulationFrame.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <fstream>
#include <malloc.h>
#include <string>

namespace
{

constexpr int kCycles = 200;
constexpr int kWarmUpCycles = 5;

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void OpenAndLeaveEach(MainWindow& form, int cycles)
{
    for (int cycle = 0; cycle < cycles; ++cycle) {
        form.openScreen(QStringLiteral("lorentz"));
        QCoreApplication::processEvents();
        form.goHome();
        form.openScreen(QStringLiteral("momentum"));
        QCoreApplication::processEvents();
        form.goHome();
        // The Doppler screen plays its picture a frame or two before it is left.
        form.openScreen(QStringLiteral("doppler"));
        QTest::qWait(40);
        form.goHome();
        form.openScreen(QStringLiteral("rotations"));
        QCoreApplication::processEvents();
        form.goHome();
        // The worldlines screen is left while "now" runs.
        form.openScreen(QStringLiteral("worldlines"));
        if (auto* frame = form.currentSimulation())
            if (auto* play = frame->findChild<QAbstractButton*>(QStringLiteral("playButton")))
                play->click();
        QTest::qWait(40);
        form.goHome();
        // Deferred deletions and repaints settle as they would between user actions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

void RunLifecycleBenchmarks(FigureSink& sink)
{
    if (!sink.Wants("rss_growth_mb_200_cycles"))
        return;
    MainWindow form;
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    // Caches (fonts, glyphs, style pixmaps) fill during the first openings; the figure is
    // about what keeps growing after that.
    OpenAndLeaveEach(form, kWarmUpCycles);
    malloc_trim(0);
    const double before = ResidentMegabytes();
    OpenAndLeaveEach(form, kCycles);
    malloc_trim(0);
    const double after = ResidentMegabytes();
    sink.Report("rss_growth_mb_200_cycles", after - before, "MB");
}
