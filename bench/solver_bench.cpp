// The solver on boards that passed the seven checks, as the deal meets them: the distribution
// of its time and how many boards it decides within the deal's node budget and a larger one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "core/board/board_solver.h"
#include "core/board/dealer.h"

namespace {

using namespace quorvel;

// The machine the benchmarks share may be busy: time the work by this thread's CPU time.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<BoardState> Boards(std::int32_t count) {
    QString line;
    for (int i = 0; i < 300; ++i) line.append(QChar(0x4E00 + i));
    DealRequest request;
    request.LevelLine = line;
    request.RequireSolvable = false;
    SeededRandom random(2024);
    std::vector<BoardState> boards;
    for (std::int32_t i = 0; i < count; ++i) boards.push_back(DealNewGame(request, random).Board);
    return boards;
}

double PercentileMs(std::vector<double> ms, double fraction) {
    std::sort(ms.begin(), ms.end());
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(ms.size()));
    return ms[std::min(rank, ms.size() - 1)];
}

void BM_SolveDealtBoard(benchmark::State& state) {
    static const std::vector<BoardState> boards = Boards(1000);
    const std::int64_t budget = state.range(0);
    std::vector<double> ms;
    std::int64_t solved = 0, unsolvable = 0, nodes = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const BoardState& board = boards[next++ % boards.size()];
        const double start = ThreadSeconds();
        const SolveResult result = SolveBoard(board, budget);
        const double elapsed = ThreadSeconds() - start;
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1e3);
        solved += result.Outcome == SolveOutcome::Solved ? 1 : 0;
        unsolvable += result.Outcome == SolveOutcome::Unsolvable ? 1 : 0;
        nodes += result.Nodes;
    }
    const auto n = static_cast<double>(ms.size());
    state.counters["solved_pct"] = 100.0 * static_cast<double>(solved) / n;
    state.counters["unsolvable_pct"] = 100.0 * static_cast<double>(unsolvable) / n;
    state.counters["nodes_mean"] = static_cast<double>(nodes) / n;
    state.counters["p50_ms"] = PercentileMs(ms, 0.5);
    state.counters["p78_ms"] = PercentileMs(ms, 0.78);
    state.counters["p90_ms"] = PercentileMs(ms, 0.9);
    state.counters["p99_ms"] = PercentileMs(ms, 0.99);
    state.counters["max_ms"] = PercentileMs(ms, 1.0);
}
BENCHMARK(BM_SolveDealtBoard)
    ->Arg(kDealSolverNodeBudget)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
