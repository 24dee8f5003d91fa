#pragma once

#include "momentum/MomentumPhysics.h"
#include "momentum/MomentumReadouts.h"
#include "screen/SimulationFrame.h"

#include <array>
#include <memory>

class ChartCurve;
class ChartReadout;
class CursorService;
class QButtonGroup;
class QCategoryAxis;
class QChartView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QRadioButton;
class QToolButton;
class TrackBar;

namespace Ui
{
class MomentumScreen;
}

// The screen of the relativistic momentum and energy simulation: choose an object, see its
// relativistic and classic momentum or kinetic energy against speed (the photon's against
// frequency), and read the values at the speed or frequency set with a slider.
class MomentumScreen : public SimulationFrame
{
    Q_OBJECT

public:
    // The objects the screen offers, each with its button's id in the object choice.
    enum class Object { Photon, Electron, Proton, Neutron, AlphaParticle, OneKgObject, Sun };

    explicit MomentumScreen(QWidget* owner);
    ~MomentumScreen() override;

    // What the screen shows, as the last step left it.
    const momentum::MomentumState& state() const { return state_; }

public Q_SLOTS:
    void chooseObject(MomentumScreen::Object object);

private Q_SLOTS:
    void changeSpeed();
    void changeFrequency();
    void showChosenGraph();
    void toggleEnergyConversion();
    void toggleMassConversion();
    void showExplanation();
    void layOut();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One chart with its axes and the three series that draw an object's graph.
    struct ObjectChart {
        QChartView* view = nullptr;
        QLineSeries* relativistic = nullptr;
        QLineSeries* classic = nullptr;
        QLineSeries* marker = nullptr;
        // What draws the solid curves in place of the chart.
        ChartCurve* relativisticCurve = nullptr;
        ChartCurve* classicCurve = nullptr;
        QCategoryAxis* bottom = nullptr;
        QCategoryAxis* left = nullptr;
        // The values under the pointer, and where the marker crosses the curves.
        ChartReadout* readout = nullptr;
    };

    // The momenta and kinetic energies at the selected speed or frequency.
    struct ValueReadouts {
        QLineEdit* momentum = nullptr;
        QLineEdit* classicMomentum = nullptr;
        QLineEdit* kineticEnergyJoule = nullptr;
        QLineEdit* kineticEnergyMeV = nullptr;
        QLineEdit* classicKineticEnergyJoule = nullptr;
        QLineEdit* classicKineticEnergyMeV = nullptr;
    };

    // One row of the mass table.
    struct MassReadouts {
        QLineEdit* kilogram = nullptr;
        QLineEdit* megaElectronVolt = nullptr;
    };

    void buildCharts();
    void attachReadouts();
    momentum::Graph shownGraph() const;
    void showStartState();
    // Enables or disables a slider, with a name that says why it cannot be moved.
    void setSliderUsable(TrackBar* slider, bool usable);
    void chooseMassiveObject(momentum::MassiveObject object);
    void choosePhoton();
    void drawMassiveGraph(momentum::MassiveObject object, momentum::Graph graph);
    static void setTitles(ObjectChart& chart, const QString& title, const QString& valueAxisTitle);
    void drawPhotonGraph(momentum::Graph graph);
    void markPhotonFrequency(momentum::Graph graph);
    void writeValues(const momentum::MassiveReadoutTexts& texts);
    void writeDeBroglie();
    void showOnlyChart(const QChartView* shown);
    static void repaintWholeChartLater(QChartView* view);
    ObjectChart& chartOf(momentum::MassiveObject object);

    std::unique_ptr<Ui::MomentumScreen> ui;
    momentum::MomentumState state_;
    // The cursor in force when the screen started, adopted so a busy or custom cursor the
    // application has set is not reset.
    std::shared_ptr<CursorService> cursorService_;
    std::array<ObjectChart, 6> massiveCharts_;
    ObjectChart photonChart_;

    // The widgets by role, bound to the layout's named widgets right after setupUi.
    QButtonGroup* objectChoice = nullptr;
    QRadioButton* momentumGraphButton = nullptr;
    QRadioButton* energyGraphButton = nullptr;
    QGroupBox* speedBox = nullptr;
    TrackBar* speedSlider = nullptr;
    QLineEdit* speedText = nullptr;
    QGroupBox* waveBox = nullptr;
    TrackBar* frequencySlider = nullptr;
    QLineEdit* frequencyText = nullptr;
    QLineEdit* wavelengthText = nullptr;
    ValueReadouts values;
    MassReadouts photonMass;
    MassReadouts electronMass;
    MassReadouts protonMass;
    MassReadouts neutronMass;
    MassReadouts alphaParticleMass;
    MassReadouts sunMass;
    MassReadouts oneKgObjectMass;
    QGroupBox* energyConversionBox = nullptr;
    QLabel* jouleInElectronVolt = nullptr;
    QLabel* electronVoltInJoule = nullptr;
    QGroupBox* massConversionBox = nullptr;
    QLabel* kilogramInElectronVolt = nullptr;
    QLabel* electronVoltInKilogram = nullptr;
    QWidget* toolBar = nullptr;
    QToolButton* massConversionButton = nullptr;
    QToolButton* energyConversionButton = nullptr;
    QToolButton* informationButton = nullptr;
    QWidget* controlColumn = nullptr;
    QWidget* chartPanel = nullptr;
    QGroupBox* graphBox = nullptr;
    std::array<QChartView*, 7> chartViews{};
};
