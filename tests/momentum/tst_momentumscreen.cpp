// The momentum and energy screen, opened from the main window's menu and driven with
// mouse clicks and keys, read back from its fields, charts and series.

#include "app/MainWindow.h"
#include "charts/ChartBackgroundCache.h"
#include "charts/ChartCurve.h"
#include "charts/ChartGrid.h"
#include "screen/SimulationFrame.h"
#include "tests/support/DocumentSink.h"
#include "tests/support/ScreenDriving.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TypedEntries.h"
#include "widgets/TrackBar.h"

#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDesktopServices>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

namespace
{
// Drives the momentum screen end to end. Each case shows a new MainWindow, opens the screen from
// its menu row, clicks radio buttons and tool buttons or presses slider keys, then compares
// readouts, group box titles, chart titles, axes and series against fixed expectations. Find looks
// up children of the current frame by object name and ends the run on a miss, so a renamed widget
// fails loudly. Record gathers the whole screen plus every chart's title and marker points, so a
// case can show that an action changed nothing, or changed the same things as a slider move.
// cleanup drops the window after each case.
constexpr int kMomentumMenuRow = 2;
// One chart per object, Chart1 for the photon through Chart7 for the Sun. VisibleCharts and Record
// walk them in this order.
const char* const kCharts[] = {"Chart1", "Chart2", "Chart3", "Chart4",
                               "Chart5", "Chart6", "Chart7"};

// The nine readouts beside and below the slider, in the order the tables list them.
const char* const kReadouts[] = {"Edit4",  "Edit19", "Edit18", "Edit21", "Edit22",
                                 "Edit20", "Edit23", "Edit17", "Edit16"};

// An infinite expectation needs an exact match here, because inf − inf is NaN and the relative
// test would always fail.
bool CloseTo(double actual, double expected, double relative)
{
    if (std::isinf(expected))
        return actual == expected;
    return std::abs(actual - expected) <= relative * std::abs(expected);
}
} // namespace

class MomentumScreenTest : public QObject
{
    Q_OBJECT

private:
    // Owns the window. Resetting it in cleanup destroys the screen too, so no case inherits
    // another's window.
    std::unique_ptr<MainWindow> form;
    // QPointer turns null when the screen is destroyed, which Back relies on.
    // screensKeepTheirOwnState points it at another window's screen in turn.
    QPointer<SimulationFrame> frame;
    // init clears what it records, so theoryLinkChangesNothing can expect it to stay empty.
    DocumentSink sink;

    // Searches only under the current frame. qFatal ends the run instead of returning null, so
    // callers use the result without checks.
    template <typename T>
    T* Find(const QString& name) const
    {
        T* child = frame->findChild<T*>(name);
        if (!child)
            qFatal("missing component %s", qPrintable(name));
        return child;
    }
    template <typename T>
    T* Find(const char* name) const
    {
        return Find<T>(QLatin1String(name));
    }

    QString Text(const char* edit) const { return Find<QLineEdit>(edit)->text(); }
    // Collects the nine readout texts in kReadouts order, the form that the expected lists split
    // on '|' are compared against.
    QStringList Readouts() const
    {
        QStringList texts;
        for (const char* edit : kReadouts)
            texts << Text(edit);
        return texts;
    }

    // Everything the screen shows, every chart's title and marker included.
    QStringList Record() const
    {
        // Starts from ScreenRecord and appends each chart's title and the "x y;x y" points of
        // every series named with the SeriesGekozenWaarde prefix.
        QStringList record = ScreenRecord(frame);
        for (const char* name : kCharts) {
            QChart* chart = Chart(QLatin1String(name));
            record << QLatin1String(name) + QStringLiteral(" title: ") + chart->title();
            for (QAbstractSeries* series : chart->series())
                if (series->objectName().startsWith(QLatin1String("SeriesGekozenWaarde"))) {
                    QStringList points;
                    for (const QPointF& point : qobject_cast<QLineSeries*>(series)->points())
                        points << QString::number(point.x()) + QLatin1Char(' ') +
                                      QString::number(point.y());
                    record << series->objectName() + QStringLiteral(": ") + points.join(u';');
                }
        }
        return record;
    }

    QChart* Chart(const QString& name) const { return Find<QChartView>(name)->chart(); }

    // Finds a series by object name in one chart. The null return after qFatal is never reached,
    // because qFatal ends the run.
    QLineSeries* Series(const QString& chart, const QString& name) const
    {
        for (QAbstractSeries* series : Chart(chart)->series())
            if (series->objectName() == name)
                return qobject_cast<QLineSeries*>(series);
        qFatal("missing series %s", qPrintable(name));
        return nullptr;
    }

    // Takes the chart's axes in the order they come back: index 0 is used as the bottom axis and
    // index 1 as the left. Any side other than AlignBottom maps to index 1.
    QCategoryAxis* Axis(const QString& chart, Qt::Alignment side) const
    {
        return qobject_cast<QCategoryAxis*>(
            Chart(chart)->axes(Qt::Horizontal | Qt::Vertical).at(side == Qt::AlignBottom ? 0 : 1));
    }

    // After any choice, the cases expect exactly one name here.
    QStringList VisibleCharts() const
    {
        QStringList shown;
        for (const char* chart : kCharts)
            if (Find<QChartView>(chart)->isVisible())
                shown << QLatin1String(chart);
        return shown;
    }

    // The object-name check confirms that kMomentumMenuRow still leads to this screen.
    void OpenScreen()
    {
        ClickMenuRow(form.get(), kMomentumMenuRow);
        frame = form->currentSimulation();
        QVERIFY(frame);
        QCOMPARE(frame->objectName(), QStringLiteral("FrameRelativisticMomentum"));
    }

    void Back()
    {
        QTest::mouseClick(BackButton(form.get(), frame), Qt::LeftButton);
        // A null frame shows that going back destroyed the screen rather than hiding it.
        QVERIFY(frame.isNull());
    }

    void Choose(const char* radioButton)
    {
        auto* button = Find<QRadioButton>(radioButton);
        // Clicks 6 pixels from the left edge, at half the button's height.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Drives the speed slider with its keys: Home, then ten-step pages and single steps.
    void SlideSpeedTo(int hundredths)
    {
        auto* slider = Find<TrackBar>("TrackBar3");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        // For 95: Home, then nine PageUp and five Right. The value check assumes that PageUp moves
        // ten steps of 0.01 and Right moves one.
        for (int i = 0; i < hundredths / 10; ++i)
            QTest::keyClick(slider, Qt::Key_PageUp);
        for (int i = 0; i < hundredths % 10; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), hundredths / 100.0);
    }

    // Drives the frequency slider with its keys from the nearer end of its range.
    void SlideFrequencyTo(int teraHertz)
    {
        auto* slider = Find<TrackBar>("TrackBar1");
        slider->setFocus();
        // Works from the nearer end of the 1–3000 range. Example: 2500 is End plus 500 steps, so
        // 50 PageDown. 700 is Home plus 699 steps, so 69 PageUp and 9 Right.
        const bool fromTop = teraHertz > 1500;
        QTest::keyClick(slider, fromTop ? Qt::Key_End : Qt::Key_Home);
        const int steps = fromTop ? 3000 - teraHertz : teraHertz - 1;
        for (int i = 0; i < steps / 10; ++i)
            QTest::keyClick(slider, fromTop ? Qt::Key_PageDown : Qt::Key_PageUp);
        for (int i = 0; i < steps % 10; ++i)
            QTest::keyClick(slider, fromTop ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(slider->value(), double(teraHertz));
    }

    // The photon's fields and chart right after it is chosen, the frequency slider at
    // 2500 THz; the frequency field reads as whoever wrote it last.
    void VerifyPhotonChosen(bool energyGraph, const QString& frequencyText)
    {
        // Only the photon's chart is shown, and the speed slider is fixed at 1 and disabled while
        // the frequency slider is enabled.
        QCOMPARE(VisibleCharts(), QStringList{QStringLiteral("Chart1")});
        QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Speed of the Photon"));
        QCOMPARE(Find<QGroupBox>("GroupBox5")->title(),
                 QStringLiteral("Frequency and wavelength of the Photon"));
        auto* speed = Find<TrackBar>("TrackBar3");
        QCOMPARE(speed->value(), 1.0);
        QVERIFY(!speed->isEnabled());
        auto* frequency = Find<TrackBar>("TrackBar1");
        QCOMPARE(frequency->value(), 2500.0);
        QVERIFY(frequency->isEnabled());
        // Three readouts read N/A for the photon. The last field's text depends on which code
        // wrote it last, so the caller passes it in.
        QCOMPARE(
            Readouts(),
            (QStringList{QStringLiteral("1.00 c"), QStringLiteral("5.5255E-27"),
                         QStringLiteral("N/A"), QStringLiteral("1.6565E-18   Joule"),
                         QStringLiteral("1.0339E+01   eV"), QStringLiteral("N/A"),
                         QStringLiteral("N/A"), QStringLiteral("119.92     nm"), frequencyText}));

        const QString chart = QStringLiteral("Chart1");
        QCategoryAxis* left = Axis(chart, Qt::AlignLeft);
        QCOMPARE(Chart(chart)->title(), energyGraph
                                            ? QStringLiteral("Photon: relativistic energy")
                                            : QStringLiteral("Photon: relativistic momentum"));
        QCOMPARE(left->titleText(), energyGraph ? QStringLiteral("Energie in eV")
                                                : QStringLiteral(u"Momentum in kg*m/s   * 10²⁷"));
        QCOMPARE(left->min(), 0.0);
        // The axis maximum depends on the graph: 15 for energy and 10 for momentum. Either way the
        // marker top at 2500 stays below it.
        QCOMPARE(left->max(), energyGraph ? 15.0 : 10.0);
        QCOMPARE(left->categoriesLabels().first(), QStringLiteral("0.00"));
        const QList<QPointF> curve = Series(chart, QStringLiteral("SeriesFoton"))->points();
        QCOMPARE(curve.size(), 1000);
        QCOMPARE(curve.first().x(), 5.0);
        QCOMPARE(curve.last().x(), 5000.0);
        // The curve runs on past the top of the axis before its last point.
        QVERIFY(curve.last().y() > left->max());
        // The marker tops match the readouts above: 10.339 eV, or 5.5255E-27 × 1e27 = 5.5255 for
        // momentum.
        VerifyMarker(chart, QStringLiteral("SeriesGekozenWaardeFrequentieFoton"), 2500,
                     energyGraph ? 10.339 : 5.5255);
        VerifyCurveReachesMarkerTop(chart, QStringLiteral("SeriesFoton"),
                                    QStringLiteral("SeriesGekozenWaardeFrequentieFoton"));
    }

    void VerifyMarker(const QString& chart, const QString& marker, double speed, double top)
    {
        // A marker is a two-point vertical line from (x, 0) up to (x, top). The x values are
        // compared exactly and the top with a relative tolerance.
        const QList<QPointF> points = Series(chart, marker)->points();
        QCOMPARE(points.size(), 2);
        QCOMPARE(points[0], QPointF(speed, 0.0));
        QCOMPARE(points[1].x(), speed);
        // Half a unit in the fourth digit: the tops are known to four or five digits.
        QVERIFY2(CloseTo(points[1].y(), top, 5e-4),
                 qPrintable(QStringLiteral("top %1, expected %2").arg(points[1].y()).arg(top)));
    }

    // On screen the dashed marker reaches the curve: at its top, once the chart has laid
    // out what the choice changed, the curve's crimson is within two pixels.
    void VerifyCurveReachesMarkerTop(const QString& chart, const QString& curve,
                                     const QString& marker)
    {
        // Flushes posted events first, so the chart's relayout after the last choice is done
        // before the viewport is grabbed.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        auto* view = Find<QChartView>(chart);
        QLineSeries* markerSeries = Series(chart, marker);
        // Maps the marker's top from chart values to chart coordinates, then to scene coordinates,
        // then to viewport pixels, so it can be looked up in the grabbed image.
        const QPointF top = Chart(chart)->mapToPosition(markerSeries->points().at(1), markerSeries);
        const QPoint onScreen = view->mapFromScene(Chart(chart)->mapToScene(top));
        const QImage image = view->viewport()->grab().toImage();
        // The curve's own pen colour is the reference, so this check holds whatever colour the
        // screen gives the curve.
        const QColor crimson = Series(chart, curve)->pen().color();
        QVERIFY2(
            ColourNear(image, onScreen, crimson),
            qPrintable(
                QStringLiteral("%1 at (%2, %3)").arg(curve).arg(onScreen.x()).arg(onScreen.y())));
    }

    // What every construction of the screen shows, whatever was done before.
    void VerifyStartState()
    {
        // Electron (RadioButton2) and the momentum graph (RadioButton8) are the start choices.
        QVERIFY(Find<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(Find<QRadioButton>("RadioButton8")->isChecked());
        QCOMPARE(VisibleCharts(), QStringList{QStringLiteral("Chart2")});
        QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Speed of the Electron"));
        QCOMPARE(Find<QGroupBox>("GroupBox5")->title(),
                 QStringLiteral("DeBroglie frequency and wavelength Electron"));
        auto* speed = Find<TrackBar>("TrackBar3");
        QVERIFY(speed->isEnabled());
        QCOMPARE(speed->value(), 0.95);
        auto* frequency = Find<TrackBar>("TrackBar1");
        // The frequency slider is disabled but already holds 2500.
        QVERIFY(!frequency->isEnabled());
        QCOMPARE(frequency->value(), 2500.0);
        // Both conversion panels start hidden.
        QVERIFY(!Find<QGroupBox>("GroupBox2")->isVisible());
        QVERIFY(!Find<QGroupBox>("GroupBox4")->isVisible());
        QCOMPARE(Readouts(), QStringLiteral("0.95 c|8.3087E-22|2.5944E-22|1.8033E-13   Joule|"
                                            "1.1255E+00   MeV|3.6944E-14   Joule|2.3059E-01   MeV|"
                                            "7.9749E-13     m|3.9571E+20     Hz")
                                 .split(u'|'));
        QCOMPARE(Chart(QStringLiteral("Chart2"))->title(),
                 QStringLiteral("Electron: relativistic and classic momentum"));
        VerifyMarker(QStringLiteral("Chart2"),
                     QStringLiteral("SeriesGekozenWaardeSnelheidElektron"), 0.95, 0.83087);
    }

private Q_SLOTS:
    void init()
    {
        // A connection that fails at run time is only reported as a warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
        // Clears what an earlier case recorded, so a link opened there cannot count here.
        sink.opened.clear();
        // A new window for every case, so each begins from a freshly built screen.
        QVERIFY(ShowNewWindow(form));
        OpenScreen();
    }

    void cleanup() { form.reset(); }

    // A chart the screen could not take the drawing over from looks the same, only slower;
    // every one of them must be taken over: grid, background and every solid curve.
    void chartsDrawnInPlaceOfQtCharts()
    {
        for (const char* name : kCharts) {
            QChart* chart = Chart(QLatin1String(name));
            // Of returns null for a chart, background or series the screen did not take over, so
            // every one is checked by name.
            QVERIFY2(ChartGrid::Of(chart), name);
            QVERIFY2(ChartBackgroundCache::Of(chart), name);
            QVERIFY2(!chart->series().isEmpty(), name);
            for (QAbstractSeries* series : chart->series()) {
                auto* line = qobject_cast<QLineSeries*>(series);
                QVERIFY(line);
                QVERIFY2(ChartCurve::Of(line), qPrintable(line->objectName()));
            }
        }
    }

    void startState()
    {
        VerifyStartState();
        QCOMPARE(Find<QLabel>("Label6")->text(), QStringLiteral(u"Mass in MeV/c²"));
        // The mass table's fields in row order: photon, electron, proton, neutron, alpha, 1 kg,
        // Sun. Kilograms are in one list and MeV/c² in the other.
        const char* const kilogram[] = {"Edit12", "Edit2",  "Edit5", "Edit7",
                                        "Edit9",  "Edit15", "Edit13"};
        const char* const megaElectronVolt[] = {"Edit11", "Edit1",  "Edit3", "Edit6",
                                                "Edit8",  "Edit14", "Edit10"};
        QStringList kilogramTexts;
        QStringList megaElectronVoltTexts;
        for (int row = 0; row < 7; ++row) {
            kilogramTexts << Text(kilogram[row]);
            megaElectronVoltTexts << Text(megaElectronVolt[row]);
            // The table fields are display-only: disabled and centred.
            QVERIFY(!Find<QLineEdit>(kilogram[row])->isEnabled());
            QCOMPARE(Find<QLineEdit>(kilogram[row])->alignment(), Qt::AlignCenter);
        }
        QCOMPARE(kilogramTexts.join(u' '), QStringLiteral("0.0000E+00 9.1094E-31 1.6726E-27 "
                                                          "1.6749E-27 6.6951E-27 1.0000E+00 "
                                                          "1.9890E+30"));
        QCOMPARE(megaElectronVoltTexts.join(u' '), QStringLiteral("0.0000E+00 5.1100E-01 "
                                                                  "9.3827E+02 9.3957E+02 "
                                                                  "3.7557E+03 5.6096E+29 "
                                                                  "1.1157E+60"));

        const QString chart = QStringLiteral("Chart2");
        QCategoryAxis* left = Axis(chart, Qt::AlignLeft);
        QCOMPARE(left->titleText(), QStringLiteral(u"Momentum in kg*m/s   * 10²¹"));
        QCOMPARE(left->min(), 0.0);
        // The electron's momentum axis runs from 0 to 2 in the title's units, so the 0.95 marker
        // at 0.83087 falls inside it.
        QCOMPARE(left->max(), 2.0);
        QCOMPARE(left->categoriesLabels().first(), QStringLiteral("0.00"));
        QCOMPARE(left->categoriesLabels().last(), QStringLiteral("2.00"));
        QCategoryAxis* bottom = Axis(chart, Qt::AlignBottom);
        QCOMPARE(bottom->titleText(),
                 QStringLiteral(u"Speed \u200B\u200Bof the electron as a fraction of the speed of "
                                u"light (c)"));
        // 21 labels from 0.00 to 1.00 in steps of 0.05, so index 19 is 0.95.
        QCOMPARE(bottom->categoriesLabels().size(), 21);
        QCOMPARE(bottom->categoriesLabels()[19], QStringLiteral("0.95"));

        // Both electron curves run from the origin to the last sample below 1, in 10001 points.
        for (const char* name : {"SeriesElektron", "SeriesClassicElectron"}) {
            const QList<QPointF> points = Series(chart, QLatin1String(name))->points();
            QCOMPARE(points.size(), 10001);
            QCOMPARE(points.first(), QPointF(0, 0));
            QCOMPARE(points.last().x(), 0.9999999999999062);
        }
        // The relativistic curve's colour and the dashed marker's colour are checked by value.
        // everyObjectAtTheStartSpeed requires the classic curve to differ from both.
        QCOMPARE(Series(chart, QStringLiteral("SeriesElektron"))->color(),
                 QColor::fromRgba(0xFFDC143C));
        QLineSeries* marker = Series(chart, QStringLiteral("SeriesGekozenWaardeSnelheidElektron"));
        QCOMPARE(marker->color(), QColor::fromRgba(0xFF9400D3));
        QCOMPARE(marker->pen().style(), Qt::DashLine);

        // The photon's frequency axis is set up before the photon is ever chosen.
        QCategoryAxis* frequency = Axis(QStringLiteral("Chart1"), Qt::AlignBottom);
        QCOMPARE(frequency->min(), 0.0);
        QCOMPARE(frequency->max(), 3000.0);
        QCOMPARE(frequency->categoriesLabels(),
                 QStringLiteral("0 300 600 900 1200 1500 1800 2100 2400 2700 3000").split(u' '));
    }

    void everyObjectAtTheStartSpeed_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<double>("momentumTop");
        QTest::addColumn<QString>("momentumAxis");
        QTest::addColumn<double>("energyTop");
        QTest::addColumn<QString>("energyAxis");

        // Packs the relativistic, classic and marker series names in the order the test indexes
        // them: 0, 1 and 2.
        const auto series = [](const char* relativistic, const char* classic, const char* marker) {
            return QStringList{QLatin1String(relativistic), QLatin1String(classic),
                               QLatin1String(marker)};
        };
        // Axis columns: title | maximum's label | label of the first tick above 0.
        QTest::newRow("Sun") << "RadioButton1"
                             << "Sun"
                             << "Chart7"
                             << series("SeriesZon", "SeriesClassicSun",
                                       "SeriesGekozenWaardeSnelheidZon")
                             << 1.814e39 << "Momentum in kg*m/s|00e0|40e38" << 3.937e47
                             << "Energy in Joule|00e0|50e46";
        QTest::newRow("electron") << "RadioButton2"
                                  << "Electron"
                                  << "Chart2"
                                  << series("SeriesElektron", "SeriesClassicElectron",
                                            "SeriesGekozenWaardeSnelheidElektron")
                                  << 0.8309 << "Momentum in kg*m/s   * 10²¹|0.00|2.00" << 1.126
                                  << "Energy in MeV|0.00|3.00";
        QTest::newRow("proton") << "RadioButton3"
                                << "Proton"
                                << "Chart3"
                                << series("SeriesProton", "SeriesClassicProton",
                                          "SeriesGekozenWaardeSnelheidProton")
                                << 1.526 << "Momentum in kg*m/s   * 10¹⁸|0.00|2.00" << 2067.0
                                << "Energy in MeV|0|3000";
        QTest::newRow("neutron") << "RadioButton4"
                                 << "Neutron"
                                 << "Chart4"
                                 << series("SeriesNeutron", "SeriesClassicNeutron",
                                           "SeriesGekozenWaardeSnelheidNeutron")
                                 << 1.528 << "Momentum in kg*m/s   * 10¹⁸|0.00|2.00" << 2069.0
                                 << "Energy in MeV|0|3000";
        QTest::newRow("alpha particle")
            << "RadioButton5"
            << "Alpha particle"
            << "Chart5"
            << series("SeriesAlpha", "SeriesClassicAlpha", "SeriesGekozenWaardeSnelheidAlpha")
            << 6.107 << "Momentum in kg*m/s   * 10¹⁸|0.00|10.00" << 8272.0
            << "Energy in MeV|0|9000";
        QTest::newRow("1 kg object") << "RadioButton6"
                                     << "1 kg object"
                                     << "Chart6"
                                     << series("SeriesKogel1Kg", "SeriesClassicKogel1kg",
                                               "SeriesGekozenWaardeSnelheidKogel1Kg")
                                     << 9.121e8 << "Momentum in kg*m/s|00e0|14e8" << 1.980e17
                                     << "Energy in Joule|00e0|40e16";
    }

    // Each object has its own chart, series and axes; at 0.95 c every marker ends on its
    // curve inside the axis range, in both graphs, and the readouts do not depend on the graph.
    void everyObjectAtTheStartSpeed()
    {
        QFETCH(QString, radio);
        QFETCH(QString, name);
        QFETCH(QString, chart);
        QFETCH(QStringList, series);
        QFETCH(double, momentumTop);
        QFETCH(QString, momentumAxis);
        QFETCH(double, energyTop);
        QFETCH(QString, energyAxis);

        // Start from another object at another speed: the choice must reset both.
        Choose(radio == QLatin1String("RadioButton3") ? "RadioButton4" : "RadioButton3");
        // Moves the speed off 0.95 so that the reset to 0.95 on choosing is visible.
        SlideSpeedTo(40);
        Choose(radio.toLatin1().constData());
        QCOMPARE(VisibleCharts(), QStringList{chart});
        QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Speed of the ") + name);
        QCOMPARE(Find<QGroupBox>("GroupBox5")->title(),
                 QStringLiteral("DeBroglie frequency and wavelength ") + name);
        QCOMPARE(Text("Edit4"), QStringLiteral("0.95 c"));
        QCOMPARE(Find<TrackBar>("TrackBar3")->value(), 0.95);
        QCOMPARE(Series(chart, series[0])->name(), QStringLiteral("Relativistic ") + name);
        QCOMPARE(Series(chart, series[1])->name(), QStringLiteral("Classic ") + name);
        QCOMPARE(Series(chart, series[2])->name(), QStringLiteral("Selected speed"));
        const QColor classic = Series(chart, series[1])->color();
        // The classic curve must differ in colour from both the relativistic curve and the marker.
        QVERIFY(classic != QColor::fromRgba(0xFFDC143C) && classic != QColor::fromRgba(0xFF9400D3));

        const struct {
            const char* graph;
            const char* title;
            double top;
            QString axis;
        } graphs[] = {
            {"RadioButton8", ": relativistic and classic momentum", momentumTop, momentumAxis},
            {"RadioButton9", ": relativistic and classic energy", energyTop, energyAxis}};
        QStringList readouts;
        // Runs momentum first, then energy. The readouts from the first pass must equal those of
        // the second, and choosing a graph also puts the speed back at 0.95.
        for (const auto& graph : graphs) {
            Choose(graph.graph);
            QCOMPARE(Chart(chart)->title(), name + QLatin1String(graph.title));
            const QStringList axis = graph.axis.split(u'|');
            QCategoryAxis* left = Axis(chart, Qt::AlignLeft);
            QCOMPARE(left->titleText(), axis[0]);
            QCOMPARE(left->categoriesLabels().first(), axis[1]);
            QCOMPARE(left->categoriesLabels().last(), axis[2]);
            // The marker top must lie below the axis maximum to be shown.
            QVERIFY(graph.top < left->max());
            QCOMPARE(Series(chart, series[0])->count(), 10001);
            QCOMPARE(Series(chart, series[1])->count(), 10001);
            VerifyMarker(chart, series[2], 0.95, graph.top);
            VerifyCurveReachesMarkerTop(chart, series[0], series[2]);
            if (!readouts.isEmpty())
                QCOMPARE(Readouts(), readouts);
            readouts = Readouts();
        }
        // Leaves the momentum graph chosen.
        Choose("RadioButton8");
    }

    void speedSlider_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("energyGraph");
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<QString>("readouts");
        QTest::addColumn<double>("top");
        // In a readout list, "*" marks a field that is not compared.
        QTest::addRow("electron 0.95 momentum")
            << "RadioButton2" << false << 95
            << "0.95 c|8.3087E-22|2.5944E-22|1.8033E-13   Joule|1.1255E+00   MeV|"
               "3.6944E-14   Joule|2.3059E-01   MeV|7.9749E-13     m|3.9571E+20     Hz"
            << 0.83087;
        QTest::addRow("electron 0.95 energy")
            << "RadioButton2" << true << 95
            << "0.95 c|8.3087E-22|2.5944E-22|1.8033E-13   Joule|1.1255E+00   MeV|"
               "3.6944E-14   Joule|2.3059E-01   MeV|7.9749E-13     m|3.9571E+20     Hz"
            << 1.12551;
        QTest::addRow("Sun 0.95") << "RadioButton1" << false << 95
                                  << "0.95 c|1.8142E+39|*|3.9374E+47   Joule|2.4575E+60   MeV|*|*|"
                                     "3.6524E-73     m|8.6401E+80     Hz"
                                  << 1.8142e39;
        QTest::addRow("proton 0.5") << "RadioButton3" << false << 50
                                    << "0.50 c|2.8951E-19|*|*|1.4515E+02   MeV|*|"
                                       "1.1728E+02   MeV|*|*"
                                    << 0.28951;
        QTest::addRow("electron at rest")
            << "RadioButton2" << false << 0
            << "0.00 c|0.0000E+00|0.0000E+00|0.0000E+00   Joule|*|*|*|INF     m|"
               "1.2356E+20     Hz"
            << 0.0;
        // At c the momentum and energy read INF and the wavelength reads 0. The expected top is
        // infinity, which CloseTo accepts only when the value is exactly infinite.
        QTest::addRow("electron at c")
            << "RadioButton2" << false << 100
            << "1.00 c|INF|2.7309E-22|INF   Joule|INF   MeV|4.0936E-14   Joule|"
               "2.5550E-01   MeV|0.0000E+00     m|INF     Hz"
            << std::numeric_limits<double>::infinity();
    }

    // The slider rewrites every readout and the shown chart's marker, and nothing else.
    void speedSlider()
    {
        QFETCH(QString, radio);
        QFETCH(bool, energyGraph);
        QFETCH(int, hundredths);
        QFETCH(QString, readouts);
        QFETCH(double, top);
        Choose(radio.toLatin1().constData());
        if (energyGraph)
            Choose("RadioButton9");
        const QString chart = VisibleCharts().value(0);
        // Watches the electron's marker while another object is chosen, so moving the slider can
        // be seen to leave a hidden chart's marker alone.
        QLineSeries* hidden =
            Series(QStringLiteral("Chart2"), QStringLiteral("SeriesGekozenWaardeSnelheidElektron"));
        const QList<QPointF> hiddenBefore = hidden->points();

        SlideSpeedTo(hundredths);
        const QStringList expected = readouts.split(u'|');
        const QStringList shown = Readouts();
        for (int i = 0; i < expected.size(); ++i)
            if (expected[i] != QLatin1String("*"))
                QCOMPARE(shown[i], expected[i]);
        QLineSeries* marker = nullptr;
        // Finds the visible chart's marker by its prefix, since each object's marker has its own
        // name.
        for (QAbstractSeries* series : Chart(chart)->series())
            if (series->objectName().startsWith(QLatin1String("SeriesGekozenWaarde")))
                marker = qobject_cast<QLineSeries*>(series);
        VerifyMarker(chart, marker->objectName(), hundredths / 100.0, top);
        // Skipped when the electron's chart is the one shown, because its marker is then the one
        // being moved.
        if (chart != QLatin1String("Chart2"))
            QCOMPARE(hidden->points(), hiddenBefore);
        // The screen has been drawn with whatever the marker holds, infinity included.
        QVERIFY(!frame->grab().isNull());
    }

    void sameObjectTwiceDoesNotAccumulate()
    {
        // Choosing proton a second time must rebuild its curves at 10001 points rather than add to
        // them, and reset the marker to 0.95.
        Choose("RadioButton3");
        SlideSpeedTo(30);
        Choose("RadioButton3");
        QCOMPARE(Series(QStringLiteral("Chart3"), QStringLiteral("SeriesProton"))->count(), 10001);
        QCOMPARE(Series(QStringLiteral("Chart3"), QStringLiteral("SeriesClassicProton"))->count(),
                 10001);
        VerifyMarker(QStringLiteral("Chart3"), QStringLiteral("SeriesGekozenWaardeSnelheidProton"),
                     0.95, 1.526);
    }

    void graphSwitchResetsTheSpeed()
    {
        Choose("RadioButton4");
        SlideSpeedTo(50);
        QCOMPARE(Text("Edit4"), QStringLiteral("0.50 c"));
        // Switching graph sets the speed back to 0.95 and moves the marker to that graph's top:
        // 2069 MeV for the energy graph, then 1.528 for momentum.
        Choose("RadioButton9");
        QCOMPARE(Text("Edit4"), QStringLiteral("0.95 c"));
        QCOMPARE(Find<TrackBar>("TrackBar3")->value(), 0.95);
        QCOMPARE(VisibleCharts(), QStringList{QStringLiteral("Chart4")});
        VerifyMarker(QStringLiteral("Chart4"), QStringLiteral("SeriesGekozenWaardeSnelheidNeutron"),
                     0.95, 2069.0);
        SlideSpeedTo(20);
        Choose("RadioButton8");
        QCOMPARE(Text("Edit4"), QStringLiteral("0.95 c"));
        VerifyMarker(QStringLiteral("Chart4"), QStringLiteral("SeriesGekozenWaardeSnelheidNeutron"),
                     0.95, 1.528);
    }

    void layoutFollowsTheWindow()
    {
        // The frame sits above a 48-pixel toolbar. The left column is 340 wide, and the panel and
        // its chart take the rest.
        QCOMPARE(frame->size(), QSize(1280, 752));
        QCOMPARE(Find<QWidget>("Panel11")->geometry(), QRect(0, 0, 340, 704));
        QCOMPARE(Find<QWidget>("Panel1")->geometry(), QRect(340, 0, 940, 704));
        QCOMPARE(Find<QWidget>("GroupBox6")->pos(), QPoint(768, 8));
        QCOMPARE(Find<QWidget>("GroupBox4")->geometry(), QRect(8, 636, 155, 60));
        QCOMPARE(Find<QWidget>("GroupBox2")->geometry(), QRect(177, 636, 155, 60));
        QCOMPARE(Find<QWidget>("ToolBar4")->geometry(), QRect(0, 704, 1280, 48));
        QCOMPARE(Find<QWidget>("SpeedButton9")->geometry(), QRect(1130, 0, 150, 48));
        QCOMPARE(Find<QWidget>("SpeedButton2")->geometry(), QRect(980, 0, 150, 48));
        QCOMPARE(Find<QWidget>("Chart2")->geometry(), QRect(0, 0, 940, 704));

        // Growing the window by 420 × 200 moves the right-anchored widgets by 420 and the bottom
        // ones by 200. For example, GroupBox6 goes from 768 to 1188, GroupBox4 from 636 to 836,
        // and SpeedButton9 from 1130 to 1550.
        form->resize(1700, 1000);
        QCOMPARE(frame->size(), QSize(1700, 952));
        QCOMPARE(Find<QWidget>("Panel11")->geometry(), QRect(0, 0, 340, 904));
        QCOMPARE(Find<QWidget>("Panel1")->geometry(), QRect(340, 0, 1360, 904));
        QCOMPARE(Find<QWidget>("Chart2")->geometry(), QRect(0, 0, 1360, 904));
        QCOMPARE(Find<QWidget>("GroupBox6")->pos(), QPoint(1188, 8));
        QCOMPARE(Find<QWidget>("GroupBox4")->pos(), QPoint(8, 836));
        QCOMPARE(Find<QWidget>("GroupBox2")->pos(), QPoint(177, 836));
        QCOMPARE(Find<QWidget>("SpeedButton9")->geometry(), QRect(1550, 0, 150, 48));
        // Controls of the column keep their place.
        QCOMPARE(Find<QWidget>("Edit23")->geometry(), QRect(171, 573, 120, 17));
    }

    void conversionPanelsToggleIndependently()
    {
        auto* energy = Find<QGroupBox>("GroupBox4");
        auto* mass = Find<QGroupBox>("GroupBox2");
        // SpeedButton2 toggles the energy panel (GroupBox4) and SpeedButton9 the mass panel
        // (GroupBox2). Each click flips only its own panel.
        QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
        QVERIFY(energy->isVisible());
        QVERIFY(!mass->isVisible());
        QCOMPARE(Find<QLabel>("Label3")->text(), QStringLiteral("1 Joule = 6.2415E+18  eV"));
        QCOMPARE(Find<QLabel>("Label2")->text(), QStringLiteral("1 eV = 1.6022E-19  Joule"));

        QTest::mouseClick(Find<QToolButton>("SpeedButton9"), Qt::LeftButton);
        QVERIFY(energy->isVisible() && mass->isVisible());
        // With both panels shown, they must not overlap.
        QVERIFY(!energy->geometry().intersects(mass->geometry()));
        QCOMPARE(Find<QLabel>("Label9")->text(), QStringLiteral(u"1 kg = 5.6096E+35  eV/c²"));
        QCOMPARE(Find<QLabel>("Label10")->text(), QStringLiteral(u"1 eV/c² = 1.7827E-36  kg"));

        QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
        QVERIFY(!energy->isVisible());
        QVERIFY(mass->isVisible());
        QTest::mouseClick(Find<QToolButton>("SpeedButton9"), Qt::LeftButton);
        QVERIFY(!mass->isVisible());
    }

    void theoryLinkChangesNothing()
    {
        Choose("RadioButton5");
        SlideSpeedTo(70);
        const QStringList before = Readouts();
        auto* button = Find<QToolButton>("SpeedButton1");
        QCOMPARE(button->toolTip(),
                 QStringLiteral("Explanation of how this simulation works (theory)"));
        QCOMPARE(button->accessibleName(),
                 QStringLiteral("Explanation of how this simulation works (theory)"));
        // The click goes to the button that StandInFor reports as the one actually shown. It must
        // emit explanationRequested once, open nothing through the sink, and leave the readouts
        // and chart as they were.
        QToolButton* shown = frame->StandInFor(button);
        QVERIFY(shown && shown->isVisible());
        QSignalSpy asked(frame, &SimulationFrame::explanationRequested);
        QTest::mouseClick(shown, Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        QVERIFY(sink.opened.isEmpty());
        QCOMPARE(Readouts(), before);
        QCOMPARE(VisibleCharts(), QStringList{QStringLiteral("Chart5")});
    }

    // Values typed into the readouts of the speed (of a massive object) and the frequency
    // (of the photon) with real keys, ended with Enter or Tab. A good value sets the slider
    // through its own step and range, and the screen (readouts, chart, marker) then shows
    // exactly what it shows when the slider is moved there; anything else leaves the
    // screen as it was, keeps the text, and the field says why, naming the range.
    void typedSliderValues_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ending");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("problem");
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        const auto row = [](const char* name, const char* object, const char* field,
                            const char* typed, int ending, double value, const char* shown,
                            const char* problem) {
            QTest::newRow(name) << QString::fromLatin1(object) << QString::fromLatin1(field)
                                << QString::fromUtf8(typed) << ending << value
                                << QString::fromUtf8(shown) << QString::fromUtf8(problem);
        };
        // Accepted rows snap to the slider's step. "0,456 c" ended with Tab takes a comma as the
        // decimal point, drops the unit and rounds to 0.46, and "2999,6 THz" rounds to 3000.
        row("electron's speed", "RadioButton2", "Edit4", "0.6", enter, 0.6, "0.60 c", "");
        row("Sun's speed with its unit", "RadioButton1", "Edit4", "0,456 c", tab, 0.46, "0.46 c",
            "");
        row("speed, lower end", "RadioButton3", "Edit4", "0", enter, 0.0, "0.00 c", "");
        row("speed, upper end", "RadioButton2", "Edit4", "1c", enter, 1.0, "1.00 c", "");
        row("photon's frequency", "RadioButton7", "Edit16", "1000", enter, 1000, "1000 THz", "");
        row("frequency rounded, with its unit", "RadioButton7", "Edit16", "2999,6 THz", tab, 3000,
            "3000 THz", "");
        row("frequency, lower end", "RadioButton7", "Edit16", "1", enter, 1, "1 THz", "");
        // The value the slider has: nothing moves, and the field keeps the choice's text.
        row("frequency it has", "RadioButton7", "Edit16", "2500", enter, 2500, "2500     THz", "");
        // Rejected rows keep the slider where the choice put it (0.95 for speed, 2500 THz for
        // frequency), keep the typed text, and give the reason as the problem text.
        row("faster than light", "RadioButton2", "Edit4", "1.5", enter, 0.95, "1.5",
            "1.5 lies outside the speeds this slider offers, 0.00 to 1.00.");
        row("speed, not a number", "RadioButton4", "Edit4", "fast", tab, 0.95, "fast",
            "“fast” is not a number.");
        row("speed, empty", "RadioButton2", "Edit4", "", enter, 0.95, "",
            "A number is needed: type a speed, or press Escape.");
        row("frequency below the range", "RadioButton7", "Edit16", "0.5 THz", enter, 2500,
            "0.5 THz", "0.5 lies outside the frequencies this slider offers, 1 to 3000 THz.");
        row("frequency, inf", "RadioButton7", "Edit16", "inf", tab, 2500, "inf",
            "“inf” is not a finite number.");
        row("frequency too large", "RadioButton7", "Edit16", "1e400", enter, 2500, "1e400",
            "“1e400” is too large to be a frequency.");
    }

    void typedSliderValues()
    {
        QFETCH(QString, object);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, ending);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(QString, problem);
        Choose(object.toLatin1().constData());
        auto* edit = Find<ReadoutEdit>(field);
        auto* bar = Find<TrackBar>(field == QLatin1String("Edit4") ? "TrackBar3" : "TrackBar1");
        // The field takes typing only while its slider is usable.
        QVERIFY(edit->isTypable());
        const double valueBefore = bar->value();
        // Records the screen before typing, so the outcome can be compared against it.
        const QStringList before = Record();
        QVERIFY(TypeInto(edit, typed, ending));

        QCOMPARE(bar->value(), value);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->isRejected(), !problem.isEmpty());
        QCOMPARE(edit->toolTip(), problem);
        // The reason also reaches assistive tools as the accessible description.
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description),
                 problem);
        const QStringList typedRecord = Record();
        if (!problem.isEmpty()) {
            // On a rejection, only the edited field may differ, so that field is removed from both
            // records before they are compared.
            QCOMPARE(WithoutWidget(typedRecord, field), WithoutWidget(before, field));
            return;
        }
        // Typing the value the slider already has changes nothing at all, the field's text
        // included.
        if (value == valueBefore) {
            QCOMPARE(typedRecord, before);
            return;
        }
        // The same value reached by the slider shows the same screen.
        bar->setValue(value == bar->minimum() ? bar->maximum() : bar->minimum());
        // Shows that the detour changed the screen, so the equal records afterwards mean
        // something.
        QVERIFY(Record() != typedRecord);
        bar->setValue(value);
        QCOMPARE(Record(), typedRecord);
    }

    // The readout of a slider that cannot be moved takes no typing: neither the speed while
    // the photon is chosen nor the frequency of a massive object, whose field shows its de
    // Broglie frequency. Its slider usable again, it takes typing again.
    void disabledSlidersReadoutTakesNoTyping_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("usableAgain");
        QTest::newRow("speed of the photon") << "RadioButton7"
                                             << "Edit4"
                                             << "RadioButton6";
        QTest::newRow("frequency of a massive object") << "RadioButton5"
                                                       << "Edit16"
                                                       << "RadioButton7";
    }

    void disabledSlidersReadoutTakesNoTyping()
    {
        QFETCH(QString, object);
        QFETCH(QString, field);
        QFETCH(QString, usableAgain);
        Choose(object.toLatin1().constData());
        auto* edit = Find<ReadoutEdit>(field);
        QVERIFY(!edit->isTypable());
        // With no focus policy, a click cannot focus the field, so the keys typed afterwards reach
        // no input.
        QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
        QVERIFY(QAccessible::queryAccessibleInterface(edit)->state().readOnly);
        const QStringList before = Record();
        // The window must be active for a click to be able to give focus at all, so the missing
        // focus comes from the field itself.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(!edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("0.5"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Record(), before);

        Choose(usableAgain.toLatin1().constData());
        QVERIFY(edit->isTypable());
        QVERIFY(!QAccessible::queryAccessibleInterface(edit)->state().readOnly);
        // The frequency is typed as 600 because 0.5 lies below the frequency slider's range of 1
        // to 3000.
        QVERIFY(TypeInto(edit, field == QLatin1String("Edit4") ? QStringLiteral("0.5")
                                                               : QStringLiteral("600")));
        QCOMPARE(edit->text(), field == QLatin1String("Edit4") ? QStringLiteral("0.50 c")
                                                               : QStringLiteral("600 THz"));
    }

    void photonFirstChoice_data()
    {
        QTest::addColumn<bool>("energyGraph");
        QTest::newRow("momentum") << false;
        QTest::newRow("energy") << true;
    }

    void photonFirstChoice()
    {
        QFETCH(bool, energyGraph);
        if (energyGraph)
            Choose("RadioButton9");
        // Moves the speed off 0.95 first, so the photon's choice can be seen to set the slider to
        // 1.
        SlideSpeedTo(40);
        Choose("RadioButton7");
        // The frequency slider has not moved since start-up, so its handler did not run
        // and the field keeps the choice's own text.
        VerifyPhotonChosen(energyGraph, QStringLiteral("2500     THz"));
        // The photon's row of the mass table reads zero in both units.
        QCOMPARE(Text("Edit11"), QStringLiteral("0.0000E+00"));
        QCOMPARE(Text("Edit12"), QStringLiteral("0.0000E+00"));
        // The speed slider ran at c for the electron's chart on its way to 1; the
        // infinities stay in that hidden chart's marker.
        QVERIFY(std::isinf(
            Series(QStringLiteral("Chart2"), QStringLiteral("SeriesGekozenWaardeSnelheidElektron"))
                ->at(1)
                .y()));
    }

    void frequencySlider_data()
    {
        QTest::addColumn<bool>("energyGraph");
        QTest::addColumn<int>("teraHertz");
        // "*" marks a field that is not compared. Each frequency runs once per graph.
        QTest::addColumn<QString>("texts"); // Edit16, Edit17, Edit19, Edit21, Edit22
        const struct {
            const char* name;
            int teraHertz;
            const char* texts;
        } rows[] = {
            {"1 THz", 1, "1 THz|2.9979E05     nm|2.2102E-30|6.6261E-22   Joule|4.1357E-03   eV"},
            {"2 THz", 2, "2 THz|1.499E05     nm|*|*|*"},
            {"3 THz", 3, "3 THz|99931.00     nm|*|*|*"},
            {"2500 THz", 2500,
             "2500 THz|119.92     nm|5.5255E-27|1.6565E-18   Joule|1.0339E+01   eV"},
            {"3000 THz", 3000, "3000 THz|99.93     nm|6.6307E-27|*|1.2407E+01   eV"},
        };
        for (const auto& row : rows) {
            QTest::addRow("%s momentum", row.name) << false << row.teraHertz << row.texts;
            QTest::addRow("%s energy", row.name) << true << row.teraHertz << row.texts;
        }
    }

    // Every run rewrites the frequency, wavelength and photon readouts and moves the marker
    // up to the curve, whose height the momentum or energy field shows.
    void frequencySlider()
    {
        QFETCH(bool, energyGraph);
        QFETCH(int, teraHertz);
        QFETCH(QString, texts);
        if (energyGraph)
            Choose("RadioButton9");
        Choose("RadioButton7");
        SlideFrequencyTo(teraHertz);

        const char* const fields[] = {"Edit16", "Edit17", "Edit19", "Edit21", "Edit22"};
        const QStringList expected = texts.split(u'|');
        for (int i = 0; i < expected.size(); ++i)
            if (expected[i] != QLatin1String("*"))
                QCOMPARE(Text(fields[i]), expected[i]);
        // The three readouts without a photon value keep N/A at every frequency.
        QCOMPARE(Text("Edit18"), QStringLiteral("N/A"));
        QCOMPARE(Text("Edit20"), QStringLiteral("N/A"));
        QCOMPARE(Text("Edit23"), QStringLiteral("N/A"));
        QVERIFY(Text("Edit22").endsWith(QLatin1String("   eV")));

        // The marker ends where the readout says: momentum * 1e27, or the energy in eV.
        const double shown = energyGraph ? Text("Edit22").section(u' ', 0, 0).toDouble()
                                         : Text("Edit19").toDouble() * 1e27;
        VerifyMarker(QStringLiteral("Chart1"), QStringLiteral("SeriesGekozenWaardeFrequentieFoton"),
                     teraHertz, shown);
        // The curve passes through the same height at that frequency.
        const QList<QPointF> curve =
            Series(QStringLiteral("Chart1"), QStringLiteral("SeriesFoton"))->points();
        // curve[99] sits at 500 THz (x = 5 × 100). The line runs through the origin, so scaling
        // its height by f / 500 gives the height at f.
        QVERIFY(CloseTo(curve[99].y() * teraHertz / 500.0, shown, 5e-4));
    }

    void photonChosenAgainAfterTheSlider()
    {
        Choose("RadioButton7");
        // Moves the frequency to 700 so that choosing the photon again has to bring it back to
        // 2500.
        SlideFrequencyTo(700);
        QCOMPARE(Text("Edit17"), QStringLiteral("428.27     nm"));
        Choose("RadioButton7");
        // Putting the slider back to 2500 ran its handler, whose text the field keeps.
        VerifyPhotonChosen(false, QStringLiteral("2500 THz"));

        // The graph selection runs the choice again, twice (both buttons report a change):
        // the first run puts the slider back to 2500 through its handler, the second finds
        // it there and leaves the choice's own text.
        SlideFrequencyTo(1200);
        Choose("RadioButton9");
        VerifyPhotonChosen(true, QStringLiteral("2500     THz"));
    }

    void massiveObjectAfterThePhoton()
    {
        Choose("RadioButton7");
        // Leaves the frequency at 100 before switching to the electron.
        SlideFrequencyTo(100);
        Choose("RadioButton2");
        QCOMPARE(VisibleCharts(), QStringList{QStringLiteral("Chart2")});
        auto* speed = Find<TrackBar>("TrackBar3");
        QVERIFY(speed->isEnabled());
        QCOMPARE(speed->value(), 0.95);
        // The frequency slider is only disabled; it keeps where the user left it.
        auto* frequency = Find<TrackBar>("TrackBar1");
        QVERIFY(!frequency->isEnabled());
        QCOMPARE(frequency->value(), 100.0);
        QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Speed of the Electron"));
        QCOMPARE(Find<QGroupBox>("GroupBox5")->title(),
                 QStringLiteral("DeBroglie frequency and wavelength Electron"));
        QCOMPARE(Readouts(), QStringLiteral("0.95 c|8.3087E-22|2.5944E-22|1.8033E-13   Joule|"
                                            "1.1255E+00   MeV|3.6944E-14   Joule|2.3059E-01   MeV|"
                                            "7.9749E-13     m|3.9571E+20     Hz")
                                 .split(u'|'));
        VerifyMarker(QStringLiteral("Chart2"),
                     QStringLiteral("SeriesGekozenWaardeSnelheidElektron"), 0.95, 0.8309);
        // The photon's chart keeps what it showed until the photon is chosen again.
        QCOMPARE(Series(QStringLiteral("Chart1"), QStringLiteral("SeriesFoton"))->count(), 1000);
    }

    void reopenedScreenStartsAfresh()
    {
        // Changes the object, graph and speed and opens both panels, then goes back and reopens.
        // The new screen must show the start state, so nothing carries over from one construction
        // to the next.
        Choose("RadioButton1");
        Choose("RadioButton9");
        SlideSpeedTo(33);
        QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
        QTest::mouseClick(Find<QToolButton>("SpeedButton9"), Qt::LeftButton);
        Back();
        OpenScreen();
        VerifyStartState();
    }

    // Each screen computes from its own values: a second window's screen, driven through
    // another object, graph and speed, neither changes this one's readouts nor what this
    // one shows for its next step, which must match what the second shows for the same
    // object and speed.
    void screensKeepTheirOwnState()
    {
        Choose("RadioButton3");
        SlideSpeedTo(40);
        const QStringList before = Readouts();

        // A second window that lives only for this case. frame is pointed at its screen so that
        // Find, Choose and SlideSpeedTo drive that screen.
        MainWindow other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const QPointer<SimulationFrame> first = frame;
        ClickMenuRow(&other, kMomentumMenuRow);
        frame = other.currentSimulation();
        QVERIFY(frame);
        QVERIFY(frame != first);
        Choose("RadioButton1");
        Choose("RadioButton9");
        SlideSpeedTo(70);
        const QStringList second = Readouts();

        frame = first;
        QCOMPARE(Readouts(), before);
        // One Right step from 0.40 gives 0.41, after the other screen has been driven in between.
        QTest::keyClick(Find<TrackBar>("TrackBar3"), Qt::Key_Right);
        const QStringList stepped = Readouts();
        QCOMPARE(stepped.first(), QStringLiteral("0.41 c"));

        frame = other.currentSimulation();
        QCOMPARE(Readouts(), second);
        Choose("RadioButton3");
        Choose("RadioButton8");
        // The second screen, brought to proton, momentum graph and 0.41 by its own slider, must
        // show the same readouts. Each screen therefore computes only from its own state.
        SlideSpeedTo(41);
        QCOMPARE(Readouts(), stepped);
        // Points back at this case's own screen before the second window is destroyed.
        frame = first;
    }
};

// Creates the QApplication that the widgets need.
QTEST_MAIN(MomentumScreenTest)
#include "tst_momentumscreen.moc"
