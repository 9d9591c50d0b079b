/*
 * The scan runs from the highest slot down, so the first unremoved slot holding the point is the
 * topmost tile.
 */
#include "ui/board/slot_hit.h"

namespace quorvel {

int TopSlotAt(const std::array<QRect, kSlotCount>& places, const GoneSlots& gone, QPoint point)
{
    for (int slot = kSlotCount - 1; slot >= 0; --slot) {
        const auto k = static_cast<std::size_t>(slot);
        if (!gone[k] && places[k].contains(point))
            return slot;
    }
    return -1;
}

}  // namespace quorvel
