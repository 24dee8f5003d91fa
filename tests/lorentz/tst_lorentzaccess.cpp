// The Lorentz screen for a user without a mouse or without sight: everything here is done
// with key presses through the window, and read back as a screen reader reads it.

#include "app/MainWindow.h"
#include "screen/SimulationFrame.h"
#include "tests/support/Components.h"
#include "widgets/PlotGrid.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace
{
constexpr int kLorentzRow = 1;

// Key presses written as "Shift+Right*9": a key sequence, pressed that many times.
struct KeyPress {
    QKeyCombination key;
    int times;
};

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

QList<KeyPress> Presses(const QStringList& written)
{
    QList<KeyPress> presses;
    for (const QString& entry : written) {
        const QStringList parts = entry.split(QLatin1Char('*'));
        const QKeySequence sequence = QKeySequence::fromString(parts.first());
        presses.append({sequence[0], parts.size() > 1 ? parts[1].toInt() : 1});
    }
    return presses;
}
} // namespace

class LorentzAccessTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> form;

    SimulationFrame* Frame() const { return form->currentSimulation(); }

    template <typename T>
    T* Find(const char* name) const
    {
        return FindComponent<T>(Frame(), name);
    }

    QString Shown(const char* name) const
    {
        if (auto* edit = Frame()->findChild<QLineEdit*>(QLatin1String(name)))
            return edit->text();
        return Find<QLabel>(name)->text();
    }

    QString FocusName() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // A key as the keyboard delivers it: to the window, which hands it to the focus.
    void Press(QKeyCombination key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(form->windowHandle(), key.key(), key.keyboardModifiers());
    }

    void Press(std::initializer_list<const char*> written) { Press(Texts(written)); }

    void Press(const QStringList& written)
    {
        for (const KeyPress& press : Presses(written))
            Press(press.key, press.times);
    }

    // Home screen to the Lorentz screen with the menu's keys, then Tab onto `target`.
    void OpenWithKeysAndTabTo(const char* target)
    {
        QListWidget* menu = form->findChild<QListWidget*>(QStringLiteral("ListBox2"));
        QTRY_COMPARE(QApplication::focusWidget(), menu);
        Press(Qt::Key_Home);
        while (menu->currentRow() < kLorentzRow)
            Press(Qt::Key_Down);
        QCOMPARE(menu->currentRow(), kLorentzRow);
        Press(Qt::Key_Return);
        QVERIFY(Frame());
        QCOMPARE(Frame()->objectName(), QStringLiteral("FrameLorentztransformations"));
        for (int i = 0; i < 20 && FocusName() != QLatin1String(target); ++i)
            Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString::fromLatin1(target));
    }

    QAccessibleInterface* Accessible(QObject* object) const
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        if (!accessible)
            qFatal("no accessible interface for %s", qPrintable(object->objectName()));
        return accessible;
    }

    QObject* Component(const QString& name) const
    {
        if (QObject* own = Frame()->findChild<QObject*>(name))
            return own;
        // The information button is shown on the window as a stand-in.
        return form->findChild<QObject*>(name);
    }

    // Whether the screen shows the highlight colour on a ring round a point's grip.
    bool RingAround(const char* point) const
    {
        auto* marker = Find<SelectionPoint>(point);
        const QImage screen = form->grab().toImage();
        const QColor highlight = marker->palette().color(QPalette::Active, QPalette::Highlight);
        const QPointF centre = marker->parentWidget()->mapTo(form.get(), marker->position());
        const double radius = marker->gripRadius() + 4;
        int hits = 0;
        constexpr int kSamples = 16;
        for (int i = 0; i < kSamples; ++i) {
            const double angle = 2 * M_PI * i / kSamples;
            const QPointF p = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
            const QColor seen = screen.pixelColor((p * screen.devicePixelRatio()).toPoint());
            const int distance = std::abs(seen.red() - highlight.red()) +
                                 std::abs(seen.green() - highlight.green()) +
                                 std::abs(seen.blue() - highlight.blue());
            hits += distance < 60;
        }
        // The marker's name covers part of the ring's lower right.
        return hits >= kSamples / 2;
    }

private Q_SLOTS:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect|No such slot")));
        form = std::make_unique<MainWindow>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { form.reset(); }

    // Tab goes down the column through the fields that take P's and Q's coordinates in S,
    // into the diagram, to the toolbar and to the information button, and round again; the
    // other readouts are not stops, a screen reader reads them.
    void tabOrder()
    {
        OpenWithKeysAndTabTo("TrackBar3");
        QStringList visited{FocusName()};
        for (int i = 0; i < 14; ++i) {
            Press(Qt::Key_Tab);
            visited << FocusName();
        }
        // The velocity's readout, which takes a typed velocity, follows its slider.
        QCOMPARE(visited, Texts({"TrackBar3", "Edit4", "Edit6", "Edit5", "Edit36", "Edit35", "SP1",
                                 "SP3", "SpeedButton5", "showMovingGridButton",
                                 "showHyperbolaeButton", "showSimultaneityButton",
                                 "showLightConesButton", "SpeedButton1StandIn", "SpeedButton2"}));
        Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("TrackBar3"));
        Press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab));
        QCOMPARE(FocusName(), QStringLiteral("SpeedButton2"));
    }

    void focusRingShowsOnlyWithFocus()
    {
        OpenWithKeysAndTabTo("TrackBar3");
        QVERIFY(!RingAround("SP1"));
        Press(Qt::Key_Tab, 6);
        QCOMPARE(FocusName(), QStringLiteral("SP1"));
        QVERIFY(RingAround("SP1"));
        QVERIFY(!RingAround("SP3"));
        Press(Qt::Key_Tab);
        QVERIFY(!RingAround("SP1"));
        QVERIFY(RingAround("SP3"));
    }

    // Arrow keys move P a hundredth of a unit, with Shift a tenth, and every press goes
    // through the drag's rounding and snapping. P starts at (ct 1, x -2).
    void arrowsMoveP_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("ct");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("kind");
        QTest::newRow("one step right") << Texts({"Right"}) << "1.00"
                                        << "-1.99"
                                        << "2.96"
                                        << "Space-like";
        QTest::newRow("one step up") << Texts({"Up"}) << "1.01"
                                     << "-2.00"
                                     << "2.98"
                                     << "Space-like";
        QTest::newRow("coarse step down") << Texts({"Shift+Down"}) << "0.90"
                                          << "-2.00"
                                          << "3.19"
                                          << "Space-like";
        QTest::newRow("onto the light line ct = -x")
            << Texts({"Shift+Right*9", "Right*5"}) << "1.05"
            << "-1.05"
            << "0.00"
            << "Light-like";
        // Snapped onto the x axis, P stays there for a few presses, as under a mouse
        // moving on, and then leaves it on the other side.
        QTest::newRow("through the x axis") << Texts({"Shift+Down*9", "Down*10"}) << "0.00"
                                            << "-2.00"
                                            << "4.00"
                                            << "Space-like";
        QTest::newRow("out of the x axis' pull") << Texts({"Shift+Down*9", "Down*17"}) << "-0.07"
                                                 << "-2.00"
                                                 << "4.00"
                                                 << "Space-like";
        QTest::newRow("held at the plot's corner")
            << Texts({"Shift+Up*50", "Shift+Left*50"}) << "3.44"
            << "-3.44"
            << "0.00"
            << "Light-like";
    }

    void arrowsMoveP()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, ct);
        QFETCH(QString, x);
        QFETCH(QString, interval);
        QFETCH(QString, kind);
        OpenWithKeysAndTabTo("SP1");
        Press(keys);
        QCOMPARE(Shown("Edit6"), ct);
        QCOMPARE(Shown("Edit5"), x);
        QCOMPARE(Shown("Edit30"), interval);
        QCOMPARE(Shown("Label113"), kind);
        // The marker stands where the readouts say, inside the plot.
        auto* marker = Find<SelectionPoint>("SP1");
        const QPointF origin = Find<SelectionPoint>("SelectionPointOx")->position();
        const QPointF expected =
            origin + QPointF(Shown("Edit5").toDouble() * 100, -Shown("Edit6").toDouble() * 100);
        QVERIFY(std::abs(marker->position().x() - expected.x()) < 0.01);
        QVERIFY(std::abs(marker->position().y() - expected.y()) < 0.01);
        QVERIFY(QRectF(Find<PlotGrid>("PlotGrid1")->rect()).contains(marker->position()));
        // Q did not move.
        QCOMPARE(Shown("Edit36"), QStringLiteral("2.00"));
        QCOMPARE(Shown("Edit35"), QStringLiteral("-1.00"));
    }

    // The whole walk without a mouse: open the screen, put P on a light line, change the
    // velocity, and find the light-like class unchanged, as it is in every frame.
    void keyboardOnlyWalk()
    {
        OpenWithKeysAndTabTo("SP1");
        Press({"Shift+Right*9", "Right*5"});
        QCOMPARE(Shown("Label113"), QStringLiteral("Light-like"));
        QCOMPARE(Accessible(Find<QLabel>("Label113"))->text(QAccessible::Value),
                 QStringLiteral("Light-like"));

        // Back past the fields of Q and P and the velocity's, which passing through leaves as
        // they are.
        Press(QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), 6);
        QCOMPARE(FocusName(), QStringLiteral("TrackBar3"));
        QCOMPARE(Shown("Label113"), QStringLiteral("Light-like"));
        Press(Qt::Key_Right);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.21 c"));
        Press(Qt::Key_PageUp);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = 0.31 c"));
        QCOMPARE(Shown("Edit34"), QStringLiteral("β = v/c =  0.31"));
        QCOMPARE(Accessible(Find<TrackBar>("TrackBar3"))->text(QAccessible::Value),
                 QStringLiteral("0.31"));
        // P = (1.05, -1.05) seen from S' moving at 0.31 c.
        QCOMPARE(Shown("Edit2"), QStringLiteral("1.45"));
        QCOMPARE(Shown("Edit1"), QStringLiteral("-1.45"));
        QCOMPARE(Shown("Label113"), QStringLiteral("Light-like"));
        QCOMPARE(Shown("Edit31"), QStringLiteral("0.00"));

        // The matrices button works from the keyboard too.
        Press(Qt::Key_Tab, 8);
        QCOMPARE(FocusName(), QStringLiteral("SpeedButton5"));
        Press(Qt::Key_Space);
        QVERIFY(Find<QWidget>("GroupBox3")->isHidden());
    }

    // What a screen reader reads for each control and readout at start: its name, and
    // as its value the text on screen.
    void namesAndValues_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const auto row = [](const char* component, const char* name, const char* value) {
            QTest::newRow(component) << QString::fromLatin1(component) << QString::fromUtf8(name)
                                     << QString::fromUtf8(value);
        };
        row("TrackBar3", "Velocity of S′ in units of c", "0.20");
        row("Edit4", "Velocity of S′", " v = 0.20 c");
        row("Edit21", "Lorentz factor γ", "γ = 1.02");
        row("Edit34", "Relative velocity β", "β = v/c =  0.20");
        row("Edit6", "ct of P in S", "1.00");
        row("Edit5", "x of P in S", "-2.00");
        row("Edit2", "ct′ of P in S′", "1.43");
        row("Edit1", "x′ of P in S′", "-2.25");
        row("Edit36", "ct of Q in S", "2.00");
        row("Edit35", "x of Q in S", "-1.00");
        row("Edit40", "ct′ of Q in S′", "2.25");
        row("Edit39", "x′ of Q in S′", "-1.43");
        row("Edit30", "Interval P − O in S", "3.00");
        row("Edit31", "Interval P − O in S′", "3.00");
        row("Label113", "Class of P − O", "Space-like");
        row("Edit47", "Interval Q − O in S", "-3.00");
        row("Edit48", "Interval Q − O in S′", "-3.00");
        row("Label114", "Class of Q − O", "Time-like");
        row("Edit43", "Interval P − Q in S", "0.00");
        row("Edit44", "Interval P − Q in S′", "0.00");
        row("Label17", "Class of P − Q", "Light-like");
        row("SP1", "Event P", "ct = 1.00, x = -2.00 in S; ct′ = 1.43, x′ = -2.25 in S′");
        row("SP3", "Event Q", "ct = 2.00, x = -1.00 in S; ct′ = 2.25, x′ = -1.43 in S′");
        row("SpeedButton5", "Lorentz Transformation Matrices", "");
        row("SpeedButton1StandIn", "Information", "");
    }

    void namesAndValues()
    {
        QFETCH(QString, component);
        QFETCH(QString, name);
        QFETCH(QString, value);
        OpenWithKeysAndTabTo("TrackBar3");
        QAccessibleInterface* accessible = Accessible(Component(component));
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Value), value);
        if (auto* shown = Frame()->findChild<QWidget*>(component);
            shown && shown->property("text").isValid() && !value.isEmpty())
            QCOMPARE(value, shown->property("text").toString());
    }

    // The fields of P and Q in S are editable texts a keyboard reaches; the coordinates in
    // S' stay read-only readouts.
    void editableFields_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("editable");
        for (const char* field : {"Edit6", "Edit5", "Edit36", "Edit35"})
            QTest::newRow(field) << QString::fromLatin1(field) << true;
        for (const char* field : {"Edit2", "Edit1", "Edit40", "Edit39", "Edit30"})
            QTest::newRow(field) << QString::fromLatin1(field) << false;
    }

    void editableFields()
    {
        QFETCH(QString, component);
        QFETCH(bool, editable);
        OpenWithKeysAndTabTo("TrackBar3");
        QAccessibleInterface* accessible = Accessible(Component(component));
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->state().readOnly, !editable);
        QCOMPARE(accessible->state().focusable, editable);
    }

    // The matrix cells read as the grid shows them, not as the numbers they hold.
    void matrixCells_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("numeric forward")
            << QStringLiteral("ForwardMatrix") << QStringLiteral("Numerical values of Λ, S to S′")
            << Texts({"1.02", "-0.20", "-0.20", "1.02"});
        QTest::newRow("symbolic backward")
            << QStringLiteral("BackwardLorentz") << QStringLiteral("Symbolic form of Λ⁻¹, S′ to S")
            << Texts({"ɣ", "βɣ", "βɣ", "ɣ"});
    }

    void matrixCells()
    {
        QFETCH(QString, grid);
        QFETCH(QString, name);
        QFETCH(QStringList, cells);
        OpenWithKeysAndTabTo("TrackBar3");
        QAccessibleInterface* accessible = Accessible(Component(grid));
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QAccessibleTableInterface* table = accessible->tableInterface();
        QVERIFY(table);
        QStringList read;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                read << table->cellAt(row, column)->text(QAccessible::Name);
        QCOMPARE(read, cells);
    }

    // No control, no readout and nothing shown in the diagram is left for a screen reader to
    // announce without a name.
    void nothingNameless()
    {
        OpenWithKeysAndTabTo("TrackBar3");
        QStringList nameless;
        for (QWidget* widget : Frame()->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(Frame()))
                continue;
            const bool control = widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
            // What stands in the diagram is read out with it.
            const bool readout = qobject_cast<QLineEdit*>(widget) != nullptr ||
                                 qobject_cast<PlotGrid*>(widget->parentWidget()) != nullptr;
            if ((control || readout) && Accessible(widget)->text(QAccessible::Name).isEmpty())
                nameless << widget->objectName();
        }
        QCOMPARE(nameless, QStringList());
    }

    void sliderRoleAndRange()
    {
        OpenWithKeysAndTabTo("TrackBar3");
        QAccessibleInterface* accessible = Accessible(Find<TrackBar>("TrackBar3"));
        QCOMPARE(accessible->role(), QAccessible::Slider);
        QVERIFY(accessible->state().focused);
        QAccessibleValueInterface* value = accessible->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toDouble(), 0.2);
        QCOMPARE(value->minimumValue().toDouble(), -0.99);
        QCOMPARE(value->maximumValue().toDouble(), 0.99);
        QCOMPARE(value->minimumStepSize().toDouble(), 0.01);
        // A screen reader setting the value moves the screen as the keys do.
        value->setCurrentValue(-0.5);
        QCOMPARE(Shown("Edit4"), QStringLiteral(" v = -0.50 c"));
        QCOMPARE(Shown("Edit21"), QStringLiteral("γ = 1.15"));
    }

    // The diagram in words, from the texts the screen shows beside it.
    void diagramDescription()
    {
        OpenWithKeysAndTabTo("SP1");
        QAccessibleInterface* accessible = Accessible(Find<PlotGrid>("PlotGrid1"));
        QCOMPARE(accessible->role(), QAccessible::Chart);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Minkowski diagram"));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Velocity of S′: v = 0.20 c, γ = 1.02. "
                                "Event P: ct = 1.00, x = -2.00 in S; ct′ = 1.43, x′ = -2.25 in S′. "
                                "Event Q: ct = 2.00, x = -1.00 in S; ct′ = 2.25, x′ = -1.43 in S′. "
                                "Interval P − O: 3.00 in S, 3.00 in S′, Space-like. "
                                "Interval Q − O: -3.00 in S, -3.00 in S′, Time-like. "
                                "Interval P − Q: 0.00 in S, 0.00 in S′, Light-like."));
        Press({"Shift+Right*9", "Right*5"});
        const QString moved = accessible->text(QAccessible::Value);
        QVERIFY2(moved.contains(QStringLiteral("Event P: ct = 1.05, x = -1.05 in S;")),
                 qPrintable(moved));
        QVERIFY2(moved.contains(QStringLiteral("Interval P − O: 0.00 in S, 0.00 in S′, "
                                               "Light-like.")),
                 qPrintable(moved));
        QCOMPARE(accessible->text(QAccessible::Description), moved);
    }
};

QTEST_MAIN(LorentzAccessTest)
#include "tst_lorentzaccess.moc"
