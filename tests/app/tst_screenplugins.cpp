// The chart screens (momentum, Doppler) as every program of the build gets them: from their
// plugins, loaded when a screen is first opened.
#include "app/MainWindow.h"
#include "app/ScreenPlugins.h"
#include "screen/SharedPaletteStyle.h"
#include "screen/SimulationFrame.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

// The checks on loaded libraries read /proc/self/maps, which exists only on Linux.
class ScreenPluginsTest : public QObject
{
    Q_OBJECT

    static bool Mapped(const char* library)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        // A substring match against the whole map text, so a name matches wherever it appears in a
        // mapped path, whatever the version suffix.
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
    }

    static void OpenRow(MainWindow& form, int row)
    {
        auto* menu = form.findChild<QListWidget*>(QStringLiteral("ListBox2"));
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                          menu->visualItemRect(menu->item(row)).center());
    }

    static void Back(MainWindow& form)
    {
        // After this click the window shows no simulation, as the tests check through
        // currentSimulation().
        QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("SpeedButton2")),
                          Qt::LeftButton);
    }

private Q_SLOTS:
    void missingOrForeignPluginIsReportedNotFatal_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("file");
        // Two failures: a directory that does not exist, and a library that exists but is not a
        // plugin.
        QTest::newRow("no such directory") << QStringLiteral("/nonexistent")
                                           << QString::fromLatin1(ScreenPlugins::kMomentumScreen);
        // A shared library that is no plugin at all.
        QTest::newRow("not a plugin")
            << ScreenPlugins::Directory() << QStringLiteral("libveltrano_common.so");
    }

    void missingOrForeignPluginIsReportedNotFatal()
    {
        QFETCH(QString, directory);
        QFETCH(QString, file);
        QString failure;
        // A failed load returns null and fills `failure`, which must name the file; the test
        // process must go on running.
        QCOMPARE(ScreenPlugins::Create(directory, file.toLatin1().constData(), nullptr, &failure),
                 nullptr);
        QVERIFY2(failure.contains(file), qPrintable(failure));
    }

    void screenComesFromItsPluginOnFirstOpening()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Before any chart screen opens, Qt Charts is not loaded yet; it comes in with the plugin.
        QVERIFY(!Mapped("libQt6Charts"));

        OpenRow(form, 2);
        SimulationFrame* momentum = form.currentSimulation();
        QVERIFY(momentum != nullptr);
        QVERIFY(Mapped(ScreenPlugins::kMomentumScreen) && Mapped("libQt6Charts"));
        // QCOMPARE on two C strings compares their text, not the pointers.
        QCOMPARE(momentum->metaObject()->className(), "MomentumScreen");
        // One SimulationFrame class in the process: the plugin uses the program's screen library.
        QCOMPARE(qobject_cast<SimulationFrame*>(static_cast<QObject*>(momentum)), momentum);
        QVERIFY(momentum->isVisible());

        // Screens from the plugin and from the program draw through one shared style.
        Back(form);
        QVERIFY(form.currentSimulation() == nullptr);
        OpenRow(form, 1);
        QVERIFY(form.currentSimulation() != nullptr);
        Back(form);
        OpenRow(form, 2);
        QVERIFY(form.currentSimulation() != nullptr);
        // Counts the style objects that are children of the application after switching between a
        // plugin screen and a program screen.
        QCOMPARE(qApp->findChildren<SharedPaletteStyle*>().size(), 1);
        Back(form);
    }

    // The same checks as for the momentum screen, for the Doppler screen at menu row 3, ending
    // with a return to the home menu.
    void dopplerScreenComesFromItsPlugin()
    {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        OpenRow(form, 3);
        SimulationFrame* doppler = form.currentSimulation();
        QVERIFY(doppler != nullptr);
        QVERIFY(Mapped(ScreenPlugins::kDopplerScreen) && Mapped("libQt6Charts"));
        QCOMPARE(doppler->metaObject()->className(), "DopplerScreen");
        QCOMPARE(qobject_cast<SimulationFrame*>(static_cast<QObject*>(doppler)), doppler);
        Back(form);
        QVERIFY(form.currentSimulation() == nullptr);
    }
};

QTEST_MAIN(ScreenPluginsTest)
#include "tst_screenplugins.moc"
