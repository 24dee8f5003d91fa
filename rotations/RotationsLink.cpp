/*
 * Converts between the rotations screen's settable values and a link's parameters. StartView takes
 * E and both rapidities from the model's start state. ViewOf copies a live state and the screen's
 * two switches. ReadLinkView begins from StartView and replaces only the values whose parameter is
 * present, and WriteLink writes all six parameters. Reading and writing use the same
 * kRapidityScale and spacetime event and aid helpers.
 */
#include "rotations/RotationsLink.h"

#include "spacetime/DiagramLink.h"

namespace rotations
{

LinkView StartView()
{
    // Only E and the rapidities come from StoreStartState; the switches and aids keep LinkView's
    // member defaults.
    RotationsState state;
    StoreStartState(state);
    LinkView view;
    view.rapidity = state.rapidity;
    view.secondRapidity = state.secondRapidity;
    view.eventE = state.eventE;
    return view;
}

LinkView ViewOf(const RotationsState& state, bool secondFrameShown, bool rotationShown)
{
    LinkView view;
    view.rapidity = state.rapidity;
    view.secondRapidity = state.secondRapidity;
    view.eventE = state.eventE;
    view.secondFrameShown = secondFrameShown;
    view.rotationShown = rotationShown;
    view.aids = state.aids;
    // Cleared whatever the state holds, so a view taken from the screen never carries the
    // hyperbola aid into a link.
    view.aids.hyperbolae = false;
    return view;
}

LinkView ReadLinkView(const std::vector<viewlink::Parameter>& parameters)
{
    // This check runs before any value is read, so a link with any other name is refused as a
    // whole.
    viewlink::RefuseUnknownNames(parameters, "the hyperbolic rotations screen",
                                 {"phi1", "phi2", "E", "second", "rotation", "aids"});
    // Omitted parameters keep their start values: a link holding only phi1=1.20 still gives φ₂ = 0
    // and E = (1.50, 0.50).
    LinkView view = StartView();
    if (const viewlink::Parameter* phi1 = viewlink::Find(parameters, "phi1"))
        view.rapidity = viewlink::ReadNumber(*phi1, kRapidityScale, "the rapidity φ₁", "");
    if (const viewlink::Parameter* phi2 = viewlink::Find(parameters, "phi2"))
        view.secondRapidity = viewlink::ReadNumber(*phi2, kRapidityScale, "the rapidity φ₂", "");
    if (const viewlink::Parameter* e = viewlink::Find(parameters, "E"))
        view.eventE = spacetime::ReadLinkEvent(*e);
    if (const viewlink::Parameter* second = viewlink::Find(parameters, "second"))
        view.secondFrameShown = viewlink::ReadSwitch(*second, "1 shows S″, 0 hides it");
    if (const viewlink::Parameter* rotation = viewlink::Find(parameters, "rotation"))
        view.rotationShown =
            viewlink::ReadSwitch(*rotation, "1 shows the circle picture, 0 hides it");
    if (const viewlink::Parameter* aids = viewlink::Find(parameters, "aids"))
        view.aids = spacetime::ReadLinkAids(*aids, spacetime::AidChoice::WithoutHyperbolae);
    return view;
}

std::string WriteLink(const LinkView& view)
{
    // Every parameter is written in a fixed order, including those equal to their start values,
    // and both rapidities go through the scale that ReadLinkView reads them with.
    return viewlink::LinkWriter(viewlink::Screen::Rotations)
        .add("phi1", viewlink::NumberText(view.rapidity, kRapidityScale))
        .add("phi2", viewlink::NumberText(view.secondRapidity, kRapidityScale))
        .add("E", spacetime::LinkEventText(view.eventE))
        .add("second", viewlink::SwitchText(view.secondFrameShown))
        .add("rotation", viewlink::SwitchText(view.rotationShown))
        .add("aids", spacetime::LinkAidsText(view.aids))
        .text();
}

} // namespace rotations
