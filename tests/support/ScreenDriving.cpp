/*
 * Helpers that drive widgets with synthesised mouse and key events through Qt Test: waiting for a
 * modal dialog, clicking a menu row, dragging, typing into a field and finding a Back button.
 */
#include "tests/support/ScreenDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

void WhenModalShows(QObject* owner, std::function<void(QWidget*)> handle)
{
    // The timer is parented to owner, so the poll ends with it. It is stopped before handle runs,
    // so handle is called once.
    auto* poll = new QTimer(owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            handle(modal);
        }
    });
    poll->start();
}

void ClickMenuRow(const QWidget* window, int row)
{
    auto* menu = window->findChild<QListWidget*>(QStringLiteral("ListBox2"));
    // Clicks the centre of the row's rectangle in the viewport, which is the widget that receives
    // the list's mouse events.
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                      menu->visualItemRect(menu->item(row)).center());
}

void DragWithMouse(QWidget* window, const QWidget* area, const QPointF& from, const QPointF& to)
{
    const auto inWindow = [window, area](const QPointF& p) {
        // Events sent to the window take window coordinates, so points given in area are mapped
        // into the window.
        return area->mapTo(window, p).toPoint();
    };
    const QPoint grip = inWindow(from);
    QWindow* handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, (grip + inWindow(to)) / 2);
    QTest::mouseMove(handle, inWindow(to));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow(to));
}

bool TypeInto(QLineEdit* field, const QString& text, int ending)
{
    // A click focuses the field only in an active window, so the helper waits for activation
    // first.
    field->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(field->window()))
        return false;
    QTest::mouseClick(field, Qt::LeftButton);
    if (!field->hasFocus())
        return false;
    // Select-all followed by Backspace empties the field whatever it held.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : text) {
        // Qt Test maps only ASCII to keys; other characters come as a key a layout has for
        // them would send them, with their text.
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), {});
        }
    }
    if (ending != 0)
        QTest::keyClick(field, static_cast<Qt::Key>(ending));
    return true;
}

QToolButton* BackButton(const QWidget* window, const QWidget* frame)
{
    QToolButton* back = nullptr;
    // The last button of this name outside frame wins. With no frame, any button counts, and when
    // none is found the result is null.
    for (QToolButton* button : window->findChildren<QToolButton*>(QStringLiteral("SpeedButton2")))
        if (!frame || !frame->isAncestorOf(button))
            back = button;
    return back;
}
