// What the momentum and Doppler charts read under the pointer: the values in the box, the
// dots where the marker crosses the curves, a click that moves the slider, and nothing at
// all once the pointer has left. Driven with real pointer events on the charts' viewports.

#include "app/MainWindow.h"
#include "charts/ChartReadout.h"
#include "screen/SimulationFrame.h"
#include "tests/support/ScreenDriving.h"
#include "widgets/TrackBar.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>
#include <cmath>
#include <memory>

namespace
{
constexpr int kMomentumMenuRow = 2;
constexpr int kDopplerMenuRow = 3;
} // namespace

class ChartReadoutTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;
    QPointer<SimulationFrame> frame;

    template <typename T>
    T* Find(const char* name) const
    {
        T* child = frame->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("missing component %s", name);
        return child;
    }

    void Open(int row)
    {
        ClickMenuRow(form.get(), row);
        frame = form->currentSimulation();
        QVERIFY(frame);
    }

    void Choose(const char* radioButton)
    {
        auto* button = Find<QRadioButton>(radioButton);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QVERIFY(button->isChecked());
        // A chart lays out its new axes on a posted request; positions are read after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    static ChartReadout* ReadoutOf(QChartView* view)
    {
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* readout = qobject_cast<ChartReadout*>(item->toGraphicsObject()))
                return readout;
        return nullptr;
    }

    static QLineSeries* SeriesOf(QChartView* view, const char* name)
    {
        for (QAbstractSeries* series : view->chart()->series())
            if (series->objectName() == QLatin1String(name))
                return qobject_cast<QLineSeries*>(series);
        qFatal("missing series %s", name);
        return nullptr;
    }

    // The dashed line at the selected speed or frequency.
    static QLineSeries* MarkerOf(QChartView* view)
    {
        for (QAbstractSeries* series : view->chart()->series())
            if (series->objectName().startsWith(QLatin1String("SeriesGekozenWaarde")))
                return qobject_cast<QLineSeries*>(series);
        qFatal("no marker");
        return nullptr;
    }

    // Where a value of the chart lies in its viewport.
    static QPointF ViewportPosition(QChartView* view, const QPointF& value)
    {
        QChart* chart = view->chart();
        return view->mapFromScene(chart->mapToScene(chart->mapToPosition(value)));
    }

    // A value halfway up the vertical axis, for a pointer that stays off the box's way.
    static double MiddleHeight(QChartView* view)
    {
        const auto* axis =
            qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).constFirst());
        return axis ? (axis->min() + axis->max()) / 2 : 1.0;
    }

    // QTest moves a pointer with no button held through QCursor::setPos, which the offscreen
    // screen clips to its own size; at a scale factor of 2 the charts lie beyond it. The
    // chart receives from a real pointer exactly this event.
    static void MoveTo(QWidget* widget, const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    static void PointAt(QChartView* view, const QPointF& value)
    {
        MoveTo(view->viewport(), ViewportPosition(view, value).toPoint());
    }

    // The chart as the user sees it, with whatever the read-out draws over it.
    static QImage Picture(QChartView* view) { return view->viewport()->grab().toImage(); }

    // The curve's drawn point nearest the abscissa, as the chart holds it.
    static QPointF CurvePointAt(QLineSeries* series, double x)
    {
        const QList<QPointF> points = series->points();
        return *std::min_element(points.begin(), points.end(),
                                 [x](const QPointF& a, const QPointF& b) {
                                     return std::abs(a.x() - x) < std::abs(b.x() - x);
                                 });
    }

private Q_SLOTS:
    void init()
    {
        form = std::make_unique<MainWindow>();
        form->resize(1280, 800);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Off every chart: a move to where the pointer already is would not be delivered.
        QTest::mouseMove(form.get(), QPoint(1, 1));
    }

    void cleanup() { form.reset(); }

    // The box's lines at a pointer position: the abscissa as the slider would round it, then
    // every curve's value there in the screen's readout formats.
    void momentumValuesUnderThePointer_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<bool>("energy");
        QTest::addColumn<QByteArray>("chart");
        QTest::addColumn<double>("abscissa");
        QTest::addColumn<QStringList>("lines");
        const QStringList electronAt60 = {
            QStringLiteral("0.60 c"), QStringLiteral("Relativistic Electron: 2.0482E-22 kg*m/s"),
            QStringLiteral("Classic Electron: 1.6386E-22 kg*m/s")};
        QTest::newRow("electron momentum")
            << QByteArray("RadioButton2") << false << QByteArray("Chart2") << 0.6 << electronAt60;
        QTest::newRow("between two slider steps")
            << QByteArray("RadioButton2") << false << QByteArray("Chart2") << 0.604 << electronAt60;
        QTest::newRow("electron energy")
            << QByteArray("RadioButton2") << true << QByteArray("Chart2") << 0.6
            << QStringList{QStringLiteral("0.60 c"),
                           QStringLiteral("Relativistic Electron: 1.2775E-01 MeV"),
                           QStringLiteral("Classic Electron: 9.1980E-02 MeV")};
        QTest::newRow("energy above the axis")
            << QByteArray("RadioButton2") << true << QByteArray("Chart2") << 0.99
            << QStringList{QStringLiteral("0.99 c"),
                           QStringLiteral("Relativistic Electron: 3.1114E+00 MeV (off scale)"),
                           QStringLiteral("Classic Electron: 2.5042E-01 MeV")};
        QTest::newRow("at the speed of light")
            << QByteArray("RadioButton2") << false << QByteArray("Chart2") << 0.998
            << QStringList{QStringLiteral("1.00 c"),
                           QStringLiteral(u"Relativistic Electron: \u2014"),
                           QStringLiteral("Classic Electron: 2.7309E-22 kg*m/s")};
        QTest::newRow("proton momentum")
            << QByteArray("RadioButton3") << false << QByteArray("Chart3") << 0.3
            << QStringList{QStringLiteral("0.30 c"),
                           QStringLiteral("Relativistic Proton: 1.5770E-19 kg*m/s"),
                           QStringLiteral("Classic Proton: 1.5043E-19 kg*m/s")};
        QTest::newRow("sun momentum above the axis")
            << QByteArray("RadioButton1") << false << QByteArray("Chart7") << 0.99
            << QStringList{QStringLiteral("0.99 c"),
                           QStringLiteral("Relativistic Sun: 4.1847E+39 kg*m/s (off scale)"),
                           QStringLiteral("Classic Sun: 5.9032E+38 kg*m/s")};
    }

    void momentumValuesUnderThePointer()
    {
        QFETCH(QByteArray, object);
        QFETCH(bool, energy);
        QFETCH(QByteArray, chart);
        QFETCH(double, abscissa);
        QFETCH(QStringList, lines);
        Open(kMomentumMenuRow);
        Choose(object.constData());
        if (energy)
            Choose("RadioButton9");
        auto* view = Find<QChartView>(chart.constData());
        ChartReadout* readout = ReadoutOf(view);
        QVERIFY(readout);
        const QString description = view->accessibleDescription();

        PointAt(view, QPointF(abscissa, MiddleHeight(view)));
        QVERIFY(readout->IsShown());
        QStringList shown = readout->Text().split(QLatin1Char('\n'));
        // Last, the height at the pointer, in the unit of the curves' values.
        const QString pointer = shown.takeLast();
        QVERIFY2(pointer.startsWith(QStringLiteral("Pointer at ")), qPrintable(pointer));
        QVERIFY2(pointer.endsWith(lines.last().section(QLatin1Char(' '), -1)) ||
                     lines.last().endsWith(QStringLiteral("(off scale)")),
                 qPrintable(pointer));
        QCOMPARE(shown, lines);
        // A screen reader hears the same lines after what the chart shows.
        QVERIFY(view->accessibleDescription().startsWith(description));
        QVERIFY2(view->accessibleDescription().contains(lines.join(QStringLiteral("; "))),
                 qPrintable(view->accessibleDescription()));
    }

    // A click on the plot area moves the slider there, rounded to its step, and the screen's
    // readouts then say what the box said.
    void clickSetsTheSlider_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<bool>("energy");
        QTest::addColumn<QByteArray>("chart");
        QTest::addColumn<QByteArray>("slider");
        QTest::addColumn<double>("abscissa");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("tolerance");
        // The readout field that shows the relativistic curve's value, and the unit the box
        // adds to it.
        QTest::addColumn<QString>("curve");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("unit");
        const QString electron = QStringLiteral("Relativistic Electron: ");
        const QString momentum = QStringLiteral(" kg*m/s");
        QTest::newRow("on a step") << QByteArray("RadioButton2") << false << QByteArray("Chart2")
                                   << QByteArray("TrackBar3") << 0.3 << 0.3 << 0.0 << electron
                                   << QByteArray("Edit19") << momentum;
        QTest::newRow("rounds down") << QByteArray("RadioButton2") << false << QByteArray("Chart2")
                                     << QByteArray("TrackBar3") << 0.604 << 0.6 << 0.0 << electron
                                     << QByteArray("Edit19") << momentum;
        QTest::newRow("rounds up")
            << QByteArray("RadioButton3") << true << QByteArray("Chart3") << QByteArray("TrackBar3")
            << 0.776 << 0.78 << 0.0 << QStringLiteral("Relativistic Proton: ")
            << QByteArray("Edit22") << QString();
        // A pixel spans several steps of the frequency slider: any whole number of THz near
        // the pointer is right there.
        QTest::newRow("photon momentum")
            << QByteArray("RadioButton7") << false << QByteArray("Chart1")
            << QByteArray("TrackBar1") << 1234.3 << 1234.0 << 2.0 << QStringLiteral("Photon: ")
            << QByteArray("Edit19") << momentum;
        QTest::newRow("photon energy")
            << QByteArray("RadioButton7") << true << QByteArray("Chart1") << QByteArray("TrackBar1")
            << 1500.0 << 1500.0 << 2.0 << QStringLiteral("Photon: ") << QByteArray("Edit22")
            << QString();
    }

    void clickSetsTheSlider()
    {
        QFETCH(QByteArray, object);
        QFETCH(bool, energy);
        QFETCH(QByteArray, chart);
        QFETCH(QByteArray, slider);
        QFETCH(double, abscissa);
        QFETCH(double, value);
        QFETCH(double, tolerance);
        QFETCH(QString, curve);
        QFETCH(QByteArray, field);
        QFETCH(QString, unit);
        Open(kMomentumMenuRow);
        Choose(object.constData());
        if (energy)
            Choose("RadioButton9");
        auto* view = Find<QChartView>(chart.constData());
        const QPoint at = ViewportPosition(view, QPointF(abscissa, MiddleHeight(view))).toPoint();
        MoveTo(view->viewport(), at);
        const QStringList before = ReadoutOf(view)->Text().split(QLatin1Char('\n'));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        const double set = Find<TrackBar>(slider.constData())->value();
        QVERIFY2(set == value || (std::abs(set - value) <= tolerance && std::round(set) == set),
                 qPrintable(QString::number(set)));
        // The marker now stands at the slider's value, with a dot where it crosses each curve.
        QCOMPARE(MarkerOf(view)->points().constFirst().x(), set);
        QCOMPARE(before.value(1).simplified(),
                 (curve + Find<QLineEdit>(field.constData())->text() + unit).simplified());
        QCOMPARE(ReadoutOf(view)->Text().split(QLatin1Char('\n')), before);
    }

    // On the axes, the title or the legend the pointer reads nothing and a click sets nothing.
    void clickOutsideThePlotArea_data()
    {
        QTest::addColumn<QPointF>("fraction");
        QTest::newRow("title") << QPointF(0.5, 0.01);
        QTest::newRow("vertical axis labels") << QPointF(0.01, 0.5);
        QTest::newRow("horizontal axis title") << QPointF(0.5, 0.99);
    }

    void clickOutsideThePlotArea()
    {
        QFETCH(QPointF, fraction);
        Open(kMomentumMenuRow);
        auto* view = Find<QChartView>("Chart2");
        auto* slider = Find<TrackBar>("TrackBar3");
        const double start = slider->value();
        const QImage before = Picture(view);
        const QPoint at(qRound(fraction.x() * view->viewport()->width()),
                        qRound(fraction.y() * view->viewport()->height()));
        QVERIFY(!view->chart()
                     ->mapToScene(view->chart()->plotArea())
                     .boundingRect()
                     .contains(view->mapToScene(at)));
        MoveTo(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(slider->value(), start);
        QVERIFY(!ReadoutOf(view)->IsShown());
        QCOMPARE(Picture(view), before);
    }

    // The dots lie on the curves where the marker crosses them, drawn in each curve's colour.
    void crossingsAtTheMarker_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<bool>("energy");
        QTest::addColumn<QByteArray>("chart");
        QTest::addColumn<QList<QByteArray>>("curves");
        QTest::newRow("electron momentum")
            << QByteArray("RadioButton2") << false << QByteArray("Chart2")
            << QList<QByteArray>{"SeriesElektron", "SeriesClassicElectron"};
        QTest::newRow("proton energy") << QByteArray("RadioButton3") << true << QByteArray("Chart3")
                                       << QList<QByteArray>{"SeriesProton", "SeriesClassicProton"};
        QTest::newRow("photon") << QByteArray("RadioButton7") << false << QByteArray("Chart1")
                                << QList<QByteArray>{"SeriesFoton"};
    }

    void crossingsAtTheMarker()
    {
        QFETCH(QByteArray, object);
        QFETCH(bool, energy);
        QFETCH(QByteArray, chart);
        QFETCH(QList<QByteArray>, curves);
        Open(kMomentumMenuRow);
        Choose(object.constData());
        if (energy)
            Choose("RadioButton9");
        auto* view = Find<QChartView>(chart.constData());
        ChartReadout* readout = ReadoutOf(view);
        // Away from the marker and the curves' crossings, so nothing of the box covers them.
        const auto* horizontal =
            qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).constFirst());
        PointAt(view, QPointF(horizontal->min() + 0.1 * (horizontal->max() - horizontal->min()),
                              MiddleHeight(view)));
        const QList<QPointF> crossings = readout->Crossings();
        QCOMPARE(crossings.size(), curves.size());
        const QImage picture = Picture(view);
        for (qsizetype i = 0; i < curves.size(); ++i) {
            QLineSeries* series = SeriesOf(view, curves[i].constData());
            const QList<QPointF> marker = MarkerOf(view)->points();
            QVERIFY(!marker.isEmpty());
            const QPointF onCurve = CurvePointAt(series, marker.constFirst().x());
            const QPointF expected =
                view->chart()->mapToScene(view->chart()->mapToPosition(onCurve));
            QVERIFY2(QLineF(crossings[i], expected).length() < 1.0,
                     qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                    .arg(crossings[i].x())
                                    .arg(crossings[i].y())
                                    .arg(expected.x())
                                    .arg(expected.y())));
            // The grab holds device pixels: twice as many per side at a pixel ratio of 2.
            const QPoint pixel = ((QPointF(view->mapFromScene(crossings[i])) + QPointF(1, 1)) *
                                  picture.devicePixelRatio())
                                     .toPoint();
            QCOMPARE(picture.pixelColor(pixel), series->pen().color());
        }
    }

    // Back while the pointer rests on a chart: the chart's viewport hears its last Leave
    // while the view is being destroyed, and the read-out must not take it for a view then
    // (the sanitizer build reports the bad cast).
    void backWhileThePointerRestsOnAChart()
    {
        Open(kMomentumMenuRow);
        auto* view = Find<QChartView>("Chart2");
        // Through the window system, so the viewport is under the pointer as for a person.
        QTest::mouseMove(view->viewport(), view->viewport()->rect().center());
        QPointer<QChartView> watched(view);
        auto* back = form->findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(!form->currentSimulation());
        QVERIFY(watched.isNull());
    }

    // Once the pointer leaves the plot area, or the chart gives way to another, the chart is
    // exactly as it was before the pointer came.
    void leavingHidesEverything_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("pointer leaves") << false;
        QTest::newRow("another object chosen by keys") << true;
    }

    void leavingHidesEverything()
    {
        QFETCH(bool, byKeys);
        Open(kMomentumMenuRow);
        auto* view = Find<QChartView>("Chart2");
        ChartReadout* readout = ReadoutOf(view);
        const QImage before = Picture(view);
        const QString description = view->accessibleDescription();
        PointAt(view, QPointF(0.5, MiddleHeight(view)));
        QVERIFY(readout->IsShown());
        QVERIFY(Picture(view) != before);
        QVERIFY(view->accessibleDescription() != description);
        if (byKeys) {
            auto* proton = Find<QRadioButton>("RadioButton3");
            proton->setFocus();
            QTest::keyClick(proton, Qt::Key_Space);
            QVERIFY(proton->isChecked());
            QVERIFY(view->isHidden());
            Choose("RadioButton2");
        } else {
            // What the view hears when the pointer goes on to another widget.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(view->viewport(), &leave);
        }
        QVERIFY(!readout->IsShown());
        QVERIFY(readout->Crossings().isEmpty());
        QCOMPARE(view->accessibleDescription(), description);
        QCOMPARE(Picture(view), before);
    }

    // The Doppler chart reads its ratios on the logarithmic axis, and the pointer's height
    // there too.
    void dopplerRatiosUnderThePointer_data()
    {
        QTest::addColumn<double>("abscissa");
        QTest::addColumn<double>("height");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("half the speed of light")
            << 0.5 << 1.0
            << QStringList{QStringLiteral("v = 0.50 c"), QStringLiteral("Relativistic: 1.7321"),
                           QStringLiteral("Classic: source moves through the medium: 2.0000"),
                           QStringLiteral("Classic: observer moves through the medium: 1.5000")};
        QTest::newRow("near the end of the axis")
            << 0.987 << 10.0
            << QStringList{QStringLiteral("v = 0.99 c"), QStringLiteral("Relativistic: 14.1067"),
                           QStringLiteral("Classic: source moves through the medium: 100.0000"),
                           QStringLiteral("Classic: observer moves through the medium: 1.9900")};
    }

    void dopplerRatiosUnderThePointer()
    {
        QFETCH(double, abscissa);
        QFETCH(double, height);
        QFETCH(QStringList, lines);
        Open(kDopplerMenuRow);
        auto* view = Find<QChartView>("dopplerChart");
        ChartReadout* readout = ReadoutOf(view);
        QVERIFY(readout);
        PointAt(view, QPointF(abscissa, height));
        QStringList shown = readout->Text().split(QLatin1Char('\n'));
        const QString pointer = shown.takeLast();
        QCOMPARE(shown, lines);
        // A pixel's worth of the log scale, a few percent: a linear reading would be far off.
        const double read = pointer.section(QLatin1Char(' '), -1).toDouble();
        QVERIFY2(std::abs(read / height - 1.0) < 0.05, qPrintable(pointer));

        // At the marker (0.5 at the start), the relativistic dot lies on the log curve.
        QLineSeries* relativistic = SeriesOf(view, "relativisticCurve");
        const QPointF expected = view->chart()->mapToScene(
            view->chart()->mapToPosition(CurvePointAt(relativistic, 0.5)));
        QCOMPARE(readout->Crossings().size(), 3);
        QVERIFY(QLineF(readout->Crossings().constFirst(), expected).length() < 1.0);
    }
};

QTEST_MAIN(ChartReadoutTest)
#include "tst_chartreadout.moc"
