#pragma once

#include "rotations/RotationsModel.h"
#include "screen/SimulationFrame.h"

#include <QPolygonF>
#include <array>
#include <memory>
#include <vector>

class MinkowskiDiagram;
class PlotLabel;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QToolButton;
class RotationPicture;
class SelectionPoint;
class StringGrid;
class TrackBar;

namespace Ui
{
class RotationsScreen;
}

// The screen of Lorentz transformations as hyperbolic rotations: the rapidity of S' (and
// of a second frame S'' relative to S'), how rapidities add where velocities do not, the
// event E in the three frames, the boost beside the rotation it resembles, and the
// Minkowski diagram with its invariant hyperbolae calibrating the moving axes, next to the
// circle picture of an ordinary rotation.
class RotationsScreen : public SimulationFrame
{
    Q_OBJECT

public:
    explicit RotationsScreen(QWidget* owner);
    ~RotationsScreen() override;

    // What the screen shows, as the last step left it.
    const rotations::RotationsState& state() const { return state_; }

    // The Minkowski diagram, not the circle beside it.
    QWidget* MainFigure() const override;

    QString link() const override;
    bool showLink(const std::vector<viewlink::Parameter>& parameters) override;

private Q_SLOTS:
    void changeRapidity();
    void toggleSecondFrame();
    void toggleRotation();
    void layOut();
    void showAids(const spacetime::DiagramAids& aids);
    void drawDiagram(QPainter* canvas, const QRectF& bounds);
    void drawHyperbolae(QPainter* canvas, const QRectF& bounds);

private:
    // The readouts of the rapidities and of how they compose.
    struct RapidityFields {
        QLineEdit* rapidity = nullptr;
        QLineEdit* beta = nullptr;
        QLineEdit* gamma = nullptr;
        QLineEdit* betaGamma = nullptr;
        QLineEdit* doppler = nullptr;
        QLineEdit* sectorArea = nullptr;
        QLineEdit* secondRapidity = nullptr;
        QLineEdit* secondBeta = nullptr;
        QLineEdit* totalRapidity = nullptr;
        QLineEdit* composition = nullptr;
        QLineEdit* classicSum = nullptr;
    };

    // The readouts of E in the three frames and of its interval from O.
    struct EventFields {
        QLineEdit* ct = nullptr;
        QLineEdit* x = nullptr;
        QLineEdit* ctPrime = nullptr;
        QLineEdit* xPrime = nullptr;
        QLineEdit* ctSecond = nullptr;
        QLineEdit* xSecond = nullptr;
        QLineEdit* interval = nullptr;
    };

    // The texts of the moving frames and the hyperbolae on the diagram, painted by the plot
    // grid.
    struct DiagramLabels {
        PlotLabel* movingFrameName = nullptr;
        PlotLabel* ctPrimeAxisName = nullptr;
        PlotLabel* xPrimeAxisName = nullptr;
        PlotLabel* secondFrameName = nullptr;
        PlotLabel* ctSecondAxisName = nullptr;
        PlotLabel* xSecondAxisName = nullptr;
        PlotLabel* sinhProjection = nullptr;
        PlotLabel* coshProjection = nullptr;
        std::array<PlotLabel*, 3> timelikeHyperbolae{};
        std::array<PlotLabel*, 3> spacelikeHyperbolae{};
    };

    void buildDiagram();
    void makeReadoutsTypable();
    void showStartState();
    rotations::PixelPoint placeEvent(rotations::PixelPoint proposed);
    // Stores E where it was placed and shows it everywhere.
    void showPlacedEvent(const spacetime::SpacetimeEvent& placed);
    // All of E's readouts, or with `inMovingFrames` only those a new rapidity changes, so a
    // value being typed into E's own fields is not written over.
    void showEventReadouts(bool inMovingFrames = false);
    void updateDiagram();
    void placeAxisLabels(PlotLabel* ctName, PlotLabel* xName, PlotLabel* frameName,
                         const rotations::PixelPoint& ctTick, const rotations::PixelPoint& xTick);
    void refreshHyperbolae();
    QString eventInWords() const;
    QString diagramInWords() const;

    std::unique_ptr<Ui::RotationsScreen> ui;
    rotations::RotationsState state_;
    // After the state, so that it goes first: what it hands the widgets asks the state.
    std::unique_ptr<MinkowskiDiagram> diagram;
    // The hyperbolae do not move with the sliders: their points are worked out once per
    // plot size.
    std::vector<QPolygonF> hyperbolae_;
    QSize hyperbolaeSize_;
    QPointF hyperbolaeOrigin_;
    // E's own hyperbola is kept with them and drawn again only when E moves.
    spacetime::SpacetimeEvent hyperbolaEventE_{};

    // The widgets by role, bound to the layout's named widgets right after setupUi.
    TrackBar* rapiditySlider = nullptr;
    TrackBar* secondRapiditySlider = nullptr;
    QCheckBox* secondFrameCheck = nullptr;
    QCheckBox* rotationCheck = nullptr;
    RapidityFields rapidityTexts;
    EventFields eventTexts;
    StringGrid* boostMatrix = nullptr;
    StringGrid* rotationMatrix = nullptr;
    QWidget* rotationPanel = nullptr;
    RotationPicture* rotationPicture = nullptr;
    QLabel* sectorNote = nullptr;
    QFrame* toolBar = nullptr;
    // The diagram's reading aids, each switched on and off on its own.
    QToolButton* movingGridButton = nullptr;
    QToolButton* simultaneityButton = nullptr;
    QToolButton* lightConesButton = nullptr;
    QWidget* controlColumn = nullptr;
    SelectionPoint* markerE = nullptr;
    // Where the moving axes cross the hyperbolae; hidden, they only anchor the drawing.
    std::array<SelectionPoint*, 2> ctPrimeTicks{};
    std::array<SelectionPoint*, 2> xPrimeTicks{};
    SelectionPoint* ctSecondTick = nullptr;
    SelectionPoint* xSecondTick = nullptr;
    DiagramLabels labels;
};
