#pragma once

#include "spacetime/DiagramOverlays.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class PlotGrid;
class QPainter;

// The colours a diagram's aids are drawn in: the moving frame's grid and its line of
// simultaneity take the moving frame's colour, those of the rest frame the rest frame's.
struct DiagramAidColours {
    QColor movingFrame;
    QColor restFrame;
};

// Paints what a diagram's aids computed on `plot`, faintly enough that the axes, the
// events and their names drawn over it stay the figure's main lines. `bounds` is the plot;
// a grid line's name is left out where it would cover one of the plot's own names or
// another grid name.
void PaintDiagramAids(QPainter& canvas, const spacetime::DiagramOverlay& overlay,
                      const QRectF& bounds, const DiagramAidColours& colours, const PlotGrid& plot);

// The aids that are shown, as a sentence for a screen reader ("Also drawn: ..."), naming
// the events they are drawn for as `events` ("P and Q"); empty when none is shown.
QString DiagramAidsInWords(const spacetime::DiagramAids& aids, const QString& events);
