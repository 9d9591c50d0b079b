/*
 * Keeps a cached clearing order and hands out its first pair that can be taken. Next asks
 * StillFits whether the board is still whole plan pairs, and it replans through PlanDemo only when
 * it is not.
 */
#include "core/board/hint_plan.h"

#include "core/board/demo_plan.h"

#include <array>

namespace quorvel {

bool HintPlan::StillFits(const BoardState& board) const
{
    // An empty plan never fits, so the first call, and any call after Forget, plans.
    if (pairs_.empty())
        return false;
    std::array<bool, kSlotCount> inPlan{};
    for (const auto& [a, b] : pairs_) {
        // A pair whose tiles are both gone was played, so it is skipped.
        if (board.Gone[a] != board.Gone[b])
            return false;  // the player split one of the plan's pairs
        if (board.Gone[a])
            continue;
        if (!TilesMatch(board, a, b))
            return false;
        inPlan[a] = inPlan[b] = true;
    }
    // Any tile on the board that no remaining plan pair accounts for also means the board left the
    // plan.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!board.Gone[slot] && !inPlan[slot])
            return false;
    return true;
}

HintPlan::Hint HintPlan::Next(const BoardState& board, std::int64_t nodeBudget)
{
    if (!StillFits(board)) {
        pairs_.clear();
        const DemoPlan plan = PlanDemo(board, nodeBudget);
        if (plan.Status == DemoPlanStatus::Ready)
            pairs_ = plan.Pairs;
        else if (plan.Status != DemoPlanStatus::Cleared) {
            // The free pair is read back from the copy's PairSlotA and PairSlotB, so the caller's
            // board stays as passed.
            BoardState copy = board;
            if (!FindFreePair(copy))
                return {};
            const Status status =
                plan.Status == DemoPlanStatus::CannotClear ? Status::CannotClear : Status::Undecided;
            return {status, {copy.PairSlotA, copy.PairSlotB}};
        }
    }
    // After a Cleared status pairs_ is empty, so this falls through to NoPair.
    for (const auto& [a, b] : pairs_)
        if (!board.Gone[a] && PairTakeable(board, a, b))
            return {Status::KeepsClearable, {a, b}};
    return {};
}

}  // namespace quorvel
