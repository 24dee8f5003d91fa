#pragma once

#include "widgets/TypedReadout.h"

#include <QPointer>

class TrackBar;

// How a slider's readout writes its value, and what the slider's values are called.
struct SliderWords {
    // The words before and after the number ("v = ", "c"): a user may type them or leave
    // them out, with or without the spaces.
    QString prefix;
    QString unit;
    // One value and many: "a velocity" ("type a velocity", "too large to be a velocity")
    // and "velocities" ("outside the velocities this slider offers").
    QString aQuantity;
    QString quantities;
    // Written after the range's ends where the unit is not understood: " nm", "°".
    QString rangeUnit;
};

// Lets the readout beside a slider take a typed value. Enter or leaving the field sets the
// slider to the typed value, through the slider's own step and range, exactly as if the
// slider had been moved there: the screen follows its slider as it always does, and writes
// the readout. A number outside the slider's range is refused, as is any text that is not
// a number (see TypedReadout). While the slider is disabled its readout takes no typing.
// Tab goes from the slider to its readout.
class TypedSliderValue : public TypedReadout
{
    Q_OBJECT

public:
    TypedSliderValue(ReadoutEdit* field, TrackBar* slider, SliderWords words);

protected:
    bool take(const QString& typed) override;
    void forget() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followSlider();

    // Guarded: on a screen's way out the slider may go before its readout.
    QPointer<TrackBar> slider_;
    // The same, to recognise its events: a slider being taken apart still sends some, and
    // is no longer a TrackBar by then.
    const QObject* watchedSlider_;
    SliderWords words_;
};
