#pragma once
// The search behind SolveBoard, over how each character's four tiles pair up.
//
// Once it is fixed which two tiles of a character go together, taking a pair as soon as both
// its tiles are free never hurts, so only the pairings need deciding. Each character with four
// tiles left keeps the set of pairings still allowed; a decision either takes a free pair now
// (its pairing becomes the only one allowed) or rules that pair out for good.
#include <array>
#include <cstdint>
#include <vector>

#include "core/board/slot_table.h"
#include "core/board/solver_memo.h"

namespace quorvel {

using SlotMask = std::array<std::uint64_t, 3>;

inline bool MaskHas(const SlotMask& m, std::int32_t s) { return ((m[s >> 6] >> (s & 63)) & 1U) != 0; }
inline void MaskAdd(SlotMask& m, std::int32_t s) { m[s >> 6] |= 1ULL << (s & 63); }
inline void MaskRemove(SlotMask& m, std::int32_t s) { m[s >> 6] &= ~(1ULL << (s & 63)); }

inline constexpr std::int32_t kMaxSolverChars = kSlotCount / 2;

// The tiles still on the board, grouped by character (two or four each; unused entries -1).
struct SolverProblem {
    std::int32_t charCount = 0;
    std::array<std::array<std::int16_t, 4>, kMaxSolverChars> tiles{};
    // Per character, which of the three pairings of four tiles the pairing rule permits (bit p-1
    // for pairing p: 1 is 0-1 with 2-3, 2 is 0-2 with 1-3, 3 is 0-3 with 1-2).
    std::array<std::uint8_t, kMaxSolverChars> pairings = MakeAllPairings();
    SlotMask gone{};

    static constexpr std::array<std::uint8_t, kMaxSolverChars> MakeAllPairings() {
        std::array<std::uint8_t, kMaxSolverChars> all{};
        for (auto& p : all) p = 0b111;
        return all;
    }
};

// False when one tile lies in the stack on the other (through tiles not yet gone): such a pair
// can never be taken.
bool CanPairTiles(const SlotMask& gone, std::int32_t x, std::int32_t y);

class PairingSearch {
public:
    enum class Step { Solved, Failed, OutOfBudget };

    // `memo` may be shared by several searches of the same problem: it holds only states whose
    // whole subtree failed. `variant` varies the order in which equally good moves are tried.
    PairingSearch(const SolverProblem& problem, std::int64_t budget, SolverMemo& memo, std::uint64_t variant);
    Step Run();
    const std::vector<std::int32_t>& Order() const { return order_; }
    std::int64_t Nodes() const { return nodes_; }

private:
    struct State {
        SlotMask gone{};
        SlotMask freeNow{};  // tiles on the board that are free
        std::int32_t tilesLeft = 0;
        std::array<std::uint8_t, kMaxSolverChars> left{};     // tiles left per character
        std::array<std::uint8_t, kMaxSolverChars> present{};  // which of them, one bit per tile
        std::array<std::uint8_t, kMaxSolverChars> allowed{};  // pairings allowed while four are left
    };
    struct Decision {
        std::int32_t character = -1;
        std::int32_t pairing = 0;  // 1..3
    };

    Step Visit(State st, std::int32_t touched);
    void Take(State& st, std::int32_t c, std::int32_t a, std::int32_t b);
    void TakeSafeMoves(State& st, std::int32_t touched);
    bool RelaxationClears(const State& st) const;
    Decision Choose(const State& st) const;
    std::int32_t UnlockValue(const State& st, std::int32_t a, std::int32_t b) const;
    SolverMemo::Key KeyOf(const State& st) const;

    const SolverProblem& problem_;
    std::array<std::int8_t, kSlotCount> charOf_{};
    std::array<std::int8_t, kSlotCount> indexOf_{};  // position among its character's tiles
    std::int64_t budget_;
    std::int64_t nodes_ = 0;
    std::vector<std::int32_t> order_;
    std::vector<std::int32_t> freed_;  // tiles freed by the moves of one TakeSafeMoves
    SolverMemo& memo_;
    mutable std::uint64_t noise_;
};

}  // namespace quorvel
