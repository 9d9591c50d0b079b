// A whole Dice on a 1920 x 1080 screen: the deal, the background, the 144 tile bodies and the 144
// faces drawn in the face font (goal: a new deal under 20 ms), and the redraw a new layout asks for.
// The container is QUORVEL_CONTAINER, else data0.qvl beside the build or in the main build.
// Times are this thread's CPU time, so that other work on the shared machine does not count.
#include "bench_form.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"
#include "platform/system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace quorvel;
using namespace quorvel::bench;

// One started main window for all benchmarks: the container in a scratch folder, no record written.
TForm1& StartedForm() { return StartedBenchForm(false); }


void RunDice(benchmark::State& state, bool redraw)
{
    TForm1& form = StartedForm();
    QObject* sender = redraw ? static_cast<QObject*>(form.Timer2) : static_cast<QObject*>(form.Image3);
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        form.Dice(sender);
        const double elapsed = ThreadSeconds() - start;
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1e3);
    }
    state.counters["tile_height"] = form.TileHeight;
    state.counters["face_px"] = form.faceFont.pixelSize();
    state.counters["p50_ms"] = PercentileMs(ms, 0.5);
    state.counters["p90_ms"] = PercentileMs(ms, 0.9);
    state.counters["max_ms"] = PercentileMs(ms, 1.0);
}

void BM_DiceNewDeal(benchmark::State& state) { RunDice(state, false); }
BENCHMARK(BM_DiceNewDeal)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_DiceRedraw(benchmark::State& state) { RunDice(state, true); }
BENCHMARK(BM_DiceRedraw)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return quorvel::bench::RunWindowBenchmarks(argc, argv); }
