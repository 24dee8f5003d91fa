#pragma once

#include "lorentz/LorentzModel.h"
#include "screen/SimulationFrame.h"

#include <array>
#include <memory>

class MinkowskiDiagram;
class PlotLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QToolButton;
class SelectionPoint;
class StringGrid;
class TrackBar;

namespace Ui
{
class LorentzScreen;
}

// The screen of the Lorentz transformations in the Minkowski spacetime: the velocity of
// S', the events P and Q in both frames, their spacetime intervals, both transformation
// matrices and the Minkowski diagram in which P and Q are dragged.
class LorentzScreen : public SimulationFrame
{
    Q_OBJECT

public:
    explicit LorentzScreen(QWidget* owner);
    ~LorentzScreen() override;

    // What the screen shows, as the last step left it.
    const lorentz::LorentzState& state() const { return state_; }

    // The Minkowski diagram.
    QWidget* MainFigure() const override;

    QString link() const override;
    bool showLink(const std::vector<viewlink::Parameter>& parameters) override;

private Q_SLOTS:
    void changeVelocity();
    void toggleMatrices();
    void layOut();
    void showAids(const spacetime::DiagramAids& aids);
    void drawMovingFrameLines(QPainter* canvas, const QRectF& bounds);

private:
    enum class EventName { P, Q };

    // The readouts of one event, in S and in S'.
    struct EventReadouts {
        QLineEdit* ct = nullptr;
        QLineEdit* x = nullptr;
        QLineEdit* ctPrime = nullptr;
        QLineEdit* xPrime = nullptr;
    };

    // The readouts of one pair's interval and its classification.
    struct IntervalReadouts {
        QLineEdit* inS = nullptr;
        QLineEdit* inSPrime = nullptr;
        QLabel* kind = nullptr;
    };

    // The texts of S' on the diagram, painted by the plot grid.
    struct DiagramLabels {
        PlotLabel* movingFrameName = nullptr;
        PlotLabel* ctPrimeAxisName = nullptr;
        PlotLabel* xPrimeAxisName = nullptr;
        PlotLabel* xPrime1Name = nullptr;
        PlotLabel* xPrime2Name = nullptr;
        PlotLabel* ctPrime1Name = nullptr;
        PlotLabel* ctPrime2Name = nullptr;
    };

    void buildDiagram();
    void makeReadoutsTypable();
    void showStartState();
    spacetime::PixelPoint placeEvent(EventName name, spacetime::PixelPoint proposed);
    // Stores an event where it was placed and shows it everywhere.
    void showPlacedEvent(EventName name, const lorentz::SpacetimeEvent& placed);
    void updateDiagram();
    QString eventInWords(EventName name) const;
    QString diagramInWords() const;

    std::unique_ptr<Ui::LorentzScreen> ui;
    lorentz::LorentzState state_;
    // After the state, so that it goes first: what it hands the widgets asks the state.
    std::unique_ptr<MinkowskiDiagram> diagram;

    // The widgets by role, bound to the layout's named widgets right after setupUi.
    TrackBar* velocitySlider = nullptr;
    QLineEdit* speedText = nullptr;
    QLineEdit* gammaText = nullptr;
    QLineEdit* betaText = nullptr;
    EventReadouts eventP;
    EventReadouts eventQ;
    IntervalReadouts intervalPO;
    IntervalReadouts intervalQO;
    IntervalReadouts intervalPQ;
    // The symbolic matrices; their cells, in the layout, write gamma with the Latin letter
    // ɣ, as the matrices are written.
    StringGrid* forwardSymbols = nullptr;
    StringGrid* backwardSymbols = nullptr;
    StringGrid* forwardMatrix = nullptr;
    StringGrid* backwardMatrix = nullptr;
    QWidget* matricesPanel = nullptr;
    QFrame* toolBar = nullptr;
    QToolButton* matricesButton = nullptr;
    // The diagram's reading aids, each switched on and off on its own.
    QToolButton* movingGridButton = nullptr;
    QToolButton* hyperbolaeButton = nullptr;
    QToolButton* simultaneityButton = nullptr;
    QToolButton* lightConesButton = nullptr;
    QWidget* controlColumn = nullptr;
    SelectionPoint* markerP = nullptr;
    SelectionPoint* markerQ = nullptr;
    // Where the lines x' = 0, 1, 2 leave the plot's top edge, and where the lines
    // ct' = 0, 1, 2 meet the edge S' moves towards; hidden, they only anchor the drawing.
    std::array<SelectionPoint*, 3> xPrimeLineTops{};
    std::array<SelectionPoint*, 3> ctPrimeLineEnds{};
    DiagramLabels labels;
};
