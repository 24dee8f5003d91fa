// The entry of the module that carries the momentum screen and Qt Charts; the program
// resolves it by name when the screen is first opened.
#include "momentum/TFrameRelativisticMomentum.h"

extern "C" Q_DECL_EXPORT SimulationFrame* VeltranoCreateMomentumFrame(QWidget* owner)
{
    return new TFrameRelativisticMomentum(owner);
}
