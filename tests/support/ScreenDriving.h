#pragma once

// Driving the program's window as a user does: the home menu, the mouse and the keyboard,
// with real events. Mouse helpers go through the window system, so the press picks the
// widget under the pointer and the moves reach the one that grabbed the mouse (a test that
// uses them defines QTEST_QPA_MOUSE_HANDLING).

#include <QPointF>
#include <QString>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

class QLineEdit;
class QToolButton;
class QWidget;

// A new window of its own, shown; false when it was not exposed in time.
template <typename Window>
bool ShowNewWindow(std::unique_ptr<Window>& window)
{
    window = std::make_unique<Window>();
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

// Runs `handle` on the modal dialog as soon as one shows; it must close it. The watch ends
// with `owner` if no dialog showed by then.
void WhenModalShows(QObject* owner, std::function<void(QWidget*)> handle);

// Clicks row `row` of the home screen's menu.
void ClickMenuRow(const QWidget* window, int row);

// Drags with the left button from `from` to `to`, both in `area`'s pixels, by way of the
// point halfway.
void DragWithMouse(QWidget* window, const QWidget* area, const QPointF& from, const QPointF& to);

// Types into a field with real key events: a click into it, everything selected and
// deleted, the text, then the key that ends the entry (0 leaves it pending). False when
// the field's window could not be made active or the click did not focus the field.
[[nodiscard]] bool TypeInto(QLineEdit* field, const QString& text, int ending = Qt::Key_Return);

// The window's Back button, not a button of the same name inside `frame`.
QToolButton* BackButton(const QWidget* window, const QWidget* frame);

// Moves a slider to a value with its keys, a tenth per Page key and a hundredth per arrow
// key, as a keyboard user does.
template <typename Slider>
void SlideTo(Slider* slider, double target)
{
    int hundredths = static_cast<int>(std::lround((target - slider->value()) * 100));
    for (; hundredths >= 10; hundredths -= 10)
        QTest::keyClick(slider, Qt::Key_PageUp);
    for (; hundredths <= -10; hundredths += 10)
        QTest::keyClick(slider, Qt::Key_PageDown);
    for (; hundredths > 0; --hundredths)
        QTest::keyClick(slider, Qt::Key_Right);
    for (; hundredths < 0; ++hundredths)
        QTest::keyClick(slider, Qt::Key_Left);
    QVERIFY(std::fabs(slider->value() - target) < 1e-9);
}
