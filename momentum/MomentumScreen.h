#pragma once

#include "momentum/MomentumPhysics.h"
#include "momentum/MomentumReadouts.h"
#include "screen/SimulationFrame.h"

#include <memory>

class MomentumCharts;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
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

    // The chart of the object chosen.
    QWidget* MainFigure() const override;

    QString link() const override;
    bool showLink(const std::vector<viewlink::Parameter>& parameters) override;

public Q_SLOTS:
    void chooseObject(MomentumScreen::Object object);

private Q_SLOTS:
    void changeSpeed();
    void changeFrequency();
    void showChosenGraph();
    void toggleEnergyConversion();
    void toggleMassConversion();
    void layOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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

    momentum::Graph shownGraph() const;
    void showStartState();
    // Enables or disables a slider, with a name that says why it cannot be moved.
    void setSliderUsable(TrackBar* slider, bool usable);
    void chooseMassiveObject(momentum::MassiveObject object);
    void choosePhoton();
    void writeValues(const momentum::MassiveReadoutTexts& texts);

    std::unique_ptr<Ui::MomentumScreen> ui;
    momentum::MomentumState state_;
    // After the state, so that it goes first: its read-outs ask the state.
    std::unique_ptr<MomentumCharts> charts;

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
    QWidget* controlColumn = nullptr;
    QWidget* chartPanel = nullptr;
    QGroupBox* graphBox = nullptr;
};
