#pragma once

#include <QObject>
#include <QString>
#include <functional>

class PlotGrid;
class ReadoutEdit;
class SelectionPoint;

// Lets the readout of one coordinate of a diagram's event take a typed value. Enter or
// leaving the field proposes the event's marker where that coordinate lies, the other one
// kept, exactly as a drag there would, so the value goes through the marker's placement:
// the same rounding and snapping. Escape puts back the value the event has. A text that
// is not a number, or a number outside what the plot shows, leaves the event where it is:
// the field is marked, and its tool tip and accessible description say why, until a good
// entry, Escape or a drag clears them. Nothing happens to a field nobody typed into.
class TypedCoordinate : public QObject
{
    Q_OBJECT

public:
    // The diagram's axes in its rest frame, ct upward and x to the right.
    enum class Axis { Ct, X };

    // The text the field shows for the event as it stands.
    using Shown = std::function<QString()>;

    // The marker and O are points of `plot`, whose frequency is its pixels per unit. The
    // field forgets the screen when `context` goes, an object that goes with the screen's
    // state: a field of a screen on its way out may still lose focus.
    TypedCoordinate(ReadoutEdit* field, Axis axis, PlotGrid* plot, const SelectionPoint* origin,
                    SelectionPoint* marker, const QObject* context, Shown shown);

    // Why the last entry was refused; empty when the field is not marked.
    QString problem() const { return problem_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void detach();
    void take();
    void restore();
    void refuse(const QString& why);
    void clearMark();
    void followShownText();

    ReadoutEdit* field_;
    Axis axis_;
    PlotGrid* plot_;
    const SelectionPoint* origin_;
    SelectionPoint* marker_;
    Shown shown_;
    QString problem_;
    // What the field said of itself before any entry was refused.
    QString ownToolTip_;
    QString ownDescription_;
};
