/*
 * Keeps row 0 of a QTableWidget at the top while the other rows scroll by the pixel. A child
 * QTableView shares the grid's model and is laid over the top of the viewport, where it shows only
 * row 0. The header resize signals, PlaceFixedRow (called on resizes and row count changes) and a
 * shared delegate and font keep the two views in step. Cells in row 0 and column 0 carry no flags,
 * so they cannot be selected. Presses, pointer moves and keys go out as signals, and userMove_
 * lets currentChanged emit cellSelected only for moves made by the player.
 */
#include "ui/protocol/protocol_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace quorvel {

ProtocolGrid::ProtocolGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Small cell sizes are not clamped by the default minimum section size.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);  // the delegate draws the lines, so the label band can cover them
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);  // rows end exactly below the fixed row
    // Tracking on both the widget and the viewport lets pointerMoved fire without a button held.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    fixedRow_ = new QTableView(this);
    // Text and flags written through the grid show in the fixed row too.
    fixedRow_->setModel(model());
    fixedRow_->horizontalHeader()->hide();
    fixedRow_->verticalHeader()->hide();
    fixedRow_->horizontalHeader()->setMinimumSectionSize(1);
    fixedRow_->verticalHeader()->setMinimumSectionSize(1);
    fixedRow_->setShowGrid(false);
    fixedRow_->setFrameShape(QFrame::NoFrame);
    fixedRow_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedRow_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid keeps the keyboard focus.
    fixedRow_->setFocusPolicy(Qt::NoFocus);
    fixedRow_->setSelectionMode(QAbstractItemView::NoSelection);
    fixedRow_->setAttribute(Qt::WA_TransparentForMouseEvents);  // the grid handles every click

    // The fixed row has its own headers, so each width change is copied to it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { fixedRow_->setColumnWidth(column, size); PlaceFixedRow(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        // Only row 0 is visible in the fixed row, so other heights are ignored.
        if (row == 0) {
            fixedRow_->setRowHeight(0, size);
            PlaceFixedRow();
        }
    });
}

void ProtocolGrid::SetRowCount(int rows)
{
    const int before = rowCount();
    setRowCount(rows);
    // With no columns there are no fixed cells to flag.
    if (columnCount() < 1)
        return;
    // Fixed cells never take the selection, as in a string grid.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (r != 0 && c != 0)
                continue;
            QTableWidgetItem* cell = item(r, c);
            if (cell == nullptr) {
                cell = new QTableWidgetItem;
                setItem(r, c, cell);
            }
            // Without flags a cell is neither enabled nor selectable.
            cell->setFlags(Qt::NoItemFlags);
        }
    }
    // Rows added since the last call are hidden here as well.
    for (int r = 1; r < fixedRow_->model()->rowCount(); ++r)
        fixedRow_->setRowHidden(r, true);
    // The overlay's height and visibility depend on whether any row exists.
    if (rows != before)
        PlaceFixedRow();
}

QString ProtocolGrid::CellText(int column, int row) const
{
    // Qt takes (row, column); this API takes (column, row).
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ProtocolGrid::SetCellText(int column, int row, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        // Writing empty text to a missing cell creates no item.
        if (text.isEmpty())
            return;
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(text);
    cell->setTextAlignment(Qt::AlignCenter);
}

QPoint ProtocolGrid::CellAt(const QPoint& viewportPos) const
{
    const int column = columnAt(viewportPos.x());
    if (column < 0 || viewportPos.y() < 0)
        return {-1, -1};
    // The top rowHeight(0) pixels always belong to row 0, whatever the scroll, because the overlay
    // covers the scrolled row beneath.
    if (rowCount() > 0 && viewportPos.y() < rowHeight(0))
        return {column, 0};
    const int row = rowAt(viewportPos.y());
    return row < 0 ? QPoint(-1, -1) : QPoint(column, row);
}

QRect ProtocolGrid::CellRect(int column, int row) const
{
    // visualRect would give row 0's scrolled position, not where the overlay shows it.
    if (row == 0)
        return QRect(columnViewportPosition(column), 0, columnWidth(column), rowHeight(0));
    return visualRect(model()->index(row, column));
}

void ProtocolGrid::FitScrollBar()
{
    int rowsHeight = 0;
    for (int r = 0; r < rowCount(); ++r)
        rowsHeight += rowHeight(r);
    // The policy is set outright rather than left to Qt, so ClientWidth can read the result at
    // once.
    setVerticalScrollBarPolicy(rowsHeight > height() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool ProtocolGrid::ScrollBarShown() const { return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }

int ProtocolGrid::ClientWidth() const
{
    // The bar's width comes from its size hint.
    const int bar = ScrollBarShown() ? verticalScrollBar()->sizeHint().width() : 0;
    return std::max(0, width() - bar);
}

int ProtocolGrid::ClientHeight() const { return height(); }

void ProtocolGrid::PlaceFixedRow()
{
    const QRect area = viewport()->geometry();
    fixedRow_->setGeometry(area.x(), area.y(), area.width(), rowCount() > 0 ? rowHeight(0) : 0);
    fixedRow_->setFont(font());
    // Set on every call, so a delegate installed after construction also paints the fixed row.
    fixedRow_->setItemDelegate(itemDelegate());
    fixedRow_->setVisible(rowCount() > 0);
    // Raised so the overlay stays above the viewport.
    fixedRow_->raise();
}

void ProtocolGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    PlaceFixedRow();
}

void ProtocolGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint cell = CellAt(pos);
    // Only the left button selects, and never a fixed cell.
    if (event->button() == Qt::LeftButton && cell.x() >= 1 && cell.y() >= 1) {
        // The base handler runs only here, so fixed cells and other buttons never move the current
        // cell. mousePressed is still sent for every press.
        QTableWidget::mousePressEvent(event);
        emit cellSelected(cell.x(), cell.y());  // also when the cell was already the current one
    }
    emit mousePressed(event->button(), pos);
}

void ProtocolGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        const QPoint cell = CellAt(pos);
        if (cell.x() >= 1 && cell.y() >= 1) {
            // The flag is set only around the base call, so a drag's cell change emits
            // cellSelected.
            userMove_ = true;
            QTableWidget::mouseMoveEvent(event);
            userMove_ = false;
        }
    }
    emit pointerMoved(pos);
}

void ProtocolGrid::keyPressEvent(QKeyEvent* event)
{
    // Sent before the base handler moves the current cell.
    emit keyPressed(event->key());
    userMove_ = true;
    QTableWidget::keyPressEvent(event);
    userMove_ = false;
    event->accept();  // the window must not see the key a second time
}

void ProtocolGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid() || index.row() == 0 || rowCount() == 0)
        return;
    // Example: rowHeight(0) 30 and the row's top at 10 leave 20 pixels under the overlay, so the
    // scroll value drops by 20.
    const int hidden = rowHeight(0) - rowViewportPosition(index.row());
    if (hidden > 0)
        verticalScrollBar()->setValue(std::max(0, verticalScrollBar()->value() - hidden));
}

void ProtocolGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    // Moves made in code, with userMove_ unset, send no signal.
    if (userMove_ && current.isValid())
        emit cellSelected(current.column(), current.row());
    // Both views repaint, so the current cell's look is redrawn in each.
    viewport()->update();
    fixedRow_->viewport()->update();
}

}  // namespace quorvel
