#pragma once

// The hyperbolic rotations screen as a link to a view sets it:
// "veltrano:rotations?phi1=0.50&phi2=0.50&E=1.50,0.50&second=1". The screen, the theory's
// worked examples and the tests all go through these functions.

#include "common/ViewLink.h"
#include "rotations/RotationsModel.h"

#include <string>
#include <vector>

namespace rotations
{

// Everything on the screen that a user sets, checked and on its controls' steps. A view
// read from a link is complete: what the link leaves out has the value the screen starts
// with. The diagram always draws E's hyperbola, so that aid is never on.
struct LinkView {
    double rapidity = 0.5;       // φ₁, hundredths
    double secondRapidity = 0.0; // φ₂
    SpacetimeEvent eventE{1.5, 0.5};
    bool secondFrameShown = false;
    bool rotationShown = true;
    DiagramAids aids;

    bool operator==(const LinkView&) const = default;
};

// Both sliders' range and step: -3 ... 3 in hundredths.
inline constexpr viewlink::Scale kRapidityScale{-300, 300, 2, viewlink::Rounding::HalfAwayFromZero};

// The screen as it opens, as "veltrano:rotations" gives it.
LinkView StartView();

// What the screen shows: its state and its two switches.
LinkView ViewOf(const RotationsState& state, bool secondFrameShown, bool rotationShown);

// The parameters phi1, phi2, E, second, rotation and aids, each optional. Throws
// viewlink::Refusal.
LinkView ReadLinkView(const std::vector<viewlink::Parameter>& parameters);

// The link to the view, every parameter written as the screen shows it.
std::string WriteLink(const LinkView& view);

} // namespace rotations
