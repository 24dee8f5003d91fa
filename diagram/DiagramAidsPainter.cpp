#include "diagram/DiagramAidsPainter.h"

#include "common/DisplayFormats.h"
#include "diagram/PlotPixels.h"
#include "widgets/ModelText.h"
#include "widgets/PlotGrid.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using spacetime::PixelPoint;
using spacetime::Segment;

constexpr QRgb kDarkMagenta = 0xFF8B008B;
constexpr QRgb kGoldenrod = 0xFFDAA520;

// Faint enough for the grid to sit behind the calibration lines drawn over it.
constexpr double kGridOpacity = 0.3;
constexpr double kGridNameOpacity = 0.8;
constexpr int kGridNamePixelSize = 10;

QLineF Line(const Segment& s)
{
    return {ToPointF(s.from), ToPointF(s.to)};
}

QColor WithAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QString GridName(const spacetime::GridLine& line)
{
    return (line.timeLine ? QStringLiteral("t′=") : QStringLiteral("x′=")) +
           ModelText(FormatFixed(line.n, 5, 0));
}

void PaintGrid(QPainter& canvas, const spacetime::DiagramOverlay& overlay, const QRectF& bounds,
               const QColor& colour, QList<QRectF> taken)
{
    QList<QLineF> lines;
    lines.reserve(static_cast<qsizetype>(overlay.grid.size()));
    for (const spacetime::GridLine& line : overlay.grid)
        lines.append(Line(line.line));
    // Many long faint lines: drawn without antialiasing, which costs several times as much
    // for them and would barely show at this opacity.
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(WithAlpha(colour, kGridOpacity), 0.0));
    canvas.drawLines(lines);
    canvas.restore();

    QFont font = canvas.font();
    font.setPixelSize(kGridNamePixelSize);
    canvas.setFont(font);
    canvas.setPen(WithAlpha(colour, kGridNameOpacity));
    const QFontMetricsF metrics(font);
    // A name is centred on its line's end and then pushed inside the plot, so it never
    // stands over the names round the plot's border.
    const QRectF inside = bounds.adjusted(2, 2, -3, -3);
    for (const spacetime::GridLine& line : overlay.grid) {
        if (!line.labelled)
            continue;
        const QString name = GridName(line);
        QRectF box(QPointF(), metrics.size(Qt::TextSingleLine, name));
        box.moveCenter(ToPointF(line.labelAt));
        // On a plot too small for the name, it keeps to the left and top edges.
        box.moveLeft(std::max(inside.left(), std::min(box.left(), inside.right() - box.width())));
        box.moveTop(std::max(inside.top(), std::min(box.top(), inside.bottom() - box.height())));
        const auto covers = [&box](const QRectF& other) { return other.intersects(box); };
        if (std::any_of(taken.cbegin(), taken.cend(), covers))
            continue;
        canvas.drawText(box, Qt::AlignCenter, name);
        taken.append(box);
    }
}

void PaintSimultaneity(DiagramLinePainter& lines, const spacetime::Simultaneity& through,
                       const DiagramAidColours& colours)
{
    QPen rest(WithAlpha(colours.restFrame, 0.7), 1.0, Qt::DashLine);
    QPen moving(WithAlpha(colours.movingFrame, 0.7), 1.0, Qt::DashLine);
    if (through.restLineShown)
        lines.Draw(rest, Line(through.restLine));
    if (through.movingLineShown)
        lines.Draw(moving, Line(through.movingLine));
    rest.setStyle(Qt::DotLine);
    moving.setStyle(Qt::DotLine);
    lines.Draw(rest, Line(through.toXAxis));
    lines.Draw(rest, Line(through.toCtAxis));
    if (through.movingProjectionsShown) {
        lines.Draw(moving, Line(through.toXPrimeAxis));
        lines.Draw(moving, Line(through.toCtPrimeAxis));
    }
}

} // namespace

DiagramLinePainter::DiagramLinePainter(QPainter& canvas)
    : canvas_(canvas),
      onPixels_(canvas.paintEngine() && canvas.paintEngine()->type() == QPaintEngine::Raster),
      scale_(std::sqrt(std::abs(canvas.deviceTransform().determinant())))
{
}

void DiagramLinePainter::Draw(const QPen& pen, const QLineF& line)
{
    if (!Strands(pen, 2)) {
        canvas_.setPen(pen);
        canvas_.drawLine(line);
        return;
    }
    const QPointF points[] = {line.p1(), line.p2()};
    DrawStrands(pen, points, 2);
}

void DiagramLinePainter::Draw(const QPen& pen, const QPolygonF& polyline)
{
    if (!Strands(pen, polyline.size())) {
        canvas_.setPen(pen);
        canvas_.drawPolyline(polyline);
        return;
    }
    DrawStrands(pen, polyline.constData(), polyline.size());
}

int DiagramLinePainter::Strands(const QPen& pen, qsizetype points) const
{
    // A cosmetic pen counts a dash along the line's steeper axis, which a curve keeps
    // changing: a dashed curve keeps its pen.
    if (!onPixels_ || scale_ <= 1.0 || pen.isCosmetic() || pen.style() == Qt::CustomDashLine ||
        (pen.style() != Qt::SolidLine && points > 2))
        return 0;
    const int strands = static_cast<int>(std::lround(pen.widthF() * scale_));
    return strands > 1 ? strands : 0;
}

void DiagramLinePainter::DrawStrands(const QPen& pen, const QPointF* points, qsizetype count)
{
    if (count < 2)
        return;
    // The wide line's width and how far its ends stand past its points, in device
    // pixels; a dash's ends stand out as far.
    const qreal width = pen.widthF() * scale_;
    const qreal cap = pen.capStyle() == Qt::FlatCap ? 0.0 : width / 2;
    QPen strand(pen.brush(), 1.0, pen.style(), Qt::FlatCap, pen.joinStyle());
    strand.setCosmetic(true);
    if (pen.style() != Qt::SolidLine) {
        // A cosmetic pen counts its dashes in device pixels along the line's steeper
        // axis, not along the line.
        const QPointF d = points[count - 1] - points[0];
        const qreal length = std::hypot(d.x(), d.y());
        const qreal axis =
            count == 2 && length > 0 ? std::max(std::abs(d.x()), std::abs(d.y())) / length : 1.0;
        QList<qreal> dashes = pen.dashPattern();
        for (qsizetype i = 0; i < dashes.size(); ++i)
            dashes[i] = axis * (i % 2 == 0 ? dashes[i] * width + 2 * cap
                                           : std::max<qreal>(dashes[i] * width - 2 * cap, 1.0));
        strand.setDashPattern(dashes);
        strand.setDashOffset(axis * pen.dashOffset() * width);
    }

    // Each point's normal, the mean of its segments' normals.
    const auto normalOf = [](const QPointF& a, const QPointF& b) {
        const QPointF d = b - a;
        const qreal length = std::hypot(d.x(), d.y());
        return length > 0 ? QPointF(-d.y() / length, d.x() / length) : QPointF();
    };
    std::vector<QPointF> normals(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        QPointF n;
        if (i > 0)
            n += normalOf(points[i - 1], points[i]);
        if (i + 1 < count)
            n += normalOf(points[i], points[i + 1]);
        const qreal length = std::hypot(n.x(), n.y());
        if (length == 0) {
            canvas_.setPen(pen);
            canvas_.drawPolyline(points, static_cast<int>(count));
            return;
        }
        normals[static_cast<std::size_t>(i)] = n / length;
    }
    // The ends carried out as far as the wide line's cap reaches.
    const auto along = [](const QPointF& from, const QPointF& to) {
        const QPointF d = to - from;
        const qreal length = std::hypot(d.x(), d.y());
        return length > 0 ? d / length : QPointF();
    };
    const QPointF startOut = along(points[1], points[0]) * (cap / scale_);
    const QPointF endOut = along(points[count - 2], points[count - 1]) * (cap / scale_);

    // A one-pixel line is antialiased across its less steep axis: each column (or row)
    // it crosses gets one pixel's cover, spread over two pixels. A wide line covers
    // width / cos(slope) there, so that many strands fill the band, side by side across
    // that axis; opaque ones half a pixel apart, so their covers add up evenly, and
    // translucent ones, which would darken each other where they overlap, about a pixel
    // apart, each as much more opaque as the band is wider than their number. Along a
    // curve the band widens and narrows with the slope; the strands follow.
    const auto slopeCosine = [](const QPointF& n) {
        return std::max(std::abs(n.x()), std::abs(n.y()));
    };
    qreal widest = 0;
    for (const QPointF& n : normals)
        widest = std::max(widest, width / slopeCosine(n));
    const bool opaque = pen.color().alpha() == 255;
    const int strands = opaque ? std::max(3, static_cast<int>(std::ceil(2 * widest - 1)))
                               : std::max(2, static_cast<int>(std::lround(widest)));
    if (!opaque) {
        // Neighbours share a pixel wherever a strand falls between two: on average a
        // sixth of each one's cover, which blending takes as a product, not a sum.
        const qreal share = pen.color().alphaF() * widest / strands;
        const qreal overlap = (strands - 1.0) / strands * share / 6.0;
        QColor colour = pen.color();
        colour.setAlphaF(static_cast<float>(std::min(1.0, share / (1.0 - overlap))));
        strand.setColor(colour);
    }
    QPolygonF shifted(count);
    canvas_.setPen(strand);
    for (int k = 0; k < strands; ++k) {
        const qreal place = k - (strands - 1) / 2.0;
        for (qsizetype i = 0; i < count; ++i) {
            const QPointF n = normals[static_cast<std::size_t>(i)];
            const qreal band = width / slopeCosine(n);
            const qreal spacing = (band - 1) / (strands - 1);
            shifted[i] = points[i] + n * (place * spacing * slopeCosine(n) / scale_);
        }
        shifted[0] += startOut;
        shifted[count - 1] += endOut;
        canvas_.drawPolyline(shifted);
    }
}

void PaintDiagramAids(QPainter& canvas, const spacetime::DiagramOverlay& overlay,
                      const QRectF& bounds, const DiagramAidColours& colours, const PlotGrid& plot,
                      AidLayer layer)
{
    if (!overlay.aids.any())
        return;
    const bool fixed = layer != AidLayer::Moving;
    const bool moving = layer != AidLayer::Fixed;
    // Every line is one pixel wide: a wider antialiased pen is outlined and filled instead,
    // which made each step of the velocity slider several times as slow.
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    if (moving && overlay.aids.movingGrid) {
        QList<QRectF> taken;
        for (const PlotLabel* label : plot.Labels())
            if (!label->text().isEmpty())
                taken.append(label->BoundingRect());
        PaintGrid(canvas, overlay, bounds, colours.movingFrame, taken);
    }

    DiagramLinePainter lines(canvas);
    if (fixed && overlay.aids.lightCones) {
        const QPen pen(QColor::fromRgba(kGoldenrod), 1.0);
        for (const spacetime::LightCone& cone : overlay.lightCones) {
            if (cone.risingShown)
                lines.Draw(pen, Line(cone.rising));
            if (cone.fallingShown)
                lines.Draw(pen, Line(cone.falling));
        }
    }

    if (moving && overlay.aids.simultaneity)
        for (const spacetime::Simultaneity& through : overlay.simultaneity)
            PaintSimultaneity(lines, through, colours);

    if (fixed && overlay.aids.hyperbolae) {
        const QPen pen(QColor::fromRgba(kDarkMagenta), 1.0);
        for (const std::vector<PixelPoint>& curve : overlay.hyperbolae) {
            QPolygonF polyline;
            polyline.reserve(static_cast<qsizetype>(curve.size()));
            for (const PixelPoint& p : curve)
                polyline.append(ToPointF(p));
            lines.Draw(pen, polyline);
        }
    }
    canvas.restore();
}

bool FixedAidsDiffer(const spacetime::DiagramOverlay& a, const spacetime::DiagramOverlay& b)
{
    const bool conesA = a.aids.lightCones;
    const bool hyperbolaeA = a.aids.hyperbolae;
    if (conesA != b.aids.lightCones || hyperbolaeA != b.aids.hyperbolae)
        return true;
    return (conesA && a.lightCones != b.lightCones) ||
           (hyperbolaeA && a.hyperbolae != b.hyperbolae);
}

QString DiagramAidsInWords(const spacetime::DiagramAids& aids, const QString& events)
{
    QStringList shown;
    if (aids.movingGrid)
        shown << QStringLiteral("the grid of S′, lines x′ and t′ of whole units");
    if (aids.hyperbolae)
        shown << QStringLiteral("the invariant hyperbolae through %1").arg(events);
    if (aids.simultaneity)
        shown << QStringLiteral("the lines of simultaneity in S and in S′ through %1").arg(events);
    if (aids.lightCones)
        shown << QStringLiteral("the light cones of %1").arg(events);
    if (shown.isEmpty())
        return {};
    return QStringLiteral("Also drawn: %1.").arg(shown.join(QStringLiteral("; ")));
}
