#include "bench/DopplerBench.h"
#include "bench/FormatBench.h"
#include "bench/LifecycleBench.h"
#include "bench/LorentzBench.h"
#include "bench/MomentumBench.h"
#include "bench/RotationsBench.h"
#include "bench/TitleBench.h"
#include "bench/WorldlinesBench.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace
{
constexpr char kPixelRatio2[] = "--pixel-ratio-2";
} // namespace

// One application object for every area: the screen benchmarks need it, and the number
// formats do not mind it. Run under an X server (xvfb-run) to measure what users get.
//
// The screens are then measured once more at a pixel ratio of 2 (a high-density screen, or
// the interface zoomed to 200 %), where every repaint fills four times the pixels: the
// benchmark starts itself again with Qt's scale factor at 2, and that run prints the
// figures that depend on the pixels with "_x2" after their names. The figures ending in
// "_z80" take the same steps with the main window shown at 80 % (a 1024 x 768 projector),
// where the whole window is drawn through a scaled painter.
int main(int argc, char* argv[])
{
    const bool pixelRatio2 = argc > 1 && std::strcmp(argv[1], kPixelRatio2) == 0;
    // Figures named on the command line are the only ones measured and printed: a developer
    // checking one change need not wait for the whole run. Names ending in "_x2" ask for
    // the run at pixel ratio 2.
    std::set<std::string> named;
    std::set<std::string> namedX2;
    for (int i = pixelRatio2 ? 2 : 1; i < argc; ++i) {
        std::string name = argv[i];
        const std::string x2 = "_x2";
        if (name.size() > x2.size() && name.compare(name.size() - x2.size(), x2.size(), x2) == 0)
            namedX2.insert(name.substr(0, name.size() - x2.size()));
        else
            named.insert(name);
    }
    QApplication application(argc, argv);
    if (pixelRatio2) {
        std::set<std::string> wanted = {
            "lorentz_slider_step_ms", "lorentz_overlays_slider_step_ms", "momentum_slider_step_ms",
            "photon_slider_step_ms",  "doppler_angle_step_ms",           "rotations_slider_step_ms",
            "home_cpu_share"};
        if (!named.empty())
            std::erase_if(wanted, [&named](const std::string& name) { return !named.count(name); });
        FigureSink sink(wanted, "_x2");
        RunLorentzBenchmarks(sink);
        RunMomentumBenchmarks(sink);
        RunDopplerBenchmarks(sink);
        RunRotationsBenchmarks(sink);
        RunTitleBenchmarks(sink);
        return 0;
    }

    const bool everything = named.empty() && namedX2.empty();
    if (everything || !named.empty()) {
        FigureSink sink = everything ? FigureSink() : FigureSink(named, "");
        RunFormatBenchmarks(sink);
        RunLifecycleBenchmarks(sink);
        RunLorentzBenchmarks(sink);
        RunMomentumBenchmarks(sink);
        RunDopplerBenchmarks(sink);
        RunRotationsBenchmarks(sink);
        RunWorldlinesBenchmarks(sink);
        RunTitleBenchmarks(sink);
    }
    if (!everything && namedX2.empty())
        return 0;

    QStringList arguments = {QLatin1String(kPixelRatio2)};
    for (const std::string& name : namedX2)
        arguments << QString::fromStdString(name);
    QProcess again;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    again.setProcessEnvironment(environment);
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start(QCoreApplication::applicationFilePath(), arguments);
    if (!again.waitForFinished(-1) || again.exitStatus() != QProcess::NormalExit ||
        again.exitCode() != 0) {
        std::fprintf(stderr, "the run at pixel ratio 2 failed\n");
        return 1;
    }
    return 0;
}
