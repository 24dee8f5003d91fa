#include "app/TitleViewport.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{
const QColor kTomato = QColor::fromRgba(0xFFFF6347);
const QColor kTurquoise = QColor::fromRgba(0xFF40E0D0);
const QColor kGold = QColor::fromRgba(0xFFFFD700);
constexpr qreal kGlowOpacity = 0.9;
} // namespace

TitleViewport::TitleViewport(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TitleViewport::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const qreal radius = height() * 0.3;

    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(height() * 0.2));
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("Veltrano"));
    const QRectF bounds = word.boundingRect();
    word.translate(centre.x() - bounds.center().x(),
                   centre.y() + radius * 0.55 - bounds.center().y());

    QPainterPath silhouette;
    silhouette.addEllipse(centre, radius, radius);
    silhouette = silhouette.united(word);

    painter.save();
    for (int ring = 6; ring >= 1; --ring) {
        QColor glow = kGold;
        glow.setAlphaF(kGlowOpacity * 0.12);
        painter.setPen(QPen(glow, ring * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(silhouette);
    }
    painter.restore();

    QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.3);
    shade.setColorAt(0.0, kTomato.lighter(140));
    shade.setColorAt(0.6, kTomato);
    shade.setColorAt(1.0, kTomato.darker(170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);

    painter.setBrush(kTurquoise);
    painter.setPen(QPen(kTurquoise.darker(150), 1.0));
    painter.drawPath(word);
}
