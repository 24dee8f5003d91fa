// The momentum screen as the program gets it: from its module, loaded when the screen is
// first opened. This test is linked like the program (without the screen, exporting its
// own code to the module) and built beside it, so it finds the module where the program
// does.
#include "app/MomentumScreen.h"
#include "app/Unit1.h"
#include "toolkit/SharedPaletteStyle.h"
#include "toolkit/SimulationFrame.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

class MomentumModuleTest : public QObject
{
    Q_OBJECT

    static bool Mapped(const char* library)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
    }

    static void OpenRow(TForm1& form, int row)
    {
        auto* menu = form.findChild<QListWidget*>(QStringLiteral("ListBox2"));
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(row)).center());
    }

    static void Back(TForm1& form)
    {
        QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("SpeedButton2")),
                          Qt::LeftButton);
    }

private Q_SLOTS:
    // Runs first: a module that was found once serves every later call.
    void missingModuleIsReportedNotFatal()
    {
        QString failure;
        QCOMPARE(LoadMomentumFrame(QStringLiteral("/nonexistent"), nullptr, &failure), nullptr);
        QVERIFY(failure.contains(QLatin1String(kMomentumModuleFile)));
    }

    void screenComesFromItsModuleOnFirstOpening()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!Mapped("libQt6Charts"));

        OpenRow(form, 2);
        SimulationFrame* momentum = Unit1::CurrentSimulation;
        QVERIFY(momentum != nullptr);
        QVERIFY(Mapped(kMomentumModuleFile) && Mapped("libQt6Charts"));
        QCOMPARE(momentum->metaObject()->className(), "TFrameRelativisticMomentum");
        // One SimulationFrame class in the process, the program's: the module's own copy
        // of the toolkit gives way to it.
        QCOMPARE(qobject_cast<SimulationFrame*>(static_cast<QObject*>(momentum)), momentum);
        QVERIFY(momentum->isVisible());

        // Screens from the module and from the program draw through one shared style.
        Back(form);
        QVERIFY(Unit1::CurrentSimulation == nullptr);
        OpenRow(form, 1);
        QVERIFY(Unit1::CurrentSimulation != nullptr);
        Back(form);
        OpenRow(form, 2);
        QVERIFY(Unit1::CurrentSimulation != nullptr);
        QCOMPARE(qApp->findChildren<SharedPaletteStyle*>().size(), 1);
        Back(form);
    }
};

QTEST_MAIN(MomentumModuleTest)
#include "tst_momentummodule.moc"
