#include "app/MainWindow.h"
#include "app/Zoom.h"
#include "app/ZoomedWindow.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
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
        if (percent == 0) {
            QVERIFY(!parsed);
            QCOMPARE(error, QStringLiteral("--zoom takes a whole percentage from 50 to 300, "
                                           "not \"%1\".")
                                .arg(text));
        } else {
            QCOMPARE(parsed, std::optional<int>(percent));
            QVERIFY(error.isEmpty());
        }
    }

    void fittingPercent_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("percent");
        QTest::newRow("projector, by width") << kProjector << 80;
        QTest::newRow("school laptop, by height") << QSize(1366, 768) << 92;
        QTest::newRow("design size and a title bar") << QSize(1280, 830) << 100;
        QTest::newRow("one row short of that") << QSize(1280, 829) << 99;
        QTest::newRow("wide screen") << QSize(1920, 1200) << 100;
        QTest::newRow("half a wide screen") << QSize(960, 1080) << 75;
        QTest::newRow("tiny, held at the smallest zoom") << QSize(400, 300) << 50;
    }

    void fittingPercent()
    {
        QFETCH(QSize, available);
        QFETCH(int, percent);
        QCOMPARE(Zoom::FittingPercent(available), percent);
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
        ZoomedWindow window(form, Zoom::FittingPercent(kProjector) / 100.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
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
        QCOMPARE(form->currentSimulation() != nullptr, simulation);
        QCoreApplication::processEvents();

        QVERIFY(window.width() <= kProjector.width());
        QVERIFY(window.height() <= kProjector.height() - Zoom::kTitleBarAllowance);
        int seen = 0;
        QList<QWidget*> readouts;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (!widget->isVisible() || name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            ++seen;
            const QRect shown = window.mapFromContent(widget, widget->rect());
            QVERIFY2(window.rect().contains(shown),
                     qPrintable(QStringLiteral("%1 at (%2, %3, %4 x %5)")
                                    .arg(name)
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
                readouts.append(widget);
        }
        QVERIFY(seen > 5);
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
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("content");
        QTest::newRow("as opened") << QSize(1024, 640) << 0.8 << QSize(1280, 800);
        QTest::newRow("half a wide screen") << QSize(960, 1080) << 0.75 << QSize(1280, 1440);
        QTest::newRow("smaller still") << QSize(800, 500) << 0.625 << QSize(1280, 800);
        QTest::newRow("larger") << QSize(1600, 1000) << 0.8 << QSize(2000, 1250);
    }

    void windowSizeSetsZoomAndContent()
    {
        QFETCH(QSize, size);
        QFETCH(double, zoom);
        QFETCH(QSize, content);
        auto* form = new MainWindow;
        ZoomedWindow window(form, 0.8);
        QCOMPARE(window.size(), QSize(1024, 640));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        QCOMPARE(window.effectiveZoom(), zoom);
        QCOMPARE(form->size(), content);
        // The content's bottom-right corner is the window's.
        const QRect corner =
            window.mapFromContent(form, QRect(form->rect().bottomRight(), QSize(1, 1)));
        QVERIFY(qAbs(corner.right() - (size.width() - 1)) <= 1);
        QVERIFY(qAbs(corner.bottom() - (size.height() - 1)) <= 1);
    }

    // A click lands on what is drawn under it, and the keyboard reaches the content.
    void inputReachesZoomedContent()
    {
        auto* form = new MainWindow;
        ZoomedWindow window(form, 0.8);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* menu = FindComponent<QListWidget>(form, "ListBox2");
        const QRect row =
            window.mapFromContent(menu->viewport(), menu->visualItemRect(menu->item(1)));
        QTest::mouseClick(window.viewport(), Qt::LeftButton, {}, row.center());
        QTRY_VERIFY(form->currentSimulation() != nullptr);
        QCOMPARE(form->currentSimulation()->objectName(),
                 QStringLiteral("FrameLorentztransformations"));

        form->goHome();
        form->showInformation();
        auto* information = FindComponent<QWidget>(form, "Panel2");
        QVERIFY(information->isVisible());
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(information->isHidden());
    }

    void titleFollowsContent()
    {
        auto* form = new MainWindow;
        ZoomedWindow window(form, 0.8);
        QCOMPARE(window.windowTitle(), form->windowTitle());
        form->setWindowTitle(QStringLiteral("Another title"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Another title"));
    }
};

QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
