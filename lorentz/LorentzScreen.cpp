/*
 * Connects the Lorentz screen's widgets to one LorentzState and the model's steps. Every input
 * path ends in updateDiagram: the slider through changeVelocity, a drag, typed text or link
 * through showPlacedEvent, an aid button through showAids, and a resize through layOut.
 * updateDiagram recomputes the primed events and intervals, rewrites the readouts, moves the S′
 * anchors and labels, and asks for a redraw. The plot's paint then draws the S′ lines from those
 * anchors and from the feet stored in the state. Links are written from the state and read back by
 * driving the same controls, and the screen-reader words are put together from the readouts' own
 * texts.
 */
#include "lorentz/LorentzScreen.h"

#include "access/Announce.h"
#include "common/DisplayFormats.h"
#include "common/ViewLink.h"
#include "diagram/DiagramAidsPainter.h"
#include "diagram/MinkowskiDiagram.h"
#include "diagram/PlotPixels.h"
#include "lorentz/LorentzLink.h"
#include "lorentz/LorentzModel.h"
#include "ui_LorentzScreen.h"
#include "widgets/ModelText.h"
#include "widgets/ScreenText.h"
#include "widgets/TypedSliderValue.h"

#include <QPainter>

namespace
{

using namespace lorentz;
using Extended = long double;

// Opaque ARGB colours: crimson for the S′ name and lines, navy for the primed axis and line
// labels.
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kCrimson = 0xFFDC143C;

// The screen's text size where no other size is asked for.
constexpr int kTextPixelSize = 11;

QString Fixed(Extended value)
{
    // Coordinates, gamma and beta all use the model's interval format, so a spoken value rebuilt
    // with Fixed matches its field.
    return ModelText(FormatFixed(value, 5, 2));
}

QString VelocityText(double beta)
{
    // The leading space belongs to the readout; diagramInWords removes it with simplified().
    return QStringLiteral(" v = ") + ModelText(FormatFixed(beta, 3, 2)) + QStringLiteral(" c");
}

} // namespace

LorentzScreen::LorentzScreen(QWidget* owner)
    : SimulationFrame(owner), ui(std::make_unique<Ui::LorentzScreen>())
{
    ui->setupUi(this);
    // The layout names its widgets as the screen's documentation does; the code reads them
    // by role.
    velocitySlider = ui->TrackBar3;
    speedText = ui->Edit4;
    gammaText = ui->Edit21;
    betaText = ui->Edit34;
    eventP = {ui->Edit6, ui->Edit5, ui->Edit2, ui->Edit1};
    eventQ = {ui->Edit36, ui->Edit35, ui->Edit40, ui->Edit39};
    intervalPO = {ui->Edit30, ui->Edit31, ui->Label113};
    intervalQO = {ui->Edit47, ui->Edit48, ui->Label114};
    intervalPQ = {ui->Edit43, ui->Edit44, ui->Label17};
    forwardSymbols = ui->ForwardLorentz;
    backwardSymbols = ui->BackwardLorentz;
    forwardMatrix = ui->ForwardMatrix;
    backwardMatrix = ui->BackwardMatrix;
    matricesPanel = ui->GroupBox3;
    toolBar = ui->ToolBar4;
    matricesButton = ui->SpeedButton5;
    movingGridButton = ui->showMovingGridButton;
    hyperbolaeButton = ui->showHyperbolaeButton;
    simultaneityButton = ui->showSimultaneityButton;
    lightConesButton = ui->showLightConesButton;
    controlColumn = ui->Panel4;
    markerP = ui->SP1;
    markerQ = ui->SP3;
    xPrimeLineTops = {ui->SPX1Eq0, ui->SPX1Eq1, ui->SPX1Eq2};
    ctPrimeLineEnds = {ui->SPT1Eq0, ui->SPT1Eq1, ui->SPT1Eq2};
    diagram = std::make_unique<MinkowskiDiagram>(MinkowskiDiagram::Parts{
        this, ui->Panel1, ui->PlotGrid1, ui->SelectionPointOx, {ui->Line3, ui->Line4}});

    // A resize moves the origin and plot size, so the whole diagram is laid out and recomputed.
    connect(this, &SimulationFrame::resized, this, &LorentzScreen::layOut);
    connect(velocitySlider, &TrackBar::tracking, this, &LorentzScreen::changeVelocity);
    connect(matricesButton, &QToolButton::clicked, this, &LorentzScreen::toggleMatrices);
    connect(diagram->plot(), &PlotGrid::paint, this, &LorentzScreen::drawMovingFrameLines);
    connect(diagram.get(), &MinkowskiDiagram::aidsChosen, this, &LorentzScreen::showAids);
    // Given the address of state_.overlay, which OverlayStep overwrites in place on each update
    // rather than replacing.
    diagram->offerAids({movingGridButton, hyperbolaeButton, simultaneityButton, lightConesButton},
                       &state_.overlay);
    // The words come from a callback, so they describe the readouts as they stand when asked for.
    diagram->describe(QStringLiteral("Lorentz transformations in the Minkowski spacetime"),
                      QStringLiteral("lorentz-diagram"), [this] { return diagramInWords(); });
    MinkowskiDiagram::showMatrices(
        {forwardSymbols, backwardSymbols, forwardMatrix, backwardMatrix});

    // The layout's boxes were measured for a narrow desktop font; DejaVu Sans fits them at
    // this size and width.
    Chrome chrome;
    chrome.toolBar = toolBar;
    chrome.explanationButton = ui->SpeedButton1;
    chrome.beforeExplanation = lightConesButton;
    chrome.textPixelSize = kTextPixelSize;
    chrome.textStretch = QFont::SemiCondensed;
    setUpChrome(chrome);

    // Order matters: showStartState ends in updateDiagram, which positions the labels buildDiagram
    // creates and the fields makeReadoutsTypable sets up.
    buildDiagram();
    makeReadoutsTypable();
    showStartState();
}

LorentzScreen::~LorentzScreen() = default;

QWidget* LorentzScreen::MainFigure() const
{
    // The plot alone is the figure that is saved or printed.
    return diagram->plot();
}

QString LorentzScreen::link() const
{
    // Whether the matrices are shown is held only by the panel's visibility, so it is read from
    // there.
    return QString::fromStdString(WriteLink(ViewOf(state_, !matricesPanel->isHidden())));
}

bool LorentzScreen::showLink(const std::vector<viewlink::Parameter>& parameters)
{
    LinkView view;
    try {
        // A refused link returns before any control changes, so the screen stays exactly as it
        // was.
        view = ReadLinkView(parameters);
    } catch (const viewlink::Refusal&) {
        return false;
    }
    // Through the controls, as a user would set them, so that everything they drive follows.
    velocitySlider->setValue(view.velocity);
    matricesPanel->setVisible(view.matricesShown);
    const std::pair<QToolButton*, bool> aids[] = {
        {movingGridButton, view.aids.movingGrid},
        {hyperbolaeButton, view.aids.hyperbolae},
        {simultaneityButton, view.aids.simultaneity},
        {lightConesButton, view.aids.lightCones},
    };
    for (const auto& [button, shown] : aids)
        button->setChecked(shown);
    // Taken as given, like a typed event: a link's events are never snapped.
    showPlacedEvent(EventName::P, PlaceTypedEvent(view.eventP));
    // Each call runs a full updateDiagram; Q comes after P, so the last update sees both events
    // from the link.
    showPlacedEvent(EventName::Q, PlaceTypedEvent(view.eventQ));
    return true;
}

void LorentzScreen::makeReadoutsTypable()
{
    for (const EventName name : {EventName::P, EventName::Q}) {
        const EventReadouts& shown = name == EventName::P ? eventP : eventQ;
        // Typed text lands in the state's event and then goes through showPlacedEvent, the same
        // path as a drag.
        diagram->makeTypable(
            shown.ct, shown.x, name == EventName::P ? &state_.eventP : &state_.eventQ,
            [this, name](const SpacetimeEvent& placed) { showPlacedEvent(name, placed); });
    }
    // Tab goes from the slider through the fields of P and Q to their markers; the
    // velocity's readout, which takes a typed velocity, comes straight after the slider.
    setTabOrder(velocitySlider, eventP.ct);
    setTabOrder(eventP.ct, eventP.x);
    setTabOrder(eventP.x, eventQ.ct);
    setTabOrder(eventQ.ct, eventQ.x);
    setTabOrder(eventQ.x, markerP);
    new TypedSliderValue(qobject_cast<ReadoutEdit*>(speedText), velocitySlider,
                         {QStringLiteral("v = "), QStringLiteral("c"), QStringLiteral("a velocity"),
                          QStringLiteral("velocities"), QString()});
    // Along the toolbar, the diagram's aids follow the matrices button.
    setTabOrder(matricesButton, movingGridButton);
    setTabOrder(movingGridButton, hyperbolaeButton);
    setTabOrder(hyperbolaeButton, simultaneityButton);
    setTabOrder(simultaneityButton, lightConesButton);
}

void LorentzScreen::buildDiagram()
{
    // S and S′ share one origin, because the transformation is linear with no offset: (0, 0) maps
    // to (0, 0).
    diagram->nameOrigin("Label2", QStringLiteral("O=O′"));
    // The first callback returns the pixel at which the marker settles after snapping; the second
    // gives the marker's spoken text.
    diagram->addEvent(
        markerP, "Label25", QStringLiteral("P"),
        [this](PixelPoint proposed) { return placeEvent(EventName::P, proposed); },
        [this] { return eventInWords(EventName::P); });
    diagram->addEvent(
        markerQ, "Label90", QStringLiteral("Q"),
        [this](PixelPoint proposed) { return placeEvent(EventName::Q, proposed); },
        [this] { return eventInWords(EventName::Q); });

    // In the order they are painted: the rest frame's texts look as on every spacetime
    // diagram, those of S' are this screen's own.
    const MinkowskiDiagram::RestFrameNames restFrame = {"Label19", "Label20", "Label35", "Label46",
                                                        "Label34", "Label59", "Label15", "Label32",
                                                        "Label33", "Label31", "Label36"};
    diagram->nameRestFrameAxes(restFrame);
    constexpr Qt::Alignment kCentred = Qt::AlignCenter;
    // Each row names a layout label, the DiagramLabels member that will hold it, and its look; the
    // loop below stores each created label through the member pointer.
    static const struct {
        const char* name;
        PlotLabel* DiagramLabels::*role;
        PlotLabelLook look;
    } movingFrame[] = {
        {"Label79",
         &DiagramLabels::movingFrameName,
         {u"S′", 30, 20, 18, true, true, kCrimson, Qt::AlignLeft | Qt::AlignVCenter, 1.0, 0}},
        {"Label58",
         &DiagramLabels::ctPrimeAxisName,
         {u"ct′", 20, 23, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {"Label24",
         &DiagramLabels::xPrimeAxisName,
         {u"x′", 20, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {"Label27",
         &DiagramLabels::xPrime1Name,
         {u"x′=1", 30, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {"Label30",
         &DiagramLabels::xPrime2Name,
         {u"x′=2", 30, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {"Label1",
         &DiagramLabels::ctPrime1Name,
         {u"t′=1", 30, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
        {"Label28",
         &DiagramLabels::ctPrime2Name,
         {u"t′=2", 30, 20, kTextPixelSize, false, true, kNavy, kCentred, 1.0, 0}},
    };
    for (const auto& entry : movingFrame)
        labels.*entry.role = diagram->addLabel(entry.name, entry.look);
    // Called after the S′ labels are added, keeping the painting order the comment above gives.
    diagram->nameRestFrameRegions(restFrame);
    // The six anchors are kept only for their positions: updateDiagram places labels from them and
    // drawMovingFrameLines draws from them.
    MinkowskiDiagram::hideAnchors({xPrimeLineTops[0], xPrimeLineTops[1], xPrimeLineTops[2],
                                   ctPrimeLineEnds[0], ctPrimeLineEnds[1], ctPrimeLineEnds[2]});
}

void LorentzScreen::showStartState()
{
    // Only the events are reset; the velocity comes from the slider's current value when
    // changeVelocity reads it.
    StoreStartEvents(state_);
    eventP.x->setText(Fixed(state_.eventP.x));
    eventP.ct->setText(Fixed(state_.eventP.ct));
    eventQ.x->setText(Fixed(state_.eventQ.x));
    eventQ.ct->setText(Fixed(state_.eventQ.ct));
    // Computes beta, gamma and the matrices, then runs updateDiagram, which fills the primed
    // readouts and intervals from the start events.
    changeVelocity();
}

void LorentzScreen::changeVelocity()
{
    // The slider's value enters as the single-precision number the slider holds.
    VelocityStep(state_, static_cast<float>(velocitySlider->value()));
    speedText->setText(VelocityText(state_.beta));
    gammaText->setText(QStringLiteral("γ = ") + Fixed(state_.gamma));
    betaText->setText(QStringLiteral("β = v/c =  ") + Fixed(state_.beta));

    // Cells use the same [column][row] indices as the matrix, written with FormatGeneral rather
    // than fixed decimals.
    for (const auto& [grid, matrix] :
         {std::pair{forwardMatrix, &state_.forward}, std::pair{backwardMatrix, &state_.backward}}) {
        grid->SetCells(0, 0, ModelText(FormatGeneral((*matrix)[0][0])));
        grid->SetCells(0, 1, ModelText(FormatGeneral((*matrix)[0][1])));
        grid->SetCells(1, 0, ModelText(FormatGeneral((*matrix)[1][0])));
        grid->SetCells(1, 1, ModelText(FormatGeneral((*matrix)[1][1])));
    }
    // New matrices change the primed events, the intervals in S′ and the S′ lines, so the whole
    // diagram follows.
    updateDiagram();
}

PixelPoint LorentzScreen::placeEvent(EventName name, PixelPoint proposed)
{
    const PlacedEvent placed =
        PlaceEvent(state_, proposed, diagram->origin(), diagram->frequency());
    showPlacedEvent(name, placed.event);
    return placed.pixel;
}

void LorentzScreen::showPlacedEvent(EventName name, const SpacetimeEvent& placed)
{
    // This single path serves dragging, typing and links: store the event, rewrite its S fields,
    // then update.
    SpacetimeEvent& event = name == EventName::P ? state_.eventP : state_.eventQ;
    const EventReadouts& shown = name == EventName::P ? eventP : eventQ;
    event = placed;
    shown.x->setText(Fixed(event.x));
    shown.ct->setText(Fixed(event.ct));
    updateDiagram();
}

void LorentzScreen::updateDiagram()
{
    const Extended W = diagram->plot()->width();
    const Extended H = diagram->plot()->height();
    const float F = diagram->frequency();

    // The origin is recomputed on each update, so a resize or re-layout moves it before anything
    // is placed.
    state_.origin = diagram->centreOrigin();
    const PixelPoint O = state_.origin;
    const Extended OX = O.X;
    const Extended OY = O.Y;

    // Must run before the readouts below, which show the primed events it stores.
    EventStep(state_);
    eventP.xPrime->setText(Fixed(state_.eventPPrime.x));
    eventP.ctPrime->setText(Fixed(state_.eventPPrime.ct));
    eventQ.xPrime->setText(Fixed(state_.eventQPrime.x));
    eventQ.ctPrime->setText(Fixed(state_.eventQPrime.ct));

    const std::pair<IntervalPair, const IntervalReadouts*> pairs[] = {
        {IntervalPair::PO, &intervalPO},
        {IntervalPair::QO, &intervalQO},
        {IntervalPair::PQ, &intervalPQ},
    };
    for (const auto& [pair, shown] : pairs) {
        const IntervalReadout readout = IntervalStep(state_, pair);
        shown->inS->setText(ModelText(readout.inS));
        shown->inSPrime->setText(ModelText(readout.inSPrime));
        const QString kind = ModelText(readout.kind);
        // Compared before the text is replaced, so a screen reader hears a kind only when it
        // changes, for example when P − Q moves from Light-like to Space-like.
        const bool reclassified = kind != shown->kind->text();
        shown->kind->setText(kind);
        if (reclassified)
            AnnounceValueChange(shown->kind, kind);
    }

    diagram->showEvent(markerP, state_.eventP, O);
    diagram->showEvent(markerQ, state_.eventQ, O);
    diagram->placeRestFrameNames(O);

    // The ct' axis x = beta ct leaves the top edge here; the lines x' = const run parallel
    // to it, F / gamma pixels apart along x.
    const Extended beta = state_.beta;
    // beta = 0 counts as forward, so a resting S′ uses the right-hand placements.
    const bool forward = beta >= 0;
    // With F = 50 and gamma 1.25, neighbouring S′ lines are 40 pixels apart.
    const Extended step = Extended(F) / state_.gamma;
    const Extended side = forward ? 1 : -1;
    // The top edge lies H/2 above the centred origin, where the ct′ axis has x = beta · H/2. With
    // H = 400 and beta 0.6, that is 120 pixels right of O.
    xPrimeLineTops[0]->setPosition(SinglePoint(H * beta / 2 + OX, OY - H / 2));
    // Read back so the other two tops are offset from the stored single-precision position, not
    // from the exact value.
    const QPointF top = xPrimeLineTops[0]->position();
    // side puts these lines at x′ = 1 and 2 when beta ≥ 0, and at x′ = −1 and −2 otherwise,
    // matching xPrimeFoot1 and xPrimeFoot2.
    xPrimeLineTops[1]->setPosition(SinglePoint(top.x() + side * step, top.y()));
    xPrimeLineTops[2]->setPosition(SinglePoint(top.x() + side * step * 2, top.y()));

    // The x' axis ct = beta x meets the edge S' moves towards; the lines ct' = 1 and 2
    // meet that edge F / gamma and 2 F / gamma pixels higher.
    if (forward) {
        ctPrimeLineEnds[0]->setPosition(SinglePoint(OX + W / 2, OY - H * beta / 2));
        const QPointF end = ctPrimeLineEnds[0]->position();
        // The S′ name sits 10 pixels above the end of the x′ axis; on the left edge it also shifts
        // 20 pixels left.
        labels.movingFrameName->setPosition(SinglePoint(end.x(), end.y() - 10));
    } else {
        ctPrimeLineEnds[0]->setPosition(SinglePoint(OX - W / 2, H * beta / 2 + OY));
        const QPointF end = ctPrimeLineEnds[0]->position();
        labels.movingFrameName->setPosition(SinglePoint(end.x() - 20, end.y() - 10));
    }
    const QPointF end = ctPrimeLineEnds[0]->position();
    ctPrimeLineEnds[1]->setPosition(SinglePoint(end.x(), end.y() - step));
    ctPrimeLineEnds[2]->setPosition(SinglePoint(end.x(), end.y() - step * 2));

    // Where the dotted x′ = k lines meet the x′ axis (ct′ = 0). The paint reads these from the
    // state rather than recomputing them.
    state_.xPrimeFoot1 = MovingFramePointToPixel(state_, side, 0, O, F);
    state_.xPrimeFoot2 = MovingFramePointToPixel(state_, 2 * side, 0, O, F);

    const struct {
        PlotLabel* label;
        SelectionPoint* anchor;
        QPointF forward;
        QPointF backward;
    } primed[] = {
        {labels.ctPrimeAxisName, xPrimeLineTops[0], {-6, 2}, {-22, 2}},
        {labels.xPrime1Name, xPrimeLineTops[1], {-6, 2}, {-30, 2}},
        {labels.xPrime2Name, xPrimeLineTops[2], {-6, 2}, {-30, 2}},
        {labels.xPrimeAxisName, ctPrimeLineEnds[0], {-30, -14}, {20, -10}},
        {labels.ctPrime1Name, ctPrimeLineEnds[1], {-30, -14}, {20, -10}},
        {labels.ctPrime2Name, ctPrimeLineEnds[2], {-30, -14}, {20, -10}},
    };
    for (const auto& entry : primed) {
        const QPointF anchor = entry.anchor->position();
        // Each label has its own offset from its anchor for each direction of motion, so it stays
        // beside its line as the line swings across.
        const QPointF offset = forward ? entry.forward : entry.backward;
        entry.label->setPosition(
            SinglePoint(Extended(anchor.x()) + offset.x(), Extended(anchor.y()) + offset.y()));
    }

    // The overlay and then the redraw come last, so painting sees every position set above.
    OverlayStep(state_, diagram->area(O));
    diagram->redraw();
}

void LorentzScreen::showAids(const spacetime::DiagramAids& aids)
{
    // Stored before updating, so OverlayStep and the drag rule in PlaceEvent both use the new
    // aids.
    state_.aids = aids;
    updateDiagram();
}

void LorentzScreen::drawMovingFrameLines(QPainter* canvas, const QRectF&)
{
    QPen pen = canvas->pen();
    pen.setWidthF(1);
    const PixelPoint O = diagram->origin();
    const float F = diagram->frequency();
    const QPointF origin = ToPointF(O);
    // The points ct′ = 1 and 2 on the ct′ axis, computed at paint time from the backward matrix.
    // The dotted ct′ lines run from the plot edge to these points.
    const QPointF t1 = ToPointF(MovingFramePointToPixel(state_, 0, 1, O, F));
    const QPointF t2 = ToPointF(MovingFramePointToPixel(state_, 0, 2, O, F));
    const struct {
        QPointF from;
        QPointF to;
        Qt::PenStyle dash;
    } lines[] = {
        {ctPrimeLineEnds[0]->position(), origin, Qt::SolidLine},
        {xPrimeLineTops[0]->position(), origin, Qt::SolidLine},
        {xPrimeLineTops[1]->position(), ToPointF(state_.xPrimeFoot1), Qt::DotLine},
        {xPrimeLineTops[2]->position(), ToPointF(state_.xPrimeFoot2), Qt::DotLine},
        {ctPrimeLineEnds[1]->position(), t1, Qt::DotLine},
        {ctPrimeLineEnds[2]->position(), t2, Qt::DotLine},
    };
    for (const auto& line : lines) {
        pen.setColor(QColor::fromRgba(kCrimson));
        pen.setStyle(line.dash);
        canvas->setPen(pen);
        canvas->setOpacity(1.0);
        canvas->drawLine(line.from, line.to);
    }
}

// The words a screen reader gives for the diagram are the texts the screen shows beside
// it, so a listener and a reader of the readouts always meet the same numbers.
namespace
{
QString Shown(const QLineEdit* edit)
{
    // simplified() trims and collapses whitespace, so padding in a readout is not spoken.
    return edit->text().simplified();
}
} // namespace

// The S coordinates are said as their fields show them when nobody types there; a text
// being typed, or refused, is not where the event is.
QString LorentzScreen::eventInWords(EventName name) const
{
    const EventReadouts& shown = name == EventName::P ? eventP : eventQ;
    const SpacetimeEvent& event = name == EventName::P ? state_.eventP : state_.eventQ;
    // The S′ values come from their fields, which only updateDiagram writes in this file, so they
    // need no such care.
    return QStringLiteral("ct = %1, x = %2 in S; ct′ = %3, x′ = %4 in S′")
        .arg(Fixed(event.ct), Fixed(event.x), Shown(shown.ctPrime), Shown(shown.xPrime));
}

QString LorentzScreen::diagramInWords() const
{
    const auto intervalInWords = [](const char16_t* pair, const IntervalReadouts& interval) {
        return QStringLiteral("Interval %1: %2 in S, %3 in S′, %4.")
            .arg(QString::fromUtf16(pair), Shown(interval.inS), Shown(interval.inSPrime),
                 interval.kind->text());
    };
    const QStringList sentences = {
        // Said as the velocity is, never as a text being typed into its readout.
        QStringLiteral("Velocity of S′: %1, %2.")
            .arg(VelocityText(state_.beta).simplified(), Shown(gammaText)),
        QStringLiteral("Event P: %1.").arg(eventInWords(EventName::P)),
        QStringLiteral("Event Q: %1.").arg(eventInWords(EventName::Q)),
        intervalInWords(u"P − O", intervalPO),
        intervalInWords(u"Q − O", intervalQO),
        intervalInWords(u"P − Q", intervalPQ),
    };
    const QString aids = DiagramAidsInWords(state_.aids, QStringLiteral("P and Q"));
    // Aid sentences are appended only when some aid is on, so there is no trailing space.
    return aids.isEmpty() ? sentences.join(QLatin1Char(' '))
                          : sentences.join(QLatin1Char(' ')) + QLatin1Char(' ') + aids;
}

void LorentzScreen::toggleMatrices()
{
    // Flips visibility; link() later reads this same state.
    matricesPanel->setVisible(matricesPanel->isHidden());
}

void LorentzScreen::layOut()
{
    // The control column is pinned to the left edge and the diagram fills the space beside it from
    // the toolbar's top. Then the diagram is recomputed for the new size and origin.
    controlColumn->move(0, controlColumn->y());
    diagram->layOutBeside(controlColumn, toolBar->y());
    updateDiagram();
}
