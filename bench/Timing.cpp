/*
 * Timing helpers shared by the benchmark areas: medians of per-step wall times in milliseconds,
 * synthetic left-button mouse events, and the process's share of one core while the event loop
 * runs. Each timed sample covers one step and the drawing that follows it, so a figure includes
 * both.
 */
#include "bench/Timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <ctime>

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    // With an even count this is the upper of the two middle samples, so four sorted samples give
    // the third; at least one sample is needed.
    return samples[samples.size() / 2];
}

double MedianMilliseconds(int runs, const std::function<void(int)>& step,
                          const std::function<void()>& show,
                          const std::function<void(int)>& prepare)
{
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        // Prepare runs outside the timed span, and its posted events are handled before timing
        // starts, so they stay out of the sample.
        if (prepare) {
            prepare(i);
            QApplication::processEvents();
        }
        const auto start = std::chrono::steady_clock::now();
        step(i);
        show();
        const auto stop = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
        // Events posted during the step are drained after the clock stops, so they are not charged
        // to the next sample either.
        QApplication::processEvents();
    }
    return Median(samples);
}

double MedianMilliseconds(QWidget& window, QImage& image, int runs,
                          const std::function<void(int)>& step)
{
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(runs));
    // Unlike the other overload, no events are processed between runs; only the step and a render
    // of the whole window are timed.
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step(i);
        window.render(&image);
        const auto stop = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
    return Median(samples);
}

void SendMouse(QWidget* widget, QEvent::Type type, const QPointF& local)
{
    // A release reports no buttons still held, as Qt's own release events do, while press and move
    // report the left button held.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

double ProcessCpuSeconds()
{
    timespec now{};
    // This counts CPU time of all the process's threads together, so the share can exceed 100 when
    // several threads are busy.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double MedianCpuShare(int windows)
{
    std::vector<double> shares;
    for (int window = 0; window < windows; ++window) {
        QElapsedTimer wall;
        wall.start();
        const double before = ProcessCpuSeconds();
        // qWait keeps the event loop running for about a second; 0.25 CPU seconds over 1.0 wall
        // seconds gives 25.
        QTest::qWait(1000);
        const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
        shares.push_back(100.0 * (ProcessCpuSeconds() - before) / seconds);
    }
    return Median(shares);
}
