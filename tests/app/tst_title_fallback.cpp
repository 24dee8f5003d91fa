/*
 * Opens the main window before each test and waits up to twenty seconds for the title's scene, and
 * destroys it after, so no test inherits another's state. The tests then check, from grabbed
 * images, the title's place and size, its coloured pixels over the backdrop, its untouched
 * corners, its movement between grabs, and its hiding and return around a menu click.
 */
#include "app/MainWindow.h"
#include "app/TitleViewport.h"
#include "tst_title_pixels.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace TitlePixels;

// Where no OpenGL context can be had (a platform without a screen, an X server without
// GL), the title is still the turning, lit 3D scene in its place, since it never asks
// for OpenGL.
class TitleWithoutOpenGLTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;

    TitleViewport* Title() const
    {
        auto* title = form->findChild<TitleViewport*>(QStringLiteral("Viewport3D1"));
        if (!title)
            qFatal("missing Viewport3D1");
        return title;
    }

private Q_SLOTS:
    void init()
    {
        form = std::make_unique<MainWindow>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY_WITH_TIMEOUT(Title()->hasScene(), 20000);
    }

    void cleanup() { form.reset(); }

    void titleIsTheLitSceneInItsPlace()
    {
        QCOMPARE(Title()->pos(), QPoint(0, 0));
        QCOMPARE(Title()->size(), QSize(305, 229));
        const QImage backdrop = GrabBackdropUnder(form.get(), Title());
        QTest::qWait(100); // a frame for the title shown again
        const QImage title = GrabTitle(form.get(), Title());
        // Pixel counts are set in logical pixels and scaled by the area of one: at ratio 2 the
        // sphere needs 3000 × 4 = 12000 pixels.
        const int ratioSquared = qRound(title.devicePixelRatio() * title.devicePixelRatio());
        QVERIFY(CountPixels(title, backdrop, &LooksTomato) >= 3000 * ratioSquared);
        QVERIFY(CountPixels(title, backdrop, &LooksTurquoise) >= 400 * ratioSquared);
        // Two pixels in from opposite edges, e.g. (302, 226) at ratio 1, the title must match the
        // backdrop exactly.
        for (const QPoint corner : {QPoint(2, 2), QPoint(title.width() - 3, title.height() - 3)})
            QCOMPARE(title.pixelColor(corner), backdrop.pixelColor(corner));
    }

    void titleTurns()
    {
        const QImage before = GrabTitle(form.get(), Title());
        // The grab is repeated until one differs or the macro's timeout runs out, so a still title
        // fails.
        QTRY_VERIFY(GrabTitle(form.get(), Title()) != before);
    }

    void homeScreenStillLeadsToASimulationAndBack()
    {
        auto* menu = form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
        // Clicking the third row hides the title; SpeedButton2 must bring it back.
        const QRect row = menu->visualItemRect(menu->item(2));
        QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(!Title()->isVisible());
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("SpeedButton2")),
                          Qt::LeftButton);
        QVERIFY(Title()->isVisible());
        const QImage back = GrabTitle(form.get(), Title());
        QTRY_VERIFY(GrabTitle(form.get(), Title()) != back);
    }
};

QTEST_MAIN(TitleWithoutOpenGLTest)

#include "tst_title_fallback.moc"
