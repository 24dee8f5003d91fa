/*
 * Makes the momentum screen in place, with no module loaded.
 */
#include "app/MomentumScreen.h"
#include "momentum/TFrameRelativisticMomentum.h"

SimulationFrame* CreateMomentumFrame(QWidget* owner)
{
    return new TFrameRelativisticMomentum(owner);
}
