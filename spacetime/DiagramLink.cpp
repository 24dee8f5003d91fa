/*
 * Turns the events and aid choices of a Minkowski diagram into link text and back. EventScalesOf
 * converts a plot's pixel extent into per-axis bounds in hundredths. ReadLinkEvent checks each
 * written coordinate against those bounds for the design plot and rounds it, and LinkEventText
 * writes with the same scales. Aids are read as named choices and written back comma-separated in
 * toolbar order.
 */
#include "spacetime/DiagramLink.h"

#include <cmath>

namespace spacetime
{

namespace
{

using Extended = long double;

// As for a typed coordinate: the edges are worked out in extended precision, and an edge
// at 2.6 that comes out as 2.5999... still admits 2.60.
constexpr Extended kHair = 1e-9L;

viewlink::Scale Hundredths(Extended lowest, Extended highest)
{
    // The lower edge rounds up and the upper edge rounds down, so every admitted hundredth lies
    // within the plot; kHair keeps an edge value that lands a hair off a whole hundredth.
    return {static_cast<long long>(std::ceil(lowest * 100 - kHair)),
            static_cast<long long>(std::floor(highest * 100 + kHair)), 2,
            viewlink::Rounding::HalfToEven};
}

} // namespace

EventScales EventScalesOf(const PlotArea& area)
{
    const Extended F = area.frequency;
    const Extended OX = area.origin.X;
    const Extended OY = area.origin.Y;
    // Pixel y grows downward, so ct runs from the bottom edge up to origin.Y. For kDesignPlot this
    // gives ct from -3.44 to 3.44, that is -344 to 344 hundredths, and the same for x.
    return {Hundredths(-(area.height - OY) / F, OY / F),
            Hundredths(-OX / F, (area.width - OX) / F)};
}

SpacetimeEvent ReadLinkEvent(const viewlink::Parameter& parameter)
{
    const auto pair = viewlink::SplitPair(parameter.value);
    if (!pair)
        viewlink::Refuse(parameter, parameter.name + " is an event written ct,x, as in " +
                                        parameter.name + "=1.00,-2.00.");
    // The design plot, never the live screen size, so a link reads the same at any window size.
    const EventScales scales = EventScalesOf(kDesignPlot);
    const auto coordinate = [&](std::string_view text, const viewlink::Scale& scale,
                                const char* axis) {
        const viewlink::WrittenNumber number = viewlink::ReadNumberText(parameter, text);
        // The value is checked as written, before rounding.
        if (!number.within(scale))
            viewlink::Refuse(parameter, std::string(text) +
                                            " lies outside the diagram, which shows " + axis +
                                            " from " + viewlink::BoundText(scale.low, 2) + " to " +
                                            viewlink::BoundText(scale.high, 2) + ".");
        return number.rounded(scale);
    };
    SpacetimeEvent event;
    event.ct = coordinate(pair->first, scales.ct, "ct");
    event.x = coordinate(pair->second, scales.x, "x");
    return event;
}

std::string LinkEventText(const SpacetimeEvent& event)
{
    const EventScales scales = EventScalesOf(kDesignPlot);
    return viewlink::NumberText(event.ct, scales.ct) + "," +
           viewlink::NumberText(event.x, scales.x);
}

DiagramAids ReadLinkAids(const viewlink::Parameter& parameter, AidChoice choice)
{
    DiagramAids aids;
    if (choice == AidChoice::All) {
        const std::vector<bool> named =
            viewlink::ReadChoices(parameter, {"grid", "hyperbolae", "simultaneity", "cones"});
        aids.movingGrid = named[0];
        aids.hyperbolae = named[1];
        aids.simultaneity = named[2];
        aids.lightCones = named[3];
    } else {
        // The list has no hyperbolae entry, so hyperbolae keeps the value DiagramAids starts with
        // and the indices shift by one.
        const std::vector<bool> named =
            viewlink::ReadChoices(parameter, {"grid", "simultaneity", "cones"});
        aids.movingGrid = named[0];
        aids.simultaneity = named[1];
        aids.lightCones = named[2];
    }
    return aids;
}

std::string LinkAidsText(const DiagramAids& aids)
{
    std::string text;
    const std::pair<bool, const char*> words[] = {{aids.movingGrid, "grid"},
                                                  {aids.hyperbolae, "hyperbolae"},
                                                  {aids.simultaneity, "simultaneity"},
                                                  {aids.lightCones, "cones"}};
    for (const auto& [shown, word] : words) {
        if (!shown)
            continue;
        // A comma goes only between words, so a leading or trailing comma never appears.
        if (!text.empty())
            text += ',';
        text += word;
    }
    return text;
}

} // namespace spacetime
