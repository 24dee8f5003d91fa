#include "bench/LorentzBench.h"

#include "app/MainWindow.h"
#include "bench/Timing.h"
#include "bench/ZoomedScreen.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

void RunLorentzBenchmarks(FigureSink& sink)
{
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    window.openScreen(QStringLiteral("lorentz"));
    QApplication::processEvents();
    // At the window's pixel ratio, as the screen shows it.
    QImage image(window.size() * window.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(window.devicePixelRatio());
    window.render(&image);

    auto* velocity = window.findChild<TrackBar*>(QStringLiteral("TrackBar3"));
    // Sweeps the slider across its range step by step, as dragging its thumb does.
    const auto slide = [velocity](int i) { velocity->setValue(-0.99 + (i % 199) / 100.0); };
    MedianMilliseconds(window, image, 5, slide);
    sink.Report("lorentz_slider_step_ms", MedianMilliseconds(window, image, 201, slide), "ms");
    if (sink.Wants("lorentz_overlays_slider_step_ms")) {
        // The same sweep with every reading aid of the diagram shown: the S' grid, the
        // hyperbolae, the lines of simultaneity and the light cones follow each step.
        const char* const aids[] = {"showMovingGridButton", "showHyperbolaeButton",
                                    "showSimultaneityButton", "showLightConesButton"};
        for (const char* aid : aids)
            window.findChild<QToolButton*>(QLatin1String(aid))->setChecked(true);
        MedianMilliseconds(window, image, 5, slide);
        sink.Report("lorentz_overlays_slider_step_ms",
                    MedianMilliseconds(window, image, 201, slide), "ms");
        for (const char* aid : aids)
            window.findChild<QToolButton*>(QLatin1String(aid))->setChecked(false);
    }
    velocity->setValue(0.2);
    if (sink.Wants("lorentz_slider_step_ms_z80")) {
        // The same sweep with the window shown at 80 %, drawn whole through the scaled
        // painter after each step.
        ZoomedScreen zoomed(0.8, QStringLiteral("lorentz"));
        auto* zoomedVelocity = zoomed.window().findChild<TrackBar*>(QStringLiteral("TrackBar3"));
        const auto zoomedSlide = [zoomedVelocity](int i) {
            zoomedVelocity->setValue(-0.99 + (i % 199) / 100.0);
        };
        const auto render = [&zoomed] { zoomed.Render(); };
        MedianMilliseconds(5, zoomedSlide, render);
        sink.Report("lorentz_slider_step_ms_z80", MedianMilliseconds(201, zoomedSlide, render),
                    "ms");
    }
    if (!sink.Wants("lorentz_drag_step_ms"))
        return;

    // The mouse, holding P, circles round the origin; each move reaches the grabbed point
    // as the window system delivers it.
    auto* event = window.findChild<SelectionPoint*>(QStringLiteral("SP1"));
    const QPointF origin =
        window.findChild<SelectionPoint*>(QStringLiteral("SelectionPointOx"))->position();
    SendMouse(event, QEvent::MouseButtonPress, event->position() - QPointF(event->pos()));
    const auto drag = [event, origin](int i) {
        const double angle = 2 * std::numbers::pi * (i % 90) / 90.0;
        const QPointF target = origin + QPointF(std::cos(angle), -std::sin(angle)) * 230.0;
        SendMouse(event, QEvent::MouseMove, target - QPointF(event->pos()));
    };
    MedianMilliseconds(window, image, 5, drag);
    sink.Report("lorentz_drag_step_ms", MedianMilliseconds(window, image, 201, drag), "ms");
    SendMouse(event, QEvent::MouseButtonRelease, event->position() - QPointF(event->pos()));
}
