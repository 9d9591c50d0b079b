#pragma once
// The pair a hint shows: the first pair of a clearing order, planned once and followed for as long
// as the board is still made of the plan's pairs, so that playing hinted pairs clears the board.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/board/board_solver.h"
#include "core/board/slot_model.h"

namespace quorvel {

class HintPlan {
public:
    enum class Status {
        KeepsClearable,  // the pair keeps the board clearable
        CannotClear,     // free pairs are left, but none keeps the board clearable
        Undecided,       // the solver found no order within its budget: any free pair
        NoPair,          // no free pair is left
    };
    struct Hint {
        Status status = Status::NoPair;
        std::pair<std::int32_t, std::int32_t> pair{-1, -1};
    };

    // The pair to show on `board`. Plans again only when the board left the plan.
    Hint Next(const BoardState& board, std::int64_t nodeBudget = kDemoSolverNodeBudget);
    // A new deal: the plan belongs to the old board.
    void Forget() { pairs_.clear(); }

private:
    // Whether the tiles on the board are exactly whole pairs of the plan. Removing tiles never
    // covers or flanks another, so the plan's remaining pairs, in their order, still clear it.
    bool StillFits(const BoardState& board) const;

    std::vector<std::pair<std::int32_t, std::int32_t>> pairs_;
};

}  // namespace quorvel
