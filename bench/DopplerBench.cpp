#include "bench/DopplerBench.h"

#include "app/MainWindow.h"
#include "app/ScreenPlugins.h"
#include "bench/Timing.h"
#include "bench/ZoomedScreen.h"
#include "screen/SimulationFrame.h"
#include "widgets/TrackBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace
{

// Picture time at which the crests fill the picture, as after a few seconds of playing.
constexpr double kFullPictureTime = 40.0;

void MeasureSteps(FigureSink& sink)
{
    QString failure;
    const std::unique_ptr<SimulationFrame> made(ScreenPlugins::Create(
        ScreenPlugins::Directory(), ScreenPlugins::kDopplerScreen, nullptr, &failure));
    if (!made)
        qFatal("%s", qPrintable(failure));
    SimulationFrame& screen = *made;
    screen.resize(1280, 752);
    screen.show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();

    // The picture stands still at a moment full of crests, so that its frames do not land
    // inside the steps, while every step still draws it in full.
    QWidget* picture = screen.findChild<QWidget*>(QStringLiteral("wavePicture"));
    screen.findChild<QAbstractButton*>(QStringLiteral("playButton"))->click();
    picture->setProperty("time", kFullPictureTime);
    QApplication::processEvents();

    QImage image(screen.size() * screen.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(screen.devicePixelRatio());
    const auto renderAll = [&screen, &image] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        screen.render(&image);
    };

    if (sink.Wants("doppler_speed_step_ms")) {
        auto* speed = screen.findChild<TrackBar*>(QStringLiteral("speedSlider"));
        // The picture stands still: a new speed shows at once, at the same moment, full of
        // crests as the user sees it.
        const auto speedStep = [speed](int i) { speed->setValue((i % 99) / 100.0); };
        MedianMilliseconds(5, speedStep, renderAll);
        sink.Report("doppler_speed_step_ms", MedianMilliseconds(201, speedStep, renderAll), "ms");
        speed->setValue(0.5);
    }

    auto* angle = screen.findChild<TrackBar*>(QStringLiteral("angleSlider"));
    const auto angleStep = [angle](int i) { angle->setValue(i % 181); };
    MedianMilliseconds(5, angleStep, renderAll);
    sink.Report("doppler_angle_step_ms", MedianMilliseconds(201, angleStep, renderAll), "ms");
    angle->setValue(0);

    if (sink.Wants("doppler_wave_frame_ms")) {
        QImage frame(picture->size() * picture->devicePixelRatio(),
                     QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(picture->devicePixelRatio());
        const auto nextFrame = [picture](int i) {
            picture->setProperty("time", kFullPictureTime + i / 15.0);
        };
        const auto renderPicture = [picture, &frame] { picture->render(&frame); };
        MedianMilliseconds(5, nextFrame, renderPicture);
        sink.Report("doppler_wave_frame_ms", MedianMilliseconds(301, nextFrame, renderPicture),
                    "ms");
    }
}

// The angle steps with the main window shown at 80 %, drawn whole after each step.
void MeasureZoomedSteps(FigureSink& sink)
{
    ZoomedScreen zoomed(0.8, QStringLiteral("doppler"));
    SimulationFrame* screen = zoomed.window().currentSimulation();
    QWidget* picture = screen->findChild<QWidget*>(QStringLiteral("wavePicture"));
    screen->findChild<QAbstractButton*>(QStringLiteral("playButton"))->click();
    picture->setProperty("time", kFullPictureTime);
    QApplication::processEvents();
    auto* angle = screen->findChild<TrackBar*>(QStringLiteral("angleSlider"));
    const auto angleStep = [angle](int i) { angle->setValue(i % 181); };
    const auto render = [&zoomed] { zoomed.Render(); };
    MedianMilliseconds(5, angleStep, render);
    sink.Report("doppler_angle_step_ms_z80", MedianMilliseconds(201, angleStep, render), "ms");
}

void MeasureCpuShare(FigureSink& sink)
{
    MainWindow form;
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    form.openScreen(QStringLiteral("doppler"));
    // Let the first frames and the chart's layout settle.
    QTest::qWait(1000);
    sink.Report("doppler_cpu_share", MedianCpuShare(7), "%");
    form.goHome();
}

} // namespace

void RunDopplerBenchmarks(FigureSink& sink)
{
    MeasureSteps(sink);
    if (sink.Wants("doppler_angle_step_ms_z80"))
        MeasureZoomedSteps(sink);
    if (sink.Wants("doppler_cpu_share"))
        MeasureCpuShare(sink);
}
