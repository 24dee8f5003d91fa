#include "momentum/MomentumScreen.h"

#include "access/Accessibility.h"
#include "charts/ChartAxes.h"
#include "charts/ChartBackgroundCache.h"
#include "charts/ChartCurve.h"
#include "charts/ChartGrid.h"
#include "charts/ChartReadout.h"
#include "common/DisplayFormats.h"
#include "figures/FigureActions.h"
#include "momentum/MomentumReadouts.h"
#include "screen/CursorService.h"
#include "screen/OpenDocument.h"
#include "ui_MomentumScreen.h"
#include "widgets/ToolIcons.h"

#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>
#include <vector>

using namespace momentum;

namespace
{
const QLatin1String
    kExplanationPath("/wp-content/uploads/2026/12/SRRelativisticMomentumAndEnergy.pdf");

const QColor kCrimson = QColor::fromRgba(0xFFDC143C);
const QColor kDarkOliveGreen = QColor::fromRgba(0xFF556B2F);
const QColor kDarkViolet = QColor::fromRgba(0xFF9400D3);
const QColor kPhotonFrequencyGreen = QColor::fromRgba(0xFF168C28);
// A frame barely set off from the white chart.
const QColor kChartBorder = QColor::fromRgba(0x09FFFFFF);

constexpr int kToolBarHeight = 48;
constexpr int kSpeedButtonWidth = 150;
// Distance of the explanation button from the frame's right edge, and how far it sits above
// the frame, in the window's toolbar strip.
constexpr int kExplanationRightGap = 5;
constexpr int kExplanationTop = -45;
// Gaps the anchored controls keep to the edges of their panel.
constexpr int kConversionBottomGap = 68; // from a panel's top to the column's bottom
constexpr int kConversionRightGap = 8;
constexpr int kGraphSelectionRightGap = 3;
constexpr int kGraphSelectionTop = 8;

constexpr double kStartSpeed = 0.95;
constexpr double kStartPhotonFrequency = 2500.0;

// How each massive object's chart is labelled and scaled.
struct ObjectPresentation {
    const char* relativisticSeries;
    const char* classicSeries;
    const char* markerSeries;
    QString speedAxisTitle;
    QString momentumAxisTitle;
    double momentumAxisMaximum;
    QString momentumAxisPattern;
    QString energyAxisTitle;
    double energyAxisMaximum;
    QString energyAxisPattern;
};

// Two zero-width spaces sit between "Speed " and "of" in every speed axis title.
QString SpeedAxisTitle(const QString& object)
{
    return QStringLiteral(u"Speed \u200B\u200Bof ") + object +
           QStringLiteral(" as a fraction of the speed of light (c)");
}

const ObjectPresentation& PresentationOf(MassiveObject object)
{
    const QString joule = QStringLiteral("Energy in Joule");
    const QString mev = QStringLiteral("Energy in MeV");
    const QString unscaled = QStringLiteral("Momentum in kg*m/s");
    const QString e21 = QStringLiteral(u"Momentum in kg*m/s   * 10\u00B2\u00B9");
    const QString e18 = QStringLiteral(u"Momentum in kg*m/s   * 10\u00B9\u2078");
    const QString twoDecimals = QStringLiteral("0.00");
    const QString whole = QStringLiteral("0");
    const QString twoDigitMantissa = QStringLiteral("00e-0");
    static const ObjectPresentation table[] = {
        {"SeriesElektron", "SeriesClassicElectron", "SeriesGekozenWaardeSnelheidElektron",
         SpeedAxisTitle(QStringLiteral("the electron")), e21, 2, twoDecimals, mev, 3, twoDecimals},
        {"SeriesProton", "SeriesClassicProton", "SeriesGekozenWaardeSnelheidProton",
         SpeedAxisTitle(QStringLiteral("the proton")), e18, 2, twoDecimals, mev, 3000, whole},
        {"SeriesNeutron", "SeriesClassicNeutron", "SeriesGekozenWaardeSnelheidNeutron",
         SpeedAxisTitle(QStringLiteral("the neutron")), e18, 2, twoDecimals, mev, 3000, whole},
        {"SeriesAlpha", "SeriesClassicAlpha", "SeriesGekozenWaardeSnelheidAlpha",
         SpeedAxisTitle(QStringLiteral("the alpha particle")), e18, 10, twoDecimals, mev, 9000,
         whole},
        {"SeriesKogel1Kg", "SeriesClassicKogel1kg", "SeriesGekozenWaardeSnelheidKogel1Kg",
         SpeedAxisTitle(QStringLiteral("1 kg object")), unscaled, 1400000000, twoDigitMantissa,
         joule, 4e17, twoDigitMantissa},
        {"SeriesZon", "SeriesClassicSun", "SeriesGekozenWaardeSnelheidZon",
         SpeedAxisTitle(QStringLiteral("the Sun")), unscaled, 4e39, twoDigitMantissa, joule, 5e47,
         twoDigitMantissa},
    };
    return table[static_cast<int>(object)];
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Name(MassiveObject object)
{
    const std::string_view name = Traits(object).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QFont PixelFont(const QFont& base, double pixels)
{
    QFont font = base;
    font.setPixelSize(qRound(pixels));
    return font;
}

QList<QPointF> ToPoints(const std::vector<CurvePoint>& curve)
{
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.size()));
    for (const CurvePoint& point : curve)
        points.append(QPointF(point.x, point.y));
    return points;
}

// Exactly equal, unlike QPointF's fuzzy comparison.
bool SamePoints(const QList<QPointF>& a, const QList<QPointF>& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const QPointF& p, const QPointF& q) { return p.x() == q.x() && p.y() == q.y(); });
}

QLineSeries* AddSeries(QChart* chart, const char* objectName, const QString& legend,
                       const QColor& colour, Qt::PenStyle style)
{
    auto* series = new QLineSeries;
    series->setObjectName(QLatin1String(objectName));
    series->setName(legend);
    chart->addSeries(series);
    // After adding: the chart's theme styles a series when it joins.
    if (colour.isValid()) {
        QPen pen = series->pen();
        pen.setColor(colour);
        pen.setStyle(style);
        series->setPen(pen);
    }
    // One device pixel whatever the scale, which keeps the steep end of a curve readable;
    // such a pen also lets the raster engine draw a 10001-point curve in one cheap pass.
    QPen pen = series->pen();
    pen.setWidth(0);
    series->setPen(pen);
    return series;
}

// Through the curve that draws the series, if it has one, which keeps the chart from
// outlining every new point.
void ReplacePoints(QLineSeries* series, ChartCurve* curve, const QList<QPointF>& points)
{
    if (curve)
        curve->Replace(points);
    else
        series->replace(points);
}

// A chart is a picture to a screen reader: its name is the title on show, and its
// description says what the curves plot against what, in the axis titles' words.
void DescribeChart(QChartView* view, const QString& plotted, const QString& valueAxisTitle,
                   const QString& against, const QString& marked)
{
    view->setAccessibleName(view->chart()->title());
    view->setAccessibleDescription(plotted + QStringLiteral(" (") + valueAxisTitle.simplified() +
                                   QStringLiteral(") against ") + against +
                                   QStringLiteral("; a dashed line marks the selected ") + marked);
}
} // namespace

namespace
{
MassiveObject MassiveObjectOf(MomentumScreen::Object object)
{
    switch (object) {
    case MomentumScreen::Object::Proton:
        return MassiveObject::Proton;
    case MomentumScreen::Object::Neutron:
        return MassiveObject::Neutron;
    case MomentumScreen::Object::AlphaParticle:
        return MassiveObject::AlphaParticle;
    case MomentumScreen::Object::OneKgObject:
        return MassiveObject::OneKgObject;
    case MomentumScreen::Object::Sun:
        return MassiveObject::Sun;
    case MomentumScreen::Object::Photon:
    case MomentumScreen::Object::Electron:
        break;
    }
    return MassiveObject::Electron;
}
} // namespace

MomentumScreen::MomentumScreen(QWidget* owner)
    : SimulationFrame(owner), ui(std::make_unique<Ui::MomentumScreen>())
{
    ui->setupUi(this);
    // The layout names its widgets as the screen's documentation does; the code reads them
    // by role.
    objectChoice = ui->Deeltje;
    objectChoice->setId(ui->RadioButton7, static_cast<int>(Object::Photon));
    objectChoice->setId(ui->RadioButton2, static_cast<int>(Object::Electron));
    objectChoice->setId(ui->RadioButton3, static_cast<int>(Object::Proton));
    objectChoice->setId(ui->RadioButton4, static_cast<int>(Object::Neutron));
    objectChoice->setId(ui->RadioButton5, static_cast<int>(Object::AlphaParticle));
    objectChoice->setId(ui->RadioButton6, static_cast<int>(Object::OneKgObject));
    objectChoice->setId(ui->RadioButton1, static_cast<int>(Object::Sun));
    momentumGraphButton = ui->RadioButton8;
    energyGraphButton = ui->RadioButton9;
    speedBox = ui->GroupBox1;
    speedSlider = ui->TrackBar3;
    speedText = ui->Edit4;
    waveBox = ui->GroupBox5;
    frequencySlider = ui->TrackBar1;
    frequencyText = ui->Edit16;
    wavelengthText = ui->Edit17;
    values = {ui->Edit19, ui->Edit18, ui->Edit21, ui->Edit22, ui->Edit20, ui->Edit23};
    photonMass = {ui->Edit12, ui->Edit11};
    electronMass = {ui->Edit2, ui->Edit1};
    protonMass = {ui->Edit5, ui->Edit3};
    neutronMass = {ui->Edit7, ui->Edit6};
    alphaParticleMass = {ui->Edit9, ui->Edit8};
    sunMass = {ui->Edit13, ui->Edit10};
    oneKgObjectMass = {ui->Edit15, ui->Edit14};
    energyConversionBox = ui->GroupBox4;
    jouleInElectronVolt = ui->Label3;
    electronVoltInJoule = ui->Label2;
    massConversionBox = ui->GroupBox2;
    kilogramInElectronVolt = ui->Label9;
    electronVoltInKilogram = ui->Label10;
    toolBar = ui->ToolBar4;
    massConversionButton = ui->SpeedButton9;
    energyConversionButton = ui->SpeedButton2;
    informationButton = ui->SpeedButton1;
    controlColumn = ui->Panel11;
    chartPanel = ui->Panel1;
    graphBox = ui->GroupBox6;
    photonChart_.view = ui->Chart1;
    for (const auto& [object, view] : {std::pair{MassiveObject::Electron, ui->Chart2},
                                       std::pair{MassiveObject::Proton, ui->Chart3},
                                       std::pair{MassiveObject::Neutron, ui->Chart4},
                                       std::pair{MassiveObject::AlphaParticle, ui->Chart5},
                                       std::pair{MassiveObject::OneKgObject, ui->Chart6},
                                       std::pair{MassiveObject::Sun, ui->Chart7}})
        chartOf(object).view = view;
    chartViews = {ui->Chart1, ui->Chart2, ui->Chart3, ui->Chart4,
                  ui->Chart5, ui->Chart6, ui->Chart7};

    connect(this, &SimulationFrame::resized, this, &MomentumScreen::layOut);
    connect(informationButton, &QToolButton::clicked, this, &MomentumScreen::showExplanation);
    connect(energyConversionButton, &QToolButton::clicked, this,
            &MomentumScreen::toggleEnergyConversion);
    connect(massConversionButton, &QToolButton::clicked, this,
            &MomentumScreen::toggleMassConversion);
    connect(objectChoice, &QButtonGroup::idClicked, this,
            [this](int id) { chooseObject(static_cast<Object>(id)); });
    // Both graph buttons report a change when the selection moves, so the chosen object's
    // graph is drawn twice; each run draws the graph the selection names by then.
    for (QRadioButton* button : {momentumGraphButton, energyGraphButton})
        connect(button, &QRadioButton::toggled, this, &MomentumScreen::showChosenGraph);
    connect(speedSlider, &TrackBar::tracking, this, &MomentumScreen::changeSpeed);
    connect(frequencySlider, &TrackBar::tracking, this, &MomentumScreen::changeFrequency);

    // The layout's fixed label and field widths were drawn for a narrow desktop font; at
    // 10 pixels the theme's font holds every caption and readout without clipping.
    QFont text = font();
    text.setPixelSize(10);
    setFont(text);

    // Every text is dark olive green, also in the disabled read-only fields, which would
    // otherwise be greyed out of legibility; the speed field is crimson.
    QPalette look = palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            look.setColor(group, role, kDarkOliveGreen);
    setPalette(look);
    QPalette speed = speedText->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        speed.setColor(group, QPalette::Text, kCrimson);
    speedText->setPalette(speed);
    QPalette toolBarPalette = toolBar->palette();
    toolBarPalette.setColor(QPalette::Window, toolBarPalette.color(QPalette::Button));
    toolBar->setPalette(toolBarPalette);
    informationButton->setIcon(MakeToolIcon(ToolIcon::Information));

    buildCharts();
    for (QChartView* view : chartViews) {
        // The photon's chart marks a frequency, the others a speed.
        QLineEdit* selected = view == photonChart_.view ? frequencyText : speedText;
        const QString choice = view == photonChart_.view ? QStringLiteral("Selected frequency: ")
                                                         : QStringLiteral("Selected speed: ");
        FigureActions::Attach(view, QStringLiteral("Relativistic momentum and energy"),
                              QStringLiteral("momentum-") + view->objectName().toLower(),
                              [view, selected, choice] {
                                  return view->accessibleName() + QStringLiteral(". ") +
                                         view->accessibleDescription() + QStringLiteral(". ") +
                                         choice + selected->text().trimmed() + QLatin1Char('.');
                              });
    }
    chartPanel->installEventFilter(this);
    controlColumn->installEventFilter(this);
    for (QAbstractButton* button : objectChoice->buttons())
        button->installEventFilter(this);
    momentumGraphButton->installEventFilter(this);
    energyGraphButton->installEventFilter(this);

    showStartState();
}

MomentumScreen::~MomentumScreen() = default;
void MomentumScreen::buildCharts()
{
    const auto setUp = [](ObjectChart& chart) {
        ShowAsPictureOnly(chart.view);
        QChart* c = chart.view->chart();
        c->setBackgroundBrush(Qt::white);
        c->setBackgroundPen(QPen(kChartBorder));
        c->setBackgroundRoundness(2);
        c->setTitleBrush(kCrimson);
        c->setTitleFont(PixelFont(c->titleFont(), 14));
        chart.bottom = new QCategoryAxis;
        chart.left = new QCategoryAxis;
        c->addAxis(chart.bottom, Qt::AlignBottom);
        c->addAxis(chart.left, Qt::AlignLeft);
        for (QCategoryAxis* axis : {chart.bottom, chart.left}) {
            axis->setTitleBrush(kCrimson);
            axis->setLabelsColor(kDarkOliveGreen);
        }
        chart.bottom->setLabelsFont(PixelFont(chart.bottom->labelsFont(), 11));
        chart.left->setLabelsFont(PixelFont(chart.left->labelsFont(), 12.9));
        // Hairline grid lines, one device pixel like the curves: the chart's line items
        // outline a line of any other width again on every repaint, to know its bounds.
        // They are drawn as fills in place of the chart's hairlines, which the raster
        // engine draws pixel by pixel.
        for (QCategoryAxis* axis : {chart.bottom, chart.left}) {
            QPen grid = axis->gridLinePen();
            grid.setWidth(0);
            axis->setGridLinePen(grid);
        }
        // The grid goes behind the chart's items, where only a background of ours is.
        ChartBackgroundCache::TakeOver(c);
        ChartGrid::TakeOver(c);
    };
    const auto attach = [](ObjectChart& chart) {
        for (QLineSeries* series : {chart.relativistic, chart.classic, chart.marker}) {
            if (!series)
                continue;
            series->attachAxis(chart.bottom);
            series->attachAxis(chart.left);
        }
    };

    for (const MassiveObject object : kMassiveObjects) {
        const ObjectPresentation& look = PresentationOf(object);
        ObjectChart& chart = chartOf(object);
        setUp(chart);
        QChart* c = chart.view->chart();
        chart.relativistic =
            AddSeries(c, look.relativisticSeries, QStringLiteral("Relativistic ") + Name(object),
                      kCrimson, Qt::SolidLine);
        // The classic curve keeps the colour the chart's palette gives its second series.
        chart.classic = AddSeries(c, look.classicSeries, QStringLiteral("Classic ") + Name(object),
                                  QColor(), Qt::SolidLine);
        chart.marker = AddSeries(c, look.markerSeries, QStringLiteral("Selected speed"),
                                 kDarkViolet, Qt::DashLine);
        attach(chart);
        chart.relativisticCurve = ChartCurve::TakeOver(chart.relativistic);
        chart.classicCurve = ChartCurve::TakeOver(chart.classic);
        // After the curves, so that it is drawn over them, as the chart would draw it.
        ChartCurve::TakeOver(chart.marker);
        chart.bottom->setTitleText(look.speedAxisTitle);
        SetFixedAxis(chart.bottom, 0.0, 1.0, 0.05, QStringLiteral("0.00"));
        SetFixedAxis(chart.left, 0.0, 960.0, 0.0, QStringLiteral("0"));
    }

    setUp(photonChart_);
    QChart* photon = photonChart_.view->chart();
    photonChart_.relativistic =
        AddSeries(photon, "SeriesFoton", QStringLiteral("Photon"), kCrimson, Qt::SolidLine);
    photonChart_.marker =
        AddSeries(photon, "SeriesGekozenWaardeFrequentieFoton",
                  QStringLiteral("Selected frequency"), kDarkViolet, Qt::DashLine);
    attach(photonChart_);
    photonChart_.relativisticCurve = ChartCurve::TakeOver(photonChart_.relativistic);
    ChartCurve::TakeOver(photonChart_.marker);
    photonChart_.bottom->setTitleText(QStringLiteral("Frequency photon in THz"));
    photonChart_.bottom->setLabelsColor(kPhotonFrequencyGreen);
    SetFixedAxis(photonChart_.left, 0.0, 960.0, 0.0, QStringLiteral("0"));
    attachReadouts();
}

namespace
{
ChartReadout::Reading ReadingOf(const CurveReading& reading)
{
    return {reading.height, Text(reading.text)};
}
} // namespace

void MomentumScreen::attachReadouts()
{
    // The curves are read through the model at the state the screen holds when the pointer
    // moves, so a read-out always speaks of the graph and object on show.
    for (const MassiveObject object : kMassiveObjects) {
        ObjectChart& chart = chartOf(object);
        chart.readout = ChartReadout::Attach(chart.view, chart.marker, speedSlider);
        if (!chart.readout)
            continue;
        chart.readout->SetCurves(
            {{chart.relativistic,
              [this, object](double speed) {
                  return ReadingOf(
                      MassiveCurveReadingsAt(state_, object, shownGraph(), speed).relativistic);
              }},
             {chart.classic, [this, object](double speed) {
                  return ReadingOf(
                      MassiveCurveReadingsAt(state_, object, shownGraph(), speed).classic);
              }}});
        chart.readout->SetAbscissaText([](double speed) { return Text(SpeedText(speed)); });
        chart.readout->SetHeightText([this, object](double height) {
            return Text(MassiveChartHeightText(object, shownGraph(), height));
        });
    }
    photonChart_.readout =
        ChartReadout::Attach(photonChart_.view, photonChart_.marker, frequencySlider);
    if (!photonChart_.readout)
        return;
    photonChart_.readout->SetCurves(
        {{photonChart_.relativistic, [this](double frequency) {
              return ReadingOf(PhotonCurveReadingAt(state_, shownGraph(), frequency));
          }}});
    photonChart_.readout->SetAbscissaText(
        [](double frequency) { return Text(PhotonFrequencySliderText(frequency)); });
    photonChart_.readout->SetHeightText(
        [this](double height) { return Text(PhotonChartHeightText(shownGraph(), height)); });
}

Graph MomentumScreen::shownGraph() const
{
    return momentumGraphButton->isChecked() ? Graph::Momentum : Graph::KineticEnergy;
}

void MomentumScreen::showStartState()
{
    InitializeConstants(state_);

    state_.selectedSpeed = kStartSpeed;
    speedText->setText(Text(SpeedText(state_.selectedSpeed)));
    setSliderUsable(speedSlider, true);

    const ConversionTexts conversions = Conversions(state_);
    kilogramInElectronVolt->setText(Text(conversions.kilogram));
    electronVoltInKilogram->setText(Text(conversions.electronVoltC2));
    massConversionBox->setVisible(false);
    jouleInElectronVolt->setText(Text(conversions.joule));
    electronVoltInJoule->setText(Text(conversions.electronVolt));
    energyConversionBox->setVisible(false);

    frequencyText->setText(QStringLiteral("2500 THz"));
    state_.photonFrequency = kStartPhotonFrequency;
    frequencySlider->setValue(kStartPhotonFrequency);
    setSliderUsable(frequencySlider, true);
    state_.photonWavelength = static_cast<double>(PhotonWavelengthNm(state_.photonFrequency));
    wavelengthText->setText(Text(PhotonWavelengthText(state_.photonWavelength, "  ")));

    const struct {
        const MassReadouts& readouts;
        long double mass;
    } rows[] = {
        {photonMass, 0.0L},
        {electronMass, MassElectron},
        {protonMass, MassProton},
        {neutronMass, MassNeutron},
        {alphaParticleMass, state_.massAlphaParticle},
        {sunMass, MassSun},
        {oneKgObjectMass, state_.massOneKgObject},
    };
    for (const auto& row : rows) {
        const MassRowTexts texts = MassRow(state_, row.mass);
        row.readouts.kilogram->setText(Text(texts.kilogram));
        row.readouts.megaElectronVolt->setText(Text(texts.megaElectronVolt));
    }

    SetFixedAxis(photonChart_.bottom, 0.0, 3000.0, 300.0, QStringLiteral("0"));

    chooseObject(Object::Electron);

    cursorService_ = PlatformCursorService();
    if (cursorService_)
        setCursor(cursorService_->GetCursor());
}

MomentumScreen::ObjectChart& MomentumScreen::chartOf(MassiveObject object)
{
    return massiveCharts_[static_cast<std::size_t>(object)];
}

void MomentumScreen::showOnlyChart(const QChartView* shown)
{
    for (QChartView* chart : chartViews)
        chart->setVisible(chart == shown);
}

void MomentumScreen::chooseObject(Object object)
{
    if (object == Object::Photon)
        choosePhoton();
    else
        chooseMassiveObject(MassiveObjectOf(object));
}

void MomentumScreen::chooseMassiveObject(MassiveObject object)
{
    const QString name = Name(object);
    speedBox->setTitle(QStringLiteral("Speed of the ") + name);
    state_.selectedSpeed = kStartSpeed;
    speedText->setText(Text(SpeedText(state_.selectedSpeed)));
    // May run changeSpeed for the chart still shown; everything it writes is rewritten
    // below or lies on a chart that is rebuilt before it is shown again.
    speedSlider->setValue(kStartSpeed);
    setSliderUsable(speedSlider, true);
    waveBox->setTitle(QStringLiteral("DeBroglie frequency and wavelength ") + name);
    setSliderUsable(frequencySlider, false);
    showOnlyChart(chartOf(object).view);
    if (momentumGraphButton->isChecked())
        drawMassiveGraph(object, Graph::Momentum);
    if (energyGraphButton->isChecked())
        drawMassiveGraph(object, Graph::KineticEnergy);
    repaintWholeChartLater(chartOf(object).view);
}

void MomentumScreen::repaintWholeChartLater(QChartView* view)
{
    // The chart lays out relabelled axes on a posted request and then repaints only the
    // items it moved, which leaves pieces of old labels and titles on screen. Queued behind
    // that request, one repaint of the whole chart clears them; slider steps keep the cheap
    // repaint of just the marker.
    QMetaObject::invokeMethod(view->viewport(), qOverload<>(&QWidget::update),
                              Qt::QueuedConnection);
}

void MomentumScreen::setTitles(ObjectChart& chart, const QString& title,
                               const QString& valueAxisTitle)
{
    // Every title set, even to the text it has, makes the chart lay out its axes and their
    // labels again; choosing an object again mostly sets the titles it already shows.
    if (chart.view->chart()->title() != title)
        chart.view->chart()->setTitle(title);
    if (chart.left->titleText() != valueAxisTitle)
        chart.left->setTitleText(valueAxisTitle);
}

void MomentumScreen::drawMassiveGraph(MassiveObject object, Graph graph)
{
    ObjectChart& chart = chartOf(object);
    const ObjectPresentation& look = PresentationOf(object);
    const bool momentum = graph == Graph::Momentum;
    std::vector<CurvePoint> relativistic;
    std::vector<CurvePoint> classic;
    SampleMassiveCurves(state_, object, graph, relativistic, classic);
    const QList<QPointF> relativisticPoints = ToPoints(relativistic);
    const QList<QPointF> classicPoints = ToPoints(classic);
    // Handing the chart points it already holds (the graph selection runs a choice twice)
    // would only draw the same curves again.
    const bool unchanged = SamePoints(chart.relativistic->points(), relativisticPoints) &&
                           SamePoints(chart.classic->points(), classicPoints);
    // Otherwise emptied before the axes change: a new axis range makes the chart recompute
    // the outline of every line it holds, the curves' old points included.
    if (!unchanged) {
        chart.relativistic->clear();
        chart.classic->clear();
    }
    setTitles(chart,
              Name(object) + (momentum ? QStringLiteral(": relativistic and classic momentum")
                                       : QStringLiteral(": relativistic and classic energy")),
              momentum ? look.momentumAxisTitle : look.energyAxisTitle);
    SetFixedAxis(chart.bottom, 0.0, 1.0, 0.05, QStringLiteral("0.00"));
    SetFixedAxis(chart.left, 0.0, momentum ? look.momentumAxisMaximum : look.energyAxisMaximum, 0.0,
                 momentum ? look.momentumAxisPattern : look.energyAxisPattern);
    DescribeChart(chart.view,
                  (momentum ? QStringLiteral("Relativistic and classic momentum of the ")
                            : QStringLiteral("Relativistic and classic kinetic energy of the ")) +
                      Name(object),
                  chart.left->titleText(),
                  QStringLiteral("its speed as a fraction of the speed of light"),
                  QStringLiteral("speed"));
    if (!unchanged) {
        // One call per series: adding 10001 points one by one would redraw the chart each time.
        ReplacePoints(chart.relativistic, chart.relativisticCurve, relativisticPoints);
        ReplacePoints(chart.classic, chart.classicCurve, classicPoints);
    }

    const double mass = ComputeSelectedValues(state_, object, FactorOrder::Choice);
    chart.marker->replace({QPointF(state_.selectedSpeed, 0.0),
                           QPointF(state_.selectedSpeed, MarkerTop(state_, object, graph))});
    writeValues(MassiveReadouts(state_));
    ComputeDeBroglie(state_, mass);
    writeDeBroglie();
}

void MomentumScreen::writeValues(const MassiveReadoutTexts& texts)
{
    values.momentum->setText(Text(texts.momentum));
    values.classicMomentum->setText(Text(texts.classicMomentum));
    values.kineticEnergyJoule->setText(Text(texts.kineticEnergyJoule));
    values.kineticEnergyMeV->setText(Text(texts.kineticEnergyMeV));
    values.classicKineticEnergyJoule->setText(Text(texts.classicKineticEnergyJoule));
    values.classicKineticEnergyMeV->setText(Text(texts.classicKineticEnergyMeV));
}

void MomentumScreen::writeDeBroglie()
{
    wavelengthText->setText(Text(DeBroglieWavelengthText(state_)));
    frequencyText->setText(Text(DeBroglieFrequencyText(state_)));
}

void MomentumScreen::changeSpeed()
{
    state_.selectedSpeed = static_cast<double>(RoundToDecimals(speedSlider->value(), 2));
    speedText->setText(Text(SpeedText(state_.selectedSpeed)));
    // The chart on show names the object; with the photon's chart on show there is none,
    // and only the speed and the de Broglie fields are written.
    double mass = 0.0;
    for (const MassiveObject object : kMassiveObjects) {
        ObjectChart& chart = chartOf(object);
        if (chart.view->isHidden())
            continue;
        mass = ComputeSelectedValues(state_, object, FactorOrder::Slider);
        writeValues(MassiveReadouts(state_));
        const Graph graph =
            momentumGraphButton->isChecked() ? Graph::Momentum : Graph::KineticEnergy;
        chart.marker->replace({QPointF(state_.selectedSpeed, 0.0),
                               QPointF(state_.selectedSpeed, MarkerTop(state_, object, graph))});
    }
    ComputeDeBroglie(state_, mass);
    writeDeBroglie();
}

void MomentumScreen::choosePhoton()
{
    speedBox->setTitle(QStringLiteral("Speed of the Photon"));
    state_.selectedSpeed = 1.0;
    speedText->setText(Text(SpeedText(state_.selectedSpeed)));
    // Runs changeSpeed at c for the chart still shown when the speed was elsewhere; its
    // infinities stay on that chart, which is hidden below.
    speedSlider->setValue(1.0);
    setSliderUsable(speedSlider, false);
    waveBox->setTitle(QStringLiteral("Frequency and wavelength of the Photon"));
    frequencyText->setText(Text(PhotonFrequencyChoiceText(kStartPhotonFrequency)));
    state_.photonFrequency = kStartPhotonFrequency;
    // Runs changeFrequency when the slider was elsewhere, which writes the frequency field
    // in its own form; nothing below writes that field again.
    frequencySlider->setValue(kStartPhotonFrequency);
    setSliderUsable(frequencySlider, true);
    state_.photonWavelength = static_cast<double>(PhotonWavelengthNm(state_.photonFrequency));
    wavelengthText->setText(Text(PhotonWavelengthText(state_.photonWavelength, "     ")));
    showOnlyChart(photonChart_.view);
    if (momentumGraphButton->isChecked())
        drawPhotonGraph(Graph::Momentum);
    if (energyGraphButton->isChecked())
        drawPhotonGraph(Graph::KineticEnergy);
    repaintWholeChartLater(photonChart_.view);
}

void MomentumScreen::drawPhotonGraph(Graph graph)
{
    const bool momentum = graph == Graph::Momentum;
    setTitles(photonChart_,
              momentum ? QStringLiteral("Photon: relativistic momentum")
                       : QStringLiteral("Photon: relativistic energy"),
              momentum ? QStringLiteral(u"Momentum in kg*m/s   * 10\u00B2\u2077")
                       : QStringLiteral("Energie in eV"));
    SetFixedAxis(photonChart_.left, 0.0, momentum ? 10.0 : 15.0, 0.0, QStringLiteral("0.00"));
    DescribeChart(photonChart_.view,
                  momentum ? QStringLiteral("Momentum of the photon")
                           : QStringLiteral("Energy of the photon"),
                  photonChart_.left->titleText(), QStringLiteral("its frequency in THz"),
                  QStringLiteral("frequency"));
    std::vector<CurvePoint> curve;
    SamplePhotonCurve(state_, graph, curve);
    ReplacePoints(photonChart_.relativistic, photonChart_.relativisticCurve, ToPoints(curve));
    markPhotonFrequency(graph);
    writeValues(
        PhotonReadouts(PhotonMomentum(state_, state_.photonFrequency), state_.photonEnergy));
}

void MomentumScreen::markPhotonFrequency(Graph graph)
{
    state_.photonEnergy = static_cast<double>(PhotonEnergyJoule(state_.photonFrequency));
    photonChart_.marker->replace({QPointF(state_.photonFrequency, 0.0),
                                  QPointF(state_.photonFrequency, PhotonMarkerTop(state_, graph))});
}

void MomentumScreen::changeFrequency()
{
    // Runs whichever object is chosen: the slider is enabled only for the photon, and a
    // massive object's choice rewrites whatever a run from code wrote here.
    const double frequency = frequencySlider->value();
    frequencyText->setText(Text(PhotonFrequencySliderText(frequency)));
    state_.photonFrequency = frequency;
    state_.photonWavelength = static_cast<double>(PhotonWavelengthNm(state_.photonFrequency));
    wavelengthText->setText(Text(PhotonWavelengthText(state_.photonWavelength, "     ")));
    for (const auto& [button, graph] : {std::pair{momentumGraphButton, Graph::Momentum},
                                        std::pair{energyGraphButton, Graph::KineticEnergy}}) {
        if (!button->isChecked())
            continue;
        markPhotonFrequency(graph);
        writeValues(
            PhotonReadouts(PhotonMomentum(state_, state_.photonFrequency), state_.photonEnergy));
    }
}

void MomentumScreen::setSliderUsable(TrackBar* slider, bool usable)
{
    slider->setEnabled(usable);
    // A screen reader reads a greyed-out slider's name but not its grey: the name says why
    // it cannot be moved.
    if (slider == speedSlider)
        slider->setAccessibleName(
            usable ? QStringLiteral("Speed as a fraction of the speed of light")
                   : QStringLiteral("Speed as a fraction of the speed of light, fixed at 1 for "
                                    "the photon"));
    else if (slider == frequencySlider)
        slider->setAccessibleName(
            usable ? QStringLiteral("Frequency of the photon in THz")
                   : QStringLiteral("Frequency of the photon in THz, used only when the photon "
                                    "is chosen"));
}

void MomentumScreen::showChosenGraph()
{
    if (objectChoice->checkedId() != -1)
        chooseObject(static_cast<Object>(objectChoice->checkedId()));
}

void MomentumScreen::resizeEvent(QResizeEvent* event)
{
    // The toolbar and the explanation button follow the frame's edges before the screen
    // lays out its panels against the toolbar.
    toolBar->setGeometry(0, height() - kToolBarHeight, width(), kToolBarHeight);
    massConversionButton->move(width() - kSpeedButtonWidth, 0);
    energyConversionButton->move(width() - 2 * kSpeedButtonWidth, 0);
    informationButton->move(width() - kExplanationRightGap - informationButton->width(),
                            kExplanationTop);
    SimulationFrame::resizeEvent(event);
}

bool MomentumScreen::event(QEvent* event)
{
    const bool handled = SimulationFrame::event(event);
    // The explanation button is reached through its stand-in on the window, made when the
    // frame first shows there; Tab reaches it last, after the toolbar.
    if (event->type() == QEvent::Show)
        if (QToolButton* standIn = StandInFor(informationButton))
            setTabOrder(massConversionButton, standIn);
    return handled;
}

bool MomentumScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Tab enters a group of choices at the first button in the chain; the keyboard
        // user expects to land on the choice in force, as a mouse user sees it marked.
        const auto* focus = static_cast<QFocusEvent*>(event);
        const auto* button = qobject_cast<QRadioButton*>(watched);
        const bool tabbed =
            focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason;
        if (button && tabbed && !button->isChecked() && button->group())
            if (QAbstractButton* chosen = button->group()->checkedButton())
                chosen->setFocus(focus->reason());
    }
    if (event->type() == QEvent::Resize) {
        if (watched == controlColumn) {
            const int top = controlColumn->height() - kConversionBottomGap;
            energyConversionBox->move(energyConversionBox->x(), top);
            massConversionBox->move(
                controlColumn->width() - kConversionRightGap - massConversionBox->width(), top);
        } else if (watched == chartPanel) {
            for (QChartView* chart : chartViews)
                chart->setGeometry(chartPanel->rect());
            graphBox->move(chartPanel->width() - kGraphSelectionRightGap - graphBox->width(),
                           kGraphSelectionTop);
        }
    }
    return SimulationFrame::eventFilter(watched, event);
}

void MomentumScreen::layOut()
{
    QWidget* column = controlColumn;
    QWidget* charts = chartPanel;
    column->move(0, column->y());
    column->resize(column->width(), height() - toolBar->height());
    column->move(column->x(), toolBar->y() - column->height());
    charts->move(column->width() + 0, charts->y());
    charts->resize(width() - column->width(), charts->height());
    charts->resize(charts->width(), column->height());
    charts->move(charts->x(), toolBar->y() - charts->height());
}

void MomentumScreen::showExplanation()
{
    OpenDocument(WebsiteAddress() + kExplanationPath);
}

void MomentumScreen::toggleEnergyConversion()
{
    energyConversionBox->setVisible(energyConversionBox->isHidden());
}

void MomentumScreen::toggleMassConversion()
{
    massConversionBox->setVisible(massConversionBox->isHidden());
}
