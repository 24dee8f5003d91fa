#pragma once

#include "screen/ScreenFactory.h"

#include <QObject>

// The plugin that carries the Doppler effects screen, and Qt Charts with it.
class DopplerScreenPlugin : public QObject, public ScreenFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELTRANO_SCREEN_FACTORY_IID)
    Q_INTERFACES(ScreenFactory)

public:
    SimulationFrame* CreateScreen(QWidget* owner) override;
};
