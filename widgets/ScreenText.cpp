/*
 * Helpers for text the screens draw by hand: palette colours, pixel-sized fonts, and DrawAligned,
 * which places a text laid out once in a QStaticText that the caller keeps. StaticLabel and
 * ReadoutEdit paint their text through DrawAligned. A ReadoutEdit draws itself as a readout unless
 * it is typable and has focus; only then does it paint as an ordinary line edit. A rejected entry
 * is marked in red in both looks.
 */
#include "widgets/ScreenText.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

void ApplyTextColors(QWidget* root)
{
    const QPalette standard = QApplication::palette();
    // findChildren reaches every descendant but not root itself. Each widget either takes its own
    // textColor or is reset to the application's text colours.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QVariant wanted = widget->property("textColor");
        QPalette palette = widget->palette();
        if (wanted.isValid()) {
            const QColor color = wanted.value<QColor>();
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, color);
        } else {
            // Readouts in a coloured group keep the standard text colour rather than the
            // group's.
            palette.setColor(QPalette::Text, standard.color(QPalette::Active, QPalette::Text));
            palette.setColor(QPalette::WindowText,
                             standard.color(QPalette::Active, QPalette::WindowText));
        }
        widget->setPalette(palette);
    }
}

// The Text role is set in all three groups at once, so checking the Disabled one is enough to see
// that the colour is already in place. The early return skips setPalette and the repaint it
// brings.
void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Disabled, QPalette::Text).rgba() == colour.rgba())
        return;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, colour);
    widget->setPalette(palette);
}

QFont PixelFont(const QFont& base, double pixels)
{
    QFont font = base;
    // Pixel sizes are whole numbers, so 11.6 becomes 12.
    font.setPixelSize(qRound(pixels));
    return font;
}

void DrawAligned(QPainter& painter, const QRectF& box, Qt::Alignment alignment,
                 QStaticText& laidOut, QFont& laidOutFont, const QString& text)
{
    const QFont font = painter.font();
    // A laid-out text draws its underline only under part of the text, so the text is
    // laid out without one and the underline is drawn here.
    QFont plain = font;
    plain.setUnderline(false);
    // laidOutFont keeps the caller's full font, underline included, so the text is laid out again
    // only when the text or the font really changes.
    if (laidOut.text() != text || laidOutFont != font) {
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.setText(text);
        laidOutFont = font;
        laidOut.prepare(QTransform(), plain);
    }
    const QSizeF size = laidOut.size();
    qreal x = box.left();
    if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    else if (alignment & Qt::AlignRight)
        x = box.right() - size.width();
    // The default is vertically centred: a 20-pixel box at top 0 with a 14-pixel text gives y = 3.
    qreal y = box.top() + (box.height() - size.height()) / 2;
    if (alignment & Qt::AlignTop)
        y = box.top();
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() - size.height();
    painter.setFont(plain);
    painter.drawStaticText(QPointF(x, y), laidOut);
    // Gives the caller back its own font, underline included.
    painter.setFont(font);
    if (font.underline() && !text.isEmpty()) {
        const QFontMetricsF metrics(font);
        const qreal line = std::max<qreal>(1.0, metrics.lineWidth());
        // Rounded to whole pixels so the underline is drawn sharp; it is never thinner than one
        // pixel.
        const qreal under = std::round(y + metrics.ascent() + metrics.underlinePos());
        painter.fillRect(QRectF(std::round(x), under, std::round(size.width()), line),
                         painter.pen().color());
    }
}

// A label or field drawn by hand is still read by a screen reader as what it shows.
StaticLabel::StaticLabel(QWidget* parent) : QLabel(parent) {}

void StaticLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    // A disabled label takes its colour from the Disabled group.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    DrawAligned(painter, QRectF(contentsRect()), alignment(), laidOut_, laidOutFont_, text());
}

ReadoutEdit::ReadoutEdit(QWidget* parent) : QLineEdit(parent) {}

ReadoutEdit::~ReadoutEdit()
{
    // Emitted in the destructor body, while the object is still a whole ReadoutEdit and before the
    // base destructors run.
    Q_EMIT aboutToBeDestroyed();
}

void ReadoutEdit::setTypable(bool typable)
{
    typable_ = typable;
    // A field that cannot be typed into is disabled and cannot take focus.
    setEnabled(typable);
    setFocusPolicy(typable ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void ReadoutEdit::setRejected(bool rejected)
{
    // Repaints only when the mark actually changes.
    if (rejected == rejected_)
        return;
    rejected_ = rejected;
    update();
}

void ReadoutEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // paintEvent picks its look from hasFocus, so the field is repainted on every focus change.
    update();
}

void ReadoutEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

namespace
{
// The mark of a rejected entry: a pale red box in a red frame, clear against the grey of
// the readouts and the white of a field being edited.
const QColor kRejectedFill = QColor::fromRgb(0xFF, 0xD6, 0xD6);
const QColor kRejectedFrame = QColor::fromRgb(0xD0, 0x00, 0x00);
constexpr int kRejectedFrameWidth = 2;

void DrawRejectedFrame(QPainter& painter, const QRect& box)
{
    const int w = kRejectedFrameWidth;
    painter.fillRect(QRect(box.left(), box.top(), box.width(), w), kRejectedFrame);
    // QRect's bottom is inclusive: a box at top 0 with height 20 has bottom 19, so this band
    // covers rows 18 and 19.
    painter.fillRect(QRect(box.left(), box.bottom() - w + 1, box.width(), w), kRejectedFrame);
    painter.fillRect(QRect(box.left(), box.top(), w, box.height()), kRejectedFrame);
    painter.fillRect(QRect(box.right() - w + 1, box.top(), w, box.height()), kRejectedFrame);
}
} // namespace

void ReadoutEdit::paintEvent(QPaintEvent* event)
{
    const bool editing = typable_ && hasFocus();
    if (editing) {
        // While being edited, the field is painted as a normal line edit, and the red frame, if
        // any, goes over it.
        QLineEdit::paintEvent(event);
        if (rejected_) {
            QPainter painter(this);
            DrawRejectedFrame(painter, rect());
        }
        return;
    }

    QPainter painter(this);
    const QRect box = rect();
    // A typable readout keeps the disabled readouts' look while nobody edits it.
    const bool lookEnabled = isEnabled() && !typable_;
    // A typable field that is not being edited has lookEnabled false, so it takes the Disabled
    // colours and the Window fill like the other readouts.
    const QPalette::ColorGroup group = lookEnabled ? QPalette::Active : QPalette::Disabled;
    if (rejected_)
        painter.fillRect(box, kRejectedFill);
    else
        painter.fillRect(box,
                         palette().color(group, lookEnabled ? QPalette::Base : QPalette::Window));
    // Four one-pixel rectangles: solid fills are far cheaper than stroking a frame.
    const QColor edge = palette().color(
        typable_ ? QPalette::Disabled : palette().currentColorGroup(), QPalette::Mid);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), edge);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), edge);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), edge);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), edge);
    if (rejected_)
        DrawRejectedFrame(painter, box);
    painter.setFont(font());
    painter.setPen(palette().color(group, QPalette::Text));
    // The text is inset 3 pixels on each side, inside the frame.
    DrawAligned(painter, QRectF(box.adjusted(3, 0, -3, 0)), alignment(), laidOut_, laidOutFont_,
                text());
}
