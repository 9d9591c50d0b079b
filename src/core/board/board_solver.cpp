#include "core/board/board_solver.h"

#include <algorithm>
#include <utility>

#include "core/board/pairing_search.h"

namespace quorvel {

namespace {
// Search runs restart with a different order of equally good moves: a run that went wrong
// early rarely recovers, while a fresh order often clears the board at once. Failed states
// found by earlier runs stay remembered. Short runs first; past kShortRunNodes the runs grow,
// so that a proof of unsolvability can still be completed.
constexpr std::int64_t kShortRun = 100;
constexpr std::int64_t kShortRunNodes = 4000;

// A character none of whose pairings can ever be taken (in each, one tile of a pair lies in the
// stack on the other) decides the board at once.
bool IsHopeless(const SlotMask& gone, const std::array<std::int16_t, 4>& t, std::int32_t n, std::uint8_t pairings) {
    if (n == 2) return !CanPairTiles(gone, t[0], t[1]);
    const bool first = (pairings & 1U) != 0 && CanPairTiles(gone, t[0], t[1]) && CanPairTiles(gone, t[2], t[3]);
    const bool second = CanPairTiles(gone, t[0], t[2]) && CanPairTiles(gone, t[1], t[3]);
    const bool third = CanPairTiles(gone, t[0], t[3]) && CanPairTiles(gone, t[1], t[2]);
    return !first && !second && !third;
}

}  // namespace

SolveResult SolveBoard(const SlotChars& chars, const GoneSlots& gone, std::int64_t nodeBudget, const SlotKinds* kinds) {
    SolveResult result;
    // Sorted by character, then kind: a character's character tiles come before its pinyin tiles.
    std::array<std::pair<std::uint32_t, std::int16_t>, kSlotCount> onBoard;
    std::int32_t count = 0;
    SolverProblem problem;
    for (std::int32_t s = 0; s < kSlotCount; ++s) {
        if (gone[s]) {
            MaskAdd(problem.gone, s);
        } else {
            const std::uint32_t kind = kinds && (*kinds)[s] == TileKind::Pinyin ? 1U : 0U;
            onBoard[count++] = {(static_cast<std::uint32_t>(chars[s].unicode()) << 1U) | kind,
                                static_cast<std::int16_t>(s)};
        }
    }
    std::sort(onBoard.begin(), onBoard.begin() + count);

    for (std::int32_t i = 0; i < count;) {
        std::int32_t end = i;
        std::int32_t pinyinTiles = 0;
        while (end < count && (onBoard[end].first >> 1U) == (onBoard[i].first >> 1U)) pinyinTiles += onBoard[end++].first & 1U;
        const std::int32_t n = end - i;
        // One tile would always be left over: an odd count, or character and pinyin tiles unequal.
        if (n % 2 != 0 || (kinds && 2 * pinyinTiles != n)) {
            result.Outcome = SolveOutcome::Unsolvable;
            return result;
        }
        if (n > 4) return result;  // Undecided: beyond the pairing search
        const std::int32_t c = problem.charCount++;
        auto& tiles = problem.tiles[c];
        tiles.fill(-1);
        for (std::int32_t t = 0; t < n; ++t) tiles[t] = onBoard[i + t].second;
        // Tiles 0 and 1 show the character and 2 and 3 the pinyin: they may not pair up as 0-1, 2-3.
        if (kinds && n == 4) problem.pairings[c] = 0b110;
        if (IsHopeless(problem.gone, tiles, n, problem.pairings[c])) {
            result.Outcome = SolveOutcome::Unsolvable;
            return result;
        }
        i = end;
    }

    SolverMemo memo;
    PairingSearch::Step step = PairingSearch::Step::OutOfBudget;
    for (std::uint64_t run = 0; step == PairingSearch::Step::OutOfBudget && (run == 0 || result.Nodes < nodeBudget);
         ++run) {
        const std::int64_t runBudget = result.Nodes < kShortRunNodes ? kShortRun : result.Nodes;
        PairingSearch search(problem, std::min(runBudget, nodeBudget - result.Nodes), memo, run);
        step = search.Run();
        result.Nodes += search.Nodes();
        if (step == PairingSearch::Step::Solved) result.ClearingOrder = search.Order();
    }
    switch (step) {
    case PairingSearch::Step::Solved:
        result.Outcome = SolveOutcome::Solved;
        break;
    case PairingSearch::Step::Failed:
        result.Outcome = SolveOutcome::Unsolvable;
        break;
    case PairingSearch::Step::OutOfBudget:
        result.Outcome = SolveOutcome::Undecided;
        break;
    }
    return result;
}

}  // namespace quorvel
