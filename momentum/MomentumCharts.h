#pragma once

#include "momentum/MomentumPhysics.h"
#include "momentum/MomentumSteps.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class ChartReadout;
class QCategoryAxis;
class QChartView;
class QLineSeries;
class QRect;
class TrackBar;

// The momentum screen's seven charts, one an object, of which one is on show: each with its
// axes, its relativistic (and classic) curve and the marker of the selected speed or
// frequency, the read-out under the pointer and the figure's copy, save and print. The
// screen's steps say what to draw; the charts only draw it.
class MomentumCharts : public QObject
{
    Q_OBJECT

public:
    // The views the layout names: the photon's, and the massive objects' in the order of
    // momentum::kMassiveObjects.
    struct Views {
        QChartView* photon = nullptr;
        std::array<QChartView*, 6> massive{};
    };
    // What the read-outs need of the screen: its state, the graph on show when the pointer
    // moves, and the sliders a click on a chart sets.
    struct Screen {
        const momentum::MomentumState* state = nullptr;
        std::function<momentum::Graph()> shownGraph;
        TrackBar* speedSlider = nullptr;
        TrackBar* frequencySlider = nullptr;
    };

    MomentumCharts(const Views& views, Screen screen);
    ~MomentumCharts() override;

    // The object's name as titles and captions write it ("Electron").
    static QString NameOf(momentum::MassiveObject object);

    // A copied, saved or printed chart names the selected speed or frequency as the state
    // has it, never as a text being typed into its readout.
    void offerFigures();

    // The massive object whose chart is on show; none while the photon's is.
    std::optional<momentum::MassiveObject> shownObject() const;
    // The chart on show, or null before any is.
    QChartView* shownView() const;
    // Shows only the object's chart, with the graph of the choice.
    void showMassive(momentum::MassiveObject object, momentum::Graph graph,
                     const momentum::MassiveChoice& choice);
    void showPhoton(momentum::Graph graph, const momentum::PhotonChoice& choice);
    void markSpeed(momentum::MassiveObject object, const momentum::Marker& marker);
    void markFrequency(const momentum::Marker& marker);
    // Every chart fills the same place; only one is visible.
    void setGeometry(const QRect& rect);

private:
    // One chart with its axes and the series that draw an object's graph.
    struct ObjectChart {
        QChartView* view = nullptr;
        QLineSeries* relativistic = nullptr;
        QLineSeries* classic = nullptr;
        QLineSeries* marker = nullptr;
        QCategoryAxis* bottom = nullptr;
        QCategoryAxis* left = nullptr;
        // The values under the pointer, and where the marker crosses the curves.
        ChartReadout* readout = nullptr;
    };

    void build();
    void attachReadouts();
    ObjectChart& chartOf(momentum::MassiveObject object);
    void showOnly(const QChartView* shown);
    static void setTitles(ObjectChart& chart, const QString& title, const QString& valueAxisTitle);
    static void repaintWholeChartLater(QChartView* view);

    Screen screen_;
    std::array<ObjectChart, 6> massive_;
    ObjectChart photon_;
};
