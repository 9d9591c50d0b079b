// What the player waits for after a click on a tile, on a 1920 x 1080 screen:
// - voice off, the second tile of a free pair: the click handler and the painting of the board
//   without the pair (goal: under 5 ms), once with the whole board repainted and once with only
//   the region the click marked dirty, as the event loop paints it. Times are this thread's CPU
//   time (the machine may be shared); the wall_ counters add the waits for Qt's paint helpers;
// - voice on, a tile selected: the click handler up to the first samples handed to the audio
//   device (goal: under 30 ms). SDL_QueueAudio is wrapped below to note that moment.
// The container is QUORVEL_CONTAINER, else data0.qvl beside the build or in the main build; its
// voice clips are real MP3s, so every spoken click also waits out its clip (about a second).
#include "bench_form.h"
#include "mahjong/form1.h"
#include "mahjong/image_control.h"
#include "platform/system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Set by the wrapper on the first hand-over after it was cleared.
std::optional<Clock::time_point> firstSamples;

}  // namespace

// The audio output hands every clip to SDL through this call; the wrapper notes the time and
// passes the samples on to SDL's own function.
extern "C" int SDL_QueueAudio(SDL_AudioDeviceID device, const void* data, Uint32 length)
{
    if (!firstSamples)
        firstSamples = Clock::now();
    using QueueAudio = int (*)(SDL_AudioDeviceID, const void*, Uint32);
    static const auto real = reinterpret_cast<QueueAudio>(dlsym(RTLD_NEXT, "SDL_QueueAudio"));
    return real ? real(device, data, length) : -1;
}

namespace {

using namespace quorvel;
using namespace quorvel::bench;

// One started and shown main window for all benchmarks; no record is written. The timers stay
// off: no event loop runs, and a blink must not repaint tiles between the measurements.
TForm1& StartedForm()
{
    TForm1& form = StartedBenchForm(true);
    for (QTimer* timer : {form.Timer1, form.Timer2, form.Timer3})
        timer->stop();
    return form;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Percentiles(benchmark::State& state, const std::vector<double>& ms, const char* prefix = "")
{
    if (ms.empty())
        return;
    const std::string p(prefix);
    state.counters[p + "p50_ms"] = PercentileMs(ms, 0.5);
    state.counters[p + "p90_ms"] = PercentileMs(ms, 0.9);
    state.counters[p + "max_ms"] = PercentileMs(ms, 1.0);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// The pointer enters the tile and clicks it, as the events do.
void EnterAndClick(TForm1& form, int slot)
{
    form.ImgZMouseEnter(slot);
    form.ImgZClick(slot);
}

// Voice off: select the first tile of the pair the board offers, then time the click on the
// second and the painting that follows; a withdraw puts the pair back for the next round.
// `wholeBoard`: Panel1 is repainted entirely (the worst case); otherwise only what the click
// marked dirty is painted, as the event loop does it.
void RunPairClick(benchmark::State& state, bool wholeBoard)
{
    TForm1& form = StartedForm();
    form.SettingBoxes[2]->setChecked(false);
    BoardState probe = form.board;
    if (!FindFreePair(probe)) {
        state.SkipWithError("the deal offers no free pair");
        return;
    }
    const int a = probe.PairSlotA;
    const int b = probe.PairSlotB;
    // The background under the pair must really be painted after each click.
    PaintCounter counter;
    form.Image8->installEventFilter(&counter);
    std::vector<double> cpuMs, wallMs, handlerMs;
    for (auto _ : state) {
        EnterAndClick(form, a);
        form.ImgZMouseEnter(b);
        form.Panel1->repaint();
        QCoreApplication::sendPostedEvents();
        counter.paints = 0;

        const auto wallStart = Clock::now();
        const double start = ThreadSeconds();
        form.ImgZClick(b);
        const double handled = ThreadSeconds();
        if (wholeBoard)
            form.Panel1->repaint();
        else
            QCoreApplication::sendPostedEvents();
        const double elapsed = ThreadSeconds() - start;
        wallMs.push_back(Seconds(Clock::now() - wallStart) * 1e3);
        handlerMs.push_back((handled - start) * 1e3);
        state.SetIterationTime(elapsed);
        cpuMs.push_back(elapsed * 1e3);

        if (!form.board.Gone[a] || !form.board.Gone[b]) {
            state.SkipWithError("the click did not remove the pair");
            break;
        }
        if (counter.paints == 0) {
            state.SkipWithError("nothing was painted (is the window exposed?)");
            break;
        }
        form.Image5Click();
    }
    form.Image8->removeEventFilter(&counter);
    if (cpuMs.empty())
        return;
    Percentiles(state, cpuMs);
    Percentiles(state, wallMs, "wall_");
    state.counters["handler_p50_ms"] = PercentileMs(handlerMs, 0.5);
}

void BM_ClickRemovesPairAndRepaintsBoard(benchmark::State& state) { RunPairClick(state, true); }
BENCHMARK(BM_ClickRemovesPairAndRepaintsBoard)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_ClickRemovesPairAndPaintsDirty(benchmark::State& state) { RunPairClick(state, false); }
BENCHMARK(BM_ClickRemovesPairAndPaintsDirty)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// Voice on: each click moves the selection between two free tiles of different characters, so
// every click shows and speaks a tile. The first click also opens the audio device; it is
// reported apart (cold_ms) and not counted in the iterations.
void BM_ClickToFirstSample(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");  // a benchmark should not speak aloud
    TForm1& form = StartedForm();
    form.SettingBoxes[2]->setChecked(true);
    BoardState probe = form.board;
    if (!FindFreePair(probe)) {
        state.SkipWithError("the deal offers no free pair");
        return;
    }
    const int a = probe.PairSlotA;
    int c = -1;
    for (int k = 0; k < 144 && c < 0; ++k)
        if (!form.board.Gone[k] && IsSlotFree(form.board, k) && form.board.SlotChar[k] != form.board.SlotChar[a])
            c = k;
    if (c < 0) {
        state.SkipWithError("no free tile with another character");
        return;
    }
    form.ImgZMouseEnter(a);
    form.ImgZMouseEnter(c);

    auto timedClick = [&](int slot) -> std::optional<double> {
        firstSamples.reset();
        const auto start = Clock::now();
        form.ImgZClick(slot);
        if (!firstSamples)
            return std::nullopt;
        return Seconds(*firstSamples - start);
    };
    const auto cold = timedClick(a);
    if (!cold) {
        state.SkipWithError("the click handed no samples to the audio device (no clip for the pinyin?)");
        return;
    }
    std::vector<double> ms;
    int next = c;
    for (auto _ : state) {
        const auto seconds = timedClick(next);
        if (!seconds) {
            state.SkipWithError("a click handed no samples to the audio device");
            break;
        }
        state.SetIterationTime(*seconds);
        ms.push_back(*seconds * 1e3);
        next = next == a ? c : a;
    }
    state.counters["cold_ms"] = *cold * 1e3;
    Percentiles(state, ms);
}
BENCHMARK(BM_ClickToFirstSample)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return quorvel::bench::RunWindowBenchmarks(argc, argv); }
