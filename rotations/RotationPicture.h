#pragma once

#include <QFont>
#include <QStaticText>
#include <QWidget>
#include <array>

// The Euclidean counterpart of the boost: a unit circle with a vertical axis (where the
// diagram has ct) and a horizontal one (x), both turned by an angle measured from the
// vertical towards +x, the way ct' is measured from ct. The circular sector between the
// vertical axis and the turned one is shaded; its area is half the angle, as the
// hyperbolic sector's is half the rapidity. It shows what its screen gives it and takes no
// input.
class RotationPicture : public QWidget
{
    Q_OBJECT

public:
    explicit RotationPicture(QWidget* parent = nullptr);

    // The angle in radians.
    double angle() const { return angle_; }
    void setAngle(double radians);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double angle_ = 0.0;
    std::array<QStaticText, 6> names_;
    QFont namesFont_;
};
