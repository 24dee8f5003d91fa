#pragma once

#include "spacetime/DiagramOverlays.h"

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

// The colours a diagram's aids are drawn in: the moving frame's grid and its line of
// simultaneity take the moving frame's colour, those of the rest frame the rest frame's.
struct DiagramAidColours {
    QColor movingFrame;
    QColor restFrame;
};

// Paints what a diagram's aids computed, faintly enough that the axes, the events and
// their names drawn over it stay the figure's main lines. `bounds` is the plot; a grid
// line's name is left out where it would cover one of `taken`, the boxes of the plot's own
// names, or another grid name.
void PaintDiagramAids(QPainter& canvas, const spacetime::DiagramOverlay& overlay,
                      const QRectF& bounds, const DiagramAidColours& colours,
                      const QList<QRectF>& taken);
