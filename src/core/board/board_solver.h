#pragma once
// Decides whether a board can be cleared, and how.
#include <cstdint>
#include <vector>

#include "core/board/deal_checks.h"
#include "core/board/slot_model.h"

namespace quorvel {

enum class SolveOutcome {
    Solved,      // ClearingOrder clears the board
    Unsolvable,  // no sequence of moves clears it
    Undecided,   // the node budget ran out first
};

struct SolveResult {
    SolveOutcome Outcome = SolveOutcome::Undecided;
    // The tiles still on the board in a clearing order, two slots per move: order[0] with
    // order[1], then order[2] with order[3], ... Empty unless Solved.
    std::vector<std::int32_t> ClearingOrder;
    std::int64_t Nodes = 0;  // search nodes spent
};

// Search nodes a deal may spend on the check that it can be cleared: about nine in ten deals
// are decided within it in a few milliseconds; the others are dealt again, which costs less
// than deciding them.
inline constexpr std::int64_t kDealSolverNodeBudget = 2000;

// For a board in play (the demonstration): enough to decide nearly every position, and at most
// a few hundred milliseconds when it is not enough.
inline constexpr std::int64_t kDemoSolverNodeBudget = 100000;

// Decides whether the tiles not marked gone can all be cleared, and returns an order that does.
// Searches over how each character's four tiles pair up (with the pairs fixed, taking any pair
// whose tiles are both free never hurts), takes safe moves at once (a character whose remaining
// tiles are all free), remembers states that failed, and restarts short runs in a new order of
// equally good moves. Spends at most `nodeBudget` nodes; the result is the same for the same board
// and budget. A character left an odd number of times makes the board unsolvable; one with more
// than four tiles is beyond this search (Undecided). With `kinds`, a pair is one character tile
// and one pinyin tile; without, any two tiles of a character pair up.
SolveResult SolveBoard(const SlotChars& chars, const GoneSlots& gone, std::int64_t nodeBudget,
                       const SlotKinds* kinds = nullptr);

inline SolveResult SolveBoard(const BoardState& board, std::int64_t nodeBudget) {
    return SolveBoard(board.SlotChar, board.Gone, nodeBudget,
                      board.Pairs == PairRule::CharacterAndPinyin ? &board.Kind : nullptr);
}

}  // namespace quorvel
