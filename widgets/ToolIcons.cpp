/*
 * Makes tool icons that use the desktop theme's named icon where there is one, with a vector-drawn
 * icon as the fallback. DrawnIconEngine draws each symbol in a square centred in the requested
 * rectangle, with a stroke that scales with the size. It renders pixmaps at the requested device
 * pixel ratio. MakeToolIcon skips the theme lookup entirely when no theme, or only hicolor, is
 * set.
 */
#include "widgets/ToolIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace
{

// Draws the symbol as vectors at whatever size and pixel ratio it is asked for, so the
// fallback stays sharp on high-density screens.
class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(ToolIcon which) : which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Disabled mode draws in grey; every other mode uses the same dark ink.
        const QColor ink =
            mode == QIcon::Disabled ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x30, 0x30, 0x30);
        // The largest centred square: a 24 by 16 rectangle gives side 16, offset 4 pixels from the
        // left.
        const qreal side = std::min(rect.width(), rect.height());
        const QRectF box(rect.x() + (rect.width() - side) / 2.0,
                         rect.y() + (rect.height() - side) / 2.0, side, side);
        // The stroke grows with the icon but never drops below 1.5: side 16 gives 1.5, side 48
        // gives 4.
        QPen pen(ink, std::max<qreal>(1.5, side / 12.0), Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Each edge is inset 15 percent, so a side of 20 leaves an inner square of 14.
        const QRectF inner = box.adjusted(side * 0.15, side * 0.15, -side * 0.15, -side * 0.15);
        switch (which_) {
        case ToolIcon::Information: {
            painter->drawEllipse(inner);
            const QPointF c = inner.center();
            // One unit is a tenth of the inner width. The stem runs from half a unit above the
            // centre to 2.8 below it, and the dot sits 2.4 above.
            const qreal u = inner.width() / 10.0;
            painter->drawLine(QPointF(c.x(), c.y() - u * 0.5), QPointF(c.x(), c.y() + u * 2.8));
            painter->setBrush(ink);
            painter->setPen(Qt::NoPen);
            painter->drawEllipse(QPointF(c.x(), c.y() - u * 2.4), u * 0.75, u * 0.75);
            break;
        }
        case ToolIcon::Back: {
            const qreal y = inner.center().y();
            painter->drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
            // The arrowhead's arms reach 40 percent of the width back and to each side from the
            // tip.
            const qreal head = inner.width() * 0.4;
            QPainterPath path;
            path.moveTo(inner.left() + head, y - head);
            path.lineTo(inner.left(), y);
            path.lineTo(inner.left() + head, y + head);
            painter->drawPath(path);
            break;
        }
        case ToolIcon::Close:
            painter->drawEllipse(inner);
            {
                // Insetting 30 percent on each side leaves the cross over the middle 40 percent of
                // the circle.
                const QRectF x = inner.adjusted(inner.width() * 0.3, inner.height() * 0.3,
                                                -inner.width() * 0.3, -inner.height() * 0.3);
                painter->drawLine(x.topLeft(), x.bottomRight());
                painter->drawLine(x.topRight(), x.bottomLeft());
            }
            break;
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // The pixmap has size times scale physical pixels, and its device pixel ratio makes it
        // report the logical size. The painter scales itself, so paint works in logical
        // coordinates.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // QIcon copies its engine when it detaches, so a copy must draw the same symbol.
    QIconEngine* clone() const override { return new DrawnIconEngine(which_); }

private:
    ToolIcon which_;
};

QString ThemeName(ToolIcon which)
{
    switch (which) {
    case ToolIcon::Information:
        return QStringLiteral("dialog-information");
    case ToolIcon::Back:
        return QStringLiteral("go-previous");
    case ToolIcon::Close:
        return QStringLiteral("window-close");
    }
    // Reached for no listed symbol, and gives an empty name.
    return {};
}

} // namespace

QIcon MakeToolIcon(ToolIcon which)
{
    QIcon drawn(new DrawnIconEngine(which));
    // hicolor is only the theme of last resort and holds application icons, not these;
    // searching it would cost start-up time for nothing.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        return drawn;
    // When the theme has no icon under this name, fromTheme returns the drawn icon instead.
    return QIcon::fromTheme(ThemeName(which), drawn);
}
