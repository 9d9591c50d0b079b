#pragma once
// The board's background, kept as the small pattern it repeats rather than as a picture of the
// whole board: a paint fills just the part of the board it redraws.
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <cstdint>

class QPainter;

namespace quorvel {

class ImageAssets;

// A colour value of the background table as Qt's colour.
QColor ToQColor(std::uint32_t colour);

class BoardBackground {
public:
    // Background `number` for a board of `boardSize`: 0 a black fill; 1 and 2 their texture (from
    // `assets`), laid from x = 1 and y = 1 with one pixel of overlap, row 0 and column 0 black;
    // 3..21 a vertical gradient of the background table's colours, one line per board row. A
    // texture that cannot be read and an unknown number leave the board black. Called again with
    // the same number (and the same assets) for a new size, a texture keeps its pattern.
    void Set(int number, QSize boardSize, const ImageAssets& assets);

    // Paints the part `area` (board pixels) of the background, black where it lies outside the
    // board. Before any Set the board is black.
    void Paint(QPainter& painter, const QRect& area) const;

private:
    QSize boardSize_;
    int number_ = -1;
    // The smallest picture that repeats: a texture without the column and row the next copy
    // covers, or a narrow strip of the gradient's rows. Null for a black board.
    QPixmap pattern_;
    QPoint origin_;  // where the pattern's first copy lies on the board
};

}  // namespace quorvel
