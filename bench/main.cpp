#include "bench/DopplerBench.h"
#include "bench/FormatBench.h"
#include "bench/LifecycleBench.h"
#include "bench/LorentzBench.h"
#include "bench/MomentumBench.h"
#include "bench/RotationsBench.h"
#include "bench/TitleBench.h"

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstring>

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
    QApplication application(argc, argv);
    if (pixelRatio2) {
        FigureSink sink({"lorentz_slider_step_ms", "lorentz_overlays_slider_step_ms",
                         "momentum_slider_step_ms", "photon_slider_step_ms",
                         "doppler_angle_step_ms", "rotations_slider_step_ms", "home_cpu_share"},
                        "_x2");
        RunLorentzBenchmarks(sink);
        RunMomentumBenchmarks(sink);
        RunDopplerBenchmarks(sink);
        RunRotationsBenchmarks(sink);
        RunTitleBenchmarks(sink);
        return 0;
    }

    FigureSink sink;
    RunFormatBenchmarks(sink);
    RunLifecycleBenchmarks(sink);
    RunLorentzBenchmarks(sink);
    RunMomentumBenchmarks(sink);
    RunDopplerBenchmarks(sink);
    RunRotationsBenchmarks(sink);
    RunTitleBenchmarks(sink);

    QProcess again;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    again.setProcessEnvironment(environment);
    again.setProcessChannelMode(QProcess::ForwardedChannels);
    again.start(QCoreApplication::applicationFilePath(), {QLatin1String(kPixelRatio2)});
    if (!again.waitForFinished(-1) || again.exitStatus() != QProcess::NormalExit ||
        again.exitCode() != 0) {
        std::fprintf(stderr, "the run at pixel ratio 2 failed\n");
        return 1;
    }
    return 0;
}
