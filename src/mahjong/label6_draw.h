#pragma once
// The best time as a vertical strip beside the board, reading upwards.
#include <QColor>

class QLabel;

namespace quorvel {

// Draws the label's tooltip (BestTimeText) turned 90 degrees counter-clockwise, in `colour` at
// two thirds of Label3's font height (pixels), into a picture on the label, and makes the label
// exactly as long as the text and as wide as the font's line height. A text of fewer than 9
// characters holds no best time: the label is hidden. Returns whether it drew, so the caller counts
// only drawings in Label6's Tag.
bool Label6Draw(QLabel* label6, const QColor& colour, int label3FontHeight);

}  // namespace quorvel
