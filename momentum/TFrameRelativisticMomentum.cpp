#include "momentum/TFrameRelativisticMomentum.h"

#include "toolkit/OpenDocument.h"
#include "toolkit/ToolIcons.h"

#include <QLabel>
#include <QToolButton>

namespace
{
const QLatin1String
    kExplanationPath("/wp-content/uploads/2026/12/SRRelativisticMomentumAndEnergy.pdf");
}

TFrameRelativisticMomentum::TFrameRelativisticMomentum(QWidget* owner)
    : SimulationFrame(owner), SpeedButton1(new QToolButton(this))
{
    setObjectName(QStringLiteral("FrameRelativisticMomentum"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(MakeToolIcon(ToolIcon::Information));
    SpeedButton1->setIconSize(QSize(28, 28));
    SpeedButton1->setToolTip(QStringLiteral("Explanation of how this simulation works (pdf)"));
    SpeedButton1->resize(48, 48);
    connect(SpeedButton1, &QToolButton::clicked, this,
            &TFrameRelativisticMomentum::SpeedButton1Click);
    connect(this, &SimulationFrame::resized, this, &TFrameRelativisticMomentum::FrameResized);
    InitializeFrame();
}

void TFrameRelativisticMomentum::InitializeFrame()
{
    auto* note = new QLabel(QStringLiteral("Relativistic momentum and energy"), this);
    note->move(20, 20);
}

void TFrameRelativisticMomentum::FrameResized()
{
    SpeedButton1->move(width() - 5 - SpeedButton1->width(), -45);
}

void TFrameRelativisticMomentum::SpeedButton1Click()
{
    OpenDocument(WebsiteAddress() + kExplanationPath);
}
