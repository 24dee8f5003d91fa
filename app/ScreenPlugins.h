#pragma once

#include <QString>

class QWidget;
class SimulationFrame;

// Screens that live in plugins (see ScreenFactory), found in the plugin directory beside
// the program: ../lib/veltrano relative to the program, in a build tree as once installed.
namespace ScreenPlugins
{
// The relativistic momentum and energy screen's plugin file.
inline constexpr char kMomentumScreen[] = "veltrano_momentum_screen.so";
// The Doppler effects screen's plugin file.
inline constexpr char kDopplerScreen[] = "veltrano_doppler_screen.so";

// The directory the program takes its plugins from.
QString Directory();

// Makes the screen of the plugin `file` in `directory`, loading the plugin on first use; on
// failure returns null and says why in `failure`. A plugin, once loaded, stays loaded.
SimulationFrame* Create(const QString& directory, const char* file, QWidget* owner,
                        QString* failure);
// The screen of the plugin `file` in the program's plugin directory; when it cannot be
// loaded, tells the user why the `simulation` cannot open and returns null (the home screen
// then stays as it was).
SimulationFrame* CreateOrTell(const char* file, const QString& simulation, QWidget* owner);
} // namespace ScreenPlugins
