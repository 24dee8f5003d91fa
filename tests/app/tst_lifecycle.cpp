// Opening and leaving a simulation many times must leave nothing behind: no frame, no
// widget, no object of the window's tree. Under LeakSanitizer the same cycles prove that
// no memory of the program's own is lost either.
#include "app/MainWindow.h"
#include "screen/SharedPaletteStyle.h"
#include "screen/SimulationFrame.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class LifecycleTest : public QObject
{
    Q_OBJECT

private:
    // The main window with the two controls every cycle uses: the menu and Back.
    struct Home {
        MainWindow form;
        QListWidget* menu = form.findChild<QListWidget*>(QStringLiteral("ListBox2"));
        QToolButton* back = form.findChild<QToolButton*>(QStringLiteral("SpeedButton2"));

        bool Shown()
        {
            form.show();
            return QTest::qWaitForWindowExposed(&form);
        }
        QPoint Entry(int row) const { return menu->visualItemRect(menu->item(row)).center(); }
    };

    static void AddScreenRows()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("lorentz") << 1;
        QTest::newRow("momentum") << 2;
        QTest::newRow("doppler") << 3;
        QTest::newRow("rotations") << 4;
        QTest::newRow("worldlines") << 5;
    }

private Q_SLOTS:
    void openAndBackCyclesLeaveNothingBehind_data() { AddScreenRows(); }

    void openAndBackCyclesLeaveNothingBehind()
    {
        QFETCH(int, row);
        constexpr int kCycles = 200;
        Home home;
        QVERIFY(home.Shown());
        QListWidget* menu = home.menu;
        QToolButton* back = home.back;
        const QPoint entry = home.Entry(row);

        const auto objectsBefore = home.form.findChildren<QObject*>().size();
        const auto widgetsBefore = QApplication::allWidgets().size();
        for (int cycle = 0; cycle < kCycles; ++cycle) {
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, entry);
            QVERIFY(home.form.currentSimulation() != nullptr);
            QTest::mouseClick(back, Qt::LeftButton);
            QVERIFY(home.form.currentSimulation() == nullptr);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(home.form.findChildren<SimulationFrame*>().size(), 0);
        QCOMPARE(home.form.findChildren<QObject*>().size(), objectsBefore);
        QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
    }

    // A screen with a moving picture, left while it plays: its timer goes with it, and no
    // frame of it is left to be drawn or to run.
    void backWhilePlayingLeavesNoTimerBehind()
    {
        constexpr int kDopplerRow = 3;
        Home home;
        QVERIFY(home.Shown());
        QTest::mouseClick(home.menu->viewport(), Qt::LeftButton, {}, home.Entry(kDopplerRow));
        SimulationFrame* frame = home.form.currentSimulation();
        QVERIFY(frame);
        QObject* picture = frame->findChild<QWidget*>(QStringLiteral("wavePicture"));
        QVERIFY(picture);
        QTRY_VERIFY(picture->property("time").toDouble() > 0.0);
        QVERIFY(picture->property("running").toBool());
        QList<QPointer<QObject>> left{frame, picture};
        for (QTimer* timer : frame->findChildren<QTimer*>())
            if (timer->isActive())
                left << timer;
        QVERIFY(left.size() > 2);

        QTest::mouseClick(home.back, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QObject>& object : left)
            QVERIFY(object.isNull());
        QCOMPARE(home.form.findChildren<SimulationFrame*>().size(), 0);
        // Nothing in the screens' host still asks for time.
        QVERIFY(home.form.findChild<QWidget*>(QStringLiteral("Panel3"))
                    ->findChildren<QTimer*>()
                    .isEmpty());
    }

    // The style keeps pictures of what it drew under names that hold the palette drawn
    // with; a screen opened again must draw with the same palettes, or every opening
    // would add names that are never looked up again.
    void reopenedScreenDrawsWithThePalettesOfItsFirstOpening_data() { AddScreenRows(); }

    void reopenedScreenDrawsWithThePalettesOfItsFirstOpening()
    {
        QFETCH(int, row);
        Home home;
        QVERIFY(home.Shown());
        QListWidget* menu = home.menu;
        QToolButton* back = home.back;
        const QPoint entry = home.Entry(row);
        struct Opening {
            QList<qint64> paletteKeys;
            int widgetsOfOtherStyles = 0;
        };
        const auto open = [&] {
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, entry);
            Opening opening;
            for (QWidget* widget : home.form.currentSimulation()->findChildren<QWidget*>()) {
                if (const auto* style = qobject_cast<const SharedPaletteStyle*>(widget->style()))
                    opening.paletteKeys << style->Shared(widget->palette()).cacheKey();
                else
                    ++opening.widgetsOfOtherStyles;
            }
            QTest::mouseClick(back, Qt::LeftButton);
            return opening;
        };

        const Opening first = open();
        const Opening second = open();
        QCOMPARE(first.widgetsOfOtherStyles, 0);
        QVERIFY(!first.paletteKeys.isEmpty());
        QCOMPARE(second.paletteKeys, first.paletteKeys);
        QCOMPARE(second.widgetsOfOtherStyles, 0);
    }
};

QTEST_MAIN(LifecycleTest)
#include "tst_lifecycle.moc"
