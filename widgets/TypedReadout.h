#pragma once

#include <QObject>
#include <QString>
#include <optional>

class ReadoutEdit;

// A readout that also takes a typed value: what the event fields and the slider readouts
// share, so every field that takes typing behaves and speaks alike. Enter, or leaving the
// field, hands the typed text to the subclass; Escape puts back the text the screen wrote
// last. A refused text stays in the field, which is marked, and its tool tip and accessible
// description say why, until a good entry, Escape or a new value written by the screen
// clears them. Nothing happens to a field nobody typed into.
//
// The screen keeps writing the field with setText as before: every text it writes is the
// value shown, and any other change is the user's typing.
class TypedReadout : public QObject
{
    Q_OBJECT

public:
    // Stops taking typing, for a screen on its way out whose fields may still lose focus.
    void detach();

    // Why the last entry was refused; empty when the field is not marked.
    QString problem() const { return problem_; }

protected:
    explicit TypedReadout(ReadoutEdit* field);

    ReadoutEdit* field() const { return field_; }

    // Applies a typed text, trimmed, or refuses it; true when it was taken. A taken value
    // is shown as the screen writes it, or as it was shown when the value did not change.
    virtual bool take(const QString& typed) = 0;
    // Lets go of whatever the subclass holds of the screen.
    virtual void forget() {}

    // The value of a typed number, or none once it is refused in the words every typed
    // field uses. `typed` is the whole text, `number` the part that should be a number;
    // `wanted` says what to type ("a value of x"), `aQuantity` what no number that large
    // can be ("a coordinate").
    std::optional<double> readNumber(const QString& typed, const QString& number,
                                     const QString& wanted, const QString& aQuantity);
    void refuse(const QString& why);
    // Puts back the shown text in place of any typing, and clears the mark.
    void restore();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offer();
    void clearMark();
    void followText(const QString& text);

    ReadoutEdit* field_;
    bool attached_ = true;
    // The text the screen wrote last.
    QString shown_;
    QString problem_;
    // What the field said of itself before any entry was refused.
    QString ownToolTip_;
    QString ownDescription_;
};
