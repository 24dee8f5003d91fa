#pragma once

#include "toolkit/SimulationFrame.h"

class QToolButton;

// The screen of the Lorentz transformations in the Minkowski spacetime simulation.
class TFrameLorentztransformations : public SimulationFrame
{
    Q_OBJECT

public:
    explicit TFrameLorentztransformations(QWidget* owner);

public Q_SLOTS:
    void FrameResized();
    void SpeedButton1Click();

private:
    void InitializeFrame();

    QToolButton* SpeedButton1;
};
