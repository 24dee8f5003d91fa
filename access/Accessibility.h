#pragma once

// What our widgets tell assistive technology. Qt describes its own widgets to a screen
// reader; ours are drawn by hand, so without these a screen reader would meet a nameless
// pane where the user sees a slider, a draggable point or a plot.
//
// The library registers these interfaces with Qt as it is loaded: a program that links it
// has them, and the widgets know nothing of them (they only announce their changes, see
// access/Announce.h). Nothing here costs anything while no screen reader listens:
// interfaces are only made when one asks.

#include <QAccessibleWidget>

class PlotGrid;
class QAbstractScrollArea;
class ReadoutEdit;
class SelectionPoint;
class StaticLabel;
class TrackBar;

// A view that only shows a picture (a chart) and takes no input: neither it nor its drawing
// area is offered for focus. A graphics view gives its drawing area a focus policy of its
// own, which a screen reader hears as a focusable object without a name that does nothing.
void ShowAsPictureOnly(QAbstractScrollArea* view);

// A slider over real values: a screen reader reads and sets the value, its range and step.
class TrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TrackBarAccessible(TrackBar* bar);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TrackBar* Bar() const;
};

// A draggable point: its name says what it marks, its value where it is, as its screen
// describes it through the point's describer.
class SelectionPointAccessible : public QAccessibleWidget
{
public:
    explicit SelectionPointAccessible(SelectionPoint* point);

    QString text(QAccessible::Text type) const override;
};

// A plot: its value and description are the text its screen gives through the grid's
// describer, so a user who cannot see the plot can still read what it shows.
class PlotGridAccessible : public QAccessibleWidget
{
public:
    explicit PlotGridAccessible(PlotGrid* grid);

    QString text(QAccessible::Text type) const override;
};

// A read-only text that a screen reader reads through AT-SPI's text interface: Qt's bridge
// passes on a name and a description, but never QAccessible::Value, so a result that only
// had a value was silent. The text is what the widget shows, as its Value text says.
class ReadOnlyText : public QAccessibleTextInterface
{
public:
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    virtual QString Exposed() const = 0;
};

// A one-line text a screen shows as a result (a classification, a readout drawn as a
// label). With an accessible name, the name says what it is and the value is the text on
// screen; without one, the text is its name, as for any label.
class TextReadoutAccessible : public QAccessibleWidget, public ReadOnlyText
{
public:
    explicit TextReadoutAccessible(StaticLabel* label);

    using ReadOnlyText::text;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

protected:
    QString Exposed() const override;
};

// A display-only edit field. Where the layout leaves its unit to a caption beside it
// ("Classic momentum :", "Mass in kg"), it names the unit in the dynamic property "unit",
// and the field reads it after a measured value, as a screen reader reads the field on its
// own; "N/A" has none.
class ReadoutEditAccessible : public QAccessibleWidget, public ReadOnlyText
{
public:
    explicit ReadoutEditAccessible(ReadoutEdit* edit);

    using ReadOnlyText::text;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

protected:
    QString Exposed() const override;
};
