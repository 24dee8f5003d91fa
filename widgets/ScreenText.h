#pragma once

// Text widgets for a screen that repaints often. A drag or a slider step repaints the
// readouts many times a second while their look never changes; these keep each text's
// layout between paints and draw a plain frame, where the desktop style would shape the
// text again and draw rounded, shaded panels on every paint.

#include <QLabel>
#include <QLineEdit>
#include <QStaticText>

// Draws a one-line text aligned in a box, laying it out again only when the text or the
// painter's font differs from the last time.
void DrawAligned(QPainter& painter, const QRectF& box, Qt::Alignment alignment,
                 QStaticText& laidOut, QFont& laidOutFont, const QString& text);

// The frame's look lives with its layout: a widget's dynamic property "textColor" is the
// colour of its text in every state, disabled readouts included, so they stay legible;
// widgets without one keep the standard text colour rather than their group's.
void ApplyTextColors(QWidget* root);

// Gives one widget's text a colour of its own in every state, disabled readouts included.
void SetTextColour(QWidget* widget, const QColor& colour);

// The font at a size in pixels, rounded to whole pixels.
QFont PixelFont(const QFont& base, double pixels);

// A one-line label.
class StaticLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StaticLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStaticText laidOut_;
    QFont laidOutFont_;
};

// A display-only edit field: a framed box showing its text, in the text colour of its
// palette also when disabled.
//
// A typable readout takes focus and typing, yet looks exactly like a disabled readout
// until it has the focus; while edited it is drawn as an ordinary edit field, with its
// cursor and selection. A rejected entry is marked in red until cleared.
class ReadoutEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ReadoutEdit(QWidget* parent = nullptr);
    ~ReadoutEdit() override;

    void setTypable(bool typable);
    bool isTypable() const { return typable_; }
    void setRejected(bool rejected);
    bool isRejected() const { return rejected_; }

Q_SIGNALS:
    // Sent while the field is still one, before QWidget takes it apart and, with the focus
    // on it, sends it a last FocusOut: whatever takes typing from it must let go first.
    void aboutToBeDestroyed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QStaticText laidOut_;
    QFont laidOutFont_;
    bool typable_ = false;
    bool rejected_ = false;
};
