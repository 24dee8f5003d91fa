#pragma once

// A link to a view of any screen, read whole and checked before anything changes, and the
// link to a view. The command line, the clipboard, the hand-over from another start of the
// program and the theory's links all come through ReadLink; a screen then applies the view
// it gets in one step. Plain C++, like the models whose views it gathers.

#include "common/ViewLink.h"
#include "doppler/DopplerLink.h"
#include "lorentz/LorentzLink.h"
#include "momentum/MomentumLink.h"
#include "rotations/RotationsLink.h"
#include "worldlines/WorldlinesLink.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace viewlink
{

// The home screen: a link names it and sets nothing.
struct HomeView {
    bool operator==(const HomeView&) const = default;
};

// A complete view of one screen, in the order of Screen.
using View = std::variant<HomeView, lorentz::LinkView, momentum::LinkView, doppler::LinkView,
                          rotations::LinkView, worldlines::WorldlinesSettings>;

Screen ScreenOf(const View& view);

// The screen as it opens: what "veltrano:SCREEN" and Reset give.
View StartView(Screen screen);

// A link read and checked: the view, or why the link was refused. A screen that lives in
// a plugin, which the program only knows as a simulation frame, can be handed the checked
// parameters and read them through its own model into the same view.
struct Reading {
    std::optional<View> view;
    std::vector<Parameter> parameters; // of a good link, as SplitLink gives them
    std::string problem; // a sentence naming the part at fault; empty when the link is good
};
Reading ReadLink(std::string_view link);

// The link to the view, every parameter that applies written as the screen shows it.
std::string WriteLink(const View& view);

} // namespace viewlink
