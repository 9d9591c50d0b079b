#pragma once
// The grid of collected characters: a table whose row 0 and column 0 are fixed like a string
// grid's, row 0 staying at the top while the rows below scroll. Cells are addressed as
// (column, row) with the fixed row and column included.
#include <QPoint>
#include <QTableWidget>

namespace quorvel {

class ProtocolGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ProtocolGrid(QWidget* parent = nullptr);

    // The cell under a point of the viewport; (-1, -1) outside every cell.
    QPoint CellAt(const QPoint& viewportPos) const;
    // The viewport rectangle of a cell as the grid shows it (row 0 at the top).
    QRect CellRect(int column, int row) const;
    QString CellText(int column, int row) const;
    void SetCellText(int column, int row, const QString& text);

    // The row count and the fixed-cell flags; new rows are empty.
    void SetRowCount(int rows);
    // Shows the scroll bar only when the rows are taller than the grid, at once (a string grid
    // decides its client width from it).
    void FitScrollBar();
    bool ScrollBarShown() const;
    int ClientWidth() const;
    int ClientHeight() const;

    // The view that keeps row 0 in place over the scrolling rows.
    QTableView* FixedRowView() const { return fixedRow_; }

signals:
    void cellSelected(int column, int row);  // by a click or an arrow key
    void mousePressed(Qt::MouseButton button, QPoint viewportPos);
    void pointerMoved(QPoint viewportPos);
    void keyPressed(int key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

public:
    // Keeps a row that the selection reaches below the fixed row, never under it.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void PlaceFixedRow();

    QTableView* fixedRow_ = nullptr;
    bool userMove_ = false;  // the current cell moves because of the player, not the view
};

}  // namespace quorvel
