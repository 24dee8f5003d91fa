#include "momentum/TFrameRelativisticMomentum.h"

#include "common/DisplayFormats.h"
#include "momentum/MomentumReadouts.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ChartAxes.h"
#include "toolkit/ChartBackgroundCache.h"
#include "toolkit/ChartCurve.h"
#include "toolkit/ChartGrid.h"
#include "toolkit/CursorService.h"
#include "toolkit/OpenDocument.h"
#include "toolkit/ToolIcons.h"
#include "ui_TFrameRelativisticMomentum.h"

#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLineSeries>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>
#include <vector>

using namespace uSRRelativisticMomentum;

namespace uSRRelativisticMomentum
{
std::shared_ptr<::CursorService> CursorService;
} // namespace uSRRelativisticMomentum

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
    const char* chart;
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
        {"Chart2", "SeriesElektron", "SeriesClassicElectron", "SeriesGekozenWaardeSnelheidElektron",
         SpeedAxisTitle(QStringLiteral("the electron")), e21, 2, twoDecimals, mev, 3, twoDecimals},
        {"Chart3", "SeriesProton", "SeriesClassicProton", "SeriesGekozenWaardeSnelheidProton",
         SpeedAxisTitle(QStringLiteral("the proton")), e18, 2, twoDecimals, mev, 3000, whole},
        {"Chart4", "SeriesNeutron", "SeriesClassicNeutron", "SeriesGekozenWaardeSnelheidNeutron",
         SpeedAxisTitle(QStringLiteral("the neutron")), e18, 2, twoDecimals, mev, 3000, whole},
        {"Chart5", "SeriesAlpha", "SeriesClassicAlpha", "SeriesGekozenWaardeSnelheidAlpha",
         SpeedAxisTitle(QStringLiteral("the alpha particle")), e18, 10, twoDecimals, mev, 9000,
         whole},
        {"Chart6", "SeriesKogel1Kg", "SeriesClassicKogel1kg", "SeriesGekozenWaardeSnelheidKogel1Kg",
         SpeedAxisTitle(QStringLiteral("1 kg object")), unscaled, 1400000000, twoDigitMantissa,
         joule, 4e17, twoDigitMantissa},
        {"Chart7", "SeriesZon", "SeriesClassicSun", "SeriesGekozenWaardeSnelheidZon",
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

TFrameRelativisticMomentum::TFrameRelativisticMomentum(QWidget* owner)
    : SimulationFrame(owner), ui(std::make_unique<Ui::TFrameRelativisticMomentum>())
{
    ui->setupUi(this);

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
    QPalette speed = ui->Edit4->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        speed.setColor(group, QPalette::Text, kCrimson);
    ui->Edit4->setPalette(speed);
    QPalette toolBar = ui->ToolBar4->palette();
    toolBar.setColor(QPalette::Window, toolBar.color(QPalette::Button));
    ui->ToolBar4->setPalette(toolBar);
    ui->SpeedButton1->setIcon(MakeToolIcon(ToolIcon::Information));

    BuildCharts();
    ui->Panel1->installEventFilter(this);
    ui->Panel11->installEventFilter(this);
    for (QRadioButton* button :
         {ui->RadioButton7, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4, ui->RadioButton5,
          ui->RadioButton6, ui->RadioButton1, ui->RadioButton8, ui->RadioButton9})
        button->installEventFilter(this);

    InitializeFrame();
}

TFrameRelativisticMomentum::~TFrameRelativisticMomentum() = default;

void TFrameRelativisticMomentum::BuildCharts()
{
    const auto setUp = [](QChartView* view) {
        ObjectChart chart;
        chart.view = view;
        ShowAsPictureOnly(view);
        QChart* c = view->chart();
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
        return chart;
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
        ObjectChart& chart = massiveCharts_[static_cast<std::size_t>(object)];
        chart = setUp(findChild<QChartView*>(QLatin1String(look.chart)));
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

    photonChart_ = setUp(ui->Chart1);
    QChart* photon = ui->Chart1->chart();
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
}

void TFrameRelativisticMomentum::InitializeFrame()
{
    InitializeConstants();
    ui->GroupBox1->setTitle(QStringLiteral("Speed of the Electron"));

    SelectedSpeed = kStartSpeed;
    ui->Edit4->setText(Text(SpeedText(SelectedSpeed)));
    ui->TrackBar3->setEnabled(true);

    const ConversionTexts conversions = Conversions();
    ui->Label9->setText(Text(conversions.kilogram));
    ui->Label10->setText(Text(conversions.electronVoltC2));
    ui->GroupBox2->setVisible(false);
    ui->Label3->setText(Text(conversions.joule));
    ui->Label2->setText(Text(conversions.electronVolt));
    ui->GroupBox4->setVisible(false);

    ui->Edit16->setText(QStringLiteral("2500 THz"));
    PhotonFrequency = kStartPhotonFrequency;
    ui->TrackBar1->setValue(kStartPhotonFrequency);
    ui->TrackBar1->setEnabled(true);
    PhotonWavelength = static_cast<double>(PhotonWavelengthNm(PhotonFrequency));
    ui->Edit17->setText(Text(PhotonWavelengthText(PhotonWavelength, "  ")));

    ui->Label6->setText(QStringLiteral(u"Mass in MeV/c\u00B2"));

    const struct {
        QLineEdit* kilogram;
        QLineEdit* megaElectronVolt;
        long double mass;
    } rows[] = {
        {ui->Edit12, ui->Edit11, 0.0L},
        {ui->Edit2, ui->Edit1, MassElectron},
        {ui->Edit5, ui->Edit3, MassProton},
        {ui->Edit7, ui->Edit6, MassNeutron},
        {ui->Edit9, ui->Edit8, MassAlphaParticle},
        {ui->Edit13, ui->Edit10, MassSun},
        {ui->Edit15, ui->Edit14, MassOneKgObject},
    };
    for (const auto& row : rows) {
        const MassRowTexts texts = MassRow(row.mass);
        row.kilogram->setText(Text(texts.kilogram));
        row.megaElectronVolt->setText(Text(texts.megaElectronVolt));
    }

    SetFixedAxis(photonChart_.bottom, 0.0, 3000.0, 300.0, QStringLiteral("0"));

    RadioButton2Click();

    if (std::shared_ptr<::CursorService> service = PlatformCursorService())
        uSRRelativisticMomentum::CursorService = service;
    if (uSRRelativisticMomentum::CursorService)
        setCursor(uSRRelativisticMomentum::CursorService->GetCursor());
}

TFrameRelativisticMomentum::ObjectChart& TFrameRelativisticMomentum::ChartOf(MassiveObject object)
{
    return massiveCharts_[static_cast<std::size_t>(object)];
}

void TFrameRelativisticMomentum::ShowOnlyChart(const QChartView* shown)
{
    for (QChartView* chart :
         {ui->Chart1, ui->Chart2, ui->Chart3, ui->Chart4, ui->Chart5, ui->Chart6, ui->Chart7})
        chart->setVisible(chart == shown);
}

void TFrameRelativisticMomentum::ChooseMassiveObject(MassiveObject object)
{
    const QString name = Name(object);
    ui->GroupBox1->setTitle(QStringLiteral("Speed of the ") + name);
    SelectedSpeed = kStartSpeed;
    ui->Edit4->setText(Text(SpeedText(SelectedSpeed)));
    // May run TrackBar3Tracking for the chart still shown; everything it writes is
    // rewritten below or lies on a chart that is rebuilt before it is shown again.
    ui->TrackBar3->setValue(kStartSpeed);
    ui->TrackBar3->setEnabled(true);
    ui->GroupBox5->setTitle(QStringLiteral("DeBroglie frequency and wavelength ") + name);
    ui->TrackBar1->setEnabled(false);
    ShowOnlyChart(ChartOf(object).view);
    if (ui->RadioButton8->isChecked())
        DrawMassiveGraph(object, Graph::Momentum);
    if (ui->RadioButton9->isChecked())
        DrawMassiveGraph(object, Graph::KineticEnergy);
    RepaintWholeChartLater(ChartOf(object).view);
}

void TFrameRelativisticMomentum::RepaintWholeChartLater(QChartView* view)
{
    // The chart lays out relabelled axes on a posted request and then repaints only the
    // items it moved, which leaves pieces of old labels and titles on screen. Queued behind
    // that request, one repaint of the whole chart clears them; slider steps keep the cheap
    // repaint of just the marker.
    QMetaObject::invokeMethod(view->viewport(), qOverload<>(&QWidget::update),
                              Qt::QueuedConnection);
}

void TFrameRelativisticMomentum::SetTitles(ObjectChart& chart, const QString& title,
                                           const QString& valueAxisTitle)
{
    // Every title set, even to the text it has, makes the chart lay out its axes and their
    // labels again; choosing an object again mostly sets the titles it already shows.
    if (chart.view->chart()->title() != title)
        chart.view->chart()->setTitle(title);
    if (chart.left->titleText() != valueAxisTitle)
        chart.left->setTitleText(valueAxisTitle);
}

void TFrameRelativisticMomentum::DrawMassiveGraph(MassiveObject object, Graph graph)
{
    ObjectChart& chart = ChartOf(object);
    const ObjectPresentation& look = PresentationOf(object);
    const bool momentum = graph == Graph::Momentum;
    std::vector<CurvePoint> relativistic;
    std::vector<CurvePoint> classic;
    SampleMassiveCurves(object, graph, relativistic, classic);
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
    SetTitles(chart,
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

    const double mass = ComputeSelectedValues(object, FactorOrder::Choice);
    chart.marker->replace(
        {QPointF(SelectedSpeed, 0.0), QPointF(SelectedSpeed, MarkerTop(object, graph))});
    const MassiveReadoutTexts texts = MassiveReadouts();
    ui->Edit19->setText(Text(texts.momentum));
    ui->Edit18->setText(Text(texts.classicMomentum));
    ui->Edit21->setText(Text(texts.kineticEnergyJoule));
    ui->Edit22->setText(Text(texts.kineticEnergyMeV));
    ui->Edit20->setText(Text(texts.classicKineticEnergyJoule));
    ui->Edit23->setText(Text(texts.classicKineticEnergyMeV));
    ComputeDeBroglie(mass);
    ui->Edit17->setText(Text(DeBroglieWavelengthText()));
    ui->Edit16->setText(Text(DeBroglieFrequencyText()));
}

void TFrameRelativisticMomentum::TrackBar3Tracking()
{
    SelectedSpeed = static_cast<double>(RoundToDecimals(ui->TrackBar3->value(), 2));
    ui->Edit4->setText(Text(SpeedText(SelectedSpeed)));
    // The chart on show names the object; with the photon's chart on show there is none,
    // and only the speed and the de Broglie fields are written.
    double mass = 0.0;
    for (const MassiveObject object : kMassiveObjects) {
        ObjectChart& chart = ChartOf(object);
        if (chart.view->isHidden())
            continue;
        mass = ComputeSelectedValues(object, FactorOrder::Slider);
        const MassiveReadoutTexts texts = MassiveReadouts();
        ui->Edit19->setText(Text(texts.momentum));
        ui->Edit18->setText(Text(texts.classicMomentum));
        ui->Edit21->setText(Text(texts.kineticEnergyJoule));
        ui->Edit22->setText(Text(texts.kineticEnergyMeV));
        ui->Edit20->setText(Text(texts.classicKineticEnergyJoule));
        ui->Edit23->setText(Text(texts.classicKineticEnergyMeV));
        const Graph graph = ui->RadioButton8->isChecked() ? Graph::Momentum : Graph::KineticEnergy;
        chart.marker->replace(
            {QPointF(SelectedSpeed, 0.0), QPointF(SelectedSpeed, MarkerTop(object, graph))});
    }
    ComputeDeBroglie(mass);
    ui->Edit17->setText(Text(DeBroglieWavelengthText()));
    ui->Edit16->setText(Text(DeBroglieFrequencyText()));
}

void TFrameRelativisticMomentum::RadioButton1Click()
{
    ChooseMassiveObject(MassiveObject::Sun);
}

void TFrameRelativisticMomentum::RadioButton2Click()
{
    ChooseMassiveObject(MassiveObject::Electron);
}

void TFrameRelativisticMomentum::RadioButton3Click()
{
    ChooseMassiveObject(MassiveObject::Proton);
}

void TFrameRelativisticMomentum::RadioButton4Click()
{
    ChooseMassiveObject(MassiveObject::Neutron);
}

void TFrameRelativisticMomentum::RadioButton5Click()
{
    ChooseMassiveObject(MassiveObject::AlphaParticle);
}

void TFrameRelativisticMomentum::RadioButton6Click()
{
    ChooseMassiveObject(MassiveObject::OneKgObject);
}

void TFrameRelativisticMomentum::RadioButton7Click()
{
    ui->GroupBox1->setTitle(QStringLiteral("Speed of the Photon"));
    SelectedSpeed = 1.0;
    ui->Edit4->setText(Text(SpeedText(SelectedSpeed)));
    // Runs TrackBar3Tracking at c for the chart still shown when the speed was elsewhere;
    // its infinities stay on that chart, which is hidden below.
    ui->TrackBar3->setValue(1.0);
    ui->TrackBar3->setEnabled(false);
    ui->GroupBox5->setTitle(QStringLiteral("Frequency and wavelength of the Photon"));
    ui->Edit16->setText(Text(PhotonFrequencyChoiceText(kStartPhotonFrequency)));
    PhotonFrequency = kStartPhotonFrequency;
    // Runs TrackBar1Tracking when the slider was elsewhere, which writes the frequency
    // field in its own form; nothing below writes that field again.
    ui->TrackBar1->setValue(kStartPhotonFrequency);
    ui->TrackBar1->setEnabled(true);
    PhotonWavelength = static_cast<double>(PhotonWavelengthNm(PhotonFrequency));
    ui->Edit17->setText(Text(PhotonWavelengthText(PhotonWavelength, "     ")));
    ShowOnlyChart(ui->Chart1);
    if (ui->RadioButton8->isChecked())
        DrawPhotonGraph(Graph::Momentum);
    if (ui->RadioButton9->isChecked())
        DrawPhotonGraph(Graph::KineticEnergy);
    RepaintWholeChartLater(ui->Chart1);
}

void TFrameRelativisticMomentum::DrawPhotonGraph(Graph graph)
{
    const bool momentum = graph == Graph::Momentum;
    SetTitles(photonChart_,
              momentum ? QStringLiteral("Photon: relativistic momentum")
                       : QStringLiteral("Photon: relativistic energy"),
              momentum ? QStringLiteral(u"Momentum in kg*m/s   * 10\u00B2\u2077")
                       : QStringLiteral("Energie in eV"));
    SetFixedAxis(photonChart_.left, 0.0, momentum ? 10.0 : 15.0, 0.0, QStringLiteral("0.00"));
    DescribeChart(ui->Chart1,
                  momentum ? QStringLiteral("Momentum of the photon")
                           : QStringLiteral("Energy of the photon"),
                  photonChart_.left->titleText(), QStringLiteral("its frequency in THz"),
                  QStringLiteral("frequency"));
    std::vector<CurvePoint> curve;
    SamplePhotonCurve(graph, curve);
    ReplacePoints(photonChart_.relativistic, photonChart_.relativisticCurve, ToPoints(curve));
    MarkPhotonFrequency(graph);
    WritePhotonReadouts();
}

void TFrameRelativisticMomentum::MarkPhotonFrequency(Graph graph)
{
    PhotonEnergy = static_cast<double>(PhotonEnergyJoule(PhotonFrequency));
    photonChart_.marker->replace(
        {QPointF(PhotonFrequency, 0.0), QPointF(PhotonFrequency, PhotonMarkerTop(graph))});
}

void TFrameRelativisticMomentum::WritePhotonReadouts()
{
    const MassiveReadoutTexts texts = PhotonReadouts(PhotonMomentum(PhotonFrequency), PhotonEnergy);
    ui->Edit19->setText(Text(texts.momentum));
    ui->Edit18->setText(Text(texts.classicMomentum));
    ui->Edit21->setText(Text(texts.kineticEnergyJoule));
    ui->Edit22->setText(Text(texts.kineticEnergyMeV));
    ui->Edit20->setText(Text(texts.classicKineticEnergyJoule));
    ui->Edit23->setText(Text(texts.classicKineticEnergyMeV));
}

void TFrameRelativisticMomentum::TrackBar1Tracking()
{
    // Runs whichever object is chosen: the slider is enabled only for the photon, and a
    // massive object's choice rewrites whatever a run from code wrote here.
    const double frequency = ui->TrackBar1->value();
    ui->Edit16->setText(Text(PhotonFrequencySliderText(frequency)));
    PhotonFrequency = frequency;
    PhotonWavelength = static_cast<double>(PhotonWavelengthNm(PhotonFrequency));
    ui->Edit17->setText(Text(PhotonWavelengthText(PhotonWavelength, "     ")));
    if (ui->RadioButton8->isChecked()) {
        MarkPhotonFrequency(Graph::Momentum);
        WritePhotonReadouts();
    }
    if (ui->RadioButton9->isChecked()) {
        MarkPhotonFrequency(Graph::KineticEnergy);
        WritePhotonReadouts();
    }
}

void TFrameRelativisticMomentum::RadioButton8Change()
{
    RunChosenObjectAgain();
}

void TFrameRelativisticMomentum::RadioButton9Change()
{
    RunChosenObjectAgain();
}

void TFrameRelativisticMomentum::RunChosenObjectAgain()
{
    // Both graph buttons report a change when the selection moves, so this runs twice;
    // each run draws the graph the selection now names.
    if (ui->RadioButton7->isChecked())
        RadioButton7Click();
    if (ui->RadioButton2->isChecked())
        RadioButton2Click();
    if (ui->RadioButton3->isChecked())
        RadioButton3Click();
    if (ui->RadioButton4->isChecked())
        RadioButton4Click();
    if (ui->RadioButton5->isChecked())
        RadioButton5Click();
    if (ui->RadioButton6->isChecked())
        RadioButton6Click();
    if (ui->RadioButton1->isChecked())
        RadioButton1Click();
}

void TFrameRelativisticMomentum::resizeEvent(QResizeEvent* event)
{
    // The toolbar and the explanation button follow the frame's edges before the screen
    // lays out its panels against the toolbar.
    ui->ToolBar4->setGeometry(0, height() - kToolBarHeight, width(), kToolBarHeight);
    ui->SpeedButton9->move(width() - kSpeedButtonWidth, 0);
    ui->SpeedButton2->move(width() - 2 * kSpeedButtonWidth, 0);
    ui->SpeedButton1->move(width() - kExplanationRightGap - ui->SpeedButton1->width(),
                           kExplanationTop);
    SimulationFrame::resizeEvent(event);
}

bool TFrameRelativisticMomentum::event(QEvent* event)
{
    const bool handled = SimulationFrame::event(event);
    // The explanation button is reached through its stand-in on the window, made when the
    // frame first shows there; Tab reaches it last, after the toolbar.
    if (event->type() == QEvent::Show)
        if (QToolButton* standIn = StandInFor(ui->SpeedButton1))
            setTabOrder(ui->SpeedButton9, standIn);
    return handled;
}

bool TFrameRelativisticMomentum::eventFilter(QObject* watched, QEvent* event)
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
        if (watched == ui->Panel11) {
            const int top = ui->Panel11->height() - kConversionBottomGap;
            ui->GroupBox4->move(ui->GroupBox4->x(), top);
            ui->GroupBox2->move(ui->Panel11->width() - kConversionRightGap - ui->GroupBox2->width(),
                                top);
        } else if (watched == ui->Panel1) {
            for (QChartView* chart : {ui->Chart1, ui->Chart2, ui->Chart3, ui->Chart4, ui->Chart5,
                                      ui->Chart6, ui->Chart7})
                chart->setGeometry(ui->Panel1->rect());
            ui->GroupBox6->move(ui->Panel1->width() - kGraphSelectionRightGap -
                                    ui->GroupBox6->width(),
                                kGraphSelectionTop);
        }
    }
    return SimulationFrame::eventFilter(watched, event);
}

void TFrameRelativisticMomentum::FrameResized()
{
    QWidget* column = ui->Panel11;
    QWidget* charts = ui->Panel1;
    const QWidget* toolBar = ui->ToolBar4;
    column->move(0, column->y());
    column->resize(column->width(), height() - toolBar->height());
    column->move(column->x(), toolBar->y() - column->height());
    charts->move(column->width() + 0, charts->y());
    charts->resize(width() - column->width(), charts->height());
    charts->resize(charts->width(), column->height());
    charts->move(charts->x(), toolBar->y() - charts->height());
}

void TFrameRelativisticMomentum::SpeedButton1Click()
{
    OpenDocument(WebsiteAddress() + kExplanationPath);
}

void TFrameRelativisticMomentum::SpeedButton2Click()
{
    ui->GroupBox4->setVisible(ui->GroupBox4->isHidden());
}

void TFrameRelativisticMomentum::SpeedButton9Click()
{
    ui->GroupBox2->setVisible(ui->GroupBox2->isHidden());
}
