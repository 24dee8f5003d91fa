#pragma once

// The events and the aids of a Minkowski diagram as a link to a view writes them. Both
// spacetime screens read and write them through these functions, so an event or an aid is
// written the same way on either.

#include "common/ViewLink.h"
#include "spacetime/DiagramOverlays.h"
#include "spacetime/EventPlacement.h"

#include <string>

namespace spacetime
{

// The diagram at its design size. The main window at 1280 x 800 gives a screen 752 pixels
// high; above its 48-pixel toolbar the control column is 704 pixels high, and the square
// plot keeps 8 pixels clear of the column's top and bottom: 688 pixels a side, O in the
// middle, 100 pixels per unit.
inline constexpr PlotArea kDesignPlot{{344.0f, 344.0f}, 100.0f, 688.0f, 688.0f};

// What a plot shows of each axis, edge to edge, as the hundredths an event can take there:
// the same edges a typed coordinate is checked against.
struct EventScales {
    viewlink::Scale ct;
    viewlink::Scale x;
};
EventScales EventScalesOf(const PlotArea& area);

// An event written "ct,x", spaces allowed around the comma: each coordinate checked as
// written against what the diagram shows at its design size, then rounded to hundredths
// (ties to even) and taken as given, never snapped onto an axis or a light line. Throws
// viewlink::Refusal.
SpacetimeEvent ReadLinkEvent(const viewlink::Parameter& parameter);
// "1.00,-2.00"
std::string LinkEventText(const SpacetimeEvent& event);

// The aids a link names, in the order of the diagram's toolbar: grid, hyperbolae,
// simultaneity, cones. A diagram that always draws the hyperbolae does not offer them.
enum class AidChoice { All, WithoutHyperbolae };
DiagramAids ReadLinkAids(const viewlink::Parameter& parameter, AidChoice choice);
// "grid,cones"; empty for none.
std::string LinkAidsText(const DiagramAids& aids);

} // namespace spacetime
