#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QAction;
class QToolButton;

namespace viewlink
{
struct Parameter;
}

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

    // The link to the view the screen shows now, every parameter written as the screen shows
    // it ("veltrano:lorentz?v=0.20&..."); empty for a screen without links.
    virtual QString link() const;
    // Shows the view of a link already read and checked whole (see viewlink::ReadLink), given
    // as the parameters it split off; none gives the screen as it opens. Each control is set
    // as a user would set it, so every readout, figure and accessible text follows. False,
    // with nothing changed, for parameters the screen's model refuses.
    virtual bool showLink(const std::vector<viewlink::Parameter>& parameters);

    // "Copy Link to This View" (Ctrl+L) puts link() on the clipboard, as text and as a URL;
    // "Reset" (Ctrl+R) returns the screen to its start state. Both work from anywhere in the
    // window while the frame is shown, and the figures' menus offer the first.
    QAction* copyLinkAction() const { return copyLinkAction_; }
    QAction* resetAction() const { return resetAction_; }
    void copyLink() const;
    void reset();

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

    void CreateLinkActions();
    QAction* copyLinkAction_ = nullptr;
    QAction* resetAction_ = nullptr;
};
