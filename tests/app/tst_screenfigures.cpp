// Every diagram, picture and chart of every screen offers copy, save and print, from its
// context menu and its shortcuts, and what it copies and saves is the figure as shown.
#include "app/MainWindow.h"
#include "figures/FigureActions.h"
#include "screen/SimulationFrame.h"
#include "tests/support/ScreenDriving.h"
#include "widgets/PlotGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{
// Opens the screen of the home menu's row `row`, as a click on it does.
SimulationFrame* OpenScreen(MainWindow& form, int row)
{
    // Clicks at the centre of the row's visual rectangle, so the row must be in view; the opened
    // screen is then read back from the window rather than from the click itself.
    auto* menu = form.findChild<QListWidget*>(QStringLiteral("ListBox2"));
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                      menu->visualItemRect(menu->item(row)).center());
    return form.currentSimulation();
}

} // namespace

// Each test builds its own MainWindow and opens a screen from the home menu, so no figure's state
// carries over from one test or data row to the next.
class ScreenFiguresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names the home menu row of a screen, the object name of the figure widget to check
    // on it, and the button that brings that figure into view.
    void everyFigureOffersCopySaveAndPrint_data()
    {
        QTest::addColumn<int>("menuRow");
        QTest::addColumn<QString>("figure");
        // The control that brings the figure into view, when it is not shown at the start.
        QTest::addColumn<QString>("showWith");
        QTest::newRow("Lorentz diagram") << 1 << "PlotGrid1"
                                         << "";
        // The momentum screen (row 2) holds seven charts; Chart2 is the one seen when the screen
        // opens, and each other chart comes into view through its own radio button.
        QTest::newRow("photon chart") << 2 << "Chart1"
                                      << "RadioButton7";
        QTest::newRow("electron chart") << 2 << "Chart2"
                                        << "";
        QTest::newRow("proton chart") << 2 << "Chart3"
                                      << "RadioButton3";
        QTest::newRow("neutron chart") << 2 << "Chart4"
                                       << "RadioButton4";
        QTest::newRow("alpha particle chart") << 2 << "Chart5"
                                              << "RadioButton5";
        QTest::newRow("1 kg object chart") << 2 << "Chart6"
                                           << "RadioButton6";
        QTest::newRow("Sun chart") << 2 << "Chart7"
                                   << "RadioButton1";
        QTest::newRow("Doppler waves") << 3 << "wavePicture"
                                       << "";
        QTest::newRow("Doppler chart") << 3 << "dopplerChart"
                                       << "";
        QTest::newRow("rotations diagram") << 4 << "rotationDiagram"
                                           << "";
        QTest::newRow("rotations circle") << 4 << "rotationPicture"
                                          << "";
    }

    // For one figure: it must be visible, carry its three actions with their standard shortcuts,
    // list them first in its context menu, copy a varied image of its whole area, and save an SVG
    // whose view box matches that area.
    void everyFigureOffersCopySaveAndPrint()
    {
        QFETCH(int, menuRow);
        QFETCH(QString, figure);
        QFETCH(QString, showWith);
        MainWindow form;
        form.resize(1600, 1000);
        form.show();
        // Clicks, mapTo and visibility checks below need a shown, laid-out window, so the test
        // waits for it to be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* menu = form.findChild<QListWidget*>(QStringLiteral("ListBox2"));
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(menuRow)).center());
        SimulationFrame* frame = form.currentSimulation();
        QVERIFY(frame);
        if (auto* button = frame->findChild<QAbstractButton*>(showWith))
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        auto* shown = frame->findChild<QWidget*>(figure);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());

        // The object name and standard key each figure action must carry; the loop below looks
        // each one up by that name.
        const std::pair<const char*, QKeySequence::StandardKey> expected[] = {
            {"copyImageAction", QKeySequence::Copy},
            {"saveImageAction", QKeySequence::Save},
            {"printAction", QKeySequence::Print}};
        for (const auto& [name, key] : expected) {
            auto* action = shown->findChild<QAction*>(QLatin1String(name));
            // The action must be a child of the figure and also added to its actions list. A
            // shortcut only fires for an action added to a widget, and a context menu built from
            // actions() lists only those.
            QVERIFY2(action && shown->actions().contains(action), name);
            QCOMPARE(action->shortcut(), QKeySequence(key));
            // With WidgetWithChildrenShortcut, the key only works while focus is in the figure or
            // one of its children, so figures on one screen do not compete for the same key.
            QCOMPARE(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        }

        // The right button on the figure, as the window receives it, opens its menu.
        const QPoint inside = shown->mapTo(&form, QPoint(shown->width() / 3, shown->height() / 3));
        // Sent to the window handle rather than to the widget, the click goes through normal event
        // delivery, so the widget under the point gets it as it would a real click.
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, inside);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        // The figure's three actions, then, apart, the screen's link to the view it shows.
        QCOMPARE(popup->actions().size(), 5);
        // Entries 0 to 2 are the figure's; only the first, the separator at index 3 and the last
        // are pinned here.
        QCOMPARE(popup->actions().first()->objectName(), QStringLiteral("copyImageAction"));
        QVERIFY(popup->actions().at(3)->isSeparator());
        QCOMPARE(popup->actions().last(), frame->copyLinkAction());
        // Closed so the popup no longer grabs mouse and keyboard input for the rest of the test.
        popup->close();

        FigureActions* actions = FigureActions::Of(shown);
        QVERIFY(actions);
        // Cleared first, so an image left on the clipboard by an earlier row cannot pass the size
        // and variety checks.
        QGuiApplication::clipboard()->clear();
        actions->copyAction()->trigger();
        const QImage copy = QGuiApplication::clipboard()->image();
        // A plot's copy also holds the labels standing past its border.
        const QRect area = actions->Area();
        QVERIFY(area.contains(shown->rect()));
        // The copy is drawn at twice the device resolution of the whole area. For example, an area
        // of 420×330 at ratio 1 gives 840×660 pixels, and 1680×1320 at ratio 2.
        QCOMPARE(copy.size(), area.size() * shown->devicePixelRatioF() * 2);
        const QImage flat = copy.convertToFormat(QImage::Format_ARGB32);
        bool varied = false;
        // Samples every third pixel in both directions and stops at the first one that differs
        // from the top-left pixel, so an image of a single colour fails. An 840×660 copy takes at
        // most 280×220 samples.
        for (int y = 0; y < flat.height() && !varied; y += 3)
            for (int x = 0; x < flat.width() && !varied; x += 3)
                varied = flat.pixel(x, y) != flat.pixel(0, 0);
        QVERIFY(varied);

        // The temporary folder and the saved file are removed when `folder` goes out of scope at
        // the end of the test.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("figure.svg"));
        QString failure;
        QVERIFY2(actions->SaveTo(path, &failure), qPrintable(failure));
        QSvgRenderer drawing(path);
        QVERIFY(drawing.isValid());
        // The SVG view box is in logical units: unlike the copy, its size is the area's size with
        // neither the pixel ratio nor the doubling applied.
        QCOMPARE(drawing.viewBox().size(), area.size());
    }

    // A saved drawing of a diagram is cut at the diagram's border as its image is: the aids'
    // hyperbolae, lines of simultaneity and grid, and the rotation diagram's own curves,
    // run on past the border in the diagram's geometry.
    void savedDrawingIsCutAtTheBorder_data()
    {
        QTest::addColumn<int>("menuRow");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("aids");
        const QString grid = QStringLiteral("showMovingGridButton");
        const QString hyperbolae = QStringLiteral("showHyperbolaeButton");
        const QString simultaneity = QStringLiteral("showSimultaneityButton");
        const QString lightCones = QStringLiteral("showLightConesButton");
        // Each row gives a slider and the value to set on it, plus the aid buttons to switch on;
        // the negative value sets a motion in the opposite direction.
        QTest::newRow("Lorentz diagram, every aid")
            << 1 << "PlotGrid1"
            << "TrackBar3" << 0.6 << QStringList{grid, hyperbolae, simultaneity, lightCones};
        QTest::newRow("Lorentz diagram, moving away")
            << 1 << "PlotGrid1"
            << "TrackBar3" << -0.8 << QStringList{grid, hyperbolae, simultaneity};
        QTest::newRow("rotations diagram, every aid")
            << 4 << "rotationDiagram"
            << "rapiditySlider" << 1.2 << QStringList{grid, simultaneity, lightCones};
    }

    void savedDrawingIsCutAtTheBorder()
    {
        QFETCH(int, menuRow);
        QFETCH(QString, figure);
        QFETCH(QString, slider);
        QFETCH(double, value);
        QFETCH(QStringList, aids);
        MainWindow form;
        form.resize(1600, 1000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        SimulationFrame* frame = OpenScreen(form, menuRow);
        QVERIFY(frame);
        // The value is set through the property system, so any slider class with a "value"
        // property takes it without the test knowing the class.
        frame->findChild<QWidget*>(slider)->setProperty("value", value);
        for (const QString& aid : aids) {
            auto* button = frame->findChild<QAbstractButton*>(aid);
            QVERIFY2(button, qPrintable(aid));
            QTest::mouseClick(button, Qt::LeftButton);
            // The click must leave each aid checked, so every aid listed must start unchecked on a
            // freshly opened screen.
            QVERIFY(button->isChecked());
        }
        auto* plot = frame->findChild<PlotGrid*>(figure);
        QVERIFY(plot);
        FigureActions* actions = FigureActions::Of(plot);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("diagram.svg"));
        QString failure;
        QVERIFY2(actions->SaveTo(path, &failure), qPrintable(failure));

        // The bitmap reference. Both it and `drawn` are ARGB32, so pixelColor compares like with
        // like.
        const QImage image = actions->Render().convertToFormat(QImage::Format_ARGB32);
        // The ratio maps each image pixel back to a logical point in the plot's coordinates in the
        // loop below.
        const qreal ratio = image.devicePixelRatio();
        const QColor background = plot->palette().color(QPalette::Window);
        // The SVG is painted at the bitmap's pixel size onto the window colour, so the two images
        // line up pixel for pixel.
        QImage drawn(image.size(), QImage::Format_ARGB32);
        drawn.fill(background);
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        {
            // The painter lives in its own scope and ends before `drawn` is read, so painting is
            // finished before any pixel is read.
            QPainter painter(&drawn);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        // The area is in the plot's own coordinates; its top-left can be negative, because it
        // takes in labels that stand past the plot's border.
        const QRect area = actions->Area();
        // Past the border only the diagram's names stand; the pixel rows along the border are
        // left to antialiasing. A viewer lays a text out a few pixels longer or shorter than
        // the screen does.
        const QRectF border = QRectF(plot->rect()).adjusted(-1, -1, 1, 1);
        QList<QRectF> names;
        for (const PlotLabel* label : plot->Labels())
            if (!label->text().isEmpty() && label->opacity() > 0) {
                const QRectF box = label->BoundingRect();
                // The margin grows with the label's size. For a 100×20 box: slack = 3 + 0.04·100 =
                // 7, which widens the box to 114×34.
                const qreal slack = 3 + 0.04 * std::max(box.width(), box.height());
                names << box.adjusted(-slack, -slack, slack, slack);
            }
        int strays = 0;
        int differing = 0;
        int inside = 0;
        QString first;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                // Each pixel's centre is taken in plot coordinates. At ratio 2 with the area's
                // top-left at (-20, -10), pixel (0, 0) maps to (-19.75, -9.75).
                const QPointF point = area.topLeft() + QPointF(x + 0.5, y + 0.5) / ratio;
                const QColor svg = drawn.pixelColor(x, y);
                const QColor png = image.pixelColor(x, y);
                if (QRectF(plot->rect()).contains(point)) {
                    ++inside;
                    // A pixel inside the plot counts as differing only when some channel differs
                    // by more than 64 out of 255, which lets antialiasing pass.
                    differing += std::abs(svg.red() - png.red()) > 64 ||
                                 std::abs(svg.green() - png.green()) > 64 ||
                                 std::abs(svg.blue() - png.blue()) > 64;
                    continue;
                }
                const auto named = [&point](const QRectF& box) { return box.contains(point); };
                if (border.contains(point) || std::any_of(names.cbegin(), names.cend(), named))
                    continue;
                // Outside the plot, the labels and the border strip, the bitmap must be bare too;
                // otherwise the reference itself would hold stray drawing.
                QCOMPARE(png, background);
                // The post-increment records the position of the first stray pixel only, while all
                // of them are counted.
                if (svg != background && strays++ == 0)
                    first = QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
            }
        QVERIFY2(strays == 0, qPrintable(QStringLiteral("%1 pixels drawn past the border, "
                                                        "the first at %2")
                                             .arg(strays)
                                             .arg(first)));
        // Inside, the drawing shows what the image shows, up to antialiasing and the texts'
        // rendering.
        QVERIFY2(differing < inside / 50,
                 qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(inside)));
    }

    // Ctrl+C, Ctrl+S and Ctrl+P, pressed as a user presses them (through the window, to
    // whatever has focus), act on the figure under the pointer, else on the one holding
    // focus, else on the screen's main figure, wherever the focus is on the screen.
    void figureShortcutsWorkFromAnywhere_data()
    {
        QTest::addColumn<int>("menuRow");
        // What is clicked first to show the figures wanted.
        QTest::addColumn<QString>("showWith");
        QTest::addColumn<QString>("focusOn");
        // Empty: the pointer rests over no figure.
        QTest::addColumn<QString>("pointerOver");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        // The standard keys are stored as ints to fit the int column and are cast back to
        // StandardKey when pressed.
        const int copy = QKeySequence::Copy;
        const int save = QKeySequence::Save;
        const int print = QKeySequence::Print;
        QTest::newRow("Lorentz, slider") << 1 << ""
                                         << "TrackBar3"
                                         << "" << copy << "PlotGrid1";
        QTest::newRow("Lorentz, slider, save") << 1 << ""
                                               << "TrackBar3"
                                               << "" << save << "PlotGrid1";
        QTest::newRow("Lorentz, aid switch, print") << 1 << ""
                                                    << "showHyperbolaeButton"
                                                    << "" << print << "PlotGrid1";
        QTest::newRow("momentum, object choice") << 2 << ""
                                                 << "RadioButton2"
                                                 << "" << copy << "Chart2";
        QTest::newRow("momentum, photon shown, print") << 2 << "RadioButton7"
                                                       << "TrackBar1"
                                                       << "" << print << "Chart1";
        QTest::newRow("momentum, speed slider, pointer on chart") << 2 << ""
                                                                  << "TrackBar3"
                                                                  << "Chart2" << save << "Chart2";
        // With no pointer over a figure and focus on a slider, the key goes to the screen's main
        // figure: here, the wave picture.
        QTest::newRow("Doppler, slider") << 3 << ""
                                         << "angleSlider"
                                         << "" << copy << "wavePicture";
        QTest::newRow("Doppler, slider, pointer on chart")
            << 3 << ""
            << "speedSlider"
            << "dopplerChart" << copy << "dopplerChart";
        // The pointer over the chart wins over focus held by the picture.
        QTest::newRow("Doppler, picture focused, pointer on chart")
            << 3 << ""
            << "wavePicture"
            << "dopplerChart" << copy << "dopplerChart";
        QTest::newRow("Doppler, chart focused") << 3 << ""
                                                << "dopplerChart"
                                                << "" << copy << "dopplerChart";
        QTest::newRow("Doppler, chart focused, pointer on picture, save")
            << 3 << ""
            << "dopplerChart"
            << "wavePicture" << save << "wavePicture";
        QTest::newRow("rotations, slider") << 4 << ""
                                           << "rapiditySlider"
                                           << "" << copy << "rotationDiagram";
        QTest::newRow("rotations, slider, pointer on circle")
            << 4 << ""
            << "rapiditySlider"
            << "rotationPicture" << copy << "rotationPicture";
        // Focus is on a marker and no pointer rests over a figure; the print key still reaches the
        // rotation diagram.
        QTest::newRow("rotations, marker focused, print") << 4 << ""
                                                          << "eventE"
                                                          << "" << print << "rotationDiagram";
    }

    // Hooks every figure's three actions on the screen, presses the key through the window, and
    // checks that exactly the expected figure's matching action ran and had its effect.
    void figureShortcutsWorkFromAnywhere()
    {
        QFETCH(int, menuRow);
        QFETCH(QString, showWith);
        QFETCH(QString, focusOn);
        QFETCH(QString, pointerOver);
        QFETCH(int, key);
        QFETCH(QString, expected);
        MainWindow form;
        form.resize(1600, 1000);
        form.show();
        form.activateWindow();
        // Keys sent through the window reach the focus widget only while the window is active;
        // being exposed is not enough.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        SimulationFrame* frame = OpenScreen(form, menuRow);
        QVERIFY(frame);
        if (auto* button = frame->findChild<QAbstractButton*>(showWith))
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        // A moving picture would differ between the copy and the figure drawn to compare.
        if (auto* play = frame->findChild<QAbstractButton*>(QStringLiteral("playButton")))
            play->click();
        auto* focused = frame->findChild<QWidget*>(focusOn);
        QVERIFY(focused);
        focused->setFocus(Qt::TabFocusReason);
        // Checked, so a row whose widget does not take focus fails here instead of quietly testing
        // the no-focus fallback.
        QVERIFY(focused->hasFocus());
        auto* target = frame->findChild<QWidget*>(expected);
        QVERIFY(target && target->isVisible());
        const QWidget* under =
            pointerOver.isEmpty() ? nullptr : frame->findChild<QWidget*>(pointerOver);
        QVERIFY(pointerOver.isEmpty() || under);
        // Over a figure, or over the window's top corner, where no figure lies.
        QCursor::setPos(under ? under->mapToGlobal(under->rect().center())
                              : form.mapToGlobal(QPoint(2, 2)));
        // Processes the events from the pointer move, so the figures know the pointer's new
        // position before the key is pressed.
        QApplication::processEvents();

        // Which figure's action runs, and which of its three.
        QList<std::pair<QWidget*, QAction*>> fired;
        // Every FigureActions on the screen is watched, not just the expected one, so a second
        // figure answering the same key would show up in `fired`.
        for (FigureActions* actions : frame->findChildren<FigureActions*>())
            for (QAction* action :
                 {actions->copyAction(), actions->saveAction(), actions->printAction()})
                connect(action, &QAction::triggered, this, [&fired, actions, action] {
                    fired.append({qobject_cast<QWidget*>(actions->parent()), action});
                });
        QObject watches;
        QString dialogName;
        // The save and print dialogs would wait for a user: each modal window is closed as soon as
        // it shows, and its object name is kept to check which dialog opened.
        WhenModalShows(&watches, [&dialogName](QWidget* modal) {
            dialogName = modal->objectName();
            modal->close();
        });
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(form.windowHandle(), QKeySequence::StandardKey(key));

        // Exactly one action runs: no two figures, and no two actions of one figure, answer the
        // same press.
        QCOMPARE(fired.size(), 1);
        QCOMPARE(fired.constFirst().first, target);
        FigureActions* actions = FigureActions::Of(target);
        const QAction* action = key == QKeySequence::Copy   ? actions->copyAction()
                                : key == QKeySequence::Save ? actions->saveAction()
                                                            : actions->printAction();
        QCOMPARE(fired.constFirst().second, action);
        if (key == QKeySequence::Copy)
            QCOMPARE(QGuiApplication::clipboard()->image(), actions->Render());
        else
            QCOMPARE(dialogName, key == QKeySequence::Save ? QStringLiteral("saveImageDialog")
                                                           : QStringLiteral("printDialog"));
    }

    // A text field keeps Ctrl+C for its text, even with the pointer over a figure.
    void textFieldKeepsCopy()
    {
        MainWindow form;
        form.resize(1600, 1000);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        SimulationFrame* frame = OpenScreen(form, 1);
        QVERIFY(frame);
        // The ct field of P, which takes typing.
        auto* field = frame->findChild<QLineEdit*>(QStringLiteral("Edit6"));
        QVERIFY(field && !field->text().isEmpty());
        field->setFocus(Qt::TabFocusReason);
        // Selecting the whole text makes the copied text equal the field's full text.
        field->selectAll();
        auto* plot = frame->findChild<QWidget*>(QStringLiteral("PlotGrid1"));
        QCursor::setPos(plot->mapToGlobal(plot->rect().center()));
        QApplication::processEvents();
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(form.windowHandle(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), field->text());
        // A null image shows that no figure copied anything alongside the text.
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn, with its data rows.
QTEST_MAIN(ScreenFiguresTest)
#include "tst_screenfigures.moc"
