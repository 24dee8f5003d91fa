/*
 * A Qt screen that wires the generated layout to one RotationsState and redraws the Minkowski
 * diagram from it. Slider moves go to changeRapidity, drags and typed or linked events to
 * showPlacedEvent, aid buttons to showAids and resizes to layOut; each of these ends in
 * updateDiagram, which places the tick anchors and labels and asks for a repaint. Painting has two
 * layers. drawHyperbolae feeds the plot's kept drawing with the calibration hyperbolae and E's
 * hyperbola, and it is refreshed only when size, origin or E change; drawDiagram paints the
 * sector, axes and projection lines on every repaint. A link sets the controls themselves and then
 * places E.
 */
#include "rotations/RotationsScreen.h"

#include "common/DisplayFormats.h"
#include "common/ViewLink.h"
#include "diagram/DiagramAidsPainter.h"
#include "diagram/MinkowskiDiagram.h"
#include "diagram/PlotPixels.h"
#include "figures/FigureActions.h"
#include "rotations/RotationPicture.h"
#include "rotations/RotationsLink.h"
#include "rotations/RotationsModel.h"
#include "ui_RotationsScreen.h"
#include "widgets/ModelText.h"
#include "widgets/ScreenText.h"
#include "widgets/StringGrid.h"
#include "widgets/TrackBar.h"
#include "widgets/TypedSliderValue.h"

#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

using namespace rotations;
using Extended = long double;

// Opaque ARGB values; the alpha byte is FF.
constexpr QRgb kCrimson = 0xFFDC143C;
constexpr QRgb kDarkMagenta = 0xFF8B008B;
constexpr QRgb kDarkOrange = 0xFFFF8C00;
constexpr QRgb kDarkSlateGray = 0xFF2F4F4F;

// One pixel size shared by the screen's chrome and its small diagram labels.
constexpr int kTextPixelSize = 11;
// Half the length of a tick mark across its axis, in pixels.
constexpr Extended kTickHalfLength = 5;

// Converts the model's pixel points one by one, keeping their order.
QPolygonF Polyline(const std::vector<PixelPoint>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PixelPoint& point : points)
        polygon << ToPointF(point);
    return polygon;
}

// Where the ray from `from` through `through` leaves the rectangle, `inset` pixels inside.
QPointF ExitPoint(const QRectF& bounds, const QPointF& from, const QPointF& through,
                  double inset = 0)
{
    // The inset shrinks the box on every side, so labels placed at the exit point sit inside the
    // plot.
    const QRectF box = bounds.adjusted(inset, inset, -inset, -inset);
    const QPointF d = through - from;
    // For each direction component that is not zero, t is where the ray meets the side it heads
    // towards, and the smallest t is the first side reached. In a 100 × 100 box, from (50, 50)
    // through (60, 50) gives t = 5 and the point (100, 50). If through equals from, t stays
    // infinite and from is returned.
    double t = std::numeric_limits<double>::infinity();
    if (d.x() > 0)
        t = std::min(t, (box.right() - from.x()) / d.x());
    else if (d.x() < 0)
        t = std::min(t, (box.left() - from.x()) / d.x());
    if (d.y() > 0)
        t = std::min(t, (box.bottom() - from.y()) / d.y());
    else if (d.y() < 0)
        t = std::min(t, (box.top() - from.y()) / d.y());
    return std::isfinite(t) ? from + d * t : from;
}

// Moves one label off another it covers, the shorter way, so the names of S' and S''
// stay readable where their axes crowd towards a light line.
void KeepApart(const PlotLabel* fixed, PlotLabel* moved)
{
    const QRectF still(fixed->position(), fixed->size());
    const QRectF box(moved->position(), moved->size());
    if (!still.intersects(box))
        return;
    // The moved label is pushed towards the side its centre already lies on. dx and dy are the
    // shifts that would clear the overlap horizontally and vertically, and the smaller one is used
    // plus a 2 px gap.
    const bool right = box.center().x() >= still.center().x();
    const bool below = box.center().y() >= still.center().y();
    const double dx = right ? still.right() - box.left() : still.left() - box.right();
    const double dy = below ? still.bottom() - box.top() : still.top() - box.bottom();
    constexpr double kGap = 2;
    if (std::fabs(dx) < std::fabs(dy))
        moved->setPosition(box.topLeft() + QPointF(dx + (right ? kGap : -kGap), 0));
    else
        moved->setPosition(box.topLeft() + QPointF(0, dy + (below ? kGap : -kGap)));
}

QString Shown(const QLineEdit* edit)
{
    // What the field currently displays, with runs of whitespace collapsed, whether or not it
    // matches the model.
    return edit->text().simplified();
}

} // namespace

RotationsScreen::RotationsScreen(QWidget* owner)
    : SimulationFrame(owner), ui(std::make_unique<Ui::RotationsScreen>())
{
    // Must run first: every ui member read below is created here.
    ui->setupUi(this);
    // The layout names its widgets by what they show; the code reads them by role.
    rapiditySlider = ui->rapiditySlider;
    secondRapiditySlider = ui->secondRapiditySlider;
    secondFrameCheck = ui->secondFrameCheck;
    rotationCheck = ui->rotationCheck;
    rapidityTexts = {ui->rapidityText,       ui->betaText,       ui->gammaText,
                     ui->betaGammaText,      ui->dopplerText,    ui->sectorAreaText,
                     ui->secondRapidityText, ui->secondBetaText, ui->totalRapidityText,
                     ui->compositionText,    ui->classicSumText};
    eventTexts = {ui->eventCtText,     ui->eventXText,        ui->eventCtPrimeText,
                  ui->eventXPrimeText, ui->eventCtSecondText, ui->eventXSecondText,
                  ui->intervalText};
    boostMatrix = ui->boostMatrix;
    rotationMatrix = ui->rotationMatrix;
    rotationPanel = ui->rotationPanel;
    rotationPicture = ui->rotationPicture;
    sectorNote = ui->sectorNote;
    toolBar = ui->ToolBar1;
    movingGridButton = ui->showMovingGridButton;
    simultaneityButton = ui->showSimultaneityButton;
    lightConesButton = ui->showLightConesButton;
    controlColumn = ui->Panel1;
    markerE = ui->eventE;
    ctPrimeTicks = {ui->ctPrimeTick1, ui->ctPrimeTick2};
    xPrimeTicks = {ui->xPrimeTick1, ui->xPrimeTick2};
    ctSecondTick = ui->ctSecondTick1;
    xSecondTick = ui->xSecondTick1;
    diagram = std::make_unique<MinkowskiDiagram>(MinkowskiDiagram::Parts{
        this, ui->Panel2, ui->rotationDiagram, ui->originPoint, {ui->Line1, ui->Line2}});

    connect(this, &SimulationFrame::resized, this, &RotationsScreen::layOut);
    // Both sliders feed one slot, which reads both values each time, so moving either one
    // recomputes E′ and E″.
    connect(rapiditySlider, &TrackBar::tracking, this, &RotationsScreen::changeRapidity);
    connect(secondRapiditySlider, &TrackBar::tracking, this, &RotationsScreen::changeRapidity);
    connect(secondFrameCheck, &QCheckBox::toggled, this, &RotationsScreen::toggleSecondFrame);
    connect(rotationCheck, &QCheckBox::toggled, this, &RotationsScreen::toggleRotation);
    // Repainted every time: sector, axes and E's lines, which move with the rapidity.
    connect(diagram->plot(), &PlotGrid::paint, this, &RotationsScreen::drawDiagram);
    // The calibration hyperbolae stay put whatever the rapidity: kept with the grid's lines.
    connect(diagram->plot(), &PlotGrid::paintFixed, this, &RotationsScreen::drawHyperbolae);
    connect(diagram.get(), &MinkowskiDiagram::aidsChosen, this, &RotationsScreen::showAids);
    // The second aid slot gets no button on this screen.
    diagram->offerAids({movingGridButton, nullptr, simultaneityButton, lightConesButton},
                       &state_.overlay);
    diagram->describe(
        QStringLiteral("Lorentz transformations as hyperbolic rotations: spacetime diagram"),
        QStringLiteral("rotations-diagram"), [this] { return diagramInWords(); });
    FigureActions::Attach(
        rotationPicture,
        QStringLiteral("Lorentz transformations as hyperbolic rotations: circular rotation"),
        QStringLiteral("rotations-circle"),
        [this] { return rotationPicture->accessibleDescription(); });
    MinkowskiDiagram::showMatrices({boostMatrix, rotationMatrix});

    // The same text size and width as the Lorentz screen, whose layout this one follows.
    Chrome chrome;
    chrome.toolBar = toolBar;
    chrome.explanationButton = ui->SpeedButton1;
    chrome.textPixelSize = kTextPixelSize;
    chrome.textStretch = QFont::SemiCondensed;
    chrome.adoptsCursor = false;
    // Chrome comes first, then the labels that buildDiagram creates, then the typable readouts,
    // and last the start state, whose updateDiagram positions those labels and writes those
    // fields.
    setUpChrome(chrome);
    buildDiagram();
    makeReadoutsTypable();
    showStartState();
}

RotationsScreen::~RotationsScreen() = default;

QWidget* RotationsScreen::MainFigure() const
{
    return diagram->plot();
}

QString RotationsScreen::link() const
{
    // Built from the model's state and the checkboxes rather than from the readout texts, so
    // half-typed input never reaches a link.
    return ModelText(
        WriteLink(ViewOf(state_, secondFrameCheck->isChecked(), rotationCheck->isChecked())));
}

bool RotationsScreen::showLink(const std::vector<viewlink::Parameter>& parameters)
{
    LinkView view;
    try {
        // A refused link returns before any control is touched, so the screen keeps its previous
        // view.
        view = ReadLinkView(parameters);
    } catch (const viewlink::Refusal&) {
        return false;
    }
    // Through the controls, as a user would set them, so that everything they drive follows.
    rapiditySlider->setValue(view.rapidity);
    secondRapiditySlider->setValue(view.secondRapidity);
    secondFrameCheck->setChecked(view.secondFrameShown);
    rotationCheck->setChecked(view.rotationShown);
    const std::pair<QToolButton*, bool> aids[] = {
        {movingGridButton, view.aids.movingGrid},
        {simultaneityButton, view.aids.simultaneity},
        {lightConesButton, view.aids.lightCones},
    };
    // The buttons are matched to the aids by position in this table.
    for (const auto& [button, shown] : aids)
        button->setChecked(shown);
    // Taken as given, like a typed event: a link's event is never snapped.
    showPlacedEvent(spacetime::PlaceTypedEvent(view.eventE));
    return true;
}

void RotationsScreen::makeReadoutsTypable()
{
    // Typing into E's S fields writes state_.eventE and then goes through showPlacedEvent, like a
    // drag.
    diagram->makeTypable(
        eventTexts.ct, eventTexts.x, &state_.eventE,
        [this](const spacetime::SpacetimeEvent& placed) { showPlacedEvent(placed); });
    // Tab goes down the column through E's fields to its marker; each rapidity's readout,
    // which takes a typed rapidity, comes straight after its slider.
    setTabOrder(secondFrameCheck, eventTexts.ct);
    setTabOrder(eventTexts.ct, eventTexts.x);
    // After x comes E's marker, so the keyboard reaches the draggable event straight after its
    // coordinates.
    setTabOrder(eventTexts.x, markerE);
    const SliderWords rapidity = {QStringLiteral("φ₁ = "), QString(), QStringLiteral("a rapidity"),
                                  QStringLiteral("rapidities"), QString()};
    new TypedSliderValue(qobject_cast<ReadoutEdit*>(rapidityTexts.rapidity), rapiditySlider,
                         rapidity);
    // A copy of the first slider's words that differs only in its prefix.
    SliderWords secondRapidity = rapidity;
    secondRapidity.prefix = QStringLiteral("φ₂ = ");
    new TypedSliderValue(qobject_cast<ReadoutEdit*>(rapidityTexts.secondRapidity),
                         secondRapiditySlider, secondRapidity);
}

void RotationsScreen::buildDiagram()
{
    // Placed by updateDiagram through placeRestFrameNames, with the other rest-frame texts.
    diagram->nameOrigin("originName", QStringLiteral("O"));
    // E lands where the rule every spacetime diagram shares puts it.
    diagram->addEvent(
        markerE, "eventName", QStringLiteral("E"),
        [this](PixelPoint proposed) { return placeEvent(proposed); },
        [this] { return eventInWords(); });

    // The rest frame's texts look as on the Lorentz screen; the hyperbolae are named in
    // their own slate grey, each moving frame in its axes' colour.
    const MinkowskiDiagram::RestFrameNames restFrame = {
        "ctAxisName",    "xAxisName",         "xUnitMark",         "ctUnitMark",
        "restFrameName", "lightForwardName",  "lightBackwardName", "futureName",
        "pastName",      "elsewhereLeftName", "elsewhereRightName"};
    diagram->nameRestFrameAxes(restFrame);
    diagram->nameRestFrameRegions(restFrame);

    constexpr Qt::Alignment kCentred = Qt::AlignCenter;
    // Each row names a layout label, the DiagramLabels member that receives it, and its look. The
    // loop below stores every created label through that member pointer.
    static const struct {
        const char* name;
        PlotLabel* DiagramLabels::*role;
        PlotLabelLook look;
    } moving[] = {
        {"movingFrameName",
         &DiagramLabels::movingFrameName,
         {u"S′", 30, 20, 18, true, true, kCrimson, kCentred, 1.0, 0}},
        {"ctPrimeAxisName",
         &DiagramLabels::ctPrimeAxisName,
         {u"ct′", 24, 20, kTextPixelSize, true, true, kCrimson, kCentred, 1.0, 0}},
        {"xPrimeAxisName",
         &DiagramLabels::xPrimeAxisName,
         {u"x′", 24, 20, kTextPixelSize, true, true, kCrimson, kCentred, 1.0, 0}},
        {"secondFrameName",
         &DiagramLabels::secondFrameName,
         {u"S″", 30, 20, 18, true, true, kDarkOrange, kCentred, 1.0, 0}},
        {"ctSecondAxisName",
         &DiagramLabels::ctSecondAxisName,
         {u"ct″", 24, 20, kTextPixelSize, true, true, kDarkOrange, kCentred, 1.0, 0}},
        {"xSecondAxisName",
         &DiagramLabels::xSecondAxisName,
         {u"x″", 24, 20, kTextPixelSize, true, true, kDarkOrange, kCentred, 1.0, 0}},
        {"sinhProjection",
         &DiagramLabels::sinhProjection,
         {u"sinh φ₁ = βγ", 90, 17, kTextPixelSize, false, true, kCrimson, kCentred, 1.0, 0}},
        {"coshProjection",
         &DiagramLabels::coshProjection,
         {u"cosh φ₁ = γ", 80, 17, kTextPixelSize, false, true, kCrimson,
          Qt::AlignRight | Qt::AlignVCenter, 1.0, 0}},
    };
    for (const auto& entry : moving)
        labels.*entry.role = diagram->addLabel(entry.name, entry.look);

    // The future branches are named by their interval, the first in full; the right
    // branches by its sign and size.
    static const char* const timelikeNames[] = {"timelikeHyperbola1", "timelikeHyperbola2",
                                                "timelikeHyperbola3"};
    static const char* const spacelikeNames[] = {"spacelikeHyperbola1", "spacelikeHyperbola2",
                                                 "spacelikeHyperbola3"};
    static const char16_t* const timelike[] = {u"Δs² = −1", u"−4", u"−9"};
    static const char16_t* const spacelike[] = {u"+1", u"+4", u"+9"};
    // Three of each: index n names the hyperbolae of semi-axis n + 1 that refreshHyperbolae draws.
    for (int n = 0; n < 3; ++n) {
        labels.timelikeHyperbolae[n] = diagram->addLabel(
            timelikeNames[n], {timelike[n], 70, 16, kTextPixelSize, false, false, kDarkSlateGray,
                               Qt::AlignLeft | Qt::AlignVCenter, 1.0, 0});
        labels.spacelikeHyperbolae[n] = diagram->addLabel(
            spacelikeNames[n], {spacelike[n], 30, 16, kTextPixelSize, false, false, kDarkSlateGray,
                                Qt::AlignLeft | Qt::AlignVCenter, 1.0, 0});
    }
    MinkowskiDiagram::hideAnchors({ctPrimeTicks[0], ctPrimeTicks[1], xPrimeTicks[0], xPrimeTicks[1],
                                   ctSecondTick, xSecondTick});
}

void RotationsScreen::showStartState()
{
    // StoreStartState supplies E; changeRapidity then replaces its rapidities with the sliders'
    // values.
    StoreStartState(state_);
    // The sliders start where the layout puts them; the state follows them from here on.
    changeRapidity();
    // Writes E's S fields as well, which changeRapidity leaves alone.
    showEventReadouts();
    // Called directly because QCheckBox::toggled fires only on a change, so the checkboxes'
    // initial states would otherwise never be applied.
    toggleSecondFrame();
    toggleRotation();
}

void RotationsScreen::changeRapidity()
{
    // Rounds both slider values and recomputes E′ and E″ before any text or drawing reads them.
    RapidityStep(state_, rapiditySlider->value(), secondRapiditySlider->value());
    const RapidityTexts texts = RapidityReadouts(state_);
    // Each edit is paired with its text, so the order here does not need to match the struct's.
    const std::pair<QLineEdit*, const std::string*> shown[] = {
        {rapidityTexts.rapidity, &texts.rapidity},
        {rapidityTexts.beta, &texts.beta},
        {rapidityTexts.gamma, &texts.gamma},
        {rapidityTexts.betaGamma, &texts.betaGamma},
        {rapidityTexts.doppler, &texts.doppler},
        {rapidityTexts.sectorArea, &texts.sectorArea},
        {rapidityTexts.secondRapidity, &texts.secondRapidity},
        {rapidityTexts.secondBeta, &texts.secondBeta},
        {rapidityTexts.totalRapidity, &texts.totalRapidity},
        {rapidityTexts.composition, &texts.composition},
        {rapidityTexts.classicSum, &texts.classicSum},
    };
    for (const auto& [edit, text] : shown)
        edit->setText(ModelText(*text));
    // Crimson where the classical sum claims the speed of light or more, which no composed
    // velocity ever reaches.
    SetTextColour(rapidityTexts.classicSum,
                  texts.classicSumReachesLight
                      ? QColor::fromRgba(kCrimson)
                      : QColor::fromRgba(palette().color(QPalette::Text).rgba()));

    const std::pair<StringGrid*, MatrixTexts> matrices[] = {
        {boostMatrix, BoostMatrixTexts(state_)},
        {rotationMatrix, RotationMatrixTexts(state_)},
    };
    // SetCells takes column then row: cells[1], row 0 column 1, goes to (1, 0).
    for (const auto& [grid, cells] : matrices) {
        grid->SetCells(0, 0, ModelText(cells[0]));
        grid->SetCells(1, 0, ModelText(cells[1]));
        grid->SetCells(0, 1, ModelText(cells[2]));
        grid->SetCells(1, 1, ModelText(cells[3]));
    }
    // The circle picture turns by the same number taken as radians.
    rotationPicture->setAngle(state_.rapidity);
    rotationPicture->setAccessibleDescription(
        QStringLiteral("Both axes turned by %1 rad; the shaded circular sector has the area %2.")
            .arg(ModelText(FormatFixed(state_.rapidity, 5, 2)),
                 ModelText(FormatFixed(Extended(state_.rapidity) / 2, 6, 4))));
    // E's S coordinates do not depend on the rapidity, so only the moving-frame fields and the
    // interval are rewritten, which leaves the ct and x fields as the user last saw or typed them.
    showEventReadouts(true);
    updateDiagram();
}

void RotationsScreen::toggleSecondFrame()
{
    // The S″ names are hidden by opacity, and drawDiagram skips its axes on the same check; the
    // redraw makes both take effect.
    const qreal opacity = secondFrameCheck->isChecked() ? 1.0 : 0.0;
    for (PlotLabel* label :
         {labels.secondFrameName, labels.ctSecondAxisName, labels.xSecondAxisName})
        label->setOpacity(opacity);
    diagram->redraw();
}

void RotationsScreen::toggleRotation()
{
    rotationPanel->setVisible(rotationCheck->isChecked());
}

PixelPoint RotationsScreen::placeEvent(PixelPoint proposed)
{
    // The shared placement rule may snap E, and the marker takes the returned pixel rather than
    // the proposed one.
    const spacetime::PlacedEvent placed =
        PlaceEvent(state_, proposed, diagram->origin(), diagram->frequency());
    showPlacedEvent(placed.event);
    return placed.pixel;
}

void RotationsScreen::showPlacedEvent(const spacetime::SpacetimeEvent& placed)
{
    // Store, boost, then show: the readouts and diagram read E′ and E″, which EventStep refreshes.
    state_.eventE = placed;
    EventStep(state_);
    showEventReadouts();
    updateDiagram();
}

void RotationsScreen::showEventReadouts(bool inMovingFrames)
{
    const EventTexts texts = EventReadouts(state_);
    if (!inMovingFrames) {
        eventTexts.ct->setText(ModelText(texts.ct));
        eventTexts.x->setText(ModelText(texts.x));
    }
    eventTexts.ctPrime->setText(ModelText(texts.ctPrime));
    eventTexts.xPrime->setText(ModelText(texts.xPrime));
    eventTexts.ctSecond->setText(ModelText(texts.ctSecond));
    eventTexts.xSecond->setText(ModelText(texts.xSecond));
    eventTexts.interval->setText(ModelText(texts.interval));
}

void RotationsScreen::updateDiagram()
{
    // F is pixels per unit, and O is where the diagram puts the origin for this update.
    const float F = diagram->frequency();
    const PixelPoint O = diagram->centreOrigin();
    const Extended OX = O.X;
    const Extended OY = O.Y;
    // Fills the tick anchors in state_ before the anchor widgets and the axis labels below read
    // them.
    AxisStep(state_, O, F);
    for (int n = 0; n < 2; ++n) {
        ctPrimeTicks[n]->setPosition(ToPointF(state_.ctPrimeTicks[n]));
        xPrimeTicks[n]->setPosition(ToPointF(state_.xPrimeTicks[n]));
    }
    ctSecondTick->setPosition(ToPointF(state_.ctSecondTick));
    xSecondTick->setPosition(ToPointF(state_.xSecondTick));
    diagram->showEvent(markerE, state_.eventE, O);
    OverlayStep(state_, diagram->area(O));
    refreshHyperbolae();
    // The kept drawing holds E's hyperbola, so it is rebuilt when E differs from the event it was
    // last drawn for, as recorded in drawHyperbolae.
    if (state_.eventE.ct != hyperbolaEventE_.ct || state_.eventE.x != hyperbolaEventE_.x)
        diagram->plot()->refreshFixedDrawing();

    diagram->placeRestFrameNames(O);
    const auto halfWidth = [](const PlotLabel* label) {
        return Extended(label->size().width()) / 2;
    };

    // Each hyperbola is named above its future branch left of the ct axis, clear of the
    // projection of ct' onto it, and below the x axis on its right branch.
    for (int n = 0; n < 3; ++n) {
        // Parameter t = −0.8/a on the future branch, so the point is (ct, x) = (a cosh t, a sinh
        // t). x = a sinh(−0.8/a) is about −0.89, −0.82 and −0.81 for a = 1, 2, 3, which lines the
        // three names up in a column left of the ct axis.
        const Extended a = n + 1;
        const Extended future = -0.8L / a;
        labels.timelikeHyperbolae[n]->setPosition(
            SinglePoint(OX + a * std::sinh(future) * F + 4, OY - a * std::cosh(future) * F - 18));
        // t = 0.3/a on the right branch, with ct taken negative by adding in pixel y. For a = 1
        // the name sits at x ≈ 1.045, about 0.3 units below the x axis.
        const Extended right = 0.3L / a;
        labels.spacelikeHyperbolae[n]->setPosition(
            SinglePoint(OX + a * std::cosh(right) * F + 3, OY + a * std::sinh(right) * F));
    }

    // Each frame's axis names sit where the ray through its first tick leaves the plot.
    placeAxisLabels(labels.ctPrimeAxisName, labels.xPrimeAxisName, labels.movingFrameName,
                    state_.ctPrimeTicks[0], state_.xPrimeTicks[0]);
    placeAxisLabels(labels.ctSecondAxisName, labels.xSecondAxisName, labels.secondFrameName,
                    state_.ctSecondTick, state_.xSecondTick);
    // Both frames' labels are placed before any is moved. S′ names stay put and S″ names give way;
    // the last call then moves x″ off the already-shifted S″ name.
    KeepApart(labels.movingFrameName, labels.secondFrameName);
    KeepApart(labels.ctPrimeAxisName, labels.ctSecondAxisName);
    KeepApart(labels.xPrimeAxisName, labels.xSecondAxisName);
    KeepApart(labels.secondFrameName, labels.xSecondAxisName);

    // The unit tick of ct' projected onto the S axes: sinh phi on x, cosh phi on ct.
    const QPointF tip = ToPointF(state_.ctPrimeTicks[0]);
    const QRectF inside = QRectF(diagram->plot()->rect());
    // With φ₁ ≥ 0 the ct′ tick lies right of the ct axis, so the cosh label goes on the axis'
    // left, right-aligned, clear of the dotted line.
    const bool right = state_.rapidity >= 0;
    // Each projection's foot shares one coordinate with the tick, so its label is shown only while
    // that coordinate is on the plot.
    const bool xFootShown = tip.x() >= inside.left() && tip.x() <= inside.right();
    const bool ctFootShown = tip.y() >= inside.top() && tip.y() <= inside.bottom();
    labels.sinhProjection->setOpacity(xFootShown ? 1.0 : 0.0);
    labels.coshProjection->setOpacity(ctFootShown ? 1.0 : 0.0);
    // Centred under the foot on the x axis, 4 px below it.
    labels.sinhProjection->setPosition(
        SinglePoint(Extended(tip.x()) - halfWidth(labels.sinhProjection), OY + 4));
    labels.coshProjection->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) |
                                        Qt::AlignVCenter);
    labels.coshProjection->setPosition(SinglePoint(
        right ? OX - 2 * halfWidth(labels.coshProjection) - 4 : OX + 4, Extended(tip.y()) - 8));
    // The sector's tip is the unit tick; past the plot's edge part of the area is cut off.
    sectorNote->setVisible(!inside.contains(tip));

    diagram->redraw();
}

void RotationsScreen::placeAxisLabels(PlotLabel* ctName, PlotLabel* xName, PlotLabel* frameName,
                                      const PixelPoint& ctTick, const PixelPoint& xTick)
{
    const QRectF bounds = QRectF(diagram->plot()->rect());
    const QPointF origin = ToPointF(diagram->origin());
    const auto place = [&](PlotLabel* label, const PixelPoint& tick, double inset) {
        // The 14 px inset passed by the callers keeps the centred name from straddling the plot's
        // edge.
        const QPointF end = ExitPoint(bounds, origin, ToPointF(tick), inset);
        const QSizeF size = label->size();
        label->setPosition(
            SinglePoint(end.x() - size.width() / 2, Extended(end.y()) - size.height() / 2));
        return end;
    };
    place(ctName, ctTick, 14);
    const QPointF xEnd = place(xName, xTick, 14);
    // The frame is named beside the end of its x axis, away from the ct axis' name.
    const QSizeF size = frameName->size();
    // The frame name is put 16 px on the far side of the x-axis end from its vertical side
    // relative to O, and clamped horizontally to the plot's width.
    const double below = xEnd.y() < origin.y() ? 16 : -16;
    frameName->setPosition(
        SinglePoint(std::clamp(xEnd.x() - size.width() / 2, 0.0, bounds.width() - size.width()),
                    Extended(xEnd.y()) + below - size.height() / 2));
}

void RotationsScreen::refreshHyperbolae()
{
    PlotGrid* plot = diagram->plot();
    const QPointF origin = ToPointF(diagram->origin());
    // The cached polylines depend only on plot size and origin, so the rapidity and E never
    // trigger a rebuild here.
    if (plot->size() == hyperbolaeSize_ && origin == hyperbolaeOrigin_)
        return;
    // Drawn where O was: the plot's kept picture of them is made again.
    if (!hyperbolaeSize_.isEmpty())
        plot->refreshFixedDrawing();
    hyperbolaeSize_ = plot->size();
    hyperbolaeOrigin_ = origin;
    hyperbolae_.clear();
    const float F = diagram->frequency();
    const PixelPoint O = diagram->origin();
    // Half the larger side in units, plus 0.1 so the branches run past the plot's edges: a 600 ×
    // 400 plot at 100 px per unit gives 3.1.
    const Extended reach = Extended(std::max(plot->width(), plot->height())) / 2 / F + 0.1L;
    // Twelve polylines: three semi-axes times four branches. A semi-axis larger than reach gives
    // an empty polyline.
    for (const Extended a : {1.0L, 2.0L, 3.0L})
        for (const Branch branch : {Branch::Future, Branch::Past, Branch::Right, Branch::Left})
            hyperbolae_.push_back(Polyline(HyperbolaPoints(a, branch, O, F, reach)));
}

void RotationsScreen::showAids(const spacetime::DiagramAids& aids)
{
    state_.aids = aids;
    // Aids change the overlay and possibly the snapping rule, so the whole diagram is updated.
    updateDiagram();
}

void RotationsScreen::drawHyperbolae(QPainter* canvas, const QRectF& bounds)
{
    // Refreshed first, so a paint that comes before any updateDiagram after a resize still uses
    // polylines fitted to the current size.
    refreshHyperbolae();
    DiagramLinePainter lines(*canvas);
    const QPen hyperbolaPen(QColor::fromRgba(kDarkSlateGray), 1.0);
    for (const QPolygonF& branch : hyperbolae_)
        lines.Draw(hyperbolaPen, branch);

    // E's own hyperbola.
    hyperbolaEventE_ = state_.eventE;
    const QPen pen(QColor::fromRgba(kDarkMagenta), 1.0, Qt::DashLine, Qt::FlatCap);
    const float F = diagram->frequency();
    const PixelPoint O = diagram->origin();
    const EventCurve curve = EventHyperbola(state_.eventE);
    // An event on the light lines has no hyperbola, so it is drawn as the two diagonals of the
    // bounds.
    if (curve.onLightLines) {
        lines.Draw(pen, QLineF(bounds.topLeft(), bounds.bottomRight()));
        lines.Draw(pen, QLineF(bounds.topRight(), bounds.bottomLeft()));
    } else {
        // Computed from the paint bounds, like the calibration reach, so E's branch also runs past
        // the edges.
        const Extended reach = Extended(std::max(bounds.width(), bounds.height())) / 2 / F + 0.1L;
        lines.Draw(pen, Polyline(HyperbolaPoints(curve.semiAxis, curve.branch, O, F, reach)));
    }
}

void RotationsScreen::drawDiagram(QPainter* canvas, const QRectF& bounds)
{
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing);
    const float F = diagram->frequency();
    const PixelPoint O = diagram->origin();
    const QPointF origin = ToPointF(O);

    QColor sectorFill = QColor::fromRgba(kCrimson);
    // A translucent fill painted before the axes, so the axes stay visible across the sector.
    sectorFill.setAlphaF(0.25f);
    QPainterPath sector;
    sector.addPolygon(Polyline(SectorOutline(state_, O, F)));
    sector.closeSubpath();
    canvas->fillPath(sector, sectorFill);

    DiagramLinePainter lines(*canvas);
    QPen pen;
    pen.setCapStyle(Qt::FlatCap);
    const auto drawAxes = [&](QRgb colour, const PixelPoint& ctTick, const PixelPoint& xTick,
                              std::initializer_list<PixelPoint> ticks) {
        pen.setColor(QColor::fromRgba(colour));
        pen.setWidthF(1.5);
        pen.setStyle(Qt::SolidLine);
        for (const PixelPoint& along : {ctTick, xTick}) {
            const QPointF through = ToPointF(along);
            // Each axis is a full line through O, from where the opposite ray leaves the bounds to
            // where the ray through the tick leaves them.
            lines.Draw(pen, QLineF(ExitPoint(bounds, origin, origin - (through - origin)),
                                   ExitPoint(bounds, origin, through)));
        }
        // A tick crosses its axis at right angles on the screen.
        for (const PixelPoint& tick : ticks) {
            const QPointF at = ToPointF(tick);
            QPointF along = at - origin;
            const double length = std::hypot(along.x(), along.y());
            // A tick at O has no direction to be perpendicular to, so it is skipped.
            if (length == 0)
                continue;
            // The screen direction turned a quarter turn, scaled to kTickHalfLength, gives a tick
            // 10 px long.
            const QPointF across =
                QPointF(-along.y(), along.x()) / length * double(kTickHalfLength);
            lines.Draw(pen, QLineF(at - across, at + across));
        }
    };
    // S″ is drawn before S′, so where their axes cross, the S′ axes lie on top.
    if (secondFrameCheck->isChecked())
        drawAxes(kDarkOrange, state_.ctSecondTick, state_.xSecondTick,
                 {state_.ctSecondTick, state_.xSecondTick});
    drawAxes(kCrimson, state_.ctPrimeTicks[0], state_.xPrimeTicks[0],
             {state_.ctPrimeTicks[0], state_.ctPrimeTicks[1], state_.xPrimeTicks[0],
              state_.xPrimeTicks[1]});

    // The unit tick of ct' projected onto both S axes.
    pen.setWidthF(1.0);
    pen.setStyle(Qt::DotLine);
    pen.setColor(QColor::fromRgba(kCrimson));
    const QPointF tip = ToPointF(state_.ctPrimeTicks[0]);
    // A vertical drop to the x axis, whose foot is sinh φ₁, and a horizontal line to the ct axis,
    // whose foot is cosh φ₁.
    lines.Draw(pen, QLineF(tip, QPointF(tip.x(), origin.y())));
    lines.Draw(pen, QLineF(tip, QPointF(origin.x(), tip.y())));

    // The lines through E parallel to the S' axes.
    pen.setColor(QColor::fromRgba(kDarkMagenta));
    pen.setStyle(Qt::DotLine);
    const PrimeFeet feet = EventPrimeFeet(state_);
    const QPointF e = ToPointF(spacetime::EventToPixel(state_.eventE, O, F));
    // Dotted from E to its feet on the x′ and ct′ axes, mapped to pixels like E itself.
    lines.Draw(pen, QLineF(e, ToPointF(spacetime::EventToPixel(feet.onXPrimeAxis, O, F))));
    lines.Draw(pen, QLineF(e, ToPointF(spacetime::EventToPixel(feet.onCtPrimeAxis, O, F))));
    canvas->restore();
}

// The words a screen reader gives for the diagram are the texts the screen shows beside
// it, so a listener and a reader of the readouts always meet the same numbers. E's own
// coordinates are said as their fields show them when nobody types there: a text being
// typed, or refused, is not where E is.
QString RotationsScreen::eventInWords() const
{
    const EventTexts texts = EventReadouts(state_);
    // The S coordinates come from the model, while the moving-frame ones are read from their
    // fields as displayed.
    return QStringLiteral("ct = %1, x = %2 in S; ct′ = %3, x′ = %4 in S′; ct″ = %5, x″ = %6 in S″")
        .arg(ModelText(texts.ct), ModelText(texts.x), Shown(eventTexts.ctPrime),
             Shown(eventTexts.xPrime), Shown(eventTexts.ctSecond), Shown(eventTexts.xSecond));
}

QString RotationsScreen::diagramInWords() const
{
    // The rapidity is said as it is, never as a text being typed into its readout.
    const QString rapidity = ModelText(RapidityReadouts(state_).rapidity);
    QStringList sentences = {
        QStringLiteral("Hyperbolae of Δs² = −1, −4, −9 and +1, +4, +9 around O; the light lines "
                       "ct = x and ct = −x."),
        QStringLiteral("S′ at %1: %2, %3, %4. Its axes cross the unit hyperbolae at their first "
                       "ticks.")
            .arg(rapidity, Shown(rapidityTexts.beta), Shown(rapidityTexts.gamma),
                 Shown(rapidityTexts.betaGamma)),
        QStringLiteral("Shaded hyperbolic sector: %1.").arg(Shown(rapidityTexts.sectorArea)),
    };
    // S″ is described only when it is drawn.
    if (secondFrameCheck->isChecked())
        sentences << QStringLiteral("S″ drawn at %1 from S: %2.")
                         .arg(Shown(rapidityTexts.totalRapidity), Shown(rapidityTexts.composition));
    sentences << QStringLiteral("Event E: %1.").arg(eventInWords())
              << QStringLiteral("Interval of E from O: %1, E lies on that hyperbola.")
                     .arg(Shown(eventTexts.interval));
    const QString aids = DiagramAidsInWords(state_.aids, QStringLiteral("E"));
    // The aids sentence is added only when DiagramAidsInWords has something to say.
    if (!aids.isEmpty())
        sentences << aids;
    return sentences.join(QLatin1Char(' '));
}

void RotationsScreen::layOut()
{
    // After the diagram is laid out beside the control column, everything positioned in pixels is
    // placed again for the new size.
    diagram->layOutBeside(controlColumn, toolBar->y());
    updateDiagram();
}
