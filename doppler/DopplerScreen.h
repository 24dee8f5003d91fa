#pragma once

#include "doppler/DopplerModel.h"
#include "screen/SimulationFrame.h"

#include <memory>
#include <string>
#include <vector>

class ChartReadout;
class ColourSwatch;
class QCategoryAxis;
class QChartView;
class QLabel;
class QLineEdit;
class QLineSeries;
class QLogValueAxis;
class QToolButton;
class TrackBar;
class WavePicture;

namespace Ui
{
class DopplerScreen;
}

// The screen of the classic and relativistic Doppler effects: a source of light of a chosen
// wavelength moving at a chosen speed, seen at a chosen angle; what the observer receives,
// what the two classical (medium) predictions say, the crests it emits as a moving picture
// and the frequency ratio against speed on a log scale.
class DopplerScreen : public SimulationFrame
{
    Q_OBJECT

public:
    explicit DopplerScreen(QWidget* owner);
    ~DopplerScreen() override;

    // What the screen shows, as the last step left it.
    const doppler::DopplerState& state() const { return state_; }

    // The wave picture.
    QWidget* MainFigure() const override;

    QString link() const override;
    bool showLink(const std::vector<viewlink::Parameter>& parameters) override;

private Q_SLOTS:
    void changeWavelength();
    void changeSpeed();
    void changeAngle();
    void lookFrom(double angle);
    void togglePlaying(bool playing);
    void layOut();

private:
    // The chart and what draws its curves.
    struct RatioChart {
        QChartView* view = nullptr;
        QLineSeries* relativistic = nullptr;
        QLineSeries* classicSource = nullptr;
        QLineSeries* classicObserver = nullptr;
        QLineSeries* marker = nullptr;
        QCategoryAxis* speedAxis = nullptr;
        QLogValueAxis* ratioAxis = nullptr;
        // The ratios under the pointer, and where the marker crosses the curves.
        ChartReadout* readout = nullptr;
    };

    void buildChart();
    void attachReadout();
    // The texts, the swatches and the picture's description for the state.
    void showReadouts();
    void drawCurves();
    void markSpeed();

    // A readout and the text of the model's that it shows.
    struct Readout {
        QLineEdit* edit = nullptr;
        std::string doppler::DopplerReadouts::*text = nullptr;
    };

    std::unique_ptr<Ui::DopplerScreen> ui;
    doppler::DopplerState state_;

    // The widgets by role, bound to the layout's named widgets right after setupUi.
    TrackBar* wavelengthSlider = nullptr;
    TrackBar* speedSlider = nullptr;
    TrackBar* angleSlider = nullptr;
    QToolButton* approachingButton = nullptr;
    QToolButton* transverseButton = nullptr;
    QToolButton* recedingButton = nullptr;
    QToolButton* playButton = nullptr;
    ColourSwatch* sourceColourSwatch = nullptr;
    ColourSwatch* observedColourSwatch = nullptr;
    WavePicture* wavePicture = nullptr;
    QLabel* chartCaption = nullptr;
    QWidget* toolBar = nullptr;
    QWidget* controlColumn = nullptr;
    QWidget* picturePanel = nullptr;
    RatioChart chart;
    std::vector<Readout> readouts;
    // The texts the readouts were last given.
    doppler::DopplerReadouts shownTexts_;
};
