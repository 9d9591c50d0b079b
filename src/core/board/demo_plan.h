#pragma once
// The demonstration's moves: the pairs still on the board, in an order that clears it.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/board/board_solver.h"
#include "core/board/slot_model.h"

namespace quorvel {

enum class DemoPlanStatus {
    Ready,        // Pairs clears the board
    Cleared,      // no tile is left
    CannotClear,  // the player's moves have blocked the board
    Undecided,    // no clearing order was found within the budget
};

struct DemoPlan {
    DemoPlanStatus Status = DemoPlanStatus::Undecided;
    std::vector<std::pair<std::int32_t, std::int32_t>> Pairs;  // in playing order; empty unless Ready
};

DemoPlan PlanDemo(const BoardState& board, std::int64_t nodeBudget = kDemoSolverNodeBudget);

// Whether the two slots may be taken as a pair now: distinct, both on the board, both free and
// making a pair under the board's rule.
bool PairTakeable(const BoardState& board, std::int32_t a, std::int32_t b);

}  // namespace quorvel
