// A grid drawn in place of the chart's own grid lines must light exactly the pixels the
// chart's hairlines light, wherever the chart lays them out, and nothing where it shows none;
// over a background drawn in place of the chart's, as on the screens.

#include "charts/ChartBackgroundCache.h"
#include "charts/ChartGrid.h"
#include "tests/support/ScreenPixels.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QTest>
#include <QValueAxis>
#include <memory>

namespace
{
// The grid colour of the screens' charts.
const QColor kGrid = QColor::fromRgb(0xE2, 0xE2, 0xE2);

// Two shown charts built alike, each with a series and two axes whose grid lines are
// hairlines; the second one's background and grid are taken over, as the screens' are.
struct TwinCharts {
    // Members are set up in declaration order, so ours exists before the background and the grid
    // are taken over on it; the background comes first, because a grid over the chart's own
    // background is refused.
    explicit TwinCharts(bool categories = true)
        : theirs(Make(categories)), ours(Make(categories)),
          background(ChartBackgroundCache::TakeOver(ours->chart())),
          grid(ChartGrid::TakeOver(ours->chart()))
    {
    }

    // Left with the chart's own drawing, as the reference every picture of ours is compared with.
    std::unique_ptr<QChartView> theirs;
    std::unique_ptr<QChartView> ours;
    // Null when the takeover was refused; the tests check it before using it.
    ChartBackgroundCache* background;
    ChartGrid* grid;

    // A series from (0, 0) to (1, 700) on bottom and left axes, each with a hairline grid pen in
    // the grid colour; categories chooses category axes over plain value axes.
    static std::unique_ptr<QChartView> Make(bool categories = true)
    {
        auto view = std::make_unique<QChartView>();
        QChart* chart = view->chart();
        auto* series = new QLineSeries;
        series->append({{0.0, 0.0}, {1.0, 700.0}});
        chart->addSeries(series);
        for (Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft}) {
            // QCategoryAxis derives from QValueAxis, so either kind fits the same pointer and
            // takes the same range calls.
            QValueAxis* axis = categories ? new QCategoryAxis : new QValueAxis;
            chart->addAxis(axis, side);
            series->attachAxis(axis);
            QPen pen(kGrid);
            // Width 0 makes a cosmetic hairline, one device pixel wide at any scale.
            pen.setWidth(0);
            axis->setGridLinePen(pen);
        }
        return view;
    }

    void ForBoth(const std::function<void(QChartView*)>& change)
    {
        change(theirs.get());
        change(ours.get());
    }

    // Null when the first axis of that orientation is not a category axis, which lets callers
    // choose between categories and ticks; the chart must have at least one axis of the
    // orientation.
    static QCategoryAxis* Axis(QChartView* view, Qt::Orientation orientation)
    {
        return qobject_cast<QCategoryAxis*>(view->chart()->axes(orientation).first());
    }

    static QValueAxis* ValueAxis(QChartView* view, Qt::Orientation orientation)
    {
        return qobject_cast<QValueAxis*>(view->chart()->axes(orientation).first());
    }

    // Both charts on screen, laid out afresh.
    bool Show()
    {
        ForBoth([](QChartView* view) { view->show(); });
        return QTest::qWaitForWindowExposed(theirs.get()) &&
               QTest::qWaitForWindowExposed(ours.get());
    }
};

// Counts pixels of exactly the grid colour, so a test can prove the reference chart shows grid
// lines at all and two gridless pictures cannot pass as equal.
int GridPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == kGrid;
    return count;
}

} // namespace

class ChartGridTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsTheChartsOwnGridPixels_data()
    {
        QTest::addColumn<bool>("categories");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("horizontalEnd");
        QTest::addColumn<double>("verticalEnd");
        QTest::addColumn<int>("horizontalLines");
        QTest::addColumn<int>("verticalLines");
        const struct {
            const char* name;
            QSize size;
            double horizontalEnd, verticalEnd;
            int horizontalLines, verticalLines;
        } rows[] = {
            {"screen chart", QSize(1000, 700), 1.0, 960.0, 20, 12},
            {"odd size", QSize(613, 457), 0.99, 1.7e9, 7, 9},
            {"many lines", QSize(800, 523), 3.0, 100.0, 31, 23},
            {"one line each", QSize(401, 333), 1.0, 1.0, 1, 1},
        };
        // Each row runs once with category axes and once with tick axes, eight runs in all.
        for (const auto& row : rows)
            for (const bool categories : {true, false})
                QTest::addRow("%s, %s", row.name, categories ? "categories" : "ticks")
                    << categories << row.size << row.horizontalEnd << row.verticalEnd
                    << row.horizontalLines << row.verticalLines;
    }

    void drawsTheChartsOwnGridPixels()
    {
        QFETCH(bool, categories);
        QFETCH(QSize, size);
        QFETCH(double, horizontalEnd);
        QFETCH(double, verticalEnd);
        QFETCH(int, horizontalLines);
        QFETCH(int, verticalLines);
        // Taken over before ranges and categories are set, so the grid has to pick up every later
        // axis change.
        TwinCharts charts(categories);
        QVERIFY(charts.background != nullptr);
        QVERIFY(charts.grid != nullptr);
        QCOMPARE(ChartGrid::Of(charts.ours->chart()), charts.grid);
        charts.ForBoth([&](QChartView* view) {
            view->resize(size);
            for (auto [orientation, end, count] :
                 {std::tuple{Qt::Horizontal, horizontalEnd, horizontalLines},
                  std::tuple{Qt::Vertical, verticalEnd, verticalLines}}) {
                QValueAxis* axis = TwinCharts::ValueAxis(view, orientation);
                axis->setRange(0.0, end);
                // count categories of equal width end by end; on "screen chart" the vertical one
                // puts twelve boundaries at 80, 160, up to 960.
                if (QCategoryAxis* categoryAxis = TwinCharts::Axis(view, orientation)) {
                    for (int i = 1; i <= count; ++i)
                        categoryAxis->append(QString::number(i), end * i / count);
                } else {
                    // count + 1 ticks make count intervals: 20 horizontal lines on 0 to 1 give 21
                    // ticks, 0.05 apart.
                    axis->setTickCount(count + 1);
                }
            }
        });
        QVERIFY(charts.Show());
        // A grid line at each end of each category or between ticks.
        QVERIFY(charts.grid->Lines().size() >= horizontalLines + verticalLines);
        const QImage theirs = charts.theirs->grab().toImage();
        // Guards against both pictures lacking grid lines, which would compare equal.
        QVERIFY(GridPixels(theirs) > 0);
        const QString differences = PixelDifferences(theirs, charts.ours->grab().toImage());
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    // The chart moves, adds and hides grid lines as it is resized and its axes change; the
    // grid follows every one of those.
    void followsTheChartsLayout()
    {
        // Category axes on both sides, ten unit-wide categories over 0 to 10.
        TwinCharts charts;
        charts.ForBoth([](QChartView* view) {
            view->resize(500, 400);
            for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
                QCategoryAxis* axis = TwinCharts::Axis(view, orientation);
                axis->setRange(0.0, 10.0);
                for (int i = 1; i <= 10; ++i)
                    axis->append(QString::number(i), i);
            }
        });
        QVERIFY(charts.Show());
        // Empty when both views grab pixel for pixel alike.
        const auto same = [&charts] {
            return PixelDifferences(charts.theirs->grab().toImage(), charts.ours->grab().toImage());
        };
        // These changes are applied in turn and stay in force, so each one is checked on top of
        // all before it.
        const QList<std::function<void(QChartView*)>> changes{
            [](QChartView* view) { view->resize(731, 389); },
            [](QChartView* view) { TwinCharts::Axis(view, Qt::Horizontal)->setRange(2.5, 7.25); },
            [](QChartView* view) {
                QCategoryAxis* axis = TwinCharts::Axis(view, Qt::Vertical);
                // Drops every vertical category, then leaves a single boundary at 5.
                for (const QString& label : axis->categoriesLabels())
                    axis->remove(label);
                axis->append(QStringLiteral("half"), 5.0);
            },
            [](QChartView* view) {
                TwinCharts::Axis(view, Qt::Vertical)->setGridLineVisible(false);
            },
        };
        for (const auto& change : changes) {
            charts.ForBoth(change);
            // Lets the chart's posted relayout run before the grabs.
            QCoreApplication::processEvents();
            const QString differences = same();
            QVERIFY2(differences.isEmpty(), qPrintable(differences));
        }
    }

    // A logarithmic axis, as the frequency-ratio chart has, beside a category axis: a line
    // at every power of the base the chart draws one at, also after a new range, and the
    // chart's own lines where it has minor ones too.
    void drawsALogarithmicAxisAsTheChartDoes()
    {
        // Builds a chart with a category axis at the bottom and a base-10 logarithmic axis on the
        // left, from 0.01 to 100, four decades.
        const auto make = [] {
            auto view = std::make_unique<QChartView>();
            QChart* chart = view->chart();
            auto* series = new QLineSeries;
            series->append({{0.0, 0.5}, {1.0, 50.0}});
            chart->addSeries(series);
            auto* bottom = new QCategoryAxis;
            auto* left = new QLogValueAxis;
            chart->addAxis(bottom, Qt::AlignBottom);
            chart->addAxis(left, Qt::AlignLeft);
            series->attachAxis(bottom);
            series->attachAxis(left);
            bottom->setRange(0.0, 1.0);
            for (int i = 1; i <= 10; ++i)
                bottom->append(QString::number(i), i / 10.0);
            left->setBase(10.0);
            left->setMin(0.01);
            left->setMax(100.0);
            // Every axis, the logarithmic one too, gets the hairline grid pen.
            for (QAbstractAxis* axis : chart->axes()) {
                QPen pen(kGrid);
                pen.setWidth(0);
                axis->setGridLinePen(pen);
            }
            view->resize(700, 480);
            return view;
        };
        const auto theirs = make();
        const auto ours = make();
        // Background before grid, as in TwinCharts.
        QVERIFY(ChartBackgroundCache::TakeOver(ours->chart()));
        ChartGrid* grid = ChartGrid::TakeOver(ours->chart());
        QVERIFY(grid);
        theirs->show();
        ours->show();
        QVERIFY(QTest::qWaitForWindowExposed(theirs.get()));
        QVERIFY(QTest::qWaitForWindowExposed(ours.get()));
        const auto verify = [&](const char* when) {
            QCoreApplication::processEvents();
            const QImage shown = theirs->grab().toImage();
            QVERIFY(GridPixels(shown) > 0);
            const QString differences = PixelDifferences(shown, ours->grab().toImage());
            QVERIFY2(differences.isEmpty(),
                     qPrintable(QLatin1String(when) + QStringLiteral(": ") + differences));
        };
        verify("0.01 to 100");
        for (QChartView* view : {theirs.get(), ours.get()}) {
            auto* left = qobject_cast<QLogValueAxis*>(view->chart()->axes(Qt::Vertical).first());
            // The lower end lies just under a power of ten, so whether a line is drawn at 0.01 has
            // to agree with the chart's own choice.
            left->setMin(0.0099999999);
            left->setMax(1000.0);
        }
        verify("a hair below 0.01 to 1000");
        for (QChartView* view : {theirs.get(), ours.get()})
            view->resize(613, 457);
        verify("resized");

        // A third chart with minor ticks on the log axis; its background is taken over first, so
        // the grid's refusal can only come from the minor ticks.
        auto minor = make();
        qobject_cast<QLogValueAxis*>(minor->chart()->axes(Qt::Vertical).first())
            ->setMinorTickCount(8);
        QVERIFY(ChartBackgroundCache::TakeOver(minor->chart()));
        QCOMPARE(ChartGrid::TakeOver(minor->chart()), nullptr);
    }

    // What the grid cannot lay out or stack as the chart would stays with the chart.
    void leavesUnlikeGridsToTheChart_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("chart's own background") << QStringLiteral("background");
        QTest::newRow("unlike pens") << QStringLiteral("pen");
        QTest::newRow("wide pen") << QStringLiteral("wide");
        QTest::newRow("reversed axis") << QStringLiteral("reverse");
        QTest::newRow("shaded axis") << QStringLiteral("shades");
        QTest::newRow("dynamic ticks") << QStringLiteral("dynamic");
        QTest::newRow("filled plot area") << QStringLiteral("plot area");
        QTest::newRow("animated grid") << QStringLiteral("animation");
        QTest::newRow("no axes") << QStringLiteral("bare");
    }

    void leavesUnlikeGridsToTheChart()
    {
        QFETCH(QString, change);
        // A chart with no axes gives the grid nothing to lay out.
        if (change == QLatin1String("bare")) {
            QChart bare;
            QCOMPARE(ChartGrid::TakeOver(&bare), nullptr);
            return;
        }
        // The dynamic-ticks row builds plain value axes, since the tick type is set through
        // QValueAxis; every other row uses category axes.
        auto view = TwinCharts::Make(change != QLatin1String("dynamic"));
        QChart* chart = view->chart();
        // Only the "background" row keeps the chart's own background, showing the grid relies on a
        // cached background beneath it.
        if (change != QLatin1String("background"))
            QVERIFY(ChartBackgroundCache::TakeOver(chart));
        QAbstractAxis* vertical = chart->axes(Qt::Vertical).first();
        if (change == QLatin1String("pen"))
            vertical->setGridLinePen(QPen(Qt::blue, 0));
        else if (change == QLatin1String("wide"))
            for (QAbstractAxis* axis : chart->axes())
                axis->setGridLinePen(QPen(kGrid, 2));
        else if (change == QLatin1String("reverse"))
            vertical->setReverse(true);
        else if (change == QLatin1String("shades"))
            vertical->setShadesVisible(true);
        else if (change == QLatin1String("dynamic"))
            qobject_cast<QValueAxis*>(vertical)->setTickType(QValueAxis::TicksDynamic);
        else if (change == QLatin1String("plot area"))
            chart->setPlotAreaBackgroundVisible(true);
        else if (change == QLatin1String("animation"))
            chart->setAnimationOptions(QChart::GridAxisAnimations);

        // Recorded so the last check shows that a refused takeover leaves the axis's grid pen as
        // it was.
        const QPen pen = vertical->gridLinePen();
        // Every row here must be refused, and Of must then find no grid for the chart.
        QCOMPARE(ChartGrid::TakeOver(chart), nullptr);
        QCOMPARE(ChartGrid::Of(chart), nullptr);
        QCOMPARE(vertical->gridLinePen(), pen);
    }
};

QTEST_MAIN(ChartGridTest)
#include "tst_chartgrid.moc"
