#include "figures/ClippingPaintDevice.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

// The clip as the drawing's own coordinates see it: an upright rectangle, which lines are
// cut against exactly, or any other shape.
struct Clip {
    QPainterPath shape;
    std::optional<QRectF> rectangle;
};

std::optional<QRectF> AsRectangle(const QPainterPath& path)
{
    const QList<QPolygonF> polygons = path.toFillPolygons();
    if (polygons.size() != 1)
        return std::nullopt;
    const QRectF box = path.boundingRect();
    const auto on = [](qreal value, qreal a, qreal b) {
        return qFuzzyCompare(1.0 + value, 1.0 + a) || qFuzzyCompare(1.0 + value, 1.0 + b);
    };
    for (const QPointF& corner : polygons.constFirst())
        if (!on(corner.x(), box.left(), box.right()) || !on(corner.y(), box.top(), box.bottom()))
            return std::nullopt;
    return box;
}

// A stretch of a line that lies inside the clip: its points, how far along its line it
// starts (for the dashes), and whether the clip cut it at either end.
struct Piece {
    QPolygonF points;
    qreal startsAt = 0.0;
    bool cut = false;
};

// The parameter range of the segment a + t (b - a), 0 <= t <= 1, that lies in `box`; false
// when none does.
bool ClipSegment(const QPointF& a, const QPointF& b, const QRectF& box, qreal& low, qreal& high)
{
    low = 0.0;
    high = 1.0;
    const qreal dx = b.x() - a.x();
    const qreal dy = b.y() - a.y();
    const auto limit = [&](qreal start, qreal speed, qreal lowest, qreal highest) {
        if (speed == 0.0)
            return start >= lowest && start <= highest;
        qreal from = (lowest - start) / speed;
        qreal to = (highest - start) / speed;
        if (from > to)
            std::swap(from, to);
        low = std::max(low, from);
        high = std::min(high, to);
        return low <= high;
    };
    return limit(a.x(), dx, box.left(), box.right()) && limit(a.y(), dy, box.top(), box.bottom());
}

// Cuts one polyline to `box`. `length` measures a step along it in the units its dashes
// are counted in.
template <typename Length>
std::vector<Piece> CutPolyline(const QPolygonF& line, const QRectF& box, const Length& length)
{
    std::vector<Piece> pieces;
    qreal along = 0.0;
    bool open = false;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i];
        const QPointF b = line[i + 1];
        const qreal step = length(a, b);
        qreal low = 0.0;
        qreal high = 1.0;
        if (!ClipSegment(a, b, box, low, high)) {
            open = false;
            along += step;
            continue;
        }
        const QPointF from = a + low * (b - a);
        const QPointF to = a + high * (b - a);
        if (!open || low > 0.0) {
            Piece piece;
            piece.points << from;
            piece.startsAt = along + low * step;
            piece.cut = low > 0.0 || (i > 0 && !open);
            pieces.push_back(piece);
        }
        pieces.back().points << to;
        open = high >= 1.0;
        if (!open)
            pieces.back().cut = true;
        along += step;
    }
    return pieces;
}

} // namespace

class ClippingPaintDevice::Engine : public QPaintEngine
{
public:
    explicit Engine(QPainter* target) : QPaintEngine(AllFeatures), target_(target) {}

    bool begin(QPaintDevice*) override { return target_->isActive(); }
    bool end() override { return true; }
    Type type() const override { return User; }
    // Read when drawing instead: the state in force then is all that counts.
    void updateState(const QPaintEngineState&) override {}

    void drawPath(const QPainterPath& path) override
    {
        const std::optional<Clip> clip = CurrentClip();
        if (clip && clip->shape.isEmpty())
            return;
        Sync();
        const QPen pen = state->pen();
        const QBrush brush = state->brush();
        if (brush.style() != Qt::NoBrush)
            Fill(path, brush, clip);
        if (pen.style() != Qt::NoPen)
            Stroke(path, pen, clip);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 1)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            const std::optional<Clip> clip = CurrentClip();
            if (clip && clip->shape.isEmpty())
                return;
            Sync();
            if (state->pen().style() != Qt::NoPen)
                Stroke(path, state->pen(), clip);
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        QRectF shown = r;
        QRectF from = source;
        if (!Crop(shown, from))
            return;
        Sync();
        target_->drawPixmap(shown, pixmap, from);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        QRectF shown = r;
        QRectF from = source;
        if (!Crop(shown, from))
            return;
        Sync();
        target_->drawImage(shown, image, from, flags);
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const std::optional<Clip> clip = CurrentClip();
        const QString text = item.text();
        if (text.isEmpty() || (clip && clip->shape.isEmpty()))
            return;
        // The painter draws underlines and the like itself, as lines.
        QFont font = item.font();
        font.setUnderline(false);
        font.setOverline(false);
        font.setStrikeOut(false);
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                         item.ascent() + item.descent());
        Sync();
        if (!clip || clip->shape.contains(box)) {
            target_->setFont(font);
            target_->drawText(at, text);
            return;
        }
        if (!clip->shape.intersects(box))
            return;
        // Cut by the edge: the glyphs as outlines, cut there.
        QPainterPath glyphs;
        glyphs.addText(at, font, text);
        target_->fillPath(glyphs.intersected(clip->shape), state->pen().brush());
    }

private:
    // Gives the target painter the state in force here; it never clips.
    void Sync()
    {
        target_->setTransform(state->transform());
        target_->setPen(state->pen());
        target_->setBrush(state->brush());
        target_->setBrushOrigin(state->brushOrigin());
        target_->setBackground(state->backgroundBrush());
        target_->setBackgroundMode(state->backgroundMode());
        target_->setFont(state->font());
        target_->setOpacity(state->opacity());
        target_->setRenderHints(target_->renderHints(), false);
        target_->setRenderHints(state->renderHints(), true);
    }

    // The clip in force, in the drawing's coordinates, or none. An empty shape hides all.
    std::optional<Clip> CurrentClip() const
    {
        std::optional<QPainterPath> device;
        const QTransform transform = state->transform();
        if (QPainter* painter = this->painter(); painter && painter->hasClipping())
            device = transform.map(painter->clipPath());
        // What rendering a widget sets: its own area, in device pixels.
        const QRegion widgetArea = systemClip();
        if (!widgetArea.isEmpty()) {
            QPainterPath area;
            area.addRegion(widgetArea);
            device = device ? device->intersected(area) : area;
        }
        if (!device)
            return std::nullopt;
        Clip clip;
        if (!transform.isInvertible())
            return clip;
        clip.shape = transform.inverted().map(*device);
        clip.rectangle = AsRectangle(clip.shape);
        return clip;
    }

    void Fill(const QPainterPath& path, const QBrush& brush, const std::optional<Clip>& clip)
    {
        if (!clip || (clip->rectangle && clip->rectangle->contains(path.controlPointRect()))) {
            target_->fillPath(path, brush);
            return;
        }
        const QPainterPath inside = path.intersected(clip->shape);
        if (!inside.isEmpty())
            target_->fillPath(inside, brush);
    }

    void Stroke(const QPainterPath& path, const QPen& pen, const std::optional<Clip>& clip)
    {
        if (!clip || (clip->rectangle && clip->rectangle->contains(path.controlPointRect()))) {
            target_->strokePath(path, pen);
            return;
        }
        const QTransform transform = state->transform();
        // Where no upright rectangle cuts the lines, the outline of the stroke is cut
        // instead. A cosmetic pen's width is in device pixels.
        if (!clip->rectangle) {
            QPainterPathStroker stroker(pen);
            if (pen.isCosmetic()) {
                const qreal scale = std::sqrt(std::abs(transform.determinant()));
                stroker.setWidth(std::max<qreal>(pen.widthF(), 1.0) / std::max(scale, 1e-9));
            }
            const QPainterPath inside = stroker.createStroke(path).intersected(clip->shape);
            if (!inside.isEmpty())
                target_->fillPath(inside, pen.brush());
            return;
        }
        // A dash pattern is counted in pen widths, along the line as drawn: in device pixels
        // for a cosmetic pen.
        const qreal unit = std::max<qreal>(pen.widthF(), pen.isCosmetic() ? 1.0 : 0.0);
        const auto length = [&](const QPointF& a, const QPointF& b) {
            if (pen.isCosmetic())
                return QLineF(transform.map(a), transform.map(b)).length();
            return QLineF(a, b).length();
        };
        const bool dashed = pen.style() != Qt::SolidLine && unit > 0.0;
        for (const QPolygonF& line : path.toSubpathPolygons())
            for (const Piece& piece : CutPolyline(line, *clip->rectangle, length)) {
                if (piece.points.size() < 2)
                    continue;
                QPen cutPen = pen;
                if (dashed)
                    cutPen.setDashOffset(pen.dashOffset() + piece.startsAt / unit);
                // A line the clip cuts ends at the clip's edge, not a cap's length past it.
                if (piece.cut)
                    cutPen.setCapStyle(Qt::FlatCap);
                QPainterPath stretch;
                stretch.addPolygon(piece.points);
                target_->strokePath(stretch, cutPen);
            }
    }

    // Cuts an image's target rectangle, and its source with it, to the clip's bounds.
    bool Crop(QRectF& shown, QRectF& source) const
    {
        const std::optional<Clip> clip = CurrentClip();
        if (!clip)
            return true;
        const QRectF bounds = clip->rectangle ? *clip->rectangle : clip->shape.boundingRect();
        const QRectF inside = shown & bounds;
        if (inside.isEmpty() || shown.isEmpty())
            return false;
        const qreal sx = source.width() / shown.width();
        const qreal sy = source.height() / shown.height();
        source = QRectF(source.x() + (inside.x() - shown.x()) * sx,
                        source.y() + (inside.y() - shown.y()) * sy, inside.width() * sx,
                        inside.height() * sy);
        shown = inside;
        return true;
    }

    QPainter* target_;
};

ClippingPaintDevice::ClippingPaintDevice(QPainter* target)
    : target_(target), engine_(std::make_unique<Engine>(target))
{
}

ClippingPaintDevice::~ClippingPaintDevice() = default;

QPaintEngine* ClippingPaintDevice::paintEngine() const
{
    return engine_.get();
}

int ClippingPaintDevice::metric(PaintDeviceMetric metric) const
{
    const QPaintDevice* device = target_->device();
    switch (metric) {
    case PdmWidth:
        return device->width();
    case PdmHeight:
        return device->height();
    case PdmWidthMM:
        return device->widthMM();
    case PdmHeightMM:
        return device->heightMM();
    case PdmNumColors:
        return device->colorCount();
    case PdmDepth:
        return device->depth();
    case PdmDpiX:
        return device->logicalDpiX();
    case PdmDpiY:
        return device->logicalDpiY();
    case PdmPhysicalDpiX:
        return device->physicalDpiX();
    case PdmPhysicalDpiY:
        return device->physicalDpiY();
    case PdmDevicePixelRatio:
        return device->devicePixelRatio();
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(device->devicePixelRatioF() * devicePixelRatioFScale());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 a ratio other than 1 and 2 is read whole from these two.
    case PdmDevicePixelRatioF_EncodedA:
    case PdmDevicePixelRatioF_EncodedB:
        return encodeMetricF(metric, device->devicePixelRatioF());
#endif
    }
    return QPaintDevice::metric(metric);
}
