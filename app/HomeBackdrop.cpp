#include "app/HomeBackdrop.h"

#include <QPainter>
#include <QPainterPath>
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

// Beyond this distance from the border the backdrop is one colour: the rim, the corners and
// every shadow outline lie closer to it.
constexpr int kEdge = 20;

// The whole backdrop of a widget of the given size.
void PaintBackdrop(QPainter& painter, const QSizeF& size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Shadow: a few concentric outlines of falling opacity stand in for a blur.
    painter.setBrush(
        QColor(0, 0, 0, static_cast<int>(255 * kShadowOpacity / (kShadowBlurSteps + 1))));
    const qreal offset = kShadowDistance * std::cos(std::numbers::pi / 4.0);
    const QRectF base = QRectF(QPointF(), size).translated(offset, offset);
    for (int step = kShadowBlurSteps; step >= 0; --step)
        painter.drawPath(RoundedOutline(base.adjusted(step, step, -step, -step)));
    const qreal inset = kStrokeWidth / 2.0;
    painter.setPen(QPen(kStroke, kStrokeWidth));
    painter.setBrush(kFill);
    painter.drawPath(
        RoundedOutline(QRectF(QPointF(), size).adjusted(inset, inset, -inset, -inset)));
}

// The backdrop of the smallest square that has all of its corners and edges, at a pixel
// density: every larger backdrop is this square with its middle row and column stretched.
QImage Square(qreal ratio)
{
    const int side = 2 * kEdge + 1;
    QImage square(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    square.setDevicePixelRatio(ratio);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    PaintBackdrop(painter, QSizeF(side, side));
    return square;
}
} // namespace

HomeBackdrop::HomeBackdrop(QWidget* parent) : QWidget(parent) {}

void HomeBackdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int width = this->width();
    const int height = this->height();
    const qreal ratio = devicePixelRatioF();
    // Painted scaled by a fraction (a window zoomed out), the pieces would meet between
    // device pixels, where each shows the other's faded edge as a seam: drawn whole.
    const bool scaled = std::abs(painter.deviceTransform().m22() - ratio) > 1e-9;
    if (width <= 2 * kEdge + 1 || height <= 2 * kEdge + 1 || scaled) {
        PaintBackdrop(painter, size());
        return;
    }
    // Drawn from a small square rather than as large antialiased paths: the first frame
    // waits for this, and the title repaints the middle many times a second.
    if (square_.isNull() || square_.devicePixelRatio() != ratio) {
        square_ = Square(ratio);
        middle_ = square_.pixelColor(QPoint(kEdge, kEdge) * ratio);
    }
    const int middleWidth = width - 2 * kEdge;
    const int middleHeight = height - 2 * kEdge;
    const int far = kEdge + 1; // where the square's right and bottom edges begin
    // The middle, most of the backdrop, is filled with the square's middle colour: a
    // solid fill blends far faster than a stretched image.
    painter.fillRect(QRect(kEdge, kEdge, middleWidth, middleHeight), middle_);
    const struct {
        QRect target;
        QRect source;
    } corners[] =
        {
            {{0, 0, kEdge, kEdge}, {0, 0, kEdge, kEdge}},
            {{width - kEdge, 0, kEdge, kEdge}, {far, 0, kEdge, kEdge}},
            {{0, height - kEdge, kEdge, kEdge}, {0, far, kEdge, kEdge}},
            {{width - kEdge, height - kEdge, kEdge, kEdge}, {far, far, kEdge, kEdge}},
        },
      edges[] = {
          {{kEdge, 0, middleWidth, kEdge}, {kEdge, 0, 1, kEdge}},
          {{kEdge, height - kEdge, middleWidth, kEdge}, {kEdge, far, 1, kEdge}},
          {{0, kEdge, kEdge, middleHeight}, {0, kEdge, kEdge, 1}},
          {{width - kEdge, kEdge, kEdge, middleHeight}, {far, kEdge, kEdge, 1}},
      };
    const auto draw = [&](const auto& piece) {
        painter.drawImage(
            piece.target, square_,
            QRectF(QPointF(piece.source.topLeft()) * ratio, QSizeF(piece.source.size()) * ratio));
    };
    for (const auto& corner : corners)
        draw(corner);
    if (ratio != std::round(ratio)) {
        // At a fractional density the edges' device rows need not line up with the middle.
        for (const auto& edge : edges)
            draw(edge);
        return;
    }
    // Along an edge the backdrop changes only across it. Each device row of the top and
    // bottom edges is one solid fill, and each side is one row of the square repeated
    // down its length: far cheaper than stretching the square's middle row and column.
    const int pixels = static_cast<int>(std::round(ratio));
    const qreal thickness = 1.0 / pixels;
    const int middle = kEdge * pixels;
    for (int pixel = 0; pixel < kEdge * pixels; ++pixel) {
        const qreal from = pixel * thickness;
        painter.fillRect(QRectF(kEdge, from, middleWidth, thickness),
                         square_.pixelColor(middle, pixel));
        painter.fillRect(QRectF(kEdge, height - kEdge + from, middleWidth, thickness),
                         square_.pixelColor(middle, far * pixels + pixel));
    }
    for (const auto& side : {edges[2], edges[3]}) {
        QImage row = square_.copy(QRect(side.source.topLeft() * pixels, QSize(middle, 1)));
        row.setDevicePixelRatio(ratio);
        painter.setBrushOrigin(side.target.topLeft());
        painter.fillRect(side.target, QBrush(row));
    }
}
