#include "widgets/PlotGrid.h"

#include "access/Announce.h"
#include "widgets/SelectionPoint.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

// Qt clips every widget to its parent, so the grid's labels and the handler's drawing are
// painted by a transparent widget of the window that lies over the plot and its surroundings.
class PlotGrid::Overlay : public QWidget
{
public:
    Overlay(PlotGrid* grid, QWidget* host) : QWidget(host), grid_(grid)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(grid->objectName() + QStringLiteral("Overlay"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.translate(grid_->mapTo(parentWidget(), QPointF(0, 0)) - QPointF(pos()));
        grid_->PaintOverlay(painter);
    }

private:
    PlotGrid* grid_;
};

PlotLabel::PlotLabel(PlotGrid* grid) : QObject(grid), grid_(grid)
{
    laidOut_.setPerformanceHint(QStaticText::AggressiveCaching);
    grid_->AddLabel(this);
}

PlotLabel::~PlotLabel()
{
    if (grid_)
        grid_->RemoveLabel(this);
}

void PlotLabel::Changed()
{
    if (grid_)
        grid_->requestRepaint();
}

void PlotLabel::TextChanged()
{
    laidOut_.setText(text_);
    laidOut_.setTextFormat(Qt::PlainText);
    laidOut_.prepare(QTransform(), font_);
    if (autoSize_)
        size_ = laidOut_.size();
}

void PlotLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    TextChanged();
    Changed();
}

QPointF PlotLabel::position() const
{
    return followed_ ? followed_->position() : position_;
}

void PlotLabel::setPosition(const QPointF& position)
{
    if (position == position_)
        return;
    position_ = position;
    Changed();
}

void PlotLabel::setSize(const QSizeF& size)
{
    size_ = size;
    TextChanged();
    Changed();
}

void PlotLabel::setFont(const QFont& font)
{
    font_ = font;
    TextChanged();
    Changed();
}

void PlotLabel::setColor(const QColor& color)
{
    color_ = color;
    Changed();
}

void PlotLabel::setOpacity(qreal opacity)
{
    opacity_ = opacity;
    Changed();
}

void PlotLabel::setRotation(int degrees)
{
    rotation_ = degrees;
    Changed();
}

void PlotLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    Changed();
}

void PlotLabel::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    TextChanged();
    Changed();
}

void PlotLabel::FollowPoint(SelectionPoint* point)
{
    followed_ = point;
    Changed();
}

QRectF PlotLabel::BoundingRect() const
{
    const QRectF box(position(), size_);
    if (rotation_ % 180 == 0)
        return box;
    QRectF turned(0, 0, box.height(), box.width());
    turned.moveCenter(box.center());
    return turned;
}

void PlotLabel::drawOn(QPainter& painter) const
{
    if (text_.isEmpty())
        return;
    const QRectF box(position(), size_);
    const QSizeF textSize = laidOut_.size();
    // The text's corner within a box centred on the origin, as the alignment asks.
    QPointF corner(-box.width() / 2, -box.height() / 2);
    if (alignment_ & Qt::AlignHCenter)
        corner.setX(-textSize.width() / 2);
    else if (alignment_ & Qt::AlignRight)
        corner.setX(box.width() / 2 - textSize.width());
    if (alignment_ & Qt::AlignVCenter)
        corner.setY(-textSize.height() / 2);
    else if (alignment_ & Qt::AlignBottom)
        corner.setY(box.height() / 2 - textSize.height());
    painter.save();
    painter.setOpacity(opacity_);
    painter.setFont(font_);
    painter.setPen(color_);
    painter.translate(box.center());
    if (rotation_ != 0)
        painter.rotate(rotation_);
    painter.drawStaticText(corner, laidOut_);
    painter.restore();
}

PlotGrid::PlotGrid(QWidget* parent) : QWidget(parent)
{
    // The grid covers itself completely, so nothing below it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PlotGrid::~PlotGrid()
{
    // The labels are deleted with the grid's other children after this body has run.
    for (PlotLabel* label : labels_)
        label->grid_ = nullptr;
    delete overlay_.data();
}

void PlotGrid::setFrequency(double frequency)
{
    frequency_ = frequency;
    InvalidateLines();
    requestRepaint();
}

void PlotGrid::setMarks(int marks)
{
    marks_ = marks;
    InvalidateLines();
    requestRepaint();
}

void PlotGrid::setLineColor(const QColor& color)
{
    lineColor_ = color;
    InvalidateLines();
    requestRepaint();
}

void PlotGrid::setOverflow(int pixels)
{
    overflow_ = pixels;
    requestRepaint();
}

void PlotGrid::AddLabel(PlotLabel* label)
{
    labels_.append(label);
}

void PlotGrid::RemoveLabel(PlotLabel* label)
{
    labels_.removeOne(label);
    requestRepaint();
}

void PlotGrid::requestRepaint()
{
    update();
    SyncOverlay();
}

void PlotGrid::setDescriber(Describer describer)
{
    describer_ = std::move(describer);
}

void PlotGrid::setDescriber(const QObject* context, Describer describer)
{
    setDescriber([context = QPointer<const QObject>(context), describer = std::move(describer)] {
        return context ? describer() : QString();
    });
}

QString PlotGrid::description() const
{
    return describer_ ? describer_() : QString();
}

void PlotGrid::AnnounceChange()
{
    if (!QAccessible::isActive())
        return;
    const QString text = description();
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    AnnounceValueChange(this, text);
}

bool PlotGrid::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        SyncOverlay();
        break;
    case QEvent::PaletteChange:
        InvalidateLines();
        update();
        break;
    default:
        break;
    }
    return handled;
}

void PlotGrid::SyncOverlay()
{
    QWidget* host = window();
    if (!overlay_ || overlay_->parentWidget() != host) {
        delete overlay_.data();
        overlay_ = new Overlay(this, host);
        overlay_->raise();
    }
    const QRect area = QRect(mapTo(host, QPoint(0, 0)), size())
                           .adjusted(-overflow_, -overflow_, overflow_, overflow_)
                           .intersected(host->rect());
    overlay_->setGeometry(area);
    overlay_->setVisible(isVisible());
    overlay_->update();
}

void PlotGrid::paintEvent(QPaintEvent*)
{
    const QSize pixels = size() * devicePixelRatio();
    if (lines_.size() != pixels) {
        lines_ = QPixmap(pixels);
        lines_.setDevicePixelRatio(devicePixelRatio());
        QPainter painter(&lines_);
        PaintLines(painter);
        PaintFixed(painter);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, lines_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    painter.translate(0.5, 0.5);
    Q_EMIT paintBeneath(&painter, QRectF(rect()));
}

QRect PlotGrid::FigureRect() const
{
    QRectF area = rect();
    for (const PlotLabel* label : labels_)
        if (!label->text().isEmpty() && label->opacity() > 0)
            area |= label->BoundingRect();
    const QRect allowed = rect().adjusted(-overflow_, -overflow_, overflow_, overflow_);
    return area.toAlignedRect().intersected(allowed);
}

void PlotGrid::PaintFigure(QPainter& painter)
{
    painter.save();
    painter.setClipRect(rect());
    PaintLines(painter);
    PaintFixed(painter);
    // The aids the screen draws under its markers belong to the figure as they do to the
    // plot on screen, drawn the same way.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0.5, 0.5);
    Q_EMIT paintBeneath(&painter, QRectF(rect()));
    painter.restore();
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && !child->isHidden())
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawChildren);
    }
    painter.save();
    PaintOverlay(painter);
    painter.restore();
}

void PlotGrid::InvalidateLines()
{
    lines_ = QPixmap();
}

void PlotGrid::refreshFixedDrawing()
{
    InvalidateLines();
    update();
}

void PlotGrid::PaintFixed(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    painter.translate(0.5, 0.5);
    Q_EMIT paintFixed(&painter, QRectF(rect()));
    painter.restore();
}

// The grid changes only with the grid's size and settings, so it is drawn once into an
// opaque image that every repaint copies: a drag repaints the plot many times a second.
void PlotGrid::PaintLines(QPainter& painter) const
{
    const double w = width();
    const double h = height();
    painter.fillRect(rect(), palette().color(backgroundRole()));
    if (frequency_ <= 0.0)
        return;
    // The axes go through the centre rounded to whole pixels, so they are drawn sharp.
    const double cx = std::nearbyint(w / 2);
    const double cy = std::nearbyint(h / 2);
    QColor faint = lineColor_;
    faint.setAlphaF(0.4f);
    // Lines are one pixel of the plot wide, whatever the screen's pixel density: each
    // runs through the middle of its pixel column or row and fills exactly that, so on a
    // high-density screen it is drawn with all the screen's pixels, not as a hairline.
    // A mark line is two such lines side by side.
    const auto pen = [](const QColor& color) {
        QPen linePen(color, 1, Qt::DashLine, Qt::FlatCap);
        return linePen;
    };
    const QPen markPen = pen(lineColor_);
    const QPen linePen = pen(faint);
    const auto isMark = [this](long k) { return marks_ > 0 && k % marks_ == 0; };
    const long left = -static_cast<long>(std::floor(cx / frequency_));
    const long right = static_cast<long>(std::floor((w - cx) / frequency_));
    for (long k = left; k <= right; ++k) {
        const double x = cx + k * frequency_ + 0.5;
        painter.setPen(isMark(k) ? markPen : linePen);
        painter.drawLine(QLineF(x, 0, x, h));
        if (isMark(k))
            painter.drawLine(QLineF(x - 1, 0, x - 1, h));
    }
    const long top = -static_cast<long>(std::floor(cy / frequency_));
    const long bottom = static_cast<long>(std::floor((h - cy) / frequency_));
    for (long k = top; k <= bottom; ++k) {
        const double y = cy + k * frequency_ + 0.5;
        painter.setPen(isMark(k) ? markPen : linePen);
        painter.drawLine(QLineF(0, y, w, y));
        if (isMark(k))
            painter.drawLine(QLineF(0, y - 1, w, y - 1));
    }
}

void PlotGrid::PaintOverlay(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlotLabel* label : labels_)
        label->drawOn(painter);
    painter.setClipRect(rect());
    // The grid's lines fill the pixel right of and below their coordinate; drawing the
    // handler's lines through pixel centres puts a line on a grid line exactly over it
    // instead of smearing it across two pixels.
    painter.translate(0.5, 0.5);
    Q_EMIT paint(&painter, QRectF(rect()));
}
