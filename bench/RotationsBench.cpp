#include "bench/RotationsBench.h"

#include "app/MainWindow.h"
#include "bench/Timing.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

void RunRotationsBenchmarks(FigureSink& sink)
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    window.openScreen(QStringLiteral("rotations"));
    QApplication::processEvents();
    // At the window's pixel ratio, as the screen shows it.
    QImage image(window.size() * window.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(window.devicePixelRatio());
    window.render(&image);

    // S'' drawn too, so every line of the diagram is in the figure.
    auto* second = window.findChild<QWidget*>(QStringLiteral("secondFrameCheck"));
    second->setProperty("checked", true);
    window.findChild<TrackBar*>(QStringLiteral("secondRapiditySlider"))->setValue(0.7);
    auto* rapidity = window.findChild<TrackBar*>(QStringLiteral("rapiditySlider"));
    // Sweeps the slider across its range step by step, as dragging its thumb does.
    const auto slide = [rapidity](int i) { rapidity->setValue(-3.0 + (i % 601) / 100.0); };
    MedianMilliseconds(window, image, 5, slide);
    sink.Report("rotations_slider_step_ms", MedianMilliseconds(window, image, 201, slide), "ms");
    rapidity->setValue(0.5);
    if (!sink.Wants("rotations_drag_step_ms"))
        return;

    // The mouse, holding E, circles round the origin across both light lines; each move
    // reaches the grabbed point as the window system delivers it.
    auto* event = window.findChild<SelectionPoint*>(QStringLiteral("eventE"));
    const QPointF origin =
        window.findChild<SelectionPoint*>(QStringLiteral("originPoint"))->position();
    SendMouse(event, QEvent::MouseButtonPress, event->position() - QPointF(event->pos()));
    const auto drag = [event, origin](int i) {
        const double angle = 2 * std::numbers::pi * (i % 90) / 90.0;
        const QPointF target = origin + QPointF(std::cos(angle), -std::sin(angle)) * 230.0;
        SendMouse(event, QEvent::MouseMove, target - QPointF(event->pos()));
    };
    MedianMilliseconds(window, image, 5, drag);
    sink.Report("rotations_drag_step_ms", MedianMilliseconds(window, image, 201, drag), "ms");
    SendMouse(event, QEvent::MouseButtonRelease, event->position() - QPointF(event->pos()));
}
