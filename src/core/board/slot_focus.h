#pragma once
// Where the keyboard's focus goes on the board: only tiles on top of their stack can hold it, and
// an arrow key takes it to the nearest such tile in that direction, as the tiles lie on screen.
#include "core/board/slot_model.h"

namespace quorvel {

enum class FocusStep { Left, Right, Up, Down };

// A tile the player can see whole enough to point at: on the board, with nothing on top of it.
bool IsSlotVisible(const GoneSlots& gone, int slot);

// The nearest visible tile from `from` in the direction of `step`, those within 45 degrees of it
// first; `from` itself when no visible tile lies on that side. A `from` off the board gives the first visible tile.
int FocusMove(const GoneSlots& gone, int from, FocusStep step);

// The visible tile nearest to where `slot` lies (itself when it is visible); -1 on an empty board.
// The focus goes there when its tile leaves the board or is covered again.
int NearestVisibleSlot(const GoneSlots& gone, int slot);

// The visible tile highest up and furthest left, where the focus starts; -1 on an empty board.
int FirstVisibleSlot(const GoneSlots& gone);

}  // namespace quorvel
