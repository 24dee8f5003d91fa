// A slider's readout that takes a typed value, on a small stand-in for a screen: a slider,
// its readout written by the screen on every change of the slider, and a second field to
// take the focus. The screens' own tests drive every slider of the program; these cases
// are the ones a screen seldom reaches: the slider disabled under a pending or refused
// entry, the slider going before its readout, and a readout let go of.

#include "tests/support/TypedEntries.h"
#include "widgets/ScreenText.h"
#include "widgets/TrackBar.h"
#include "widgets/TypedSliderValue.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace
{
// A screen with one velocity slider and its readout, written as " v = 0.20 c".
struct Screen {
    QWidget window;
    TrackBar* slider = new TrackBar(&window);
    ReadoutEdit* readout = new ReadoutEdit(&window);
    QLineEdit* elsewhere = new QLineEdit(&window);
    TypedSliderValue* typed = nullptr;

    Screen()
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : {static_cast<QWidget*>(slider), static_cast<QWidget*>(readout),
                                static_cast<QWidget*>(elsewhere)})
            layout->addWidget(widget);
        slider->setMinimum(-0.99);
        slider->setMaximum(0.99);
        slider->setFrequency(0.01);
        slider->setValue(0.2);
        readout->setEnabled(false);
        readout->setFocusPolicy(Qt::NoFocus);
        show();
        QObject::connect(slider, &TrackBar::tracking, readout, [this] { show(); });
        typed = new TypedSliderValue(readout, slider,
                                     {QStringLiteral("v = "), QStringLiteral("c"),
                                      QStringLiteral("a velocity"), QStringLiteral("velocities"),
                                      QString()});
    }

    void show() { readout->setText(QStringLiteral(" v = %1 c").arg(slider->value(), 0, 'f', 2)); }
};
} // namespace

class TypedSliderValueTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Screen> screen;

    bool Open()
    {
        screen->window.show();
        screen->window.activateWindow();
        return QTest::qWaitForWindowActive(&screen->window);
    }

private Q_SLOTS:
    void init()
    {
        screen = std::make_unique<Screen>();
        QVERIFY(Open());
    }

    void cleanup() { screen.reset(); }

    // Typed and taken, the value is the slider's, reported once as any move is; the
    // readout shows what the screen writes.
    void takesAValueAsAMoveOfTheSlider()
    {
        QSignalSpy moves(screen->slider, &TrackBar::tracking);
        QVERIFY(screen->readout->isTypable());
        QVERIFY(TypeInto(screen->readout, QStringLiteral("v = 0,456 c"), Qt::Key_Tab));
        QCOMPARE(moves.count(), 1);
        QCOMPARE(screen->slider->value(), 0.46);
        QCOMPARE(screen->readout->text(), QStringLiteral(" v = 0.46 c"));
        QVERIFY(!screen->readout->isModified());
        QVERIFY(screen->elsewhere->hasFocus());
        // Passing through without typing moves nothing.
        QTest::mouseClick(screen->readout, Qt::LeftButton);
        QTest::keyClick(screen->readout, Qt::Key_Return);
        QTest::keyClick(screen->readout, Qt::Key_Tab);
        QCOMPARE(moves.count(), 1);
    }

    // While the slider is disabled its readout takes neither focus nor typing; typing
    // pending or refused when it is disabled is put back, never taken.
    void followsTheSlidersUsability_data()
    {
        QTest::addColumn<int>("ending");
        QTest::newRow("pending entry") << 0;
        QTest::newRow("refused entry") << int(Qt::Key_Return);
    }

    void followsTheSlidersUsability()
    {
        QFETCH(int, ending);
        QVERIFY(TypeInto(screen->readout, ending ? QStringLiteral("2") : QStringLiteral("0.5"),
                         ending));
        QCOMPARE(screen->readout->isRejected(), ending != 0);
        screen->slider->setEnabled(false);
        QVERIFY(!screen->readout->isTypable());
        QVERIFY(!screen->readout->hasFocus());
        QCOMPARE(screen->readout->focusPolicy(), Qt::NoFocus);
        QCOMPARE(screen->readout->text(), QStringLiteral(" v = 0.20 c"));
        QVERIFY(!screen->readout->isRejected());
        QCOMPARE(screen->readout->toolTip(), QString());
        QCOMPARE(screen->slider->value(), 0.2);
        QVERIFY(QAccessible::queryAccessibleInterface(screen->readout)->state().readOnly);

        screen->slider->setEnabled(true);
        QVERIFY(screen->readout->isTypable());
        QVERIFY(!QAccessible::queryAccessibleInterface(screen->readout)->state().readOnly);
        screen->slider->setFocus(Qt::TabFocusReason);
        QTest::keyClick(screen->slider, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), screen->readout);
    }

    // A refused entry stays, marked, until the screen writes a new value over it.
    void aNewValueClearsARefusedEntry()
    {
        QVERIFY(TypeInto(screen->readout, QStringLiteral("0.995"), Qt::Key_Tab));
        const QString why =
            QStringLiteral("0.995 lies outside the velocities this slider offers, −0.99 to 0.99.");
        QCOMPARE(screen->typed->problem(), why);
        QCOMPARE(screen->readout->accessibleDescription(), why);
        QCOMPARE(screen->readout->text(), QStringLiteral("0.995"));
        QTest::keyClick(screen->slider, Qt::Key_End);
        QCOMPARE(screen->readout->text(), QStringLiteral(" v = 0.99 c"));
        QCOMPARE(screen->typed->problem(), QString());
        QCOMPARE(screen->readout->accessibleDescription(), QString());
        QVERIFY(!screen->readout->isRejected());
    }

    // On a screen's way out the slider may be deleted before its readout, which may still
    // lose the focus with typing in it; nothing is taken then.
    void outlivesItsSlider()
    {
        QVERIFY(TypeInto(screen->readout, QStringLiteral("0.5"), 0));
        delete screen->slider;
        screen->slider = nullptr;
        screen->elsewhere->setFocus();
        QVERIFY(!screen->readout->hasFocus());
        QCOMPARE(screen->readout->text(), QStringLiteral("0.5"));
    }

    // A readout taken apart with the focus and typing in it gets a last FocusOut from
    // QWidget, when it is no longer a readout: nothing is taken then.
    void aReadoutTakenApartTakesNothing()
    {
        QVERIFY(TypeInto(screen->readout, QStringLiteral("0.5"), 0));
        QVERIFY(screen->readout->hasFocus());
        QSignalSpy moves(screen->slider, &TrackBar::tracking);
        delete screen->readout;
        screen->readout = nullptr;
        QCOMPARE(moves.count(), 0);
        QCOMPARE(screen->slider->value(), 0.2);
        // The slider carries on without its readout.
        QTest::keyClick(screen->slider, Qt::Key_Right);
        QCOMPARE(screen->slider->value(), 0.21);
    }

    // Let go of, the readout is an ordinary field: Enter takes nothing.
    void detachedTakesNothing()
    {
        screen->typed->detach();
        QVERIFY(TypeInto(screen->readout, QStringLiteral("0.5")));
        QCOMPARE(screen->slider->value(), 0.2);
        QCOMPARE(screen->readout->text(), QStringLiteral("0.5"));
    }
};

QTEST_MAIN(TypedSliderValueTest)
#include "tst_typedslidervalue.moc"
