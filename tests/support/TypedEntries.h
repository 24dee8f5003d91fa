#pragma once

// Helpers for the tests of readouts that take typing (the typing itself is TypeInto in
// ScreenDriving.h): a record of everything a screen shows, to compare a typed value with
// the same value reached by the slider, or a refused entry with the screen before it.

#include "tests/support/ScreenDriving.h"
#include "widgets/PlotGrid.h"
#include "widgets/ScreenText.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

// Everything a screen shows by name, one "name: what" line each, sorted: the texts of its
// fields, labels, group boxes and grids, where its sliders and points stand, what its
// buttons say and whether they are checked, and what every widget tells a screen reader of
// itself beyond its name. Two records of one screen are equal when nothing on it differs.
inline QStringList ScreenRecord(const QWidget* frame)
{
    QStringList lines;
    const auto add = [&lines](const QObject* object, const QString& what, const QString& value) {
        lines << object->objectName() + QLatin1Char(' ') + what + QStringLiteral(": ") + value;
    };
    for (const QWidget* widget : frame->findChildren<QWidget*>()) {
        // Tool tips and menus are windows of their own, not part of the screen.
        if (widget->objectName().isEmpty() || widget->window() != frame->window())
            continue;
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            add(edit, QStringLiteral("text"), edit->text());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(label, QStringLiteral("text"), label->text());
        if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            add(box, QStringLiteral("title"), box->title());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button, QStringLiteral("button"),
                button->text() + (button->isChecked() ? QStringLiteral(" (on)") : QString()));
        if (const auto* grid = qobject_cast<const QTableWidget*>(widget))
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    if (const QTableWidgetItem* item = grid->item(row, column))
                        add(grid, QStringLiteral("cell %1,%2").arg(row).arg(column), item->text());
        if (const auto* slider = qobject_cast<const TrackBar*>(widget))
            add(slider, QStringLiteral("value"), QString::number(slider->value(), 'g', 17));
        if (const auto* point = qobject_cast<const SelectionPoint*>(widget))
            add(point, QStringLiteral("position"),
                QStringLiteral("%1, %2 %3")
                    .arg(point->position().x(), 0, 'g', 9)
                    .arg(point->position().y(), 0, 'g', 9)
                    .arg(point->description()));
        if (const auto* plot = qobject_cast<const PlotGrid*>(widget))
            add(plot, QStringLiteral("description"), plot->description());
        if (!widget->accessibleDescription().isEmpty())
            add(widget, QStringLiteral("says"), widget->accessibleDescription());
    }
    lines.sort();
    return lines;
}

// A record without the lines of one widget: the field typed into.
inline QStringList WithoutWidget(QStringList record, const QString& name)
{
    record.removeIf(
        [&name](const QString& line) { return line.startsWith(name + QLatin1Char(' ')); });
    return record;
}
