#include "tests/support/ScreenDriving.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QWindow>

void ClickMenuRow(const QWidget* window, int row)
{
    auto* menu = window->findChild<QListWidget*>(QStringLiteral("ListBox2"));
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                      menu->visualItemRect(menu->item(row)).center());
}

void DragWithMouse(QWidget* window, const QWidget* area, const QPointF& from, const QPointF& to)
{
    const auto inWindow = [window, area](const QPointF& p) {
        return area->mapTo(window, p).toPoint();
    };
    const QPoint grip = inWindow(from);
    QWindow* handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, (grip + inWindow(to)) / 2);
    QTest::mouseMove(handle, inWindow(to));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow(to));
}

void TypeInto(QWidget* window, QLineEdit* field, const QString& text, int ending)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    if (ending != 0)
        QTest::keyClick(field, static_cast<Qt::Key>(ending));
}

QToolButton* BackButton(const QWidget* window, const QWidget* frame)
{
    QToolButton* back = nullptr;
    for (QToolButton* button : window->findChildren<QToolButton*>(QStringLiteral("SpeedButton2")))
        if (!frame || !frame->isAncestorOf(button))
            back = button;
    return back;
}
