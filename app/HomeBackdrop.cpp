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
} // namespace

HomeBackdrop::HomeBackdrop(QWidget* parent) : QWidget(parent) {}

void HomeBackdrop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    shadow_ = QPixmap();
}

void HomeBackdrop::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (shadow_.isNull() || shadow_.devicePixelRatio() != ratio) {
        // A few concentric outlines of falling opacity stand in for a blur; cached
        // because the backdrop repaints under every frame of the spinning title.
        shadow_ = QPixmap(size() * ratio);
        shadow_.setDevicePixelRatio(ratio);
        shadow_.fill(Qt::transparent);
        QPainter shadowPainter(&shadow_);
        shadowPainter.setRenderHint(QPainter::Antialiasing);
        shadowPainter.setPen(Qt::NoPen);
        const qreal offset = kShadowDistance * std::cos(std::numbers::pi / 4.0);
        const QRectF base = QRectF(rect()).translated(offset, offset);
        for (int step = kShadowBlurSteps; step >= 0; --step) {
            shadowPainter.setBrush(
                QColor(0, 0, 0, static_cast<int>(255 * kShadowOpacity / (kShadowBlurSteps + 1))));
            shadowPainter.drawPath(RoundedOutline(base.adjusted(step, step, -step, -step)));
        }
    }

    QPainter painter(this);
    painter.drawPixmap(0, 0, shadow_);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = kStrokeWidth / 2.0;
    const QRectF outline = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(kStroke, kStrokeWidth));
    painter.setBrush(kFill);
    painter.drawPath(RoundedOutline(outline));
}
