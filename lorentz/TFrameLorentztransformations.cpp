/*
 * Builds the Lorentz transformations frame: a static title label and an information button that
 * opens an explanatory PDF from the website. The constructor names and styles the button, connects
 * its click and the frame's resize signal, then calls InitializeFrame to add the label;
 * FrameResized keeps the button pinned near the right edge.
 */
#include "lorentz/TFrameLorentztransformations.h"

#include "toolkit/OpenDocument.h"
#include "toolkit/ToolIcons.h"

#include <QLabel>
#include <QToolButton>

namespace
{
const QLatin1String kExplanationPath(
    "/wp-content/uploads/2026/12/SRLorentzTransformationsInMinkowskiSpaceTime.pdf");
}

TFrameLorentztransformations::TFrameLorentztransformations(QWidget* owner)
    : SimulationFrame(owner), SpeedButton1(new QToolButton(this))
{
    setObjectName(QStringLiteral("FrameLorentztransformations"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(MakeToolIcon(ToolIcon::Information));
    SpeedButton1->setIconSize(QSize(28, 28));
    SpeedButton1->setToolTip(QStringLiteral("Explanation of how this simulation works (pdf)"));
    SpeedButton1->resize(48, 48);
    connect(SpeedButton1, &QToolButton::clicked, this,
            &TFrameLorentztransformations::SpeedButton1Click);
    connect(this, &SimulationFrame::resized, this, &TFrameLorentztransformations::FrameResized);
    InitializeFrame();
}

void TFrameLorentztransformations::InitializeFrame()
{
    auto* note = new QLabel(QStringLiteral("Lorentz transformations"), this);
    note->move(20, 20);
}

void TFrameLorentztransformations::FrameResized()
{
    // The x position is recomputed from the current width on each resize, keeping the button 5
    // pixels from the right edge; for example, width 800 gives 800 - 5 - 48 = 747.
    SpeedButton1->move(width() - 5 - SpeedButton1->width(), -45);
}

void TFrameLorentztransformations::SpeedButton1Click()
{
    // The path already starts with a slash, so it is appended to the site address as it is.
    OpenDocument(WebsiteAddress() + kExplanationPath);
}
