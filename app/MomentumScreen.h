#pragma once

#include <QString>

class QWidget;
class SimulationFrame;

// Makes the relativistic momentum and energy screen, or returns null when it cannot be had.
// The program keeps that screen, and Qt Charts with it, in a module of its own that is
// loaded the first time the screen is opened: the home screen's first frame never waits
// for the charts library. Builds that link the screen in (the tests) make it in place.
SimulationFrame* CreateMomentumFrame(QWidget* owner);

// The module's file, in a directory given relative to the program's own.
inline constexpr char kMomentumModuleFile[] = "libveltrano_momentum_screen.so";

// Loads the module from `directory` and makes the screen with it; on failure returns null
// and says why in `failure`.
SimulationFrame* LoadMomentumFrame(const QString& directory, QWidget* owner, QString* failure);
