#include "charts/ChartCurve.h"

#include "charts/ChartItemCache.h"

#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QSignalBlocker>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace
{
QAbstractAxis* AttachedAxis(QLineSeries* series, Qt::Orientation orientation)
{
    for (QAbstractAxis* axis : series->attachedAxes())
        if (axis->orientation() == orientation)
            return axis;
    return nullptr;
}

// A vertical axis the curve maps as the chart does: linear values (a category axis is one
// too) or logarithmic ones.
bool MappableVertical(const QAbstractAxis* axis)
{
    return qobject_cast<const QValueAxis*>(axis) || qobject_cast<const QLogValueAxis*>(axis);
}

// Antialiased, each segment shades the pixels round it once more, and the thousands of
// segments a pixel or less long would draw a line twice as wide and dark as it is. Drawn as
// one line through points a device pixel (`spacing`) apart, it keeps its width, and its
// course to within a pixel: the line through every point at least `spacing` from the last
// one kept, and the last.
QPolygonF Thinned(const QPolygonF& line, double spacing)
{
    QPolygonF kept;
    kept.reserve(line.size());
    kept.append(line.first());
    const double least = spacing * spacing;
    for (qsizetype i = 1; i + 1 < line.size(); ++i) {
        const QPointF step = line[i] - kept.last();
        if (QPointF::dotProduct(step, step) >= least)
            kept.append(line[i]);
    }
    kept.append(line.last());
    return kept;
}

// The raster engine draws a line of a device pixel or less with its hairline stroker, which
// fades where short segments meet; a little wider, the line is filled as one outline.
QPen AntialiasedPen(QPen pen, double scale)
{
    if (pen.isCosmetic()) {
        pen.setWidthF(std::max(pen.widthF(), 1.05) / scale);
        pen.setCosmetic(false);
    }
    return pen;
}
} // namespace

ChartCurve* ChartCurve::TakeOver(QLineSeries* series)
{
    QChart* chart = series->chart();
    if (!chart || !chart->scene() || Of(series))
        return nullptr;
    auto* horizontal = qobject_cast<QValueAxis*>(AttachedAxis(series, Qt::Horizontal));
    QAbstractAxis* vertical = AttachedAxis(series, Qt::Vertical);
    if (!horizontal || !MappableVertical(vertical))
        return nullptr;
    return new ChartCurve(series, chart, horizontal, vertical);
}

ChartCurve* ChartCurve::Of(const QLineSeries* series)
{
    const QChart* chart = series->chart();
    if (!chart || !chart->scene())
        return nullptr;
    for (QGraphicsItem* item : chart->scene()->items())
        if (auto* curve = qobject_cast<ChartCurve*>(item->toGraphicsObject());
            curve && curve->series_ == series)
            return curve;
    return nullptr;
}

ChartCurve::ChartCurve(QLineSeries* series, QChart* chart, QValueAxis* horizontal,
                       QAbstractAxis* vertical)
    : ChartPlotAreaItem(chart), series_(series), horizontal_(horizontal), vertical_(vertical)
{
    setOpacity(series->opacity());
    series->setOpacity(0.0);
    // Over the chart, as the chart's series are over its axes, grid and background; the
    // scene stacks an item added later above one of the same z-value.
    setZValue(chart->zValue());
    // A long curve is redrawn only when the points, the axes or the plot area change; a
    // repaint for anything else on the chart reuses the picture. A short line, such as a
    // marker that moves with every step of a slider, costs less to draw than its picture.
    if (series->pen().style() == Qt::SolidLine)
        setCacheMode(ChartItemCacheMode());

    connect(horizontal, &QValueAxis::rangeChanged, this, &ChartCurve::MapPoints);
    if (auto* linear = qobject_cast<QValueAxis*>(vertical))
        connect(linear, &QValueAxis::rangeChanged, this, &ChartCurve::MapPoints);
    if (auto* logarithmic = qobject_cast<QLogValueAxis*>(vertical)) {
        connect(logarithmic, &QLogValueAxis::rangeChanged, this, &ChartCurve::MapPoints);
        connect(logarithmic, &QLogValueAxis::baseChanged, this, &ChartCurve::MapPoints);
    }
    connect(series, &QXYSeries::pointsReplaced, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointsRemoved, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointRemoved, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointAdded, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::pointReplaced, this, &ChartCurve::MapPoints);
    connect(series, &QXYSeries::penChanged, this, &ChartCurve::FollowSeriesLook);
    connect(series, &QAbstractSeries::visibleChanged, this, &ChartCurve::FollowSeriesLook);
    FollowSeriesLook();
    FollowPlotArea();
}

void ChartCurve::Replace(const QList<QPointF>& points)
{
    if (!series_)
        return;
    {
        const QSignalBlocker unheard(series_);
        series_->replace(points);
    }
    MapPoints();
}

QLineSeries* ChartCurve::AddSeries(QChart* chart, const char* objectName, const QString& legend)
{
    auto* series = new QLineSeries;
    series->setObjectName(QLatin1String(objectName));
    series->setName(legend);
    chart->addSeries(series);
    return series;
}

void ChartCurve::Refill(QLineSeries* series, const QList<QPointF>& points)
{
    if (ChartCurve* curve = Of(series))
        curve->Replace(points);
    else
        series->replace(points);
}

void ChartCurve::PlotAreaFollowed()
{
    MapPoints();
}

void ChartCurve::MapPoints()
{
    polyline_.clear();
    segments_.clear();
    picture_ = QImage();
    if (!series_ || !horizontal_ || !vertical_) {
        update();
        return;
    }
    const double xRange = horizontal_->max() - horizontal_->min();
    // On a logarithmic axis the chart maps the logarithm of a value to its base, and leaves
    // out points at or below zero, which have none.
    const auto* logarithmic = qobject_cast<const QLogValueAxis*>(vertical_.data());
    const auto* linear = qobject_cast<const QValueAxis*>(vertical_.data());
    const double logBase = logarithmic ? std::log10(logarithmic->base()) : 1.0;
    const auto level = [&](double y) { return logarithmic ? std::log10(y) / logBase : y; };
    const double yMinimum = logarithmic ? level(logarithmic->min()) : linear->min();
    const double yMaximum = logarithmic ? level(logarithmic->max()) : linear->max();
    const double yRange = std::abs(yMaximum - yMinimum);
    if (series_->chart() == chart_ && xRange > 0.0 && yRange > 0.0) {
        // The chart's own mapping, to the same rounding: the curve lies exactly where the
        // chart would have drawn it and where it maps values for everyone else.
        const double width = plotArea_.width();
        const double height = plotArea_.height();
        const double xScale = width / xRange;
        const double yScale = height / yRange;
        const double xMinimum = horizontal_->min();
        const QList<QPointF> points = series_->points();
        polyline_.reserve(points.size());
        if (logarithmic) {
            for (const QPointF& point : points)
                if (point.y() > 0.0)
                    polyline_.append(QPointF((point.x() - xMinimum) * xScale,
                                             (level(point.y()) - yMinimum) * -yScale + height));
        } else {
            for (const QPointF& point : points)
                polyline_.append(QPointF((point.x() - xMinimum) * xScale,
                                         (point.y() - yMinimum) * -yScale + height));
        }
    }
    update();
}

void ChartCurve::FollowSeriesLook()
{
    if (!series_)
        return;
    setVisible(series_->isVisible());
    picture_ = QImage();
    update();
}

QRectF ChartCurve::boundingRect() const
{
    // The clip below may reach one pixel past the plot area.
    return QRectF(QPointF(0.0, 0.0), plotArea_.size()).adjusted(-1.0, -1.0, 1.0, 1.0);
}

void ChartCurve::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!series_ || polyline_.size() < 2)
        return;
    // Where the plot area's edges fall between pixels, the clip takes in the rest of the
    // edge pixel, so a line along an edge is drawn, and never more than that.
    const auto fraction = [](double value) { return value - std::floor(value); };
    const double left = fraction(pos().x());
    const double top = fraction(pos().y());
    const double right = std::max(left, fraction(plotArea_.width() + 0.5));
    const double bottom = std::max(top, fraction(plotArea_.height() + 0.5));
    painter->save();
    const QRectF clip =
        QRectF(QPointF(0.0, 0.0), plotArea_.size()).adjusted(-left, -top, right, bottom);
    painter->setClipRect(clip);
    QPen pen = series_->pen();
    // Zoomed out, a one-pixel line would come out at a fraction of a pixel and break up
    // into dashes; it keeps one device pixel instead.
    const QTransform& toDevice = painter->deviceTransform();
    const double scale = std::hypot(toDevice.m11(), toDevice.m12());
    if (pen.widthF() * scale < 1.0) {
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
    }
    painter->setPen(pen);
    if (painter->testRenderHint(QPainter::Antialiasing) && scale > 0.0) {
        // A short line, such as a marker that moves with every step of a slider, costs less
        // to draw than a picture.
        if (pen.style() == Qt::SolidLine) {
            PaintPicture(painter, pen, clip, scale);
        } else {
            painter->setPen(AntialiasedPen(pen, scale));
            painter->drawPolyline(Thinned(polyline_, 1.0 / scale));
        }
        painter->restore();
        return;
    }
    // As the chart draws a line: a solid one segment by segment, any other as one path, so
    // that its dashes run on from one segment to the next.
    if (pen.style() == Qt::SolidLine) {
        // The same separate lines in one call: ten thousand calls cost more than their
        // pixels wherever nothing caches the curve.
        if (segments_.isEmpty()) {
            segments_.reserve(polyline_.size() - 1);
            for (qsizetype i = 1; i < polyline_.size(); ++i)
                segments_.append(QLineF(polyline_[i - 1], polyline_[i]));
        }
        painter->drawLines(segments_);
    } else {
        painter->drawPolyline(polyline_);
    }
    painter->restore();
}

void ChartCurve::PaintPicture(QPainter* painter, const QPen& pen, const QRectF& clip, double scale)
{
    // Qt's cache in device pixels puts an item that is scaled by a fraction together from
    // pieces drawn at different offsets, which leaves gaps in a thin curve; this picture is
    // always drawn whole. Qt's cache goes once the curve is seen drawn this way.
    if (cacheMode() != QGraphicsItem::NoCache)
        QMetaObject::invokeMethod(
            this, [this] { setCacheMode(QGraphicsItem::NoCache); }, Qt::QueuedConnection);
    const QTransform toDevice = painter->deviceTransform();
    if (picture_.isNull() || pictureTransform_ != toDevice) {
        const QRect pixels = toDevice.mapRect(clip).toAlignedRect();
        picture_ = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        pictureTransform_ = toDevice;
        pictureOrigin_ = pixels.topLeft();
        QPainter canvas(&picture_);
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setTransform(toDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        canvas.setClipRect(clip);
        canvas.setPen(AntialiasedPen(pen, scale));
        canvas.drawPolyline(Thinned(polyline_, 1.0 / scale));
    }
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    painter->drawImage(pictureOrigin_, picture_);
}
