#pragma once

#include "widgets/TypedReadout.h"

#include <functional>

class PlotGrid;
class SelectionPoint;

// Lets the readout of one coordinate of a diagram's event take a typed value. Enter or
// leaving the field moves the event to the typed value of that coordinate, the other one
// kept: taken as typed, never snapped as a drag is, since a value someone wrote down is the
// event they mean. A number outside what the plot shows is refused, as is any text that is
// not a number (see TypedReadout).
class TypedCoordinate : public TypedReadout
{
    Q_OBJECT

public:
    // The diagram's axes in its rest frame, ct upward and x to the right.
    enum class Axis { Ct, X };

    // Moves the event so that this coordinate has the typed value; the screen rounds it as
    // it rounds every event, and writes the field.
    using Move = std::function<void(double value)>;

    // O is a point of `plot`, whose frequency is its pixels per unit. The field stops taking
    // typing when `context` goes, an object that goes with the screen's state: a field of a
    // screen on its way out may still lose focus.
    TypedCoordinate(ReadoutEdit* field, Axis axis, PlotGrid* plot, const SelectionPoint* origin,
                    const QObject* context, Move move);

protected:
    bool take(const QString& typed) override;
    void forget() override;

private:
    Axis axis_;
    PlotGrid* plot_;
    const SelectionPoint* origin_;
    Move move_;
};
