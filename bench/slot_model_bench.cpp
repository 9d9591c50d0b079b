// The freedom rule and the pair search on a full dealt board: the search runs after every
// removal and on every hint tick. Goal for FindFreePair: under 2 microseconds.
#include <benchmark/benchmark.h>

#include "core/board/dealer.h"
#include "core/board/slot_model.h"

namespace {

using namespace quorvel;

BoardState DealtBoard() {
    QString line;
    for (int i = 0; i < 300; ++i) line.append(QChar(0x4E00 + i));
    DealRequest request;
    request.LevelLine = line;
    request.RequireSolvable = false;
    SeededRandom random(1);
    return DealNewGame(request, random).Board;
}

void BM_IsSlotFreeAll144(benchmark::State& state) {
    const BoardState board = DealtBoard();
    for (auto _ : state) {
        std::int32_t free = 0;
        for (std::int32_t s = 0; s < kSlotCount; ++s) free += IsSlotFree(board, s) != 0 ? 1 : 0;
        benchmark::DoNotOptimize(free);
    }
    state.SetItemsProcessed(state.iterations() * kSlotCount);
}
BENCHMARK(BM_IsSlotFreeAll144);

void BM_FindFreePairFullBoard(benchmark::State& state) {
    BoardState board = DealtBoard();
    for (auto _ : state) benchmark::DoNotOptimize(FindFreePair(board));
}
BENCHMARK(BM_FindFreePairFullBoard);

// The worst case for the search: 35 free tiles and no pair among them.
void BM_FindFreePairFullBoardNoPair(benchmark::State& state) {
    BoardState board;
    for (std::int32_t s = 0; s < kSlotCount; ++s) board.SlotChar[s] = QChar(0x4E00 + s);
    for (auto _ : state) benchmark::DoNotOptimize(FindFreePair(board));
}
BENCHMARK(BM_FindFreePairFullBoardNoPair);

}  // namespace

BENCHMARK_MAIN();
