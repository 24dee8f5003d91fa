/*
 * Wires a screen's Minkowski diagram onto the widgets its layout names: it makes the plot's
 * labels, gives each event marker its placement and key step, lets coordinate readouts take
 * typing, and lays the plot out square beside the screen's column. Positions cross between widgets
 * (QPointF) and the model (single-precision PixelPoint) only through ToPixel and ToPointF. The
 * aids are painted from the overlay that drawn_ points at: the fixed layer into the grid's kept
 * picture, with fixedDrawn_ recording what that picture was painted from, and the moving layer on
 * every repaint. Until offerAids runs, drawn_ is null and redraw never refreshes the kept picture.
 */
#include "diagram/MinkowskiDiagram.h"

#include "diagram/DiagramAidsPainter.h"
#include "diagram/PlotPixels.h"
#include "figures/FigureActions.h"
#include "spacetime/EventPlacement.h"
#include "widgets/ScreenText.h"
#include "widgets/StringGrid.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

using spacetime::PixelPoint;
using Extended = long double;

constexpr QRgb kCrimson = 0xFFDC143C;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kBisque = 0xFFFFE4C4;

// The plot keeps 8 px clear of the column's top and bottom.
constexpr int kPlotMargin = 8;

// A key press moves an event by a hundredth of a unit, the last digit the readouts show.
constexpr double kKeyStepsPerUnit = 100.0;

} // namespace

// Both light-line widgets must be set; lower() puts each at the bottom of its parent's stacking
// order.
MinkowskiDiagram::MinkowskiDiagram(const Parts& parts)
    : screen_(parts.screen), holder_(parts.holder), plot_(parts.plot), origin_(parts.origin)
{
    // The light lines lie under the markers of the events they pass through.
    for (QWidget* line : parts.lightLines)
        line->lower();
}

PixelPoint MinkowskiDiagram::origin() const
{
    return ToPixel(origin_->position());
}

float MinkowskiDiagram::frequency() const
{
    // The plot's double frequency narrowed to float, so the model and the readouts divide by the
    // same number.
    return static_cast<float>(plot_->frequency());
}

PlotLabel* MinkowskiDiagram::nameOrigin(const char* objectName, const QString& text)
{
    return MakePointLabel(plot_, objectName, text, origin_);
}

void MinkowskiDiagram::nameRestFrameAxes(const RestFrameNames& names)
{
    // Each role's look is found in RestFrameLook by its member pointer, and the label is kept in
    // restFrame_ so that placeRestFrameNames can move it later.
    const auto make = [this](PlotLabel* RestFrameLabels::*role, const char* name) {
        restFrame_.*role = MakePlotLabel(plot_, name, RestFrameLook(role));
    };
    make(&RestFrameLabels::ctAxisName, names.ctAxis);
    make(&RestFrameLabels::xAxisName, names.xAxis);
    make(&RestFrameLabels::xUnitMark, names.xUnit);
    make(&RestFrameLabels::ctUnitMark, names.ctUnit);
    make(&RestFrameLabels::frameName, names.frame);
}

void MinkowskiDiagram::nameRestFrameRegions(const RestFrameNames& names)
{
    // Both naming methods must have run before placeRestFrameNames, since PlaceRestFrameLabels
    // uses every label in restFrame_.
    const auto make = [this](PlotLabel* RestFrameLabels::*role, const char* name) {
        restFrame_.*role = MakePlotLabel(plot_, name, RestFrameLook(role));
    };
    make(&RestFrameLabels::lightForwardName, names.lightForward);
    make(&RestFrameLabels::lightBackwardName, names.lightBackward);
    make(&RestFrameLabels::futureName, names.future);
    make(&RestFrameLabels::pastName, names.past);
    make(&RestFrameLabels::elsewhereLeftName, names.elsewhereLeft);
    make(&RestFrameLabels::elsewhereRightName, names.elsewhereRight);
}

PlotLabel* MinkowskiDiagram::addLabel(const char* objectName, const PlotLabelLook& look)
{
    return MakePlotLabel(plot_, objectName, look);
}

PlotLabel* MinkowskiDiagram::addEvent(SelectionPoint* marker, const char* nameObjectName,
                                      const QString& name, Placement placement,
                                      SelectionPoint::Describer words)
{
    // A drag proposes a QPointF; it is narrowed to the model's pixels, the model says where the
    // event lands, and that point goes back to the marker.
    marker->setPlacement(this, [placement = std::move(placement)](const QPointF& proposed) {
        return ToPointF(placement(ToPixel(proposed)));
    });
    marker->setDescriber(this, std::move(words));
    // In pixels: with 50 pixels per unit, a press moves the marker 0.5 px, which is 0.01 unit.
    marker->setKeyStep(plot_->frequency() / kKeyStepsPerUnit);
    return MakePointLabel(plot_, nameObjectName, name, marker);
}

void MinkowskiDiagram::makeTypable(QLineEdit* ctField, QLineEdit* xField,
                                   const spacetime::SpacetimeEvent* event, TypedPlacement show)
{
    using Axis = TypedCoordinate::Axis;
    // Each field gets its own TypedCoordinate, which stops taking typing when this diagram is
    // destroyed.
    for (const auto& [field, axis] : {std::pair{ctField, Axis::Ct}, std::pair{xField, Axis::X}})
        new TypedCoordinate(qobject_cast<ReadoutEdit*>(field), axis, plot_, origin_, this,
                            [event, show, axis = axis](double value) {
                                // The event is copied when the value is typed, so the coordinate
                                // that was not typed keeps its current value. The init-capture of
                                // axis is there because C++17 lambdas cannot capture a structured
                                // binding.
                                spacetime::SpacetimeEvent typed = *event;
                                (axis == Axis::X ? typed.x : typed.ct) = value;
                                show(spacetime::PlaceTypedEvent(typed));
                            });
}

void MinkowskiDiagram::hideAnchors(std::initializer_list<SelectionPoint*> anchors)
{
    for (SelectionPoint* anchor : anchors)
        anchor->hide();
}

void MinkowskiDiagram::offerAids(const AidSwitches& switches,
                                 const spacetime::DiagramOverlay* drawn)
{
    // Kept for chooseAids, which reads every switch each time one of them toggles.
    aids_ = switches;
    drawn_ = drawn;
    for (QToolButton* aid :
         {switches.movingGrid, switches.hyperbolae, switches.simultaneity, switches.lightCones})
        if (aid)
            connect(aid, &QToolButton::toggled, this, &MinkowskiDiagram::chooseAids);
    const DiagramAidColours colours{QColor::fromRgba(kCrimson), QColor::fromRgba(kNavy)};
    // What goes with the events alone is kept with the grid's picture, what a slider moves
    // is drawn on every repaint over it.
    connect(plot_, &PlotGrid::paintFixed, this,
            [this, colours](QPainter* canvas, const QRectF& bounds) {
                // drawn_ must be non-null from here on, because both painting slots dereference
                // it.
                PaintDiagramAids(*canvas, *drawn_, bounds, colours, *plot_, AidLayer::Fixed);
                // Records which overlay the kept picture holds, so redraw can tell when the
                // picture is out of date.
                fixedDrawn_ = *drawn_;
            });
    connect(plot_, &PlotGrid::paintBeneath, this,
            [this, colours](QPainter* canvas, const QRectF& bounds) {
                PaintDiagramAids(*canvas, *drawn_, bounds, colours, *plot_, AidLayer::Moving);
            });
}

void MinkowskiDiagram::chooseAids()
{
    // A switch the screen does not offer counts as off.
    const auto on = [](const QToolButton* aid) { return aid && aid->isChecked(); };
    spacetime::DiagramAids chosen;
    chosen.movingGrid = on(aids_.movingGrid);
    chosen.hyperbolae = on(aids_.hyperbolae);
    chosen.simultaneity = on(aids_.simultaneity);
    chosen.lightCones = on(aids_.lightCones);
    Q_EMIT aidsChosen(chosen);
}

void MinkowskiDiagram::describe(const QString& title, const QString& fileName,
                                PlotGrid::Describer words)
{
    plot_->setDescriber(this, words);
    // The copied-figure text comes back empty once the diagram is gone, because the QPointer is
    // then null.
    FigureActions::Attach(plot_, title, fileName,
                          [context = QPointer<MinkowskiDiagram>(this), words = std::move(words)] {
                              return context ? words() : QString();
                          });
}

void MinkowskiDiagram::showMatrices(std::initializer_list<StringGrid*> grids)
{
    for (StringGrid* grid : grids)
        grid->setCellBackground(QColor::fromRgba(kBisque));
}

void MinkowskiDiagram::layOutBeside(QWidget* column, int bottom)
{
    // Example: the column at x 0, 200 wide, with bottom 600 gives side 584; on a screen 1001 wide,
    // (1001 − 200 − 584) / 2 = 108.5 rounds to the even 108, so left is 308.
    column->setGeometry(column->x(), 0, column->width(), bottom);
    const int side = std::max(0, column->height() - 2 * kPlotMargin);
    const int columnRight = column->x() + column->width();
    holder_->resize(side, side);
    // Centred in the space right of the column; a half pixel goes to the even side.
    const int left =
        static_cast<int>(std::nearbyint((screen_->width() - columnRight - side) / 2.0)) +
        columnRight;
    // If the screen is narrower than the column plus the plot, the plot starts at the column's
    // right edge rather than over the column.
    holder_->move(std::max(columnRight, left), kPlotMargin);
    plot_->setGeometry(holder_->rect());
}

PixelPoint MinkowskiDiagram::centreOrigin()
{
    // The centre is worked out in long double and rounded once to single precision: a plot 584
    // wide gives 292.
    origin_->setPosition(SinglePoint(Extended(plot_->width()) / 2, Extended(plot_->height()) / 2));
    return origin();
}

spacetime::PlotArea MinkowskiDiagram::area(PixelPoint origin) const
{
    return {origin, frequency(), static_cast<float>(plot_->width()),
            static_cast<float>(plot_->height())};
}

void MinkowskiDiagram::showEvent(SelectionPoint* marker, const spacetime::SpacetimeEvent& event,
                                 PixelPoint origin) const
{
    marker->setPosition(ToPointF(spacetime::EventToPixel(event, origin, frequency())));
}

void MinkowskiDiagram::placeRestFrameNames(PixelPoint origin)
{
    PlaceRestFrameLabels(restFrame_, plot_->size(), ToPointF(origin), frequency());
}

void MinkowskiDiagram::redraw()
{
    // The kept picture is repainted only when the fixed aids changed; a velocity change alone
    // reuses it.
    if (drawn_ && FixedAidsDiffer(*drawn_, fixedDrawn_))
        plot_->refreshFixedDrawing();
    plot_->requestRepaint();
    plot_->AnnounceChange();
}
