#include "momentum/MomentumCharts.h"

#include "access/Accessibility.h"
#include "charts/ChartAxes.h"
#include "charts/ChartBackgroundCache.h"
#include "charts/ChartCurve.h"
#include "charts/ChartGrid.h"
#include "charts/ChartLook.h"
#include "charts/ChartReadout.h"
#include "figures/FigureActions.h"
#include "widgets/ModelText.h"
#include "widgets/ScreenText.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <algorithm>
#include <vector>

using namespace momentum;

namespace
{
const QColor kCrimson = QColor::fromRgba(0xFFDC143C);
const QColor kDarkOliveGreen = QColor::fromRgba(0xFF556B2F);
const QColor kDarkViolet = QColor::fromRgba(0xFF9400D3);
const QColor kPhotonFrequencyGreen = QColor::fromRgba(0xFF168C28);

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
    QLineSeries* series = ChartCurve::AddSeries(chart, objectName, legend);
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

QList<QPointF> MarkerLine(const Marker& marker)
{
    return {QPointF(marker.at, 0.0), QPointF(marker.at, marker.top)};
}

ChartReadout::Reading ReadingOf(const CurveReading& reading)
{
    return {reading.height, ModelText(reading.text)};
}
} // namespace

MomentumCharts::MomentumCharts(const Views& views, Screen screen) : screen_(std::move(screen))
{
    photon_.view = views.photon;
    for (std::size_t i = 0; i < massive_.size(); ++i)
        massive_[i].view = views.massive[i];
    build();
    attachReadouts();
    SetFixedAxis(photon_.bottom, 0.0, 3000.0, 300.0, QStringLiteral("0"));
}

MomentumCharts::~MomentumCharts() = default;

QString MomentumCharts::NameOf(MassiveObject object)
{
    return ModelText(Traits(object).name);
}

void MomentumCharts::build()
{
    const auto setUp = [](ObjectChart& chart) {
        ShowAsPictureOnly(chart.view);
        QChart* c = chart.view->chart();
        ApplyChartLook(c);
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
            AddSeries(c, look.relativisticSeries, QStringLiteral("Relativistic ") + NameOf(object),
                      kCrimson, Qt::SolidLine);
        // The classic curve keeps the colour the chart's palette gives its second series.
        chart.classic =
            AddSeries(c, look.classicSeries, QStringLiteral("Classic ") + NameOf(object), QColor(),
                      Qt::SolidLine);
        chart.marker = AddSeries(c, look.markerSeries, QStringLiteral("Selected speed"),
                                 kDarkViolet, Qt::DashLine);
        attach(chart);
        ChartCurve::TakeOver(chart.relativistic);
        ChartCurve::TakeOver(chart.classic);
        // After the curves, so that it is drawn over them, as the chart would draw it.
        ChartCurve::TakeOver(chart.marker);
        chart.bottom->setTitleText(look.speedAxisTitle);
        SetFixedAxis(chart.bottom, 0.0, 1.0, 0.05, QStringLiteral("0.00"));
        SetFixedAxis(chart.left, 0.0, 960.0, 0.0, QStringLiteral("0"));
    }

    setUp(photon_);
    QChart* photon = photon_.view->chart();
    photon_.relativistic =
        AddSeries(photon, "SeriesFoton", QStringLiteral("Photon"), kCrimson, Qt::SolidLine);
    photon_.marker = AddSeries(photon, "SeriesGekozenWaardeFrequentieFoton",
                               QStringLiteral("Selected frequency"), kDarkViolet, Qt::DashLine);
    attach(photon_);
    ChartCurve::TakeOver(photon_.relativistic);
    ChartCurve::TakeOver(photon_.marker);
    photon_.bottom->setTitleText(QStringLiteral("Frequency photon in THz"));
    photon_.bottom->setLabelsColor(kPhotonFrequencyGreen);
    SetFixedAxis(photon_.left, 0.0, 960.0, 0.0, QStringLiteral("0"));
}

void MomentumCharts::attachReadouts()
{
    // The curves are read through the model at the state the screen holds when the pointer
    // moves, so a read-out always speaks of the graph and object on show.
    for (const MassiveObject object : kMassiveObjects) {
        ObjectChart& chart = chartOf(object);
        chart.readout = ChartReadout::Attach(chart.view, chart.marker, screen_.speedSlider);
        if (!chart.readout)
            continue;
        chart.readout->SetCurves(
            {{chart.relativistic,
              [this, object](double speed) {
                  return ReadingOf(
                      MassiveCurveReadingsAt(*screen_.state, object, screen_.shownGraph(), speed)
                          .relativistic);
              }},
             {chart.classic, [this, object](double speed) {
                  return ReadingOf(
                      MassiveCurveReadingsAt(*screen_.state, object, screen_.shownGraph(), speed)
                          .classic);
              }}});
        chart.readout->SetAbscissaText([](double speed) { return ModelText(SpeedText(speed)); });
        chart.readout->SetHeightText([this, object](double height) {
            return ModelText(MassiveChartHeightText(object, screen_.shownGraph(), height));
        });
    }
    photon_.readout = ChartReadout::Attach(photon_.view, photon_.marker, screen_.frequencySlider);
    if (!photon_.readout)
        return;
    photon_.readout->SetCurves({{photon_.relativistic, [this](double frequency) {
                                     return ReadingOf(PhotonCurveReadingAt(
                                         *screen_.state, screen_.shownGraph(), frequency));
                                 }}});
    photon_.readout->SetAbscissaText(
        [](double frequency) { return ModelText(PhotonFrequencySliderText(frequency)); });
    photon_.readout->SetHeightText([this](double height) {
        return ModelText(PhotonChartHeightText(screen_.shownGraph(), height));
    });
}

void MomentumCharts::offerFigures()
{
    const momentum::MomentumState* state = screen_.state;
    const auto offer = [](QChartView* view, std::function<QString()> selected) {
        FigureActions::Attach(view, QStringLiteral("Relativistic momentum and energy"),
                              QStringLiteral("momentum-") + view->objectName().toLower(),
                              [view, selected = std::move(selected)] {
                                  return view->accessibleName() + QStringLiteral(". ") +
                                         view->accessibleDescription() + QStringLiteral(". ") +
                                         selected() + QLatin1Char('.');
                              });
    };
    // The photon's chart marks a frequency, the others a speed.
    offer(photon_.view, [state] {
        return QStringLiteral("Selected frequency: ") +
               ModelText(PhotonFrequencySliderText(state->photonFrequency));
    });
    for (ObjectChart& chart : massive_)
        offer(chart.view, [state] {
            return QStringLiteral("Selected speed: ") + ModelText(SpeedText(state->selectedSpeed));
        });
}

QChartView* MomentumCharts::shownView() const
{
    if (!photon_.view->isHidden())
        return photon_.view;
    for (const ObjectChart& chart : massive_)
        if (!chart.view->isHidden())
            return chart.view;
    return nullptr;
}

MomentumCharts::ObjectChart& MomentumCharts::chartOf(MassiveObject object)
{
    return massive_[static_cast<std::size_t>(object)];
}

std::optional<MassiveObject> MomentumCharts::shownObject() const
{
    for (const MassiveObject object : kMassiveObjects)
        if (!massive_[static_cast<std::size_t>(object)].view->isHidden())
            return object;
    return std::nullopt;
}

void MomentumCharts::showOnly(const QChartView* shown)
{
    photon_.view->setVisible(photon_.view == shown);
    for (ObjectChart& chart : massive_)
        chart.view->setVisible(chart.view == shown);
}

void MomentumCharts::setGeometry(const QRect& rect)
{
    photon_.view->setGeometry(rect);
    for (ObjectChart& chart : massive_)
        chart.view->setGeometry(rect);
}

void MomentumCharts::repaintWholeChartLater(QChartView* view)
{
    // The chart lays out relabelled axes on a posted request and then repaints only the
    // items it moved, which leaves pieces of old labels and titles on screen. Queued behind
    // that request, one repaint of the whole chart clears them; slider steps keep the cheap
    // repaint of just the marker.
    QMetaObject::invokeMethod(view->viewport(), qOverload<>(&QWidget::update),
                              Qt::QueuedConnection);
}

void MomentumCharts::setTitles(ObjectChart& chart, const QString& title,
                               const QString& valueAxisTitle)
{
    // Every title set, even to the text it has, makes the chart lay out its axes and their
    // labels again; choosing an object again mostly sets the titles it already shows.
    if (chart.view->chart()->title() != title)
        chart.view->chart()->setTitle(title);
    if (chart.left->titleText() != valueAxisTitle)
        chart.left->setTitleText(valueAxisTitle);
}

void MomentumCharts::showMassive(MassiveObject object, Graph graph, const MassiveChoice& choice)
{
    ObjectChart& chart = chartOf(object);
    showOnly(chart.view);
    const ObjectPresentation& look = PresentationOf(object);
    const bool momentum = graph == Graph::Momentum;
    const QList<QPointF> relativisticPoints = ChartCurve::PointsOf(choice.relativistic);
    const QList<QPointF> classicPoints = ChartCurve::PointsOf(choice.classic);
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
              NameOf(object) + (momentum ? QStringLiteral(": relativistic and classic momentum")
                                         : QStringLiteral(": relativistic and classic energy")),
              momentum ? look.momentumAxisTitle : look.energyAxisTitle);
    SetFixedAxis(chart.bottom, 0.0, 1.0, 0.05, QStringLiteral("0.00"));
    SetFixedAxis(chart.left, 0.0, momentum ? look.momentumAxisMaximum : look.energyAxisMaximum, 0.0,
                 momentum ? look.momentumAxisPattern : look.energyAxisPattern);
    DescribeChart(chart.view,
                  (momentum ? QStringLiteral("Relativistic and classic momentum of the ")
                            : QStringLiteral("Relativistic and classic kinetic energy of the ")) +
                      NameOf(object),
                  chart.left->titleText(),
                  QStringLiteral("its speed as a fraction of the speed of light"),
                  QStringLiteral("speed"));
    if (!unchanged) {
        // One call per series: adding 10001 points one by one would redraw the chart each time.
        ChartCurve::Refill(chart.relativistic, relativisticPoints);
        ChartCurve::Refill(chart.classic, classicPoints);
    }
    markSpeed(object, choice.marker);
    repaintWholeChartLater(chart.view);
}

void MomentumCharts::showPhoton(Graph graph, const PhotonChoice& choice)
{
    showOnly(photon_.view);
    const bool momentum = graph == Graph::Momentum;
    setTitles(photon_,
              momentum ? QStringLiteral("Photon: relativistic momentum")
                       : QStringLiteral("Photon: relativistic energy"),
              momentum ? QStringLiteral(u"Momentum in kg*m/s   * 10\u00B2\u2077")
                       : QStringLiteral("Energie in eV"));
    SetFixedAxis(photon_.left, 0.0, momentum ? 10.0 : 15.0, 0.0, QStringLiteral("0.00"));
    DescribeChart(photon_.view,
                  momentum ? QStringLiteral("Momentum of the photon")
                           : QStringLiteral("Energy of the photon"),
                  photon_.left->titleText(), QStringLiteral("its frequency in THz"),
                  QStringLiteral("frequency"));
    ChartCurve::Refill(photon_.relativistic, ChartCurve::PointsOf(choice.curve));
    markFrequency(choice.marker);
    repaintWholeChartLater(photon_.view);
}

void MomentumCharts::markSpeed(MassiveObject object, const Marker& marker)
{
    chartOf(object).marker->replace(MarkerLine(marker));
}

void MomentumCharts::markFrequency(const Marker& marker)
{
    photon_.marker->replace(MarkerLine(marker));
}
