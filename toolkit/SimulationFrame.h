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
//
// The figure shortcuts (Ctrl+C, Ctrl+S, Ctrl+P: see FigureActions) work from anywhere in
// the window while the frame is shown: a key that no widget took acts on the figure under
// the pointer, else on the one holding focus, else on the frame's main figure.
class SimulationFrame : public QWidget
{
    Q_OBJECT

public:
    explicit SimulationFrame(QWidget* owner);
    ~SimulationFrame() override;

    // The stand-in shown on the window for an overhanging button, or null when the
    // button lies inside the frame or the frame is not inside a window.
    QToolButton* StandInFor(const QToolButton* button) const;

    // The figure the figure shortcuts act on when the pointer is over no figure and none
    // holds focus: the screen's main diagram, chart or picture as now shown. Null (the
    // default) for a screen without figures.
    virtual QWidget* MainFigure() const;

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

    class FigureKeys;
    // Follows the window the frame is in, so that keys pressed anywhere in it reach the
    // frame's figures.
    void WatchWindowKeys();

    std::vector<Overhang> overhangs_;
    bool syncing_ = false;
    FigureKeys* figureKeys_;
};
