// Mouse events go through the window system, as a user's do.
#define QTEST_QPA_MOUSE_HANDLING

#include "app/MainWindow.h"
#include "rotations/RotationsScreen.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"
#include "tests/support/ScreenDriving.h"
#include "tests/support/ScreenPixels.h"
#include "widgets/PlotGrid.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAccessible>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace
{
constexpr int kRotationsRow = 4;
} // namespace

// The reading aids of the rotations diagram at the start, phi1 = 0.50 (beta = 0.4621,
// gamma = 1.1276) and E = (ct 1.50, x 0.50). The diagram always draws E's hyperbola, so it
// has no button for hyperbolae.
class RotationsOverlaysTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;

    SimulationFrame* Frame() const { return form->currentSimulation(); }
    const RotationsScreen* Rotations() const
    {
        return qobject_cast<const RotationsScreen*>(Frame());
    }
    QToolButton* Button(const QString& name) const
    {
        return FindComponent<QToolButton>(Frame(), name.toLatin1().constData());
    }
    PlotGrid* Plot() const { return FindComponent<PlotGrid>(Frame(), "rotationDiagram"); }
    QPointF Origin() const
    {
        return FindComponent<SelectionPoint>(Frame(), "originPoint")->position();
    }
    QImage PlotImage() const { return GrabOnWindow(Plot()); }

private Q_SLOTS:
    void init()
    {
        form = std::make_unique<MainWindow>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        ClickMenuRow(form.get(), kRotationsRow);
        QVERIFY(Rotations());
    }

    void cleanup() { form.reset(); }

    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("grid") << QStringLiteral("showMovingGridButton")
                              << QStringLiteral("Show the grid of S′")
                              << QKeySequence(QStringLiteral("Alt+G"));
        QTest::newRow("simultaneity") << QStringLiteral("showSimultaneityButton")
                                      << QStringLiteral("Show lines of simultaneity")
                                      << QKeySequence(QStringLiteral("Alt+S"));
        QTest::newRow("light cones")
            << QStringLiteral("showLightConesButton") << QStringLiteral("Show light cones")
            << QKeySequence(QStringLiteral("Alt+L"));
    }

    // Off at start, named, toggled by the shortcut and by a click.
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(QString, accessibleName);
        QFETCH(QKeySequence, shortcut);
        QToolButton* aid = Button(button);
        QVERIFY(aid->isVisible());
        QVERIFY(!aid->isChecked());
        QCOMPARE(QAccessible::queryAccessibleInterface(aid)->text(QAccessible::Name),
                 accessibleName);
        QVERIFY(aid->toolTip().contains(shortcut.toString(QKeySequence::NativeText)));
        QTest::keySequence(form->windowHandle(), shortcut);
        QTRY_VERIFY(aid->isChecked());
        QTest::mouseClick(aid, Qt::LeftButton);
        QVERIFY(!aid->isChecked());
        QVERIFY(!Rotations()->state().aids.any());
        QVERIFY(Frame()->findChild<QToolButton*>(QStringLiteral("showHyperbolaeButton")) ==
                nullptr);
    }

    // Points each aid draws through, relative to O in units (x, ct), worked out from the
    // geometry; toggled off again, the diagram is as before.
    void drawnWhereExpected_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QPointF>>("points");
        // x' = -1 runs from gamma (-1, -beta) along (beta, 1); ct' = -1 from
        // gamma (-beta, -1) along (1, beta).
        QTest::newRow("moving grid")
            << QStringLiteral("showMovingGridButton")
            << QList<QPointF>{{-1.1276, -0.5211}, {-0.6655, 0.4789}, {0.4789, -0.6655}};
        // t = 1.5 across the plot, t' = ct'_E along the x' axis' direction, E straight
        // down onto the x axis.
        QTest::newRow("simultaneity") << QStringLiteral("showSimultaneityButton")
                                      << QList<QPointF>{{-2.2, 1.5}, {2.0, 2.1932}, {0.5, 0.75}};
        QTest::newRow("light cone")
            << QStringLiteral("showLightConesButton") << QList<QPointF>{{-1.5, -0.5}, {2.5, -0.5}};
    }

    void drawnWhereExpected()
    {
        QFETCH(QString, button);
        QFETCH(QList<QPointF>, points);
        const QImage off = PlotImage();
        QTest::mouseClick(Button(button), Qt::LeftButton);
        const QImage on = PlotImage();
        for (const QPointF& unit : points) {
            const QPointF pixel = Origin() + QPointF(unit.x(), -unit.y()) * 100.0;
            QVERIFY2(
                ChangedNear(on, off, pixel),
                qPrintable(
                    QStringLiteral("nothing drawn near x %1, ct %2").arg(unit.x()).arg(unit.y())));
        }
        QTest::mouseClick(Button(button), Qt::LeftButton);
        QCOMPARE(PixelDifferences(PlotImage(), off), QString());
    }

    // The hyperbolae, E's among them, are kept with the grid's picture: after E moves or
    // the rapidity changes, the window shows what a picture made afresh shows.
    void keptDrawingFollowsE_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("E dragged") << QStringLiteral("drag");
        QTest::newRow("rapidity") << QStringLiteral("rapidity");
    }

    void keptDrawingFollowsE()
    {
        QFETCH(QString, change);
        const QImage before = PlotImage();
        if (change == QLatin1String("drag"))
            DragWithMouse(form.get(), Plot(),
                          FindComponent<SelectionPoint>(Frame(), "eventE")->position(),
                          Origin() + QPointF(150, -50));
        else
            FindComponent<TrackBar>(Frame(), "rapiditySlider")->setValue(-1.2);
        const QImage shown = PlotImage();
        QVERIFY(PixelDifferences(shown, before) != QString());
        Plot()->refreshFixedDrawing();
        QCOMPARE(PixelDifferences(PlotImage(), shown), QString());
    }
};

QTEST_MAIN(RotationsOverlaysTest)
#include "tst_rotationsoverlays.moc"
