/*
 * Turns a solver run into a demonstration plan, which is a status plus the clearing order cut into
 * pairs. It also checks whether two slots can be taken together right now.
 */
#include "core/board/demo_plan.h"

namespace quorvel {

DemoPlan PlanDemo(const BoardState& board, std::int64_t nodeBudget) {
    DemoPlan plan;
    bool anyLeft = false;
    for (bool gone : board.Gone) anyLeft = anyLeft || !gone;
    // A board with every slot gone is reported as Cleared without calling the solver.
    if (!anyLeft) {
        plan.Status = DemoPlanStatus::Cleared;
        return plan;
    }
    const SolveResult solved = SolveBoard(board, nodeBudget);
    switch (solved.Outcome) {
    case SolveOutcome::Unsolvable: plan.Status = DemoPlanStatus::CannotClear; return plan;
    case SolveOutcome::Undecided: plan.Status = DemoPlanStatus::Undecided; return plan;
    case SolveOutcome::Solved: break;
    }
    plan.Status = DemoPlanStatus::Ready;
    // Consecutive entries form the pairs, so order {4,9,2,7} gives (4,9) then (2,7); an odd
    // trailing entry is left out.
    for (std::size_t i = 0; i + 1 < solved.ClearingOrder.size(); i += 2)
        plan.Pairs.emplace_back(solved.ClearingOrder[i], solved.ClearingOrder[i + 1]);
    return plan;
}

bool PairTakeable(const BoardState& board, std::int32_t a, std::int32_t b) {
    // Range checks come first so that Gone is only indexed with valid slots.
    if (a == b || a < 0 || b < 0 || a >= kSlotCount || b >= kSlotCount) return false;
    if (board.Gone[a] || board.Gone[b]) return false;
    return TilesMatch(board, a, b) && IsSlotFree(board, a) != 0 && IsSlotFree(board, b) != 0;
}

}  // namespace quorvel
