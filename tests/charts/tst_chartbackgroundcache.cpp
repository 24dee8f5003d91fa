// A chart whose background is kept as a picture must look exactly like one drawn afresh
// each time, through every change of size and look of the background.

#include "charts/ChartBackgroundCache.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QImage>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>
#include <functional>
#include <memory>

namespace
{
// Builds a shown 600 by 420 view whose chart has one two-point line series and default axes, so
// two calls give charts alike in every setting and any pixel difference between them can only come
// from how the background is drawn.
std::unique_ptr<QChartView> MakeChart()
{
    auto view = std::make_unique<QChartView>();
    QChart* chart = view->chart();
    // Dressed as the screens dress theirs: white panel, thin border, slightly rounded.
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(QPen(QColor(0x80, 0x80, 0x80)));
    chart->setBackgroundRoundness(2);
    chart->setTitle(QStringLiteral("Momentum"));
    auto* series = new QLineSeries;
    series->append({{0.0, 0.0}, {1.0, 1.0}});
    chart->addSeries(series);
    // Axes are created after the series is added, so they attach to it and span its values.
    chart->createDefaultAxes();
    view->resize(600, 420);
    view->show();
    return view;
}

// Returns an empty string when both images match pixel for pixel; otherwise the count of differing
// pixels and the largest single colour-channel gap, e.g. white against (250, 255, 0) gives "1
// differ, worst 255".
QString Differences(const QImage& a, const QImage& b)
{
    // Images of unlike size are not walked, since pixel() on the smaller one would fall outside
    // it.
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int worst = 0, count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++count;
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                worst = std::max({worst, std::abs(p.red() - q.red()),
                                  std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
            }
    return count ? QStringLiteral("%1 differ, worst %2").arg(count).arg(worst) : QString();
}
} // namespace

class ChartBackgroundCacheTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the panel cannot draw as the chart would stays with the chart: a wider border
    // lies a device pixel off on a screen of fractional density when kept as a picture.
    void leavesUnlikeBackgroundsToTheChart_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("wide border") << QStringLiteral("border");
        QTest::newRow("drop shadow") << QStringLiteral("shadow");
        QTest::newRow("no background") << QStringLiteral("hidden");
    }

    void leavesUnlikeBackgroundsToTheChart()
    {
        QFETCH(QString, change);
        const auto view = MakeChart();
        QChart* chart = view->chart();
        if (change == QLatin1String("border"))
            chart->setBackgroundPen(QPen(Qt::red, 3));
        else if (change == QLatin1String("shadow"))
            chart->setDropShadowEnabled(true);
        else if (change == QLatin1String("hidden"))
            chart->setBackgroundVisible(false);
        // Read before TakeOver, so the check below shows that a refusal leaves the chart's own
        // background switched as it was.
        const bool shown = chart->isBackgroundVisible();
        QCOMPARE(ChartBackgroundCache::TakeOver(chart), nullptr);
        QCOMPARE(ChartBackgroundCache::Of(chart), nullptr);
        QCOMPARE(chart->isBackgroundVisible(), shown);
    }

    void looksLikeTheBackgroundDrawnAfresh()
    {
        const auto drawn = MakeChart();
        const auto cached = MakeChart();
        // Taken over before the window is exposed: the panel must then follow the first layout
        // itself.
        ChartBackgroundCache* panel = ChartBackgroundCache::TakeOver(cached->chart());
        QVERIFY(panel);
        QCOMPARE(ChartBackgroundCache::Of(cached->chart()), panel);
        // Grabs are only compared once both windows are laid out and painted.
        QVERIFY(QTest::qWaitForWindowExposed(drawn.get()));
        QVERIFY(QTest::qWaitForWindowExposed(cached.get()));

        // Each change as the chart takes it, and as the panel does.
        using Change = std::function<void(QChartView*)>;
        // Each row pairs a change to the chart with the way the panel is told of the same change;
        // size and margins go to the view alike, because the panel has to follow the chart's
        // layout on its own.
        const struct {
            const char* name;
            Change chart;
            Change panel;
        } changes[] = {
            {"as shown", [](QChartView*) {}, [](QChartView*) {}},
            {"resized", [](QChartView* view) { view->resize(733, 389); },
             [](QChartView* view) { view->resize(733, 389); }},
            {"new brush", [](QChartView* view) { view->chart()->setBackgroundBrush(Qt::yellow); },
             [panel](QChartView*) { panel->SetBrush(Qt::yellow); }},
            {"new border",
             [](QChartView* view) { view->chart()->setBackgroundPen(QPen(Qt::red, 1)); },
             [panel](QChartView*) { panel->SetPen(QPen(Qt::red, 1)); }},
            {"rounder", [](QChartView* view) { view->chart()->setBackgroundRoundness(12); },
             [panel](QChartView*) { panel->SetRoundness(12); }},
            {"resized again", [](QChartView* view) { view->resize(512, 512); },
             [](QChartView* view) { view->resize(512, 512); }},
            {"wider margins",
             [](QChartView* view) { view->chart()->layout()->setContentsMargins(7, 3, 11, 5); },
             [](QChartView* view) { view->chart()->layout()->setContentsMargins(7, 3, 11, 5); }},
            {"hidden", [](QChartView* view) { view->chart()->setBackgroundVisible(false); },
             [panel](QChartView*) { panel->hide(); }},
        };
        // The changes pile up: "resized again" runs with the yellow brush, red border and
        // roundness 12 still in force, and "hidden" compares a chart with no background against a
        // hidden panel.
        for (const auto& change : changes) {
            change.chart(drawn.get());
            change.panel(cached.get());
            // Lets posted layout requests and repaints run, so the grab shows the state after the
            // change.
            QCoreApplication::processEvents();
            const QString differences =
                Differences(drawn->grab().toImage(), cached->grab().toImage());
            QVERIFY2(differences.isEmpty(), qPrintable(QString::fromLatin1(change.name) +
                                                       QStringLiteral(": ") + differences));
        }
    }
};

QTEST_MAIN(ChartBackgroundCacheTest)
#include "tst_chartbackgroundcache.moc"
