#pragma once

// How the screen benchmarks time a step: shared by every area, so that their figures are
// taken the same way.

#include <QEvent>
#include <QPointF>
#include <functional>
#include <vector>

class QImage;
class QWidget;

// The middle value; other builds share the cores, and the median ignores their spikes.
double Median(std::vector<double> samples);

// Milliseconds from the start of a step until the whole screen is drawn again, median of
// `runs`. `show` finishes the step with that drawing. `prepare` runs before each step,
// outside the time; what a step leaves posted (the event loop's own repaint of the
// window) is delivered after it, also outside the time, so it never lands in the next one.
double MedianMilliseconds(int runs, const std::function<void(int)>& step,
                          const std::function<void()>& show,
                          const std::function<void(int)>& prepare = {});

// Milliseconds of one step followed by a repaint of the whole window into `image`, median
// of `runs`; nothing posted is delivered in between, as while a slider or a point is held.
double MedianMilliseconds(QWidget& window, QImage& image, int runs,
                          const std::function<void(int)>& step);

// A mouse event with the left button, as the window system delivers it during a drag.
void SendMouse(QWidget* widget, QEvent::Type type, const QPointF& local);

// The processor time the whole process has used so far, in seconds: a screen's share of a
// core while it plays is this over the wall clock.
double ProcessCpuSeconds();

// The share of one core, in percent, that the process uses while the event loop runs on
// its own: the median of `windows` one-second windows.
double MedianCpuShare(int windows);
