#include "bench/MomentumBench.h"

#include "momentum/TFrameRelativisticMomentum.h"
#include "toolkit/TrackBar.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace
{

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Milliseconds from the start of a step until its result is on screen, median of `runs`.
// `show` finishes the step: it delivers what the step posted and repaints. `prepare` runs
// before each step, outside the time.
double MedianMilliseconds(int runs, const std::function<void(int)>& step,
                          const std::function<void()>& show,
                          const std::function<void(int)>& prepare = {})
{
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        if (prepare) {
            prepare(i);
            QApplication::processEvents();
        }
        const auto start = std::chrono::steady_clock::now();
        step(i);
        show();
        const auto stop = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    return Median(samples);
}

} // namespace

void RunMomentumBenchmarks(FigureSink& sink)
{
    // A window of the size the screen has in the main window at its minimum size.
    TFrameRelativisticMomentum screen(nullptr);
    screen.resize(1280, 752);
    screen.show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();

    // What the user waits for: the step, then the event loop's pass that lays out the
    // charts and repaints what changed into the window's backing-store image.
    const auto repaint = [] { QApplication::processEvents(); };
    // A stricter bound: the whole screen drawn again into an image of its own.
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    const auto renderAll = [&screen, &image] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        screen.render(&image);
    };

    // Alternating two objects. A chart that still holds the very points a choice computes
    // is left alone, so the curves of the chart about to be shown are emptied beforehand:
    // every measured choice rebuilds all 20002 points.
    const char* const charts[] = {"Chart3", "Chart2"};
    const auto choose = [&screen](int i) {
        QMetaObject::invokeMethod(&screen, i % 2 == 0 ? "RadioButton3Click" : "RadioButton2Click",
                                  Qt::DirectConnection);
    };
    const auto emptyCurves = [&screen, &charts](int i) {
        const auto* view = screen.findChild<QChartView*>(QLatin1String(charts[i % 2]));
        for (QAbstractSeries* series : view->chart()->series())
            if (!series->objectName().startsWith(QLatin1String("SeriesGekozenWaarde")))
                static_cast<QLineSeries*>(series)->clear();
    };
    MedianMilliseconds(3, choose, repaint, emptyCurves);
    sink.Report("momentum_choice_ms", MedianMilliseconds(41, choose, repaint, emptyCurves), "ms");
    sink.Report("momentum_choice_full_render_ms",
                MedianMilliseconds(41, choose, renderAll, emptyCurves), "ms");
    repaint();

    auto* speed = screen.findChild<TrackBar*>(QStringLiteral("TrackBar3"));
    // Sweeps the slider across its range, step by step, as a drag does.
    const auto step = [speed](int i) { speed->setValue((i % 100) / 100.0); };
    MedianMilliseconds(5, step, repaint);
    sink.Report("momentum_slider_step_ms", MedianMilliseconds(201, step, repaint), "ms");
    sink.Report("momentum_slider_step_full_render_ms", MedianMilliseconds(201, step, renderAll),
                "ms");

    QMetaObject::invokeMethod(&screen, "RadioButton7Click", Qt::DirectConnection);
    repaint();
    auto* frequency = screen.findChild<TrackBar*>(QStringLiteral("TrackBar1"));
    const auto frequencyStep = [frequency](int i) { frequency->setValue(2000 + i % 500); };
    MedianMilliseconds(5, frequencyStep, repaint);
    sink.Report("photon_slider_step_ms", MedianMilliseconds(201, frequencyStep, repaint), "ms");
    sink.Report("photon_slider_step_full_render_ms",
                MedianMilliseconds(201, frequencyStep, renderAll), "ms");
}
