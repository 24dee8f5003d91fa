/*
 * Builds, on its first call, the single list of simulations in menu order, where each entry holds
 * its key, the shared relativity heading, two texts, a flag and a maker taking the owner widget.
 * Three screens are constructed directly; the momentum and Doppler screens go through
 * ScreenPlugins::CreateOrTell, whose maker may return null.
 */
#include "app/Screens.h"

#include "app/ScreenPlugins.h"
#include "lorentz/LorentzScreen.h"
#include "rotations/RotationsScreen.h"
#include "worldlines/WorldlinesScreen.h"

// The screens with charts come from plugins, so that Qt Charts is loaded only when one of
// them is first opened; the others are part of the program.
const ScreenRegistry& Screens()
{
    // One string that every entry shares, built once along with the registry.
    static const QString relativity = QStringLiteral("Special Relativity");
    // A function-local static, built on the first call only; each later call gets the same list.
    static const ScreenRegistry screens = {
        {QStringLiteral("lorentz"), relativity,
         QStringLiteral("Lorentztransformations in the Minkowski spacetime"),
         QStringLiteral("Lorentztranformations in the Minkowski spacetime"), false,
         [](QWidget* owner) -> SimulationFrame* { return new LorentzScreen(owner); }},
        {QStringLiteral("momentum"), relativity, QStringLiteral("Relativistic Momentum and Energy"),
         QStringLiteral(u"Relativistic Momentum and Energy - Energy versus Mass: E = mc²"), true,
         [](QWidget* owner) {
             // Null when the plugin cannot be loaded, after the user has already been told why.
             return ScreenPlugins::CreateOrTell(ScreenPlugins::kMomentumScreen,
                                                QStringLiteral("momentum and energy"), owner);
         }},
        {QStringLiteral("doppler"), relativity,
         QStringLiteral("Classic and Relativistic Doppler effects"),
         QStringLiteral("Classic and Relativistic Dopplereffects"), false,
         [](QWidget* owner) {
             // Takes the same path as the momentum entry, with its own plugin file and wording.
             return ScreenPlugins::CreateOrTell(ScreenPlugins::kDopplerScreen,
                                                QStringLiteral("Doppler effects"), owner);
         }},
        {QStringLiteral("rotations"), relativity,
         QStringLiteral("Lorentz transformations as hyperbolic rotations"),
         QStringLiteral("Lorentztranformations and hyperbolic spacetime rotations"), false,
         [](QWidget* owner) -> SimulationFrame* { return new RotationsScreen(owner); }},
        {QStringLiteral("worldlines"), relativity,
         QStringLiteral("Time dilation, length contraction and the twin paradox"),
         QStringLiteral("Time dilation, length contraction and the twin paradox"), false,
         [](QWidget* owner) -> SimulationFrame* { return new WorldlinesScreen(owner); }},
    };
    // The entries live until the program ends.
    return screens;
}
