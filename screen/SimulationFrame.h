#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QToolButton;

// Base of every simulation screen. The main window uses a frame only through this
// contract: construct it with the window as owner (the frame lays itself out and shows
// its first state inside its constructor), give it the host panel as parent and let it
// fill that panel, and destroy it on Back. The frame never calls back into the window.
//
// A frame may place tool buttons above its own top edge, into the window's toolbar strip.
// Qt clips a child to its parent, so while the frame sits inside a window the base class
// shows a stand-in for each such button at the same place on the window, forwarding
// clicks to the frame's own button; the stand-ins live and die with the frame.
//
// The widgets of every frame draw through one style, so that a screen opened again draws
// with the palettes of its first opening (see SharedPaletteStyle).
class SimulationFrame : public QWidget
{
    Q_OBJECT

public:
    explicit SimulationFrame(QWidget* owner);
    ~SimulationFrame() override;

    // The stand-in shown on the window for an overhanging button, or null when the
    // button lies inside the frame or the frame is not inside a window.
    QToolButton* StandInFor(const QToolButton* button) const;

Q_SIGNALS:
    // Emitted after every change of the frame's size; screens lay themselves out here.
    void resized();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Overhang {
        QPointer<QToolButton> button;
        QPointer<QToolButton> standIn;
    };

    // Gives every widget in the frame the style shared by all screens.
    void UseScreenStyle();
    void SyncOverhangingButtons();
    void SyncStandIn(Overhang& overhang);

    std::vector<Overhang> overhangs_;
    bool syncing_ = false;
};
