// Every diagram, picture and chart of every screen offers copy, save and print, from its
// context menu and its shortcuts, and what it copies and saves is the figure as shown.
#include "app/MainWindow.h"
#include "figures/FigureActions.h"
#include "screen/SimulationFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

class ScreenFiguresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFigureOffersCopySaveAndPrint_data()
    {
        QTest::addColumn<int>("menuRow");
        QTest::addColumn<QString>("figure");
        // The control that brings the figure into view, when it is not shown at the start.
        QTest::addColumn<QString>("showWith");
        QTest::newRow("Lorentz diagram") << 1 << "PlotGrid1"
                                         << "";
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

    void everyFigureOffersCopySaveAndPrint()
    {
        QFETCH(int, menuRow);
        QFETCH(QString, figure);
        QFETCH(QString, showWith);
        MainWindow form;
        form.resize(1600, 1000);
        form.show();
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

        const std::pair<const char*, QKeySequence::StandardKey> expected[] = {
            {"copyImageAction", QKeySequence::Copy},
            {"saveImageAction", QKeySequence::Save},
            {"printAction", QKeySequence::Print}};
        for (const auto& [name, key] : expected) {
            auto* action = shown->findChild<QAction*>(QLatin1String(name));
            QVERIFY2(action && shown->actions().contains(action), name);
            QCOMPARE(action->shortcut(), QKeySequence(key));
            QCOMPARE(action->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        }

        // The right button on the figure, as the window receives it, opens its menu.
        const QPoint inside = shown->mapTo(&form, QPoint(shown->width() / 3, shown->height() / 3));
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, inside);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QCOMPARE(popup->actions().size(), 3);
        QCOMPARE(popup->actions().first()->objectName(), QStringLiteral("copyImageAction"));
        popup->close();

        FigureActions* actions = FigureActions::Of(shown);
        QVERIFY(actions);
        QGuiApplication::clipboard()->clear();
        actions->copyAction()->trigger();
        const QImage copy = QGuiApplication::clipboard()->image();
        // A plot's copy also holds the labels standing past its border.
        const QRect area = actions->Area();
        QVERIFY(area.contains(shown->rect()));
        QCOMPARE(copy.size(), area.size() * shown->devicePixelRatioF() * 2);
        const QImage flat = copy.convertToFormat(QImage::Format_ARGB32);
        bool varied = false;
        for (int y = 0; y < flat.height() && !varied; y += 3)
            for (int x = 0; x < flat.width() && !varied; x += 3)
                varied = flat.pixel(x, y) != flat.pixel(0, 0);
        QVERIFY(varied);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("figure.svg"));
        QString failure;
        QVERIFY2(actions->SaveTo(path, &failure), qPrintable(failure));
        QSvgRenderer drawing(path);
        QVERIFY(drawing.isValid());
        QCOMPARE(drawing.viewBox().size(), area.size());
    }
};

QTEST_MAIN(ScreenFiguresTest)
#include "tst_screenfigures.moc"
