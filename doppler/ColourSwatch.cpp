/*
 * A widget that fills itself with one colour, framed in the palette's mid colour, with an optional
 * white caption centred on it. Show repaints only when the colour or the caption differs, and
 * emits colourChanged only when the colour does.
 */
#include "doppler/ColourSwatch.h"

#include <QPainter>

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourSwatch::Show(const QColor& colour, const QString& caption)
{
    const bool recoloured = colour != colour_;
    if (!recoloured && caption == caption_)
        return;
    colour_ = colour;
    caption_ = caption;
    update();
    if (recoloured)
        Q_EMIT colourChanged(colour_);
}

void ColourSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    painter.setPen(palette().color(QPalette::Mid));
    // Shrunk by one pixel so the frame's right and bottom edges fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!caption_.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
}
