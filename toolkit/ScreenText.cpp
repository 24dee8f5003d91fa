/*
 * Recolours a widget tree's text from a "textColor" property and draws labels and read-only fields
 * by hand through one shared routine. DrawAligned lays out a text once into a QStaticText held by
 * the caller, reuses it until the text or font changes, places it by the alignment flags and draws
 * any underline itself. StaticLabel and ReadoutEdit each keep their own laid-out text and font, so
 * each widget lays out again only when what it shows changes. ReadoutEdit also paints its own
 * background and one-pixel edge.
 */
#include "toolkit/ScreenText.h"

#include "toolkit/Accessibility.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

void ApplyTextColors(QWidget* root)
{
    const QPalette standard = QApplication::palette();
    // findChildren walks every descendant but not root itself, so root's own palette is left as it
    // is.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QVariant wanted = widget->property("textColor");
        QPalette palette = widget->palette();
        // QPalette::setColor without a group writes the colour into every colour group.
        if (wanted.isValid()) {
            const QColor color = wanted.value<QColor>();
            for (const QPalette::ColorRole role :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, color);
        } else {
            // Readouts in a coloured group keep the standard text colour rather than the
            // group's.
            palette.setColor(QPalette::Text, standard.color(QPalette::Active, QPalette::Text));
            // The application palette's Active colours are copied into every group of the widget's
            // palette.
            palette.setColor(QPalette::WindowText,
                             standard.color(QPalette::Active, QPalette::WindowText));
        }
        widget->setPalette(palette);
    }
}

void DrawAligned(QPainter& painter, const QRectF& box, Qt::Alignment alignment,
                 QStaticText& laidOut, QFont& laidOutFont, const QString& text)
{
    const QFont font = painter.font();
    // A laid-out text draws its underline only under part of the text, so the text is
    // laid out without one and the underline is drawn here.
    QFont plain = font;
    plain.setUnderline(false);
    // The font compared includes the underline flag, so switching the underline lays the text out
    // again even though the layout itself uses the plain font.
    if (laidOut.text() != text || laidOutFont != font) {
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.setText(text);
        laidOutFont = font;
        laidOut.prepare(QTransform(), plain);
    }
    const QSizeF size = laidOut.size();
    qreal x = box.left();
    // For example, a box at left 10 and 100 wide with a text 40 wide gives x 40 when centred, 70
    // when right-aligned, 10 otherwise; AlignHCenter wins over AlignRight.
    if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    else if (alignment & Qt::AlignRight)
        x = box.right() - size.width();
    // Vertical centring is the default; AlignTop, then AlignBottom, override it.
    qreal y = box.top() + (box.height() - size.height()) / 2;
    if (alignment & Qt::AlignTop)
        y = box.top();
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() - size.height();
    // The plain font is set only for the draw and the caller's font is put back, so the underline
    // below and later painting use the caller's font.
    painter.setFont(plain);
    painter.drawStaticText(QPointF(x, y), laidOut);
    painter.setFont(font);
    if (font.underline() && !text.isEmpty()) {
        const QFontMetricsF metrics(font);
        // At least one pixel thick, with its top rounded to a whole pixel at the baseline plus the
        // underline position, so the fill covers whole pixels; it spans the laid-out text's full
        // width.
        const qreal line = std::max<qreal>(1.0, metrics.lineWidth());
        const qreal under = std::round(y + metrics.ascent() + metrics.underlinePos());
        painter.fillRect(QRectF(std::round(x), under, std::round(size.width()), line),
                         painter.pen().color());
    }
}

// A label or field drawn by hand is still read by a screen reader as what it shows.
StaticLabel::StaticLabel(QWidget* parent) : QLabel(parent)
{
    InstallToolkitAccessibility();
}

void StaticLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    // A disabled label takes its foreground role's colour from the Disabled group.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    DrawAligned(painter, QRectF(contentsRect()), alignment(), laidOut_, laidOutFont_, text());
}

ReadoutEdit::ReadoutEdit(QWidget* parent) : QLineEdit(parent)
{
    InstallToolkitAccessibility();
}

void ReadoutEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect box = rect();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    // An enabled field fills with Base, a disabled one with Window.
    painter.fillRect(box, palette().color(group, isEnabled() ? QPalette::Base : QPalette::Window));
    // Four one-pixel rectangles: solid fills are far cheaper than stroking a frame.
    const QColor edge = palette().color(QPalette::Mid);
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), edge);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), edge);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), edge);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), edge);
    painter.setFont(font());
    painter.setPen(palette().color(group, QPalette::Text));
    // The text is inset three pixels from each side so it clears the one-pixel edge.
    DrawAligned(painter, QRectF(box.adjusted(3, 0, -3, 0)), alignment(), laidOut_, laidOutFont_,
                text());
}
