#include "app/HomeBackdrop.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <cmath>
#include <numbers>

namespace
{
const QColor kFill = QColor::fromRgba(0xDC065B79);
const QColor kStroke = QColor::fromRgba(0xFFFFFFFF);
constexpr qreal kStrokeWidth = 3.0;
constexpr qreal kCornerRadius = 9.0;
// Shadow: black, 3 units away towards 45° (down and right), opacity 0.6, soft edge.
constexpr qreal kShadowDistance = 3.0;
constexpr qreal kShadowOpacity = 0.6;
constexpr int kShadowBlurSteps = 4;

QPainterPath RoundedOutline(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kCornerRadius, kCornerRadius);
    return path;
}

// The colour where all the shadow's outlines overlap, blended exactly as painting them
// over each other would.
QColor ShadowCore(const QColor& layer, int layers)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    QPainter painter(&pixel);
    for (int i = 0; i < layers; ++i)
        painter.fillRect(pixel.rect(), layer);
    painter.end();
    return pixel.pixelColor(0, 0);
}
} // namespace

HomeBackdrop::HomeBackdrop(QWidget* parent) : QWidget(parent) {}

void HomeBackdrop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    picture_ = QPixmap();
}

QPixmap HomeBackdrop::Picture(qreal ratio) const
{
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);

    // Shadow: a few concentric outlines of falling opacity stand in for a blur. They
    // differ only near the edges; the large middle, where all of them overlap, is one
    // colour and is filled once instead of being blended once per outline.
    const QColor layer(0, 0, 0, static_cast<int>(255 * kShadowOpacity / (kShadowBlurSteps + 1)));
    const qreal offset = kShadowDistance * std::cos(std::numbers::pi / 4.0);
    const QRectF base = QRectF(rect()).translated(offset, offset);
    const qreal edge = kShadowBlurSteps + kCornerRadius + 1.0;
    const QRect core =
        base.adjusted(edge, edge, -edge, -edge).toAlignedRect().adjusted(1, 1, -1, -1);
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(core)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(layer);
    for (int step = kShadowBlurSteps; step >= 0; --step)
        painter.drawPath(RoundedOutline(base.adjusted(step, step, -step, -step)));
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(core, ShadowCore(layer, kShadowBlurSteps + 1));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const qreal inset = kStrokeWidth / 2.0;
    const QRectF outline = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(kStroke, kStrokeWidth));
    painter.setBrush(kFill);
    painter.drawPath(RoundedOutline(outline));
    return picture;
}

void HomeBackdrop::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio)
        picture_ = Picture(ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}
