#include "worldlines/WorldlinesLink.h"

namespace worldlines
{

namespace
{

constexpr std::string_view kScreen = "worldlines";
const std::vector<std::string> kAidNames{"simultaneity", "cones"};

// "time dilation", "the twin paradox" as a sentence names a scenario.
std::string InSentence(Scenario scenario)
{
    std::string name = InfoOf(scenario).name;
    if (!name.empty() && name.front() >= 'A' && name.front() <= 'Z')
        name.front() = static_cast<char>(name.front() - 'A' + 'a');
    return scenario == Scenario::Twins ? "the " + name : name;
}

std::string LengthName(Scenario scenario)
{
    const std::optional<ParameterSpec> spec = FindParameter(scenario, Parameter::Length);
    return spec ? spec->linkName : std::string();
}

} // namespace

WorldlinesSettings StartView()
{
    return StartSettings(Scenario::Dilation);
}

WorldlinesSettings ReadLinkView(const std::vector<linkform::Parameter>& parameters)
{
    using linkform::Find;
    linkform::RefuseUnknownNames(parameters, "the worldlines screen",
                                 {"scenario", "frame", "t", "v", "L", "d", "D", "aids"});

    Scenario scenario = Scenario::Dilation;
    if (const linkform::Parameter* chosen = Find(parameters, "scenario")) {
        std::vector<std::string> names;
        for (const ScenarioInfo& info : Scenarios())
            names.push_back(info.linkValue);
        scenario = Scenarios()[linkform::ReadChoice(*chosen, names, "the scenario")].scenario;
    }
    WorldlinesSettings settings = StartSettings(scenario);

    // A length of another scenario is a mistake in the link, not something to pass over.
    for (const Scenario owner : {Scenario::Contraction, Scenario::Simultaneity, Scenario::Twins}) {
        const linkform::Parameter* length = Find(parameters, LengthName(owner));
        if (length && owner != scenario)
            linkform::Refuse(*length, length->name + " is a parameter of " + InSentence(owner) +
                                          " only; this link shows " + InSentence(scenario) + ".");
    }
    for (const ParameterSpec& spec : ParametersOf(scenario)) {
        const linkform::Parameter* given = Find(parameters, spec.linkName);
        if (!given)
            continue;
        const double value = linkform::ReadNumber(
            *given, {spec.minimumHundredths, spec.maximumHundredths}, ParameterRangeText(spec));
        (spec.parameter == Parameter::Velocity ? settings.beta : settings.length) = value;
    }

    if (const linkform::Parameter* frame = Find(parameters, "frame")) {
        const std::vector<ViewFrame> frames = FramesOf(scenario);
        std::vector<std::string> names;
        for (const ViewFrame f : frames)
            names.push_back(InfoOf(f).linkValue);
        settings.frame =
            frames[linkform::ReadChoice(*frame, names, "the frame of " + InSentence(scenario))];
    }

    if (const linkform::Parameter* aids = Find(parameters, "aids")) {
        const std::vector<bool> named = linkform::ReadChoices(*aids, kAidNames);
        settings.aids.simultaneity = named[0];
        settings.aids.lightCones = named[1];
    }

    // The range of "now" follows from everything above.
    WorldlinesState probe;
    SettingsStep(probe, settings);
    settings.now = probe.range.low();
    if (const linkform::Parameter* t = Find(parameters, "t"))
        settings.now = linkform::ReadNumber(
            *t, {probe.range.lowHundredths, probe.range.highHundredths}, TimeRangeText(probe));
    return settings;
}

WorldlinesSettings ReadLink(std::string_view link)
{
    const linkform::LinkParts parts = linkform::SplitLink(link);
    if (parts.screen != kScreen)
        throw linkform::Refusal("“veltrano:" + parts.screen +
                                "” is a link to another screen, not to the worldlines screen.");
    return ReadLinkView(parts.parameters);
}

std::optional<std::string> OpenLink(WorldlinesState& state, std::string_view link)
{
    WorldlinesSettings settings;
    try {
        settings = ReadLink(link);
    } catch (const linkform::Refusal& refusal) {
        return std::string(refusal.what());
    }
    SettingsStep(state, settings);
    return std::nullopt;
}

std::string WriteLink(const WorldlinesSettings& settings)
{
    linkform::LinkWriter writer(kScreen);
    writer.add("scenario", InfoOf(settings.scenario).linkValue)
        .add("frame", InfoOf(settings.frame).linkValue)
        .add("t", linkform::NumberText(settings.now));
    if (const std::optional<ParameterSpec> length =
            FindParameter(settings.scenario, Parameter::Length))
        writer.add(length->linkName, linkform::NumberText(settings.length));
    writer.add("v", linkform::NumberText(settings.beta));
    std::string aids;
    if (settings.aids.simultaneity)
        aids = kAidNames[0];
    if (settings.aids.lightCones)
        aids += (aids.empty() ? "" : ",") + kAidNames[1];
    writer.add("aids", aids);
    return writer.text();
}

} // namespace worldlines
