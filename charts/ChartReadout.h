#pragma once

#include "charts/ChartPlotAreaItem.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <limits>

class QChart;
class QChartView;
class QLineSeries;
class TrackBar;

// What a chart reads under the pointer: while the pointer is over the plot area, a
// crosshair, a box with the abscissa and the value of every curve there, and a dot on each
// curve where the marker of the selected value crosses it; a left click on the plot area
// sets the slider the marker follows. With the pointer elsewhere it draws nothing, so the
// chart looks as it would without it.
//
// The values come from the screen, through one function per curve that asks the screen's
// model, never from the chart's points: the read-out then says exactly what the screen's
// own readouts say once the slider is there. It reads them at the pointer's abscissa rounded
// as the slider rounds, the value a click would give; its vertical line is drawn there.
//
// Moving the pointer changes nothing but this item: the chart and its curves are not laid
// out or drawn again beyond the few strips the crosshair and the box leave and enter.
class ChartReadout : public ChartPlotAreaItem
{
    Q_OBJECT

public:
    // A curve's value at one abscissa: its height in the chart's units, where its dot is
    // drawn, and the text the box shows. A height that is not finite has no value there.
    struct Reading {
        double height = std::numeric_limits<double>::quiet_NaN();
        QString text;
    };
    struct Curve {
        // Names the curve in the box and gives it its colour; its axes map the values.
        QLineSeries* series = nullptr;
        std::function<Reading(double abscissa)> at;
    };

    // Attaches a read-out to a chart shown in the view. The marker is a vertical line series
    // at the selected value, attached to the chart's axes, as the curves are; the slider is
    // the one that moves it. Returns nullptr when the marker is not in the view's chart.
    // The chart's scene owns the read-out.
    static ChartReadout* Attach(QChartView* view, QLineSeries* marker, TrackBar* slider);

    void SetCurves(const QList<Curve>& curves);
    // The abscissa's text in the box ("0.60 c"), and the text of a height for the tag the
    // horizontal line carries at the left of the plot area.
    void SetAbscissaText(std::function<QString(double)> text);
    void SetHeightText(std::function<QString(double)> text);

    // Whether the read-out is on show, and what it shows, line by line: the abscissa, each
    // curve's value, and last the pointer's height. While it is on show, the view's
    // accessible description ends with the same values (without the height).
    bool IsShown() const { return shown_; }
    QString Text() const;
    // The dots where the marker crosses the curves, in scene coordinates.
    QList<QPointF> Crossings() const;

    // Reads the values again at the last pointer position, for a screen whose curves or
    // state changed while the pointer stayed still.
    void Refresh();
    // Hides everything, as when the pointer leaves.
    void Withdraw();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChartReadout(QChartView* view, QChart* chart, QLineSeries* marker, TrackBar* slider);

    void PlotAreaFollowed() override;
    void PointAt(const QPointF& viewportPosition);
    bool SetSliderAt(const QPointF& viewportPosition);
    // The plot area position under a viewport position, in the item's coordinates, and
    // whether it lies on the plot area.
    bool OnPlotArea(const QPointF& viewportPosition, QPointF* local) const;
    void Recompute();
    // Where the item draws, in its own coordinates: what must be repainted when it changes.
    QList<QRectF> Footprint() const;
    void Repaint(const QList<QRectF>& before);
    QPointF Local(double abscissa, double height) const;
    // Where a value lies on the plot area, if it is on the chart's scale.
    bool OnScale(double abscissa, double height, QPointF* local) const;
    void Describe();

    struct Line {
        QColor colour;
        QString text;
    };

    // Held as a widget and read through View(): the view's viewport, whose events the
    // read-out hears, outlives the view's own destructor, and a pointer of the view's class
    // would then point at what is no longer one.
    QPointer<QWidget> view_;
    QChartView* View() const;
    QPointer<QLineSeries> marker_;
    QPointer<TrackBar> slider_;
    QList<Curve> curves_;
    std::function<QString(double)> abscissaText_;
    std::function<QString(double)> heightText_;
    QFont font_;

    bool shown_ = false;
    // A left press on the plot area holds the slider until release: dragging moves it.
    bool pressed_ = false;
    QPointF viewportPointer_;
    // The pointer on the plot area, in the item's coordinates.
    QPointF pointer_;
    double abscissaX_ = 0.0;
    QList<Line> lines_;
    QString tag_;
    QRectF box_;
    QRectF tagBox_;
    QList<QPointF> crossings_;
    QList<QColor> crossingColours_;
    // The description the view had before the read-out added its text to it.
    QString description_;
    QString describedAs_;
};
