#pragma once

// The clocks, rods and twin paradox screen as a link to a view sets it:
// "veltrano:worldlines?scenario=twins&frame=inbound&t=13.67&D=4.00&v=0.80&aids=". The
// screen, the theory's worked examples and the tests all go through these functions, so a
// view is written and read in one way only.

#include "common/ViewLink.h"
#include "worldlines/WorldlinesModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace worldlines
{

// The screen as it opens, as "veltrano:worldlines" gives it.
WorldlinesSettings StartView();

// The parameters scenario, frame, t, v, L, d, D and aids, each optional: what a link
// leaves out is what the scenario loads with ("now" at the start of the frame's range).
// L, d and D only in their own scenario, frame only among the scenario's frames, t within
// the range of that frame for those parameters. Throws viewlink::Refusal.
WorldlinesSettings ReadLinkView(const std::vector<viewlink::Parameter>& parameters);

// A whole link to this screen. Throws viewlink::Refusal, also for a link to another screen.
WorldlinesSettings ReadLink(std::string_view link);

// Opens a link on a screen's state: read whole, then adopted. Returns the refusal of a link
// that is refused, and then the state is as it was.
std::optional<std::string> OpenLink(WorldlinesState& state, std::string_view link);

// The link to the view, every parameter written as the screen shows it.
std::string WriteLink(const WorldlinesSettings& settings);

} // namespace worldlines
