#pragma once

// The momentum and energy screen as a link to a view sets it:
// "veltrano:momentum?object=proton&graph=energy&v=0.80". The screen, the theory's worked
// examples and the tests all go through these functions.

#include "common/ViewLink.h"
#include "momentum/MomentumPhysics.h"

#include <string>
#include <vector>

namespace momentum
{

// The objects the screen offers, in the order of its object choice.
enum class ChosenObject { Photon, Electron, Proton, Neutron, AlphaParticle, OneKgObject, Sun };

// Everything on the screen that a user sets, checked and on its sliders' steps. A view read
// from a link is complete: what the link leaves out has the value the screen starts with,
// and the slider that does not apply to the object (the speed for the photon, which always
// moves at c; the frequency for the others) keeps its start value.
struct LinkView {
    ChosenObject object = ChosenObject::Electron;
    Graph graph = Graph::Momentum;
    double speed = 0.95;           // fraction of c, a massive object's slider
    double photonFrequency = 2500; // THz, the photon's slider
    bool massConversionShown = false;
    bool energyConversionShown = false;

    bool operator==(const LinkView&) const = default;
};

// The sliders' ranges and steps: 0 ... 1 in hundredths, 1 ... 3000 THz in whole THz.
inline constexpr viewlink::Scale kSpeedScale{0, 100, 2, viewlink::Rounding::HalfAwayFromZero};
inline constexpr viewlink::Scale kPhotonFrequencyScale{1, 3000, 0,
                                                       viewlink::Rounding::HalfAwayFromZero};

// The screen as it opens, as "veltrano:momentum" gives it.
LinkView StartView();

// What the screen shows: the chosen object and graph, the speed and frequency its state
// holds, and which conversion panels are open.
LinkView ViewOf(ChosenObject object, Graph graph, const MomentumState& state,
                bool massConversionShown, bool energyConversionShown);

// The parameters object, graph, v (massive objects only), f (the photon only) and
// conversions, each optional. Throws viewlink::Refusal.
LinkView ReadLinkView(const std::vector<viewlink::Parameter>& parameters);

// The link to the view, every parameter that applies written as the screen shows it.
std::string WriteLink(const LinkView& view);

} // namespace momentum
