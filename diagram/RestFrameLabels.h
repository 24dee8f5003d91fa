#pragma once

// The texts every Minkowski diagram shows for its rest frame S, and the ways a diagram
// makes its texts, so that the spacetime screens name their axes, light lines and regions
// alike and in the same places.

#include <QPointF>
#include <QRgb>
#include <QSize>
#include <QString>
#include <Qt>

class PlotGrid;
class PlotLabel;
class SelectionPoint;

// How a diagram text looks: its box, font, colour, alignment, opacity and rotation.
struct PlotLabelLook {
    const char16_t* text;
    int width;
    int height;
    int pixelSize;
    bool bold;
    bool italic;
    QRgb color;
    Qt::Alignment alignment;
    qreal opacity;
    int rotation;
};

// A label on the plot with that look and object name. Labels are painted in the order
// they are made.
PlotLabel* MakePlotLabel(PlotGrid* plot, const char* objectName, const PlotLabelLook& look);

// The bold name of an event that stands at its marker.
PlotLabel* MakePointLabel(PlotGrid* plot, const char* objectName, const QString& text,
                          SelectionPoint* point);

// The rest frame's texts: the axes' names and unit marks, the frame's name, the light
// lines' names and the four regions of spacetime.
struct RestFrameLabels {
    PlotLabel* ctAxisName = nullptr;
    PlotLabel* xAxisName = nullptr;
    PlotLabel* xUnitMark = nullptr;
    PlotLabel* ctUnitMark = nullptr;
    PlotLabel* frameName = nullptr;
    PlotLabel* lightForwardName = nullptr;
    PlotLabel* lightBackwardName = nullptr;
    PlotLabel* futureName = nullptr;
    PlotLabel* pastName = nullptr;
    PlotLabel* elsewhereLeftName = nullptr;
    PlotLabel* elsewhereRightName = nullptr;
};

// The look of each rest frame text, member by member.
PlotLabelLook RestFrameLook(PlotLabel* RestFrameLabels::*role);

// Places every rest frame text for a plot of `plotSize` with O at `origin` (single-precision
// pixels) and `frequency` pixels per unit.
void PlaceRestFrameLabels(const RestFrameLabels& labels, QSize plotSize, QPointF origin,
                          float frequency);
