/*
 * Checks the zoom feature from two ends: the Zoom functions that parse a --zoom percentage, find
 * the largest percentage that fits a screen and split it between Qt's scale factor and the view,
 * and the ZoomedWindow that shows a MainWindow scaled inside a view. The data rows are consistent
 * with a 1280 x 800 design plus 8 pixels of border and 30 of title bar, with the smaller of the
 * two ratios floored to a whole percent and held between 50 and a ceiling. Each window test builds
 * a fresh MainWindow, shows it zoomed and waits until it is exposed. It then checks placement
 * through mapFromContent, which turns content rectangles into window coordinates. Other tests
 * check that clicks, keys, titles and child windows pass through the zoom.
 */
#include "app/MainWindow.h"
#include "app/Zoom.h"
#include "app/ZoomedWindow.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace
{
// A common projector, with room for a title bar: the smallest screen the program fits.
constexpr QSize kProjector{1024, 768};
} // namespace

class ZoomTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both ends of the 50 to 300 range are accepted, and a trailing percent sign and surrounding
    // spaces are tolerated; values out of range, fractions, words and empty text are refused.
    void parsePercent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("percent"); // 0: refused
        QTest::newRow("smallest") << "50" << 50;
        QTest::newRow("largest") << "300" << 300;
        QTest::newRow("with a percent sign") << "150%" << 150;
        QTest::newRow("spaces round it") << " 80 " << 80;
        QTest::newRow("too small") << "49" << 0;
        QTest::newRow("too large") << "301" << 0;
        QTest::newRow("a fraction") << "12.5" << 0;
        QTest::newRow("not a number") << "big" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-100" << 0;
    }

    void parsePercent()
    {
        QFETCH(QString, text);
        QFETCH(int, percent);
        QString error;
        const std::optional<int> parsed = Zoom::ParsePercent(text, &error);
        // A refusal must come with exactly one message, which quotes the text as given, spaces
        // included.
        if (percent == 0) {
            QVERIFY(!parsed);
            QCOMPARE(error, QStringLiteral("--zoom takes a whole percentage from 50 to 300, "
                                           "not \"%1\".")
                                .arg(text));
        } else {
            QCOMPARE(parsed, std::optional<int>(percent));
            // A successful parse must leave the error string empty.
            QVERIFY(error.isEmpty());
        }
    }

    void fittingPercent_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("ceiling");
        // 1024 pixels of design and two borders are more than a projector's 1024.
        QTest::newRow("projector, by width") << kProjector << 79 << 100;
        // (1366 - 8) / 1280 is above 1, but (768 - 30) / 800 = 0.9225, so here the height limits
        // the zoom to 92.
        QTest::newRow("school laptop, by height") << QSize(1366, 768) << 92 << 100;
        QTest::newRow("design size in a frame") << QSize(1288, 830) << 100 << 100;
        // One pixel short in either direction already drops below 100, so the result is floored,
        // not rounded: (829 - 30) / 800 = 0.99875 gives 99.
        QTest::newRow("one row short of that") << QSize(1288, 829) << 99 << 100;
        QTest::newRow("one column short of that") << QSize(1287, 830) << 99 << 100;
        QTest::newRow("wide screen") << QSize(1920, 1200) << 100 << 100;
        QTest::newRow("half a wide screen") << QSize(960, 1080) << 74 << 100;
        // 400 x 300 would fit only about 30 %, but the result is never below 50.
        QTest::newRow("tiny, held at the smallest zoom") << QSize(400, 300) << 50 << 100;
        // With a higher ceiling the screen limits again: the width allows (1920 - 8) / 1280, about
        // 149, and the height (1080 - 30) / 800 = 1.3125, so 131.
        QTest::newRow("full HD, up to 150") << QSize(1920, 1080) << 131 << 150;
        QTest::newRow("wide screen, up to 300") << QSize(1920, 1200) << 146 << 300;
        // Both ratios exceed 150 here, so the ceiling itself is returned.
        QTest::newRow("4K, up to 150") << QSize(3840, 2160) << 150 << 150;
    }

    void fittingPercent()
    {
        QFETCH(QSize, available);
        QFETCH(int, percent);
        QFETCH(int, ceiling);
        QCOMPARE(Zoom::FittingPercent(available, ceiling), percent);
    }

    // The zoom asked for, as far as it fits, and what draws it: Qt's scale factor above
    // 100 %, the view below.
    void choose_data()
    {
        QTest::addColumn<int>("requested"); // 0: no --zoom
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("scaledByQt");
        QTest::addColumn<bool>("lowered");
        QTest::newRow("no zoom, fits") << 0 << QSize(1920, 1080) << 100 << 100 << false;
        // Without --zoom nothing counts as lowered, even when the fit falls below 100.
        QTest::newRow("no zoom, projector") << 0 << kProjector << 79 << 100 << false;
        QTest::newRow("150, fits") << 150 << QSize(2560, 1440) << 150 << 150 << false;
        // Above 100 the whole percentage goes to Qt's scale factor, leaving the view a scale of
        // 131 / 131 = 1.
        QTest::newRow("150 on full HD") << 150 << QSize(1920, 1080) << 131 << 131 << true;
        // Below 100 Qt stays at 100 and the view draws 92 / 100 = 0.92; it is lowered because 92
        // is less than the 150 asked.
        QTest::newRow("150 on a laptop") << 150 << QSize(1366, 768) << 92 << 100 << true;
        QTest::newRow("100 on a projector") << 100 << kProjector << 79 << 100 << true;
        QTest::newRow("80, fits") << 80 << QSize(1920, 1080) << 80 << 100 << false;
        // Asking for the minimum on a screen too small for it is not lowered, since the result
        // equals the request.
        QTest::newRow("50 on a tiny screen") << 50 << QSize(400, 300) << 50 << 100 << false;
    }

    void choose()
    {
        QFETCH(int, requested);
        QFETCH(QSize, available);
        QFETCH(int, percent);
        QFETCH(int, scaledByQt);
        QFETCH(bool, lowered);
        const Zoom::Choice choice =
            Zoom::Choose(requested ? std::optional<int>(requested) : std::nullopt, available);
        QCOMPARE(choice.percent, percent);
        QCOMPARE(choice.scaledByQt, scaledByQt);
        QCOMPARE(choice.lowered, lowered);
        // The view's share is whatever Qt's factor leaves over, so the two multiply back to the
        // chosen percent.
        QCOMPARE(choice.viewScale(), percent / double(scaledByQt));
    }

    void loweredNotice()
    {
        const Zoom::Choice choice = Zoom::Choose(150, QSize(1920, 1080));
        // The notice names both the requested and the granted percent; 131 is what Choose finds
        // for 1920 x 1080.
        QCOMPARE(Zoom::LoweredNotice(150, choice),
                 QStringLiteral("--zoom 150 does not fit this screen; zooming to 131 % instead."));
    }

    // On a projector, each screen, zoomed to fit, shows every named control and readout
    // whole inside the window, and no two readouts on top of each other.
    void everyScreenFitsProjector_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char* screen :
             {"home", "information", "lorentz", "momentum", "doppler", "rotations"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

    void everyScreenFitsProjector()
    {
        QFETCH(QString, screen);
        auto* form = new MainWindow;
        // With its default ceiling FittingPercent gives 79 for the projector, so the content is
        // drawn at 0.79.
        ZoomedWindow window(form, Zoom::FittingPercent(kProjector) / 100.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The home row opens nothing and checks the window as first shown.
        if (screen == QLatin1String("information"))
            form->showInformation();
        else if (screen == QLatin1String("lorentz"))
            form->openScreen(QStringLiteral("lorentz"));
        else if (screen == QLatin1String("momentum"))
            form->openScreen(QStringLiteral("momentum"));
        else if (screen == QLatin1String("doppler"))
            form->openScreen(QStringLiteral("doppler"));
        else if (screen == QLatin1String("rotations"))
            form->openScreen(QStringLiteral("rotations"));
        const bool simulation =
            screen != QLatin1String("home") && screen != QLatin1String("information");
        // Only the four simulation screens set a current simulation; home and information must
        // leave it null.
        QCOMPARE(form->currentSimulation() != nullptr, simulation);
        // Runs pending events so that layout and resizes have settled before any geometry is read.
        QCoreApplication::processEvents();

        QVERIFY(window.width() <= kProjector.width() - Zoom::kBorderAllowance);
        QVERIFY(window.height() <= kProjector.height() - Zoom::kTitleBarAllowance);
        int seen = 0;
        QList<QWidget*> readouts;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            // Unnamed widgets and Qt's own qt_-prefixed children are not the program's controls.
            if (!widget->isVisible() || name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            ++seen;
            // Each widget's own rectangle is mapped through the zoom into window coordinates and
            // must lie wholly inside.
            const QRect shown = window.mapFromContent(widget, widget->rect());
            QVERIFY2(window.rect().contains(shown),
                     qPrintable(QStringLiteral("%1 at (%2, %3, %4 x %5)")
                                    .arg(name)
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
            // Line edits and plain-text edits count as readouts for the overlap check below.
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
                readouts.append(widget);
        }
        // Keeps the check from passing vacuously when few named widgets are visible.
        QVERIFY(seen > 5);
        // Each pair is compared once, j always after i.
        for (qsizetype i = 0; i < readouts.size(); ++i)
            for (qsizetype j = i + 1; j < readouts.size(); ++j) {
                // Compared unzoomed: the zoom is uniform, and there no rounding blurs edges.
                const QRect one(readouts[i]->mapTo(form, QPoint()), readouts[i]->size());
                const QRect other(readouts[j]->mapTo(form, QPoint()), readouts[j]->size());
                QVERIFY2(!one.intersects(other),
                         qPrintable(readouts[i]->objectName() + QStringLiteral(" and ") +
                                    readouts[j]->objectName()));
            }
    }

    // The window's size sets the zoom in force and the content's own size: smaller than the
    // design at the chosen zoom, the zoom gives way; larger, the content grows.
    void windowSizeSetsZoomAndContent_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("content");
        // A window at 0.8 starts at 1024 x 640, exactly the 1280 x 800 design at that zoom.
        QTest::newRow("as opened")
            << QSize(1024, 640) << QSize(1024, 640) << 0.8 << QSize(1280, 800);
        // 960 / 1280 = 0.75 sets the zoom, and the height then holds 1080 / 0.75 = 1440 content
        // rows.
        QTest::newRow("half a wide screen")
            << QSize(960, 1080) << QSize(960, 1080) << 0.75 << QSize(1280, 1440);
        QTest::newRow("smaller still")
            << QSize(800, 500) << QSize(800, 500) << 0.625 << QSize(1280, 800);
        // The window will not shrink below half the design, 640 x 400, whatever is asked.
        QTest::newRow("below the smallest zoom")
            << QSize(400, 300) << QSize(640, 400) << 0.5 << QSize(1280, 800);
        // Larger than 0.8 of the design, the zoom stays at 0.8 and the content grows to 1600 / 0.8
        // = 2000 by 1000 / 0.8 = 1250.
        QTest::newRow("larger") << QSize(1600, 1000) << QSize(1600, 1000) << 0.8
                                << QSize(2000, 1250);
        // Not a whole number of the content's units: the content stops short of the last
        // fraction of a pixel rather than reach past the window.
        QTest::newRow("a fraction over")
            << QSize(1023, 640) << QSize(1023, 640) << 1023 / 1280.0 << QSize(1280, 800);
    }

    void windowSizeSetsZoomAndContent()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, size);
        QFETCH(double, zoom);
        QFETCH(QSize, content);
        auto* form = new MainWindow;
        ZoomedWindow window(form, 0.8);
        // Before it is shown, the window is sized to the design times the given zoom: 1280 x 800 x
        // 0.8.
        QCOMPARE(window.size(), QSize(1024, 640));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(asked);
        // Polled, because the resize settles through events and the minimum size may replace what
        // was asked.
        QTRY_COMPARE(window.size(), size);
        QCOMPARE(window.effectiveZoom(), zoom);
        QCOMPARE(form->size(), content);
        // The content's bottom-right corner is the window's.
        const QRect corner =
            window.mapFromContent(form, QRect(form->rect().bottomRight(), QSize(1, 1)));
        // One pixel of slack allows for rounding at a fractional zoom.
        QVERIFY(qAbs(corner.right() - (size.width() - 1)) <= 1);
        QVERIFY(qAbs(corner.bottom() - (size.height() - 1)) <= 1);
        QVERIFY(window.rect().contains(window.mapFromContent(form, form->rect())));
    }

    // A click lands on what is drawn under it, and the keyboard reaches the content.
    void inputReachesZoomedContent()
    {
        auto* form = new MainWindow;
        ZoomedWindow window(form, 0.8);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Item 1 must open the Lorentz simulation, so the click is aimed at the centre of that row
        // as drawn in the window.
        auto* menu = FindComponent<QListWidget>(form, "ListBox2");
        const QRect row =
            window.mapFromContent(menu->viewport(), menu->visualItemRect(menu->item(1)));
        // The click goes to the view's viewport, where the zoomed picture takes mouse input, not
        // to the content.
        QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, row.center());
        QTRY_VERIFY(form->currentSimulation() != nullptr);
        QCOMPARE(form->currentSimulation()->objectName(),
                 QStringLiteral("FrameLorentztransformations"));

        // Going home first lets the information panel open from the starting screen.
        form->goHome();
        form->showInformation();
        auto* information = FindComponent<QWidget>(form, "Panel2");
        QVERIFY(information->isVisible());
        // The key goes to the outer window, and Escape must reach the content and hide the panel.
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(information->isHidden());
    }

    // A window opened from inside the zoomed content is a window of its own at its usual
    // size, not a picture in the view: above the zoomed window, a dialog in its middle.
    void openedWindowsAreWindows_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"dialog", "message box", "menu", "tool tip"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void openedWindowsAreWindows()
    {
        QFETCH(QString, kind);
        auto* form = new MainWindow;
        // Small enough for the screen, the offscreen platform's small one at a pixel ratio of
        // 2 too, so that nothing opened in its middle has to be moved onto it.
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        // Each term caps the zoom: at most half size, and no wider or taller than the screen
        // allows for twice the design.
        ZoomedWindow window(form,
                            std::min({0.5, screen.width() / 2560.0, screen.height() / 1600.0}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* inside = FindComponent<QWidget>(form, "ListBox2");
        // A global point inside the zoomed content, where the menu and the tool tip are opened.
        const QPoint at = inside->mapToGlobal(QPoint(10, 10));
        QWidget* opened = nullptr;
        if (kind == QLatin1String("dialog")) {
            auto* dialog = new QDialog(inside);
            dialog->resize(200, 100);
            dialog->show();
            opened = dialog;
        } else if (kind == QLatin1String("message box")) {
            auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Save Image"),
                                        QStringLiteral("The image could not be saved."),
                                        QMessageBox::Ok, inside);
            box->show();
            opened = box;
        } else if (kind == QLatin1String("menu")) {
            auto* menu = new QMenu(inside);
            menu->addAction(QStringLiteral("Copy Image"));
            menu->popup(at);
            opened = menu;
        } else {
            QToolTip::showText(at, QStringLiteral("Not a number"), inside);
            // The tool tip appears through events, so the test waits for it and then finds it as a
            // visible top-level widget of type ToolTip.
            QTRY_VERIFY(QToolTip::isVisible());
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowType() == Qt::ToolTip && top->isVisible())
                    opened = top;
        }
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        QVERIFY(opened->isWindow());
        // No graphics proxy means the widget was not embedded in the view's scene.
        QVERIFY(!opened->graphicsProxyWidget());
        // The scene still holds a single item, so nothing opened was added to it.
        QCOMPARE(window.scene()->items().size(), 1);
        // The opened native window belongs above the zoomed window as its transient child.
        QCOMPARE(opened->windowHandle()->transientParent(), window.windowHandle());
        if (qobject_cast<QDialog*>(opened)) {
            const QPoint offCentre =
                opened->frameGeometry().center() - window.frameGeometry().center();
            // Two pixels of difference are allowed either way.
            QVERIFY2(qAbs(offCentre.x()) <= 2 && qAbs(offCentre.y()) <= 2,
                     qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        } else if (kind == QLatin1String("menu")) {
            // A menu opens exactly at the requested global point.
            QCOMPARE(opened->pos(), at);
        }
        opened->close();
    }

    void titleFollowsContent()
    {
        auto* form = new MainWindow;
        ZoomedWindow window(form, 0.8);
        // The outer window takes the content's title when it is created and again whenever the
        // title changes.
        QCOMPARE(window.windowTitle(), form->windowTitle());
        form->setWindowTitle(QStringLiteral("Another title"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Another title"));
    }
};

QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
