/*
 * Builds a new momentum screen for the given owner widget.
 */
#include "momentum/MomentumScreenPlugin.h"

#include "momentum/MomentumScreen.h"

SimulationFrame* MomentumScreenPlugin::CreateScreen(QWidget* owner)
{
    return new MomentumScreen(owner);
}
