#pragma once

// The Doppler screen as a link to a view sets it:
// "veltrano:doppler?lambda=656&v=0.10&theta=180&play=1". The screen, the theory's worked
// examples and the tests all go through these functions.

#include "common/ViewLink.h"
#include "doppler/DopplerModel.h"

#include <string>
#include <vector>

namespace doppler
{

// Everything on the screen that a user sets, checked and on its sliders' steps. A view read
// from a link is complete: what the link leaves out has the value the screen starts with.
struct LinkView {
    double wavelength = 550.0; // λ₀ in nm, whole nanometres
    double beta = 0.5;         // v/c, hundredths
    double angle = 0.0;        // θ in whole degrees
    bool playing = true;       // the wave picture runs

    bool operator==(const LinkView&) const = default;
};

// The sliders' ranges and steps.
inline constexpr viewlink::Scale kWavelengthScale{380, 750, 0,
                                                  viewlink::Rounding::HalfAwayFromZero};
inline constexpr viewlink::Scale kSpeedScale{0, 99, 2, viewlink::Rounding::HalfAwayFromZero};
inline constexpr viewlink::Scale kAngleScale{0, 180, 0, viewlink::Rounding::HalfAwayFromZero};

// The screen as it opens, as "veltrano:doppler" gives it.
LinkView StartView();

// What the screen shows: its state and whether the wave picture runs.
LinkView ViewOf(const DopplerState& state, bool playing);

// The parameters lambda, v, theta and play, each optional. Throws viewlink::Refusal.
LinkView ReadLinkView(const std::vector<viewlink::Parameter>& parameters);

// The link to the view, every parameter written as the screen shows it.
std::string WriteLink(const LinkView& view);

} // namespace doppler
