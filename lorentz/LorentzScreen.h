#pragma once

#include "lorentz/LorentzModel.h"
#include "toolkit/SimulationFrame.h"

#include <QStyle>
#include <memory>

class CursorService;
class FloatColumn;
class PlotLabel;
class QPainter;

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

public Q_SLOTS:
    void TrackBar3Tracking();
    void SP1Track(float& X, float& Y);
    void SP3Track(float& X, float& Y);
    void SpeedButton5Click();
    void SpeedButton1Click();
    void FrameResized();
    void ForwardLorentzDrawColumnCell(QPainter* Canvas, FloatColumn* Column, const QRectF& Bounds,
                                      int Row, const QString& Value, QStyle::State State);
    void PlotGrid1Paint(QPainter* Canvas, const QRectF& ARect);
    void SP1Describe(QString& Text);
    void SP3Describe(QString& Text);
    void PlotGrid1Describe(QString& Text);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateDiagramLabels();
    void InitializeFrame();
    void UpdateDiagram();

    std::unique_ptr<Ui::LorentzScreen> ui;
    lorentz::LorentzState state_;
    // The cursor in force when the screen started, adopted so a busy or custom cursor the
    // application has set is not reset.
    std::shared_ptr<CursorService> cursorService_;

    // The diagram's labels, painted by the plot grid.
    PlotLabel* Label1 = nullptr;
    PlotLabel* Label2 = nullptr;
    PlotLabel* Label15 = nullptr;
    PlotLabel* Label19 = nullptr;
    PlotLabel* Label20 = nullptr;
    PlotLabel* Label24 = nullptr;
    PlotLabel* Label25 = nullptr;
    PlotLabel* Label27 = nullptr;
    PlotLabel* Label28 = nullptr;
    PlotLabel* Label30 = nullptr;
    PlotLabel* Label31 = nullptr;
    PlotLabel* Label32 = nullptr;
    PlotLabel* Label33 = nullptr;
    PlotLabel* Label34 = nullptr;
    PlotLabel* Label35 = nullptr;
    PlotLabel* Label36 = nullptr;
    PlotLabel* Label46 = nullptr;
    PlotLabel* Label58 = nullptr;
    PlotLabel* Label59 = nullptr;
    PlotLabel* Label79 = nullptr;
    PlotLabel* Label90 = nullptr;
};
