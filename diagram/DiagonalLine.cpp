/*
 * Keeps a line-drawing overlay sized to its parent: the constructor and ParentChange install an
 * event filter on the current parent, eventFilter refits the box on each parent resize, and
 * paintEvent draws the rotated diagonal.
 */
#include "diagram/DiagonalLine.h"

#include <QEvent>
#include <QPainter>

DiagonalLine::DiagonalLine(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through to the widgets the line is drawn over.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent)
        parent->installEventFilter(this);
    FillParent();
}

void DiagonalLine::setStrokeColor(const QColor& color)
{
    strokeColor_ = color;
    update();
}

void DiagonalLine::setRotation(int degrees)
{
    rotation_ = degrees;
    update();
}

void DiagonalLine::FillParent()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

bool DiagonalLine::event(QEvent* event)
{
    // The old parent's filter goes first, so its later resizes no longer move this widget.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange) {
        if (parentWidget())
            parentWidget()->installEventFilter(this);
        FillParent();
    }
    return QWidget::event(event);
}

bool DiagonalLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FillParent();
    return QWidget::eventFilter(watched, event);
}

void DiagonalLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(strokeColor_, 1));
    const QRectF box = rect();
    // Rotating about the centre: at 90 degrees a square box's line runs top-right to bottom-left.
    painter.translate(box.center());
    painter.rotate(rotation_);
    painter.drawLine(QPointF(-box.width() / 2, -box.height() / 2),
                     QPointF(box.width() / 2, box.height() / 2));
}
