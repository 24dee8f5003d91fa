#include "toolkit/Accessibility.h"

#include "common/DisplayFormats.h"
#include "toolkit/PlotGrid.h"
#include "toolkit/SelectionPoint.h"
#include "toolkit/TrackBar.h"

#include <cmath>

namespace
{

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
    return nullptr;
}

// The decimals a value needs to be read as exactly as the step lets it be set: a slider
// in hundredths reads "0.20", one in whole steps "2500".
int DecimalsOfStep(double step)
{
    constexpr int kMostDecimals = 6;
    if (!(step > 0.0))
        return kMostDecimals;
    double scaled = step;
    for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
        if (std::abs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, scaled))
            return decimals;
        scaled *= 10.0;
    }
    return kMostDecimals;
}

QString FromLatin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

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
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(object, value);
    QAccessible::updateAccessibility(&event);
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
    if (type == QAccessible::Value) {
        const TrackBar* bar = Bar();
        return FromLatin1(FormatFixed(bar->value(), 15, DecimalsOfStep(bar->frequency())));
    }
    return QAccessibleWidget::text(type);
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

TextReadoutAccessible::TextReadoutAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::StaticText)
{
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
