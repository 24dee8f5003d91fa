#pragma once

#include <QObject>
#include <QString>
#include <functional>

class ReadoutEdit;

// Lets the readout of one coordinate of a diagram's event take a typed value. Enter or
// leaving the field moves the event there, through whatever a drag goes through; Escape
// puts back the value the event has. A text that is not a number, or a number outside what
// the diagram shows, leaves the event where it is: the field is marked, and its tool tip
// and accessible description say why, until a good entry, Escape or a drag clears them.
// Nothing happens to a field nobody typed into.
class TypedCoordinate : public QObject
{
    Q_OBJECT

public:
    // The values of the coordinate the diagram shows, edge to edge, at its current size.
    struct Span {
        long double lowest = 0;
        long double highest = 0;
    };

    struct Hooks {
        // What the diagram shows of this coordinate now.
        std::function<Span()> span;
        // Moves the event to the typed value, as a drag there would.
        std::function<void(double value)> move;
        // The text the field shows for the event as it stands.
        std::function<QString()> shown;
    };

    // `name` is the coordinate as the diagram names its axis ("ct", "x").
    TypedCoordinate(ReadoutEdit* field, const QString& name, Hooks hooks);

    // Forgets the hooks, for a screen on its way out whose fields may still lose focus.
    void detach();

    // Why the last entry was refused; empty when the field is not marked.
    QString problem() const { return problem_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take();
    void restore();
    void refuse(const QString& why);
    void clearMark();
    void followShownText();

    ReadoutEdit* field_;
    QString name_;
    Hooks hooks_;
    QString problem_;
    // What the field said of itself before any entry was refused.
    QString ownToolTip_;
    QString ownDescription_;
};
