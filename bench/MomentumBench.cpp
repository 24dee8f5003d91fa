#include "bench/MomentumBench.h"

#include "app/MainWindow.h"
#include "app/ScreenPlugins.h"
#include "bench/Timing.h"
#include "bench/ZoomedScreen.h"
#include "screen/SimulationFrame.h"
#include "widgets/TrackBar.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

void RunMomentumBenchmarks(FigureSink& sink)
{
    // A window of the size the screen has in the main window at its minimum size, made as
    // the program makes it: by the screen's plugin.
    QString failure;
    const std::unique_ptr<SimulationFrame> made(ScreenPlugins::Create(
        ScreenPlugins::Directory(), ScreenPlugins::kMomentumScreen, nullptr, &failure));
    if (!made)
        qFatal("%s", qPrintable(failure));
    SimulationFrame& screen = *made;
    screen.resize(1280, 752);
    screen.show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();

    // Every figure ends with the whole screen drawn into an image of its own, after the
    // charts have laid out what the step changed: a bound on what the user waits for that
    // does not depend on how little of the window the event loop chooses to repaint.
    QImage image(screen.size() * screen.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(screen.devicePixelRatio());
    const auto renderAll = [&screen, &image] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        screen.render(&image);
    };

    // Alternating two objects. A chart that still holds the very points a choice computes
    // is left alone, so the curves of the chart about to be shown are emptied beforehand:
    // every measured choice rebuilds all 20002 points.
    const char* const charts[] = {"Chart3", "Chart2"};
    // Chosen as a user chooses, through the object's button.
    auto* proton = screen.findChild<QRadioButton*>(QStringLiteral("RadioButton3"));
    auto* electron = screen.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    const auto choose = [proton, electron](int i) { (i % 2 == 0 ? proton : electron)->click(); };
    const auto emptyCurves = [&screen, &charts](int i) {
        const auto* view = screen.findChild<QChartView*>(QLatin1String(charts[i % 2]));
        for (QAbstractSeries* series : view->chart()->series())
            if (!series->objectName().startsWith(QLatin1String("SeriesGekozenWaarde")))
                static_cast<QLineSeries*>(series)->clear();
    };
    if (sink.Wants("momentum_choice_ms")) {
        MedianMilliseconds(3, choose, renderAll, emptyCurves);
        sink.Report("momentum_choice_ms", MedianMilliseconds(41, choose, renderAll, emptyCurves),
                    "ms");
    }

    auto* speed = screen.findChild<TrackBar*>(QStringLiteral("TrackBar3"));
    // Sweeps the slider across its range, step by step, as a drag does.
    const auto step = [speed](int i) { speed->setValue((i % 100) / 100.0); };
    MedianMilliseconds(5, step, renderAll);
    sink.Report("momentum_slider_step_ms", MedianMilliseconds(201, step, renderAll), "ms");

    if (sink.Wants("momentum_slider_step_ms_z80")) {
        // The same sweep in the main window shown at 80 %, drawn whole after each step.
        ZoomedScreen zoomed(0.8, QStringLiteral("momentum"));
        auto* zoomedSpeed = zoomed.window().findChild<TrackBar*>(QStringLiteral("TrackBar3"));
        const auto zoomedStep = [zoomedSpeed](int i) { zoomedSpeed->setValue((i % 100) / 100.0); };
        const auto render = [&zoomed] { zoomed.Render(); };
        MedianMilliseconds(5, zoomedStep, render);
        sink.Report("momentum_slider_step_ms_z80", MedianMilliseconds(201, zoomedStep, render),
                    "ms");
    }

    if (sink.Wants("momentum_readout_move_ms")) {
        // The pointer swept across the electron's chart: only the read-out follows it.
        electron->click();
        QApplication::processEvents();
        auto* view = screen.findChild<QChartView*>(QStringLiteral("Chart2"));
        QChart* chart = view->chart();
        const QRectF plot =
            view->mapFromScene(chart->mapRectToScene(chart->plotArea())).boundingRect();
        QWidget* viewport = view->viewport();
        const auto move = [plot, viewport](int i) {
            const QPointF at(plot.left() + (i % 100 + 0.5) / 100.0 * plot.width(),
                             plot.top() + (i % 7 + 1) / 8.0 * plot.height());
            QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        MedianMilliseconds(5, move, renderAll);
        sink.Report("momentum_readout_move_ms", MedianMilliseconds(201, move, renderAll), "ms");
    }

    screen.findChild<QRadioButton*>(QStringLiteral("RadioButton7"))->click();
    QApplication::processEvents();
    auto* frequency = screen.findChild<TrackBar*>(QStringLiteral("TrackBar1"));
    const auto frequencyStep = [frequency](int i) { frequency->setValue(2000 + i % 500); };
    MedianMilliseconds(5, frequencyStep, renderAll);
    sink.Report("photon_slider_step_ms", MedianMilliseconds(201, frequencyStep, renderAll), "ms");
}
