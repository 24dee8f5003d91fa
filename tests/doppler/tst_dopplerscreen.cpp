// The Doppler effects screen, opened from the main window's menu and driven as a user
// drives it (keys on the sliders, clicks on the buttons), read back from its fields, its
// colour swatches, its chart and its wave picture.

#include "app/MainWindow.h"
#include "charts/ChartBackgroundCache.h"
#include "charts/ChartCurve.h"
#include "charts/ChartGrid.h"
#include "doppler/DopplerModel.h"
#include "screen/SimulationFrame.h"
#include "tests/support/DocumentSink.h"
#include "tests/support/ScreenDriving.h"
#include "tests/support/TypedEntries.h"
#include "widgets/TrackBar.h"

#include <QAbstractAxis>
#include <QAccessible>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLogValueAxis>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <utility>

namespace
{
// Row of the main window's menu list that opens the Doppler screen, both by click and from the
// keyboard.
constexpr int kDopplerMenuRow = 3;

// Every readout of the screen, in the order of its column.
const char* const kReadouts[] = {
    "sourceWavelengthText",  "sourceFrequencyText", "speedText",         "angleText",
    "emissionAngleText",     "gammaText",           "dopplerFactorText", "observedWavelengthText",
    "observedFrequencyText", "redshiftText",        "shiftText",         "bandText",
    "classicSourceText",     "classicObserverText"};

// What a row of the worked examples states, by readout; readouts a row leaves out are not
// checked.
using ExpectedTexts = QList<std::pair<QString, QString>>;

// Converts the model's colour to a QColor so that swatch properties can be compared with it.
QColor ColourOf(const doppler::Rgb8& rgb)
{
    return QColor::fromRgb(rgb.r, rgb.g, rgb.b);
}
} // namespace

Q_DECLARE_METATYPE(ExpectedTexts)

class DopplerScreenTest : public QObject
{
    Q_OBJECT

private:
    // The main window, made anew by init and destroyed by cleanup for each test.
    std::unique_ptr<MainWindow> form;
    // Guarded pointer: it reads null once the screen is destroyed, which Back relies on to check
    // that the screen is gone.
    QPointer<SimulationFrame> frame;
    // Its opened list is cleared in init and checked to be empty after the theory button is
    // clicked.
    DocumentSink sink;

    template <typename T>
    T* Find(const char* name) const
    {
        // Looks the child up by object name under the screen only; a missing name stops the whole
        // run with qFatal, since no test can go on without it.
        T* child = frame->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("missing component %s", name);
        return child;
    }

    QString Text(const char* edit) const { return Find<QLineEdit>(edit)->text(); }
    QStringList Readouts() const
    {
        QStringList texts;
        for (const char* edit : kReadouts)
            texts << Text(edit);
        return texts;
    }
    // The wave picture exposes its running state and its time as properties, which the play tests
    // read and one test sets.
    QObject* Picture() const { return Find<QWidget>("wavePicture"); }
    bool Running() const { return Picture()->property("running").toBool(); }
    double Time() const { return Picture()->property("time").toDouble(); }
    QChart* Chart() const { return Find<QChartView>("dopplerChart")->chart(); }
    QLineSeries* Series(const char* name) const
    {
        // Finds a series by object name; a missing one is fatal, as in Find.
        for (QAbstractSeries* series : Chart()->series())
            if (series->objectName() == QLatin1String(name))
                return qobject_cast<QLineSeries*>(series);
        qFatal("missing series %s", name);
        return nullptr;
    }

    // A widget's pixels as the window last showed them, not drawn afresh.
    static QImage OnScreen(QWidget* widget)
    {
        QWidget* window = widget->window();
        const QImage whole = window->screen()->grabWindow(window->winId()).toImage();
        const double ratio = window->devicePixelRatio();
        // Qt's offscreen platform grabs a window at a pixel ratio above 1 at its size in
        // logical pixels, so only a corner of it: there the widget's own drawing of its
        // present state is the nearest thing to what it shows.
        if (whole.size() != window->size() * ratio)
            return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The widget's rectangle is mapped into the window and scaled by the pixel ratio to cut
        // its part from the grabbed image.
        const QRect part(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
        return whole.copy(part).convertToFormat(QImage::Format_RGB32);
    }

    // The share of a wave picture's pixels that are lit: the crests make most of them, the
    // source, the rays and the texts a small part.
    static double CrestShare(const QImage& picture)
    {
        // Must match the picture's background colour; a pixel counts as lit when its three
        // channels together differ from it by more than 60.
        const QColor background = QColor::fromRgb(0x10, 0x12, 0x1A);
        qsizetype lit = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                lit += std::abs(colour.red() - background.red()) +
                           std::abs(colour.green() - background.green()) +
                           std::abs(colour.blue() - background.blue()) >
                       60;
            }
        // A share between 0 and 1; the paused-picture test requires more than 0.03.
        return double(lit) / (double(picture.width()) * picture.height());
    }

    // Everything the screen shows, its chart's title, marker and curves included.
    QStringList Record() const
    {
        // ScreenRecord supplies the screen's widgets; the chart's title and every series' points
        // are added so that any visible difference changes the list.
        QStringList record = ScreenRecord(frame);
        record << QStringLiteral("chart title: ") + Chart()->title();
        for (QAbstractSeries* series : Chart()->series()) {
            const QList<QPointF> points = qobject_cast<QLineSeries*>(series)->points();
            QStringList values;
            for (const QPointF& point : points)
                values << QString::number(point.x()) + QLatin1Char(' ') +
                              QString::number(point.y());
            // One line per series, its points written as "x y" pairs joined by ";".
            record << series->objectName() + QStringLiteral(": ") + values.join(u';');
        }
        return record;
    }

    // The menu belongs to the main window, so it is found there rather than under the screen.
    QListWidget* Menu() const { return form->findChild<QListWidget*>(QStringLiteral("ListBox2")); }

    void OpenScreen()
    {
        // Clicking the row replaces the current screen; its object name confirms which screen
        // opened.
        ClickMenuRow(form.get(), kDopplerMenuRow);
        frame = form->currentSimulation();
        QVERIFY(frame);
        QCOMPARE(frame->objectName(), QStringLiteral("FrameDopplerEffects"));
    }

    void Back()
    {
        // The screen must be gone right after the click, since frame reads null only once the
        // object is destroyed.
        QTest::mouseClick(BackButton(form.get(), frame), Qt::LeftButton);
        QVERIFY(frame.isNull());
    }

    // Moves a slider with its keys, as a keyboard user does: Home, then pages of ten steps
    // and single steps.
    void Slide(const char* name, int stepsFromMinimum)
    {
        // Focus comes first so that the key events reach the slider as a keyboard user's would.
        auto* slider = Find<TrackBar>(name);
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        // Steps are split into pages of ten and single steps: 220 steps for 600 nm give 22 PageUp
        // and no Right, 73 speed steps give 7 PageUp and 3 Right.
        for (int i = 0; i < stepsFromMinimum / 10; ++i)
            QTest::keyClick(slider, Qt::Key_PageUp);
        for (int i = 0; i < stepsFromMinimum % 10; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        // The slider's frequency is its step, so the value must be minimum + steps × step.
        QCOMPARE(slider->value(), slider->minimum() + stepsFromMinimum * slider->frequency());
    }

    // Sets the angle as a user would: a direction button for 0°, 90° and 180°, the keys
    // otherwise.
    void LookFrom(int degrees)
    {
        // Only 0, 90 and 180 have buttons; any other angle is slid to, its degrees used as steps
        // from 0.
        const char* button = degrees == 0     ? "approachingButton"
                             : degrees == 90  ? "transverseButton"
                             : degrees == 180 ? "recedingButton"
                                              : nullptr;
        if (button)
            QTest::mouseClick(Find<QToolButton>(button), Qt::LeftButton);
        else
            Slide("angleSlider", degrees);
        // Either way the slider must end on the angle asked for.
        QCOMPARE(Find<TrackBar>("angleSlider")->value(), double(degrees));
    }

private Q_SLOTS:
    void init()
    {
        // A connection that fails at run time is only reported as a warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
        sink.opened.clear();
        // Each test starts with a new window and the Doppler screen open in its start state.
        QVERIFY(ShowNewWindow(form));
        OpenScreen();
    }

    // Destroys the window after each test, so the next test starts from a new one.
    void cleanup() { form.reset(); }

    void menuRowIsAvailable()
    {
        const QListWidgetItem* row = Menu()->item(kDopplerMenuRow);
        // The row is marked available both in its accessible description and in its text colour.
        QCOMPARE(row->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Available"));
        QCOMPARE(row->foreground().color(), QColor::fromRgba(0xFFDC143C));
    }

    void startState()
    {
        QCOMPARE(Find<TrackBar>("wavelengthSlider")->value(), 550.0);
        QCOMPARE(Find<TrackBar>("speedSlider")->value(), 0.5);
        QCOMPARE(Find<TrackBar>("angleSlider")->value(), 0.0);
        // The play button is a checkable toggle, checked while playing, its text naming what the
        // next click does.
        auto* play = Find<QToolButton>("playButton");
        QVERIFY(play->isCheckable() && play->isChecked());
        QCOMPARE(play->text(), QStringLiteral("Pause"));
        // The start values 550 nm, 0.5 c and 0°, shown as the model's worked example states them;
        // head-on, θ′ equals θ.
        QCOMPARE(
            Readouts(),
            (QStringList{QStringLiteral("λ₀ = 550.0 nm"), QStringLiteral("f₀ = 545.1 THz"),
                         QStringLiteral("v = 0.50 c"), QStringLiteral("θ = 0°"),
                         QStringLiteral("θ′ = 0.0° (source frame)"), QStringLiteral("γ = 1.1547"),
                         QStringLiteral("f/f₀ = 1.7321"), QStringLiteral("λ = 317.5 nm"),
                         QStringLiteral("f = 944.1 THz"), QStringLiteral("z = -0.4226"),
                         QStringLiteral("blueshift"), QStringLiteral("ultraviolet"),
                         QStringLiteral("2.0000"), QStringLiteral("1.5000")}));
        // The picture's accessible description must be exactly the model's description for the
        // same state.
        QCOMPARE(Find<QWidget>("wavePicture")->accessibleDescription(),
                 QString::fromStdString(
                     doppler::WavePictureDescription(doppler::MakeDopplerState(550, 0.5, 0))));
        QCOMPARE(Find<QLabel>("chartCaption")->text(),
                 QStringLiteral("On the log axis the relativistic curve lies halfway between the "
                                "classic ones at 0°, 90° and 180°; for sound, the medium is the "
                                "air."));
    }

    // Every worked example of the screen's physics, set through the controls.
    void workedExamples_data()
    {
        // The sliders are set in steps, so the speed is given in hundredths: 50 is 0.50 c.
        QTest::addColumn<int>("wavelength");
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<int>("angle");
        QTest::addColumn<ExpectedTexts>("expected");
        const auto row = [](const char* name, int wavelength, int hundredths, int angle,
                            ExpectedTexts texts) {
            QTest::newRow(name) << wavelength << hundredths << angle << texts;
        };
        // Shorthand for one expected pair: a readout's object name and its UTF-8 text.
        const auto t = [](const char* field, const char* text) {
            return std::pair{QString::fromLatin1(field), QString::fromUtf8(text)};
        };
        row("550 nm, 0.50 c, head-on (start)", 550, 50, 0,
            {t("gammaText", "γ = 1.1547"), t("dopplerFactorText", "f/f₀ = 1.7321"),
             t("observedWavelengthText", "λ = 317.5 nm"),
             t("sourceFrequencyText", "f₀ = 545.1 THz"),
             t("observedFrequencyText", "f = 944.1 THz"), t("redshiftText", "z = -0.4226"),
             t("shiftText", "blueshift"), t("bandText", "ultraviolet"),
             t("classicSourceText", "2.0000"), t("classicObserverText", "1.5000")});
        row("600 nm, 0.60 c, receding", 600, 60, 180,
            {t("gammaText", "γ = 1.2500"), t("dopplerFactorText", "f/f₀ = 0.5000"),
             t("observedWavelengthText", "λ = 1200.0 nm"),
             t("observedFrequencyText", "f = 249.8 THz"), t("redshiftText", "z = 1.0000"),
             t("shiftText", "redshift"), t("bandText", "infrared"),
             t("classicSourceText", "0.6250"), t("classicObserverText", "0.4000")});
        row("600 nm, 0.60 c, sideways", 600, 60, 90,
            {t("dopplerFactorText", "f/f₀ = 0.8000"), t("observedWavelengthText", "λ = 750.0 nm"),
             t("bandText", "visible"), t("shiftText", "redshift"),
             t("emissionAngleText", "θ′ = 126.9° (source frame)"), t("classicSourceText", "1.0000"),
             t("classicObserverText", "0.6400")});
        row("550 nm, 0.50 c, 60°: sideways in the source's frame", 550, 50, 60,
            {t("dopplerFactorText", "f/f₀ = 1.1547"), t("gammaText", "γ = 1.1547"),
             t("emissionAngleText", "θ′ = 90.0° (source frame)"),
             t("observedWavelengthText", "λ = 476.3 nm"), t("shiftText", "blueshift")});
        row("600 nm, 0.80 c, 60°: no shift", 600, 80, 60,
            {t("dopplerFactorText", "f/f₀ = 1.0000"), t("observedWavelengthText", "λ = 600.0 nm"),
             t("redshiftText", "z = 0.0000"), t("shiftText", "no shift"),
             t("emissionAngleText", "θ′ = 120.0° (source frame)"), t("classicSourceText", "1.6667"),
             t("classicObserverText", "0.8084")});
        row("380 nm, 0.99 c, head-on", 380, 99, 0,
            {t("gammaText", "γ = 7.0888"), t("dopplerFactorText", "f/f₀ = 14.1067"),
             t("observedWavelengthText", "λ = 26.9 nm"),
             t("observedFrequencyText", "f = 11129.2 THz"), t("classicSourceText", "100.0000"),
             t("classicObserverText", "1.9900")});
        // At rest the factor is 1 at every angle, so four angles share one expectation.
        for (const auto& [name, angle] :
             {std::pair{"500 nm at rest, head-on", 0}, std::pair{"500 nm at rest, 37°", 37},
              std::pair{"500 nm at rest, sideways", 90},
              std::pair{"500 nm at rest, receding", 180}})
            row(name, 500, 0, angle,
                {t("dopplerFactorText", "f/f₀ = 1.0000"), t("redshiftText", "z = 0.0000"),
                 t("shiftText", "no shift"), t("bandText", "visible")});
    }

    void workedExamples()
    {
        QFETCH(int, wavelength);
        QFETCH(int, hundredths);
        QFETCH(int, angle);
        QFETCH(ExpectedTexts, expected);
        // The wavelength slider starts at 380, so 550 nm lies 170 steps from its minimum.
        Slide("wavelengthSlider", wavelength - 380);
        Slide("speedSlider", hundredths);
        LookFrom(angle);
        // The field name from the data row is also the line edit's object name.
        for (const auto& [field, text] : expected)
            QCOMPARE(Find<QLineEdit>(field.toLatin1().constData())->text(), text);
        // The fields the row leaves out agree with the model too, whatever order the
        // controls were moved in.
        const doppler::DopplerReadouts model =
            doppler::Readouts(doppler::MakeDopplerState(wavelength, hundredths / 100.0, angle));
        QCOMPARE(Text("sourceWavelengthText"), QString::fromStdString(model.sourceWavelengthText));
        QCOMPARE(Text("speedText"), QString::fromStdString(model.speedText));
        QCOMPARE(Text("angleText"), QString::fromStdString(model.angleText));
        QCOMPARE(Text("observedWavelengthText"),
                 QString::fromStdString(model.observedWavelengthText));
        QCOMPARE(Find<QWidget>("wavePicture")->accessibleDescription(),
                 QString::fromStdString(doppler::WavePictureDescription(
                     doppler::MakeDopplerState(wavelength, hundredths / 100.0, angle))));
        // The chart's title follows the angle.
        QCOMPARE(Chart()->title(), QStringLiteral("Frequency ratio at θ = %1°").arg(angle));
    }

    // The swatches show the hue of the light, grey with the band's name for light the eye
    // cannot see, and say in their tool tip that brightness is not shown.
    void colourSwatches()
    {
        QObject* source = Find<QWidget>("sourceColourSwatch");
        QObject* observed = Find<QWidget>("observedColourSwatch");
        // The source swatch shows the model's colour for 550 nm; the observed light at 317.5 nm is
        // ultraviolet, so its swatch is grey, with the band as caption.
        QCOMPARE(source->property("colour").value<QColor>(),
                 ColourOf(doppler::WavelengthColour(550.0L)));
        QCOMPARE(observed->property("colour").value<QColor>(), QColor(0x80, 0x80, 0x80));
        QCOMPARE(observed->property("caption").toString(), QStringLiteral("ultraviolet"));
        QVERIFY(
            Find<QWidget>("observedColourSwatch")->toolTip().contains(QStringLiteral("bright")));

        // The SIGNAL macro lets the spy watch colourChanged(QColor) by its signature.
        QSignalSpy recoloured(observed, SIGNAL(colourChanged(QColor)));
        // At speed 0 the observed light equals the source's: exactly one colour change, to the
        // source's colour, and no caption.
        Slide("speedSlider", 0);
        QCOMPARE(recoloured.size(), 1);
        QCOMPARE(observed->property("colour").value<QColor>(),
                 source->property("colour").value<QColor>());
        QVERIFY(observed->property("caption").toString().isEmpty());

        // Receding at 0.6 c, 600 nm is seen at 1200 nm, infrared: grey again, with the band as
        // caption, while the source swatch keeps the colour of 600 nm.
        LookFrom(180);
        Slide("speedSlider", 60);
        Slide("wavelengthSlider", 600 - 380);
        QCOMPARE(Text("bandText"), QStringLiteral("infrared"));
        QCOMPARE(observed->property("colour").value<QColor>(), QColor(0x80, 0x80, 0x80));
        QCOMPARE(observed->property("caption").toString(), QStringLiteral("infrared"));
        QCOMPARE(source->property("colour").value<QColor>(),
                 ColourOf(doppler::WavelengthColour(600.0L)));
    }

    void chartAxesAndLegend()
    {
        QCOMPARE(Chart()->title(), QStringLiteral("Frequency ratio at θ = 0°"));
        // One axis each way: a category axis for the speed and a log axis for the ratio.
        const QList<QAbstractAxis*> horizontal = Chart()->axes(Qt::Horizontal);
        const QList<QAbstractAxis*> vertical = Chart()->axes(Qt::Vertical);
        QCOMPARE(horizontal.size(), 1);
        QCOMPARE(vertical.size(), 1);
        auto* speed = qobject_cast<QCategoryAxis*>(horizontal.first());
        auto* ratio = qobject_cast<QLogValueAxis*>(vertical.first());
        QVERIFY(speed && ratio);
        QCOMPARE(speed->titleText(),
                 QStringLiteral("Relative speed v/c (classic curves: v / wave speed)"));
        QCOMPARE(speed->min(), 0.0);
        QCOMPARE(speed->max(), 1.0);
        QCOMPARE(speed->categoriesLabels().first(), QStringLiteral("0.00"));
        QCOMPARE(speed->categoriesLabels().last(), QStringLiteral("1.00"));
        QCOMPARE(ratio->titleText(), QStringLiteral("Frequency ratio f/f₀"));
        QCOMPARE(ratio->base(), 10.0);
        QVERIFY(qFuzzyCompare(ratio->min(), 0.01));
        // The log axis runs from 0.01 to 100, the range the curve points must stay in; the minimum
        // is compared with qFuzzyCompare, the maximum exactly.
        QCOMPARE(ratio->max(), 100.0);

        QStringList legend;
        // Legend labels in the order of the series: three curves, then the marker.
        for (QLegendMarker* marker : Chart()->legend()->markers())
            legend << marker->label();
        QCOMPARE(legend, (QStringList{QStringLiteral("Relativistic"),
                                      QStringLiteral("Classic: source moves through the medium"),
                                      QStringLiteral("Classic: observer moves through the medium"),
                                      QStringLiteral("Selected speed")}));
        QCOMPARE(Series("relativisticCurve")->pen().color(), QColor::fromRgba(0xFFDC143C));
        QCOMPARE(Series("relativisticCurve")->pen().style(), Qt::SolidLine);
        QCOMPARE(Series("classicSourceCurve")->pen().style(), Qt::SolidLine);
        QCOMPARE(Series("classicObserverCurve")->pen().style(), Qt::DashLine);
        // The two classic curves differ in colour as well as in line style.
        QVERIFY(Series("classicSourceCurve")->pen().color() !=
                Series("classicObserverCurve")->pen().color());
        QCOMPARE(Series("selectedSpeedMarker")->pen().color(), QColor::fromRgba(0xFF9400D3));
        QCOMPARE(Series("selectedSpeedMarker")->pen().style(), Qt::DashLine);
        // Drawn in place of the chart, which would outline every refilled curve.
        QVERIFY(ChartBackgroundCache::Of(Chart()));
        QVERIFY(ChartGrid::Of(Chart()));
        // Every series, the marker included, is drawn through ChartCurve.
        for (QAbstractSeries* series : Chart()->series())
            QVERIFY2(ChartCurve::Of(qobject_cast<QLineSeries*>(series)),
                     qPrintable(series->objectName()));
    }

    // The angle rebuilds the three curves, the speed moves only the marker.
    void curvesFollowTheAngleMarkerTheSpeed()
    {
        // Compares the three shown curves with the model for the given angle at every 110th point:
        // k = 0, 110, …, 990, ten points.
        const auto expectCurves = [this](int angle) {
            const doppler::FrequencyRatioCurves model =
                doppler::FrequencyRatioCurvesAt(doppler::MakeDopplerState(550, 0.5, angle));
            for (const auto& [name, points] :
                 {std::pair{"relativisticCurve", &model.relativistic},
                  std::pair{"classicSourceCurve", &model.classicSource},
                  std::pair{"classicObserverCurve", &model.classicObserver}}) {
                const QList<QPointF> shown = Series(name)->points();
                QCOMPARE(shown.size(), 991);
                QCOMPARE(shown.first().x(), 0.0);
                QCOMPARE(shown.last().x(), 0.99);
                for (qsizetype k = 0; k < shown.size(); k += 110) {
                    QCOMPARE(shown[k].x(), (*points)[static_cast<std::size_t>(k)].x);
                    QCOMPARE(shown[k].y(), (*points)[static_cast<std::size_t>(k)].y);
                }
            }
        };
        expectCurves(0);
        // The marker is a vertical segment at the selected speed spanning the whole ratio axis,
        // 0.01 to 100.
        QCOMPARE(Series("selectedSpeedMarker")->points(),
                 (QList<QPointF>{QPointF(0.5, 0.01), QPointF(0.5, 100.0)}));

        LookFrom(90);
        expectCurves(90);
        QCOMPARE(Chart()->title(), QStringLiteral("Frequency ratio at θ = 90°"));
        // Sideways the classic source sees no shift at any speed.
        for (const QPointF& point : Series("classicSourceCurve")->points())
            QCOMPARE(point.y(), 1.0);

        // A change of speed must leave the curve points untouched; only the marker moves, to 0.73.
        const QList<QPointF> before = Series("relativisticCurve")->points();
        Slide("speedSlider", 73);
        QCOMPARE(Series("relativisticCurve")->points(), before);
        QCOMPARE(Series("selectedSpeedMarker")->points(),
                 (QList<QPointF>{QPointF(0.73, 0.01), QPointF(0.73, 100.0)}));
        QCOMPARE(Chart()->title(), QStringLiteral("Frequency ratio at θ = 90°"));
    }

    // The picture moves only while it is shown and playing; a new speed starts it again
    // from t = 0 while it plays, and leaves a paused picture at its moment.
    void picturePlaysOnlyWhileShownAndPlaying()
    {
        // The picture runs from the start; QTRY_VERIFY waits until its time passes 0.2.
        QVERIFY(Running());
        QTRY_VERIFY(Time() > 0.2);

        auto* play = Find<QToolButton>("playButton");
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(!play->isChecked());
        QCOMPARE(play->text(), QStringLiteral("Play"));
        QVERIFY(!Running());
        const double paused = Time();
        // Waits 150 ms of real time, during which a paused picture must not advance.
        QTest::qWait(150);
        QCOMPARE(Time(), paused);

        // Wavelength and angle recolour the crests and turn the ray; the time goes on.
        Slide("wavelengthSlider", 100);
        LookFrom(90);
        QCOMPARE(Time(), paused);
        // Even a new speed leaves a paused picture at its moment.
        Slide("speedSlider", 70);
        QCOMPARE(Time(), paused);

        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(play->text(), QStringLiteral("Pause"));
        QVERIFY(Running());
        QTRY_VERIFY(Time() > paused + 0.2);
        // Playing, a new speed starts the picture again.
        QTest::keyClick(Find<TrackBar>("speedSlider"), Qt::Key_Left);
        QVERIFY(Time() < paused);
        QTRY_VERIFY(Time() > 0.2);

        // Hidden with the window: nothing runs.
        form->hide();
        QVERIFY(!Running());
        const double hidden = Time();
        QTest::qWait(150);
        QCOMPARE(Time(), hidden);
        form->show();
        // The picture runs again only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(Running());

        // Minimised, the window stays "visible" to Qt; the picture stops all the same.
        form->setWindowState(Qt::WindowMinimized);
        QVERIFY(!Running());
        form->setWindowState(Qt::WindowNoState);
        QVERIFY(Running());
    }

    // A paused picture shows a change of speed, angle or wavelength at once, at the moment
    // it stands at: in the window's pixels, with crests all over it.
    void pausedPictureRedrawsAtOnce_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("key");
        // PageUp and PageDown move a slider by a page either way; the key is stored as int, the
        // column's type, and cast back to Qt::Key when sent.
        QTest::newRow("speed") << "speedSlider" << int(Qt::Key_PageUp);
        QTest::newRow("slower") << "speedSlider" << int(Qt::Key_PageDown);
        QTest::newRow("angle") << "angleSlider" << int(Qt::Key_PageUp);
        QTest::newRow("wavelength") << "wavelengthSlider" << int(Qt::Key_PageDown);
    }

    void pausedPictureRedrawsAtOnce()
    {
        QFETCH(QString, slider);
        QFETCH(int, key);
        auto* picture = Find<QWidget>("wavePicture");
        QTest::mouseClick(Find<QToolButton>("playButton"), Qt::LeftButton);
        QVERIFY(!Running());
        // A moment at which the crests fill the picture, as after a few seconds of playing.
        picture->setProperty("time", 30.0);
        // QTRY_VERIFY waits for the repaint to reach the window's pixels.
        QTRY_VERIFY(CrestShare(OnScreen(picture)) > 0.03);
        const QImage before = OnScreen(picture);

        auto* control = Find<TrackBar>(qPrintable(slider));
        control->setFocus();
        const double value = control->value();
        QTest::keyClick(control, Qt::Key(key));
        // The key must change the value, or no redraw would be tested.
        QVERIFY(control->value() != value);
        // Paused, nothing but the step itself can repaint the picture; how soon the window
        // shows it depends on the X server, so the test waits for it.
        QTRY_VERIFY(OnScreen(picture) != before);
        const QImage after = OnScreen(picture);
        QVERIFY2(CrestShare(after) > 0.03, qPrintable(QString::number(CrestShare(after))));
        // The redraw keeps the moment: the time is still 30 and the picture stays paused.
        QCOMPARE(Time(), 30.0);
        QVERIFY(!Running());
    }

    void backWhilePlayingLeavesNothingRunning()
    {
        QVERIFY(Running());
        // Guarded pointers to the picture and its timers, to see each of them destroyed.
        QPointer<QObject> picture = Picture();
        QList<QPointer<QTimer>> timers;
        for (QTimer* timer : picture->findChildren<QTimer*>())
            timers << timer;
        // A running picture has at least one timer, so the checks below are not empty.
        QVERIFY(!timers.isEmpty());
        Back();
        // Runs pending deferred deletions, so objects scheduled with deleteLater are gone before
        // the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(picture.isNull());
        for (const QPointer<QTimer>& timer : timers)
            QVERIFY(timer.isNull());
        // Opened again, it starts afresh.
        OpenScreen();
        QVERIFY(Running());
        // A new screen starts near t = 0 and at the start speed.
        QVERIFY(Time() < 0.5);
        QCOMPARE(Text("speedText"), QStringLiteral("v = 0.50 c"));
    }

    // Values typed into the sliders' readouts with real keys, ended with Enter or Tab. A
    // good value sets the slider through its own step and range, and the screen (readouts,
    // swatches, picture, chart) then shows exactly what it shows when the slider is moved
    // there; anything else leaves the screen as it was, keeps the text, and the field says
    // why, naming the range.
    void typedSliderValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ending");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("problem");
        // Enter and Tab both end an entry, and the rows use both.
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        const auto row = [](const char* name, const char* field, const char* slider,
                            const char* typed, int ending, double value, const char* shown,
                            const char* problem) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromLatin1(slider)
                                << QString::fromUtf8(typed) << ending << value
                                << QString::fromUtf8(shown) << QString::fromUtf8(problem);
        };
        const char* wavelength = "sourceWavelengthText";
        const char* speed = "speedText";
        const char* angle = "angleText";
        row("wavelength inside", wavelength, "wavelengthSlider", "600", enter, 600, "λ₀ = 600.0 nm",
            "");
        // A comma is read as the decimal separator and the readout's own "λ₀ = … nm" words are
        // accepted; 450.4 is then rounded to the 1 nm step.
        row("wavelength with its words and a comma", wavelength, "wavelengthSlider",
            "λ₀ = 450,4 nm", tab, 450, "λ₀ = 450.0 nm", "");
        row("wavelength, lower end", wavelength, "wavelengthSlider", "380", enter, 380,
            "λ₀ = 380.0 nm", "");
        row("wavelength, upper end with its unit", wavelength, "wavelengthSlider", "750nm", tab,
            750, "λ₀ = 750.0 nm", "");
        row("speed inside", speed, "speedSlider", "0.87", enter, 0.87, "v = 0.87 c", "");
        row("speed with its words, no spaces", speed, "speedSlider", "v=0.3c", tab, 0.3,
            "v = 0.30 c", "");
        // "0,126" is rounded to the 0.01 step, 0.13.
        row("speed rounded to the step", speed, "speedSlider", "0,126", enter, 0.13, "v = 0.13 c",
            "");
        row("speed, lower end", speed, "speedSlider", "0", enter, 0, "v = 0.00 c", "");
        row("speed, upper end", speed, "speedSlider", "0.99 c", enter, 0.99, "v = 0.99 c", "");
        row("angle inside", angle, "angleSlider", "37", enter, 37, "θ = 37°", "");
        row("angle with its words", angle, "angleSlider", "θ = 120°", tab, 120, "θ = 120°", "");
        row("angle rounded to the step", angle, "angleSlider", "45.6", enter, 46, "θ = 46°", "");
        row("angle, upper end", angle, "angleSlider", "180 °", enter, 180, "θ = 180°", "");
        // Refused rows leave the slider at its start value (550 nm, 0.5 c, 0°) and keep the text
        // as typed.
        row("wavelength above the range", wavelength, "wavelengthSlider", "800", enter, 550, "800",
            "800 lies outside the wavelengths this slider offers, 380 to 750 nm.");
        row("wavelength, nan", wavelength, "wavelengthSlider", "nan nm", tab, 550, "nan nm",
            "“nan nm” is not a finite number.");
        row("speed of light", speed, "speedSlider", "v = 1 c", enter, 0.5, "v = 1 c",
            "1 lies outside the speeds this slider offers, 0.00 to 0.99.");
        row("speed, empty", speed, "speedSlider", "", enter, 0.5, "",
            "A number is needed: type a speed, or press Escape.");
        // "-10°" is read as a number and then refused for its range, unlike "right", which is
        // refused as not a number.
        row("angle below the range", angle, "angleSlider", "-10°", tab, 0, "-10°",
            "-10 lies outside the angles this slider offers, 0 to 180°.");
        row("angle, not a number", angle, "angleSlider", "right", enter, 0, "right",
            "“right” is not a number.");
        // 1e400 exceeds the range of a double and gets its own message.
        row("angle too large", angle, "angleSlider", "1e400", enter, 0, "1e400",
            "“1e400” is too large to be an angle.");
    }

    void typedSliderValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, slider);
        QFETCH(QString, typed);
        QFETCH(int, ending);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(QString, problem);
        // The readouts that take typed values are ReadoutEdits.
        auto* edit = Find<ReadoutEdit>(field.toLatin1().constData());
        auto* bar = Find<TrackBar>(slider.toLatin1().constData());
        // A snapshot of the whole screen before typing, to compare with after a refusal.
        const QStringList before = Record();
        // Types with real key events and ends with the given key, Enter or Tab here.
        QVERIFY(TypeInto(edit, typed, ending));

        QCOMPARE(bar->value(), value);
        QCOMPARE(edit->text(), shown);
        // A problem shows in three places: the rejected flag, the tool tip and the accessible
        // description; all three are empty on success.
        QCOMPARE(edit->isRejected(), !problem.isEmpty());
        QCOMPARE(edit->toolTip(), problem);
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description),
                 problem);
        const QStringList typedRecord = Record();
        if (!problem.isEmpty()) {
            // After a refusal everything but the edited field, which keeps the typed text, equals
            // the screen before typing.
            QCOMPARE(WithoutWidget(typedRecord, field), WithoutWidget(before, field));
            return;
        }
        // The chart's accessible name follows its title.
        QCOMPARE(Find<QChartView>("dopplerChart")->accessibleName(), Chart()->title());
        // The same value reached by the slider shows the same screen.
        bar->setValue(value == bar->minimum() ? bar->maximum() : bar->minimum());
        QVERIFY(Record() != typedRecord);
        bar->setValue(value);
        // Reaching the value with the slider must give exactly the screen the typed value gave.
        QCOMPARE(Record(), typedRecord);
    }

    // A value being typed into one slider's readout outlives a change of another slider (a
    // click on the chart sets the speed), and is taken afterwards.
    void pendingEntryOutlivesAnotherSlider()
    {
        auto* wavelength = Find<ReadoutEdit>("sourceWavelengthText");
        // Typed without an ending key, so the entry is still pending.
        QVERIFY(TypeInto(wavelength, QStringLiteral("600"), 0));
        // Setting the speed directly, as a click on the chart would, must not overwrite the
        // pending wavelength text.
        Find<TrackBar>("speedSlider")->setValue(0.8);
        QCOMPARE(Text("speedText"), QStringLiteral("v = 0.80 c"));
        QCOMPARE(wavelength->text(), QStringLiteral("600"));
        // Return then takes the pending value: the wavelength becomes 600 while the speed stays at
        // 0.8.
        QTest::keyClick(wavelength, Qt::Key_Return);
        QCOMPARE(Find<TrackBar>("wavelengthSlider")->value(), 600.0);
        QCOMPARE(wavelength->text(), QStringLiteral("λ₀ = 600.0 nm"));
        QCOMPARE(Text("speedText"), QStringLiteral("v = 0.80 c"));
    }

    // Enter on the menu row opens the screen with the keyboard on its first control; Tab
    // walks down the column, each slider then its readout, to the play button, the chart
    // and the explanation button.
    void keyboardWalk()
    {
        // Closes the screen so that it can be opened again from the keyboard.
        Back();
        form->activateWindow();
        // Keyboard focus works only in the active window, so the test waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Menu()->setFocus(Qt::TabFocusReason);
        Menu()->setCurrentRow(kDopplerMenuRow);
        QTest::keyClick(Menu(), Qt::Key_Return);
        frame = form->currentSimulation();
        QVERIFY(frame);
        QCOMPARE(frame->objectName(), QStringLiteral("FrameDopplerEffects"));
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("wavelengthSlider"));

        QStringList walk;
        for (int i = 0; i < 12; ++i) {
            walk << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Each slider's readout, which takes a typed value, follows its slider.
        QCOMPARE(
            walk,
            (QStringList{QStringLiteral("wavelengthSlider"), QStringLiteral("sourceWavelengthText"),
                         QStringLiteral("speedSlider"), QStringLiteral("speedText"),
                         QStringLiteral("angleSlider"), QStringLiteral("angleText"),
                         QStringLiteral("approachingButton"), QStringLiteral("transverseButton"),
                         QStringLiteral("recedingButton"), QStringLiteral("playButton"),
                         QStringLiteral("dopplerChart"), QStringLiteral("SpeedButton1StandIn")}));

        // The keys work the controls they reach.
        auto* speed = Find<TrackBar>("speedSlider");
        // Focus is given with the Tab reason, as if tabbed there.
        speed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(speed, Qt::Key_Right);
        QCOMPARE(Text("speedText"), QStringLiteral("v = 0.51 c"));
        auto* receding = Find<QToolButton>("recedingButton");
        receding->setFocus(Qt::TabFocusReason);
        // Space presses the focused button.
        QTest::keyClick(receding, Qt::Key_Space);
        QCOMPARE(Text("angleText"), QStringLiteral("θ = 180°"));
        auto* play = Find<QToolButton>("playButton");
        play->setFocus(Qt::TabFocusReason);
        QTest::keyClick(play, Qt::Key_Space);
        QVERIFY(!Running());
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* component, const char* name) {
            QTest::newRow(component) << QString::fromLatin1(component) << QString::fromUtf8(name);
        };
        row("wavelengthSlider", "Source wavelength in nanometres");
        row("speedSlider", "Speed of the source as a fraction of the speed of light");
        row("angleSlider", "Angle in degrees between the source's velocity and the line to the "
                           "observer");
        row("approachingButton", "Approaching: angle 0 degrees");
        row("transverseButton", "Sideways: angle 90 degrees");
        row("recedingButton", "Receding: angle 180 degrees");
        row("playButton", "Play or pause the wave picture");
        // The chart's accessible name is its title, here at the start angle.
        row("dopplerChart", "Frequency ratio at θ = 0°");
        row("wavePicture", "Wave picture");
        row("sourceColourSwatch", "Colour of the source's light");
        row("observedColourSwatch", "Colour of the observed light");
        row("sourceWavelengthText", "Source wavelength");
        row("sourceFrequencyText", "Source frequency");
        row("speedText", "Speed");
        row("angleText", "Angle");
        row("emissionAngleText", "Emission angle in the source's frame");
        row("gammaText", "Lorentz factor");
        row("dopplerFactorText", "Frequency ratio");
        row("observedWavelengthText", "Observed wavelength");
        row("observedFrequencyText", "Observed frequency");
        row("redshiftText", "Redshift");
        row("shiftText", "Shift");
        row("bandText", "Band");
        row("classicSourceText", "Classic frequency ratio, source moving through the medium");
        row("classicObserverText", "Classic frequency ratio, observer moving through the medium");
    }

    void accessibleNames()
    {
        QFETCH(QString, component);
        QFETCH(QString, name);
        QWidget* widget = Find<QWidget>(component.toLatin1().constData());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        // A readout reads its text as its value.
        if (qobject_cast<QLineEdit*>(widget))
            QCOMPARE(accessible->text(QAccessible::Value),
                     qobject_cast<QLineEdit*>(widget)->text());
    }

    void layoutFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(1280, 800);
        QTest::newRow("large") << QSize(1920, 1200);
        QTest::newRow("wide and low") << QSize(1700, 810);
    }

    void layoutFollowsTheWindow()
    {
        QFETCH(QSize, size);
        form->resize(size);
        // The screen fills the window except for 48 pixels of height.
        QCOMPARE(frame->size(), QSize(size.width(), size.height() - 48));
        auto* toolBar = Find<QWidget>("toolBar");
        auto* column = Find<QWidget>("controlColumn");
        auto* panel = Find<QWidget>("picturePanel");
        // A 48-pixel tool bar across the bottom, a 340-pixel control column on the left, and the
        // picture panel filling the rest.
        QCOMPARE(toolBar->geometry(), QRect(0, frame->height() - 48, frame->width(), 48));
        QCOMPARE(column->geometry(), QRect(0, 0, 340, toolBar->y()));
        QCOMPARE(panel->geometry(), QRect(340, 0, frame->width() - 340, toolBar->y()));
        // Everything on the panel lies inside it, one thing under the other.
        QRect previous;
        // From top to bottom in this order; each top must not lie above the previous bottom.
        for (const char* name : {"playButton", "wavePicture", "dopplerChart", "chartCaption"}) {
            const QRect shown = Find<QWidget>(name)->geometry();
            QVERIFY2(panel->rect().contains(shown), name);
            QVERIFY2(shown.top() >= previous.bottom(), name);
            previous = shown;
        }
        // The picture and the chart grow with the window.
        QCOMPARE(Find<QWidget>("wavePicture")->width(), panel->width() - 16);
        // At 1280×800 this is (800 − 96) · 2 / 5 − 30 = 251 pixels at least.
        QVERIFY(Find<QWidget>("wavePicture")->height() >= (size.height() - 48 - 48) * 2 / 5 - 30);
        QCOMPARE(Find<QWidget>("dopplerChart")->width(), panel->width());
        // The column's groups lie inside the column and apart.
        const QList<QWidget*> groups = {Find<QWidget>("lightSourceBox"), Find<QWidget>("motionBox"),
                                        Find<QWidget>("observedLightBox"),
                                        Find<QWidget>("classicBox")};
        // The groups in top-to-bottom order, each starting below the one before.
        for (qsizetype i = 0; i < groups.size(); ++i) {
            QVERIFY(column->rect().contains(groups[i]->geometry()));
            if (i > 0)
                QVERIFY(groups[i]->geometry().top() > groups[i - 1]->geometry().bottom());
        }
        // The explanation button keeps its place at the window's right end.
        QToolButton* shown = frame->StandInFor(Find<QToolButton>("SpeedButton1"));
        QVERIFY(shown && shown->isVisible());
        // Its right edge stays 5 pixels from the window's right edge at every size.
        QCOMPARE(shown->mapTo(form.get(), QPoint(0, 0)).x() + shown->width(), size.width() - 5);
    }

    void theoryLinkChangesNothing()
    {
        // A state other than the start, so that any reset caused by the click would show.
        Slide("speedSlider", 80);
        LookFrom(60);
        const QStringList before = Readouts();
        auto* button = Find<QToolButton>("SpeedButton1");
        QCOMPARE(button->toolTip(),
                 QStringLiteral("Explanation of how this simulation works (theory)"));
        QCOMPARE(button->accessibleName(),
                 QStringLiteral("Explanation of how this simulation works (theory)"));
        QToolButton* shown = frame->StandInFor(button);
        QVERIFY(shown);
        // The click must emit explanationRequested exactly once, open nothing through the sink and
        // change no readout.
        QSignalSpy asked(frame, &SimulationFrame::explanationRequested);
        QTest::mouseClick(shown, Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        QVERIFY(sink.opened.isEmpty());
        QCOMPARE(Readouts(), before);
    }

    // Two screens, each with a state of its own.
    void reopenedScreenStartsAfresh()
    {
        // The fastest speed and the receding angle, then back and reopen: the new screen must show
        // the start values instead.
        Slide("speedSlider", 99);
        LookFrom(180);
        Back();
        OpenScreen();
        QCOMPARE(Text("speedText"), QStringLiteral("v = 0.50 c"));
        QCOMPARE(Text("angleText"), QStringLiteral("θ = 0°"));
        QCOMPARE(Text("dopplerFactorText"), QStringLiteral("f/f₀ = 1.7321"));
    }
};

QTEST_MAIN(DopplerScreenTest)
#include "tst_dopplerscreen.moc"
