/*
 * Draws a hover read-out over a chart and drives the slider from clicks on the plot area. An event
 * filter on the view's viewport hears the pointer. PointAt shows the item, Recompute builds the
 * lines, tag, dots and box placement, Repaint updates the old and new footprints, and Describe
 * appends the values to the view's accessible description. Refresh reruns the same steps when the
 * marker moves, the plot area moves or a setter changes something. Withdraw hides the item and
 * puts back the description it extended.
 */
#include "charts/ChartReadout.h"

#include "widgets/TrackBar.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{
// Where the box sits from the pointer, and its padding, in pixels.
constexpr double kBoxOffset = 14.0;
constexpr double kBoxPadding = 4.0;
constexpr double kSwatchSize = 8.0;
constexpr double kSwatchGap = 4.0;
constexpr double kDotRadius = 3.5;
// A crossing a hair outside the plot area (a value at the top of the axis, rounded) is on
// the plot all the same.
constexpr double kEdgeTolerance = 0.5;

const QColor kCrosshair = QColor::fromRgba(0xA0505050);
const QColor kBoxFill = QColor::fromRgba(0xEBFFFFFF);
const QColor kBoxEdge = QColor::fromRgba(0xFF808080);
const QColor kBoxText = QColor::fromRgba(0xFF202020);

// Shown for a curve that has no value at the abscissa.
const QString kNoValue = QStringLiteral(u"\u2014");

// True only when at least one horizontal and one vertical axis are attached; mapToValue and
// mapToPosition with the marker need both.
bool AttachedBoth(QLineSeries* series)
{
    bool horizontal = false;
    bool vertical = false;
    for (const QAbstractAxis* axis : series->attachedAxes()) {
        horizontal = horizontal || axis->orientation() == Qt::Horizontal;
        vertical = vertical || axis->orientation() == Qt::Vertical;
    }
    return horizontal && vertical;
}

// A logarithmic vertical axis cannot place heights at or below zero, so OnScale and the abscissa
// line check this.
bool Logarithmic(QLineSeries* series)
{
    for (const QAbstractAxis* axis : series->attachedAxes())
        if (axis->orientation() == Qt::Vertical && qobject_cast<const QLogValueAxis*>(axis))
            return true;
    return false;
}
} // namespace

ChartReadout* ChartReadout::Attach(QChartView* view, QLineSeries* marker, TrackBar* slider)
{
    QChart* chart = view ? view->chart() : nullptr;
    // The marker must belong to this view's chart and the chart must already be in a scene, since
    // the base constructor adds the item to that scene.
    if (!chart || !chart->scene() || !marker || marker->chart() != chart || !AttachedBoth(marker))
        return nullptr;
    return new ChartReadout(view, chart, marker, slider);
}

ChartReadout::ChartReadout(QChartView* view, QChart* chart, QLineSeries* marker, TrackBar* slider)
    : ChartPlotAreaItem(chart), view_(view), marker_(marker), slider_(slider)
{
    // Over everything the chart draws, the curves that draw in its place included.
    setZValue(chart->zValue() + 1.0);
    // Hidden until the pointer first reaches the plot area.
    setVisible(false);
    font_ = view->font();
    font_.setPixelSize(11);

    // The screen moves the marker whenever the selected value or the graph changes.
    connect(marker, &QXYSeries::pointsReplaced, this, &ChartReadout::Refresh);
    // Mouse events reach the viewport, not the view, so the filter sits there.
    view->viewport()->installEventFilter(this);
    // shown_ is still false here, so the Refresh this triggers returns at once.
    FollowPlotArea();
}

void ChartReadout::SetCurves(const QList<Curve>& curves)
{
    curves_ = curves;
    Refresh();
}

void ChartReadout::SetAbscissaText(std::function<QString(double)> text)
{
    abscissaText_ = std::move(text);
    Refresh();
}

void ChartReadout::SetHeightText(std::function<QString(double)> text)
{
    heightText_ = std::move(text);
    Refresh();
}

// For example, an abscissa line, one curve line and a tag give three lines joined by newlines, the
// last being "Pointer at " followed by the tag.
QString ChartReadout::Text() const
{
    if (!shown_)
        return {};
    QStringList texts;
    for (const Line& line : lines_)
        texts << line.text;
    if (!tag_.isEmpty())
        texts << QStringLiteral("Pointer at ") + tag_;
    return texts.join(QLatin1Char('\n'));
}

// Dots are kept in item coordinates and are mapped to the scene only here.
QList<QPointF> ChartReadout::Crossings() const
{
    QList<QPointF> scene;
    for (const QPointF& point : crossings_)
        scene << mapToScene(point);
    return scene;
}

void ChartReadout::PlotAreaFollowed()
{
    Refresh();
}

QChartView* ChartReadout::View() const
{
    return qobject_cast<QChartView*>(view_.data());
}

bool ChartReadout::eventFilter(QObject* watched, QEvent* event)
{
    // While the view is being destroyed its viewport still hears a last Leave; by then
    // there is nothing left to read out.
    if (!View())
        return QGraphicsObject::eventFilter(watched, event);
    // The filter never consumes an event: every case falls through to the base result, so the view
    // still handles the mouse.
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The slider is set before the read-out is recomputed at the same position.
        if (pressed_ && (mouse->buttons() & Qt::LeftButton))
            SetSliderAt(mouse->position());
        PointAt(mouse->position());
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            pressed_ = SetSliderAt(mouse->position());
        break;
    }
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        // Leave and Hide both end a drag and take the read-out away.
        pressed_ = false;
        Withdraw();
        break;
    default:
        break;
    }
    return QGraphicsObject::eventFilter(watched, event);
}

bool ChartReadout::OnPlotArea(const QPointF& viewportPosition, QPointF* local) const
{
    const QChartView* view = View();
    if (!view || !chart_)
        return false;
    // QGraphicsView::mapToScene takes a QPoint, so the position is rounded to whole pixels.
    const QPointF scene = view->mapToScene(viewportPosition.toPoint());
    *local = mapFromScene(scene);
    // The item's origin is the plot area's top left, so the plot area in local coordinates starts
    // at zero.
    return QRectF(QPointF(0.0, 0.0), plotArea_.size()).contains(*local);
}

void ChartReadout::PointAt(const QPointF& viewportPosition)
{
    QPointF local;
    if (!OnPlotArea(viewportPosition, &local)) {
        Withdraw();
        return;
    }
    // The footprint is taken before Recompute changes it, so the strips the old crosshair and box
    // covered are repainted away.
    const QList<QRectF> before = shown_ ? Footprint() : QList<QRectF>();
    viewportPointer_ = viewportPosition;
    if (!shown_) {
        shown_ = true;
        setVisible(true);
    }
    Recompute();
    Repaint(before);
    Describe();
}

bool ChartReadout::SetSliderAt(const QPointF& viewportPosition)
{
    QPointF local;
    if (!slider_ || !slider_->isEnabled() || !marker_ || !OnPlotArea(viewportPosition, &local))
        return false;
    // Local point to scene, to chart, to a value on the marker's axes; only its x reaches the
    // slider.
    const QPointF value = chart_->mapToValue(chart_->mapFromScene(mapToScene(local)), marker_);
    slider_->setValue(value.x());
    return true;
}

void ChartReadout::Refresh()
{
    if (!shown_)
        return;
    QPointF local;
    // The plot area may have moved under a pointer that stayed still, so the old viewport position
    // is checked again.
    if (!OnPlotArea(viewportPointer_, &local)) {
        Withdraw();
        return;
    }
    const QList<QRectF> before = Footprint();
    Recompute();
    Repaint(before);
    Describe();
}

void ChartReadout::Withdraw()
{
    if (!shown_)
        return;
    shown_ = false;
    setVisible(false);
    lines_.clear();
    tag_.clear();
    crossings_.clear();
    crossingColours_.clear();
    // The saved description is put back only if the view still shows the text the read-out wrote;
    // if the screen has set another one since, that one stays.
    if (QChartView* view = View(); view && view->accessibleDescription() == describedAs_)
        view->setAccessibleDescription(description_);
    describedAs_.clear();
}

QPointF ChartReadout::Local(double abscissa, double height) const
{
    // Value to chart position on the marker's axes, then to scene, then to item coordinates.
    return mapFromScene(
        chart_->mapToScene(chart_->mapToPosition(QPointF(abscissa, height), marker_)));
}

bool ChartReadout::OnScale(double abscissa, double height, QPointF* local) const
{
    // A non-finite height, or one at or below zero on a logarithmic axis, has no place on the
    // plot.
    if (!std::isfinite(height) || (height <= 0.0 && Logarithmic(marker_)))
        return false;
    *local = Local(abscissa, height);
    // Only the vertical is checked. With a plot 200 pixels high, y from -0.5 to 200.5 counts as on
    // the plot.
    return std::isfinite(local->y()) && local->y() >= -kEdgeTolerance &&
           local->y() <= plotArea_.height() + kEdgeTolerance;
}

void ChartReadout::Recompute()
{
    lines_.clear();
    tag_.clear();
    crossings_.clear();
    crossingColours_.clear();
    const QChartView* view = View();
    if (!chart_ || !marker_ || !view)
        return;
    // Derived again from the viewport position, so a new layout moves the pointer with the plot
    // area.
    pointer_ = mapFromScene(view->mapToScene(viewportPointer_.toPoint()));
    const QPointF value = chart_->mapToValue(chart_->mapFromScene(mapToScene(pointer_)), marker_);
    const double abscissa = slider_ ? slider_->Snapped(value.x()) : value.x();
    // Only x is used; the height is 1 on a logarithmic axis because 0 cannot be mapped there.
    abscissaX_ = Local(abscissa, Logarithmic(marker_) ? 1.0 : 0.0).x();

    // An invalid colour marks the abscissa line, which gets no swatch.
    lines_.append({QColor(), abscissaText_ ? abscissaText_(abscissa) : QString::number(abscissa)});
    for (const Curve& curve : std::as_const(curves_)) {
        if (!curve.series || !curve.at)
            continue;
        const Reading reading = curve.at(abscissa);
        QPointF local;
        QString text;
        if (!std::isfinite(reading.height))
            text = kNoValue;
        else if (!OnScale(abscissa, reading.height, &local))
            text = reading.text + QStringLiteral(" (off scale)");
        else
            text = reading.text;
        lines_.append(
            {curve.series->pen().color(), curve.series->name() + QStringLiteral(": ") + text});
    }
    if (heightText_)
        tag_ = heightText_(value.y());

    // Where the marker stands: the screen has already rounded its value.
    const QList<QPointF> marker = marker_->points();
    if (!marker.isEmpty()) {
        // Dots sit at the marker's own abscissa, not at the pointer's. Hidden curves still get a
        // line in the box but no dot.
        const double selected = marker.first().x();
        for (const Curve& curve : std::as_const(curves_)) {
            if (!curve.series || !curve.at || !curve.series->isVisible())
                continue;
            QPointF local;
            if (OnScale(selected, curve.at(selected).height, &local)) {
                crossings_.append(local);
                crossingColours_.append(curve.series->pen().color());
            }
        }
    }

    // The box beside the pointer.
    const QRectF area(QPointF(0.0, 0.0), plotArea_.size());
    const QFontMetricsF metrics(font_);
    double textWidth = 0.0;
    for (const Line& line : std::as_const(lines_))
        textWidth =
            std::max(textWidth, metrics.horizontalAdvance(line.text) +
                                    (line.colour.isValid() ? kSwatchSize + kSwatchGap : 0.0));
    const QSizeF size(textWidth + 2 * kBoxPadding,
                      lines_.size() * metrics.height() + 2 * kBoxPadding);
    // Below right of the pointer, else at whichever other corner keeps the box on the plot
    // area and off the dots, which it is there to explain.
    const auto fits = [&area](const QRectF& box) { return area.contains(box); };
    const auto clear = [this](const QRectF& box) {
        const QRectF dots = box.adjusted(-kDotRadius, -kDotRadius, kDotRadius, kDotRadius);
        return std::none_of(crossings_.begin(), crossings_.end(),
                            [&dots](const QPointF& dot) { return dots.contains(dot); });
    };
    QList<QRectF> places;
    for (const QPointF& direction :
         {QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1), QPointF(-1, -1)}) {
        // With the pointer at (50, 40) and direction (-1, 1), near is (36, 54) and the box's right
        // edge sits at x 36.
        const QPointF near = pointer_ + direction * kBoxOffset;
        places.append(QRectF(QPointF(direction.x() > 0 ? near.x() : near.x() - size.width(),
                                     direction.y() > 0 ? near.y() : near.y() - size.height()),
                             size));
    }
    const auto best = std::find_if(places.begin(), places.end(),
                                   [&](const QRectF& box) { return fits(box) && clear(box); });
    const auto inside = std::find_if(places.begin(), places.end(), fits);
    // Fallback order: a corner that fits and clears the dots, then any corner that fits, then
    // below right.
    QPointF corner = best != places.end()     ? best->topLeft()
                     : inside != places.end() ? inside->topLeft()
                                              : places.first().topLeft();
    // The max keeps clamp's range valid when the box is wider than the plot area; the box then
    // pins to the left edge.
    corner.setX(std::clamp(corner.x(), 0.0, std::max(0.0, area.right() - size.width())));
    corner.setY(std::clamp(corner.y(), 0.0, std::max(0.0, area.bottom() - size.height())));
    box_ = QRectF(corner, size);

    tagBox_ = QRectF();
    if (!tag_.isEmpty()) {
        const QSizeF tagSize(metrics.horizontalAdvance(tag_) + 2 * kBoxPadding,
                             metrics.height() + kBoxPadding);
        // Centred on the horizontal line, clamped to stay within the plot area's height.
        const double top = std::clamp(pointer_.y() - tagSize.height() / 2, 0.0,
                                      std::max(0.0, area.bottom() - tagSize.height()));
        tagBox_ = QRectF(QPointF(1.0, top), tagSize);
    }
}

QList<QRectF> ChartReadout::Footprint() const
{
    if (!shown_)
        return {};
    const double height = plotArea_.height();
    const double width = plotArea_.width();
    // A 4-pixel strip around each crosshair line, the box with a 2-pixel margin, and each dot with
    // its radius plus 2, so pen and antialiasing overhang are repainted too.
    QList<QRectF> rects{QRectF(abscissaX_ - 2.0, -1.0, 4.0, height + 2.0),
                        QRectF(-1.0, pointer_.y() - 2.0, width + 2.0, 4.0),
                        box_.adjusted(-2.0, -2.0, 2.0, 2.0)};
    if (!tagBox_.isNull())
        rects.append(tagBox_.adjusted(-2.0, -2.0, 2.0, 2.0));
    for (const QPointF& point : crossings_)
        rects.append(QRectF(point, QSizeF())
                         .adjusted(-kDotRadius - 2.0, -kDotRadius - 2.0, kDotRadius + 2.0,
                                   kDotRadius + 2.0));
    return rects;
}

void ChartReadout::Repaint(const QList<QRectF>& before)
{
    // Old rects erase what was drawn there; the new ones draw the current state.
    for (const QRectF& rect : before)
        update(rect);
    for (const QRectF& rect : Footprint())
        update(rect);
}

void ChartReadout::Describe()
{
    QChartView* view = View();
    if (!view)
        return;
    // A description the screen wrote since the read-out last added to it is the new base.
    if (describedAs_.isEmpty() || view->accessibleDescription() != describedAs_)
        description_ = view->accessibleDescription();
    // The values, without the pointer's height: a screen reader hears of a change only when
    // the pointer reaches another step of the slider.
    QStringList values;
    for (const Line& line : std::as_const(lines_))
        values << line.text;
    const QString described =
        description_ + QStringLiteral("; read-out: ") + values.join(QStringLiteral("; "));
    // Nothing is set when the text is unchanged, so the view is not told of a change that did not
    // happen.
    if (described == view->accessibleDescription())
        return;
    describedAs_ = described;
    view->setAccessibleDescription(describedAs_);
}

QRectF ChartReadout::boundingRect() const
{
    // The margin lets dots at the plot area's edge, accepted within the tolerance, draw whole
    // outside it.
    const double margin = kDotRadius + 2.0;
    return QRectF(QPointF(0.0, 0.0), plotArea_.size()).adjusted(-margin, -margin, margin, margin);
}

void ChartReadout::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!shown_)
        return;
    const QRectF area(QPointF(0.0, 0.0), plotArea_.size());
    painter->save();
    // Only the crosshair is clipped; clipping is switched off before the dots are drawn so dots at
    // the edge are not cut.
    painter->setClipRect(area);
    QPen crosshair(kCrosshair);
    // Width 0 is a cosmetic pen: one device pixel whatever the transform.
    crosshair.setWidth(0);
    painter->setPen(crosshair);
    painter->drawLine(QLineF(abscissaX_, area.top(), abscissaX_, area.bottom()));
    painter->drawLine(QLineF(area.left(), pointer_.y(), area.right(), pointer_.y()));
    painter->setClipping(false);

    painter->setRenderHint(QPainter::Antialiasing, true);
    // The first curve is the one the chart is about: where dots overlap, its dot is on top.
    for (qsizetype i = crossings_.size() - 1; i >= 0; --i) {
        painter->setPen(QPen(Qt::white, 1.0));
        painter->setBrush(crossingColours_[i]);
        painter->drawEllipse(crossings_[i], kDotRadius, kDotRadius);
    }
    painter->setRenderHint(QPainter::Antialiasing, false);

    painter->setFont(font_);
    const QFontMetricsF metrics(font_);
    painter->setPen(kBoxEdge);
    painter->setBrush(kBoxFill);
    painter->drawRect(box_);
    double top = box_.top() + kBoxPadding;
    for (const Line& line : std::as_const(lines_)) {
        double left = box_.left() + kBoxPadding;
        if (line.colour.isValid()) {
            painter->fillRect(
                QRectF(left, top + (metrics.height() - kSwatchSize) / 2, kSwatchSize, kSwatchSize),
                line.colour);
            left += kSwatchSize + kSwatchGap;
        }
        painter->setPen(kBoxText);
        // drawText at a point takes the baseline, hence the ascent below the line's top.
        painter->drawText(QPointF(left, top + metrics.ascent()), line.text);
        top += metrics.height();
    }
    if (!tagBox_.isNull()) {
        painter->setPen(kBoxEdge);
        painter->setBrush(kBoxFill);
        painter->drawRect(tagBox_);
        painter->setPen(kBoxText);
        painter->drawText(tagBox_, Qt::AlignCenter, tag_);
    }
    painter->restore();
}
