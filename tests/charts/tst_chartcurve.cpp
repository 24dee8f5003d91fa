// A curve that draws a line series in place of the chart: it must lie where the chart maps
// the series' values, follow every change of points, axes and plot area, and be the only
// drawing of the series on screen.

#include "charts/ChartCurve.h"
#include "tests/support/ScreenPixels.h"

#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QTest>
#include <QValueAxis>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
const QColor kPen = QColor::fromRgba(0xFFDC143C);

QList<QPointF> Parabola(int count, double height)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / (count - 1);
        points.append(QPointF(x, height * x * x));
    }
    return points;
}
} // namespace

class ChartCurveTest : public QObject
{
    Q_OBJECT

private:
    // A shown chart with one solid series on two value axes, as the screens build theirs.
    struct Fixture {
        std::unique_ptr<QChartView> view = std::make_unique<QChartView>();
        QLineSeries* series = new QLineSeries;
        QValueAxis* horizontal = new QValueAxis;
        QValueAxis* vertical = new QValueAxis;

        explicit Fixture(const QList<QPointF>& points)
        {
            QChart* chart = view->chart();
            chart->addSeries(series);
            chart->addAxis(horizontal, Qt::AlignBottom);
            chart->addAxis(vertical, Qt::AlignLeft);
            series->attachAxis(horizontal);
            series->attachAxis(vertical);
            horizontal->setRange(0.0, 1.0);
            vertical->setRange(0.0, 10.0);
            QPen pen(kPen);
            pen.setWidth(0);
            series->setPen(pen);
            series->replace(points);
            view->resize(500, 400);
            view->show();
        }

        void Settle() const
        {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }

        // A value's place in the viewport, as the chart maps it.
        QPointF OnScreen(const QPointF& value) const
        {
            QChart* chart = view->chart();
            return view->mapFromScene(chart->mapToScene(chart->mapToPosition(value, series)));
        }

        bool PenNear(const QImage& image, const QPointF& point) const
        {
            return ColourNear(image, point, kPen);
        }

        QImage Screen() const { return view->viewport()->grab().toImage(); }
    };

    static void VerifyMapping(const Fixture& fixture, const ChartCurve* curve)
    {
        const QList<QPointF> points = fixture.series->points();
        const QPolygonF& drawn = curve->Polyline();
        QCOMPARE(drawn.size(), points.size());
        QChart* chart = fixture.view->chart();
        for (int i = 0; i < points.size(); i += 97) {
            const QPointF mine = curve->mapToItem(chart, drawn[i]);
            const QPointF charts = chart->mapToPosition(points[i], fixture.series);
            QVERIFY2(qAbs(mine.x() - charts.x()) < 1e-6 && qAbs(mine.y() - charts.y()) < 1e-6,
                     qPrintable(QStringLiteral("point %1").arg(i)));
        }
    }

private Q_SLOTS:
    // After each change the curve maps every point where the chart does.
    void followsTheChartsMapping_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("nothing") << QString();
        QTest::newRow("window resized") << QStringLiteral("resize");
        QTest::newRow("axis range") << QStringLiteral("range");
        QTest::newRow("points replaced") << QStringLiteral("replace");
        QTest::newRow("points replaced through the curve") << QStringLiteral("curve");
        QTest::newRow("points cleared") << QStringLiteral("clear");
        QTest::newRow("point appended") << QStringLiteral("append");
    }

    void followsTheChartsMapping()
    {
        QFETCH(QString, change);
        Fixture fixture(Parabola(1001, 8.0));
        QVERIFY(QTest::qWaitForWindowExposed(fixture.view.get()));
        ChartCurve* curve = ChartCurve::TakeOver(fixture.series);
        QVERIFY(curve);
        if (change == QLatin1String("resize"))
            fixture.view->resize(731, 517);
        else if (change == QLatin1String("range"))
            fixture.vertical->setRange(-2.5, 30.0);
        else if (change == QLatin1String("replace"))
            fixture.series->replace(Parabola(2001, 3.0));
        else if (change == QLatin1String("curve"))
            curve->Replace(Parabola(2001, 3.0));
        else if (change == QLatin1String("clear"))
            fixture.series->clear();
        else if (change == QLatin1String("append"))
            fixture.series->append(1.5, 2.0);
        fixture.Settle();
        QCOMPARE(ChartCurve::Of(fixture.series), curve);
        if (change == QLatin1String("curve"))
            QCOMPARE(fixture.series->points(), Parabola(2001, 3.0));
        VerifyMapping(fixture, curve);
    }

    // The whole chart, legend included, looks as the chart draws it, after points given
    // through the curve and after the chart is laid out afresh.
    void looksLikeTheChartsOwnDrawing()
    {
        Fixture theirs(Parabola(1001, 8.0));
        Fixture ours(Parabola(1001, 8.0));
        QVERIFY(QTest::qWaitForWindowExposed(theirs.view.get()));
        QVERIFY(QTest::qWaitForWindowExposed(ours.view.get()));
        ChartCurve* curve = ChartCurve::TakeOver(ours.series);
        QVERIFY(curve);
        const QList<std::pair<const char*, std::function<void(Fixture&)>>> changes{
            {"taken over", [](Fixture&) {}},
            {"new points",
             [curve](Fixture& fixture) {
                 const QList<QPointF> points = Parabola(3001, 9.5);
                 if (ChartCurve::Of(fixture.series) == curve)
                     curve->Replace(points);
                 else
                     fixture.series->replace(points);
             }},
            {"resized", [](Fixture& fixture) { fixture.view->resize(613, 457); }},
            {"new range", [](Fixture& fixture) { fixture.vertical->setRange(-1.0, 12.5); }},
        };
        for (const auto& [name, change] : changes) {
            change(theirs);
            change(ours);
            theirs.Settle();
            ours.Settle();
            const QString differences = PixelDifferences(theirs.Screen(), ours.Screen());
            QVERIFY2(differences.isEmpty(),
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + differences));
        }
    }

    // On screen: the new points where the chart maps them, nothing at the old points (the
    // chart, which still knows them, shows nothing of the series), and nothing at all while
    // the series is hidden.
    void isTheOnlyDrawingOfTheSeries()
    {
        Fixture fixture(Parabola(1001, 8.0));
        QVERIFY(QTest::qWaitForWindowExposed(fixture.view.get()));
        ChartCurve* curve = ChartCurve::TakeOver(fixture.series);
        QVERIFY(curve);
        fixture.view->resize(600, 450);
        fixture.Settle();
        curve->Replace(Parabola(1001, 2.0));
        fixture.Settle();
        QImage screen = fixture.Screen();
        for (const double x : {0.3, 0.6, 0.9}) {
            QVERIFY2(fixture.PenNear(screen, fixture.OnScreen(QPointF(x, 2.0 * x * x))),
                     qPrintable(QStringLiteral("new curve at %1").arg(x)));
            QVERIFY2(!fixture.PenNear(screen, fixture.OnScreen(QPointF(x, 8.0 * x * x))),
                     qPrintable(QStringLiteral("old curve at %1").arg(x)));
        }

        fixture.series->setVisible(false);
        fixture.Settle();
        screen = fixture.Screen();
        QVERIFY(!fixture.PenNear(screen, fixture.OnScreen(QPointF(0.6, 0.72))));
        fixture.series->setVisible(true);
        fixture.Settle();
        screen = fixture.Screen();
        QVERIFY(fixture.PenNear(screen, fixture.OnScreen(QPointF(0.6, 0.72))));
    }

    // A dashed marker taken over after the curve crosses it where the chart would, on top
    // of it, as the chart stacks a series added later, and with the chart's dashes.
    void stacksAndDashesAsTheChartDoes()
    {
        Fixture theirs(Parabola(1001, 8.0));
        Fixture ours(Parabola(1001, 8.0));
        QLineSeries* markers[2] = {};
        for (Fixture* fixture : {&theirs, &ours}) {
            auto* marker = new QLineSeries;
            fixture->view->chart()->addSeries(marker);
            marker->attachAxis(fixture->horizontal);
            marker->attachAxis(fixture->vertical);
            QPen dashed(QColor(148, 0, 211));
            dashed.setWidth(2);
            dashed.setStyle(Qt::DashLine);
            marker->setPen(dashed);
            marker->replace({QPointF(0.5, 0.0), QPointF(0.5, 9.0)});
            markers[fixture == &theirs ? 0 : 1] = marker;
            QVERIFY(QTest::qWaitForWindowExposed(fixture->view.get()));
        }
        QVERIFY(ChartCurve::TakeOver(ours.series));
        QVERIFY(ChartCurve::TakeOver(markers[1]));
        for (const double x : {0.5, 0.7071, 0.9}) {
            for (QLineSeries* marker : markers)
                marker->replace({QPointF(x, 0.0), QPointF(x, 9.0)});
            theirs.Settle();
            ours.Settle();
            const QString differences = PixelDifferences(theirs.Screen(), ours.Screen());
            QVERIFY2(differences.isEmpty(),
                     qPrintable(QStringLiteral("marker at %1: %2").arg(x).arg(differences)));
        }
    }

    // On a logarithmic value axis, as the frequency-ratio chart has: mapped where the chart
    // maps every point, after a new range too, and drawn pixel for pixel as the chart draws
    // the series; values at or below zero, which the chart leaves out, are left out.
    void followsALogarithmicAxis()
    {
        struct LogChart {
            std::unique_ptr<QChartView> view = std::make_unique<QChartView>();
            QLineSeries* series = new QLineSeries;
            QValueAxis* horizontal = new QValueAxis;
            QLogValueAxis* vertical = new QLogValueAxis;
            LogChart()
            {
                QChart* chart = view->chart();
                chart->addSeries(series);
                chart->addAxis(horizontal, Qt::AlignBottom);
                chart->addAxis(vertical, Qt::AlignLeft);
                series->attachAxis(horizontal);
                series->attachAxis(vertical);
                horizontal->setRange(0.0, 1.0);
                vertical->setBase(10.0);
                vertical->setRange(0.01, 100.0);
                QPen pen(kPen);
                pen.setWidth(0);
                series->setPen(pen);
                QList<QPointF> points;
                for (int k = 0; k <= 990; ++k) {
                    const double beta = k / 1000.0;
                    points.append(QPointF(beta, std::sqrt((1.0 + beta) / (1.0 - beta))));
                }
                series->replace(points);
                view->resize(500, 400);
                view->show();
            }
        };
        LogChart theirs;
        LogChart ours;
        QVERIFY(QTest::qWaitForWindowExposed(theirs.view.get()));
        QVERIFY(QTest::qWaitForWindowExposed(ours.view.get()));
        ChartCurve* curve = ChartCurve::TakeOver(ours.series);
        QVERIFY(curve);
        const auto verify = [&](const char* when) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const QList<QPointF> points = ours.series->points();
            QCOMPARE(curve->Polyline().size(), points.size());
            QChart* chart = ours.view->chart();
            for (int i = 0; i < points.size(); i += 89) {
                const QPointF mine = curve->mapToItem(chart, curve->Polyline()[i]);
                const QPointF charts = chart->mapToPosition(points[i], ours.series);
                QVERIFY2(
                    qAbs(mine.x() - charts.x()) < 1e-6 && qAbs(mine.y() - charts.y()) < 1e-6,
                    qPrintable(QStringLiteral("%1: point %2").arg(QLatin1String(when)).arg(i)));
            }
            const QString differences = PixelDifferences(theirs.view->viewport()->grab().toImage(),
                                                         ours.view->viewport()->grab().toImage());
            QVERIFY2(differences.isEmpty(),
                     qPrintable(QLatin1String(when) + QStringLiteral(": ") + differences));
        };
        verify("taken over");
        for (LogChart* chart : {&theirs, &ours})
            chart->vertical->setRange(0.1, 1000.0);
        verify("new range");

        curve->Replace(
            {QPointF(0.1, -1.0), QPointF(0.2, 0.0), QPointF(0.5, 2.0), QPointF(0.9, 20.0)});
        QCOMPARE(curve->Polyline().size(), 2);
    }

    // What it cannot draw as the chart would stays with the chart.
    void leavesOtherSeriesToTheChart()
    {
        QLineSeries outside;
        outside.append(0.0, 0.0);
        QVERIFY(!ChartCurve::TakeOver(&outside));
    }
};

QTEST_MAIN(ChartCurveTest)
#include "tst_chartcurve.moc"
