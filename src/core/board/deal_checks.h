#pragma once
// The seven patterns of equal characters that make a deal hopeless or dull; a deal showing
// any of them is dealt again.
#include <QChar>
#include <array>
#include <cstdint>
#include <vector>

#include "core/board/slot_table.h"

namespace quorvel {

using SlotChars = std::array<QChar, kSlotCount>;

struct StackOfThree {  // layer 1, 2, 3 slots, each directly above the one before
    std::int32_t j, k, i;
};
struct StackOfFour {  // layer 1, 2, 3, 4
    std::int32_t j, k, i, m;
};
struct RowUnderRow {  // layer 1 slots j..j+3 directly beneath layer 2 slots k..k+3
    std::int32_t j, k;
};

// Where the patterns can occur, found from the tile places the layout computed: a tile lies n
// layers directly above another when it is n x layerStepX further left and n x layerStepY higher.
struct DealPatterns {
    std::vector<std::int32_t> RowWindows;        // first slots of the examined rows of eight
    std::vector<StackOfThree> ThreeHigh;
    std::vector<StackOfFour> FourHigh;
    std::vector<StackOfThree> ThreeHighPairs;    // left stack; its right partner is each slot + 1
    std::vector<StackOfFour> FourHighPairs;      // likewise
    std::vector<RowUnderRow> RowsUnderRows;
};

DealPatterns BuildDealPatterns(const std::array<SlotPos, kSlotCount>& places,
                               std::int32_t layerStepX, std::int32_t layerStepY);

// The patterns of the layout at client height 751 (tiles 67 x 87, steps 7 and 12); the same at
// every usual window size. For work without a window (benchmarks, the solve check).
const DealPatterns& StandardDealPatterns();

// The sixteen slots beneath the top tile, layers 1 to 4.
inline constexpr std::array<std::int32_t, 16> kColumnUnderTopTile{
    36, 37, 48, 49, 101, 102, 107, 108, 128, 129, 132, 133, 139, 140, 141, 142};

// Each check returns true when the deal passes it.
bool PassesRowsOfEight(const DealPatterns& patterns, const SlotChars& chars);       // 1
bool PassesUnderTopTile(const SlotChars& chars);                                    // 2
bool PassesThreeHighStacks(const DealPatterns& patterns, const SlotChars& chars);   // 3
bool PassesFourHighStacks(const DealPatterns& patterns, const SlotChars& chars);    // 4
bool PassesThreeHighPairs(const DealPatterns& patterns, const SlotChars& chars);    // 5
bool PassesFourHighPairs(const DealPatterns& patterns, const SlotChars& chars);     // 6
bool PassesRowsUnderRows(const DealPatterns& patterns, const SlotChars& chars);     // 7

// The number (1..7) of the first check that rejects, in their order; 0 when all pass.
std::int32_t FirstRejectingCheck(const DealPatterns& patterns, const SlotChars& chars);

}  // namespace quorvel
