/*
 * Makes the diagram's text labels and places the eleven texts of the rest frame. MakePlotLabel
 * builds a fixed-size label from a PlotLabelLook. MakePointLabel makes a bold, auto-sized label
 * that follows a marker. RestFrameLook gives each RestFrameLabels member its look.
 * PlaceRestFrameLabels sets every label's position from the plot size, O and the frequency. Every
 * member of RestFrameLabels must hold a label before the texts are placed, since each one is
 * dereferenced.
 */
#include "diagram/RestFrameLabels.h"

#include "diagram/PlotPixels.h"
#include "widgets/PlotGrid.h"

namespace
{

using Extended = long double;

constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kCadetBlue = 0xFF5F9EA0;
constexpr QRgb kDarkMagenta = 0xFF8B008B;
// The spacetime screens' text size where no other size is asked for.
constexpr int kTextPixelSize = 11;

} // namespace

PlotLabel* MakePlotLabel(PlotGrid* plot, const char* objectName, const PlotLabelLook& look)
{
    auto* label = new PlotLabel(plot);
    label->setObjectName(QLatin1String(objectName));
    // The plot's font is the base, so family and other settings follow the plot; only size, weight
    // and slant come from the look.
    QFont font = plot->font();
    font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    label->setFont(font);
    label->setColor(QColor::fromRgba(look.color));
    label->setOpacity(look.opacity);
    label->setRotation(look.rotation);
    label->setAlignment(look.alignment);
    // A fixed box; text is placed inside it by the look's alignment, unlike a point label, which
    // sizes itself.
    label->setSize(QSizeF(look.width, look.height));
    label->setText(QString::fromUtf16(look.text));
    return label;
}

PlotLabel* MakePointLabel(PlotGrid* plot, const char* objectName, const QString& text,
                          SelectionPoint* point)
{
    auto* label = new PlotLabel(plot);
    label->setObjectName(QLatin1String(objectName));
    QFont font = plot->font();
    font.setBold(true);
    label->setFont(font);
    label->setColor(QColor::fromRgba(kDarkMagenta));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoSize(true);
    label->setText(text);
    // The label follows its marker, so it stays beside the event as the event is dragged.
    label->FollowPoint(point);
    return label;
}

PlotLabelLook RestFrameLook(PlotLabel* RestFrameLabels::*role)
{
    constexpr Qt::Alignment kCentred = Qt::AlignCenter;
    // Built once and searched by member pointer; region names have opacity 0.4 so they stay faint,
    // and the two elsewhere names are turned 270 and 90 degrees to run along the plot's sides.
    static const struct {
        PlotLabel* RestFrameLabels::*role;
        PlotLabelLook look;
    } looks[] = {
        {&RestFrameLabels::ctAxisName,
         {u"ct", 20, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {&RestFrameLabels::xAxisName,
         {u"x", 20, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {&RestFrameLabels::xUnitMark,
         {u"1", 20, 17, kTextPixelSize, false, false, kNavy, kCentred, 1.0, 0}},
        {&RestFrameLabels::ctUnitMark,
         {u"1", 20, 17, kTextPixelSize, false, false, kNavy, kCentred, 1.0, 0}},
        {&RestFrameLabels::frameName,
         {u"S", 30, 20, 18, true, true, kCadetBlue, Qt::AlignLeft | Qt::AlignVCenter, 1.0, 0}},
        {&RestFrameLabels::lightForwardName,
         {u"v=c", 30, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {&RestFrameLabels::lightBackwardName,
         {u"v=-c", 30, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {&RestFrameLabels::futureName,
         {u"Timelike - The Future", 150, 20, 14, false, false, kNavy, kCentred, 0.4, 0}},
        {&RestFrameLabels::pastName,
         {u"Timelike - The Past", 150, 20, 14, false, false, kNavy, kCentred, 0.4, 0}},
        {&RestFrameLabels::elsewhereLeftName,
         {u"Spacelike - Elsewhere", 180, 20, 14, false, false, kNavy, kCentred, 0.4, 270}},
        {&RestFrameLabels::elsewhereRightName,
         {u"Spacelike - Elsewhere", 150, 20, 14, false, false, kNavy, kCentred, 0.4, 90}},
    };
    for (const auto& entry : looks)
        if (entry.role == role)
            return entry.look;
    // A role not in the table gets empty text and a zero-sized box.
    return {u"", 0, 0, kTextPixelSize, false, false, kNavy, kCentred, 1.0, 0};
}

void PlaceRestFrameLabels(const RestFrameLabels& labels, QSize plotSize, QPointF origin,
                          float frequency)
{
    // Positions are worked out in long double and each is rounded once by SinglePoint, as the
    // model rounds.
    const Extended W = plotSize.width();
    const Extended H = plotSize.height();
    const auto F = frequency;
    const Extended OX = origin.x();
    const Extended OY = origin.y();

    // Example: a 584-pixel plot with O at (292, 292) puts v=c at (562, 10) and v=-c at (20, 10),
    // near the top corners the light lines run to.
    labels.lightForwardName->setPosition(SinglePoint(W / 2 + OX - 22, OY - H / 2 + 10));
    labels.lightBackwardName->setPosition(SinglePoint(OX - W / 2 + 20, OY - H / 2 + 10));
    labels.frameName->setPosition(SinglePoint(W / 2 + OX, OY - 10));
    // The unit marks sit one frequency from O along each axis: at 50 pixels per unit, x's 1 is at
    // (340, 277) and ct's at (290, 227).
    labels.xUnitMark->setPosition(SinglePoint(OX + F - 2, OY - 15));
    labels.ctUnitMark->setPosition(SinglePoint(OX - 2, OY - F - 15));
    labels.ctAxisName->setPosition(SinglePoint(OX, OY - H / 2 + 50));
    labels.xAxisName->setPosition(SinglePoint(W / 3 + OX, OY - 18));

    // Subtracting half a label's width centres its box on the x worked out: futureName, 150 wide,
    // starts at 292 − 75 = 217.
    const auto halfWidth = [](const PlotLabel* label) {
        return Extended(label->size().width()) / 2;
    };
    labels.futureName->setPosition(SinglePoint(OX - halfWidth(labels.futureName), OY - H / 2 - 20));
    labels.pastName->setPosition(SinglePoint(OX - halfWidth(labels.pastName), H / 2 + OY - 20));
    labels.elsewhereLeftName->setPosition(
        SinglePoint((OX - W / 2) - halfWidth(labels.elsewhereLeftName) + 20, OY - 16));
    labels.elsewhereRightName->setPosition(
        SinglePoint((W / 2 + OX) - halfWidth(labels.elsewhereRightName) - 50, OY + 10));
}
