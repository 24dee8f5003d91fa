/*
 * Reads and writes links to the worldlines screen. ReadLink splits the link and checks that it
 * names this screen. ReadLinkView then starts from the chosen scenario's start settings and lays
 * each given parameter over them. It refuses unknown names, lengths of another scenario, numbers
 * outside a slider's hundredths and frames the scenario does not offer; "t" comes last, judged
 * against the range the other settings produce. OpenLink reads the whole link before touching the
 * state, so a refused link leaves it as it was. WriteLink writes the parameters back in one fixed
 * order.
 */
#include "worldlines/WorldlinesLink.h"

namespace worldlines
{

namespace
{

// The words "aids" may list; their order here fixes the indices ReadChoices answers with, read as
// named[0] and named[1] below.
constexpr std::string_view kSimultaneityAid = "simultaneity";
constexpr std::string_view kLightConesAid = "cones";

// The sliders' hundredths from low to high.
viewlink::Scale Hundredths(long long low, long long high)
{
    // Two decimals, halves rounded away from zero, as the sliders snap; Hundredths(0, 99), for
    // example, admits 0.00 up to 0.99.
    return {low, high, 2, viewlink::Rounding::HalfAwayFromZero};
}

// A number within the slider's hundredths, rounded to them; `range` is the whole reason
// given for a number outside, in the words the typed values' refusals use.
double ReadHundredths(const viewlink::Parameter& parameter, const viewlink::Scale& scale,
                      std::string_view range)
{
    // The value is read as written before anything else, then checked against the scale, and
    // rounded to the scale only once the check has passed.
    const viewlink::WrittenNumber number = viewlink::ReadNumberText(parameter, parameter.value);
    if (!number.within(scale))
        viewlink::Refuse(parameter, range);
    return number.rounded(scale);
}

std::string HundredthsText(double value)
{
    // Written on the same two-decimal, half-away-from-zero scale the readers use; the bounds given
    // are zero.
    return viewlink::NumberText(value, Hundredths(0, 0));
}

// "time dilation", "the twin paradox" as a sentence names a scenario.
std::string InSentence(Scenario scenario)
{
    // Only an ASCII capital at the front is lowered: "Time dilation" becomes "time dilation", and
    // "Twin paradox" becomes "the twin paradox" with the article added below.
    std::string name = InfoOf(scenario).name;
    if (!name.empty() && name.front() >= 'A' && name.front() <= 'Z')
        name.front() = static_cast<char>(name.front() - 'A' + 'a');
    return scenario == Scenario::Twins ? "the " + name : name;
}

// The link name of a scenario's length (L, d or D), or an empty string for a scenario without one,
// such as time dilation.
std::string LengthName(Scenario scenario)
{
    const std::optional<ParameterRange> allowed = FindParameter(scenario, Parameter::Length);
    return allowed ? allowed->linkName : std::string();
}

} // namespace

WorldlinesSettings StartView()
{
    return StartSettings(Scenario::Dilation);
}

WorldlinesSettings ReadLinkView(const std::vector<viewlink::Parameter>& parameters)
{
    using viewlink::Find;
    // Unknown names are refused before any value is judged, so a misspelt name is what a link
    // hears about first.
    viewlink::RefuseUnknownNames(parameters, "the worldlines screen",
                                 {"scenario", "frame", "t", "v", "L", "d", "D", "aids"});

    // Without "scenario" the link shows time dilation, the scenario StartView opens with.
    Scenario scenario = Scenario::Dilation;
    if (const viewlink::Parameter* chosen = Find(parameters, "scenario")) {
        std::vector<std::string> names;
        for (const ScenarioInfo& info : Scenarios())
            names.push_back(info.linkValue);
        // The names were gathered in the order of Scenarios(), so ReadChoice's index picks the
        // matching entry of Scenarios() directly.
        scenario = Scenarios()[viewlink::ReadChoice(*chosen, names, "the scenario")].scenario;
    }
    // Everything the link leaves out keeps the value this scenario loads with.
    WorldlinesSettings settings = StartSettings(scenario);

    // A length of another scenario is a mistake in the link, not something to pass over.
    for (const Scenario owner : {Scenario::Contraction, Scenario::Simultaneity, Scenario::Twins}) {
        // For "scenario=dilation&D=4.00" this refuses with "D is a parameter of the twin paradox
        // only; this link shows time dilation."
        const viewlink::Parameter* length = Find(parameters, LengthName(owner));
        if (length && owner != scenario)
            viewlink::Refuse(*length, length->name + " is a parameter of " + InSentence(owner) +
                                          " only; this link shows " + InSentence(scenario) + ".");
    }
    // Only this scenario's own parameters, so v always, plus its length if it has one, each within
    // that scenario's own hundredths.
    for (const ParameterRange& allowed : ParametersOf(scenario)) {
        const viewlink::Parameter* given = Find(parameters, allowed.linkName);
        if (!given)
            continue;
        const double value =
            ReadHundredths(*given, Hundredths(allowed.minimumHundredths, allowed.maximumHundredths),
                           ParameterRangeText(allowed));
        (allowed.parameter == Parameter::Velocity ? settings.beta : settings.length) = value;
    }

    // Read after the scenario, so only that scenario's frames are choices; any other frame is
    // refused with the scenario named.
    if (const viewlink::Parameter* frame = Find(parameters, "frame")) {
        const std::vector<ViewFrame> frames = FramesOf(scenario);
        std::vector<std::string> names;
        for (const ViewFrame f : frames)
            names.push_back(InfoOf(f).linkValue);
        settings.frame =
            frames[viewlink::ReadChoice(*frame, names, "the frame of " + InSentence(scenario))];
    }

    if (const viewlink::Parameter* aids = Find(parameters, "aids")) {
        const std::vector<bool> named =
            viewlink::ReadChoices(*aids, {kSimultaneityAid, kLightConesAid});
        settings.aids.simultaneity = named[0];
        settings.aids.lightCones = named[1];
    }

    // The range of "now" follows from everything above.
    WorldlinesState probe;
    // A fresh state rebuilt from everything read so far yields the frame's range of "now", which
    // depends on scenario, length, velocity and frame.
    SettingsStep(probe, settings);
    // Overrides the start of S's range that StartSettings gave: a link without "t" opens at the
    // start of its own frame's range.
    settings.now = probe.range.low();
    if (const viewlink::Parameter* t = Find(parameters, "t"))
        settings.now =
            ReadHundredths(*t, Hundredths(probe.range.lowHundredths, probe.range.highHundredths),
                           TimeRangeText(probe));
    return settings;
}

WorldlinesSettings ReadLink(std::string_view link)
{
    const viewlink::LinkParts parts = viewlink::SplitLink(link);
    // A link that splits cleanly but names another screen is refused here rather than by
    // ReadLinkView.
    if (parts.screen != viewlink::Screen::Worldlines)
        throw viewlink::Refusal("“veltrano:" + std::string(viewlink::ScreenName(parts.screen)) +
                                "” is a link to another screen, not to the worldlines screen.");
    return ReadLinkView(parts.parameters);
}

std::optional<std::string> OpenLink(WorldlinesState& state, std::string_view link)
{
    WorldlinesSettings settings;
    // Reading may throw; the state is touched only after the whole link has been read.
    try {
        settings = ReadLink(link);
    } catch (const viewlink::Refusal& refusal) {
        // Only refusals become the answer; any other exception passes on to the caller.
        return std::string(refusal.what());
    }
    // The settings are adopted through a full rebuild, which may still clamp "now" onto the
    // rebuilt range.
    SettingsStep(state, settings);
    return std::nullopt;
}

std::string WriteLink(const WorldlinesSettings& settings)
{
    viewlink::LinkWriter writer(viewlink::Screen::Worldlines);
    // The order of parameters in a written link: scenario, frame, t, the scenario's length if any,
    // v, then aids.
    writer.add("scenario", InfoOf(settings.scenario).linkValue)
        .add("frame", InfoOf(settings.frame).linkValue)
        .add("t", HundredthsText(settings.now));
    // Time dilation has no length, so its links carry none.
    if (const std::optional<ParameterRange> length =
            FindParameter(settings.scenario, Parameter::Length))
        writer.add(length->linkName, HundredthsText(settings.length));
    writer.add("v", HundredthsText(settings.beta));
    // Written even when both aids are off, then as the empty value "aids="; with both on it reads
    // "simultaneity,cones".
    std::string aids;
    if (settings.aids.simultaneity)
        aids = kSimultaneityAid;
    if (settings.aids.lightCones)
        aids += (aids.empty() ? "" : ",") + std::string(kLightConesAid);
    writer.add("aids", aids);
    return writer.text();
}

} // namespace worldlines
