#pragma once

// The optional reading aids of a Minkowski diagram, worked out in plot pixels: the full
// grid of a moving frame, the invariant hyperbola through an event, the lines of
// simultaneity through it in both frames, and its light cone. Plain C++, so the screens
// only paint what is computed here and the geometry can be tested without a window.

#include "spacetime/EventPlacement.h"

#include <vector>

namespace spacetime
{

// Which aids a diagram shows; every one is off until the user asks for it.
struct DiagramAids {
    bool movingGrid = false;
    bool hyperbolae = false;
    bool simultaneity = false;
    bool lightCones = false;

    bool any() const { return movingGrid || hyperbolae || simultaneity || lightCones; }
    bool operator==(const DiagramAids&) const = default;
};

// A plot of `width` x `height` pixels with O at `origin` and `frequency` pixels per unit.
struct PlotArea {
    PixelPoint origin;
    float frequency = 100.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct Segment {
    PixelPoint from;
    PixelPoint to;
    bool operator==(const Segment&) const = default;
};

// One line x' = n (steep) or ct' = n (flat) of the moving frame's grid, as far as it
// crosses the plot. Its name stands at `labelAt`, the end nearest the plot's lower edge for
// x' = n and the end nearest the edge S' moves away from for ct' = n, so it keeps clear of
// the names of the calibration lines; `labelled` says whether that end lies on that edge
// and the name fits beside its neighbours' names.
struct GridLine {
    Segment line;
    bool timeLine = false; // ct' = n rather than x' = n
    int n = 0;
    bool labelled = false;
    PixelPoint labelAt;
};

// The lines of both families that cross the plot, x' = n first, n ascending.
std::vector<GridLine> MovingGridLines(const MovingFrame& frame, const PlotArea& area);

// Where the invariant hyperbola of O and an event runs through the plot. Time-like and
// space-like events get the one branch that passes through them: the events a boost can
// carry the event to, since a boost never turns the future into the past nor right into
// left. A light-like event gets the half of its light line from O through it; O itself
// gets both light lines.
// Each polyline is in plot pixels and runs a little past the plot's edges.
std::vector<std::vector<PixelPoint>> InvariantHyperbola(const SpacetimeEvent& event,
                                                        const PlotArea& area);

// The lines of simultaneity through an event and its projections onto the four axes.
struct Simultaneity {
    bool restLineShown = false; // ct = const, as far as it crosses the plot
    Segment restLine;
    bool movingLineShown = false; // ct' = const
    Segment movingLine;
    // From the event to the ct axis, the x axis, the ct' axis and the x' axis, each along
    // the other axis of its frame: where they end the event's coordinates are read off.
    Segment toCtAxis;
    Segment toXAxis;
    Segment toCtPrimeAxis;
    Segment toXPrimeAxis;
    // A diagram that always draws the last two leaves them out here.
    bool movingProjectionsShown = true;
};
Simultaneity SimultaneityThrough(const SpacetimeEvent& event, const MovingFrame& frame,
                                 const PlotArea& area);

// The future and past light cone of an event: the lines ct - ct_E = +-(x - x_E), each as
// far as it crosses the plot.
struct LightCone {
    bool risingShown = false; // ct - ct_E = x - x_E
    Segment rising;
    bool fallingShown = false; // ct - ct_E = -(x - x_E)
    Segment falling;
    bool operator==(const LightCone&) const = default;
};
LightCone LightConeOf(const SpacetimeEvent& event, const PlotArea& area);

// Everything the aids of one diagram draw, for its events in the order given.
struct DiagramOverlay {
    DiagramAids aids;
    std::vector<GridLine> grid;
    std::vector<std::vector<PixelPoint>> hyperbolae;
    std::vector<Simultaneity> simultaneity;
    std::vector<LightCone> lightCones;
};
DiagramOverlay OverlayFor(const DiagramAids& aids, const std::vector<SpacetimeEvent>& events,
                          const MovingFrame& frame, const PlotArea& area);

} // namespace spacetime
