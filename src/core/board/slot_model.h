#pragma once
// The 144 board slots, the freedom rule and the pair search the whole game rests on.
#include <QChar>
#include <array>
#include <cstdint>

#include "core/board/slot_table.h"

namespace quorvel {

// Where a slot sits in the stack. Rows and columns are those of the bottom layer, counted in
// half steps so that the end tiles (between rows 3 and 4) and the top tile (centred over
// four tiles) have exact places: HalfRow = 2 x row, HalfColumn = 2 x column.
struct SlotPlace {
    std::int32_t Layer;       // 1 at the bottom .. 5 at the top
    std::int32_t HalfRow;
    std::int32_t HalfColumn;
};
const std::array<SlotPlace, kSlotCount>& SlotPlaces();

// The freedom rule of one slot: free when `Cover` is gone (or there is none, -1) and, unless
// `AlwaysSideFree`, `Left` or `Right` is gone.
struct SlotFreedomRule {
    std::int16_t Cover;
    std::int16_t Left;
    std::int16_t Right;
    bool AlwaysSideFree;
};
const std::array<SlotFreedomRule, kSlotCount>& SlotFreedomRules();

// The order in which the pair search visits slots: tops and outer edges first.
extern const std::array<std::int32_t, kSlotCount> PairSearchOrder;

// Face colours of the four colour groups (red, green, purple, blue).
struct GroupColour {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;
};
inline constexpr std::array<GroupColour, 4> GroupColours{
    {{255, 0, 0}, {0, 128, 0}, {128, 0, 128}, {0, 0, 255}}};

using GoneSlots = std::array<bool, kSlotCount>;

// What a tile face shows of its character: the character itself, or its main reading in pinyin.
enum class TileKind : std::uint8_t { Character, Pinyin };
using SlotKinds = std::array<TileKind, kSlotCount>;

// Which tiles make a pair: two showing the same character, or one character tile and one pinyin
// tile of the same character (two of each character's four tiles show its pinyin then).
enum class PairRule : std::uint8_t { SameCharacter, CharacterAndPinyin };

// The board as the windows read it. A slot is gone when its tile was removed (its face hidden).
struct BoardState {
    std::array<QChar, kSlotCount> SlotChar{};          // null while a slot is unfilled
    std::array<std::int32_t, kSlotCount> ColourGroup;  // 0..3, -1 while unfilled
    GoneSlots Gone{};
    SlotKinds Kind{};  // all Character unless the deal pairs characters with pinyin
    PairRule Pairs = PairRule::SameCharacter;
    std::int32_t PairSlotA = 0;  // result of the last FindFreePair, both 0 when none
    std::int32_t PairSlotB = 0;

    BoardState() { ColourGroup.fill(-1); }
};

// Whether the tiles of two slots make a pair under the board's rule (freedom aside).
inline bool TilesMatch(const BoardState& board, std::int32_t a, std::int32_t b) {
    if (board.SlotChar[a] != board.SlotChar[b]) return false;
    return board.Pairs == PairRule::SameCharacter || board.Kind[a] != board.Kind[b];
}

// Board rules answer -1 for true and 0 for false.
// Whether the tile in `slot` may be taken; looks only at other slots. Slots outside 0..143 yield 0.
std::int32_t IsSlotFree(const GoneSlots& gone, std::int32_t slot);
inline std::int32_t IsSlotFree(const BoardState& board, std::int32_t slot) {
    return IsSlotFree(board.Gone, slot);
}

// Looks for two free tiles that match (TilesMatch) in PairSearchOrder; the first such pair in
// that order wins. Sets PairSlotA/PairSlotB (both 0 when none) and returns -1 when found, else 0.
std::int32_t FindFreePair(BoardState& board);

}  // namespace quorvel
