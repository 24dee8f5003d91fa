/*
 * Measures the twin paradox screen through the main window. MeasureSteps opens it in a 1280 x 800
 * window, seen from the outbound frame at t=3, and draws it once into an image. It then times
 * time-slider steps and frame switches, each followed by a repaint of the whole window.
 * MeasureCpuShare plays the scenario from t=0 in a window of its own and samples the process's
 * share of one core.
 */
#include "bench/WorldlinesBench.h"

#include "app/MainWindow.h"
#include "bench/Timing.h"
#include "screen/SimulationFrame.h"
#include "widgets/TrackBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <vector>

namespace
{

const QString kTwinsOutbound =
    QStringLiteral("veltrano:worldlines?scenario=twins&frame=outbound&t=3&D=4&v=0.8");

void MeasureSteps(FigureSink& sink)
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    if (!window.openLink(kTwinsOutbound))
        return;
    SimulationFrame* screen = window.currentSimulation();
    QApplication::processEvents();
    QImage image(window.size() * window.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(window.devicePixelRatio());
    window.render(&image);

    if (sink.Wants("worldlines_time_step_ms")) {
        auto* time = screen->findChild<TrackBar*>(QStringLiteral("timeSlider"));
        // Sweeps "now" through the range a hundredth at a time, as dragging the thumb does.
        const auto step = [time](int i) { time->setValue((i % 1667) / 100.0); };
        // Five warm-up runs whose figure is discarded, so that the measured median of 201 starts
        // warmed.
        MedianMilliseconds(window, image, 5, step);
        sink.Report("worldlines_time_step_ms", MedianMilliseconds(window, image, 201, step), "ms");
    }
    if (sink.Wants("worldlines_frame_switch_ms")) {
        auto* frames = screen->findChild<QComboBox*>(QStringLiteral("frameChoice"));
        const int outbound = frames->findText(QStringLiteral("Outbound frame (travelling twin)"));
        const int inbound = frames->findText(QStringLiteral("Inbound frame (travelling twin)"));
        // Alternates by the parity of i, so that each step after the first really changes the
        // frame.
        const auto step = [&](int i) { frames->setCurrentIndex(i % 2 ? inbound : outbound); };
        MedianMilliseconds(window, image, 5, step);
        sink.Report("worldlines_frame_switch_ms", MedianMilliseconds(window, image, 101, step),
                    "ms");
    }
}

void MeasureCpuShare(FigureSink& sink)
{
    MainWindow form;
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    // From the start of the traveller's range: 16.67 s of play, longer than the windows.
    if (!form.openLink(
            QStringLiteral("veltrano:worldlines?scenario=twins&frame=outbound&t=0&D=4&v=0.8")))
        return;
    form.currentSimulation()->findChild<QAbstractButton*>(QStringLiteral("playButton"))->click();
    // Lets playback get going before the seven one-second windows are sampled.
    QTest::qWait(500);
    sink.Report("worldlines_play_cpu_share", MedianCpuShare(7), "%");
    form.goHome();
}

} // namespace

void RunWorldlinesBenchmarks(FigureSink& sink)
{
    if (sink.Wants("worldlines_time_step_ms") || sink.Wants("worldlines_frame_switch_ms"))
        MeasureSteps(sink);
    if (sink.Wants("worldlines_play_cpu_share"))
        MeasureCpuShare(sink);
}
