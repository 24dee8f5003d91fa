#pragma once

#include "spacetime/DiagramOverlays.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class PlotGrid;
class QLineF;
class QPainter;
class QPen;
class QPointF;
class QPolygonF;

// The colours a diagram's aids are drawn in: the moving frame's grid and its line of
// simultaneity take the moving frame's colour, those of the rest frame the rest frame's.
struct DiagramAidColours {
    QColor movingFrame;
    QColor restFrame;
};

// Draws a diagram's lines of a plot pixel or so wide, as its pen would.
//
// Where a plot pixel spans one device pixel, the raster engine draws such a line directly.
// On a high-density screen (a pixel ratio of 2, a zoom above 100 %) it spans several, and
// the engine outlines the wide line, dash by dash, and fills the outline: most of a step's
// time there. So there the line is drawn as that many lines of one device pixel side by
// side, which the engine draws directly, their dashes and ends laid out as the wide line's.
// Only on pixels: a drawing or a printer page keeps the lines as they are.
class DiagramLinePainter
{
public:
    explicit DiagramLinePainter(QPainter& canvas);

    void Draw(const QPen& pen, const QLineF& line);
    void Draw(const QPen& pen, const QPolygonF& polyline);

private:
    // How many device-pixel lines make the pen's line of `points` points; none where the
    // pen draws it as it is.
    int Strands(const QPen& pen, qsizetype points) const;
    void DrawStrands(const QPen& pen, const QPointF* points, qsizetype count);

    QPainter& canvas_;
    bool onPixels_;
    qreal scale_;
};

// Paints what a diagram's aids computed on `plot`, faintly enough that the axes, the
// events and their names drawn over it stay the figure's main lines. `bounds` is the plot;
// a grid line's name is left out where it would cover one of the plot's own names or
// another grid name.
//
// The light cones and the hyperbolae go with the events alone, the S' grid and the lines
// of simultaneity with the velocity too: a diagram keeps the first with its grid's picture
// (`Fixed`) and draws the second on every repaint (`Moving`).
enum class AidLayer { All, Fixed, Moving };
void PaintDiagramAids(QPainter& canvas, const spacetime::DiagramOverlay& overlay,
                      const QRectF& bounds, const DiagramAidColours& colours, const PlotGrid& plot,
                      AidLayer layer = AidLayer::All);
// Whether the aids of `Fixed` differ between two overlays.
bool FixedAidsDiffer(const spacetime::DiagramOverlay& a, const spacetime::DiagramOverlay& b);

// The aids that are shown, as a sentence for a screen reader ("Also drawn: ..."), naming
// the events they are drawn for as `events` ("P and Q"); empty when none is shown.
QString DiagramAidsInWords(const spacetime::DiagramAids& aids, const QString& events);
