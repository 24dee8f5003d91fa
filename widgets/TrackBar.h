#pragma once

#include <QWidget>

class QStyleOptionSlider;

// A horizontal slider over real values. The screens read and set it as a real number
// and rely on two guarantees: its value is always a multiple of its step within its
// range, and `tracking()` is emitted synchronously on every change of that value,
// whether the user moved the thumb or code assigned it, and never for an assignment of
// the value it already holds.
class TrackBar : public QWidget
{
    Q_OBJECT
    // Declared in the order a form sets them, the order Designer saves them in: a value
    // snaps to the range and step already in force.
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double frequency READ frequency WRITE setFrequency)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY tracking)

public:
    explicit TrackBar(QWidget* parent = nullptr);

    double value() const { return value_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    // The step that every value snaps to; named after the tick frequency it also sets.
    double frequency() const { return frequency_; }

    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setFrequency(double step);
    void setValue(double value);

    // The value setValue(value) would give the slider: on its step, within its range. Whoever
    // sets the slider from a position of its own (a click on a chart) shows this one first.
    double Snapped(double value) const;

    // The decimals a value needs to be written as exactly as the step lets it be set: a
    // slider in hundredths writes "0.20", one in whole steps "2500".
    int StepDecimals() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tracking();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int StepCount() const;
    int PositionOf(double value) const;
    void InitStyleOption(QStyleOptionSlider* option) const;
    double ValueAtPixel(int x) const;
    void StepBy(int steps);

    double minimum_ = 0.0;
    double maximum_ = 10.0;
    double frequency_ = 1.0;
    double value_ = 0.0;
    bool dragging_ = false;
    int dragOffset_ = 0;
    int wheelRemainder_ = 0;
};
