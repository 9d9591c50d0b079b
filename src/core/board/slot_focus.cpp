#include "core/board/slot_focus.h"

#include <cstdlib>
#include <limits>
#include <tuple>

namespace quorvel {

namespace {
bool OnBoard(int slot) { return slot >= 0 && slot < kSlotCount; }

// How far a candidate lies from the focus, compared as a tuple: the distance along the move plus
// twice the distance across it, then the smaller sideways step, then the higher layer, then the
// lower slot number, so that ties always go the same way.
using Distance = std::tuple<int, int, int, int>;
constexpr int kOutsideTheCone = 1000;  // more than any distance within the board
}  // namespace

bool IsSlotVisible(const GoneSlots& gone, int slot)
{
    if (!OnBoard(slot) || gone[slot])
        return false;
    const int cover = SlotFreedomRules()[slot].Cover;
    return cover < 0 || gone[cover];
}

int FirstVisibleSlot(const GoneSlots& gone)
{
    int best = -1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsSlotVisible(gone, slot))
            continue;
        const SlotPlace& p = SlotPlaces()[slot];
        if (best < 0 || std::make_pair(p.HalfRow, p.HalfColumn) <
                            std::make_pair(SlotPlaces()[best].HalfRow, SlotPlaces()[best].HalfColumn))
            best = slot;
    }
    return best;
}

int FocusMove(const GoneSlots& gone, int from, FocusStep step)
{
    if (!OnBoard(from))
        return FirstVisibleSlot(gone);
    const SlotPlace& origin = SlotPlaces()[from];
    int best = from;
    // Tiles within 45 degrees of the direction come first; on a thinned board, where none
    // may lie there, any tile on that side will do, so that no tile is out of the arrows' reach.
    Distance bestDistance{std::numeric_limits<int>::max(), 0, 0, 0};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot == from || !IsSlotVisible(gone, slot))
            continue;
        const SlotPlace& p = SlotPlaces()[slot];
        const int dx = p.HalfColumn - origin.HalfColumn;
        const int dy = p.HalfRow - origin.HalfRow;
        int along = 0;
        int across = 0;
        switch (step) {
        case FocusStep::Left: along = -dx, across = dy; break;
        case FocusStep::Right: along = dx, across = dy; break;
        case FocusStep::Up: along = -dy, across = dx; break;
        case FocusStep::Down: along = dy, across = dx; break;
        }
        across = std::abs(across);
        if (along <= 0)
            continue;
        const int outside = across > along ? kOutsideTheCone : 0;
        const Distance distance{outside + along + 2 * across, across, -p.Layer, slot};
        if (distance < bestDistance) {
            bestDistance = distance;
            best = slot;
        }
    }
    return best;
}

int NearestVisibleSlot(const GoneSlots& gone, int slot)
{
    if (!OnBoard(slot))
        return FirstVisibleSlot(gone);
    if (IsSlotVisible(gone, slot))
        return slot;
    const SlotPlace& origin = SlotPlaces()[slot];
    int best = -1;
    Distance bestDistance{std::numeric_limits<int>::max(), 0, 0, 0};
    for (int k = 0; k < kSlotCount; ++k) {
        if (!IsSlotVisible(gone, k))
            continue;
        const SlotPlace& p = SlotPlaces()[k];
        const int dx = p.HalfColumn - origin.HalfColumn;
        const int dy = p.HalfRow - origin.HalfRow;
        const Distance distance{dx * dx + dy * dy, std::abs(dy), -p.Layer, k};
        if (distance < bestDistance) {
            bestDistance = distance;
            best = k;
        }
    }
    return best;
}

}  // namespace quorvel
