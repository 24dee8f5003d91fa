#include "diagram/DiagramAidsPainter.h"

#include "common/DisplayFormats.h"
#include "diagram/PlotPixels.h"
#include "widgets/ModelText.h"
#include "widgets/PlotGrid.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>
#include <string>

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

void PaintSimultaneity(QPainter& canvas, const spacetime::Simultaneity& lines,
                       const DiagramAidColours& colours)
{
    QPen rest(WithAlpha(colours.restFrame, 0.7), 1.0, Qt::DashLine);
    QPen moving(WithAlpha(colours.movingFrame, 0.7), 1.0, Qt::DashLine);
    if (lines.restLineShown) {
        canvas.setPen(rest);
        canvas.drawLine(Line(lines.restLine));
    }
    if (lines.movingLineShown) {
        canvas.setPen(moving);
        canvas.drawLine(Line(lines.movingLine));
    }
    rest.setStyle(Qt::DotLine);
    moving.setStyle(Qt::DotLine);
    canvas.setPen(rest);
    canvas.drawLine(Line(lines.toXAxis));
    canvas.drawLine(Line(lines.toCtAxis));
    if (lines.movingProjectionsShown) {
        canvas.setPen(moving);
        canvas.drawLine(Line(lines.toXPrimeAxis));
        canvas.drawLine(Line(lines.toCtPrimeAxis));
    }
}

} // namespace

void PaintDiagramAids(QPainter& canvas, const spacetime::DiagramOverlay& overlay,
                      const QRectF& bounds, const DiagramAidColours& colours, const PlotGrid& plot)
{
    if (!overlay.aids.any())
        return;
    // Every line is one pixel wide: a wider antialiased pen is outlined and filled instead,
    // which made each step of the velocity slider several times as slow.
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    if (overlay.aids.movingGrid) {
        QList<QRectF> taken;
        for (const PlotLabel* label : plot.Labels())
            if (!label->text().isEmpty())
                taken.append(label->BoundingRect());
        PaintGrid(canvas, overlay, bounds, colours.movingFrame, taken);
    }

    if (overlay.aids.lightCones) {
        canvas.setPen(QPen(QColor::fromRgba(kGoldenrod), 1.0));
        for (const spacetime::LightCone& cone : overlay.lightCones) {
            if (cone.risingShown)
                canvas.drawLine(Line(cone.rising));
            if (cone.fallingShown)
                canvas.drawLine(Line(cone.falling));
        }
    }

    if (overlay.aids.simultaneity)
        for (const spacetime::Simultaneity& lines : overlay.simultaneity)
            PaintSimultaneity(canvas, lines, colours);

    if (overlay.aids.hyperbolae) {
        canvas.setPen(QPen(QColor::fromRgba(kDarkMagenta), 1.0));
        for (const std::vector<PixelPoint>& curve : overlay.hyperbolae) {
            QPolygonF polyline;
            polyline.reserve(static_cast<qsizetype>(curve.size()));
            for (const PixelPoint& p : curve)
                polyline.append(ToPointF(p));
            canvas.drawPolyline(polyline);
        }
    }
    canvas.restore();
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
