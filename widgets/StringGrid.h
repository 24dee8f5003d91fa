#pragma once

#include <QColor>
#include <QStaticText>
#include <QStyle>
#include <QTableWidget>

class QPainter;
class StringGrid;

// A grid column for numbers. A cell whose text reads as a number is shown in fixed
// notation with the column's number of decimals; any other text is shown as it is.
class FloatColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString header READ header WRITE setHeader)
    Q_PROPERTY(int decimalDigits READ decimalDigits WRITE setDecimalDigits)

public:
    FloatColumn(StringGrid* grid, int index);

    int Index() const { return index_; }
    QString header() const { return header_; }
    void setHeader(const QString& header);
    int decimalDigits() const { return decimalDigits_; }
    void setDecimalDigits(int digits);

    QString ShownText(const QString& value) const;
    // The column's own way of drawing a cell: its shown text, centred, in the grid's cell
    // font and colour, over whatever is already there.
    void DefaultDrawCell(QPainter* canvas, const QRectF& bounds, int row, const QString& value,
                         QStyle::State state) const;

private:
    StringGrid* grid_;
    int index_;
    QString header_;
    int decimalDigits_ = 2;
    // One layout per row, redone only when the cell's shown text changes.
    mutable QList<QStaticText> laidOut_;
    mutable QList<QFont> laidOutFonts_;
};

// A small display-only grid of texts in float columns. Each cell is filled with the cell
// background, if the grid has one, then drawn through `drawColumnCell` when a handler is
// connected, otherwise by its column's default drawing.
class StringGrid : public QTableWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList columnNames READ columnNames WRITE setColumnNames)
    Q_PROPERTY(QStringList columnHeaders READ columnHeaders WRITE setColumnHeaders)
    Q_PROPERTY(QStringList cellTexts READ cellTexts WRITE setCellTexts)
    Q_PROPERTY(int decimalDigits READ decimalDigits WRITE setDecimalDigits)
    Q_PROPERTY(int cellPixelSize READ cellPixelSize WRITE setCellPixelSize)
    Q_PROPERTY(QColor cellTextColor READ cellTextColor WRITE setCellTextColor)
    Q_PROPERTY(QColor headerTextColor READ headerTextColor WRITE setHeaderTextColor)

public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Creates one float column per name, each named by its entry.
    QStringList columnNames() const;
    void setColumnNames(const QStringList& names);
    QStringList columnHeaders() const;
    void setColumnHeaders(const QStringList& headers);
    // The cells' texts row by row, each row from its first column to its last.
    QStringList cellTexts() const;
    void setCellTexts(const QStringList& texts);
    // Decimals of every column.
    int decimalDigits() const;
    void setDecimalDigits(int digits);
    int cellPixelSize() const { return cellPixelSize_; }
    void setCellPixelSize(int pixels);
    QColor cellTextColor() const { return cellTextColor_; }
    void setCellTextColor(const QColor& color);
    QColor headerTextColor() const { return headerTextColor_; }
    void setHeaderTextColor(const QColor& color);
    // Invalid (the default) leaves the cells as the table paints them.
    QColor cellBackground() const { return cellBackground_; }
    void setCellBackground(const QColor& color);

    FloatColumn* Column(int index) const { return columns_.value(index); }
    QFont CellFont() const;

    QString Cells(int column, int row) const;
    void SetCells(int column, int row, const QString& text);
    // The text as the grid shows it.
    QString ShownText(int column, int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

Q_SIGNALS:
    void drawColumnCell(QPainter* canvas, FloatColumn* column, const QRectF& bounds, int row,
                        const QString& value, QStyle::State state);

private:
    friend class FloatColumn;
    friend class CellDelegate;

    void DrawCell(QPainter* canvas, FloatColumn* column, const QRectF& bounds, int row,
                  const QString& value, QStyle::State state);
    void UpdateHeader(int index);
    void FitRows();

    QList<FloatColumn*> columns_;
    int cellPixelSize_ = 14;
    QColor cellTextColor_ = Qt::black;
    QColor headerTextColor_ = Qt::black;
    QColor cellBackground_;
    int decimalDigits_ = 2;
};
