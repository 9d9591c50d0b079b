#pragma once
// Fonts sized by the height of a text line (ascent plus descent), the way the game's layout counts
// a positive font height, rather than by the size of the letters.
#include <QFont>

namespace quorvel {

// `font` at the largest pixel size whose line height does not exceed `cellHeight` (at least 1).
QFont FontWithCellHeight(QFont font, int cellHeight);

}  // namespace quorvel
