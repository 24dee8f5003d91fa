/*
 * A horizontal slider over real values that keeps every stored value snapped to its step and
 * clamped to its range through Snapped. Every way in ends in setValue: the setters, a drag, a key
 * and the wheel. setValue stores a changed value, repaints, emits tracking and announces the
 * change. The range and step setters pass it the current value, so the value is re-snapped to the
 * new bounds. The platform style only knows integer positions, so InitStyleOption maps the range
 * onto positions 0 to StepCount for painting, and ValueAtPixel maps pixels back.
 */
#include "widgets/TrackBar.h"

#include "access/Announce.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace
{
// Keys that page through a slider move it by this many steps, as a native slider does.
constexpr int kPageSteps = 10;
} // namespace

TrackBar::TrackBar(QWidget* parent) : QWidget(parent)
{
    // StrongFocus lets both Tab and a click give the slider the focus that keyPressEvent needs;
    // WA_Hover makes Qt repaint on hover so the style can highlight the handle.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void TrackBar::setMinimum(double minimum)
{
    minimum_ = minimum;
    // Raising the maximum along with the minimum keeps minimum_ <= maximum_, which std::clamp in
    // Snapped requires.
    if (maximum_ < minimum_)
        maximum_ = minimum_;
    setValue(value_);
    update();
}

void TrackBar::setMaximum(double maximum)
{
    maximum_ = std::max(maximum, minimum_);
    setValue(value_);
    update();
}

void TrackBar::setFrequency(double step)
{
    // A zero, negative or NaN step turns snapping off: values are then only clamped, and StepCount
    // falls back to 1000 positions.
    frequency_ = step > 0.0 ? step : 0.0;
    setValue(value_);
    update();
}

double TrackBar::Snapped(double value) const
{
    // A NaN would pass unchanged through std::round and std::clamp, so it is taken as the minimum.
    if (std::isnan(value))
        value = minimum_;
    // A step such as 0.01 is not exact in binary; dividing the step count by its exact
    // reciprocal gives the double nearest to the decimal (95 / 100 is the literal 0.95,
    // 95 * 0.01 is not), so values assigned by code come back unchanged.
    if (frequency_ > 0.0) {
        const double steps = std::round(value / frequency_);
        const double perUnit = std::round(1.0 / frequency_);
        // A step with no whole reciprocal multiplies instead: for 0.3 the rounded reciprocal is 3,
        // and 3 * 0.3 is not within 1e-12 of 1.
        value = (perUnit >= 1.0 && std::abs(perUnit * frequency_ - 1.0) < 1e-12)
                    ? steps / perUnit
                    : steps * frequency_;
    }
    // A small negative value snaps to a negative zero, which a readout would write "-0.00".
    const double snapped = std::clamp(value, minimum_, maximum_);
    return snapped == 0.0 ? 0.0 : snapped;
}

int TrackBar::StepDecimals() const
{
    constexpr int kMostDecimals = 6;
    if (!(frequency_ > 0.0))
        return kMostDecimals;
    double scaled = frequency_;
    for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
        // The tolerance grows with the step so that large steps still count as whole. For 0.25,
        // neither 0.25 nor 2.5 is whole but 25 is, which gives 2 decimals; 1/3 never becomes whole
        // and gets 6.
        if (std::abs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, scaled))
            return decimals;
        scaled *= 10.0;
    }
    return kMostDecimals;
}

void TrackBar::setValue(double value)
{
    const double snapped = Snapped(value);
    // A re-snap or a repeated assignment that lands on the held value emits nothing.
    if (snapped == value_)
        return;
    value_ = snapped;
    update();
    Q_EMIT tracking();
    AnnounceValueChange(this, value_);
}

int TrackBar::StepCount() const
{
    if (frequency_ <= 0.0)
        return 1000;
    // One position per step, and at least one: 0 to 10 in steps of 0.25 gives 40, and PositionOf
    // puts 2.5 on position 10.
    return std::max(1, static_cast<int>(std::lround((maximum_ - minimum_) / frequency_)));
}

int TrackBar::PositionOf(double value) const
{
    if (maximum_ <= minimum_)
        return 0;
    return static_cast<int>(std::lround((value - minimum_) / (maximum_ - minimum_) * StepCount()));
}

void TrackBar::InitStyleOption(QStyleOptionSlider* option) const
{
    option->initFrom(this);
    option->subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option->orientation = Qt::Horizontal;
    option->minimum = 0;
    option->maximum = StepCount();
    option->sliderPosition = PositionOf(value_);
    option->sliderValue = option->sliderPosition;
    option->singleStep = 1;
    option->pageStep = kPageSteps;
    option->upsideDown = false;
    option->direction = Qt::LeftToRight;
    option->tickPosition = QSlider::NoTicks;
    if (dragging_) {
        option->activeSubControls = QStyle::SC_SliderHandle;
        option->state |= QStyle::State_Sunken;
    }
}

double TrackBar::ValueAtPixel(int x) const
{
    QStyleOptionSlider option;
    InitStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's left edge travels over the groove less the handle's width, so x is taken as
    // that edge, and callers subtract dragOffset_ first. For a groove at 0 that is 100 wide and a
    // handle 10 wide, x = 45 gives 0.5. The result is unsnapped until it reaches setValue.
    const int span = groove.width() - handle.width();
    if (span <= 0)
        return minimum_;
    const double fraction = std::clamp(static_cast<double>(x - groove.x()) / span, 0.0, 1.0);
    return minimum_ + fraction * (maximum_ - minimum_);
}

void TrackBar::StepBy(int steps)
{
    // Without a step, one key press moves one style position: a thousandth of the range, which is
    // 0.01 for a range of 0 to 10.
    const double step = frequency_ > 0.0 ? frequency_ : (maximum_ - minimum_) / StepCount();
    setValue(value_ + steps * step);
}

QSize TrackBar::sizeHint() const
{
    return {100, 19};
}

QSize TrackBar::minimumSizeHint() const
{
    return {20, 19};
}

void TrackBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionSlider option;
    InitStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_Slider, option);
}

void TrackBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    QStyleOptionSlider option;
    InitStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int x = event->position().toPoint().x();
    if (handle.contains(event->position().toPoint())) {
        // A press on the handle keeps the pointer's offset within it, so the thumb does not jump.
        dragOffset_ = x - handle.x();
    } else {
        // A click on the track takes the thumb straight there and keeps it under the
        // pointer, so the user can go on dragging without a second press.
        dragOffset_ = handle.width() / 2;
        setValue(ValueAtPixel(x - dragOffset_));
    }
    dragging_ = true;
    update();
    event->accept();
}

void TrackBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        event->ignore();
        return;
    }
    setValue(ValueAtPixel(event->position().toPoint().x() - dragOffset_));
    event->accept();
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_) {
        event->ignore();
        return;
    }
    dragging_ = false;
    update();
    event->accept();
}

void TrackBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        StepBy(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        StepBy(1);
        break;
    case Qt::Key_PageDown:
        StepBy(-kPageSteps);
        break;
    case Qt::Key_PageUp:
        StepBy(kPageSteps);
        break;
    case Qt::Key_Home:
        setValue(minimum_);
        break;
    case Qt::Key_End:
        setValue(maximum_);
        break;
    default:
        // Unused keys go to QWidget, which ignores them so they reach the parent; the return skips
        // accept.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TrackBar::wheelEvent(QWheelEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Accumulate fine-grained (touchpad) deltas so that one notch moves one step.
    wheelRemainder_ += event->angleDelta().y() + event->angleDelta().x();
    // Division truncates toward zero, so the remainder keeps its sign: three deltas of 40 add up
    // to one step. Vertical and horizontal scrolling both count.
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    if (steps != 0)
        StepBy(steps);
    event->accept();
}
