#pragma once
// Paints the cells of the grid of collected characters: the header row, the coloured band of
// level labels, characters in their level's colour and the marked cell in yellow with red text.
#include "core/protocol/grid_rows.h"

#include <QFont>
#include <functional>
#include <QPoint>
#include <QStyledItemDelegate>

namespace quorvel {

// What the painting reads; it outlives every protocol window.
struct ProtocolGridState {
    GridRows rows;
    QPoint markedCell{-1, -1};  // (-1, -1): no cell marked
    QFont headerFont;           // the column numbers of row 0; the grid's font while unset
    // Whole days until a character is due for review (0 due, -1 not scheduled); empty: no marks.
    std::function<std::int32_t(QChar)> dueDays;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(const ProtocolGridState& state, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The colours of one cell: background and text.
    struct CellColours {
        QColor background;
        QColor text;
    };
    CellColours ColoursOf(int column, int row) const;

    // The header's font: digits as high as fits a cell of `cellWidth` x `cellHeight` (grid line
    // included) with "20", the widest number, and a blank on either side.
    static QFont HeaderFont(int cellWidth, int cellHeight);

    static QColor LevelColour(int level);
    // The corner mark of a character due for review (`days` 0): an orange dot with a dark ring.
    // A character due later has no mark.
    static void PaintDueMark(QPainter* painter, const QRect& cell, std::int32_t days);
    // The room a character keeps from its cell's borders on every side.
    static int CharacterMargin(int cellSize);
    // The characters' pixel height for square cells of `cellSize`, so that they keep that room.
    static int CharacterPixelSize(int cellSize);
    static const QColor& GridLineColour();

private:
    const ProtocolGridState& state_;
};

}  // namespace quorvel
