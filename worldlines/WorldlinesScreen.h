#pragma once

#include "screen/SimulationFrame.h"
#include "worldlines/WorldlinesModel.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <memory>
#include <vector>

class PlotGrid;
class PlotLabel;
class QComboBox;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;
class QTableWidget;
class QToolButton;
class ReadoutEdit;
class TrackBar;
class TypedReadout;

namespace Ui
{
class WorldlinesScreen;
}

// The screen of clocks, rods and the twin paradox: the worldlines of a scenario's clocks,
// rods and flashes, seen from S or from the rest frame of any of its moving objects, with a
// "now" that runs through the viewing frame's time and the readings where it meets them.
class WorldlinesScreen : public SimulationFrame
{
    Q_OBJECT

public:
    explicit WorldlinesScreen(QWidget* owner);
    ~WorldlinesScreen() override;

    // What the screen shows, as the last step left it.
    const worldlines::WorldlinesState& state() const { return state_; }

    QWidget* MainFigure() const override;

    QString link() const override;
    bool showLink(const std::vector<viewlink::Parameter>& parameters) override;

private Q_SLOTS:
    void chooseScenario(int index);
    void chooseFrame(int index);
    void moveLength();
    void moveVelocity();
    void moveTime();
    void toggleAids();
    void togglePlay();
    void playStep();
    void layOut();
    void drawDiagram(QPainter* canvas, const QRectF& bounds);

private:
    // One parameter's row: its name, slider and typed value.
    struct ParameterRow {
        QLabel* label = nullptr;
        TrackBar* slider = nullptr;
        ReadoutEdit* text = nullptr;
    };

    void makeReadoutsTypable();
    void makeMarkerLabels();
    // Sets every control to the state without their signals acting, then shows the state.
    void showState();
    void syncControls();
    void showReadouts();
    void showParameterRow(const ParameterRow& row, worldlines::Parameter parameter);
    void placeMarkerLabels();
    // The diagram in two layers: what stays while "now" moves, and "now" with what it meets.
    void drawStill(QPainter* canvas, const QRectF& bounds) const;
    void drawNow(QPainter* canvas, const QRectF& bounds) const;
    void stopPlaying();
    QString diagramInWords() const;

    std::unique_ptr<Ui::WorldlinesScreen> ui;
    worldlines::WorldlinesState state_;
    // The time field's reader asks the state; it is detached before the state goes.
    TypedReadout* timeReader_ = nullptr;

    // The widgets by role, bound to the layout's named widgets right after setupUi.
    QComboBox* scenarioChoice = nullptr;
    QLabel* scenarioNote = nullptr;
    ParameterRow lengthRow;
    ParameterRow velocityRow;
    QComboBox* frameChoice = nullptr;
    TrackBar* timeSlider = nullptr;
    ReadoutEdit* timeText = nullptr;
    QPushButton* playButton = nullptr;
    QTableWidget* objectTable = nullptr;
    PlotGrid* diagram = nullptr;
    QWidget* diagramHolder = nullptr;
    QWidget* controlColumn = nullptr;
    QFrame* toolBar = nullptr;
    QToolButton* simultaneityButton = nullptr;
    QToolButton* lightConesButton = nullptr;
    // Per table row: the reading beside its marker and, for a flash, when it goes off.
    std::vector<PlotLabel*> readings;
    std::vector<PlotLabel*> emissions;

    // Set while the controls are being set to the state, so that they do not act on it.
    bool syncing_ = false;
    // The still layer as last drawn on screen, and the view it shows.
    QPixmap stillLayer_;
    worldlines::WorldlinesSettings stillView_;
    QTimer playTimer_;
    QElapsedTimer playClock_;
    double playStart_ = 0.0;
};
