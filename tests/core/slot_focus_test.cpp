// The keyboard's focus on the board: arrow moves between the tiles on top, and where the focus
// goes when its tile leaves.
#include "core/board/slot_focus.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <queue>
#include <random>
#include <set>
#include <vector>

namespace quorvel {
namespace {

// Builds a gone mask with only the listed slots taken away. The listed numbers must be board
// slots.
GoneSlots GoneOnly(std::initializer_list<int> taken)
{
    GoneSlots gone{};
    for (int slot : taken)
        gone[slot] = true;
    return gone;
}

// One arrow-key case: the slots gone, the focused slot, the arrow, the slot the focus should land
// on, and the reason printed when it does not.
struct Move {
    std::initializer_list<int> gone;
    int from;
    FocusStep step;
    int to;
    const char* why;
};

TEST(SlotFocus, ArrowMovesOnTheBoard)
{
    using S = FocusStep;
    // Where no tile lies in the arrow's direction the focus stays put. Up and Down also cross
    // layers, as 87 and 3 show. Ties go to the straight line first, then to the lower slot number.
    const Move moves[] = {
        {{}, 0, S::Right, 1, "along the top row"},
        {{}, 0, S::Left, 30, "the end tile, far down, is the only tile to the left"},
        {{}, 0, S::Up, 0, "nothing above the top row: the focus stays"},
        {{}, 0, S::Down, 31, "straight down to the long middle row: the nearer tiles of the indented rows lie too far aside"},
        {{}, 11, S::Right, 55, "the only tiles to the right are the end tiles"},
        {{}, 56, S::Right, 56, "nothing right of the last end tile: the focus stays"},
        {{}, 31, S::Left, 30, "onto the left end tile between two rows"},
        {{}, 42, S::Right, 55, "onto the right end tile"},
        {{}, 55, S::Right, 56, "the second right end tile"},
        {{}, 12, S::Right, 87, "past the covered tiles onto the second layer"},
        {{}, 87, S::Up, 3, "down a layer to the top row"},
        {{}, 3, S::Down, 87, "up a layer"},
        {{}, 143, S::Right, 130, "from the top tile: two tiles tie, the lower slot wins"},
        {{}, 143, S::Up, 124, "from the top tile up to the third layer"},
        {{}, 31, S::Up, 0, "straight up wins a tie against the diagonal"},
        {{0}, 31, S::Up, 20, "the top-left tile gone: the diagonal one"},
        {{143}, 127, S::Right, 139, "the top tile gone: its four tiles show"},
        {{1, 2, 3}, 0, S::Right, 4, "across gone tiles"},
        {{87}, 12, S::Right, 13, "a second-layer tile gone shows the one beneath"},
    };
    // Each case gets a fresh mask, so earlier cases never leave tiles gone.
    for (const Move& move : moves) {
        const GoneSlots gone = GoneOnly(move.gone);
        EXPECT_EQ(FocusMove(gone, move.from, move.step), move.to)
            << "from " << move.from << " step " << int(move.step) << ": " << move.why;
    }
}

TEST(SlotFocus, OnlyTilesOnTopOfTheirStackAreVisible)
{
    const GoneSlots none{};
    EXPECT_TRUE(IsSlotVisible(none, 0));
    EXPECT_FALSE(IsSlotVisible(none, 13)) << "under slot 87";
    EXPECT_FALSE(IsSlotVisible(none, 139)) << "under the top tile";
    EXPECT_TRUE(IsSlotVisible(none, 143));
    EXPECT_FALSE(IsSlotVisible(GoneOnly({0}), 0));
    EXPECT_TRUE(IsSlotVisible(GoneOnly({87}), 13));
    // Slots outside 0 to kSlotCount - 1 are never visible, at either end.
    EXPECT_FALSE(IsSlotVisible(none, -1));
    EXPECT_FALSE(IsSlotVisible(none, kSlotCount));
}

TEST(SlotFocus, FocusOffTheBoardStartsAtTheFirstVisibleTile)
{
    EXPECT_EQ(FirstVisibleSlot(GoneSlots{}), 0);
    // A focus of -1 means none on the board, and any arrow then starts it on the first visible
    // tile.
    EXPECT_EQ(FocusMove(GoneSlots{}, -1, FocusStep::Down), 0);
    EXPECT_EQ(FirstVisibleSlot(GoneOnly({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})), 12);
    GoneSlots all;
    all.fill(true);
    // With every tile gone, all three lookups answer -1.
    EXPECT_EQ(FirstVisibleSlot(all), -1);
    EXPECT_EQ(NearestVisibleSlot(all, 5), -1);
    EXPECT_EQ(FocusMove(all, -1, FocusStep::Left), -1);
}

TEST(SlotFocus, FocusOfALeavingTileGoesToTheNearestVisibleOne)
{
    EXPECT_EQ(NearestVisibleSlot(GoneSlots{}, 7), 7) << "a visible tile keeps it";
    // When slot 143 leaves, its four tiles 139 to 142 tie for distance. The upper row wins, then
    // the lower slot, which gives 139.
    EXPECT_EQ(NearestVisibleSlot(GoneOnly({143}), 143), 139) << "four tie: upper row, then lower slot";
    EXPECT_EQ(NearestVisibleSlot(GoneOnly({5}), 5), 4);
    EXPECT_EQ(NearestVisibleSlot(GoneSlots{}, 13), 87) << "a covered tile passes it to the one on top";
}

// Every visible tile can be reached from the first by arrow keys alone, on a full board and on
// boards thinned as play thins them: free tiles taken away at random, many rounds of it.
TEST(SlotFocus, ArrowsReachEveryVisibleTile)
{
    // A fixed seed makes each round identical on every run, so a failing round names a board that
    // can be rebuilt.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        GoneSlots gone{};
        // From 0 to 139 tiles are taken, and each only while it is free, so every board is one
        // that play could reach.
        const int taken = round % 140;
        for (int n = 0; n < taken; ++n) {
            std::vector<int> free;
            for (int slot = 0; slot < kSlotCount; ++slot)
                if (!gone[slot] && IsSlotFree(gone, slot))
                    free.push_back(slot);
            gone[free[random() % free.size()]] = true;
        }
        // A breadth-first walk follows the four arrows from the first visible tile. Any visible
        // slot the walk never adds is one the keyboard cannot reach.
        std::set<int> reached;
        std::queue<int> next;
        const int first = FirstVisibleSlot(gone);
        ASSERT_NE(first, -1);
        next.push(first);
        reached.insert(first);
        while (!next.empty()) {
            const int at = next.front();
            next.pop();
            for (FocusStep step : {FocusStep::Left, FocusStep::Right, FocusStep::Up, FocusStep::Down}) {
                const int to = FocusMove(gone, at, step);
                // A move must always land on a visible tile, even when the focus stays put.
                ASSERT_TRUE(IsSlotVisible(gone, to));
                if (reached.insert(to).second)
                    next.push(to);
            }
        }
        // Reachability is checked slot by slot, so a failure names each tile out of reach.
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (IsSlotVisible(gone, slot)) {
                EXPECT_TRUE(reached.count(slot)) << "round " << round << ": slot " << slot << " out of reach";
            }
        }
    }
}

}  // namespace
}  // namespace quorvel
