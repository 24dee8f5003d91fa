// The momentum and energy screen without a mouse: reached from the home screen's menu with
// keys, walked with Tab and driven with arrow keys, and read through the accessibility
// interfaces a screen reader uses.

#include "app/MainWindow.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"
#include "widgets/TrackBar.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace
{
constexpr int kMomentumMenuRow = 2;

// The readouts beside and below the sliders, which change with the speed.
const char* const kSpeedReadouts[] = {"Edit4",  "Edit19", "Edit18", "Edit21", "Edit22",
                                      "Edit20", "Edit23", "Edit17", "Edit16"};
} // namespace

class MomentumAccessTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;
    QPointer<SimulationFrame> frame;

    template <typename T>
    T* Find(const char* name) const
    {
        return FindComponent<T>(frame, name);
    }

    QStringList SpeedReadouts() const
    {
        QStringList texts;
        for (const char* edit : kSpeedReadouts)
            texts << Find<QLineEdit>(edit)->text();
        return texts;
    }

    static QString FocusName()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // Presses Tab until the named control has the focus; fails after a full round.
    static bool TabTo(const QString& name)
    {
        for (int i = 0; i < 40 && FocusName() != name; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return FocusName() == name;
    }

    // Opens the screen as a keyboard user does: the menu takes the focus, Down moves to
    // the entry, Return opens it.
    void OpenWithKeys()
    {
        auto* menu = form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
        menu->setFocus(Qt::TabFocusReason);
        QVERIFY(menu->hasFocus());
        QTest::keyClick(menu, Qt::Key_Home);
        for (int row = 0; row < kMomentumMenuRow; ++row)
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->currentRow(), kMomentumMenuRow);
        QTest::keyClick(menu, Qt::Key_Return);
        frame = form->currentSimulation();
        QVERIFY(frame);
        QCOMPARE(frame->objectName(), QStringLiteral("FrameRelativisticMomentum"));
    }

private Q_SLOTS:
    void init()
    {
        form = std::make_unique<MainWindow>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        OpenWithKeys();
    }

    void cleanup() { form.reset(); }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("expected");
        const auto names = [](std::initializer_list<const char*> list) {
            QStringList result;
            for (const char* name : list)
                result << QLatin1String(name);
            return result;
        };
        const QStringList tail = names({"SpeedButton2", "SpeedButton9", "SpeedButton1StandIn"});
        QTest::newRow("electron, momentum")
            << QString() << names({"RadioButton2", "TrackBar3", "Edit4", "RadioButton8"}) + tail;
        // The speed slider is off for the photon and the frequency slider on; a slider's
        // readout takes typing, and Tab, only while the slider does.
        QTest::newRow("photon") << QStringLiteral("RadioButton7")
                                << names({"RadioButton7", "TrackBar1", "Edit16", "RadioButton8"}) +
                                       tail;
        QTest::newRow("energy graph")
            << QStringLiteral("RadioButton9")
            << names({"RadioButton2", "TrackBar3", "Edit4", "RadioButton9"}) + tail;
    }

    void tabOrder()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, expected);
        if (!choice.isEmpty()) {
            // Tab to the group, then arrows to the choice: Up from the electron reaches the
            // photon, Down from the momentum graph the energy graph.
            const bool graph = choice == QLatin1String("RadioButton9");
            QVERIFY(TabTo(QLatin1String(graph ? "RadioButton8" : "RadioButton2")));
            QTest::keyClick(QApplication::focusWidget(), graph ? Qt::Key_Down : Qt::Key_Up);
            QVERIFY(Find<QRadioButton>(choice.toLatin1().constData())->isChecked());
        }
        QStringList visited;
        for (int i = 0; i < 2 * (expected.size() + 2); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusName();
        }
        const qsizetype start = visited.indexOf(expected.first());
        QVERIFY2(start >= 0, qPrintable(visited.join(u' ')));
        QCOMPARE(visited.mid(start, expected.size()), expected);
    }

    // Choose the Sun and move its speed with keys only, from the home screen on.
    void keyboardOnlyWalk()
    {
        int mouseEvents = 0;
        struct MouseCounter : QObject {
            int* count;
            explicit MouseCounter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                const QEvent::Type type = event->type();
                if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                    type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick)
                    ++*count;
                return false;
            }
        } counter(&mouseEvents);
        qApp->installEventFilter(&counter);

        QVERIFY(TabTo(QStringLiteral("RadioButton2")));
        // Down through the column: proton, neutron, alpha particle, 1 kg object, the Sun.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(FocusName(), QStringLiteral("RadioButton1"));
        QVERIFY(Find<QRadioButton>("RadioButton1")->isChecked());
        QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Speed of the Sun"));
        QVERIFY(Find<QChartView>("Chart7")->isVisible());

        QVERIFY(TabTo(QStringLiteral("TrackBar3")));
        auto* slider = Find<TrackBar>("TrackBar3");
        QCOMPARE(slider->value(), 0.95);
        const QStringList atStart = SpeedReadouts();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(slider->value(), 0.92);
        const QStringList moved = SpeedReadouts();
        QCOMPARE(moved.first(), QStringLiteral("0.92 c"));
        for (qsizetype i = 0; i < moved.size(); ++i)
            QVERIFY2(moved[i] != atStart[i], kSpeedReadouts[i]);
        QLineSeries* marker = nullptr;
        for (QAbstractSeries* series : Find<QChartView>("Chart7")->chart()->series())
            if (series->objectName() == QLatin1String("SeriesGekozenWaardeSnelheidZon"))
                marker = qobject_cast<QLineSeries*>(series);
        QVERIFY(marker);
        QCOMPARE(marker->at(0).x(), 0.92);
        QCOMPARE(marker->at(1).x(), 0.92);

        // A page is ten steps; back up to where it started, every field as it was.
        QTest::keyClick(slider, Qt::Key_PageDown);
        QCOMPARE(slider->value(), 0.82);
        QTest::keyClick(slider, Qt::Key_PageUp);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(SpeedReadouts(), atStart);

        qApp->removeEventFilter(&counter);
        QCOMPARE(mouseEvents, 0);
    }

    void accessibleNamesAndValues_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("name");
        // Empty: the text on screen carries its unit; otherwise the unit the value adds.
        QTest::addColumn<QString>("unit");
        // Keys pressed first: an object chosen with arrows, or the speed slider moved.
        QTest::addColumn<QString>("setUp");

        const auto row = [](const char* component, const char* name, const char* unit = "",
                            const char* setUp = "") {
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QLatin1String(component), QLatin1String(setUp))))
                << QString::fromLatin1(component) << QString::fromUtf8(name)
                << QString::fromUtf8(unit) << QString::fromLatin1(setUp);
        };
        row("Edit4", "Speed");
        row("Edit19", "Relativistic momentum", "kg*m/s");
        row("Edit18", "Classic momentum", "kg*m/s");
        row("Edit21", "Relativistic kinetic energy in joule");
        row("Edit22", "Relativistic kinetic energy in electronvolt");
        row("Edit20", "Classic kinetic energy in joule");
        row("Edit23", "Classic kinetic energy in electronvolt");
        row("Edit16", "Frequency");
        row("Edit17", "Wavelength");
        row("Edit2", "Mass of the electron in kg", "kg");
        row("Edit1", "Mass of the electron in MeV/c²", "MeV/c²");
        row("Edit13", "Mass of the Sun in kg", "kg");
        row("Edit10", "Mass of the Sun in MeV/c²", "MeV/c²");
        row("Edit12", "Mass of the photon in kg", "kg");
        // At the speed of light the momentum is infinite, and says so with its unit.
        row("Edit19", "Relativistic momentum", "kg*m/s", "end");
        // The photon has no classic momentum: no unit after "N/A".
        row("Edit18", "Classic momentum", "kg*m/s", "photon");
        row("Edit19", "Relativistic momentum", "kg*m/s", "photon");
        row("Edit16", "Frequency", "", "photon");
        row("RadioButton1", "The Sun");
        row("RadioButton7", "Photon");
        row("RadioButton8", "Relativistic momentum");
        // A slider that cannot be moved says why in its name.
        row("TrackBar3", "Speed as a fraction of the speed of light");
        row("TrackBar3", "Speed as a fraction of the speed of light, fixed at 1 for the photon", "",
            "photon");
        row("TrackBar1", "Frequency of the photon in THz, used only when the photon is chosen");
        row("TrackBar1", "Frequency of the photon in THz", "", "photon");
        row("SpeedButton2", "Energy unit conversion");
        row("SpeedButton9", "Mass unit conversion");
    }

    void accessibleNamesAndValues()
    {
        QFETCH(QString, component);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, setUp);
        if (setUp == QLatin1String("photon")) {
            QVERIFY(TabTo(QStringLiteral("RadioButton2")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QVERIFY(Find<QRadioButton>("RadioButton7")->isChecked());
        } else if (setUp == QLatin1String("end")) {
            QVERIFY(TabTo(QStringLiteral("TrackBar3")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        }
        QWidget* widget = Find<QWidget>(component.toLatin1().constData());
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), name);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (!edit)
            return;
        const QString shown = edit->text();
        QVERIFY(!shown.isEmpty());
        const bool measured = shown != QLatin1String("N/A");
        QCOMPARE(access->text(QAccessible::Value),
                 unit.isEmpty() || !measured ? shown : shown + QLatin1Char(' ') + unit);
        if (setUp == QLatin1String("end") && component == QLatin1String("Edit19"))
            QCOMPARE(shown, QStringLiteral("INF"));
    }

    // Whatever Tab can reach on the screen, and every readout, has a name to be announced.
    void everyControlAndReadoutIsNamed()
    {
        QList<QWidget*> widgets = frame->findChildren<QWidget*>();
        widgets << form->findChild<QWidget*>(QStringLiteral("SpeedButton1StandIn"));
        int checked = 0;
        for (QWidget* widget : widgets) {
            // A chart's drawing area hands its focus on to the chart, which takes none.
            const bool control =
                (widget->focusPolicy() & Qt::TabFocus) != 0 && !widget->focusProxy();
            if (!control && !qobject_cast<QLineEdit*>(widget))
                continue;
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(access);
            QVERIFY2(!access->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName() + QLatin1Char(' ') +
                                QLatin1String(widget->metaObject()->className()) +
                                QLatin1Char(' ') + widget->parentWidget()->objectName()));
            ++checked;
        }
        // The 7 + 2 choices, 2 sliders, 3 buttons and the stand-in, 23 readouts.
        QVERIFY(checked >= 30);
    }

    void chartsAreNamedByTheirTitles()
    {
        QVERIFY(TabTo(QStringLiteral("RadioButton2")));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(TabTo(QStringLiteral("RadioButton8")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(Find<QRadioButton>("RadioButton9")->isChecked());
        auto* view = Find<QChartView>("Chart7");
        QVERIFY(view->isVisible());
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(view);
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), view->chart()->title());
        const QString description = access->text(QAccessible::Description);
        QVERIFY2(description.contains(QLatin1String("kinetic energy of the Sun")) &&
                     description.contains(QLatin1String("Energy in Joule")) &&
                     description.contains(QLatin1String("speed")),
                 qPrintable(description));
    }
};

QTEST_MAIN(MomentumAccessTest)
#include "tst_momentumaccess.moc"
