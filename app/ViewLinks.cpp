/*
 * Converts between link text and a View, a variant holding the view of one of six screens, by
 * handing each screen's case to that screen's own reader and writer. ReadLink splits the link,
 * lets the named screen's reader check its parameters, and turns any Refusal thrown along the way
 * into a Reading with no view and no parameters, only the refusal's message. ScreenOf relies on
 * the variant's alternatives following Screen's order.
 */
#include "app/ViewLinks.h"

namespace viewlink
{

// ScreenOf casts the variant's index straight to Screen, so a new alternative must take the same
// place in View as its enumerator does in Screen.
static_assert(
    std::variant_size_v<View> == 6 &&
        std::is_same_v<
            std::variant_alternative_t<static_cast<std::size_t>(Screen::Worldlines), View>,
            worldlines::WorldlinesSettings>,
    "a view's index is its screen");

Screen ScreenOf(const View& view)
{
    return static_cast<Screen>(view.index());
}

View StartView(Screen screen)
{
    switch (screen) {
    case Screen::Home:
        return HomeView{};
    case Screen::Lorentz:
        return lorentz::StartView();
    case Screen::Momentum:
        return momentum::StartView();
    case Screen::Doppler:
        return doppler::StartView();
    case Screen::Rotations:
        return rotations::StartView();
    case Screen::Worldlines:
        return worldlines::StartView();
    }
    // Reached only for a value outside Screen's enumerators, since every enumerator returns above.
    return HomeView{};
}

Reading ReadLink(std::string_view link)
{
    Reading reading;
    try {
        const LinkParts parts = SplitLink(link);
        switch (parts.screen) {
        case Screen::Home:
            RefuseUnknownNames(parts.parameters, "the home screen", {});
            reading.view = HomeView{};
            break;
        case Screen::Lorentz:
            reading.view = lorentz::ReadLinkView(parts.parameters);
            break;
        case Screen::Momentum:
            reading.view = momentum::ReadLinkView(parts.parameters);
            break;
        case Screen::Doppler:
            reading.view = doppler::ReadLinkView(parts.parameters);
            break;
        case Screen::Rotations:
            reading.view = rotations::ReadLinkView(parts.parameters);
            break;
        case Screen::Worldlines:
            reading.view = worldlines::ReadLinkView(parts.parameters);
            break;
        }
        // Stored only after the screen's reader accepted them, so a refused link never leaves
        // parameters behind.
        reading.parameters = parts.parameters;
    } catch (const Refusal& refusal) {
        // The view may already have been set when the refusal was thrown; clearing it keeps a
        // refused reading from carrying a partial view.
        reading.view.reset();
        reading.parameters.clear();
        reading.problem = refusal.what();
    }
    return reading;
}

std::string WriteLink(const View& view)
{
    struct Writer {
        std::string operator()(const HomeView&) const { return LinkWriter(Screen::Home).text(); }
        std::string operator()(const lorentz::LinkView& v) const { return lorentz::WriteLink(v); }
        std::string operator()(const momentum::LinkView& v) const { return momentum::WriteLink(v); }
        std::string operator()(const doppler::LinkView& v) const { return doppler::WriteLink(v); }
        std::string operator()(const rotations::LinkView& v) const
        {
            return rotations::WriteLink(v);
        }
        std::string operator()(const worldlines::WorldlinesSettings& v) const
        {
            return worldlines::WriteLink(v);
        }
    };
    // std::visit calls the overload for the alternative held; an alternative added to View without
    // an overload here does not compile.
    return std::visit(Writer{}, view);
}

} // namespace viewlink
