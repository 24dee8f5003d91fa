// Mouse events go through the window system, as a user's do: the press picks the widget
// under the pointer and the moves reach the point that grabbed the mouse.
#define QTEST_QPA_MOUSE_HANDLING

#include "app/MainWindow.h"
#include "lorentz/LorentzScreen.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"
#include "tests/support/ScreenDriving.h"
#include "tests/support/ScreenPixels.h"
#include "widgets/PlotGrid.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace
{
constexpr int kLorentzRow = 1;

// Which of the state's aids a button switches.
bool AidShown(const spacetime::DiagramAids& aids, const QString& button)
{
    if (button == QLatin1String("showMovingGridButton"))
        return aids.movingGrid;
    if (button == QLatin1String("showHyperbolaeButton"))
        return aids.hyperbolae;
    if (button == QLatin1String("showSimultaneityButton"))
        return aids.simultaneity;
    return aids.lightCones;
}
} // namespace

// The diagram's reading aids on a 600 px plot (O at 300, 300; 100 px a unit) with S' at
// half the speed of light and the start events P = (ct 1, x -2), Q = (ct 2, x -1).
class LorentzOverlaysTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;

    SimulationFrame* Frame() const { return form->currentSimulation(); }
    const LorentzScreen* Lorentz() const { return qobject_cast<const LorentzScreen*>(Frame()); }

    template <typename T>
    T* Find(const char* name) const
    {
        return FindComponent<T>(Frame(), name);
    }
    QToolButton* Button(const QString& name) const
    {
        return Find<QToolButton>(name.toLatin1().constData());
    }
    PlotGrid* Plot() const { return Find<PlotGrid>("PlotGrid1"); }

    void OpenScreen()
    {
        ClickMenuRow(form.get(), kLorentzRow);
        QVERIFY(Lorentz());
        Frame()->resize(Frame()->width(), 600 + 16 + 48);
        QCOMPARE(Plot()->size(), QSize(600, 600));
        Find<TrackBar>("TrackBar3")->setValue(0.5);
    }

    // The window, as the user sees it, grabbed in the plot's pixels.
    QImage PlotImage() const { return GrabOnWindow(Plot()); }
    // The plot as a copied, saved or printed figure draws it, in the plot's pixels.
    QImage FigureImage() const
    {
        QImage image(Plot()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Plot()->PaintFigure(painter);
        return image;
    }

    void Drag(const char* marker, const QPointF& target)
    {
        DragWithMouse(form.get(), Plot(), Find<SelectionPoint>(marker)->position(), target);
    }

    static void Buttons()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QKeySequence>("shortcut");
        const auto row = [](const char* button, const char* name, const char* keys) {
            QTest::newRow(button) << QString::fromLatin1(button) << QString::fromUtf8(name)
                                  << QKeySequence(QString::fromLatin1(keys));
        };
        row("showMovingGridButton", "Show the grid of S′", "Alt+G");
        row("showHyperbolaeButton", "Show invariant hyperbolae", "Alt+H");
        row("showSimultaneityButton", "Show lines of simultaneity", "Alt+S");
        row("showLightConesButton", "Show light cones", "Alt+L");
    }

private Q_SLOTS:
    void init()
    {
        form = std::make_unique<MainWindow>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        OpenScreen();
    }

    void cleanup() { form.reset(); }

    void buttonsStartOff_data() { Buttons(); }

    // Every aid is off at start, named for a screen reader, and its tool tip names the
    // shortcut; a reopened screen starts with all of them off again.
    void buttonsStartOff()
    {
        QFETCH(QString, button);
        QFETCH(QString, accessibleName);
        QFETCH(QKeySequence, shortcut);
        QToolButton* aid = Button(button);
        QVERIFY(aid->isVisible());
        QVERIFY(aid->isCheckable());
        QVERIFY(!aid->isChecked());
        QVERIFY(!AidShown(Lorentz()->state().aids, button));
        QCOMPARE(QAccessible::queryAccessibleInterface(aid)->text(QAccessible::Name),
                 accessibleName);
        QCOMPARE(aid->shortcut(), shortcut);
        QVERIFY(aid->toolTip().contains(shortcut.toString(QKeySequence::NativeText)));
        // The buttons stand in the toolbar, clear of each other and of its other button.
        QVERIFY(aid->parentWidget()->rect().contains(aid->geometry()));
        for (const char* other : {"SpeedButton5", "showMovingGridButton", "showHyperbolaeButton",
                                  "showSimultaneityButton", "showLightConesButton"})
            if (QLatin1String(other) != button)
                QVERIFY(!Find<QToolButton>(other)->geometry().intersects(aid->geometry()));

        QTest::mouseClick(aid, Qt::LeftButton);
        QVERIFY(aid->isChecked());
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("SpeedButton2")),
                          Qt::LeftButton);
        OpenScreen();
        QVERIFY(!Button(button)->isChecked());
        QVERIFY(!AidShown(Lorentz()->state().aids, button));
    }

    void shortcutAndClickToggle_data() { Buttons(); }

    void shortcutAndClickToggle()
    {
        QFETCH(QString, button);
        QFETCH(QKeySequence, shortcut);
        QTest::keySequence(form->windowHandle(), shortcut);
        // A shortcut shows the button pressed for a moment, as a click does, then toggles it.
        QTRY_VERIFY(Button(button)->isChecked());
        QVERIFY(AidShown(Lorentz()->state().aids, button));
        QTest::mouseClick(Button(button), Qt::LeftButton);
        QVERIFY(!Button(button)->isChecked());
        QVERIFY(!AidShown(Lorentz()->state().aids, button));
    }

    // Points each aid draws through, worked out from the geometry with gamma = 1.1547 at
    // beta = 0.5, and that nothing else draws.
    void drawnWhereExpected_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QPointF>>("points");
        // x' = -1 meets the x' axis at gamma (-1, -beta) in (x, ct) and runs along
        // (beta, 1); ct' = -1 meets the ct' axis at gamma (-beta, -1) and runs along (1, beta).
        QTest::newRow("moving grid")
            << QStringLiteral("showMovingGridButton")
            << QList<QPointF>{
                   {184.53, 357.74}, {234.53, 257.74}, {242.26, 415.47}, {342.26, 365.47}};
        // P's interval is +3: its branch crosses the x' axis at x' = -sqrt 3, which is
        // (x -2, ct -1). Q's is -3: its branch crosses the ct' axis at ct' = sqrt 3, which
        // is (x 1, ct 2), and the ct axis at ct = sqrt 3.
        QTest::newRow("hyperbolae") << QStringLiteral("showHyperbolaeButton")
                                    << QList<QPointF>{{100, 400}, {400, 100}, {300, 126.79}};
        // P's line of constant t runs along y = 200; its line of constant t' meets the ct'
        // axis at ct' = 2 gamma, which is (x 4/3, ct 8/3); Q's projection onto the x' axis
        // runs to x' = -2 gamma, which is (x -8/3, ct -4/3), and P's onto the x axis
        // straight down.
        QTest::newRow("simultaneity")
            << QStringLiteral("showSimultaneityButton")
            << QList<QPointF>{{550, 200}, {433.33, 33.33}, {380, 60}, {116.67, 266.67}, {100, 260}};
        // P's cone through (x -2.5, ct 0.5) and (x -1.5, ct 0.5), Q's through (x 1.5, ct -0.5).
        QTest::newRow("light cones") << QStringLiteral("showLightConesButton")
                                     << QList<QPointF>{{50, 250}, {150, 250}, {450, 350}};
    }

    void drawnWhereExpected()
    {
        QFETCH(QString, button);
        QFETCH(QList<QPointF>, points);
        const QImage off = PlotImage();
        const QImage figureOff = FigureImage();
        QTest::mouseClick(Button(button), Qt::LeftButton);
        const QImage on = PlotImage();
        const QImage figureOn = FigureImage();
        for (const QPointF& point : points) {
            QVERIFY2(
                ChangedNear(on, off, point),
                qPrintable(
                    QStringLiteral("nothing drawn near %1, %2").arg(point.x()).arg(point.y())));
            // A figure taken out of the program shows the aid as the screen does.
            QVERIFY2(ChangedNear(figureOn, figureOff, point),
                     qPrintable(QStringLiteral("the figure lacks the aid near %1, %2")
                                    .arg(point.x())
                                    .arg(point.y())));
        }
        // Off again, the diagram is exactly as before.
        QTest::mouseClick(Button(button), Qt::LeftButton);
        QCOMPARE(PixelDifferences(PlotImage(), off), QString());
    }

    // A screen reader hears which aids the diagram shows, and nothing of them when none is.
    void describedToScreenReaders()
    {
        QVERIFY(!Plot()->description().contains(QStringLiteral("Also drawn")));
        QTest::mouseClick(Button(QStringLiteral("showMovingGridButton")), Qt::LeftButton);
        QTest::mouseClick(Button(QStringLiteral("showLightConesButton")), Qt::LeftButton);
        QVERIFY(Plot()->description().endsWith(
            QStringLiteral("Also drawn: the grid of S′, lines x′ and t′ of whole units; the "
                           "light cones of P and Q.")));
    }

    // The aids follow the velocity and the events.
    void aidsFollowTheDiagram()
    {
        QTest::mouseClick(Button(QStringLiteral("showLightConesButton")), Qt::LeftButton);
        const QImage before = PlotImage();
        Drag("SP1", QPointF(100, 300));
        // P = (x -2, ct 0): its cone now crosses (x -1.5, ct -0.5), its old one no more.
        const QImage after = PlotImage();
        QVERIFY(ChangedNear(after, before, QPointF(150, 350)));
        QCOMPARE(Lorentz()->state().eventP.ct, 0.0);
    }

    // The cones and hyperbolae are kept with the grid's picture: after any change, the
    // window shows what a picture made afresh shows.
    void keptAidsFollowEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("P dragged") << QStringLiteral("drag");
        QTest::newRow("velocity") << QStringLiteral("velocity");
        QTest::newRow("hyperbolae off") << QStringLiteral("hyperbolae off");
    }

    void keptAidsFollowEveryChange()
    {
        QFETCH(QString, change);
        for (const char* aid :
             {"showHyperbolaeButton", "showLightConesButton", "showSimultaneityButton"})
            QTest::mouseClick(Button(QLatin1String(aid)), Qt::LeftButton);
        const QImage before = PlotImage();
        if (change == QLatin1String("drag"))
            Drag("SP1", QPointF(100, 300));
        else if (change == QLatin1String("velocity"))
            Find<TrackBar>("TrackBar3")->setValue(-0.3);
        else
            QTest::mouseClick(Button(QStringLiteral("showHyperbolaeButton")), Qt::LeftButton);
        const QImage shown = PlotImage();
        QVERIFY(PixelDifferences(shown, before) != QString());
        Plot()->refreshFixedDrawing();
        QCOMPARE(PixelDifferences(PlotImage(), shown), QString());
    }

    // With S' gridded, a dragged event also snaps onto the ct' axis (x = ct / 2); without,
    // it lands on the hundredth dragged to.
    void dragSnapsOntoMovingAxesWithTheGrid_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("ct");
        QTest::newRow("ct' axis, grid on") << true << QPointF(404, 100) << "1.00"
                                           << "2.00";
        QTest::newRow("ct' axis, grid off") << false << QPointF(404, 100) << "1.04"
                                            << "2.00";
        QTest::newRow("x' axis, grid on") << true << QPointF(500, 205) << "2.00"
                                          << "1.00";
        QTest::newRow("x' axis, grid off") << false << QPointF(500, 205) << "2.00"
                                           << "0.95";
    }

    void dragSnapsOntoMovingAxesWithTheGrid()
    {
        QFETCH(bool, grid);
        QFETCH(QPointF, target);
        QFETCH(QString, x);
        QFETCH(QString, ct);
        if (grid)
            QTest::mouseClick(Button(QStringLiteral("showMovingGridButton")), Qt::LeftButton);
        Drag("SP1", target);
        QCOMPARE(Find<QLineEdit>("Edit5")->text(), x);
        QCOMPARE(Find<QLineEdit>("Edit6")->text(), ct);
    }
};

QTEST_MAIN(LorentzOverlaysTest)
#include "tst_lorentzoverlays.moc"
