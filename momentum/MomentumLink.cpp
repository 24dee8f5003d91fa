/*
 * Converts between the momentum screen's LinkView and the parameters of a link. ViewOf takes what
 * the screen shows, WriteLink writes it through viewlink::LinkWriter, and ReadLinkView parses
 * parameters back on top of StartView's defaults. The object is read first because it decides
 * whether v or f is allowed. kObjectWords is indexed by ChosenObject and gives both the link's
 * word and the phrase for refusal messages.
 */
#include "momentum/MomentumLink.h"

namespace momentum
{

namespace
{

// The object as the link names it, and in a sentence.
struct ObjectWords {
    const char* link;
    const char* sentence;
};

// Rows follow ChosenObject's order because WordsOf indexes by the enumerator's value, so
// AlphaParticle (4) gives "alpha". The link words must also match the choice list in ReadLinkView.
constexpr ObjectWords kObjectWords[] = {
    {"photon", "the photon"},   {"electron", "the electron"},    {"proton", "the proton"},
    {"neutron", "the neutron"}, {"alpha", "the alpha particle"}, {"kg", "the 1 kg object"},
    {"sun", "the Sun"},
};

const ObjectWords& WordsOf(ChosenObject object)
{
    return kObjectWords[static_cast<std::size_t>(object)];
}

} // namespace

LinkView StartView()
{
    return LinkView{};
}

LinkView ViewOf(ChosenObject object, Graph graph, const MomentumState& state,
                bool massConversionShown, bool energyConversionShown)
{
    LinkView view;
    view.object = object;
    view.graph = graph;
    // Only the slider that applies to the object is copied. The other keeps its LinkView default,
    // so two photon views at one frequency compare equal whatever speed the state holds.
    if (object == ChosenObject::Photon)
        view.photonFrequency = state.photonFrequency;
    else
        view.speed = state.selectedSpeed;
    view.massConversionShown = massConversionShown;
    view.energyConversionShown = energyConversionShown;
    return view;
}

LinkView ReadLinkView(const std::vector<viewlink::Parameter>& parameters)
{
    // Any parameter name outside these five is refused before any value is read.
    viewlink::RefuseUnknownNames(parameters, "the momentum screen",
                                 {"object", "graph", "v", "f", "conversions"});
    LinkView view = StartView();
    // The index ReadChoice returns is cast straight to ChosenObject, so this list must keep the
    // enum's order: "sun", at index 6, becomes Sun.
    if (const viewlink::Parameter* object = viewlink::Find(parameters, "object"))
        view.object = static_cast<ChosenObject>(viewlink::ReadChoice(
            *object, {"photon", "electron", "proton", "neutron", "alpha", "kg", "sun"},
            "the object"));
    if (const viewlink::Parameter* graph = viewlink::Find(parameters, "graph"))
        view.graph = viewlink::ReadChoice(*graph, {"momentum", "energy"}, "the graph") == 0
                         ? Graph::Momentum
                         : Graph::KineticEnergy;

    // This is the link's own object, or Electron when the link names none. So a lone "v" applies
    // to the electron and a lone "f" is refused.
    const bool photon = view.object == ChosenObject::Photon;
    const viewlink::Parameter* speed = viewlink::Find(parameters, "v");
    const viewlink::Parameter* frequency = viewlink::Find(parameters, "f");
    if (speed && photon)
        viewlink::Refuse(*speed, "the photon always moves at c; for the photon a link sets the "
                                 "frequency f instead.");
    if (frequency && !photon)
        viewlink::Refuse(*frequency, std::string("the frequency f applies to the photon only; "
                                                 "for ") +
                                         WordsOf(view.object).sentence +
                                         " a link sets the speed v.");
    // Read on the speed slider's scale, so the value lands on the slider's range and steps.
    if (speed)
        view.speed = viewlink::ReadNumber(
            *speed, kSpeedScale,
            std::string("the speed of ") + WordsOf(view.object).sentence + ", as a fraction of c,",
            "");
    if (frequency)
        view.photonFrequency = viewlink::ReadNumber(*frequency, kPhotonFrequencyScale,
                                                    "the frequency of the photon", " THz");

    if (const viewlink::Parameter* conversions = viewlink::Find(parameters, "conversions")) {
        // The flags come in the order of the listed choices, so shown[0] is mass and shown[1] is
        // energy.
        const std::vector<bool> shown = viewlink::ReadChoices(*conversions, {"mass", "energy"});
        view.massConversionShown = shown[0];
        view.energyConversionShown = shown[1];
    }
    return view;
}

std::string WriteLink(const LinkView& view)
{
    viewlink::LinkWriter link(viewlink::Screen::Momentum);
    link.add("object", WordsOf(view.object).link)
        .add("graph", view.graph == Graph::Momentum ? "momentum" : "energy");
    // Only the parameter that applies is written, matching what ReadLinkView accepts for the
    // object.
    if (view.object == ChosenObject::Photon)
        link.add("f", viewlink::NumberText(view.photonFrequency, kPhotonFrequencyScale));
    else
        link.add("v", viewlink::NumberText(view.speed, kSpeedScale));
    // Builds "", "mass", "energy" or "mass,energy". The parameter is added even when empty.
    std::string conversions;
    if (view.massConversionShown)
        conversions = "mass";
    if (view.energyConversionShown)
        conversions += conversions.empty() ? "energy" : ",energy";
    link.add("conversions", conversions);
    return link.text();
}

} // namespace momentum
