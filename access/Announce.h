#pragma once

// How a widget tells a listening screen reader that what it shows has changed. This is
// all a widget needs of accessibility; the interfaces that describe the widgets live in
// their own library (access/Accessibility.h), which installs them itself.
//
// Nothing is sent while no screen reader listens.

#include <QAccessible>
#include <QVariant>

inline void AnnounceValueChange(QObject* object, const QVariant& value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(object, value);
    QAccessible::updateAccessibility(&event);
    // AT-SPI forwards a value change only for objects with a numeric value; a text result
    // is heard through a text update. What it said before is gone by now, so the update
    // replaces nothing and inserts the whole new text, which clients read afresh.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible && accessible->textInterface()) {
        QAccessibleTextUpdateEvent update(object, 0, QString(), value.toString());
        QAccessible::updateAccessibility(&update);
    }
}
