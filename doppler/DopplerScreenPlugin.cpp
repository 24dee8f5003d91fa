/*
 * Builds a new Doppler effects screen for the owner the host passes.
 */
#include "doppler/DopplerScreenPlugin.h"

#include "doppler/DopplerScreen.h"

SimulationFrame* DopplerScreenPlugin::CreateScreen(QWidget* owner)
{
    return new DopplerScreen(owner);
}
