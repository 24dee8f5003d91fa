#include "doppler/WavePicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace doppler;

namespace
{
// Light shows best against the dark, and the grey of invisible light stays distinct.
const QColor kBackground = QColor::fromRgb(0x10, 0x12, 0x1A);
const QColor kRayColour = QColor::fromRgb(0xF0, 0xF0, 0xF0);
const QColor kLabelColour = QColor::fromRgb(0xE0, 0xE0, 0xE0);
const QColor kMidlineColour = QColor::fromRgb(0x3A, 0x3E, 0x4A);
constexpr double kSourceRadius = 6.0;
constexpr double kCrestPenWidth = 1.5;
// Where the source starts, as a fraction of the picture's width.
constexpr double kStartFraction = 0.25;

// Each 5° arc is drawn as a few straight pieces: at most this many, as many as keep the
// pieces within a tenth of a pixel of the true circle.
constexpr int kMostPiecesPerArc = 4;
constexpr int kDirections = kCrestArcs * kMostPiecesPerArc;

struct UnitCircle {
    // Up-screen is +y in S, so the picture's y runs the other way.
    std::array<QPointF, kDirections + 1> points{};
    UnitCircle()
    {
        for (int i = 0; i <= kDirections; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / kDirections;
            points[static_cast<std::size_t>(i)] = QPointF(std::cos(angle), -std::sin(angle));
        }
    }
};
const UnitCircle kUnitCircle;

int PiecesPerArc(double radius)
{
    if (radius < 100.0)
        return 1;
    if (radius < 400.0)
        return 2;
    return kMostPiecesPerArc;
}

QColor ColourOf(const Rgb8& rgb)
{
    return QColor::fromRgb(rgb.r, rgb.g, rgb.b);
}

double Wrapped(double x, double width)
{
    const double wrapped = std::fmod(x, width);
    return wrapped < 0.0 ? wrapped + width : wrapped;
}

// How far a ray from `from` along the unit vector `direction` runs inside `box`.
double ReachInside(const QRectF& box, const QPointF& from, const QPointF& direction)
{
    double reach = std::numeric_limits<double>::infinity();
    if (direction.x() > 1e-12)
        reach = std::min(reach, (box.right() - from.x()) / direction.x());
    if (direction.x() < -1e-12)
        reach = std::min(reach, (box.left() - from.x()) / direction.x());
    if (direction.y() > 1e-12)
        reach = std::min(reach, (box.bottom() - from.y()) / direction.y());
    if (direction.y() < -1e-12)
        reach = std::min(reach, (box.top() - from.y()) / direction.y());
    return std::max(0.0, reach);
}

QPointF Direction(long double degrees)
{
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    // Sideways exactly, as the model takes it.
    const double x = degrees == 90.0L ? 0.0 : std::cos(radians);
    return QPointF(x, -std::sin(radians));
}
} // namespace

WavePicture::WavePicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    // Rounded up: never more than kFramesPerSecond frames a second.
    timer_.setInterval((1000 + kFramesPerSecond - 1) / kFramesPerSecond);
    connect(&timer_, &QTimer::timeout, this, &WavePicture::advance);
}

void WavePicture::ShowState(const DopplerState* state)
{
    state_ = state;
    recolour();
    followVisibility();
}

void WavePicture::setPlaying(bool playing)
{
    playing_ = playing;
    followVisibility();
}

void WavePicture::setTime(double time)
{
    if (!(time >= 0.0) || time == time_)
        return;
    time_ = time;
    update();
    Q_EMIT timeChanged(time_);
}

void WavePicture::restart()
{
    // A paused picture that started again would stand at t = 0, with no crest to show the
    // change, until played.
    if (!playing_) {
        update();
        return;
    }
    clock_.restart();
    const bool changed = time_ != 0.0;
    time_ = 0.0;
    update();
    if (changed)
        Q_EMIT timeChanged(time_);
}

void WavePicture::recolour()
{
    if (state_) {
        for (int arc = 0; arc < kCrestArcs; ++arc)
            arcColours_[static_cast<std::size_t>(arc)] =
                ColourOf(WavelengthColour(ArcWavelength(*state_, arc)));
        sourceColour_ = ColourOf(SourceColour(*state_));
    }
    update();
}

void WavePicture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    shown_ = true;
    followVisibility();
}

void WavePicture::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    shown_ = false;
    followVisibility();
}

void WavePicture::followVisibility()
{
    // Hidden means not on screen: the picture itself, a parent, or the whole window, closed
    // or minimised.
    const bool run = playing_ && state_ && shown_ && isVisible();
    if (run == timer_.isActive())
        return;
    if (run) {
        clock_.start();
        timer_.start();
    } else {
        timer_.stop();
    }
    Q_EMIT runningChanged(run);
}

void WavePicture::advance()
{
    // Wall time, not the count of frames: a late frame moves the picture as far as it
    // should have moved by now.
    const qint64 elapsed = clock_.restart();
    time_ += kTimeRate * static_cast<double>(elapsed) / 1000.0;
    update();
    Q_EMIT timeChanged(time_);
}

double WavePicture::sourceStartX() const
{
    return std::round(width() * kStartFraction);
}

double WavePicture::filledTime() const
{
    return std::hypot(width(), height()) / kPixelsPerUnit;
}

void WavePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box = rect();
    painter.fillRect(rect(), kBackground);
    const double midline = std::round(height() / 2.0) + 0.5;
    painter.setPen(QPen(kMidlineColour, 0));
    painter.drawLine(QPointF(0.0, midline), QPointF(box.right(), midline));
    if (!state_ || width() < 2)
        return;
    painter.setRenderHint(QPainter::Antialiasing);

    const double width = box.width();
    const double startX = sourceStartX();
    const double maxRadius = std::hypot(box.width(), box.height()) / kPixelsPerUnit;
    const std::vector<Crest> crests = CrestsAt(*state_, time_, maxRadius);

    // Every arc of one direction has one colour: all of them go into one call.
    std::array<std::vector<QLineF>, kCrestArcs> arcs;
    for (const Crest& crest : crests) {
        const double radius = crest.radius * kPixelsPerUnit;
        if (radius <= 0.0)
            continue;
        // Drawn where it was emitted, modulo the width; it never follows the source.
        const QPointF centre(Wrapped(startX + crest.centreX * kPixelsPerUnit, width), midline);
        const double farthest = std::hypot(std::max(centre.x(), width - centre.x()),
                                           std::max(midline, box.height() - midline));
        if (radius > farthest)
            continue;
        const int pieces = PiecesPerArc(radius);
        const int stride = kMostPiecesPerArc / pieces;
        for (int arc = 0; arc < kCrestArcs; ++arc) {
            std::vector<QLineF>& lines = arcs[static_cast<std::size_t>(arc)];
            int index = arc * kMostPiecesPerArc;
            QPointF from = centre + radius * kUnitCircle.points[static_cast<std::size_t>(index)];
            for (int piece = 0; piece < pieces; ++piece) {
                index += stride;
                const QPointF to =
                    centre + radius * kUnitCircle.points[static_cast<std::size_t>(index)];
                lines.emplace_back(from, to);
                from = to;
            }
        }
    }
    for (int arc = 0; arc < kCrestArcs; ++arc) {
        const std::vector<QLineF>& lines = arcs[static_cast<std::size_t>(arc)];
        if (lines.empty())
            continue;
        painter.setPen(QPen(arcColours_[static_cast<std::size_t>(arc)], kCrestPenWidth,
                            Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }

    const QPointF source(Wrapped(startX + SourcePositionAt(*state_, time_) * kPixelsPerUnit, width),
                         midline);
    painter.setFont(font());
    const QFontMetricsF metrics(painter.font());
    // A ray's label sits beside the ray, two thirds of the way out, inside the picture, on
    // the side away from the other ray (side +1: a quarter turn anticlockwise), and on the
    // other side when the first label already takes that place.
    QRectF taken;
    const auto drawRay = [&](const QPointF& direction, Qt::PenStyle style, const QString& label,
                             double side) {
        const double reach = ReachInside(box, source, direction);
        painter.setPen(QPen(kRayColour, 1.2, style));
        painter.drawLine(source, source + reach * direction);
        const QSizeF size(metrics.horizontalAdvance(label), metrics.height());
        const QPointF at = source + (reach * 0.66) * direction;
        const auto placed = [&](double side) {
            const QPointF normal(side * direction.y(), -side * direction.x());
            const double offset = 5.0 + std::abs(normal.x()) * size.width() / 2.0 +
                                  std::abs(normal.y()) * size.height() / 2.0;
            QRectF rect(QPointF(), size);
            rect.moveCenter(at + offset * normal);
            rect.moveLeft(std::clamp(rect.left(), 4.0, std::max(4.0, width - size.width() - 4.0)));
            rect.moveTop(
                std::clamp(rect.top(), 2.0, std::max(2.0, box.height() - size.height() - 2.0)));
            return rect;
        };
        QRectF rect = placed(side);
        if (rect.intersects(taken))
            rect = placed(-side);
        if (rect.intersects(taken))
            rect.moveTop(taken.bottom() + 2.0);
        taken = rect;
        painter.setPen(kLabelColour);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, label);
    };
    const long double headlight = HeadlightAngle(*state_);
    const double observerSide = state_->angle >= headlight ? 1.0 : -1.0;
    drawRay(Direction(state_->angle), Qt::DashLine, QStringLiteral("light to the observer"),
            observerSide);
    drawRay(Direction(headlight), Qt::DotLine, QStringLiteral("sideways in the source's frame"),
            -observerSide);

    painter.setPen(QPen(Qt::white, 1.0));
    painter.setBrush(sourceColour_);
    painter.drawEllipse(source, kSourceRadius, kSourceRadius);

    // The legend, top right, on a patch of background: crests and rays pass behind it.
    const QString legend = QStringLiteral("grey = invisible (UV or IR)");
    const double legendWidth = metrics.horizontalAdvance(legend);
    const QPointF legendAt(width - legendWidth - 10.0, metrics.ascent() + 8.0);
    painter.fillRect(QRectF(legendAt.x() - 32.0, 3.0, legendWidth + 39.0, metrics.height() + 8.0),
                     kBackground);
    painter.setPen(QPen(ColourOf(kInvisibleGrey), 3.0));
    painter.drawLine(QPointF(legendAt.x() - 26.0, legendAt.y() - metrics.ascent() / 2.5),
                     QPointF(legendAt.x() - 6.0, legendAt.y() - metrics.ascent() / 2.5));
    painter.setPen(kLabelColour);
    painter.drawText(legendAt, legend);
}
