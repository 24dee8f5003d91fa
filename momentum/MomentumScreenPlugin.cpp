#include "momentum/MomentumScreenPlugin.h"

#include "momentum/TFrameRelativisticMomentum.h"

SimulationFrame* MomentumScreenPlugin::CreateScreen(QWidget* owner)
{
    return new TFrameRelativisticMomentum(owner);
}
