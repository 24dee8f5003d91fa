#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QStaticText>
#include <QWidget>
#include <functional>

class QPainter;
class SelectionPoint;

// A text placed on a plot grid in the grid's pixels. Labels are not widgets: Qt clips a
// widget to its parent, and a plot's labels must be able to stand past the plot's border
// (a name just outside an edge), so the grid paints them itself. A label can follow a
// selection point, standing at that point's position.
class PlotLabel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QPointF position READ position WRITE setPosition)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(int rotation READ rotation WRITE setRotation)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)

public:
    // The label belongs to the grid and is painted by it, in the order of creation.
    explicit PlotLabel(class PlotGrid* grid);
    ~PlotLabel() override;

    QString text() const { return text_; }
    void setText(const QString& text);
    // The top-left corner of the unrotated box; a rotated label turns about the box's centre.
    QPointF position() const;
    void setPosition(const QPointF& position);
    QSizeF size() const { return size_; }
    void setSize(const QSizeF& size);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);
    int rotation() const { return rotation_; }
    void setRotation(int degrees);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    // When set, the box takes the size of the text.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    // Makes the label stand at the point's position for as long as both exist.
    void FollowPoint(SelectionPoint* point);

    // What the label covers, in the grid's pixels.
    QRectF BoundingRect() const;
    void drawOn(QPainter& painter) const;

private:
    friend class PlotGrid;

    void Changed();
    void TextChanged();

    class PlotGrid* grid_;
    QPointer<SelectionPoint> followed_;
    QString text_;
    // Laid out once per text and font: labels are painted on every step of a drag.
    QStaticText laidOut_;
    QPointF position_;
    QSizeF size_;
    QFont font_;
    QColor color_ = Qt::black;
    qreal opacity_ = 1.0;
    int rotation_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool autoSize_ = false;
};

// A square grid over a plot, on the plot's background colour: from the centre outwards one vertical
// and one horizontal dashed line every `frequency` pixels, every `marks`-th of them (the central
// axes among them) a two-pixel mark line in full colour, the others thin and faint.
//
// Painting happens in a fixed order: the grid, then the child widgets, then the labels,
// then whatever the `paint` handler draws, so the handler's lines lie on top. The labels
// may stand up to `overflow` pixels past the border; the handler's drawing is kept inside.
class PlotGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double frequency READ frequency WRITE setFrequency)
    Q_PROPERTY(int marks READ marks WRITE setMarks)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(int overflow READ overflow WRITE setOverflow)

public:
    explicit PlotGrid(QWidget* parent = nullptr);
    ~PlotGrid() override;

    // Pixels between two grid lines, the plot's unit.
    double frequency() const { return frequency_; }
    void setFrequency(double frequency);
    int marks() const { return marks_; }
    void setMarks(int marks);
    QColor lineColor() const { return lineColor_; }
    void setLineColor(const QColor& color);
    int overflow() const { return overflow_; }
    void setOverflow(int pixels);

    const QList<PlotLabel*>& Labels() const { return labels_; }

    // Asks for the grid, its labels and the handler's drawing to be painted again.
    void requestRepaint();
    // Asks for the fixed drawing (`paintFixed`) to be made again, with the grid's lines.
    void refreshFixedDrawing();

    // What a copy or a print of the plot shows: the grid with every label, those standing
    // past the border included, in the grid's pixels.
    QRect FigureRect() const;
    // Paints the plot as on screen (grid, children, labels, the handler's drawing) in the
    // grid's pixels, the grid as lines rather than from its screen image, so that a drawing
    // or a print stays sharp at any size.
    void PaintFigure(QPainter& painter);

    // Gives what the plot shows, in words, from what its screen shows beside the plot;
    // asked whenever assistive technology wants to know.
    using Describer = std::function<QString()>;
    void setDescriber(Describer describer);
    // The same, asked only while `context` exists: a screen hands an object that goes with
    // the state the words come from.
    void setDescriber(const QObject* context, Describer describer);
    // The describer's words; empty without one.
    QString description() const;
    // Tells a listening screen reader that what the plot shows has changed. Screens call
    // it once after redrawing their plot, not for every element they move.
    void AnnounceChange();

Q_SIGNALS:
    // Raised after the grid, its children and its labels have been painted. The painter
    // works in the grid's pixels and is clipped to the grid.
    void paint(QPainter* canvas, const QRectF& bounds);
    // Raised while the grid paints its own lines, right after them, so what the handler
    // draws lies under the children and the labels. Same pixels, clip and half-pixel
    // offset as `paint`.
    void paintBeneath(QPainter* canvas, const QRectF& bounds);
    // Raised when the grid's lines are drawn into the picture every repaint copies, right
    // after them: what the handler draws is kept in that picture, under what `paintBeneath`
    // draws, and costs nothing on later repaints. For what changes only with the plot's size
    // and settings, or seldom enough to call `refreshFixedDrawing()`. Same pixels, clip and
    // half-pixel offset as `paint`.
    void paintFixed(QPainter* canvas, const QRectF& bounds);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class PlotLabel;
    class Overlay;

    void AddLabel(PlotLabel* label);
    void RemoveLabel(PlotLabel* label);
    void SyncOverlay();
    void PaintOverlay(QPainter& painter);
    void PaintLines(QPainter& painter) const;
    void PaintFixed(QPainter& painter);
    void InvalidateLines();

    double frequency_ = 100.0;
    int marks_ = 100;
    QColor lineColor_ = QColor(0x5F, 0x9E, 0xA0);
    int overflow_ = 50;
    QList<PlotLabel*> labels_;
    QPointer<Overlay> overlay_;
    QPixmap lines_;
    Describer describer_;
};
