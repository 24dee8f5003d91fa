// The toolkit's controls as a keyboard user and a screen reader meet them.

#include "access/Accessibility.h"
#include "widgets/PlotGrid.h"
#include "widgets/ScreenText.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace
{
// Snaps a proposed position to multiples of 20 px in x, as a screen's handler snaps an
// event onto an axis nearby.
struct SnappingPlacement {
    QList<QPointF> proposed;

    void Attach(SelectionPoint* point)
    {
        point->setPlacement([this](const QPointF& at) {
            proposed << at;
            return QPointF(std::round(static_cast<float>(at.x()) / 20.0f) * 20.0f, at.y());
        });
    }
};
} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private:
    static QAccessibleInterface* Accessible(QObject* object)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        if (!accessible)
            qFatal("no accessible interface");
        return accessible;
    }

private Q_SLOTS:
    // What a screen reader reads as the slider's value: as many decimals as the step has.
    void sliderValueText_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("hundredths") << -0.99 << 0.99 << 0.01 << 0.2 << QStringLiteral("0.20");
        QTest::newRow("negative") << -0.99 << 0.99 << 0.01 << -0.99 << QStringLiteral("-0.99");
        QTest::newRow("whole steps") << 1.0 << 3000.0 << 1.0 << 2500.0 << QStringLiteral("2500");
        QTest::newRow("halves") << 0.0 << 10.0 << 0.5 << 1.5 << QStringLiteral("1.5");
    }

    void sliderValueText()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, step);
        QFETCH(double, value);
        QFETCH(QString, text);
        TrackBar bar;
        bar.setMaximum(maximum);
        bar.setMinimum(minimum);
        bar.setFrequency(step);
        bar.setValue(value);
        bar.setAccessibleName(QStringLiteral("Speed"));
        QAccessibleInterface* accessible = Accessible(&bar);
        QCOMPARE(accessible->role(), QAccessible::Slider);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Speed"));
        QCOMPARE(accessible->text(QAccessible::Value), text);
        QAccessibleValueInterface* numbers = accessible->valueInterface();
        QVERIFY(numbers);
        QCOMPARE(numbers->currentValue().toDouble(), value);
        QCOMPARE(numbers->minimumValue().toDouble(), minimum);
        QCOMPARE(numbers->maximumValue().toDouble(), maximum);
        QCOMPARE(numbers->minimumStepSize().toDouble(), step);
    }

    // A value set by a screen reader snaps like any other and is reported once.
    void sliderSetByScreenReader()
    {
        TrackBar bar;
        bar.setMinimum(-0.99);
        bar.setMaximum(0.99);
        bar.setFrequency(0.01);
        bar.setValue(0.2);
        QSignalSpy tracking(&bar, &TrackBar::tracking);
        QAccessibleValueInterface* numbers = Accessible(&bar)->valueInterface();
        numbers->setCurrentValue(0.954);
        QCOMPARE(bar.value(), 0.95);
        QCOMPARE(tracking.count(), 1);
        numbers->setCurrentValue(7.0);
        QCOMPARE(bar.value(), 0.99);
        bar.setEnabled(false);
        numbers->setCurrentValue(0.0);
        QCOMPARE(bar.value(), 0.99);
        QCOMPARE(tracking.count(), 2);
    }

    // The keys steer a pointer the handler sees, as a mouse would be: a handler that
    // snaps the point does not hold it against the keys. The point starts at (100, 50)
    // on a 200 x 100 plot; its handler snaps x to multiples of 20.
    void pointMovesWithKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QPointF>("lastProposed");
        QTest::addColumn<QPointF>("landed");
        QTest::newRow("held by the snap")
            << int(Qt::Key_Right) << false << 5 << QPointF(105, 50) << QPointF(100, 50);
        QTest::newRow("out of the snap")
            << int(Qt::Key_Right) << false << 11 << QPointF(111, 50) << QPointF(120, 50);
        QTest::newRow("coarse steps")
            << int(Qt::Key_Left) << true << 3 << QPointF(70, 50) << QPointF(80, 50);
        QTest::newRow("up unsnapped")
            << int(Qt::Key_Up) << false << 7 << QPointF(100, 43) << QPointF(100, 43);
        QTest::newRow("kept inside the plot")
            << int(Qt::Key_Down) << true << 20 << QPointF(100, 100) << QPointF(100, 100);
    }

    void pointMovesWithKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(int, presses);
        QFETCH(QPointF, lastProposed);
        QFETCH(QPointF, landed);
        QWidget plot;
        plot.resize(200, 100);
        auto* point = new SelectionPoint(&plot);
        point->setPosition(QPointF(100, 50));
        SnappingPlacement handler;
        handler.Attach(point);
        plot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plot));
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(point, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(handler.proposed.size(), presses);
        QCOMPARE(handler.proposed.last(), lastProposed);
        QCOMPARE(point->position(), landed);
    }

    // Once something else moved the point, the keys go on from where it now stands.
    void keysFollowAPointMovedElsewhere()
    {
        QWidget plot;
        plot.resize(200, 100);
        auto* point = new SelectionPoint(&plot);
        point->setPosition(QPointF(100, 50));
        SnappingPlacement handler;
        handler.Attach(point);
        QTest::keyClick(point, Qt::Key_Right, Qt::NoModifier);
        point->setPosition(QPointF(40, 20));
        QTest::keyClick(point, Qt::Key_Up, Qt::NoModifier);
        QCOMPARE(handler.proposed.last(), QPointF(40, 19));
    }

    // Tab reaches a point, a click never focuses it (so mouse users never see the ring),
    // and neither a disabled nor a hidden point is a stop.
    void focusComesFromTheKeyboardOnly()
    {
        QWidget plot;
        plot.resize(200, 100);
        // Where the window puts its focus when it opens.
        auto* entry = new QLineEdit(&plot);
        entry->setGeometry(0, 80, 50, 20);
        auto* first = new SelectionPoint(&plot);
        first->setObjectName(QStringLiteral("first"));
        first->setPosition(QPointF(40, 50));
        auto* disabled = new SelectionPoint(&plot);
        disabled->setPosition(QPointF(80, 50));
        disabled->setEnabled(false);
        auto* hidden = new SelectionPoint(&plot);
        hidden->setPosition(QPointF(120, 50));
        auto* last = new SelectionPoint(&plot);
        last->setObjectName(QStringLiteral("last"));
        last->setPosition(QPointF(160, 50));
        plot.show();
        hidden->hide();
        plot.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&plot));

        const QPoint grip = (first->position() - QPointF(first->pos())).toPoint();
        QCOMPARE(QApplication::focusWidget(), entry);
        QTest::mouseClick(first, Qt::LeftButton, {}, grip);
        QCOMPARE(QApplication::focusWidget(), entry);
        const QSize unfocused = first->size();

        QTest::keyClick(entry, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
        // The box grows round the ring and keeps the grip's centre where it was.
        QVERIFY(first->width() > unfocused.width());
        QCOMPARE(first->geometry().center(), QPoint(40, 50));
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), last);
        QCOMPARE(first->size(), unfocused);
    }

    void pointReadsAsItsScreenDescribesIt()
    {
        QWidget plot;
        auto* point = new SelectionPoint(&plot);
        point->setAccessibleName(QStringLiteral("Event P"));
        QAccessibleInterface* accessible = Accessible(point);
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Event P"));
        QCOMPARE(accessible->text(QAccessible::Value), QString());
        QString where = QStringLiteral("ct = 1.00, x = -2.00");
        point->setDescriber([&] { return where; });
        QCOMPARE(accessible->text(QAccessible::Value), where);
        // Asked again, it reads what the screen shows now.
        where = QStringLiteral("ct = 1.00, x = -1.99");
        QCOMPARE(accessible->text(QAccessible::Value), where);
    }

    void plotReadsAsItsScreenDescribesIt()
    {
        PlotGrid plot;
        plot.setAccessibleName(QStringLiteral("Minkowski diagram"));
        QString shown = QStringLiteral("Velocity of S′: v = 0.20 c.");
        plot.setDescriber([&] { return shown; });
        QAccessibleInterface* accessible = Accessible(&plot);
        QCOMPARE(accessible->role(), QAccessible::Chart);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Minkowski diagram"));
        QCOMPARE(accessible->text(QAccessible::Description), shown);
        QCOMPARE(accessible->text(QAccessible::Value), shown);
        shown = QStringLiteral("Velocity of S′: v = 0.50 c.");
        QCOMPARE(accessible->text(QAccessible::Value), shown);
    }

    // A named label reads as its name with the text on screen as its value; an unnamed
    // one as any label does, its text being its name.
    void labelReadout_data()
    {
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("named") << QStringLiteral("Class of P − O")
                               << QStringLiteral("Class of P − O") << QStringLiteral("Space-like");
        QTest::newRow("unnamed") << QString() << QStringLiteral("Space-like") << QString();
    }

    void labelReadout()
    {
        QFETCH(QString, accessibleName);
        QFETCH(QString, name);
        QFETCH(QString, value);
        StaticLabel label;
        label.setAccessibleName(accessibleName);
        label.setText(QStringLiteral("Space-like"));
        QAccessibleInterface* accessible = Accessible(&label);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Value), value);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
