#pragma once

#include "doppler/DopplerModel.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>

// The wave picture: a source moving along the midline at β, seen from above in the
// observer's frame S, with the crests it has emitted so far, each arc of a crest drawn in
// the colour of the light seen in its direction. It reads the screen's state and never
// changes it; the screen says when the state has changed.
//
// The picture moves only while it is shown and playing: hidden (another screen, a closed
// window) its timer stops, so an idle program costs nothing.
class WavePicture : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // S time t, c = 1, in the picture's units (40 px each).
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY timeChanged)
    // The first time at which the crests sent out at t = 0 have reached every corner: from
    // then on the picture is full. A still of the picture (a figure in the theory) is taken
    // there rather than at t = 0, when nothing has been sent out yet.
    Q_PROPERTY(double filledTime READ filledTime)

public:
    explicit WavePicture(QWidget* parent = nullptr);

    // The state to draw; the screen owns it and outlives the picture's use of it.
    void ShowState(const doppler::DopplerState* state);

    bool running() const { return timer_.isActive(); }
    double time() const { return time_; }
    double filledTime() const;
    bool playing() const { return playing_; }

    // Pixels per unit of length (c · T₀ = 1).
    static constexpr double kPixelsPerUnit = 40.0;
    // Units of picture time per second of wall time.
    static constexpr double kTimeRate = 2.0;
    static constexpr int kFramesPerSecond = 30;

public Q_SLOTS:
    void setPlaying(bool playing);
    void setTime(double time);
    // A new speed. Playing, the picture starts again at t = 0 and its crests build up at
    // the new speed; paused, it shows the same moment at the new speed at once.
    void restart();
    // A new wavelength or angle: the crests take their new colours, the ray turns.
    void recolour();

Q_SIGNALS:
    void runningChanged(bool running);
    void timeChanged(double time);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void advance();
    void followVisibility();
    double sourceStartX() const;

    const doppler::DopplerState* state_ = nullptr;
    // A child, so that it goes with the picture and a test can see it go.
    QTimer timer_{this};
    QElapsedTimer clock_;
    double time_ = 0.0;
    bool playing_ = true;
    // On screen: shown, and not hidden since, also by a minimised window, which leaves
    // isVisible() true.
    bool shown_ = false;
    std::array<QColor, doppler::kCrestArcs> arcColours_{};
    QColor sourceColour_;
};
