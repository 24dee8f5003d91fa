#pragma once

#include "diagram/RestFrameLabels.h"
#include "diagram/TypedCoordinate.h"
#include "spacetime/DiagramOverlays.h"
#include "widgets/PlotGrid.h"
#include "widgets/SelectionPoint.h"

#include <QObject>
#include <array>
#include <functional>
#include <initializer_list>

class PlotLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

// The Minkowski diagram of a spacetime screen: the square plot beside the screen's column,
// O at its centre, the light lines through O, the rest frame S named as on every diagram,
// events dragged, moved by keys or typed in, the reading aids, and the matrices beside it.
// It works on the widgets the screen's layout names; the screen keeps its state and draws
// what only it shows (the moving frames' axes) over the plot.
//
// The screen owns the diagram as a member declared after its state: whatever the diagram
// hands the widgets (where a dragged event lands, the words for a screen reader, typed
// coordinates) asks the screen only while the diagram exists, so nothing reaches a
// screen whose state is gone while its widgets are being deleted.
class MinkowskiDiagram : public QObject
{
    Q_OBJECT

public:
    // The parts of the diagram in the screen's layout.
    struct Parts {
        QWidget* screen = nullptr;
        // The panel the plot fills, kept square.
        QWidget* holder = nullptr;
        PlotGrid* plot = nullptr;
        SelectionPoint* origin = nullptr;
        std::array<QWidget*, 2> lightLines{};
    };

    // The object names a layout gives the rest frame's texts.
    struct RestFrameNames {
        const char* ctAxis;
        const char* xAxis;
        const char* xUnit;
        const char* ctUnit;
        const char* frame;
        const char* lightForward;
        const char* lightBackward;
        const char* future;
        const char* past;
        const char* elsewhereLeft;
        const char* elsewhereRight;
    };

    // The switches of the aids a screen offers; a screen without one leaves it null.
    struct AidSwitches {
        QToolButton* movingGrid = nullptr;
        QToolButton* hyperbolae = nullptr;
        QToolButton* simultaneity = nullptr;
        QToolButton* lightCones = nullptr;
    };

    // Where a proposed position of an event's marker lands, as the screen's model says.
    using Placement = std::function<spacetime::PixelPoint(spacetime::PixelPoint proposed)>;
    // Stores and shows an event typed into its fields, as the model placed it.
    using TypedPlacement = std::function<void(const spacetime::SpacetimeEvent& placed)>;

    explicit MinkowskiDiagram(const Parts& parts);

    PlotGrid* plot() const { return plot_; }
    // O as the model reads it, and the plot's pixels per unit in the model's precision.
    spacetime::PixelPoint origin() const;
    float frequency() const;

    // The diagram's texts are painted in the order they are made: O's name, the events'
    // names, then the rest frame's axes and regions, with the screen's own texts where it
    // makes them.
    PlotLabel* nameOrigin(const char* objectName, const QString& text);
    void nameRestFrameAxes(const RestFrameNames& names);
    void nameRestFrameRegions(const RestFrameNames& names);
    PlotLabel* addLabel(const char* objectName, const PlotLabelLook& look);

    // An event's marker, named on the plot: dragged or moved by keys (a hundredth of a unit
    // a press, a tenth with Shift) it lands where `placement` says, and a screen reader
    // hears where it is in `words`. Returns the name.
    PlotLabel* addEvent(SelectionPoint* marker, const char* nameObjectName, const QString& name,
                        Placement placement, SelectionPoint::Describer words);
    // The fields of an event's coordinates in S take typing: a typed value replaces that
    // coordinate of `event`, the model places the new event as it places every typed one
    // (rounded, never snapped), and `show` stores and shows it.
    void makeTypable(QLineEdit* ctField, QLineEdit* xField, const spacetime::SpacetimeEvent* event,
                     TypedPlacement show);
    // Points that only anchor the screen's drawing.
    static void hideAnchors(std::initializer_list<SelectionPoint*> anchors);

    // The aids' switches: every change is reported by aidsChosen; `drawn` is what the
    // screen's state says the chosen aids draw, painted under the plot's texts.
    void offerAids(const AidSwitches& switches, const spacetime::DiagramOverlay* drawn);
    // What the plot shows in words, for a screen reader and for a copied or printed figure
    // named `title` and saved as `fileName`.
    void describe(const QString& title, const QString& fileName, PlotGrid::Describer words);
    // Grids of a transformation's matrix, on the diagram's cell colour.
    static void showMatrices(std::initializer_list<StringGrid*> grids);

    // The screen's column from the top down to `bottom`, and the plot beside it: square, a
    // margin clear of the column's top and bottom, centred in the width right of it.
    void layOutBeside(QWidget* column, int bottom);

    // Puts O at the plot's centre and returns it, as the model reads it.
    spacetime::PixelPoint centreOrigin();
    // The plot as the model's aids see it, with O at `origin`.
    spacetime::PlotArea area(spacetime::PixelPoint origin) const;
    // Stands a marker on its event.
    void showEvent(SelectionPoint* marker, const spacetime::SpacetimeEvent& event,
                   spacetime::PixelPoint origin) const;
    void placeRestFrameNames(spacetime::PixelPoint origin);
    // Paints the plot again and tells a listening screen reader, once per update.
    void redraw();

Q_SIGNALS:
    void aidsChosen(const spacetime::DiagramAids& aids);

private:
    void chooseAids();

    QWidget* screen_;
    QWidget* holder_;
    PlotGrid* plot_;
    SelectionPoint* origin_;
    RestFrameLabels restFrame_;
    AidSwitches aids_;
    const spacetime::DiagramOverlay* drawn_ = nullptr;
    // The aids as the grid's picture holds them.
    spacetime::DiagramOverlay fixedDrawn_;
};
