/*
 * Runs a two-row display grid whose cells are table items holding raw texts and whose columns are
 * FloatColumn objects owned by the grid. Painting runs from CellDelegate to StringGrid::DrawCell,
 * which fills the cell background and either emits drawColumnCell for a connected handler or falls
 * back to FloatColumn::DefaultDrawCell. Numbers are formatted only when drawn or when a screen
 * reader asks, through ShownText. GridHeader paints flat headers from header items that
 * UpdateHeader keeps in step with the columns. setColumnHeaders and setCellTexts only reach
 * columns that already exist, so setColumnNames has to come first. Rows are resized to fill the
 * height on every resize.
 */
#include "widgets/StringGrid.h"

#include "common/DisplayFormats.h"
#include "widgets/ModelText.h"
#include "widgets/ScreenText.h"

#include <QHeaderView>
#include <QMetaMethod>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace
{
// The grid always has this many rows, and FitRows shares the height among them.
constexpr int kRowCount = 2;
constexpr int kColumnWidth = 90;
// Fixed on the header and subtracted again in FitRows.
constexpr int kHeaderHeight = 22;
constexpr int kInnerMargin = 3;
} // namespace

// Hands every cell to the grid's drawing, which lets a handler paint it.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Column gives null past the last float column, and such a cell is left undrawn.
        FloatColumn* column = grid_->Column(index.column());
        if (!column)
            return;
        grid_->DrawCell(painter, column, QRectF(option.rect), index.row(),
                        index.data(Qt::DisplayRole).toString(), option.state);
    }

private:
    StringGrid* grid_;
};

// Column headers painted as flat cells: the names never change, so each is laid out once,
// and the style's shaded sections cost more than the rest of the grid.
class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        // A plain fill with a bottom and a right line gives each section a flat cell edge.
        painter->fillRect(rect, palette().color(QPalette::Button));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        // UpdateHeader sets this role from headerTextColor_, and without it the palette's button
        // text colour is used.
        const QVariant foreground =
            model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
        painter->setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color()
                                                        : palette().color(QPalette::ButtonText));
        painter->setFont(font());
        // The caches grow on demand by logical section, and are mutable because paintSection is
        // const.
        if (laidOut_.size() <= logicalIndex) {
            laidOut_.resize(logicalIndex + 1);
            laidOutFonts_.resize(logicalIndex + 1);
        }
        DrawAligned(*painter, QRectF(rect), Qt::AlignCenter, laidOut_[logicalIndex],
                    laidOutFonts_[logicalIndex],
                    model()->headerData(logicalIndex, orientation()).toString());
        painter->restore();
    }

private:
    mutable QList<QStaticText> laidOut_;
    mutable QList<QFont> laidOutFonts_;
};

// Owned as a Qt child of the grid. index_ is the column position it reports its header changes
// for.
FloatColumn::FloatColumn(StringGrid* grid, int index) : QObject(grid), grid_(grid), index_(index) {}

void FloatColumn::setHeader(const QString& header)
{
    header_ = header;
    // The header item follows at once, so the header repaints with the new text.
    grid_->UpdateHeader(index_);
}

void FloatColumn::setDecimalDigits(int digits)
{
    decimalDigits_ = digits;
    // Only a repaint is needed, because the shown text is worked out again at each draw and
    // DrawAligned lays it out again when the text differs.
    grid_->viewport()->update();
}

QString FloatColumn::ShownText(const QString& value) const
{
    try {
        // Text that does not parse makes ParseNumber throw NumberTextError, so a cell holding
        // "n/a" is shown unchanged.
        const long double number = ParseNumber(value.toStdString());
        // The widest precision, so that only the decimals decide the rounding.
        return ModelText(FormatFixed(number, 18, decimalDigits_));
    } catch (const NumberTextError&) {
        return value;
    }
}

void FloatColumn::DefaultDrawCell(QPainter* canvas, const QRectF& bounds, int row,
                                  const QString& value, QStyle::State) const
{
    // A negative row has no cache slot and draws nothing.
    if (row < 0)
        return;
    if (laidOut_.size() <= row) {
        laidOut_.resize(row + 1);
        laidOutFonts_.resize(row + 1);
    }
    // Saving and restoring keeps this cell's font and pen from carrying over to later cells or to
    // a handler.
    canvas->save();
    canvas->setFont(grid_->CellFont());
    canvas->setPen(grid_->cellTextColor());
    DrawAligned(*canvas, bounds, Qt::AlignCenter, laidOut_[row], laidOutFonts_[row],
                ShownText(value));
    canvas->restore();
}

namespace
{
// A cell reads to a screen reader as the grid shows it, "1.02" rather than the
// "1.02062072615966" it holds; the shown text is only worked out when one asks.
class GridCell : public QTableWidgetItem
{
public:
    QVariant data(int role) const override
    {
        // Only the accessible text is formatted; every other role, display included, returns the
        // raw text.
        if (role == Qt::AccessibleTextRole)
            if (const auto* grid = qobject_cast<const StringGrid*>(tableWidget()))
                return grid->ShownText(column(), row());
        return QTableWidgetItem::data(role);
    }
};
} // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent)
{
    // Every cell goes through the delegate, so the table's own item painting is never used.
    setItemDelegate(new CellDelegate(this));
    setHorizontalHeader(new GridHeader(this));
    setRowCount(kRowCount);
    verticalHeader()->hide();
    horizontalHeader()->setFixedHeight(kHeaderHeight);
    // Fixed sections with kColumnWidth and no scroll bars keep the layout at its designed size.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No selection, no editing and no focus make the grid display-only.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    // These margins are counted again in FitRows.
    setContentsMargins(kInnerMargin, kInnerMargin, kInnerMargin, kInnerMargin);
    FitRows();
}

QStringList StringGrid::columnNames() const
{
    QStringList names;
    for (const FloatColumn* column : columns_)
        names << column->objectName();
    return names;
}

void StringGrid::setColumnNames(const QStringList& names)
{
    // The old columns are deleted, but existing cell items are reused, so texts in columns that
    // remain survive a change of names.
    qDeleteAll(columns_);
    columns_.clear();
    setColumnCount(static_cast<int>(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        auto* column = new FloatColumn(this, i);
        column->setObjectName(names[i]);
        // Columns made now take the decimals set earlier on the grid.
        column->setDecimalDigits(decimalDigits_);
        columns_.append(column);
        setColumnWidth(i, kColumnWidth);
        for (int row = 0; row < kRowCount; ++row)
            if (!item(row, i))
                setItem(row, i, new GridCell);
        UpdateHeader(i);
    }
}

QStringList StringGrid::columnHeaders() const
{
    QStringList headers;
    for (const FloatColumn* column : columns_)
        headers << column->header();
    return headers;
}

void StringGrid::setColumnHeaders(const QStringList& headers)
{
    // Stops at the shorter list, so extra headers are dropped and columns without one keep theirs.
    for (int i = 0; i < columns_.size() && i < headers.size(); ++i)
        columns_[i]->setHeader(headers[i]);
}

QStringList StringGrid::cellTexts() const
{
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columns_.size(); ++column)
            texts << Cells(column, row);
    return texts;
}

void StringGrid::setCellTexts(const QStringList& texts)
{
    const auto columns = columns_.size();
    // Row-major: with 3 columns, index 4 is column 1 of row 1. With 2 rows at most 6 texts are
    // used, and with no columns none are.
    for (qsizetype i = 0; columns > 0 && i < texts.size() && i / columns < rowCount(); ++i)
        SetCells(static_cast<int>(i % columns), static_cast<int>(i / columns), texts[i]);
}

int StringGrid::decimalDigits() const
{
    return decimalDigits_;
}

void StringGrid::setDecimalDigits(int digits)
{
    // Kept for columns made later: a form sets the grid's numbers before its column names,
    // which Designer saves as translatable texts set last.
    decimalDigits_ = digits;
    for (FloatColumn* column : columns_)
        column->setDecimalDigits(digits);
}

void StringGrid::setCellPixelSize(int pixels)
{
    cellPixelSize_ = pixels;
    viewport()->update();
}

void StringGrid::setCellTextColor(const QColor& color)
{
    cellTextColor_ = color;
    viewport()->update();
}

void StringGrid::setHeaderTextColor(const QColor& color)
{
    headerTextColor_ = color;
    for (int i = 0; i < columns_.size(); ++i)
        UpdateHeader(i);
}

void StringGrid::setCellBackground(const QColor& color)
{
    cellBackground_ = color;
    viewport()->update();
}

QFont StringGrid::CellFont() const
{
    QFont cellFont = font();
    // The pixel size replaces whatever size the widget's font has.
    cellFont.setPixelSize(cellPixelSize_);
    return cellFont;
}

void StringGrid::UpdateHeader(int index)
{
    // Header items are created on demand, so setColumnNames and setHeaderTextColor can call this
    // for any column.
    auto* header = horizontalHeaderItem(index);
    if (!header) {
        header = new QTableWidgetItem;
        setHorizontalHeaderItem(index, header);
    }
    // Without a column at this index the header is empty, as columns_.value gives null.
    header->setText(columns_.value(index) ? columns_[index]->header() : QString());
    header->setForeground(headerTextColor_);
    header->setTextAlignment(Qt::AlignCenter);
}

void StringGrid::FitRows()
{
    const int frame = 2 * frameWidth();
    // With a height of 100, a frame of 1, margins of 3 and a header of 22, each row is (100 - 2 -
    // 6 - 22) / 2 = 35. The max keeps every row at least 1 pixel high when the widget is small.
    const int rowHeight = (height() - frame - 2 * kInnerMargin - kHeaderHeight) / kRowCount;
    for (int row = 0; row < kRowCount; ++row)
        setRowHeight(row, std::max(rowHeight, 1));
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // Runs after the base handling, so the rows always match the new height.
    FitRows();
}

QString StringGrid::Cells(int column, int row) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void StringGrid::SetCells(int column, int row, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    // A missing cell is made as a GridCell, so it too gives screen readers its shown text.
    if (!cell) {
        cell = new GridCell;
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString StringGrid::ShownText(int column, int row) const
{
    const FloatColumn* floatColumn = Column(column);
    // Past the last float column the raw text is returned.
    return floatColumn ? floatColumn->ShownText(Cells(column, row)) : Cells(column, row);
}

void StringGrid::DrawCell(QPainter* canvas, FloatColumn* column, const QRectF& bounds, int row,
                          const QString& value, QStyle::State state)
{
    if (cellBackground_.isValid())
        canvas->fillRect(bounds, cellBackground_);
    // The method is looked up once. A connected handler replaces the default drawing entirely, so
    // it must draw the text itself, for example by calling DefaultDrawCell.
    static const QMetaMethod handler = QMetaMethod::fromSignal(&StringGrid::drawColumnCell);
    if (isSignalConnected(handler))
        Q_EMIT drawColumnCell(canvas, column, bounds, row, value, state);
    else
        column->DefaultDrawCell(canvas, bounds, row, value, state);
}
