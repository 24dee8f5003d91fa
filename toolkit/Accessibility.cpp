/*
 * Gives the toolkit's own widgets the roles, values and texts that screen readers ask for, through
 * a factory that Qt consults once for each widget class name. Sliders expose a value interface,
 * while selection points and plot grids report their widget's description. Labels and readout
 * edits expose a read-only text interface: the whole text is one unselectable run with no cursor.
 * AnnounceValueChange tells clients of a new result both as a value change and as a text update,
 * so it is heard whichever event the platform forwards. ShowAsPictureOnly takes a scroll area out
 * of the focus chain.
 */
#include "toolkit/Accessibility.h"

#include "common/DisplayFormats.h"
#include "toolkit/PlotGrid.h"
#include "toolkit/ScreenText.h"
#include "toolkit/SelectionPoint.h"
#include "toolkit/TrackBar.h"

#include <QAbstractScrollArea>
#include <algorithm>
#include <cmath>

namespace
{

// Qt calls this with the class name as the key; returning null lets Qt fall back to its own
// interface. Each static cast relies on the key naming the object's class.
QAccessibleInterface* ToolkitInterface(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (key == QLatin1String("TrackBar"))
        return new TrackBarAccessible(static_cast<TrackBar*>(object));
    if (key == QLatin1String("SelectionPoint"))
        return new SelectionPointAccessible(static_cast<SelectionPoint*>(object));
    if (key == QLatin1String("PlotGrid"))
        return new PlotGridAccessible(static_cast<PlotGrid*>(object));
    // Qt would give a label with an accessible name only that name, never its text.
    if (key == QLatin1String("StaticLabel"))
        return new TextReadoutAccessible(static_cast<QWidget*>(object));
    if (key == QLatin1String("ReadoutEdit"))
        return new ReadoutEditAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Takes the length from the string, so an embedded null character does not end the text early.
QString FromLatin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The function-local static runs the installation once, however often this is called, so the
// factory is never registered twice.
void InstallToolkitAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ToolkitInterface);
        return true;
    }();
    (void)installed;
}

void AnnounceValueChange(QObject* object, const QVariant& value)
{
    // With no assistive client listening, building the events would be wasted work.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(object, value);
    QAccessible::updateAccessibility(&event);
    // AT-SPI forwards a value change only for objects with a numeric value; a text result
    // is heard through a text update. What it said before is gone by now, so the update
    // replaces nothing and inserts the whole new text, which clients read afresh.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    // Only readouts whose interface offers text get the text update; a slider is heard through the
    // value change alone.
    if (accessible && accessible->textInterface()) {
        QAccessibleTextUpdateEvent update(object, 0, QString(), value.toString());
        QAccessible::updateAccessibility(&update);
    }
}

// Both the frame and its viewport must refuse focus, or Tab would still stop inside the view.
void ShowAsPictureOnly(QAbstractScrollArea* view)
{
    view->setFocusPolicy(Qt::NoFocus);
    view->viewport()->setFocusPolicy(Qt::NoFocus);
}

TrackBarAccessible::TrackBarAccessible(TrackBar* bar) : QAccessibleWidget(bar, QAccessible::Slider)
{
}

TrackBar* TrackBarAccessible::Bar() const
{
    return static_cast<TrackBar*>(widget());
}

void* TrackBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TrackBarAccessible::text(QAccessible::Text type) const
{
    const TrackBar* bar = Bar();
    // The text uses the bar's step decimals, so a screen reader hears the value rounded as the bar
    // steps.
    if (type == QAccessible::Value)
        return FromLatin1(FormatFixed(bar->value(), 15, bar->StepDecimals()));
    // The name keeps saying what the slider sets; while the screen's state leaves nothing
    // for it to set, the description says so in words, not only by a greyed look.
    if (type == QAccessible::Description && !bar->isEnabled()) {
        const QString given = QAccessibleWidget::text(type);
        return given.isEmpty() ? QStringLiteral("Unavailable in the current state") : given;
    }
    return QAccessibleWidget::text(type);
}

// Qt reads focusability off the focus policy alone; a disabled slider cannot take focus,
// and a screen reader that offered it would stop on a control that does nothing.
QAccessible::State TrackBarAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (!Bar()->isEnabled())
        state.focusable = false;
    return state;
}

QVariant TrackBarAccessible::currentValue() const
{
    // Numbers come straight from the bar, so the value, range and step a client reads match what
    // key presses change.
    return Bar()->value();
}

void TrackBarAccessible::setCurrentValue(const QVariant& value)
{
    // The same path as a key press, so the screen hears of the change through its
    // tracking handler.
    if (Bar()->isEnabled())
        Bar()->setValue(value.toDouble());
}

QVariant TrackBarAccessible::maximumValue() const
{
    return Bar()->maximum();
}

QVariant TrackBarAccessible::minimumValue() const
{
    return Bar()->minimum();
}

QVariant TrackBarAccessible::minimumStepSize() const
{
    // The bar's frequency is reported as the smallest step.
    return Bar()->frequency();
}

SelectionPointAccessible::SelectionPointAccessible(SelectionPoint* point)
    : QAccessibleWidget(point, QAccessible::Graphic)
{
}

QString SelectionPointAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return static_cast<SelectionPoint*>(widget())->description();
    return QAccessibleWidget::text(type);
}

PlotGridAccessible::PlotGridAccessible(PlotGrid* grid) : QAccessibleWidget(grid, QAccessible::Chart)
{
}

QString PlotGridAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Value:
        // Value and an empty description both fall back to the grid's own description, so a chart
        // with no given description is still read in words.
        return static_cast<PlotGrid*>(widget())->description();
    case QAccessible::Description: {
        const QString given = QAccessibleWidget::text(type);
        return given.isEmpty() ? static_cast<PlotGrid*>(widget())->description() : given;
    }
    default:
        return QAccessibleWidget::text(type);
    }
}

// A readout has no selection: every selection call reports none or does nothing.
void ReadOnlyText::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ReadOnlyText::selectionCount() const
{
    return 0;
}

void ReadOnlyText::addSelection(int, int) {}

void ReadOnlyText::removeSelection(int) {}

void ReadOnlyText::setSelection(int, int, int) {}

int ReadOnlyText::cursorPosition() const
{
    return 0;
}

void ReadOnlyText::setCursorPosition(int) {}

// Offsets are clamped into the text, and a negative end means the end of the text. With "12.5 V"
// (six characters), text(2, -1) gives "2.5 V", text(-3, 100) gives the whole text, and text(4, 2)
// clamps the end up to 4 and gives an empty string.
QString ReadOnlyText::text(int startOffset, int endOffset) const
{
    const QString exposed = Exposed();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, exposed.size());
    const qsizetype end =
        endOffset < 0 ? exposed.size() : std::clamp<qsizetype>(endOffset, start, exposed.size());
    return exposed.mid(start, end - start);
}

int ReadOnlyText::characterCount() const
{
    return static_cast<int>(Exposed().size());
}

// A readout is read, not pointed into: no character has a place of its own.
QRect ReadOnlyText::characterRect(int) const
{
    return QRect();
}

int ReadOnlyText::offsetAtPoint(const QPoint&) const
{
    return -1;
}

void ReadOnlyText::scrollToSubstring(int, int) {}

// The whole text is one run with no attributes.
QString ReadOnlyText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

TextReadoutAccessible::TextReadoutAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::StaticText)
{
}

void* TextReadoutAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TextReadoutAccessible::Exposed() const
{
    return widget()->property("text").toString();
}

// A label with no accessible name is named by its text and has no value. A label named "Speed"
// that shows "40" gives the name "Speed" and the value "40", so the text is not read twice.
QString TextReadoutAccessible::text(QAccessible::Text type) const
{
    const QString name = widget()->accessibleName();
    const QString shown = widget()->property("text").toString();
    switch (type) {
    case QAccessible::Name:
        return name.isEmpty() ? shown : name;
    case QAccessible::Value:
        return name.isEmpty() ? QString() : shown;
    default:
        return QAccessibleWidget::text(type);
    }
}

ReadoutEditAccessible::ReadoutEditAccessible(QWidget* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

void* ReadoutEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The unit is added only after a measured number: text ending in a digit, or "INF". With unit
// "mm", "3.2" becomes "3.2 mm", while an empty or non-numeric text is left as it is.
QString ReadoutEditAccessible::Exposed() const
{
    const QString shown = widget()->property("text").toString();
    const QVariant unit = widget()->property("unit");
    const bool measured =
        !shown.isEmpty() && (shown.back().isDigit() || shown == QLatin1String("INF"));
    return unit.isValid() && measured ? shown + QLatin1Char(' ') + unit.toString() : shown;
}

QString ReadoutEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return Exposed();
    return QAccessibleWidget::text(type);
}

// Anything that is not a ReadoutEdit, or one that cannot be typed into, is reported as read-only.
QAccessible::State ReadoutEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const auto* edit = qobject_cast<const ReadoutEdit*>(widget());
    state.readOnly = !(edit && edit->isTypable());
    return state;
}
