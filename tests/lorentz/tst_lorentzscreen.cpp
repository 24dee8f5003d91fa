// Mouse events go through the window system, as a user's do: the press picks the widget
// under the pointer and the moves reach the point that grabbed the mouse.
#define QTEST_QPA_MOUSE_HANDLING

#include "app/MainWindow.h"
#include "lorentz/LorentzModel.h"
#include "lorentz/LorentzScreen.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"
#include "tests/support/DocumentSink.h"
#include "tests/support/ScreenDriving.h"
#include "tests/support/TypedEntries.h"
#include "widgets/PlotGrid.h"
#include "widgets/ScreenText.h"
#include "widgets/SelectionPoint.h"
#include "widgets/StringGrid.h"
#include "widgets/TrackBar.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

namespace
{
constexpr int kLorentzRow = 1;
const QColor kBisque = QColor::fromRgba(0xFFFFE4C4);

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}
} // namespace

// Collects the addresses the screen asks the desktop to open, in place of a browser.
class LorentzScreenTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;
    DocumentSink sink;

    SimulationFrame* Frame() const { return form->currentSimulation(); }
    // The open screen's state, for figures the screen draws but does not print.
    const LorentzScreen* Lorentz() const { return qobject_cast<const LorentzScreen*>(Frame()); }

    template <typename T>
    T* Find(const char* name) const
    {
        return FindComponent<T>(Frame(), name);
    }

    QString Shown(const char* name) const
    {
        if (auto* edit = Frame()->findChild<QLineEdit*>(QLatin1String(name)))
            return edit->text();
        return Find<QLabel>(name)->text();
    }
    PlotGrid* Plot() const { return Find<PlotGrid>("PlotGrid1"); }
    QPointF At(const char* name) const { return Find<SelectionPoint>(name)->position(); }
    QPointF LabelAt(const char* name) const { return Find<PlotLabel>(name)->position(); }
    QPointF Origin() const { return At("SelectionPointOx"); }
    TrackBar* Slider() const { return Find<TrackBar>("TrackBar3"); }

    void OpenScreen()
    {
        ClickMenuRow(form.get(), kLorentzRow);
        QVERIFY(Frame());
        QCOMPARE(Frame()->objectName(), QStringLiteral("FrameLorentztransformations"));
    }

    // The window position of a plot pixel.
    QPoint InWindow(const QPointF& plotPixel) const
    {
        return Plot()->mapTo(form.get(), QPointF(plotPixel)).toPoint();
    }

    // Drags a marker by its grip with the mouse to a position given in plot pixels.
    void Drag(const char* marker, const QPointF& target)
    {
        DragWithMouse(form.get(), Plot(), At(marker), target);
    }

    static bool Near(const QPointF& actual, const QPointF& expected, double tolerance = 0.005)
    {
        return std::fabs(actual.x() - expected.x()) <= tolerance &&
               std::fabs(actual.y() - expected.y()) <= tolerance;
    }

    static QString Describe(const QPointF& p)
    {
        return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3);
    }

    void VerifyAt(const QPointF& actual, const QPointF& expected, double tolerance = 0.005)
    {
        QVERIFY2(Near(actual, expected, tolerance),
                 qPrintable(Describe(actual) + QStringLiteral(" expected ") + Describe(expected)));
    }

    QStringList GridShown(const char* name) const
    {
        const StringGrid* grid = Find<StringGrid>(name);
        return {grid->ShownText(0, 0), grid->ShownText(1, 0), grid->ShownText(0, 1),
                grid->ShownText(1, 1)};
    }

    // Gives the plot the side asked for by sizing the screen, as a shorter window would.
    void SizePlot(int side)
    {
        Frame()->resize(Frame()->width(), side + 16 + 48);
        QCOMPARE(Plot()->size(), QSize(side, side));
    }

    QImage Screen() const { return form->grab().toImage(); }

    // The grab holds device pixels; on a high-density screen a window point covers several.
    static QColor PixelAt(const QImage& screen, const QPoint& windowPoint)
    {
        return screen.pixelColor((QPointF(windowPoint) * screen.devicePixelRatio()).toPoint());
    }

    // Types into a field as a user does (see TypeInto).
    void Type(const char* name, const QString& text, int ending = Qt::Key_Return)
    {
        QVERIFY(TypeInto(Find<ReadoutEdit>(name), text, ending));
    }

    // The field's mark, tool tip and accessible description all tell the same problem,
    // or none.
    void VerifyProblem(const char* name, const QString& problem) const
    {
        auto* field = Find<ReadoutEdit>(name);
        QCOMPARE(field->isRejected(), !problem.isEmpty());
        QCOMPARE(field->toolTip(), problem);
        QCOMPARE(field->accessibleDescription(), problem);
        QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description),
                 problem);
    }

    QPointF PixelOf(const QString& ct, const QString& x) const
    {
        return Origin() + QPointF(x.toDouble() * 100, -ct.toDouble() * 100);
    }

    // Whether the screen shows crimson close to a pixel of the plot.
    bool CrimsonNear(const QImage& screen, const QPointF& plotPixel) const
    {
        const QPoint centre = InWindow(plotPixel);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Anti-aliased edges mix crimson with what lies below; it stays clearly red.
                const QColor c = PixelAt(screen, centre + QPoint(dx, dy));
                if (c.red() > 150 && c.red() - c.green() > 50 && c.red() - c.blue() > 30)
                    return true;
            }
        return false;
    }

    // The share of the points of a segment inside the plot that show crimson.
    double CrimsonAlong(const QImage& screen, const QPointF& from, const QPointF& to) const
    {
        constexpr int kSamples = 60;
        const QRectF inside = QRectF(Plot()->rect()).adjusted(2, 2, -2, -2);
        int hits = 0;
        int seen = 0;
        for (int i = 1; i < kSamples; ++i) {
            const QPointF p = from + (to - from) * (double(i) / kSamples);
            if (!inside.contains(p))
                continue;
            ++seen;
            hits += CrimsonNear(screen, p);
        }
        return seen == 0 ? 0.0 : double(hits) / seen;
    }

private Q_SLOTS:
    void init()
    {
        // A handler the layout names but the screen lacks would only show as a warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect|No such slot")));
        sink.opened.clear();
        QVERIFY(ShowNewWindow(form));
        OpenScreen();
    }

    void cleanup() { form.reset(); }

    void startState_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* field, const QString& text) {
            QTest::newRow(field) << QString::fromLatin1(field) << text;
        };
        row("Edit4", QStringLiteral(" v = 0.20 c"));
        row("Edit21", QStringLiteral("γ = 1.02"));
        row("Edit34", QStringLiteral("β = v/c =  0.20"));
        row("Edit6", QStringLiteral("1.00"));
        row("Edit5", QStringLiteral("-2.00"));
        row("Edit36", QStringLiteral("2.00"));
        row("Edit35", QStringLiteral("-1.00"));
        row("Edit2", QStringLiteral("1.43"));
        row("Edit1", QStringLiteral("-2.25"));
        row("Edit40", QStringLiteral("2.25"));
        row("Edit39", QStringLiteral("-1.43"));
        row("Edit30", QStringLiteral("3.00"));
        row("Edit31", QStringLiteral("3.00"));
        row("Label113", QStringLiteral("Space-like"));
        row("Edit47", QStringLiteral("-3.00"));
        row("Edit48", QStringLiteral("-3.00"));
        row("Label114", QStringLiteral("Time-like"));
        row("Edit43", QStringLiteral("0.00"));
        row("Edit44", QStringLiteral("0.00"));
        row("Label17", QStringLiteral("Light-like"));
        row("Label48", QStringLiteral("Lorentz Factor, γ : "));
        row("Label60", QStringLiteral("Relative Velocity, β :"));
        row("Label5", QStringLiteral("Movig Frame S′"));
        row("Label8", QStringLiteral("ct′"));
        row("Label9", QStringLiteral("x′"));
        row("Label12", QStringLiteral("Rest Frame S - Δs²"));
        row("Label11", QStringLiteral("Moving Frame S′ - Δs′²"));
    }

    void startState()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QCOMPARE(Shown(field.toLatin1().constData()), text);
    }

    void startLayout()
    {
        QCOMPARE(Slider()->value(), 0.2);
        QCOMPARE(Find<QGroupBox>("GroupBox2")->title(),
                 QStringLiteral("Velocity of the Moving Frame S′"));
        QCOMPARE(Find<QGroupBox>("GroupBox7")->title(),
                 QStringLiteral("Spacetime intervals:    Δs² = -(cΔt)² + Δx²"));
        // The velocity's readout looks as every readout does, and takes a typed velocity.
        QVERIFY(Find<ReadoutEdit>("Edit4")->isTypable());
        QVERIFY(Find<QGroupBox>("GroupBox3")->isVisible());

        QCOMPARE(GridShown("ForwardMatrix"), Texts({"1.02", "-0.20", "-0.20", "1.02"}));
        QCOMPARE(GridShown("BackwardMatrix"), Texts({"1.02", "0.20", "0.20", "1.02"}));
        QCOMPARE(Find<StringGrid>("ForwardMatrix")->Cells(0, 0),
                 QStringLiteral("1.02062072615966"));
        QCOMPARE(GridShown("ForwardLorentz"), Texts({"ɣ", "-βɣ", "-βɣ", "ɣ"}));
        QCOMPARE(GridShown("BackwardLorentz"), Texts({"ɣ", "βɣ", "βɣ", "ɣ"}));
        QCOMPARE(Find<FloatColumn>("FloatColumn19")->header(), QStringLiteral("Λ : S → S′"));
        QCOMPARE(Find<FloatColumn>("FloatColumn21")->header(), QStringLiteral("Λ⁻¹: S′ → S"));
        QCOMPARE(Find<FloatColumn>("FloatColumn1")->header(), QStringLiteral("Λ : S → S′"));
        QCOMPARE(Find<FloatColumn>("FloatColumn3")->header(), QStringLiteral("Λ⁻¹: S′ → S"));
        QCOMPARE(Find<FloatColumn>("FloatColumn20")->header(), QString());

        const QStringList diagramTexts =
            Texts({"S′", "ct′", "x′", "O=O′", "t′=1", "t′=2", "x′=1", "x′=2"});
        const char* const diagramLabels[] = {"Label79", "Label58", "Label24", "Label2",
                                             "Label1",  "Label28", "Label27", "Label30"};
        for (int i = 0; i < diagramTexts.size(); ++i)
            QCOMPARE(Find<PlotLabel>(diagramLabels[i])->text(), diagramTexts[i]);
        for (const char* anchor :
             {"SPX1Eq0", "SPX1Eq1", "SPX1Eq2", "SPT1Eq0", "SPT1Eq1", "SPT1Eq2"})
            QVERIFY(Find<SelectionPoint>(anchor)->isHidden());
        QVERIFY(Find<SelectionPoint>("SP1")->isVisible());
        QVERIFY(!Find<SelectionPoint>("SelectionPointOx")->isEnabled());
        QCOMPARE(Find<SelectionPoint>("SP1")->cursor().shape(), Qt::PointingHandCursor);

        // Every Greek letter, prime and arrow shown has a glyph in the font it is shown in,
        // so none of them comes out as a box.
        const QString symbols = QStringLiteral("γβɣΛ⁻¹′→Δ²");
        for (const QWidget* widget : {static_cast<QWidget*>(Find<QLabel>("Label48")),
                                      static_cast<QWidget*>(Find<QLineEdit>("Edit21"))}) {
            const QFontMetrics metrics(widget->font());
            for (const QChar symbol : symbols)
                QVERIFY2(metrics.inFont(symbol), qPrintable(QString(symbol)));
        }
        const QFontMetrics labelMetrics(Find<PlotLabel>("Label79")->font());
        QVERIFY(labelMetrics.inFont(QChar(0x2032)));

        // The frame lays itself out for the host panel: the plot is square, 8 px below the
        // column's top and centred right of it.
        QCOMPARE(Frame()->size(), QSize(1280, 752));
        QCOMPARE(Find<QWidget>("Panel4")->geometry(), QRect(0, 0, 440, 704));
        QCOMPARE(Find<QWidget>("Panel1")->geometry(), QRect(516, 8, 688, 688));
        QCOMPARE(Find<QWidget>("ToolBar4")->geometry(), QRect(0, 704, 1280, 48));
        VerifyAt(Origin(), QPointF(344, 344));
        VerifyAt(At("SP1"), QPointF(144, 244));
        VerifyAt(At("SP3"), QPointF(244, 144));
        VerifyAt(LabelAt("Label25"), At("SP1"));
        VerifyAt(LabelAt("Label90"), At("SP3"));
    }

    void sliderEnds_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("velocity");
        QTest::addColumn<QStringList>("forward");
        QTest::addColumn<QStringList>("backward");
        QTest::newRow("left end") << int(Qt::Key_Home) << QStringLiteral(" v = -0.99 c")
                                  << Texts({"7.09", "7.02", "7.02", "7.09"})
                                  << Texts({"7.09", "-7.02", "-7.02", "7.09"});
        QTest::newRow("right end")
            << int(Qt::Key_End) << QStringLiteral(" v = 0.99 c")
            << Texts({"7.09", "-7.02", "-7.02", "7.09"}) << Texts({"7.09", "7.02", "7.02", "7.09"});
    }

    void sliderEnds()
    {
        QFETCH(int, key);
        QFETCH(QString, velocity);
        QFETCH(QStringList, forward);
        QFETCH(QStringList, backward);
        QTest::keyClick(Slider(), Qt::Key(key));
        QCOMPARE(Shown("Edit4"), velocity);
        QCOMPARE(Shown("Edit21"), QStringLiteral("γ = 7.09"));
        QCOMPARE(GridShown("ForwardMatrix"), forward);
        QCOMPARE(GridShown("BackwardMatrix"), backward);
        // The interval is the same in both frames, whatever the velocity.
        QCOMPARE(Shown("Edit31"), QStringLiteral("3.00"));
        QCOMPARE(Shown("Edit48"), QStringLiteral("-3.00"));
        QCOMPARE(Shown("Edit44"), QStringLiteral("0.00"));
    }

    void sliderStepsByKeys()
    {
        QTest::keyClick(Slider(), Qt::Key_Right);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.21 c"));
        QCOMPARE(Shown("Edit34"), QStringLiteral("β = v/c =  0.21"));
        QTest::keyClick(Slider(), Qt::Key_PageDown);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.11 c"));
        QCOMPARE(Lorentz()->state().beta, 0.11);
    }

    // Offsets from O in screen pixels (y downward) where the mouse lets go of P.
    void dragP_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QString>("ct");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QPointF>("landing");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("kind");
        QTest::newRow("onto the ct axis") << QPoint(4, -50) << "0.50"
                                          << "0.00" << QPointF(0, -50) << "-0.25"
                                          << "Time-like";
        QTest::newRow("onto the light line ct = x") << QPoint(100, -104) << "1.00"
                                                    << "1.00" << QPointF(100, -100) << "0.00"
                                                    << "Light-like";
        QTest::newRow("onto the light line ct = -x") << QPoint(100, 96) << "-1.00"
                                                     << "1.00" << QPointF(100, 100) << "0.00"
                                                     << "Light-like";
        QTest::newRow("onto the x axis only") << QPoint(107, 3) << "0.00"
                                              << "1.07" << QPointF(107, 0) << "1.14"
                                              << "Space-like";
        QTest::newRow("tiny interval shows zero") << QPoint(7, 0) << "0.00"
                                                  << "0.07" << QPointF(7, 0) << "0.00"
                                                  << "Light-like";
        QTest::newRow("tiny interval rounds up") << QPoint(8, 0) << "0.00"
                                                 << "0.08" << QPointF(8, 0) << "0.01"
                                                 << "Space-like";
        QTest::newRow("tiny time-like interval") << QPoint(0, -8) << "0.08"
                                                 << "0.00" << QPointF(0, -8) << "-0.01"
                                                 << "Time-like";
    }

    void dragP()
    {
        QFETCH(QPoint, offset);
        QFETCH(QString, ct);
        QFETCH(QString, x);
        QFETCH(QPointF, landing);
        QFETCH(QString, interval);
        QFETCH(QString, kind);
        Drag("SP1", Origin() + offset);
        QCOMPARE(Shown("Edit6"), ct);
        QCOMPARE(Shown("Edit5"), x);
        VerifyAt(At("SP1"), Origin() + landing);
        VerifyAt(LabelAt("Label25"), Origin() + landing);
        QCOMPARE(Shown("Edit30"), interval);
        QCOMPARE(Shown("Label113"), kind);
        // Q stays where it was.
        QCOMPARE(Shown("Edit36"), QStringLiteral("2.00"));
        QCOMPARE(Shown("Edit35"), QStringLiteral("-1.00"));
    }

    void dragQ()
    {
        Drag("SP3", Origin() + QPointF(-150, -150));
        QCOMPARE(Shown("Edit36"), QStringLiteral("1.50"));
        QCOMPARE(Shown("Edit35"), QStringLiteral("-1.50"));
        QCOMPARE(Shown("Edit47"), QStringLiteral("0.00"));
        QCOMPARE(Shown("Label114"), QStringLiteral("Light-like"));
        // P = (1, -2) and Q = (1.5, -1.5): 0.25 - 0.25.
        QCOMPARE(Shown("Edit43"), QStringLiteral("0.00"));
        // Seen from S', Q has moved too.
        QCOMPARE(Shown("Edit40"), QStringLiteral("1.84"));
        QCOMPARE(Shown("Edit39"), QStringLiteral("-1.84"));
        QCOMPARE(Shown("Edit5"), QStringLiteral("-2.00"));
    }

    void dragStaysInsideThePlot()
    {
        const QPoint grip = InWindow(At("SP1"));
        QWindow* window = form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, grip);
        // Far past the top-left corner of the plot, out over the column of readouts.
        QTest::mouseMove(window, InWindow(QPointF(-200, -30)));
        QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(QPointF(-200, -30)));
        VerifyAt(At("SP1"), QPointF(0, 0));
        QCOMPARE(Shown("Edit5"), QStringLiteral("-3.44"));
        QCOMPARE(Shown("Edit6"), QStringLiteral("3.44"));
        QCOMPARE(Shown("Label113"), QStringLiteral("Light-like"));
    }

    // With an odd plot side O lies between pixels, so the mouse lands on half pixels.
    void dragOnHalfPixels()
    {
        form->resize(1280, 801);
        QCOMPARE(Plot()->size(), QSize(689, 689));
        VerifyAt(Origin(), QPointF(344.5, 344.5));
        Drag("SP1", Origin() + QPointF(12.5, -99.5));
        QCOMPARE(Shown("Edit5"), QStringLiteral("0.12"));
        VerifyAt(At("SP1"), QPointF(356.5, At("SP1").y()));
        Drag("SP1", Origin() + QPointF(-37.5, -99.5));
        QCOMPARE(Shown("Edit5"), QStringLiteral("-0.38"));
    }

    // Typed coordinates of P (ct 1, x -2) and Q (ct 2, x -1), ended with Enter or Tab: a
    // number moves the event there, rounded to hundredths and never snapped; anything else
    // leaves it in place and the field says why.
    void typedCoordinates_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ending");
        QTest::addColumn<QString>("ct");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const char* field, const char* typed, int ending,
                            const char* ct, const char* x, const char* fieldText,
                            const char* problem) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromUtf8(typed) << ending
                                << QString::fromLatin1(ct) << QString::fromLatin1(x)
                                << QString::fromUtf8(fieldText) << QString::fromUtf8(problem);
        };
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        row("whole number", "Edit5", "3", enter, "1.00", "3.00", "3.00", "");
        row("negative", "Edit5", "-1.07", enter, "1.00", "-1.07", "-1.07", "");
        row("decimal comma", "Edit6", "1,5", tab, "1.50", "-2.00", "1.50", "");
        row("rounded to hundredths", "Edit6", " 0.504 ", enter, "0.50", "-2.00", "0.50", "");
        row("on the plot's edge", "Edit5", "3.44", enter, "1.00", "3.44", "3.44", "");
        row("near the ct axis, not snapped", "Edit5", "0.04", enter, "1.00", "0.04", "0.04", "");
        row("near the light line, not snapped", "Edit6", "1.95", tab, "1.95", "-2.00", "1.95", "");
        row("a hair below zero", "Edit5", "-0.004", enter, "1.00", "0.00", "0.00", "");
        row("Q moves, P stays", "Edit36", "0,5", enter, "0.50", "-1.00", "0.50", "");
        row("not a number", "Edit5", "abc", enter, "1.00", "-2.00", "abc",
            "“abc” is not a number.");
        row("empty", "Edit5", "", enter, "1.00", "-2.00", "",
            "A number is needed: type a value of x, or press Escape.");
        row("too large", "Edit6", "1e400", tab, "1.00", "-2.00", "1e400",
            "“1e400” is too large to be a coordinate.");
        row("nan", "Edit5", "nan", enter, "1.00", "-2.00", "nan", "“nan” is not a finite number.");
        row("above the plot", "Edit6", "3.5", enter, "1.00", "-2.00", "3.5",
            "3.5 lies outside the diagram, which shows ct from -3.44 to 3.44.");
        row("left of the plot", "Edit35", "-4", tab, "2.00", "-1.00", "-4",
            "-4 lies outside the diagram, which shows x from -3.44 to 3.44.");
    }

    void typedCoordinates()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, ending);
        QFETCH(QString, ct);
        QFETCH(QString, x);
        QFETCH(QString, fieldText);
        QFETCH(QString, problem);
        const bool isP = field == QLatin1String("Edit6") || field == QLatin1String("Edit5");
        const QByteArray name = field.toLatin1();
        Type(name.constData(), typed, ending);

        QCOMPARE(Shown(name.constData()), fieldText);
        VerifyProblem(name.constData(), problem);
        const char* ctField = isP ? "Edit6" : "Edit36";
        const char* xField = isP ? "Edit5" : "Edit35";
        if (field != QLatin1String(ctField))
            QCOMPARE(Shown(ctField), ct);
        if (field != QLatin1String(xField))
            QCOMPARE(Shown(xField), x);
        const spacetime::SpacetimeEvent& event =
            isP ? Lorentz()->state().eventP : Lorentz()->state().eventQ;
        QCOMPARE(event.ct, ct.toDouble());
        QCOMPARE(event.x, x.toDouble());
        const char* marker = isP ? "SP1" : "SP3";
        VerifyAt(At(marker), PixelOf(ct, x));
        QVERIFY(Find<SelectionPoint>(marker)->description().startsWith(
            QStringLiteral("ct = %1, x = %2 in S;").arg(ct, x)));
        // The other event stays where it was.
        QCOMPARE(Shown(isP ? "Edit36" : "Edit6"),
                 isP ? QStringLiteral("2.00") : QStringLiteral("1.00"));
        QCOMPARE(Shown(isP ? "Edit35" : "Edit5"),
                 isP ? QStringLiteral("-1.00") : QStringLiteral("-2.00"));
    }

    // Escape puts back the event's value, whether the entry was pending or refused, and the
    // focus leaving afterwards moves nothing.
    void escapeRestores_data()
    {
        QTest::addColumn<int>("ending");
        QTest::newRow("pending entry") << 0;
        QTest::newRow("refused entry") << int(Qt::Key_Return);
    }

    void escapeRestores()
    {
        QFETCH(int, ending);
        Type("Edit5", QStringLiteral("2.5x"), ending);
        QCOMPARE(Find<ReadoutEdit>("Edit5")->isRejected(), ending != 0);
        QTest::keyClick(Find<ReadoutEdit>("Edit5"), Qt::Key_Escape);
        QCOMPARE(Shown("Edit5"), QStringLiteral("-2.00"));
        VerifyProblem("Edit5", QString());
        QTest::keyClick(Find<ReadoutEdit>("Edit5"), Qt::Key_Tab);
        QVERIFY(!Find<ReadoutEdit>("Edit5")->hasFocus());
        QCOMPARE(Lorentz()->state().eventP.x, -2.0);
        VerifyAt(At("SP1"), QPointF(144, 244));
    }

    // Typed coordinates land P on the very pixel, and give the very readouts, that a drag
    // to the same place gives where the drag does not snap; where it does, the typed event
    // stays as typed and only the drag snaps.
    void typedStaysWhereADragSnaps_data()
    {
        QTest::addColumn<QString>("ct");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QString>("draggedCt");
        QTest::addColumn<QString>("draggedX");
        QTest::newRow("plain") << "0.50"
                               << "1.07" << QPointF(107, -50) << "0.50"
                               << "1.07";
        QTest::newRow("near the ct axis") << "0.50"
                                          << "0.04" << QPointF(4, -50) << "0.50"
                                          << "0.00";
        QTest::newRow("near the light line") << "-1.00"
                                             << "1.03" << QPointF(103, 100) << "-1.03"
                                             << "1.03";
    }

    void typedStaysWhereADragSnaps()
    {
        QFETCH(QString, ct);
        QFETCH(QString, x);
        QFETCH(QPointF, offset);
        QFETCH(QString, draggedCt);
        QFETCH(QString, draggedX);
        Type("Edit6", ct);
        Type("Edit5", x);
        QCOMPARE(QStringList({Shown("Edit6"), Shown("Edit5")}), QStringList({ct, x}));
        VerifyAt(At("SP1"), PixelOf(ct, x));
        const QPointF typed = At("SP1");
        const QString typedInterval = Shown("Edit30");

        Drag("SP1", Origin() + QPointF(-150, 150));
        QVERIFY(At("SP1") != typed);
        Drag("SP1", Origin() + offset);
        QCOMPARE(QStringList({Shown("Edit6"), Shown("Edit5")}), QStringList({draggedCt, draggedX}));
        VerifyAt(At("SP1"), PixelOf(draggedCt, draggedX));
        if (draggedCt == ct && draggedX == x) {
            QCOMPARE(At("SP1"), typed);
            QCOMPARE(Shown("Edit30"), typedInterval);
        }
    }

    // Events a teacher writes down keep the coordinates written, whatever axis, light line
    // or moving axis lies near: the first coordinate is typed, then the second.
    void typedEventsKeepTheirCoordinates_data()
    {
        QTest::addColumn<bool>("movingGrid");
        QTest::addColumn<QString>("firstField");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("secondField");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("ct");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("kind");
        // x = 1.5 first, then ct = 1.55: a drag there lands on the light line ct = x.
        QTest::newRow("a hair off the light line") << false << "Edit5"
                                                   << "1.5"
                                                   << "Edit6"
                                                   << "1.55"
                                                   << "1.55"
                                                   << "1.50"
                                                   << "-0.15"
                                                   << "Time-like";
        QTest::newRow("a hair off the ct axis") << false << "Edit6"
                                                << "1"
                                                << "Edit5"
                                                << "0.03"
                                                << "1.00"
                                                << "0.03"
                                                << "-1.00"
                                                << "Time-like";
        // At 0.2 c the ct' axis passes x = 0.20 at ct = 1.
        QTest::newRow("a hair off the ct' axis, grid shown") << true << "Edit6"
                                                             << "1"
                                                             << "Edit5"
                                                             << "0.24"
                                                             << "1.00"
                                                             << "0.24"
                                                             << "-0.94"
                                                             << "Time-like";
    }

    void typedEventsKeepTheirCoordinates()
    {
        QFETCH(bool, movingGrid);
        QFETCH(QString, firstField);
        QFETCH(QString, first);
        QFETCH(QString, secondField);
        QFETCH(QString, second);
        QFETCH(QString, ct);
        QFETCH(QString, x);
        QFETCH(QString, interval);
        QFETCH(QString, kind);
        if (movingGrid)
            QTest::mouseClick(Find<QToolButton>("showMovingGridButton"), Qt::LeftButton);
        QCOMPARE(Find<QToolButton>("showMovingGridButton")->isChecked(), movingGrid);
        Type(firstField.toLatin1().constData(), first);
        Type(secondField.toLatin1().constData(), second);
        QCOMPARE(Shown("Edit6"), ct);
        QCOMPARE(Shown("Edit5"), x);
        QCOMPARE(Lorentz()->state().eventP.ct, ct.toDouble());
        QCOMPARE(Lorentz()->state().eventP.x, x.toDouble());
        VerifyAt(At("SP1"), PixelOf(ct, x));
        QCOMPARE(Shown("Edit30"), interval);
        QCOMPARE(Shown("Label113"), kind);
    }

    // The velocity typed into its readout with real keys, ended with Enter or Tab. A good
    // value sets the slider through its own step and range, and the screen then shows
    // exactly what it shows when the slider is moved there; anything else leaves the slider
    // and every readout as they were, keeps the text, and the field says why.
    void typedVelocity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ending");
        QTest::addColumn<double>("slider");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("gamma");
        QTest::addColumn<QString>("problem");
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        const auto good = [](const char* name, const char* typed, int ending, double slider,
                             const char* shown, const char* gamma) {
            QTest::newRow(name) << QString::fromUtf8(typed) << ending << slider
                                << QString::fromUtf8(shown) << QString::fromUtf8(gamma)
                                << QString();
        };
        good("inside", "0.6", enter, 0.6, " v = 0.60 c", "γ = 1.25");
        good("with the prefix and the unit", "v = -0.35 c", tab, -0.35, " v = -0.35 c", "γ = 1.07");
        good("unit without spaces", "0.5c", enter, 0.5, " v = 0.50 c", "γ = 1.15");
        good("decimal comma", "0,75", enter, 0.75, " v = 0.75 c", "γ = 1.51");
        good("rounded to the slider's step", "0.333", tab, 0.33, " v = 0.33 c", "γ = 1.06");
        good("lower end", "-0.99", enter, -0.99, " v = -0.99 c", "γ = 7.09");
        good("upper end", "0.99 c", tab, 0.99, " v = 0.99 c", "γ = 7.09");
        good("the minus sign of print", "−0.5", enter, -0.5, " v = -0.50 c", "γ = 1.15");
        good("the value it has", "0.2", enter, 0.2, " v = 0.20 c", "γ = 1.02");
        good("a hair below zero", "-0.004", enter, 0.0, " v = 0.00 c", "γ = 1.00");
        const auto bad = [](const char* name, const char* typed, int ending, const char* problem) {
            QTest::newRow(name) << QString::fromUtf8(typed) << ending << 0.2
                                << QString::fromUtf8(typed) << QStringLiteral("γ = 1.02")
                                << QString::fromUtf8(problem);
        };
        bad("not a number", "fast", enter, "“fast” is not a number.");
        bad("words around a word", "v = fast c", tab, "“v = fast c” is not a number.");
        bad("empty", "", enter, "A number is needed: type a velocity, or press Escape.");
        bad("the unit alone", "c", enter, "A number is needed: type a velocity, or press Escape.");
        bad("nan", "nan", tab, "“nan” is not a finite number.");
        bad("too large", "1e400", enter, "“1e400” is too large to be a velocity.");
        bad("above the range", "0.995", enter,
            "0.995 lies outside the velocities this slider offers, −0.99 to 0.99.");
        bad("below the range", "v = -1 c", tab,
            "-1 lies outside the velocities this slider offers, −0.99 to 0.99.");
    }

    void typedVelocity()
    {
        QFETCH(QString, typed);
        QFETCH(int, ending);
        QFETCH(double, slider);
        QFETCH(QString, shown);
        QFETCH(QString, gamma);
        QFETCH(QString, problem);
        const QStringList before = ScreenRecord(Frame());
        Type("Edit4", typed, ending);

        QCOMPARE(Slider()->value(), slider);
        QCOMPARE(Lorentz()->state().beta, slider);
        QCOMPARE(Shown("Edit4"), shown);
        QCOMPARE(Shown("Edit21"), gamma);
        VerifyProblem("Edit4", problem);
        QCOMPARE(Find<ReadoutEdit>("Edit4")->hasFocus(), ending != Qt::Key_Tab);
        const QStringList typedRecord = ScreenRecord(Frame());
        if (!problem.isEmpty()) {
            QCOMPARE(WithoutWidget(typedRecord, QStringLiteral("Edit4")),
                     WithoutWidget(before, QStringLiteral("Edit4")));
            return;
        }
        // The same value reached by the slider shows the same screen.
        Slider()->setValue(slider == 0.5 ? -0.5 : 0.5);
        QVERIFY(ScreenRecord(Frame()) != typedRecord);
        Slider()->setValue(slider);
        QCOMPARE(ScreenRecord(Frame()), typedRecord);
    }

    // Escape puts back the velocity shown, whether the entry was pending or refused, and
    // the focus leaving afterwards changes nothing; a later good entry clears a mark.
    void escapeRestoresTheVelocity()
    {
        Type("Edit4", QStringLiteral("0.5"), 0);
        QTest::keyClick(Find<ReadoutEdit>("Edit4"), Qt::Key_Escape);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.20 c"));
        Type("Edit4", QStringLiteral("2"));
        VerifyProblem(
            "Edit4",
            QStringLiteral("2 lies outside the velocities this slider offers, −0.99 to 0.99."));
        QTest::keyClick(Find<ReadoutEdit>("Edit4"), Qt::Key_Escape);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.20 c"));
        VerifyProblem("Edit4", QString());
        QTest::keyClick(Find<ReadoutEdit>("Edit4"), Qt::Key_Tab);
        QCOMPARE(Slider()->value(), 0.2);

        Type("Edit4", QStringLiteral("abc"));
        VerifyProblem("Edit4", QStringLiteral("“abc” is not a number."));
        Type("Edit4", QStringLiteral("0.4"));
        VerifyProblem("Edit4", QString());
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.40 c"));
        // A slider moved by keys writes its value over a refused entry, and clears the mark.
        Type("Edit4", QStringLiteral("abc"), Qt::Key_Tab);
        QVERIFY(Find<ReadoutEdit>("Edit4")->isRejected());
        QTest::keyClick(Slider(), Qt::Key_Right);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.41 c"));
        VerifyProblem("Edit4", QString());
    }

    // A refused entry is framed in red, in the field being edited and in the field left
    // behind; a drag writes the event's value over it and clears the mark.
    void dragClearsARefusedEntry()
    {
        auto* field = Find<ReadoutEdit>("Edit5");
        const auto framedInRed = [field] {
            const QImage image = field->grab().toImage();
            const QPointF edge(1, field->height() / 2.0);
            return image.pixelColor((edge * image.devicePixelRatio()).toPoint()) ==
                   QColor::fromRgb(0xD0, 0x00, 0x00);
        };
        QVERIFY(!framedInRed());
        Type("Edit5", QStringLiteral("abc"));
        VerifyProblem("Edit5", QStringLiteral("“abc” is not a number."));
        QVERIFY(framedInRed());
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
        QVERIFY(framedInRed());
        Drag("SP1", Origin() + QPointF(50, -150));
        QCOMPARE(Shown("Edit5"), QStringLiteral("0.50"));
        VerifyProblem("Edit5", QString());
        QVERIFY(!framedInRed());
    }

    // A field nobody types into looks and behaves as the readout it was: passing through it
    // moves nothing, and out of focus it shows the disabled readouts' very pixels.
    void visitedFieldChangesNothing()
    {
        auto* field = Find<ReadoutEdit>("Edit5");
        const QImage before = field->grab().toImage();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
        QCOMPARE(Shown("Edit5"), QStringLiteral("-2.00"));
        VerifyAt(At("SP1"), QPointF(144, 244));
        QCOMPARE(field->grab().toImage(), before);
        field->setTypable(false);
        QCOMPARE(field->grab().toImage(), before);
    }

    void diagramGeometry_data()
    {
        QTest::addColumn<double>("beta");
        QTest::addColumn<QList<QPointF>>("tops");  // SPX1Eq0, SPX1Eq1, SPX1Eq2
        QTest::addColumn<QList<QPointF>>("sides"); // SPT1Eq0, SPT1Eq1, SPT1Eq2
        QTest::addColumn<QList<QPointF>>("feet");  // XPrimeFoot1, XPrimeFoot2
        QTest::addColumn<QList<QPointF>>("times"); // T1, T2, where ct' = 1 and 2 meet x' = 0
        QTest::newRow("at rest") << 0.0 << QList<QPointF>{{300, 0}, {400, 0}, {500, 0}}
                                 << QList<QPointF>{{600, 300}, {600, 200}, {600, 100}}
                                 << QList<QPointF>{{400, 300}, {500, 300}}
                                 << QList<QPointF>{{300, 200}, {300, 100}};
        QTest::newRow("half c forward") << 0.5 << QList<QPointF>{{450, 0}, {536.60, 0}, {623.21, 0}}
                                        << QList<QPointF>{{600, 150}, {600, 63.40}, {600, -23.21}}
                                        << QList<QPointF>{{415.47, 242.26}, {530.94, 184.53}}
                                        << QList<QPointF>{{357.74, 184.53}, {415.47, 69.06}};
        QTest::newRow("half c backward")
            << -0.5 << QList<QPointF>{{150, 0}, {63.40, 0}, {-23.21, 0}}
            << QList<QPointF>{{0, 150}, {0, 63.40}, {0, -23.21}}
            << QList<QPointF>{{184.53, 242.26}, {69.06, 184.53}}
            << QList<QPointF>{{242.26, 184.53}, {184.53, 69.06}};
        QTest::newRow("near c") << 0.99 << QList<QPointF>{{597, 0}, {611.11, 0}, {625.21, 0}}
                                << QList<QPointF>{{600, 3}, {600, -11.11}, {600, -25.21}}
                                << QList<QPointF>{{1008.88, -401.79}, {1717.76, -1103.58}}
                                << QList<QPointF>{{1001.79, -408.88}, {1703.58, -1117.76}};
    }

    // Where the S' axes, their calibration lines and their labels go on a 600 px plot.
    void diagramGeometry()
    {
        QFETCH(double, beta);
        QFETCH(QList<QPointF>, tops);
        QFETCH(QList<QPointF>, sides);
        QFETCH(QList<QPointF>, feet);
        QFETCH(QList<QPointF>, times);
        SizePlot(600);
        Slider()->setValue(beta);
        VerifyAt(Origin(), QPointF(300, 300));
        VerifyAt(At("SP1"), QPointF(100, 200));
        VerifyAt(At("SP3"), QPointF(200, 100));

        const char* const topNames[] = {"SPX1Eq0", "SPX1Eq1", "SPX1Eq2"};
        const char* const sideNames[] = {"SPT1Eq0", "SPT1Eq1", "SPT1Eq2"};
        for (int i = 0; i < 3; ++i) {
            VerifyAt(At(topNames[i]), tops[i], 0.01);
            VerifyAt(At(sideNames[i]), sides[i], 0.01);
        }
        const lorentz::LorentzState& state = Lorentz()->state();
        VerifyAt(QPointF(state.xPrimeFoot1.X, state.xPrimeFoot1.Y), feet[0], 0.01);
        VerifyAt(QPointF(state.xPrimeFoot2.X, state.xPrimeFoot2.Y), feet[1], 0.01);

        // The S' labels stand beside their anchors, on the side away from the edge.
        const bool forward = beta >= 0;
        VerifyAt(LabelAt("Label58"), tops[0] + (forward ? QPointF(-6, 2) : QPointF(-22, 2)), 0.01);
        VerifyAt(LabelAt("Label30"), tops[2] + (forward ? QPointF(-6, 2) : QPointF(-30, 2)), 0.01);
        VerifyAt(LabelAt("Label24"), sides[0] + (forward ? QPointF(-30, -14) : QPointF(20, -10)),
                 0.01);
        VerifyAt(LabelAt("Label28"), sides[2] + (forward ? QPointF(-30, -14) : QPointF(20, -10)),
                 0.01);
        // "S'" at or past the edge the x' half axis runs to.
        VerifyAt(LabelAt("Label79"), sides[0] + (forward ? QPointF(0, -10) : QPointF(-20, -10)));
        // The rest frame's names and regions do not move with the velocity.
        VerifyAt(LabelAt("Label32"), QPointF(225, -20));
        VerifyAt(LabelAt("Label33"), QPointF(225, 580));
        VerifyAt(LabelAt("Label34"), QPointF(600, 290));
        VerifyAt(LabelAt("Label31"), QPointF(-70, 284));
        VerifyAt(LabelAt("Label36"), QPointF(475, 310));
        VerifyAt(LabelAt("Label59"), QPointF(578, 10));
        VerifyAt(LabelAt("Label15"), QPointF(20, 10));
        VerifyAt(LabelAt("Label35"), QPointF(398, 285));
        VerifyAt(LabelAt("Label46"), QPointF(298, 185));
        VerifyAt(LabelAt("Label19"), QPointF(300, 50));
        VerifyAt(LabelAt("Label20"), QPointF(500, 282));

        // What the user sees: the two half axes and the four calibration lines in crimson,
        // over the grid and the light lines, as far as they lie in the plot.
        const QImage screen = Screen();
        const QPointF origin(300, 300);
        QVERIFY(CrimsonAlong(screen, sides[0], origin) > 0.9);
        QVERIFY(CrimsonAlong(screen, tops[0], origin) > 0.9);
        if (std::fabs(beta) < 0.9) {
            QVERIFY(CrimsonAlong(screen, tops[1], feet[0]) > 0.5);
            QVERIFY(CrimsonAlong(screen, tops[2], feet[1]) > 0.5);
            QVERIFY(CrimsonAlong(screen, sides[1], times[0]) > 0.5);
            QVERIFY(CrimsonAlong(screen, sides[2], times[1]) > 0.5);
        }
    }

    void matricesToggle()
    {
        QWidget* matrices = Find<QGroupBox>("GroupBox3");
        const QStringList before = GridShown("BackwardMatrix");
        auto* button = Find<QToolButton>("SpeedButton5");
        QCOMPARE(button->text(), QStringLiteral("Lorentz Transformation Matrices"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!matrices->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(matrices->isVisible());
        QCOMPARE(GridShown("BackwardMatrix"), before);
    }

    void matrixCellsAreBisque()
    {
        const QImage screen = Screen();
        for (const char* name :
             {"ForwardLorentz", "BackwardLorentz", "ForwardMatrix", "BackwardMatrix"}) {
            StringGrid* grid = Find<StringGrid>(name);
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column) {
                    const QRect cell = grid->visualItemRect(grid->item(row, column));
                    const QPoint corner =
                        grid->viewport()->mapTo(form.get(), cell.topLeft() + QPoint(3, 3));
                    QCOMPARE(PixelAt(screen, corner), kBisque);
                }
        }
    }

    void layoutFollowsTheSize_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("column");
        QTest::addColumn<QRect>("plot");
        // The square is centred right of the column; a half pixel goes to the even side.
        QTest::newRow("minimum") << QSize(1280, 800) << QRect(0, 0, 440, 704)
                                 << QRect(516, 8, 688, 688);
        QTest::newRow("half pixel down")
            << QSize(1281, 800) << QRect(0, 0, 440, 704) << QRect(516, 8, 688, 688);
        QTest::newRow("half pixel up")
            << QSize(1283, 800) << QRect(0, 0, 440, 704) << QRect(518, 8, 688, 688);
        QTest::newRow("large") << QSize(1920, 1080) << QRect(0, 0, 440, 984)
                               << QRect(696, 8, 968, 968);
    }

    void layoutFollowsTheSize()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, column);
        QFETCH(QRect, plot);
        form->resize(window);
        QCOMPARE(Find<QWidget>("Panel4")->geometry(), column);
        QCOMPARE(Find<QWidget>("Panel1")->geometry(), plot);
        QCOMPARE(Plot()->size(), plot.size());
        VerifyAt(Origin(), QPointF(plot.width() / 2.0, plot.height() / 2.0));
        QCOMPARE(Find<QWidget>("ToolBar4")->geometry(),
                 QRect(0, window.height() - 48 - 48, window.width(), 48));
        QCOMPARE(Find<QToolButton>("SpeedButton1")->geometry(),
                 QRect(window.width() - 53, -45, 48, 48));
    }

    void shorterScreen()
    {
        Frame()->resize(1280, 600);
        QCOMPARE(Find<QWidget>("Panel4")->height(), 552);
        QCOMPARE(Find<QWidget>("Panel1")->geometry(), QRect(592, 8, 536, 536));
        VerifyAt(Origin(), QPointF(268, 268));
    }

    void theoryDocument()
    {
        auto* own = Find<QToolButton>("SpeedButton1");
        QCOMPARE(own->toolTip(),
                 QStringLiteral("Explanation of how this simulation works (theory)"));
        QToolButton* shown = Frame()->StandInFor(own);
        QVERIFY(shown && shown->isVisible());
        QSignalSpy asked(Frame(), &SimulationFrame::explanationRequested);
        QTest::mouseClick(shown, Qt::LeftButton);
        // The chapter is the main window's to open; nothing goes to the browser.
        QCOMPARE(asked.count(), 1);
        QVERIFY(sink.opened.isEmpty());
    }

    void reopenedScreenStartsAfresh()
    {
        QPointer<SimulationFrame> first = Frame();
        QTest::keyClick(Slider(), Qt::Key_End);
        Drag("SP1", Origin() + QPointF(50, -150));
        QTest::mouseClick(Find<QToolButton>("SpeedButton5"), Qt::LeftButton);
        QCOMPARE(Shown("Edit5"), QStringLiteral("0.50"));

        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("SpeedButton2")),
                          Qt::LeftButton);
        QVERIFY(first.isNull());
        QVERIFY(form->findChild<PlotGrid*>() == nullptr);
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("PlotGrid1Overlay")) == nullptr);
        OpenScreen();
        QCOMPARE(Slider()->value(), 0.2);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.20 c"));
        QCOMPARE(Shown("Edit5"), QStringLiteral("-2.00"));
        QCOMPARE(Shown("Edit6"), QStringLiteral("1.00"));
        QCOMPARE(Shown("Edit1"), QStringLiteral("-2.25"));
        QCOMPARE(Shown("Label113"), QStringLiteral("Space-like"));
        QVERIFY(Find<QGroupBox>("GroupBox3")->isVisible());
        VerifyAt(At("SP1"), QPointF(144, 244));
    }

    // Back while a typed coordinate waits in its field, or a marker is being dragged: the
    // screen goes with its state, and what its fields and markers ask on their way out (the
    // field loses focus, the marker its grab) reaches nothing of it. The next screen starts
    // afresh.
    void leavingWhileTypingOrDragging_data()
    {
        QTest::addColumn<bool>("dragging");
        QTest::newRow("entry pending") << false;
        QTest::newRow("marker grabbed") << true;
    }

    void leavingWhileTypingOrDragging()
    {
        QFETCH(bool, dragging);
        QPointer<SimulationFrame> first = Frame();
        if (dragging) {
            const QPoint grip = InWindow(At("SP1"));
            QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, grip);
            QTest::mouseMove(form->windowHandle(), grip + QPoint(30, -30));
        } else {
            Type("Edit5", QStringLiteral("1.5"), 0);
            QVERIFY(Find<ReadoutEdit>("Edit5")->hasFocus());
        }
        form->goHome();
        QVERIFY(first.isNull());
        if (dragging)
            QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        OpenScreen();
        QCOMPARE(Shown("Edit5"), QStringLiteral("-2.00"));
        QCOMPARE(Shown("Edit6"), QStringLiteral("1.00"));
    }

    // Each screen keeps its own velocity and events: a second window's screen, sped up and
    // with P moved, leaves the first one's figures alone, and the first goes on from its
    // own events.
    void screensKeepTheirOwnState()
    {
        MainWindow other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        ClickMenuRow(&other, kLorentzRow);
        SimulationFrame* second = other.currentSimulation();
        QVERIFY(second);
        QTest::keyClick(FindComponent<TrackBar>(second, "TrackBar3"), Qt::Key_End);
        QTest::keyClick(FindComponent<SelectionPoint>(second, "SP1"), Qt::Key_Right,
                        Qt::ShiftModifier);
        QCOMPARE(FindComponent<QLineEdit>(second, "Edit4")->text(), QStringLiteral(" v = 0.99 c"));
        QCOMPARE(FindComponent<QLineEdit>(second, "Edit5")->text(), QStringLiteral("-1.90"));

        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.20 c"));
        QCOMPARE(Shown("Edit5"), QStringLiteral("-2.00"));
        QTest::keyClick(Slider(), Qt::Key_Right);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.21 c"));
        QCOMPARE(Lorentz()->state().eventP.x, -2.0);
        QCOMPARE(Lorentz()->state().eventP.ct, 1.0);
        // The interval from O is the same in both frames only if S' is computed from
        // this screen's P.
        QCOMPARE(Shown("Edit30"), QStringLiteral("3.00"));
        QCOMPARE(Shown("Edit31"), QStringLiteral("3.00"));
        QCOMPARE(FindComponent<QLineEdit>(second, "Edit4")->text(), QStringLiteral(" v = 0.99 c"));
    }
};

QTEST_MAIN(LorentzScreenTest)
#include "tst_lorentzscreen.moc"
