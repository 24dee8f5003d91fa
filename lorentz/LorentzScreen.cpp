#include "lorentz/LorentzScreen.h"

#include "common/DisplayFormats.h"
#include "lorentz/LorentzModel.h"
#include "toolkit/Accessibility.h"
#include "toolkit/CursorService.h"
#include "toolkit/OpenDocument.h"
#include "toolkit/ToolIcons.h"
#include "ui_LorentzScreen.h"

#include <QApplication>
#include <QPainter>
#include <cmath>

namespace
{

using namespace lorentz;
using Extended = long double;

const QLatin1String kExplanationPath(
    "/wp-content/uploads/2026/12/SRLorentzTransformationsInMinkowskiSpaceTime.pdf");

constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kCadetBlue = 0xFF5F9EA0;
constexpr QRgb kCrimson = 0xFFDC143C;
constexpr QRgb kDarkMagenta = 0xFF8B008B;
constexpr QRgb kBisque = 0xFFFFE4C4;

// The column keeps the plot square and 8 px clear of the column's top and bottom.
constexpr int kPlotMargin = 8;

// The screen's text size where no other size is asked for.
constexpr int kTextPixelSize = 11;

QString Text(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString Fixed(Extended value)
{
    return Text(FormatFixed(value, 5, 2));
}

PixelPoint ToPixel(const QPointF& point)
{
    return {static_cast<float>(point.x()), static_cast<float>(point.y())};
}

QPointF ToPointF(PixelPoint point)
{
    return {point.X, point.Y};
}

// Diagram positions are single-precision pixels: each is computed in extended precision
// and rounded once, when it is stored.
QPointF SinglePoint(Extended x, Extended y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The frame's look lives with its layout: a widget's "textColor" is the colour of its
// text in every state, disabled readouts included, so they stay legible.
void ApplyTextColors(QWidget* root)
{
    const QPalette standard = QApplication::palette();
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QVariant wanted = widget->property("textColor");
        QPalette palette = widget->palette();
        if (wanted.isValid()) {
            const QColor color = wanted.value<QColor>();
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, color);
        } else {
            // Readouts in a coloured group keep the standard text colour rather than the
            // group's.
            palette.setColor(QPalette::Text, standard.color(QPalette::Active, QPalette::Text));
            palette.setColor(QPalette::WindowText,
                             standard.color(QPalette::Active, QPalette::WindowText));
        }
        widget->setPalette(palette);
    }
}

struct LabelLook {
    const char* name;
    const char16_t* text;
    int width;
    int height;
    int pixelSize;
    bool bold;
    bool italic;
    QRgb color;
    bool centred;
    qreal opacity;
    int rotation;
};

} // namespace

LorentzScreen::LorentzScreen(QWidget* owner)
    : SimulationFrame(owner), ui(std::make_unique<Ui::LorentzScreen>())
{
    ui->setupUi(this);
    // The layout's boxes were measured for a narrow desktop font; DejaVu Sans fits them at
    // this size and width.
    QFont standard = font();
    standard.setPixelSize(kTextPixelSize);
    standard.setStretch(QFont::SemiCondensed);
    setFont(standard);
    ApplyTextColors(this);
    QPalette toolBarPalette = ui->ToolBar4->palette();
    toolBarPalette.setColor(QPalette::Window, toolBarPalette.color(QPalette::Button));
    ui->ToolBar4->setPalette(toolBarPalette);
    ui->SpeedButton1->setIcon(MakeToolIcon(ToolIcon::Information));
    ui->SpeedButton1->setIconSize(QSize(28, 28));
    CreateDiagramLabels();
    // A key press moves P or Q by a hundredth of a diagram unit, the last digit the
    // readouts show; with Shift by a tenth.
    for (SelectionPoint* event : {ui->SP1, ui->SP3})
        event->setKeyStep(ui->PlotGrid1->frequency() / 100);
    InitializeFrame();
}

LorentzScreen::~LorentzScreen() = default;

void LorentzScreen::CreateDiagramLabels()
{
    PlotGrid* plot = ui->PlotGrid1;
    const auto markerLabel = [plot](const char* name, const char16_t* text, SelectionPoint* point) {
        auto* label = new PlotLabel(plot);
        label->setObjectName(QLatin1String(name));
        QFont font = plot->font();
        font.setBold(true);
        label->setFont(font);
        label->setColor(QColor::fromRgba(kDarkMagenta));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoSize(true);
        label->setText(QString::fromUtf16(text));
        label->FollowPoint(point);
        return label;
    };
    Label2 = markerLabel("Label2", u"O = O'", ui->SelectionPointOx);
    Label25 = markerLabel("Label25", u"P", ui->SP1);
    Label90 = markerLabel("Label90", u"Q", ui->SP3);

    // Name, layout text, box, pixel size, bold, oblique, colour, centred, opacity, rotation.
    static const LabelLook looks[] = {
        {"Label19", u"ct", 20, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label20", u"x", 20, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label35", u"1", 20, 17, kTextPixelSize, false, false, kNavy, true, 1.0, 0},
        {"Label46", u"1", 20, 17, kTextPixelSize, false, false, kNavy, true, 1.0, 0},
        {"Label34", u"S", 30, 20, 18, true, true, kCadetBlue, false, 1.0, 0},
        {"Label79", u"S1", 30, 20, 18, true, true, kCrimson, false, 1.0, 0},
        {"Label58", u"t1", 20, 23, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label24", u"x1", 20, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label27", u"x1=1", 30, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label30", u"x1=2", 30, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label1", u"t1=1", 30, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label28", u"t1=2", 30, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label59", u"v=c", 30, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label15", u"v=-c", 30, 20, kTextPixelSize, false, true, kNavy, true, 1.0, 0},
        {"Label32", u"Timelike - The Future", 150, 20, 14, false, false, kNavy, true, 0.4, 0},
        {"Label33", u"Timelike - The Past", 150, 20, 14, false, false, kNavy, true, 0.4, 0},
        {"Label31", u"Spacelike - Elsewhere", 180, 20, 14, false, false, kNavy, true, 0.4, 270},
        {"Label36", u"Spacelike - Elsewhere", 150, 20, 14, false, false, kNavy, true, 0.4, 90},
    };
    PlotLabel** fields[] = {&Label19, &Label20, &Label35, &Label46, &Label34, &Label79,
                            &Label58, &Label24, &Label27, &Label30, &Label1,  &Label28,
                            &Label59, &Label15, &Label32, &Label33, &Label31, &Label36};
    static_assert(std::size(looks) == std::size(fields));
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        const LabelLook& look = looks[i];
        auto* label = new PlotLabel(plot);
        label->setObjectName(QLatin1String(look.name));
        QFont font = plot->font();
        font.setPixelSize(look.pixelSize);
        font.setBold(look.bold);
        font.setItalic(look.italic);
        label->setFont(font);
        label->setColor(QColor::fromRgba(look.color));
        label->setOpacity(look.opacity);
        label->setRotation(look.rotation);
        label->setAlignment(look.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        label->setSize(QSizeF(look.width, look.height));
        label->setText(QString::fromUtf16(look.text));
        *fields[i] = label;
    }
}

void LorentzScreen::InitializeFrame()
{
    ui->GroupBox2->setTitle(QStringLiteral("Velocity of the Moving Frame S′"));
    ui->Label48->setText(QStringLiteral("Lorentz Factor, γ : "));
    ui->Label60->setText(QStringLiteral("Relative Velocity, β :"));

    // The matrix cells use the Latin letter gamma, as the symbolic matrices are written.
    ui->ForwardLorentz->Column(0)->setHeader(QStringLiteral("Λ : S → S′"));
    ui->ForwardLorentz->SetCells(0, 0, QStringLiteral("ɣ"));
    ui->ForwardLorentz->SetCells(1, 0, QStringLiteral("-βɣ"));
    ui->ForwardLorentz->SetCells(0, 1, QStringLiteral("-βɣ"));
    ui->ForwardLorentz->SetCells(1, 1, QStringLiteral("ɣ"));
    ui->BackwardLorentz->Column(0)->setHeader(QStringLiteral("Λ⁻¹: S′ → S"));
    ui->BackwardLorentz->SetCells(0, 0, QStringLiteral("ɣ"));
    ui->BackwardLorentz->SetCells(1, 0, QStringLiteral("βɣ"));
    ui->BackwardLorentz->SetCells(0, 1, QStringLiteral("βɣ"));
    ui->BackwardLorentz->SetCells(1, 1, QStringLiteral("ɣ"));
    ui->ForwardMatrix->Column(0)->setHeader(QStringLiteral("Λ : S → S′"));
    ui->BackwardMatrix->Column(0)->setHeader(QStringLiteral("Λ⁻¹: S′ → S"));

    ui->Line3->lower();
    ui->Line4->lower();

    Label79->setText(QStringLiteral("S′"));
    Label58->setText(QStringLiteral("ct′"));
    Label24->setText(QStringLiteral("x′"));
    Label2->setText(QStringLiteral("O=O′"));
    Label1->setText(QStringLiteral("t′=1"));
    Label28->setText(QStringLiteral("t′=2"));
    Label27->setText(QStringLiteral("x′=1"));
    Label30->setText(QStringLiteral("x′=2"));

    ui->Label5->setText(QStringLiteral("Movig Frame S′"));
    ui->Label8->setText(QStringLiteral("ct′"));
    ui->Label9->setText(QStringLiteral("x′"));

    ui->GroupBox7->setTitle(QStringLiteral("Spacetime intervals:    Δs² = -(cΔt)² + Δx²"));
    ui->Label12->setText(QStringLiteral("Rest Frame S - Δs²"));
    ui->Label11->setText(QStringLiteral("Moving Frame S′ - Δs′²"));

    StoreStartEvents(state_);
    ui->Edit5->setText(Fixed(state_.eventP.x));
    ui->Edit6->setText(Fixed(state_.eventP.ct));
    ui->Edit35->setText(Fixed(state_.eventQ.x));
    ui->Edit36->setText(Fixed(state_.eventQ.ct));

    for (QWidget* anchor :
         {ui->SPT1Eq0, ui->SPT1Eq1, ui->SPT1Eq2, ui->SPX1Eq0, ui->SPX1Eq1, ui->SPX1Eq2})
        anchor->hide();

    cursorService_ = PlatformCursorService();
    if (cursorService_)
        setCursor(cursorService_->GetCursor());

    TrackBar3Tracking();
}

void LorentzScreen::TrackBar3Tracking()
{
    // The slider's value enters as the single-precision number the slider holds.
    VelocityStep(state_, static_cast<float>(ui->TrackBar3->value()));
    ui->Edit4->setText(QStringLiteral(" v = ") + Text(FormatFixed(state_.beta, 3, 2)) +
                       QStringLiteral(" c"));
    ui->Edit21->setText(QStringLiteral("γ = ") + Fixed(state_.gamma));
    ui->Edit34->setText(QStringLiteral("β = v/c =  ") + Fixed(state_.beta));

    for (const auto& [grid, matrix] : {std::pair{ui->ForwardMatrix, &state_.forward},
                                       std::pair{ui->BackwardMatrix, &state_.backward}}) {
        grid->SetCells(0, 0, Text(FormatGeneral((*matrix)[0][0])));
        grid->SetCells(0, 1, Text(FormatGeneral((*matrix)[0][1])));
        grid->SetCells(1, 0, Text(FormatGeneral((*matrix)[1][0])));
        grid->SetCells(1, 1, Text(FormatGeneral((*matrix)[1][1])));
    }
    UpdateDiagram();
}

void LorentzScreen::SP1Track(float& X, float& Y)
{
    const auto frequency = static_cast<float>(ui->PlotGrid1->frequency());
    const PlacedEvent placed =
        PlaceDraggedEvent({X, Y}, ToPixel(ui->SelectionPointOx->position()), frequency);
    X = placed.pixel.X;
    Y = placed.pixel.Y;
    state_.eventP = placed.event;
    ui->Edit5->setText(Fixed(state_.eventP.x));
    ui->Edit6->setText(Fixed(state_.eventP.ct));
    UpdateDiagram();
}

void LorentzScreen::SP3Track(float& X, float& Y)
{
    const auto frequency = static_cast<float>(ui->PlotGrid1->frequency());
    const PlacedEvent placed =
        PlaceDraggedEvent({X, Y}, ToPixel(ui->SelectionPointOx->position()), frequency);
    X = placed.pixel.X;
    Y = placed.pixel.Y;
    state_.eventQ = placed.event;
    ui->Edit35->setText(Fixed(state_.eventQ.x));
    ui->Edit36->setText(Fixed(state_.eventQ.ct));
    UpdateDiagram();
}

void LorentzScreen::UpdateDiagram()
{
    PlotGrid* plot = ui->PlotGrid1;
    const Extended W = plot->width();
    const Extended H = plot->height();
    const auto F = static_cast<float>(plot->frequency());

    state_.origin = {static_cast<float>(W / 2), static_cast<float>(H / 2)};
    ui->SelectionPointOx->setPosition(ToPointF(state_.origin));
    const PixelPoint O = ToPixel(ui->SelectionPointOx->position());
    const Extended OX = O.X;
    const Extended OY = O.Y;

    EventStep(state_);
    ui->Edit1->setText(Fixed(state_.eventPPrime.x));
    ui->Edit2->setText(Fixed(state_.eventPPrime.ct));
    ui->Edit39->setText(Fixed(state_.eventQPrime.x));
    ui->Edit40->setText(Fixed(state_.eventQPrime.ct));

    const struct {
        IntervalPair pair;
        QLineEdit* inS;
        QLineEdit* inSPrime;
        QLabel* kind;
    } pairs[] = {{IntervalPair::PO, ui->Edit30, ui->Edit31, ui->Label113},
                 {IntervalPair::QO, ui->Edit47, ui->Edit48, ui->Label114},
                 {IntervalPair::PQ, ui->Edit43, ui->Edit44, ui->Label17}};
    for (const auto& row : pairs) {
        const IntervalReadout readout = IntervalStep(state_, row.pair);
        row.inS->setText(Text(readout.inS));
        row.inSPrime->setText(Text(readout.inSPrime));
        const QString kind = Text(readout.kind);
        const bool reclassified = kind != row.kind->text();
        row.kind->setText(kind);
        if (reclassified)
            AnnounceValueChange(row.kind, kind);
    }

    ui->SP1->setPosition(ToPointF(EventToPixel(state_.eventP, O, F)));
    ui->SP3->setPosition(ToPointF(EventToPixel(state_.eventQ, O, F)));

    Label59->setPosition(SinglePoint(W / 2 + OX - 22, OY - H / 2 + 10));
    Label15->setPosition(SinglePoint(OX - W / 2 + 20, OY - H / 2 + 10));

    Label34->setPosition(SinglePoint(W / 2 + OX, OY - 10));
    Label35->setPosition(SinglePoint(OX + F - 2, OY - 15));
    Label46->setPosition(SinglePoint(OX - 2, OY - F - 15));

    // The ct' axis x = beta ct leaves the top edge here; the lines x' = const run parallel
    // to it, F / gamma pixels apart along x.
    const Extended beta = state_.beta;
    const bool forward = beta >= 0;
    const Extended step = Extended(F) / state_.gamma;
    const Extended side = forward ? 1 : -1;
    ui->SPX1Eq0->setPosition(SinglePoint(H * beta / 2 + OX, OY - H / 2));
    const QPointF top = ui->SPX1Eq0->position();
    ui->SPX1Eq1->setPosition(SinglePoint(top.x() + side * step, top.y()));
    ui->SPX1Eq2->setPosition(SinglePoint(top.x() + side * step * 2, top.y()));

    // The x' axis ct = beta x meets the edge S' moves towards; the lines ct' = 1 and 2
    // meet that edge F / gamma and 2 F / gamma pixels higher.
    if (forward) {
        ui->SPT1Eq0->setPosition(SinglePoint(OX + W / 2, OY - H * beta / 2));
        const QPointF end = ui->SPT1Eq0->position();
        Label79->setPosition(SinglePoint(end.x(), end.y() - 10));
    } else {
        ui->SPT1Eq0->setPosition(SinglePoint(OX - W / 2, H * beta / 2 + OY));
        const QPointF end = ui->SPT1Eq0->position();
        Label79->setPosition(SinglePoint(end.x() - 20, end.y() - 10));
    }
    const QPointF end = ui->SPT1Eq0->position();
    ui->SPT1Eq1->setPosition(SinglePoint(end.x(), end.y() - step));
    ui->SPT1Eq2->setPosition(SinglePoint(end.x(), end.y() - step * 2));

    state_.xPrimeFoot1 = MovingFramePointToPixel(state_, side, 0, O, F);
    state_.xPrimeFoot2 = MovingFramePointToPixel(state_, 2 * side, 0, O, F);

    Label19->setPosition(SinglePoint(OX, OY - H / 2 + 50));
    Label20->setPosition(SinglePoint(W / 3 + OX, OY - 18));

    const struct {
        PlotLabel* label;
        SelectionPoint* anchor;
        QPointF forward;
        QPointF backward;
    } primed[] = {
        {Label58, ui->SPX1Eq0, {-6, 2}, {-22, 2}},    {Label27, ui->SPX1Eq1, {-6, 2}, {-30, 2}},
        {Label30, ui->SPX1Eq2, {-6, 2}, {-30, 2}},    {Label24, ui->SPT1Eq0, {-30, -14}, {20, -10}},
        {Label1, ui->SPT1Eq1, {-30, -14}, {20, -10}}, {Label28, ui->SPT1Eq2, {-30, -14}, {20, -10}},
    };
    for (const auto& entry : primed) {
        const QPointF anchor = entry.anchor->position();
        const QPointF offset = forward ? entry.forward : entry.backward;
        entry.label->setPosition(
            SinglePoint(Extended(anchor.x()) + offset.x(), Extended(anchor.y()) + offset.y()));
    }

    const auto halfWidth = [](const PlotLabel* label) {
        return Extended(label->size().width()) / 2;
    };
    Label32->setPosition(SinglePoint(OX - halfWidth(Label32), OY - H / 2 - 20));
    Label33->setPosition(SinglePoint(OX - halfWidth(Label33), H / 2 + OY - 20));
    Label31->setPosition(SinglePoint((OX - W / 2) - halfWidth(Label31) + 20, OY - 16));
    Label36->setPosition(SinglePoint((W / 2 + OX) - halfWidth(Label36) - 50, OY + 10));

    plot->Repaint();
    plot->AnnounceChange();
}

void LorentzScreen::PlotGrid1Paint(QPainter* Canvas, const QRectF&)
{
    QPen pen = Canvas->pen();
    pen.setWidthF(1);
    const PixelPoint O = ToPixel(ui->SelectionPointOx->position());
    const auto F = static_cast<float>(ui->PlotGrid1->frequency());
    const QPointF origin = ToPointF(O);
    const QPointF t1 = ToPointF(MovingFramePointToPixel(state_, 0, 1, O, F));
    const QPointF t2 = ToPointF(MovingFramePointToPixel(state_, 0, 2, O, F));
    const struct {
        QPointF from;
        QPointF to;
        Qt::PenStyle dash;
    } lines[] = {
        {ui->SPT1Eq0->position(), origin, Qt::SolidLine},
        {ui->SPX1Eq0->position(), origin, Qt::SolidLine},
        {ui->SPX1Eq1->position(), ToPointF(state_.xPrimeFoot1), Qt::DotLine},
        {ui->SPX1Eq2->position(), ToPointF(state_.xPrimeFoot2), Qt::DotLine},
        {ui->SPT1Eq1->position(), t1, Qt::DotLine},
        {ui->SPT1Eq2->position(), t2, Qt::DotLine},
    };
    for (const auto& line : lines) {
        pen.setColor(QColor::fromRgba(kCrimson));
        pen.setStyle(line.dash);
        Canvas->setPen(pen);
        Canvas->setOpacity(1.0);
        Canvas->drawLine(line.from, line.to);
    }
}

// The words a screen reader gives for the diagram are the texts the screen shows beside
// it, so a listener and a reader of the readouts always meet the same numbers.
namespace
{
QString Shown(const QLineEdit* edit)
{
    return edit->text().simplified();
}

QString EventInWords(const QLineEdit* ct, const QLineEdit* x, const QLineEdit* ctPrime,
                     const QLineEdit* xPrime)
{
    return QStringLiteral("ct = %1, x = %2 in S; ct′ = %3, x′ = %4 in S′")
        .arg(Shown(ct), Shown(x), Shown(ctPrime), Shown(xPrime));
}

QString IntervalInWords(const char16_t* pair, const QLineEdit* inS, const QLineEdit* inSPrime,
                        const QLabel* kind)
{
    return QStringLiteral("Interval %1: %2 in S, %3 in S′, %4.")
        .arg(QString::fromUtf16(pair), Shown(inS), Shown(inSPrime), kind->text());
}
} // namespace

void LorentzScreen::SP1Describe(QString& Text)
{
    Text = EventInWords(ui->Edit6, ui->Edit5, ui->Edit2, ui->Edit1);
}

void LorentzScreen::SP3Describe(QString& Text)
{
    Text = EventInWords(ui->Edit36, ui->Edit35, ui->Edit40, ui->Edit39);
}

void LorentzScreen::PlotGrid1Describe(QString& Text)
{
    const QStringList sentences = {
        QStringLiteral("Velocity of S′: %1, %2.").arg(Shown(ui->Edit4), Shown(ui->Edit21)),
        QStringLiteral("Event P: %1.")
            .arg(EventInWords(ui->Edit6, ui->Edit5, ui->Edit2, ui->Edit1)),
        QStringLiteral("Event Q: %1.")
            .arg(EventInWords(ui->Edit36, ui->Edit35, ui->Edit40, ui->Edit39)),
        IntervalInWords(u"P − O", ui->Edit30, ui->Edit31, ui->Label113),
        IntervalInWords(u"Q − O", ui->Edit47, ui->Edit48, ui->Label114),
        IntervalInWords(u"P − Q", ui->Edit43, ui->Edit44, ui->Label17),
    };
    Text = sentences.join(QLatin1Char(' '));
}

void LorentzScreen::SpeedButton5Click()
{
    ui->GroupBox3->setVisible(ui->GroupBox3->isHidden());
}

void LorentzScreen::SpeedButton1Click()
{
    OpenDocument(WebsiteAddress() + kExplanationPath);
}

bool LorentzScreen::event(QEvent* event)
{
    const bool handled = SimulationFrame::event(event);
    // The information button is reached through its stand-in on the window, made when
    // the frame first shows there; Tab reaches it last, after the toolbar.
    if (event->type() == QEvent::Show)
        if (QToolButton* standIn = StandInFor(ui->SpeedButton1))
            setTabOrder(ui->SpeedButton5, standIn);
    return handled;
}

void LorentzScreen::resizeEvent(QResizeEvent* event)
{
    // The toolbar is aligned to the bottom and the information button keeps its distance
    // from the right edge; both follow the size before the screen lays itself out.
    ui->ToolBar4->setGeometry(0, height() - ui->ToolBar4->height(), width(),
                              ui->ToolBar4->height());
    constexpr int kRightGap = 5;
    ui->SpeedButton1->move(width() - kRightGap - ui->SpeedButton1->width(), ui->SpeedButton1->y());
    SimulationFrame::resizeEvent(event);
}

void LorentzScreen::FrameResized()
{
    QWidget* column = ui->Panel4;
    const int toolBarTop = ui->ToolBar4->y();
    column->move(0, column->y());
    column->resize(column->width(), height() - ui->ToolBar4->height());
    column->move(column->x(), toolBarTop - column->height());

    QWidget* holder = ui->Panel1;
    const int side = column->height() - 2 * kPlotMargin;
    holder->resize(side, side);
    // Centred in the space right of the column; a half pixel goes to the even side.
    const int left = static_cast<int>(std::nearbyint((width() - column->width() - side) / 2.0)) +
                     column->width();
    holder->move(left, toolBarTop - column->height() + kPlotMargin);
    ui->PlotGrid1->setGeometry(holder->rect());

    UpdateDiagram();
}

void LorentzScreen::ForwardLorentzDrawColumnCell(QPainter* Canvas, FloatColumn* Column,
                                                 const QRectF& Bounds, int Row,
                                                 const QString& Value, QStyle::State State)
{
    Canvas->fillRect(Bounds, QColor::fromRgba(kBisque));
    Column->DefaultDrawCell(Canvas, Bounds, Row, Value, State);
}
