/*
 * Drives a real MainWindow by clicks and keys and reads the result off its widgets, found by
 * object name. VerifyScreen checks one of three screen states, home, home with the information
 * panel, or an open simulation, against the panels, buttons, host frames and title together, so
 * each test only names the state it expects. init builds and shows a fresh window for every test
 * function and cleanup destroys it, so no test sees another's frames or open panels. Links are
 * checked on two paths: the theory reader the window opens, or the addresses collected in the
 * document sink's opened list.
 */
#include "app/MainWindow.h"
#include "screen/OpenAddress.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"
#include "tests/support/DocumentSink.h"
#include "tests/support/ScreenDriving.h"
#include "theory/TheoryWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <optional>

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // HomeWithInformation is the home screen with Panel2 shown and the menu disabled; VerifyScreen
    // treats it as home in every check but those two.
    enum class Screen { Home, HomeWithInformation, Simulation };

    // Replaced in init and reset in cleanup, so every test function starts from a newly shown
    // window.
    std::unique_ptr<MainWindow> form;
    // Built in place so it exists from the start; linkWithoutHandlerChangesNothing resets it to
    // run without a sink and emplaces a new one as its last step.
    std::optional<DocumentSink> documents{std::in_place};

    template <typename T>
    T* Find(const char* name) const
    {
        return FindComponent<T>(form.get(), name);
    }
    QListWidget* Menu() const { return Find<QListWidget>("ListBox2"); }
    QWidget* HostPanel() const { return Find<QWidget>("Panel3"); }

    // The leading :: picks the support helper of the same name; without it the call would resolve
    // to this member and recurse.
    void ClickMenuRow(int row) { ::ClickMenuRow(form.get(), row); }

    void Click(const char* name) { QTest::mouseClick(Find<QToolButton>(name), Qt::LeftButton); }

    QList<SimulationFrame*> FramesInHost() const
    {
        // Only direct children of the host count, so VerifyScreen's "exactly one frame" means one
        // frame placed in the host itself.
        return HostPanel()->findChildren<SimulationFrame*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Every column of the screen-state table, read off the real widgets.
    void VerifyScreen(Screen screen)
    {
        // True for both home states; only Simulation counts as away from home.
        const bool home = screen != Screen::Simulation;
        QCOMPARE(Find<QWidget>("Panel1")->isVisible(), home);
        QCOMPARE(Find<QWidget>("Panel2")->isVisible(), screen == Screen::HomeWithInformation);
        QCOMPARE(HostPanel()->isVisible(), !home);
        // The menu is only checked where it is visible: enabled on plain Home, disabled while the
        // information panel covers it.
        if (home)
            QCOMPARE(Menu()->isEnabled(), screen == Screen::Home);
        QCOMPARE(Find<QToolButton>("SpeedButton1")->isVisible(), home);
        QCOMPARE(Find<QToolButton>("SpeedButton2")->isEnabled(), !home);
        const QList<SimulationFrame*> frames = FramesInHost();
        if (home) {
            QVERIFY(form->currentSimulation() == nullptr);
            QVERIFY(frames.isEmpty());
        } else {
            QCOMPARE(frames.size(), 1);
            // currentSimulation must be the very frame found in the host, not merely some frame.
            QCOMPARE(form->currentSimulation(), frames.first());
        }
        QCOMPARE(form->windowTitle(), QStringLiteral("Veltrano - Special Relativity"));
    }

private Q_SLOTS:
    void init()
    {
        // Any warning whose text matches QObject::connect fails the test, so a signal connection
        // that fails at run time shows up as a failure rather than a log line.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
        // Cleared before each test so the checks of opened see only what that test caused.
        documents->opened.clear();
        form = std::make_unique<MainWindow>();
        form->show();
        // Waits until the window is on screen, so clicks land on laid-out widgets and geometries
        // are final.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void startsOnHomeScreenAtMinimumSize()
    {
        VerifyScreen(Screen::Home);
        QCOMPARE(form->size(), QSize(1280, 800));
        // The start size is also the minimum, so the resize to 1000×600 below is clamped back to
        // 1280×800.
        QCOMPARE(form->minimumSize(), QSize(1280, 800));
        QCOMPARE(Find<QLabel>("Label1")->text(),
                 QStringLiteral("Veltrano - Special Relativity  - Home"));
        QCOMPARE(Find<QWidget>("ToolBar1")->geometry(), QRect(0, 48 - 48, 1280, 48));
        QCOMPARE(Find<QToolButton>("SpeedButton1")->geometry(), QRect(1232, 0, 48, 48));
        QCOMPARE(Find<QToolButton>("SpeedButton2")->toolTip(),
                 QStringLiteral("Back to mainscreen"));
        QVERIFY(Menu()->selectedItems().isEmpty());

        // The icon follows the window's first frame.
        QTRY_VERIFY(!form->windowIcon().pixmap(QSize(48, 48)).isNull());

        form->resize(1000, 600);
        QCOMPARE(form->size(), QSize(1280, 800));
    }

    void homeLayoutKeepsItsPlaceWhenResized_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("minimum") << QSize(1280, 800);
        QTest::newRow("large") << QSize(1920, 1200);
        QTest::newRow("wide and low") << QSize(1700, 810);
    }

    void homeLayoutKeepsItsPlaceWhenResized()
    {
        // Each size must be at least the minimum, or the window would keep 1280×800 and the
        // expected geometries would not follow it.
        QFETCH(QSize, size);
        form->resize(size);
        QWidget* backdrop = Find<QWidget>("Rectangle1");
        // The backdrop fills everything under the 48-pixel toolbar: at 1920×1200 it is 1920×1152.
        QCOMPARE(backdrop->size(), QSize(size.width(), size.height() - 48));
        QCOMPARE(Find<QWidget>("Viewport3D1")->geometry(), QRect(0, 0, 305, 229));
        QCOMPARE(Find<QLabel>("Label11")->geometry(), QRect(325, 32, 393, 17));
        QCOMPARE(Menu()->geometry(), QRect(325, 62, 600, 112));
        QVERIFY(backdrop->rect().contains(Menu()->geometry()));
        QCOMPARE(Find<QToolButton>("SpeedButton1")->geometry(),
                 QRect(size.width() - 48, 0, 48, 48));
        const QRect title = Find<QLabel>("Label1")->geometry();
        QCOMPARE(title.size(), QSize(599, 23));
        // Centring within one pixel: right() is left + width − 1, so the right gap is width − 1 −
        // right(). At 1280 wide a 599-wide title leaves 681 pixels, which cannot split evenly;
        // left 340 gives right() 938 and a right gap of 341, a difference of 1.
        QVERIFY(qAbs(title.left() - (size.width() - 1 - title.right())) <= 1);
    }

    void menuRowsInOrder_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bold");
        const QColor olive = QColor::fromRgba(0xFF556B2F);
        const QColor crimson = QColor::fromRgba(0xFFDC143C);
        // Row 0 is the olive heading; every simulation entry is crimson, and only the momentum
        // entry is bold besides the heading.
        QTest::newRow("heading") << 0 << QStringLiteral("Special Relativity") << olive << true;
        QTest::newRow("lorentz") << 1
                                 << QStringLiteral(
                                        "   Lorentztranformations in the Minkowski spacetime")
                                 << crimson << false;
        QTest::newRow("momentum")
            << 2
            << QStringLiteral("   Relativistic Momentum and Energy - Energy versus Mass: E = mc²")
            << crimson << true;
        QTest::newRow("doppler") << 3
                                 << QStringLiteral("   Classic and Relativistic Dopplereffects")
                                 << crimson << false;
        QTest::newRow("rotations")
            << 4 << QStringLiteral("   Lorentztranformations and hyperbolic spacetime rotations")
            << crimson << false;
        QTest::newRow("worldlines")
            << 5 << QStringLiteral("   Time dilation, length contraction and the twin paradox")
            << crimson << false;
    }

    void menuRowsInOrder()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        // Six rows: the heading and the five simulations.
        QCOMPARE(Menu()->count(), 6);
        const QListWidgetItem* item = Menu()->item(row);
        QCOMPARE(item->text(), text);
        QCOMPARE(item->foreground().color(), colour);
        QCOMPARE(item->font().bold(), bold);
        QCOMPARE(Menu()->visualItemRect(item).height(), 19);
    }

    // Only the first three simulations; rotations has a test of its own because its explanation
    // button lives elsewhere.
    void openingAndLeavingSimulations_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("frameName");
        QTest::addColumn<QString>("chapter");
        QTest::newRow("lorentz")
            << 1
            << QStringLiteral("Veltrano - Special Relativity - Lorentztransformations in the "
                              "Minkowski spacetime")
            << QStringLiteral("FrameLorentztransformations") << QStringLiteral("lorentz");
        QTest::newRow("momentum")
            << 2
            << QStringLiteral("Veltrano - Special Relativity - Relativistic Momentum and Energy")
            << QStringLiteral("FrameRelativisticMomentum") << QStringLiteral("momentum");
        QTest::newRow("doppler")
            << 3
            << QStringLiteral(
                   "Veltrano - Special Relativity - Classic and Relativistic Doppler effects")
            << QStringLiteral("FrameDopplerEffects") << QStringLiteral("doppler");
    }

    void openingAndLeavingSimulations()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QString, frameName);
        QFETCH(QString, chapter);

        ClickMenuRow(row);
        VerifyScreen(Screen::Simulation);
        QCOMPARE(Find<QLabel>("Label1")->text(), title);
        QPointer<SimulationFrame> first = form->currentSimulation();
        QCOMPARE(first->objectName(), frameName);
        QCOMPARE(first->parentWidget(), HostPanel());
        QCOMPARE(first->geometry(), HostPanel()->rect());
        // The host sits under the 48-pixel toolbar and fills the rest: 800 − 48 = 752 high.
        QCOMPARE(HostPanel()->geometry(), QRect(0, 48, 1280, 752));

        // The frame's explanation button sits in the toolbar strip at the right end, where
        // the window's own information button was, and a click on what the user sees there
        // opens the simulation's chapter of the theory, in English, in a window of its own.
        auto* own = first->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
        QVERIFY(own);
        // The frame's own button has y −45 in frame coordinates, above the frame's top edge,
        // inside the toolbar strip.
        QCOMPARE(own->geometry(), QRect(first->width() - 53, -45, 48, 48));
        QToolButton* shown = first->StandInFor(own);
        QVERIFY(shown && shown->isVisible());
        // The button the user sees is the one StandInFor returns. Its place in the window is
        // traced from the frame: x = 1280 − 53 = 1227, y = 48 (host top) − 45 = 3.
        QCOMPARE(QRect(shown->mapTo(form.get(), QPoint(0, 0)), shown->size()),
                 QRect(1280 - 53, 3, 48, 48));
        QVERIFY(!form->theoryWindow());
        QTest::mouseClick(shown, Qt::LeftButton);
        TheoryWindow* reader = form->theoryWindow();
        QVERIFY(reader && reader->isVisible() && reader->isWindow());
        QCOMPARE(reader->currentChapter(), chapter);
        QCOMPARE(reader->language(), theory::Language::English);
        // The chapter opens in the reader, not through the document sink.
        QVERIFY(documents->opened.isEmpty());

        form->resize(1500, 900);
        // After the resize the frame still fills the host: 900 − 48 = 852 high, and the visible
        // button follows the right edge to x = 1447.
        QCOMPARE(first->geometry(), QRect(0, 0, 1500, 852));
        QCOMPARE(QRect(shown->mapTo(form.get(), QPoint(0, 0)), shown->size()),
                 QRect(1500 - 53, 3, 48, 48));

        Click("SpeedButton2");
        VerifyScreen(Screen::Home);
        // The QPointer is already null when the click returns, so the frame is gone without
        // waiting for deferred deletion.
        QVERIFY(first.isNull());
        QCOMPARE(Find<QLabel>("Label1")->text(),
                 QStringLiteral("Veltrano - Special Relativity - Home"));
        QVERIFY(form->findChild<QToolButton*>(QStringLiteral("SpeedButton1StandIn")) == nullptr);

        // Opening the same row again must give a working frame with the same name.
        ClickMenuRow(row);
        VerifyScreen(Screen::Simulation);
        QVERIFY(form->currentSimulation() != nullptr);
        QCOMPARE(form->currentSimulation()->objectName(), frameName);
        Click("SpeedButton2");
        VerifyScreen(Screen::Home);
    }

    // The hyperbolic rotations screen keeps its explanation in its own toolbar at the
    // bottom; otherwise it opens and closes as the others do, by click or by Enter, and a
    // screen reader hears that its row is available.
    void rotationsScreenOpensAndCloses()
    {
        const QString title = QStringLiteral(
            "Veltrano - Special Relativity - Lorentz transformations as hyperbolic rotations");
        // A screen reader reads this description for the row.
        QCOMPARE(Menu()->item(4)->data(Qt::AccessibleDescriptionRole).toString(),
                 QStringLiteral("Available"));
        ClickMenuRow(4);
        VerifyScreen(Screen::Simulation);
        QCOMPARE(Find<QLabel>("Label1")->text(), title);
        QPointer<SimulationFrame> first = form->currentSimulation();
        QCOMPARE(first->objectName(), QStringLiteral("FrameHyperbolicRotations"));
        QCOMPARE(first->geometry(), HostPanel()->rect());
        Click("SpeedButton2");
        VerifyScreen(Screen::Home);
        QVERIFY(first.isNull());

        form->activateWindow();
        // Key events reach the menu only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Menu()->setFocus(Qt::TabFocusReason);
        Menu()->setCurrentRow(4);
        QTest::keyClick(Menu(), Qt::Key_Return);
        VerifyScreen(Screen::Simulation);
        QCOMPARE(form->currentSimulation()->objectName(),
                 QStringLiteral("FrameHyperbolicRotations"));
        // Focus moves into the new frame, so the keyboard can carry on there.
        QVERIFY(form->currentSimulation()->isAncestorOf(QApplication::focusWidget()));
        Click("SpeedButton2");
        VerifyScreen(Screen::Home);
    }

    void switchingBetweenSimulationsLeavesOneFrame()
    {
        ClickMenuRow(1);
        Click("SpeedButton2");
        ClickMenuRow(2);
        VerifyScreen(Screen::Simulation);
        // Searched over the whole window, not just the host, so a frame left elsewhere would also
        // be counted.
        QCOMPARE(form->findChildren<SimulationFrame*>().size(), 1);
        Click("SpeedButton2");
        QVERIFY(form->findChildren<SimulationFrame*>().isEmpty());
    }

    void backWithoutFrameOnlyRestoresHome()
    {
        // Called with no frame open it must only restore the home state and title.
        form->goHome();
        VerifyScreen(Screen::Home);
        QCOMPARE(Find<QLabel>("Label1")->text(),
                 QStringLiteral("Veltrano - Special Relativity - Home"));
    }

    void informationPanel()
    {
        Click("SpeedButton1");
        VerifyScreen(Screen::HomeWithInformation);
        QCOMPARE(Find<QWidget>("Panel2")->geometry(), QRect(144, 229, 430, 469));

        // A second click leaves the panel as it is.
        Click("SpeedButton1");
        VerifyScreen(Screen::HomeWithInformation);

        // The menu is disabled: clicking a crimson entry starts nothing.
        ClickMenuRow(1);
        VerifyScreen(Screen::HomeWithInformation);

        // The panel's close button is the only way back to plain Home shown here.
        Click("SpeedButton3");
        VerifyScreen(Screen::Home);
        QVERIFY(Find<QLabel>("Label11")->isVisible());
        ClickMenuRow(1);
        VerifyScreen(Screen::Simulation);

        // While a simulation is open the window's information button does nothing.
        form->showInformation();
        VerifyScreen(Screen::Simulation);
    }

    void informationText()
    {
        const QStringList lines =
            Find<QPlainTextEdit>("Memo1")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 27);
        QCOMPARE(lines.first(), QStringLiteral("About these Simulations"));
        QCOMPARE(lines[2], QStringLiteral("designed to bring the laws of physics to life. "));
        QCOMPARE(lines[6], QString());
        QCOMPARE(lines[17], QStringLiteral("a link for the Dutch or English version (pdf).  "));
        // Compared against WebsiteAddress() rather than a literal, so the text and the contact
        // button are held to the same address.
        QCOMPARE(lines[23],
                 QStringLiteral("website (") + WebsiteAddress() + QStringLiteral("/contact/), "));
        QVERIFY(lines[26].startsWith(QStringLiteral("Veltrano - ")));
        // Disabled, so the text cannot be edited or focused.
        QVERIFY(!Find<QPlainTextEdit>("Memo1")->isEnabled());
    }

    // The home panel's buttons: the theory's summary in the reader, the contact page on the
    // web.
    void informationButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QRect>("geometry");
        // An empty address means the button opens the reader in the given language; an empty tool
        // tip means the tool tip is not checked.
        QTest::newRow("dutch") << QStringLiteral("SpeedButton13") << QStringLiteral("Dutch")
                               << QStringLiteral("Theory in Dutch") << QStringLiteral("nl")
                               << QString() << QRect(352, 238, 78, 30);
        QTest::newRow("english") << QStringLiteral("SpeedButton4") << QStringLiteral("Englisch")
                                 << QStringLiteral("Theory in English") << QStringLiteral("en")
                                 << QString() << QRect(352, 276, 78, 30);
        QTest::newRow("contact") << QStringLiteral("SpeedButton5") << QStringLiteral("Contact")
                                 << QString() << QString()
                                 << WebsiteAddress() + QStringLiteral("/contact/")
                                 << QRect(352, 374, 78, 44);
    }

    void informationButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QString, language);
        QFETCH(QString, address);
        QFETCH(QRect, geometry);
        Click("SpeedButton1");
        // The temporary from toLatin1 lives until the end of the statement, after Find has
        // returned, so the pointer it passes stays valid for the lookup.
        auto* link = Find<QToolButton>(button.toLatin1().constData());
        QCOMPARE(link->text(), text);
        QCOMPARE(link->geometry(), geometry);
        if (!toolTip.isEmpty())
            QCOMPARE(link->toolTip(), toolTip);
        QTest::mouseClick(link, Qt::LeftButton);
        // Exactly one path must be taken: either the reader shows the summary and the sink stays
        // empty, or the sink holds exactly the address and no reader exists.
        if (address.isEmpty()) {
            TheoryWindow* reader = form->theoryWindow();
            QVERIFY(reader && reader->isVisible());
            QCOMPARE(reader->currentChapter(), QStringLiteral("summary"));
            QCOMPARE(theory::LanguageCode(reader->language()), language);
            QVERIFY(documents->opened.isEmpty());
        } else {
            QCOMPARE(documents->opened, QList<QUrl>{QUrl(address)});
            QVERIFY(!form->theoryWindow());
        }
        // Neither kind of button closes the information panel.
        VerifyScreen(Screen::HomeWithInformation);
    }

    void keyboardOnlyNavigation()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QListWidget* menu = Menu();
        menu->setFocus(Qt::TabFocusReason);
        QVERIFY(menu->hasFocus());
        menu->setCurrentRow(0);
        // From row 0, two Down presses reach row 2, the momentum entry.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->currentRow(), 2);
        QTest::keyClick(menu, Qt::Key_Return);
        VerifyScreen(Screen::Simulation);
        QCOMPARE(form->currentSimulation()->objectName(),
                 QStringLiteral("FrameRelativisticMomentum"));
        // The keyboard carries on inside the screen it opened.
        QVERIFY(QApplication::focusWidget());
        QVERIFY(form->currentSimulation()->isAncestorOf(QApplication::focusWidget()));

        // Through the window, as the keyboard delivers it, so shortcuts are resolved.
        QTest::keyClick(form->windowHandle(), Qt::Key_Left, Qt::AltModifier);
        // A shortcut presses the button visibly before it clicks.
        QTRY_VERIFY(form->currentSimulation() == nullptr);
        VerifyScreen(Screen::Home);

        QToolButton* information = Find<QToolButton>("SpeedButton1");
        information->setFocus(Qt::TabFocusReason);
        // Space presses the focused button, as a click would.
        QTest::keyClick(information, Qt::Key_Space);
        VerifyScreen(Screen::HomeWithInformation);
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        // QTRY, because Escape closes the panel through the same delayed press as the shortcut
        // above.
        QTRY_VERIFY(Find<QWidget>("Panel2")->isHidden());
        VerifyScreen(Screen::Home);
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("name");
        QTest::newRow("information")
            << QStringLiteral("SpeedButton1") << QStringLiteral("Information");
        QTest::newRow("back") << QStringLiteral("SpeedButton2")
                              << QStringLiteral("Back to mainscreen");
        QTest::newRow("close") << QStringLiteral("SpeedButton3") << QStringLiteral("Close window");
        QTest::newRow("dutch") << QStringLiteral("SpeedButton13") << QStringLiteral("Dutch");
        QTest::newRow("menu") << QStringLiteral("ListBox2") << QStringLiteral("Simulations");
        QTest::newRow("text") << QStringLiteral("Memo1")
                              << QStringLiteral("About these Simulations");
    }

    void accessibleNames()
    {
        QFETCH(QString, component);
        QFETCH(QString, name);
        QWidget* widget = Find<QWidget>(component.toLatin1().constData());
        // Asks Qt's accessibility layer for the widget's interface, as a screen reader would, and
        // checks the name it reports.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void linkWithoutHandlerChangesNothing()
    {
        // No handler and, on a test machine, no browser: the address is shown to be copied,
        // and nothing else changes.
        documents.reset();
        // Points the browser variable at a path that does not exist, so no browser can open the
        // address during the test.
        qputenv("BROWSER", "/nonexistent");
        Click("SpeedButton1");
        QString shown;
        QTimer poll;
        poll.setInterval(10);
        // The message box is modal and blocks inside the click, so this timer, polled every 10 ms
        // inside that loop, records the box's object name and text and closes it; without it the
        // click would not return.
        connect(&poll, &QTimer::timeout, this, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->objectName() + QStringLiteral(": ") + box->text();
                box->close();
            }
        });
        poll.start();
        Click("SpeedButton5");
        poll.stop();
        // The object name prefix tells this box apart from any other modal box.
        QVERIFY2(shown.startsWith(QLatin1String("addressMessage: ")), qPrintable(shown));
        QVERIFY2(shown.contains(WebsiteAddress() + QStringLiteral("/contact/")), qPrintable(shown));
        VerifyScreen(Screen::HomeWithInformation);
        // Restores the sink for the tests that follow.
        documents.emplace();
    }
};

// QTEST_MAIN builds a QApplication, which these widget tests need.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
