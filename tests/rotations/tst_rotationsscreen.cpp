// The hyperbolic rotations screen, opened from the home menu and worked as a user works it:
// sliders by their keys, E by the mouse and by the keyboard, the texts read off the screen.
// Mouse events go through the window system: the press picks the widget under the pointer
// and the moves reach the point that grabbed the mouse.
#define QTEST_QPA_MOUSE_HANDLING

#include "app/MainWindow.h"
#include "rotations/RotationsScreen.h"
#include "screen/SimulationFrame.h"
#include "spacetime/EventPlacement.h"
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
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>

namespace
{
// Row of the home menu that ClickMenuRow clicks to open the hyperbolic rotations screen.
constexpr int kRotationsRow = 4;
// The colour the classical sum must take once it reaches 1. It is compared with exact equality
// against the text colour that TextColour reads.
const QColor kCrimson = QColor::fromRgba(0xFFDC143C);
// Marks workedExamples rows that leave E where it starts and skip the checks on E's coordinates.
// It lies far outside the ct range the diagram shows, which is -3.44 to 3.44, so it cannot clash
// with a real coordinate.
constexpr double kNoEvent = 1e9;
} // namespace

// Each slot runs on a window built afresh by init and destroyed by cleanup, so no row or slot sees
// state left by another.
class RotationsScreenTest : public QObject
{
    Q_OBJECT

private:
    // Owns the main window. Every helper below reaches the screen through it, so lookups always
    // find the widgets of the frame shown now.
    std::unique_ptr<MainWindow> form;
    // Cleared in init. theoryDocument expects it to stay empty when the explanation is asked for.
    DocumentSink sink;

    // The frame the window shows now. OpenScreen checks it is the rotations frame.
    SimulationFrame* Frame() const { return form->currentSimulation(); }
    // qobject_cast gives null when the frame shown is not a RotationsScreen. The state() calls
    // below rely on OpenScreen having succeeded.
    const RotationsScreen* Rotations() const
    {
        return qobject_cast<const RotationsScreen*>(Frame());
    }

    // Finds a child of the current frame by object name. All the named lookups go through here, so
    // after the screen is reopened they find the new widgets.
    template <typename T>
    T* Find(const char* name) const
    {
        return FindComponent<T>(Frame(), name);
    }
    // The readout's text exactly as displayed. The tests compare these strings, so rounding and
    // formatting are part of what they check.
    QString Shown(const char* name) const { return Find<QLineEdit>(name)->text(); }
    PlotGrid* Plot() const { return Find<PlotGrid>("rotationDiagram"); }
    // Position of a selection point in the plot's own pixels, the same space that Origin and
    // PlotPixelOf use.
    QPointF At(const char* name) const { return Find<SelectionPoint>(name)->position(); }
    // Pixel of the event O. tickAnchors checks that it is the plot's centre.
    QPointF Origin() const { return At("originPoint"); }

    // Used by init and again by reopenedScreenStartsAfresh. Checking the object name proves the
    // menu row opened this screen and not another simulation.
    void OpenScreen()
    {
        ClickMenuRow(form.get(), kRotationsRow);
        QVERIFY(Frame());
        QCOMPARE(Frame()->objectName(), QStringLiteral("FrameHyperbolicRotations"));
    }

    // Moves a slider to a value with its keys, a tenth per Page key and a hundredth per
    // arrow key, as a keyboard user does.
    void SlideTo(const char* name, double target) { ::SlideTo(Find<TrackBar>(name), target); }

    // Maps a plot pixel into window coordinates and rounds it to a whole pixel, as a mouse event
    // carries. dragSnapsThroughTheSharedRule uses this to rebuild the point the release really
    // landed on.
    QPoint InWindow(const QPointF& plotPixel) const
    {
        return Plot()->mapTo(form.get(), plotPixel).toPoint();
    }

    // Drags E by its grip with the mouse to a position given in plot pixels.
    void DragE(const QPointF& target) { DragWithMouse(form.get(), Plot(), At("eventE"), target); }

    // 100 px per unit, with ct running upwards, hence the minus sign. For example, ct 1.5 and x
    // 0.5 give Origin + (50, -150).
    QPointF PlotPixelOf(double ct, double x) const { return Origin() + QPointF(x, -ct) * 100.0; }

    // Types into a field as a user does (see TypeInto).
    void Type(const char* name, const QString& text, int ending = Qt::Key_Return)
    {
        // ending defaults to Return. pendingEntryOutlivesTheSliders passes 0 and presses the
        // confirming key itself later.
        QVERIFY(TypeInto(Find<ReadoutEdit>(name), text, ending));
    }

    // Reads the text colour from the Disabled colour group only. classicSumColour compares two
    // readouts through this same group.
    static QColor TextColour(const QLineEdit* edit)
    {
        return edit->palette().color(QPalette::Disabled, QPalette::Text);
    }

private Q_SLOTS:
    // Any warning matching these words fails the test, which catches signal connections that do
    // not resolve at run time.
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect|No such slot")));
        // Cleared before the new window exists, so theoryDocument sees only what its own click
        // opens.
        sink.opened.clear();
        QVERIFY(ShowNewWindow(form));
        OpenScreen();
    }

    // Destroying the window here makes the next init start from the screen's defaults.
    void cleanup() { form.reset(); }

    // Every worked example, one row per text it names: the sliders, then E, then the text.
    void workedExamples_data()
    {
        // The columns give the slider values, the target coordinates of E (or kNoEvent), the
        // readout's object name and the exact text it must show.
        QTest::addColumn<double>("phi1");
        QTest::addColumn<double>("phi2");
        QTest::addColumn<double>("ct");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Row names read "example: field", for example "start: betaText". The text is read as
        // UTF-8 for its Greek letters and subscripts.
        const auto row = [](const char* example, double phi1, double phi2, double ct, double x,
                            const char* field, const char* text) {
            QTest::addRow("%s: %s", example, field)
                << phi1 << phi2 << ct << x << QString::fromLatin1(field) << QString::fromUtf8(text);
        };
        // Start rows: tanh 0.5 = 0.4621, cosh 0.5 = 1.1276, sinh 0.5 = 0.5211, e^0.5 = 1.6487, and
        // the sector area is 0.5/2.
        row("start", 0.5, 0.0, 1.5, 0.5, "betaText", "β₁ = tanh φ₁ = 0.4621");
        row("start", 0.5, 0.0, 1.5, 0.5, "gammaText", "γ = cosh φ₁ = 1.1276");
        row("start", 0.5, 0.0, 1.5, 0.5, "betaGammaText", "βγ = sinh φ₁ = 0.5211");
        row("start", 0.5, 0.0, 1.5, 0.5, "dopplerText", "k = e^φ₁ = 1.6487");
        row("start", 0.5, 0.0, 1.5, 0.5, "sectorAreaText", "area = φ₁/2 = 0.2500");
        // With φ₂ = 0, the composition is just tanh 0.5 = 0.462117, given to six places.
        row("start", 0.5, 0.0, 1.5, 0.5, "compositionText", "β₁ ⊕ β₂ = 0.462117");
        // ct′ = 1.1276·1.5 − 0.5211·0.5 = 1.43 and x′ = 1.1276·0.5 − 0.5211·1.5 = -0.22.
        row("start", 0.5, 0.0, 1.5, 0.5, "eventCtPrimeText", "1.43");
        row("start", 0.5, 0.0, 1.5, 0.5, "eventXPrimeText", "-0.22");
        // The interval is x² − ct² = 0.25 − 2.25 = -2.00.
        row("start", 0.5, 0.0, 1.5, 0.5, "intervalText", "-2.00");
        // Rapidities add, so the composition is tanh 2 = 0.964028. The classical sum is 2·tanh 1 =
        // 1.5232.
        row("one plus one", 1.0, 1.0, 1.5, 0.5, "compositionText", "β₁ ⊕ β₂ = 0.964028");
        row("one plus one", 1.0, 1.0, 1.5, 0.5, "classicSumText", "β₁ + β₂ = 1.5232");
        // ct″ = cosh 2·1.5 − sinh 2·0.5 = 3.83 and x″ = cosh 2·0.5 − sinh 2·1.5 = -3.56.
        row("one plus one", 1.0, 1.0, 1.5, 0.5, "eventCtSecondText", "3.83");
        row("one plus one", 1.0, 1.0, 1.5, 0.5, "eventXSecondText", "-3.56");
        // tanh 6 = 0.999988. These texts do not depend on E, so the row leaves it alone.
        row("three plus three", 3.0, 3.0, kNoEvent, kNoEvent, "compositionText",
            "β₁ ⊕ β₂ = 0.999988");
        // cosh 3 = 10.0677 and e³ = 20.0855.
        row("three", 3.0, 0.0, kNoEvent, kNoEvent, "gammaText", "γ = cosh φ₁ = 10.0677");
        row("three", 3.0, 0.0, kNoEvent, kNoEvent, "dopplerText", "k = e^φ₁ = 20.0855");
    }

    void workedExamples()
    {
        QFETCH(double, phi1);
        QFETCH(double, phi2);
        QFETCH(double, ct);
        QFETCH(double, x);
        QFETCH(QString, field);
        QFETCH(QString, text);
        // The sliders are set first, so any drag below happens with the example's rapidities in
        // place.
        SlideTo("rapiditySlider", phi1);
        SlideTo("secondRapiditySlider", phi2);
        // E is dragged only when the shown coordinates differ from the row's. At the start E
        // already sits at (1.5, 0.5), so the start rows never drag.
        if (ct != kNoEvent &&
            (Shown("eventCtText").toDouble() != ct || Shown("eventXText").toDouble() != x))
            DragE(PlotPixelOf(ct, x));
        if (ct != kNoEvent) {
            // QCOMPARE on doubles is fuzzy, but the drag still has to land E on the row's
            // hundredths, not merely near them.
            QCOMPARE(Rotations()->state().eventE.ct, ct);
            QCOMPARE(Rotations()->state().eventE.x, x);
        }
        // qPrintable's buffer lives until the end of this full expression, long enough for Shown
        // to look up the name.
        QCOMPARE(Shown(qPrintable(field)), text);
    }

    // The classical sum turns crimson exactly when the number it shows reaches 1.
    void classicSumColour_data()
    {
        // crimson says whether the classical sum's text colour must equal kCrimson.
        QTest::addColumn<double>("phi1");
        QTest::addColumn<double>("phi2");
        QTest::addColumn<bool>("crimson");
        QTest::newRow("start") << 0.5 << 0.0 << false;
        QTest::newRow("one plus one") << 1.0 << 1.0 << true;
        // tanh 0.08 + tanh 1.59 is shown as 1.0000, so it is the shown number that must turn the
        // text crimson.
        QTest::newRow("shown as 1.0000") << 0.08 << 1.59 << true;
        // -1.5232: the sign does not matter, only the size of the sum.
        QTest::newRow("backwards") << -1.0 << -1.0 << true;
        // tanh 0.5 + tanh 0.4 = 0.842, below 1.
        QTest::newRow("back below") << 0.5 << 0.4 << false;
    }

    void classicSumColour()
    {
        QFETCH(double, phi1);
        QFETCH(double, phi2);
        QFETCH(bool, crimson);
        SlideTo("rapiditySlider", phi1);
        SlideTo("secondRapiditySlider", phi2);
        const QColor colour = TextColour(Find<QLineEdit>("classicSumText"));
        QCOMPARE(colour == kCrimson, crimson);
        // When not crimson, the colour must also match the composition readout, which is the
        // ordinary text colour.
        if (!crimson)
            QCOMPARE(colour, TextColour(Find<QLineEdit>("compositionText")));
    }

    void matrices()
    {
        // Reads the four cells in a fixed order of index pairs, so a swapped off-diagonal cell
        // shows up as a mismatch.
        const auto cells = [this](const char* name) {
            const StringGrid* grid = Find<StringGrid>(name);
            return QStringList{grid->ShownText(0, 0), grid->ShownText(1, 0), grid->ShownText(0, 1),
                               grid->ShownText(1, 1)};
        };
        // Boost at φ₁ = 0.5: cosh 0.5 on the diagonal and −sinh 0.5 off it.
        QCOMPARE(cells("boostMatrix"),
                 (QStringList{QStringLiteral("1.1276"), QStringLiteral("-0.5211"),
                              QStringLiteral("-0.5211"), QStringLiteral("1.1276")}));
        // The circular rotation by the same number: cos 0.5 = 0.8776 and ±sin 0.5 = 0.4794.
        QCOMPARE(cells("rotationMatrix"),
                 (QStringList{QStringLiteral("0.8776"), QStringLiteral("0.4794"),
                              QStringLiteral("-0.4794"), QStringLiteral("0.8776")}));
        // At φ₁ = 3 the off-diagonal cell, −sinh 3 = -10.0179, comes close to the diagonal cosh 3
        // = 10.0677, but the two stay distinct.
        SlideTo("rapiditySlider", 3.0);
        QCOMPARE(cells("boostMatrix"),
                 (QStringList{QStringLiteral("10.0677"), QStringLiteral("-10.0179"),
                              QStringLiteral("-10.0179"), QStringLiteral("10.0677")}));
    }

    // The anchors stand at O + n 100 (sinh, -cosh) and O + n 100 (cosh, -sinh), also when
    // that lies outside the plot, whether or not S'' is drawn.
    void tickAnchors_data()
    {
        QTest::addColumn<double>("phi1");
        QTest::addColumn<double>("phi2");
        // Each row gives φ₁ and φ₂. The S″ ticks use their sum, so the three rows cover positive,
        // negative and mixed totals.
        QTest::newRow("0.5") << 0.5 << 0.3;
        QTest::newRow("-1.5") << -1.5 << -1.0;
        QTest::newRow("3") << 3.0 << -2.5;
    }

    void tickAnchors()
    {
        QFETCH(double, phi1);
        QFETCH(double, phi2);
        SlideTo("rapiditySlider", phi1);
        SlideTo("secondRapiditySlider", phi2);
        const QPointF o = Origin();
        // Exact: O sits at the centre of the plot, even with the size halved.
        QCOMPARE(o, QPointF(Plot()->width() / 2.0, Plot()->height() / 2.0));
        // Positions are allowed half a pixel of error either way, which covers anchors rounded to
        // whole pixels.
        const auto verify = [this](const char* name, const QPointF& expected) {
            const QPointF actual = At(name);
            QVERIFY2(std::fabs(actual.x() - expected.x()) <= 0.5 &&
                         std::fabs(actual.y() - expected.y()) <= 0.5,
                     qPrintable(QStringLiteral("%1 at (%2, %3), expected (%4, %5)")
                                    .arg(QLatin1String(name))
                                    .arg(actual.x())
                                    .arg(actual.y())
                                    .arg(expected.x())
                                    .arg(expected.y())));
        };
        // Run once without S″ drawn and once with it. The anchors must not move when the checkbox
        // changes.
        for (const bool second : {false, true}) {
            Find<QCheckBox>("secondFrameCheck")->setChecked(second);
            for (int n = 1; n <= 2; ++n) {
                // Tick n lies n units along the ct′ axis. y grows downwards, hence −cosh. For φ₁ =
                // 0.5 and n = 1 that is O + (52.11, -112.76).
                verify(qPrintable(QStringLiteral("ctPrimeTick%1").arg(n)),
                       o + n * 100.0 * QPointF(std::sinh(phi1), -std::cosh(phi1)));
                verify(qPrintable(QStringLiteral("xPrimeTick%1").arg(n)),
                       o + n * 100.0 * QPointF(std::cosh(phi1), -std::sinh(phi1)));
            }
            // Rapidities add, so S″'s unit ticks follow φ₁ + φ₂.
            const double total = phi1 + phi2;
            verify("ctSecondTick1", o + 100.0 * QPointF(std::sinh(total), -std::cosh(total)));
            verify("xSecondTick1", o + 100.0 * QPointF(std::cosh(total), -std::sinh(total)));
        }
        // At 3 the unit tick lies far outside the plot, and the note says the visible
        // sector is cut off.
        const bool outside = !QRectF(Plot()->rect()).contains(At("ctPrimeTick1"));
        // Only the row at 3 counts as outside. At -1.5, cosh 1.5 = 2.352 puts the tick 235 px
        // above O, and it must still fall inside the plot.
        QCOMPARE(outside, std::fabs(phi1) > 1.5);
        // The note about the cut-off sector shows exactly when the tick is outside.
        QCOMPARE(Find<QLabel>("sectorNote")->isVisible(), outside);
    }

    // A drag ends where the rule the Lorentz screen uses puts it: 4 px off the light line
    // ct = x, E lands on it.
    void dragSnapsThroughTheSharedRule()
    {
        // The target is 4 px above the light line ct = x, at ct 1.04 and x 1.0.
        const QPointF target = PlotPixelOf(1.04, 1.0);
        DragE(target);
        // The release arrives at a whole window pixel. Mapping it back gives the exact point the
        // screen was offered, so the expected result is computed from that point and not from the
        // target.
        const QPoint released = InWindow(target);
        const QPointF proposed = Plot()->mapFrom(form.get(), QPointF(released));
        // Same scale of 100 px per unit as PlotPixelOf. The rule works in floats, which is why the
        // coordinates are converted.
        const spacetime::PlacedEvent expected =
            spacetime::PlaceDraggedEvent({float(proposed.x()), float(proposed.y())},
                                         {float(Origin().x()), float(Origin().y())}, 100.0f);
        // The rule itself must snap this proposal onto ct = 1. The checks that follow then tie the
        // screen's state and pixel to what the rule returns.
        QCOMPARE(expected.event.ct, 1.0);
        QCOMPARE(Rotations()->state().eventE.ct, expected.event.ct);
        QCOMPARE(Rotations()->state().eventE.x, expected.event.x);
        QCOMPARE(At("eventE"), QPointF(expected.pixel.X, expected.pixel.Y));
        QCOMPARE(Shown("eventCtText"), QStringLiteral("1.00"));
        QCOMPARE(Shown("eventXText"), QStringLiteral("1.00"));
        // On the light line x² − ct² is zero.
        QCOMPARE(Shown("intervalText"), QStringLiteral("0.00"));
        // On the light line the boosted coordinates shrink by e^-phi, equal in both.
        QCOMPARE(Shown("eventCtPrimeText"), QStringLiteral("0.61"));
        QCOMPARE(Shown("eventXPrimeText"), QStringLiteral("0.61"));
    }

    // Typed coordinates of E (ct 1.5, x 0.5), ended with Enter or Tab, are taken as typed,
    // rounded to hundredths and never snapped; anything but a number inside the plot leaves
    // E in place and the field says why.
    void typedCoordinates_data()
    {
        // problem is empty for an accepted entry. Otherwise it is the exact message the field must
        // give.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ending");
        QTest::addColumn<QString>("ct");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("problem");
        const auto row = [](const char* name, const char* field, const char* typed, int ending,
                            const char* ct, const char* x, const char* interval,
                            const char* problem) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromUtf8(typed) << ending
                                << QString::fromLatin1(ct) << QString::fromLatin1(x)
                                << QString::fromLatin1(interval) << QString::fromUtf8(problem);
        };
        // Each ending key is used by both accepted and rejected rows, so neither key is tied to
        // one outcome.
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        // x = 3 gives an interval of 9 − 2.25 = 6.75.
        row("whole number", "eventXText", "3", enter, "1.50", "3.00", "6.75", "");
        // 1.1449 − 2.25 = -1.1051, shown as -1.11.
        row("negative", "eventXText", "-1.07", tab, "1.50", "-1.07", "-1.11", "");
        // A decimal comma is read as a point. ct 2.5 gives 0.25 − 6.25 = -6.00.
        row("decimal comma", "eventCtText", "2,5", enter, "2.50", "0.50", "-6.00", "");
        // 0.04 would be close enough to snap in a drag, but typed it stays: 0.0016 − 2.25 is shown
        // as -2.25.
        row("near the ct axis, not snapped", "eventXText", "0.04", enter, "1.50", "0.04", "-2.25",
            "");
        // The rejected rows keep the start values in the ct, x and interval columns, which proves
        // E stayed put.
        row("not a number", "eventCtText", "abc", enter, "1.50", "0.50", "-2.00",
            "“abc” is not a number.");
        row("empty", "eventXText", "", tab, "1.50", "0.50", "-2.00",
            "A number is needed: type a value of x, or press Escape.");
        row("too large", "eventXText", "1e400", enter, "1.50", "0.50", "-2.00",
            "“1e400” is too large to be a coordinate.");
        row("nan", "eventCtText", "nan", enter, "1.50", "0.50", "-2.00",
            "“nan” is not a finite number.");
        // Just beyond the diagram's ct range of ±3.44, so the value is refused rather than
        // clipped.
        row("below the plot", "eventCtText", "-3.5", enter, "1.50", "0.50", "-2.00",
            "-3.5 lies outside the diagram, which shows ct from -3.44 to 3.44.");
    }

    void typedCoordinates()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, ending);
        QFETCH(QString, ct);
        QFETCH(QString, x);
        QFETCH(QString, interval);
        QFETCH(QString, problem);
        // The name is kept in a QByteArray so that its constData pointer stays valid for both
        // calls below.
        const QByteArray name = field.toLatin1();
        Type(name.constData(), typed, ending);

        auto* edit = Find<ReadoutEdit>(name.constData());
        QCOMPARE(edit->isRejected(), !problem.isEmpty());
        // The same message must reach the tooltip, the accessible description and the interface a
        // screen reader queries.
        QCOMPARE(edit->toolTip(), problem);
        QCOMPARE(edit->accessibleDescription(), problem);
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description),
                 problem);
        // Accepted: both readouts are reformatted to two decimals. Rejected: the field keeps the
        // typed text verbatim.
        if (problem.isEmpty()) {
            QCOMPARE(Shown("eventCtText"), ct);
            QCOMPARE(Shown("eventXText"), x);
        } else {
            QCOMPARE(edit->text(), typed);
        }
        QCOMPARE(Rotations()->state().eventE.ct, ct.toDouble());
        QCOMPARE(Rotations()->state().eventE.x, x.toDouble());
        // Exact pixel equality shows that a typed position is never snapped.
        QCOMPARE(At("eventE"), PlotPixelOf(ct.toDouble(), x.toDouble()));
        QCOMPARE(Shown("intervalText"), interval);
        // E's spoken description starts with the S coordinates in the readouts' own format.
        QVERIFY(Find<SelectionPoint>("eventE")->description().startsWith(
            QStringLiteral("ct = %1, x = %2 in S;").arg(ct, x)));
    }

    // With the S' grid shown, a drag near the ct' axis lands on it; E typed there keeps the
    // coordinates typed.
    void typedEventStaysBesideTheMovingAxis()
    {
        // Showing the S′ grid brings the ct′ axis into the places E can snap to.
        QTest::mouseClick(Find<QToolButton>("showMovingGridButton"), Qt::LeftButton);
        QVERIFY(Find<QToolButton>("showMovingGridButton")->isChecked());
        Type("eventCtText", QStringLiteral("1"));
        // x = 0.48 is 0.018 from the ct′ axis at ct = 1, since tanh 0.5 = 0.462, yet as typed it
        // is kept.
        Type("eventXText", QStringLiteral("0.48"));
        QCOMPARE(Shown("eventCtText"), QStringLiteral("1.00"));
        QCOMPARE(Shown("eventXText"), QStringLiteral("0.48"));
        QCOMPARE(Rotations()->state().eventE.ct, 1.0);
        QCOMPARE(Rotations()->state().eventE.x, 0.48);
        QCOMPARE(At("eventE"), PlotPixelOf(1.0, 0.48));
        // 0.2304 − 1 = -0.7696, shown as -0.77.
        QCOMPARE(Shown("intervalText"), QStringLiteral("-0.77"));
        QVERIFY(Find<SelectionPoint>("eventE")->description().startsWith(
            QStringLiteral("ct = 1.00, x = 0.48 in S;")));

        // Dragging away first makes the second drag a real move onto the target, which is where
        // snapping to the ct′ axis happens.
        DragE(PlotPixelOf(-1.0, -1.5));
        DragE(PlotPixelOf(1.0, 0.48));
        // tanh 0.5 = 0.462: the ct' axis passes there at ct = 1.
        QCOMPARE(Shown("eventCtText"), QStringLiteral("1.00"));
        QCOMPARE(Shown("eventXText"), QStringLiteral("0.46"));
    }

    // Rapidities typed into their readouts with real keys, ended with Enter or Tab. A good
    // value sets the slider through its own step and range, and the screen (readouts,
    // matrices, diagram, circle picture and what they say) then shows exactly what it shows
    // when the slider is moved there; anything else leaves the screen as it was, keeps the
    // text, and the field says why, naming the range.
    void typedRapidities_data()
    {
        // value is the slider's value after the entry. For rejected rows it is the start value,
        // 0.5 for φ₁ and 0 for φ₂.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ending");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("problem");
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        const auto row = [](const char* name, const char* field, const char* typed, int ending,
                            double value, const char* shown, const char* problem) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromUtf8(typed) << ending
                                << value << QString::fromUtf8(shown) << QString::fromUtf8(problem);
        };
        const char* first = "rapidityText";
        const char* second = "secondRapidityText";
        row("inside", first, "0.35", enter, 0.35, "φ₁ = 0.35", "");
        // The readout's own words and a decimal comma are both accepted.
        row("with its words and a comma", first, "φ₁ = -1,2", tab, -1.2, "φ₁ = -1.20", "");
        // 0.357 is rounded to the slider's step of a hundredth.
        row("rounded to the step", first, "0.357", enter, 0.36, "φ₁ = 0.36", "");
        row("upper end", first, "3", enter, 3.0, "φ₁ = 3.00", "");
        row("lower end", first, "-3.00", tab, -3.0, "φ₁ = -3.00", "");
        row("second rapidity with its words", second, "φ₂ = 0.8", enter, 0.8, "φ₂ = 0.80", "");
        // The typographic minus sign U+2212 counts as a minus.
        row("second rapidity, the minus sign of print", second, "−0.25", tab, -0.25, "φ₂ = -0.25",
            "");
        // The message echoes the number as typed but prints the range with the typographic minus.
        row("above the range", first, "3.5", enter, 0.5, "3.5",
            "3.5 lies outside the rapidities this slider offers, −3.00 to 3.00.");
        row("below the range", second, "φ₂ = -4", tab, 0.0, "φ₂ = -4",
            "-4 lies outside the rapidities this slider offers, −3.00 to 3.00.");
        row("not a number", second, "φ₂ = x", enter, 0.0, "φ₂ = x", "“φ₂ = x” is not a number.");
        row("empty", first, "", enter, 0.5, "",
            "A number is needed: type a rapidity, or press Escape.");
        row("minus infinity", first, "-inf", enter, 0.5, "-inf", "“-inf” is not a finite number.");
        row("too large", second, "-1e400", tab, 0.0, "-1e400",
            "“-1e400” is too large to be a rapidity.");
    }

    void typedRapidities()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, ending);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QFETCH(QString, problem);
        // Clicked on the box, eight pixels in. Turning S″ on makes the screen record include what
        // S″ shows.
        QTest::mouseClick(Find<QCheckBox>("secondFrameCheck"), Qt::LeftButton, {},
                          QPoint(8, Find<QCheckBox>("secondFrameCheck")->height() / 2));
        const QByteArray name = field.toLatin1();
        auto* edit = Find<ReadoutEdit>(name.constData());
        // The slider that pairs with the readout being typed into.
        auto* bar = Find<TrackBar>(field == QLatin1String("rapidityText") ? "rapiditySlider"
                                                                          : "secondRapiditySlider");
        // A record of everything the screen shows, taken before typing, so a rejected entry can be
        // checked to have changed nothing.
        const QStringList before = ScreenRecord(Frame());
        Type(name.constData(), typed, ending);

        QCOMPARE(bar->value(), value);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->isRejected(), !problem.isEmpty());
        QCOMPARE(edit->toolTip(), problem);
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description),
                 problem);
        const QStringList typedRecord = ScreenRecord(Frame());
        if (!problem.isEmpty()) {
            // Only the field itself may differ, since it keeps the typed text and the message.
            QCOMPARE(WithoutWidget(typedRecord, field), WithoutWidget(before, field));
            return;
        }
        // The other rapidity stays at its start value: 0 for φ₂ when typing φ₁, and 0.5 for φ₁
        // when typing φ₂.
        QCOMPARE(Rotations()->state().rapidity + Rotations()->state().secondRapidity,
                 field == QLatin1String("rapidityText") ? value : 0.5 + value);
        // The same value reached by the slider shows the same screen.
        bar->setValue(value == bar->minimum() ? bar->maximum() : bar->minimum());
        QVERIFY(ScreenRecord(Frame()) != typedRecord);
        bar->setValue(value);
        QCOMPARE(ScreenRecord(Frame()), typedRecord);
    }

    // A value being typed outlives a new rapidity, which changes only what S' and S'' see,
    // and is taken afterwards; Escape then puts back nothing but E's own value.
    void pendingEntryOutlivesTheSliders()
    {
        // Ending 0 leaves "2" unconfirmed in the field.
        Type("eventXText", QStringLiteral("2"), 0);
        Find<TrackBar>("rapiditySlider")->setValue(1.0);
        // The slider change must not overwrite the pending text.
        QCOMPARE(Shown("eventXText"), QStringLiteral("2"));
        QTest::keyClick(Find<ReadoutEdit>("eventXText"), Qt::Key_Return);
        QCOMPARE(Shown("eventXText"), QStringLiteral("2.00"));
        QCOMPARE(Rotations()->state().eventE.x, 2.0);

        Type("eventCtText", QStringLiteral("x"), 0);
        // Escape restores E's shown ct and clears the rejection. The entry is dropped, not taken.
        QTest::keyClick(Find<ReadoutEdit>("eventCtText"), Qt::Key_Escape);
        QCOMPARE(Shown("eventCtText"), QStringLiteral("1.50"));
        QVERIFY(!Find<ReadoutEdit>("eventCtText")->isRejected());
    }

    // The keys move E a hundredth at a time through the same rule: 0.07 from the ct axis
    // it stays, one press closer it lands on the axis.
    void keysSnapThroughTheSharedRule()
    {
        auto* e = Find<SelectionPoint>("eventE");
        // Key events reach E only while the window is active, so the test waits for that first.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        e->setFocus(Qt::TabFocusReason);
        // 43 presses move x from 0.50 to 0.07, still outside the snapping distance of the ct axis.
        for (int press = 0; press < 43; ++press)
            QTest::keyClick(e, Qt::Key_Left);
        QCOMPARE(Shown("eventXText"), QStringLiteral("0.07"));
        // One more press proposes 0.06, which the rule snaps onto the axis.
        QTest::keyClick(e, Qt::Key_Left);
        QCOMPARE(Shown("eventXText"), QStringLiteral("0.00"));
        QCOMPARE(Shown("eventCtText"), QStringLiteral("1.50"));
        QCOMPARE(Rotations()->state().eventE.x, 0.0);
        QCOMPARE(At("eventE"), PlotPixelOf(1.5, 0.0));
        // With x = 0: −1.5² = -2.25, ct′ = 1.1276·1.5 = 1.69 and x′ = −0.5211·1.5 = -0.78.
        QCOMPARE(Shown("intervalText"), QStringLiteral("-2.25"));
        QCOMPARE(Shown("eventCtPrimeText"), QStringLiteral("1.69"));
        QCOMPARE(Shown("eventXPrimeText"), QStringLiteral("-0.78"));
        // Shift moves a tenth.
        QTest::keyClick(e, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(Shown("eventCtText"), QStringLiteral("1.60"));
    }

    void checksShowAndHide()
    {
        auto* second = Find<QCheckBox>("secondFrameCheck");
        auto* rotation = Find<QCheckBox>("rotationCheck");
        // At the start S″ is hidden and the circle picture is shown.
        QVERIFY(!second->isChecked());
        QVERIFY(rotation->isChecked());
        QVERIFY(Find<QWidget>("rotationPicture")->isVisible());
        QVERIFY(!Plot()->description().contains(QStringLiteral("S″ drawn")));
        // On the box, where a user aims; the box's widget is wider than its text.
        const auto onBox = [](const QCheckBox* box) { return QPoint(8, box->height() / 2); };
        QTest::mouseClick(second, Qt::LeftButton, {}, onBox(second));
        QVERIFY(second->isChecked());
        QVERIFY(Plot()->description().contains(QStringLiteral("S″ drawn")));
        QTest::mouseClick(rotation, Qt::LeftButton, {}, onBox(rotation));
        QVERIFY(!Find<QWidget>("rotationPicture")->isVisible());
        // A second click brings the picture back, so the checkbox toggles both ways.
        QTest::mouseClick(rotation, Qt::LeftButton, {}, onBox(rotation));
        QVERIFY(Find<QWidget>("rotationPicture")->isVisible());
    }

    // The diagram and E tell a screen reader the numbers the readouts show.
    void describedInWords()
    {
        // At φ₁ = φ₂ = 1 both frames differ from S, so every readout holds a distinct number.
        SlideTo("rapiditySlider", 1.0);
        SlideTo("secondRapiditySlider", 1.0);
        const QString diagram = Plot()->description();
        // The diagram's description must contain each readout's text verbatim.
        for (const char* shown : {"rapidityText", "betaText", "gammaText", "sectorAreaText",
                                  "eventCtPrimeText", "intervalText"})
            QVERIFY2(diagram.contains(Shown(shown)), shown);
        // ct′ = cosh 1·1.5 − sinh 1·0.5 = 1.73 and x′ = cosh 1·0.5 − sinh 1·1.5 = -0.99. The S″
        // values match the "one plus one" rows.
        QCOMPARE(Find<SelectionPoint>("eventE")->description(),
                 QStringLiteral("ct = 1.50, x = 0.50 in S; ct′ = 1.73, x′ = -0.99 in S′; "
                                "ct″ = 3.83, x″ = -3.56 in S″"));
    }

    // Every control a keyboard reaches and every readout has a name a screen reader says.
    void everythingIsNamed()
    {
        // isHidden only reports widgets hidden themselves, so children of a hidden parent still
        // count as focusable here.
        for (QWidget* widget : Frame()->findChildren<QWidget*>()) {
            const bool focusable =
                widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() && !widget->isHidden();
            // Line edits are checked whatever their focus policy, since readouts must be named
            // even when the keyboard skips them.
            const bool readout = qobject_cast<QLineEdit*>(widget) != nullptr;
            if (!focusable && !readout)
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(face);
            // The failure message names the widget by its object name.
            QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
        }
    }

    void keyboardOrderDownTheColumnThenE()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The walk starts at the first slider. Each step records the focused widget, then presses
        // Tab.
        Find<TrackBar>("rapiditySlider")->setFocus(Qt::TabFocusReason);
        QStringList order;
        // Eight steps record eight widgets and press Tab only seven times between them, so eventE
        // is the last widget recorded.
        for (int step = 0; step < 8; ++step) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Each rapidity's readout, which takes a typed rapidity, follows its slider.
        QCOMPARE(order,
                 (QStringList{QStringLiteral("rapiditySlider"), QStringLiteral("rapidityText"),
                              QStringLiteral("secondRapiditySlider"),
                              QStringLiteral("secondRapidityText"),
                              QStringLiteral("secondFrameCheck"), QStringLiteral("eventCtText"),
                              QStringLiteral("eventXText"), QStringLiteral("eventE")}));
    }

    void theoryDocument()
    {
        // The toolbar button that asks for the theory explanation.
        auto* button = Find<QToolButton>("SpeedButton1");
        QCOMPARE(button->toolTip(),
                 QStringLiteral("Explanation of how this simulation works (theory)"));
        // The frame only signals the request. Exactly one signal is expected, and the sink records
        // no opened document.
        QSignalSpy asked(Frame(), &SimulationFrame::explanationRequested);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(asked.count(), 1);
        QVERIFY(sink.opened.isEmpty());
    }

    // A larger window gives the diagram the room; nothing overlaps.
    void layoutFollowsTheSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(1280, 800);
        QTest::newRow("large") << QSize(1920, 1200);
        QTest::newRow("wide and low") << QSize(1700, 810);
    }

    void layoutFollowsTheSize()
    {
        QFETCH(QSize, size);
        // processEvents lets the layout apply the new size before any geometry is read.
        form->resize(size);
        QApplication::processEvents();
        auto* column = Find<QWidget>("Panel1");
        auto* toolBar = Find<QWidget>("ToolBar1");
        // The plot's rectangle in frame coordinates, for comparison with the column and the
        // toolbar.
        const QRect plot(Plot()->mapTo(Frame(), QPoint(0, 0)), Plot()->size());
        QCOMPARE(plot.width(), plot.height());
        // The square plot takes the full height left above the toolbar, less 16 px.
        QCOMPARE(plot.height(), Frame()->height() - toolBar->height() - 16);
        QVERIFY(plot.left() >= column->geometry().right());
        QVERIFY(plot.right() < Frame()->width());
        QCOMPARE(toolBar->geometry().bottom(), Frame()->height() - 1);
        // Direct children only. Each must end above the column's bottom edge, so none is pushed
        // out of view.
        for (QWidget* child : column->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(child->geometry().bottom() < column->height(),
                     qPrintable(child->objectName()));
        // E keeps its coordinates and sits on them.
        QCOMPARE(At("eventE"), PlotPixelOf(1.5, 0.5));
    }

    void reopenedScreenStartsAfresh()
    {
        SlideTo("rapiditySlider", -2.0);
        DragE(PlotPixelOf(-1.0, 2.0));
        // The button is found on the window, not the frame. Clicking it leaves the rotations
        // screen so that OpenScreen builds it again.
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("SpeedButton2")),
                          Qt::LeftButton);
        OpenScreen();
        // The slider, E and the readouts come back at their defaults, not at -2.0 and the dragged
        // position.
        QCOMPARE(Shown("rapidityText"), QStringLiteral("φ₁ = 0.50"));
        QCOMPARE(Shown("eventCtText"), QStringLiteral("1.50"));
        QCOMPARE(Shown("eventXText"), QStringLiteral("0.50"));
    }
};

// Creates the application and runs every slot, with init and cleanup around each one. The moc
// include is needed because the class with Q_OBJECT is declared in this file.
QTEST_MAIN(RotationsScreenTest)
#include "tst_rotationsscreen.moc"
