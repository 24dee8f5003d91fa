#include "access/Accessibility.h"

#include "common/DisplayFormats.h"
#include "widgets/ModelText.h"
#include "widgets/PlotGrid.h"
#include "widgets/ScreenText.h"
#include "widgets/SelectionPoint.h"
#include "widgets/TrackBar.h"

#include <QAbstractScrollArea>
#include <algorithm>
#include <cmath>

namespace
{

// Qt asks with the name of the object's class first, then of each base class in turn; the
// object's own type answers at the first question, whatever its class is named.
QAccessibleInterface* WidgetInterface(const QString&, QObject* object)
{
    if (auto* bar = qobject_cast<TrackBar*>(object))
        return new TrackBarAccessible(bar);
    if (auto* point = qobject_cast<SelectionPoint*>(object))
        return new SelectionPointAccessible(point);
    if (auto* grid = qobject_cast<PlotGrid*>(object))
        return new PlotGridAccessible(grid);
    // Qt would give a label with an accessible name only that name, never its text.
    if (auto* label = qobject_cast<StaticLabel*>(object))
        return new TextReadoutAccessible(label);
    if (auto* edit = qobject_cast<ReadoutEdit*>(object))
        return new ReadoutEditAccessible(edit);
    return nullptr;
}

// Registered as the library is loaded, before any widget can be asked about.
[[maybe_unused]] const bool kInstalled = [] {
    QAccessible::installFactory(WidgetInterface);
    return true;
}();

} // namespace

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
    if (type == QAccessible::Value)
        return ModelText(FormatFixed(bar->value(), 15, bar->StepDecimals()));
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
        return static_cast<PlotGrid*>(widget())->description();
    case QAccessible::Description: {
        const QString given = QAccessibleWidget::text(type);
        return given.isEmpty() ? static_cast<PlotGrid*>(widget())->description() : given;
    }
    default:
        return QAccessibleWidget::text(type);
    }
}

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

QString ReadOnlyText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

TextReadoutAccessible::TextReadoutAccessible(StaticLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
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

ReadoutEditAccessible::ReadoutEditAccessible(ReadoutEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

void* ReadoutEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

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

QAccessible::State ReadoutEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const auto* edit = qobject_cast<const ReadoutEdit*>(widget());
    state.readOnly = !(edit && edit->isTypable());
    return state;
}
