#pragma once

#include "figures/ViewSource.h"

#include <QColor>
#include <QFont>
#include <QLatin1String>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class CursorService;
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
// What every screen has beside its own controls comes from here too: a screen declares its
// chrome once (setUpChrome) and gets its text look, the toolbar along its bottom edge, the
// explanation button asking for its chapter, the cursor in force and the place of that
// button in the Tab order.
//
// The figure shortcuts (Ctrl+C, Ctrl+S, Ctrl+P: see FigureActions) work from anywhere in
// the window while the frame is shown: a key that no widget took acts on the figure under
// the pointer, else on the one holding focus, else on the frame's main figure.
class SimulationFrame : public QWidget, public ViewSource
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
    QString link() const override;
    // Shows the view of a link already read and checked whole (see viewlink::ReadLink), given
    // as the parameters it split off; none gives the screen as it opens. Each control is set
    // as a user would set it, so every readout, figure and accessible text follows. False,
    // with nothing changed, for parameters the screen's model refuses.
    virtual bool showLink(const std::vector<viewlink::Parameter>& parameters);

    // "Copy Link to This View" (Ctrl+L) puts link() on the clipboard, as text and as a URL;
    // "Reset" (Ctrl+R) returns the screen to its start state. Both work from anywhere in the
    // window while the frame is shown, and the figures' menus offer the first.
    QAction* copyLinkAction() const override { return copyLinkAction_; }
    QAction* resetAction() const { return resetAction_; }
    void copyLink() const;
    void reset();

Q_SIGNALS:
    // Emitted after every change of the frame's size; screens lay themselves out here.
    void resized();
    // The explanation button was clicked: whoever shows the theory opens the screen's
    // chapter. The frame itself knows nothing of the theory.
    void explanationRequested();

protected:
    // A screen's chrome, as its layout names the parts.
    struct Chrome {
        // The bar along the frame's bottom edge, as wide as the frame, drawn in the colour
        // of buttons.
        QWidget* toolBar = nullptr;
        // The button that opens the screen's explanation, kept at the right end of the
        // toolbar or of the window's toolbar strip above the frame.
        QToolButton* explanationButton = nullptr;
        // The control after which Tab reaches the explanation button, when the button
        // stands in the window's strip; null leaves the layout's order.
        QWidget* beforeExplanation = nullptr;
        // The screen's text size in pixels, and its width where the layout was measured
        // for a narrow font.
        int textPixelSize = 0;
        QFont::Stretch textStretch = QFont::AnyStretch;
        // Every text of the screen in this colour, disabled readouts included; without one,
        // the colours the layout gives its widgets (see ApplyTextColors).
        QColor textColour;
        // Whether the screen takes the cursor in force when it starts, so that it does not
        // reset a busy or custom cursor the application has set.
        bool adoptsCursor = true;
    };
    // Gives the frame its chrome; a screen calls it once, right after binding its layout.
    void setUpChrome(const Chrome& chrome);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void showExplanation();

private:
    struct Overhang {
        QPointer<QToolButton> button;
        QPointer<QToolButton> standIn;
    };

    // Gives every widget in the frame the style shared by all screens.
    void UseScreenStyle();
    void SyncOverhangingButtons();
    void SyncStandIn(Overhang& overhang);

    void placeChrome();

    class FigureKeys;
    // Follows the window the frame is in, so that keys pressed anywhere in it reach the
    // frame's figures.
    void WatchWindowKeys();

    std::vector<Overhang> overhangs_;
    bool syncing_ = false;
    Chrome chrome_;
    // The cursor service the screen adopted its cursor from, kept as long as the screen.
    std::shared_ptr<CursorService> cursorService_;
    FigureKeys* figureKeys_;

    void CreateLinkActions();
    QAction* copyLinkAction_ = nullptr;
    QAction* resetAction_ = nullptr;
};
