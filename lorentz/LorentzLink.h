#pragma once

// The Lorentz screen as a link to a view sets it: "veltrano:lorentz?v=0.60&P=1.00,1.00&...".
// The screen, the theory's worked examples and the tests all go through these functions,
// so a view is written and read in one way only.

#include "common/ViewLink.h"
#include "lorentz/LorentzModel.h"

#include <string>
#include <vector>

namespace lorentz
{

// Everything on the screen that a user sets, checked and on its controls' steps. A view
// read from a link is complete: what the link leaves out has the value the screen starts
// with.
struct LinkView {
    double velocity = 0.2; // v/c of S′, on the slider's step of 0.01
    SpacetimeEvent eventP{1.0, -2.0};
    SpacetimeEvent eventQ{2.0, -1.0};
    DiagramAids aids;
    bool matricesShown = true;

    bool operator==(const LinkView&) const = default;
};

// The slider's range and step: -0.99 ... 0.99 in hundredths.
inline constexpr viewlink::Scale kVelocityScale{-99, 99, 2, viewlink::Rounding::HalfAwayFromZero};

// The screen as it opens, as "veltrano:lorentz" gives it.
LinkView StartView();

// What the screen shows: its state and whether its matrices panel is shown.
LinkView ViewOf(const LorentzState& state, bool matricesShown);

// The parameters v, P, Q, aids and matrices, each optional. Throws viewlink::Refusal.
LinkView ReadLinkView(const std::vector<viewlink::Parameter>& parameters);

// The link to the view, every parameter written as the screen shows it.
std::string WriteLink(const LinkView& view);

} // namespace lorentz
