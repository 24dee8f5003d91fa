#include "doppler/DopplerScreen.h"

#include "access/Accessibility.h"
#include "charts/ChartAxes.h"
#include "charts/ChartBackgroundCache.h"
#include "charts/ChartCurve.h"
#include "charts/ChartGrid.h"
#include "charts/ChartLook.h"
#include "charts/ChartReadout.h"
#include "common/DisplayFormats.h"
#include "common/ViewLink.h"
#include "doppler/ColourSwatch.h"
#include "doppler/DopplerLink.h"
#include "doppler/WavePicture.h"
#include "figures/FigureActions.h"
#include "ui_DopplerScreen.h"
#include "widgets/ModelText.h"
#include "widgets/ScreenText.h"
#include "widgets/TypedSliderValue.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QToolButton>
#include <algorithm>

using namespace doppler;

namespace
{
const QColor kCrimson = QColor::fromRgba(0xFFDC143C);
const QColor kDarkOliveGreen = QColor::fromRgba(0xFF556B2F);
const QColor kDarkViolet = QColor::fromRgba(0xFF9400D3);

// The picture panel: the play button's row above the picture, the caption under the chart,
// and the share of the rest the picture takes.
constexpr int kPictureTop = 38;
constexpr int kPictureMargin = 8;
constexpr int kChartGap = 6;
constexpr int kCaptionHeight = 20;
constexpr double kPictureShare = 0.41;
constexpr int kSmallestPicture = 200;

constexpr double kRatioAxisMinimum = 0.01;
constexpr double kRatioAxisMaximum = 100.0;

QColor ColourOf(const Rgb8& rgb)
{
    return QColor::fromRgb(rgb.r, rgb.g, rgb.b);
}

QLineSeries* AddSeries(QChart* chart, const char* objectName, const QString& legend,
                       const QColor& colour, Qt::PenStyle style)
{
    QLineSeries* series = ChartCurve::AddSeries(chart, objectName, legend);
    // The classic curves keep the theme's colours.
    QPen pen = series->pen();
    if (colour.isValid())
        pen.setColor(colour);
    pen.setStyle(style);
    pen.setWidthF(2.0);
    series->setPen(pen);
    return series;
}

// What a swatch writes on grey light: the band's name, which the band readout says too.
QString Caption(const Rgb8& colour, const std::string& band)
{
    return colour == kInvisibleGrey ? ModelText(band) : QString();
}
} // namespace

DopplerScreen::DopplerScreen(QWidget* owner)
    : SimulationFrame(owner), ui(std::make_unique<Ui::DopplerScreen>())
{
    ui->setupUi(this);
    // The layout names its widgets by what they are; the code reads them by role.
    wavelengthSlider = ui->wavelengthSlider;
    speedSlider = ui->speedSlider;
    angleSlider = ui->angleSlider;
    approachingButton = ui->approachingButton;
    transverseButton = ui->transverseButton;
    recedingButton = ui->recedingButton;
    playButton = ui->playButton;
    sourceColourSwatch = ui->sourceColourSwatch;
    observedColourSwatch = ui->observedColourSwatch;
    wavePicture = ui->wavePicture;
    chart.view = ui->dopplerChart;
    chartCaption = ui->chartCaption;
    toolBar = ui->toolBar;
    controlColumn = ui->controlColumn;
    picturePanel = ui->picturePanel;
    readouts = {
        {ui->sourceWavelengthText, &DopplerReadouts::sourceWavelengthText},
        {ui->sourceFrequencyText, &DopplerReadouts::sourceFrequencyText},
        {ui->speedText, &DopplerReadouts::speedText},
        {ui->angleText, &DopplerReadouts::angleText},
        {ui->emissionAngleText, &DopplerReadouts::emissionAngleText},
        {ui->gammaText, &DopplerReadouts::gammaText},
        {ui->dopplerFactorText, &DopplerReadouts::dopplerFactorText},
        {ui->observedWavelengthText, &DopplerReadouts::observedWavelengthText},
        {ui->observedFrequencyText, &DopplerReadouts::observedFrequencyText},
        {ui->redshiftText, &DopplerReadouts::redshiftText},
        {ui->shiftText, &DopplerReadouts::shiftText},
        {ui->bandText, &DopplerReadouts::bandText},
        {ui->classicSourceText, &DopplerReadouts::classicSourceText},
        {ui->classicObserverText, &DopplerReadouts::classicObserverText},
    };

    connect(this, &SimulationFrame::resized, this, &DopplerScreen::layOut);
    connect(wavelengthSlider, &TrackBar::tracking, this, &DopplerScreen::changeWavelength);
    connect(speedSlider, &TrackBar::tracking, this, &DopplerScreen::changeSpeed);
    connect(angleSlider, &TrackBar::tracking, this, &DopplerScreen::changeAngle);
    connect(approachingButton, &QToolButton::clicked, this, [this] { lookFrom(0.0); });
    connect(transverseButton, &QToolButton::clicked, this, [this] { lookFrom(90.0); });
    connect(recedingButton, &QToolButton::clicked, this, [this] { lookFrom(180.0); });
    connect(playButton, &QToolButton::toggled, this, &DopplerScreen::togglePlaying);
    // Each slider's readout takes a typed value, and follows its slider in the Tab order.
    new TypedSliderValue(ui->sourceWavelengthText, wavelengthSlider,
                         {QStringLiteral("λ₀ = "), QStringLiteral("nm"),
                          QStringLiteral("a wavelength"), QStringLiteral("wavelengths"),
                          QStringLiteral(" nm")});
    new TypedSliderValue(ui->speedText, speedSlider,
                         {QStringLiteral("v = "), QStringLiteral("c"), QStringLiteral("a speed"),
                          QStringLiteral("speeds"), QString()});
    new TypedSliderValue(ui->angleText, angleSlider,
                         {QStringLiteral("θ = "), QStringLiteral("°"), QStringLiteral("an angle"),
                          QStringLiteral("angles"), QStringLiteral("°")});

    // The house look: small text, dark olive green also in the read-only fields, the speed
    // in crimson. The explanation button stands in the window's toolbar strip, where the
    // other screens have theirs; Tab reaches it last, after the chart.
    Chrome chrome;
    chrome.toolBar = toolBar;
    chrome.explanationButton = ui->SpeedButton1;
    chrome.beforeExplanation = chart.view;
    chrome.textPixelSize = 10;
    chrome.textColour = kDarkOliveGreen;
    setUpChrome(chrome);
    SetTextColour(ui->speedText, kCrimson);
    wavePicture->setFont(PixelFont(font(), 11));

    buildChart();
    FigureActions::Attach(
        wavePicture, QStringLiteral("Classic and relativistic Doppler effects: waves"),
        QStringLiteral("doppler-waves"), [this] { return wavePicture->accessibleDescription(); });
    FigureActions::Attach(
        chart.view, QStringLiteral("Classic and relativistic Doppler effects: frequency ratio"),
        QStringLiteral("doppler-chart"), [this] {
            return chart.view->accessibleName() + QStringLiteral(". ") +
                   chart.view->accessibleDescription() + QStringLiteral(". Selected speed: ") +
                   ModelText(Readouts(state_).speedText) + QLatin1Char('.');
        });

    state_ =
        MakeDopplerState(wavelengthSlider->value(), speedSlider->value(), angleSlider->value());
    showReadouts();
    drawCurves();
    markSpeed();
    wavePicture->ShowState(&state_);
    wavePicture->setPlaying(playButton->isChecked());
}

DopplerScreen::~DopplerScreen() = default;

QWidget* DopplerScreen::MainFigure() const
{
    return wavePicture;
}

QString DopplerScreen::link() const
{
    return ModelText(WriteLink(ViewOf(state_, playButton->isChecked())));
}

bool DopplerScreen::showLink(const std::vector<viewlink::Parameter>& parameters)
{
    LinkView view;
    try {
        view = ReadLinkView(parameters);
    } catch (const viewlink::Refusal&) {
        return false;
    }
    // Through the controls, as a user would set them, so that everything they drive follows.
    wavelengthSlider->setValue(view.wavelength);
    speedSlider->setValue(view.beta);
    angleSlider->setValue(view.angle);
    playButton->setChecked(view.playing);
    return true;
}

void DopplerScreen::buildChart()
{
    ShowAsPictureOnly(chart.view);
    // Reached by Tab after the play button, so a keyboard user hears the chart's name and
    // description; its drawing area stays out of the chain.
    chart.view->setFocusPolicy(Qt::TabFocus);
    QChart* c = chart.view->chart();
    ApplyChartLook(c);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->legend()->setLabelColor(kDarkOliveGreen);
    c->legend()->setFont(PixelFont(c->legend()->font(), 11));

    chart.speedAxis = new QCategoryAxis;
    chart.ratioAxis = new QLogValueAxis;
    c->addAxis(chart.speedAxis, Qt::AlignBottom);
    c->addAxis(chart.ratioAxis, Qt::AlignLeft);
    chart.speedAxis->setTitleText(
        QStringLiteral("Relative speed v/c (classic curves: v / wave speed)"));
    chart.ratioAxis->setTitleText(QStringLiteral("Frequency ratio f/f₀"));
    for (QAbstractAxis* axis :
         std::initializer_list<QAbstractAxis*>{chart.speedAxis, chart.ratioAxis}) {
        axis->setTitleBrush(kCrimson);
        axis->setLabelsColor(kDarkOliveGreen);
        axis->setLabelsFont(PixelFont(axis->labelsFont(), 11));
        QPen grid = axis->gridLinePen();
        grid.setWidth(0);
        axis->setGridLinePen(grid);
    }
    SetFixedAxis(chart.speedAxis, 0.0, 1.0, 0.1, QStringLiteral("0.00"));
    chart.ratioAxis->setBase(10.0);
    // The minimum before the maximum, as for every fixed axis. A hair below 0.01: the chart
    // finds its lowest power of ten with natural logarithms, ln 0.01 / ln 10 comes out a hair
    // above -2, and the axis would have neither a label nor a grid line at 0.01.
    chart.ratioAxis->setMin(kRatioAxisMinimum * (1.0 - 1e-12));
    chart.ratioAxis->setMax(kRatioAxisMaximum);
    // Qt Charts writes these labels itself, with "." whatever the locale; they are powers
    // of ten, which need no more than the shortest form.
    chart.ratioAxis->setLabelFormat(QStringLiteral("%g"));

    chart.relativistic =
        AddSeries(c, "relativisticCurve", QStringLiteral("Relativistic"), kCrimson, Qt::SolidLine);
    chart.classicSource = AddSeries(c, "classicSourceCurve",
                                    QStringLiteral("Classic: source moves through the medium"),
                                    QColor(), Qt::SolidLine);
    chart.classicObserver = AddSeries(c, "classicObserverCurve",
                                      QStringLiteral("Classic: observer moves through the medium"),
                                      QColor(), Qt::DashLine);
    chart.marker = AddSeries(c, "selectedSpeedMarker", QStringLiteral("Selected speed"),
                             kDarkViolet, Qt::DashLine);
    for (QLineSeries* series :
         {chart.relativistic, chart.classicSource, chart.classicObserver, chart.marker}) {
        series->attachAxis(chart.speedAxis);
        series->attachAxis(chart.ratioAxis);
    }
    ChartBackgroundCache::TakeOver(c);
    ChartGrid::TakeOver(c);
    for (QLineSeries* series :
         {chart.relativistic, chart.classicSource, chart.classicObserver, chart.marker})
        ChartCurve::TakeOver(series);
    chart.view->setAccessibleDescription(
        QStringLiteral("Frequency ratio f/f₀ on a logarithmic scale against the relative speed "
                       "v/c: relativistic, classic with the source moving through the medium "
                       "and classic with the observer moving through it; a dashed line marks "
                       "the selected speed"));
    attachReadout();
}

void DopplerScreen::attachReadout()
{
    chart.readout = ChartReadout::Attach(chart.view, chart.marker, speedSlider);
    if (!chart.readout)
        return;
    // Read through the model at the wavelength and angle in force when the pointer moves.
    const auto ratio = [this](long double (*factor)(const DopplerState&)) {
        return [this, factor](double beta) {
            const long double value =
                factor(MakeDopplerState(state_.wavelength, beta, state_.angle));
            return ChartReadout::Reading{static_cast<double>(value),
                                         ModelText(FrequencyRatioText(value))};
        };
    };
    chart.readout->SetCurves({{chart.relativistic, ratio(&DopplerFactor)},
                              {chart.classicSource, ratio(&ClassicSourceFactor)},
                              {chart.classicObserver, ratio(&ClassicObserverFactor)}});
    chart.readout->SetAbscissaText([this](double beta) {
        return ModelText(
            Readouts(MakeDopplerState(state_.wavelength, beta, state_.angle)).speedText);
    });
    chart.readout->SetHeightText([](double ratio) { return ModelText(FrequencyRatioText(ratio)); });
}

void DopplerScreen::showReadouts()
{
    const DopplerReadouts texts = Readouts(state_);
    // Only the texts that change are written: a value being typed into one slider's readout
    // outlives a change of another slider (a click on the chart sets the speed).
    for (const Readout& readout : readouts)
        if (texts.*readout.text != shownTexts_.*readout.text)
            readout.edit->setText(ModelText(texts.*readout.text));
    shownTexts_ = texts;
    const Rgb8 source = SourceColour(state_);
    const Rgb8 observed = ObservedColour(state_);
    // The wavelength slider stays within the visible band, so the source's light always
    // has a colour and its swatch needs no words.
    sourceColourSwatch->Show(ColourOf(source), QString());
    observedColourSwatch->Show(ColourOf(observed), Caption(observed, texts.bandText));
    wavePicture->setAccessibleDescription(ModelText(WavePictureDescription(state_)));
}

void DopplerScreen::drawCurves()
{
    const FrequencyRatioCurves curves = FrequencyRatioCurvesAt(state_);
    for (const auto& [series, points] :
         {std::pair{chart.relativistic, &curves.relativistic},
          std::pair{chart.classicSource, &curves.classicSource},
          std::pair{chart.classicObserver, &curves.classicObserver}}) {
        ChartCurve::Refill(series, ChartCurve::PointsOf(*points));
    }
    const QString title = ModelText(ChartTitle(state_));
    chart.view->chart()->setTitle(title);
    chart.view->setAccessibleName(title);
    if (chart.readout)
        chart.readout->Refresh();
}

void DopplerScreen::markSpeed()
{
    chart.marker->replace(
        {QPointF(state_.beta, kRatioAxisMinimum), QPointF(state_.beta, kRatioAxisMaximum)});
}

void DopplerScreen::changeWavelength()
{
    state_ = MakeDopplerState(wavelengthSlider->value(), state_.beta, state_.angle);
    showReadouts();
    wavePicture->recolour();
}

void DopplerScreen::changeSpeed()
{
    state_ = MakeDopplerState(state_.wavelength, speedSlider->value(), state_.angle);
    showReadouts();
    markSpeed();
    wavePicture->recolour();
    wavePicture->restart();
}

void DopplerScreen::changeAngle()
{
    state_ = MakeDopplerState(state_.wavelength, state_.beta, angleSlider->value());
    showReadouts();
    drawCurves();
    wavePicture->recolour();
}

void DopplerScreen::lookFrom(double angle)
{
    // Through the slider, so that the slider, the readouts and the chart all follow.
    angleSlider->setValue(angle);
}

void DopplerScreen::togglePlaying(bool playing)
{
    playButton->setText(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    wavePicture->setPlaying(playing);
}

void DopplerScreen::layOut()
{
    const int below = toolBar->y();
    controlColumn->setGeometry(0, 0, controlColumn->width(), below);
    picturePanel->setGeometry(controlColumn->width(), 0, width() - controlColumn->width(), below);

    // The picture and the chart share what the panel has beyond its fixed rows; a larger
    // window makes both larger.
    const int panelWidth = picturePanel->width();
    const int shared = below - kPictureTop - kChartGap - kCaptionHeight;
    const int pictureHeight =
        std::max(kSmallestPicture, static_cast<int>(std::lround(shared * kPictureShare)));
    wavePicture->setGeometry(kPictureMargin, kPictureTop, panelWidth - 2 * kPictureMargin,
                             pictureHeight);
    const int chartTop = kPictureTop + pictureHeight + kChartGap;
    chart.view->setGeometry(0, chartTop, panelWidth,
                            std::max(0, below - kCaptionHeight - chartTop));
    chartCaption->setGeometry(kPictureMargin, below - kCaptionHeight + 1,
                              panelWidth - 2 * kPictureMargin, kCaptionHeight - 2);
    ui->pictureCaption->resize(panelWidth - ui->pictureCaption->x() - kPictureMargin,
                               ui->pictureCaption->height());
}
