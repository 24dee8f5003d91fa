#pragma once

#include "momentum/MomentumPhysics.h"
#include "toolkit/SimulationFrame.h"

#include <array>
#include <memory>

class ChartCurve;
class CursorService;
class QCategoryAxis;
class QChartView;
class QLineSeries;

namespace Ui
{
class TFrameRelativisticMomentum;
}

namespace uSRRelativisticMomentum
{
// The cursor service the screen adopted its cursor from. Kept for the life of the program,
// not of the screen; an empty reference when the platform offers none.
extern std::shared_ptr<::CursorService> CursorService;
} // namespace uSRRelativisticMomentum

// The screen of the relativistic momentum and energy simulation: choose an object, see its
// relativistic and classic momentum or kinetic energy against speed (the photon's against
// frequency), and read the values at the speed or frequency set with a slider.
class TFrameRelativisticMomentum : public SimulationFrame
{
    Q_OBJECT

public:
    explicit TFrameRelativisticMomentum(QWidget* owner);
    ~TFrameRelativisticMomentum() override;

public Q_SLOTS:
    void FrameResized();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Change();
    void RadioButton9Change();
    void TrackBar3Tracking();
    void TrackBar1Tracking();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton9Click();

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
    };

    void BuildCharts();
    void InitializeFrame();
    void ChooseMassiveObject(uSRRelativisticMomentum::MassiveObject object);
    void DrawMassiveGraph(uSRRelativisticMomentum::MassiveObject object,
                          uSRRelativisticMomentum::Graph graph);
    static void SetTitles(ObjectChart& chart, const QString& title, const QString& valueAxisTitle);
    void DrawPhotonGraph(uSRRelativisticMomentum::Graph graph);
    void MarkPhotonFrequency(uSRRelativisticMomentum::Graph graph);
    void WritePhotonReadouts();
    void ShowOnlyChart(const QChartView* shown);
    static void RepaintWholeChartLater(QChartView* view);
    void RunChosenObjectAgain();
    ObjectChart& ChartOf(uSRRelativisticMomentum::MassiveObject object);

    std::unique_ptr<Ui::TFrameRelativisticMomentum> ui;
    std::array<ObjectChart, 6> massiveCharts_;
    ObjectChart photonChart_;
};
