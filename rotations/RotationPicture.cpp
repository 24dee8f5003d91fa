/*
 * Paints a circle with a fixed pair of axes in navy and the same pair turned clockwise by angle_
 * in crimson, shading the swept sector. Dotted lines project the turned vertical axis' unit point
 * onto both fixed axes, labelled sin φ₁ and cos φ₁. setAngle stores the angle and asks for a
 * repaint, and paintEvent rebuilds all geometry from the widget's current rectangle each time. The
 * labels are static texts cached in names_ and laid out again only when the font changes, then
 * placed at anchors and clamped inside the frame.
 */
#include "rotations/RotationPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr QRgb kCrimson = 0xFFDC143C;
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kCadetBlue = 0xFF5F9EA0;
constexpr QRgb kDarkSlateGray = 0xFF2F4F4F;
// Room round the circle for the axes' names and the projections' labels.
constexpr double kMargin = 30.0;
} // namespace

RotationPicture::RotationPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
}

void RotationPicture::setAngle(double radians)
{
    // An identical value schedules no repaint; any other value, however close, does.
    if (radians == angle_)
        return;
    angle_ = radians;
    update();
}

void RotationPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    painter.fillRect(bounds, Qt::white);
    painter.setPen(QColor::fromRgba(kCadetBlue));
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));

    const QPointF centre = bounds.center();
    const double radius = std::min(bounds.width(), bounds.height()) / 2 - kMargin;
    // In unit coordinates the turned vertical axis points to (sin, cos): at angle 0 it is (0, 1),
    // straight up, and at π/2 it is (1, 0), to the right.
    const double s = std::sin(angle_);
    const double c = std::cos(angle_);
    // Pixels grow downward: the vertical axis' unit point is centre - (0, radius).
    const auto at = [&](double x, double y) { return centre + QPointF(x, -y) * radius; };

    QPainterPath sector;
    sector.moveTo(centre);
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt counts angles anticlockwise from +x; the turn runs clockwise from the vertical.
    sector.arcTo(disc, 90.0, -angle_ * 180.0 / std::numbers::pi);
    sector.closeSubpath();
    QColor fill = QColor::fromRgba(kCrimson);
    fill.setAlphaF(0.25f);
    painter.fillPath(sector, fill);

    QPen pen(QColor::fromRgba(kDarkSlateGray), 1.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc);

    // The fixed axes, then the turned ones.
    pen.setColor(QColor::fromRgba(kNavy));
    painter.setPen(pen);
    // The axes run to 1.15 radii so they reach past the circle and leave room for their names at
    // the ends.
    painter.drawLine(at(0, -1.15), at(0, 1.15));
    painter.drawLine(at(-1.15, 0), at(1.15, 0));
    pen.setColor(QColor::fromRgba(kCrimson));
    pen.setWidthF(1.5);
    painter.setPen(pen);
    // The turned axes point along (s, c) and (c, −s); their dot product, s·c − c·s, is zero, so
    // they stay perpendicular.
    painter.drawLine(at(-1.15 * s, -1.15 * c), at(1.15 * s, 1.15 * c));
    painter.drawLine(at(-1.15 * c, 1.15 * s), at(1.15 * c, -1.15 * s));

    // The turned vertical axis' unit point, projected onto both fixed axes.
    pen.setWidthF(1.0);
    pen.setStyle(Qt::DotLine);
    pen.setColor(QColor::fromRgba(kDarkSlateGray));
    painter.setPen(pen);
    const QPointF tip = at(s, c);
    // The two dotted lines drop from the tip to (0, c) and to (s, 0), so their lengths are the
    // tip's sin and cos in radii.
    painter.drawLine(tip, at(0, c));
    painter.drawLine(tip, at(s, 0));

    QFont small = font();
    small.setItalic(true);
    painter.setFont(small);
    // The names never change; they are laid out once per font, as the picture repaints on
    // every step of the slider.
    static const char16_t* const words[] = {u"y", u"x", u"y′", u"x′", u"sin φ₁", u"cos φ₁"};
    // The empty-text test forces a layout on the first paint, even if namesFont_ already equals
    // the font.
    if (namesFont_ != small || names_[0].text().isEmpty()) {
        namesFont_ = small;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            names_[i].setText(QString::fromUtf16(words[i]));
            names_[i].setTextFormat(Qt::PlainText);
            names_[i].prepare(QTransform(), small);
        }
    }
    // Where a name stands when aligned to an anchor.
    const auto place = [&](const QPointF& anchor, std::size_t name, Qt::Alignment align) {
        // The flags choose which edge sits on the anchor. A 20-pixel-wide name anchored at (100,
        // 50) with AlignRight | AlignTop gets its top-left corner at (80, 50).
        const QSizeF size = names_[name].size();
        QPointF topLeft = anchor;
        if (align & Qt::AlignRight)
            topLeft.rx() -= size.width();
        else if (align & Qt::AlignHCenter)
            topLeft.rx() -= size.width() / 2;
        if (align & Qt::AlignBottom)
            topLeft.ry() -= size.height();
        else if (align & Qt::AlignVCenter)
            topLeft.ry() -= size.height() / 2;
        return QRectF(topLeft, size);
    };
    // Names are kept 2 pixels clear of the frame border.
    const QRectF inside = bounds.adjusted(2, 2, -2, -2);
    const auto draw = [&](QRectF box, std::size_t name) {
        box.moveLeft(std::clamp(box.left(), inside.left(), inside.right() - box.width()));
        box.moveTop(std::clamp(box.top(), inside.top(), inside.bottom() - box.height()));
        painter.drawStaticText(box.topLeft(), names_[name]);
    };
    const auto text = [&](const QPointF& anchor, std::size_t name, Qt::Alignment align) {
        draw(place(anchor, name, align), name);
    };
    // A projection's name stands beside its middle, away from the centre where there is
    // room, else on the inner side.
    const auto projection = [&](std::size_t name, const QPointF& outside, Qt::Alignment outwards,
                                const QPointF& within, Qt::Alignment inwards) {
        const QRectF box = place(outside, name, outwards);
        // The outer place is used only if the whole box fits inside; otherwise the inner place is
        // clamped.
        draw(inside.contains(box) ? box : place(within, name, inwards), name);
    };
    painter.setPen(QColor::fromRgba(kNavy));
    text(at(0, 1.15) + QPointF(-4, 0), 0, Qt::AlignRight | Qt::AlignTop);
    text(at(1.15, 0) + QPointF(0, 2), 1, Qt::AlignRight | Qt::AlignTop);
    painter.setPen(QColor::fromRgba(kCrimson));
    text(at(1.15 * s, 1.15 * c), 2, Qt::AlignHCenter | Qt::AlignBottom);
    text(at(1.15 * c, -1.15 * s), 3, Qt::AlignLeft | Qt::AlignVCenter);

    painter.setPen(QColor::fromRgba(kDarkSlateGray));
    // With c ≥ 0 the tip is in the upper half, so the sin label goes above its line (−2 moves up
    // in pixels); with c < 0 both sides flip.
    const Qt::Alignment above = c >= 0 ? Qt::AlignBottom : Qt::AlignTop;
    const Qt::Alignment below = c >= 0 ? Qt::AlignTop : Qt::AlignBottom;
    projection(4, at(s / 2, c) + QPointF(0, c >= 0 ? -2 : 2), Qt::AlignHCenter | above,
               at(s / 2, c) + QPointF(0, c >= 0 ? 2 : -2), Qt::AlignHCenter | below);
    // The cos label sits beside the vertical projection at half its height, to the right when s ≥
    // 0 and to the left otherwise.
    const Qt::Alignment beyond = s >= 0 ? Qt::AlignLeft : Qt::AlignRight;
    const Qt::Alignment before = s >= 0 ? Qt::AlignRight : Qt::AlignLeft;
    projection(5, at(s, c / 2) + QPointF(s >= 0 ? 3 : -3, 0), beyond | Qt::AlignVCenter,
               at(s, c / 2) + QPointF(s >= 0 ? -3 : 3, 0), before | Qt::AlignVCenter);
}
