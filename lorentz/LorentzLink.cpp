/*
 * Converts between a LinkView and the Lorentz screen's link parameters. StartView gives the
 * opening view, ViewOf takes a snapshot of a running screen, ReadLinkView lays parsed parameters
 * over the start view, and WriteLink writes every parameter in a fixed order, all through the
 * shared viewlink and spacetime helpers.
 */
#include "lorentz/LorentzLink.h"

#include "spacetime/DiagramLink.h"

namespace lorentz
{

LinkView StartView()
{
    LinkView view;
    // A fresh state is used only so that StoreStartEvents supplies the events; every other field
    // keeps its LinkView default, such as velocity 0.2 and matrices shown.
    LorentzState state;
    StoreStartEvents(state);
    view.eventP = state.eventP;
    view.eventQ = state.eventQ;
    return view;
}

LinkView ViewOf(const LorentzState& state, bool matricesShown)
{
    LinkView view;
    view.velocity = state.beta;
    view.eventP = state.eventP;
    view.eventQ = state.eventQ;
    view.aids = state.aids;
    view.matricesShown = matricesShown;
    return view;
}

LinkView ReadLinkView(const std::vector<viewlink::Parameter>& parameters)
{
    // Names outside these five are refused before any value is read, so a misspelt parameter fails
    // the whole link instead of being ignored.
    viewlink::RefuseUnknownNames(parameters, "the Lorentz screen",
                                 {"v", "P", "Q", "aids", "matrices"});
    // Starting from StartView is what makes the result complete: each absent parameter keeps its
    // opening value.
    LinkView view = StartView();
    if (const viewlink::Parameter* v = viewlink::Find(parameters, "v"))
        view.velocity = viewlink::ReadNumber(*v, kVelocityScale, "the velocity of S′", "");
    if (const viewlink::Parameter* p = viewlink::Find(parameters, "P"))
        view.eventP = spacetime::ReadLinkEvent(*p);
    if (const viewlink::Parameter* q = viewlink::Find(parameters, "Q"))
        view.eventQ = spacetime::ReadLinkEvent(*q);
    if (const viewlink::Parameter* aids = viewlink::Find(parameters, "aids"))
        view.aids = spacetime::ReadLinkAids(*aids, spacetime::AidChoice::All);
    if (const viewlink::Parameter* matrices = viewlink::Find(parameters, "matrices"))
        view.matricesShown =
            viewlink::ReadSwitch(*matrices, "1 shows the Lorentz matrices, 0 hides them");
    return view;
}

std::string WriteLink(const LinkView& view)
{
    // Every field is written, even at its start value, so the link does not depend on the reader's
    // defaults.
    return viewlink::LinkWriter(viewlink::Screen::Lorentz)
        .add("v", viewlink::NumberText(view.velocity, kVelocityScale))
        .add("P", spacetime::LinkEventText(view.eventP))
        .add("Q", spacetime::LinkEventText(view.eventQ))
        .add("aids", spacetime::LinkAidsText(view.aids))
        .add("matrices", viewlink::SwitchText(view.matricesShown))
        .text();
}

} // namespace lorentz
