// Dealing on a 1920 x 1080 screen: a new deal with its face font, background and tile pictures
// (goal: under 20 ms), and the redraw that a new layout asks for. The container is
// QUORVEL_CONTAINER, else data0.qvl beside the build or in the main build. Times are this thread's
// CPU time, so that other work on the shared machine does not count; the board's own painting
// follows in the event loop and is measured by board_paint_bench.
#include "bench_window.h"

#include "core/layout/window_layout.h"
#include "ui/board/board_widget.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace quorvel;
using namespace quorvel::bench;

template <typename Step>
void RunDeal(benchmark::State& state, Step step)
{
    // Shown, so that a new size reaches the window at once; nothing here lets it paint.
    MainWindow& window = StartedBenchWindow(true);
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        step(window);
        const double elapsed = ThreadSeconds() - start;
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1e3);
    }
    state.counters["tile_height"] = window.layout().tiles.tileHeight;
    state.counters["p50_ms"] = PercentileMs(ms, 0.5);
    state.counters["p90_ms"] = PercentileMs(ms, 0.9);
    state.counters["max_ms"] = PercentileMs(ms, 1.0);
}

void BM_NewDeal(benchmark::State& state)
{
    RunDeal(state, [](MainWindow& window) { window.newGameAction()->trigger(); });
}
BENCHMARK(BM_NewDeal)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// A new window size lays the board out again and redraws the game on it; the size alternates.
void BM_LayoutRedraw(benchmark::State& state)
{
    RunDeal(state, [smaller = false](MainWindow& window) mutable {
        window.resize(window.size() + (smaller ? QSize(40, 40) : QSize(-40, -40)));
        smaller = !smaller;
    });
}
BENCHMARK(BM_LayoutRedraw)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return quorvel::bench::RunWindowBenchmarks(argc, argv); }
