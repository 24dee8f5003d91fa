#pragma once

#include "toolkit/SimulationFrame.h"

class QToolButton;

// The screen of the Relativistic momentum and energy simulation.
class TFrameRelativisticMomentum : public SimulationFrame
{
    Q_OBJECT

public:
    explicit TFrameRelativisticMomentum(QWidget* owner);

public Q_SLOTS:
    void FrameResized();
    void SpeedButton1Click();

private:
    void InitializeFrame();

    QToolButton* SpeedButton1;
};
