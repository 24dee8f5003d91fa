#pragma once

#include <QtPlugin>

class QWidget;
class SimulationFrame;

// What a screen plugin offers the main window: a way to make its screen. A screen that
// needs a large library of its own (Qt Charts) lives in a plugin, so the program loads that
// library only when the screen is first opened, never at start-up.
class ScreenFactory
{
public:
    virtual ~ScreenFactory() = default;

    // A new screen, owned by `owner` until the window gives it its place (see
    // SimulationFrame).
    virtual SimulationFrame* CreateScreen(QWidget* owner) = 0;
};

#define VELTRANO_SCREEN_FACTORY_IID "example.veltrano.ScreenFactory/1"
Q_DECLARE_INTERFACE(ScreenFactory, VELTRANO_SCREEN_FACTORY_IID)
