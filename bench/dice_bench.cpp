// A whole Dice on a 1920 x 1080 screen: the deal, the background, the 144 tile bodies and the 144
// faces drawn in the face font (goal: a new deal under 20 ms), and the redraw a new layout asks for.
// The container is QUORVEL_CONTAINER, else data0.qvl beside the build or in the main build.
// Times are this thread's CPU time, so that other work on the shared machine does not count.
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

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PercentileMs(std::vector<double> ms, double fraction)
{
    std::sort(ms.begin(), ms.end());
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(ms.size()));
    return ms[std::min(rank, ms.size() - 1)];
}

// A 1920 x 1080 screen with a 40-pixel taskbar; messages go to stderr instead of a dialog.
class BenchSystem : public platform::System {
public:
    QSize ScreenSize() const override { return {1920, 1080}; }
    QRect WorkArea() const override { return {0, 0, 1920, 1040}; }
    std::int32_t TaskbarHeight() const override { return 40; }
    bool ChineseLocale() const override { return false; }
    platform::MessageResult ShowMessage(const QString& caption, const QString& text, platform::MessageIcon,
                                        platform::MessageButtons, QWidget*) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return platform::MessageResult::Ok;
    }
    void Beep() override {}
};

QString ContainerPath()
{
    const QString wanted = qEnvironmentVariable("QUORVEL_CONTAINER");
    if (!wanted.isEmpty())
        return wanted;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../data0.qvl");
    if (QFile::exists(beside))
        return beside;
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/../build/data0.qvl");
}

// One started main window for all benchmarks: the container in a scratch folder, no record written.
TForm1& StartedForm()
{
    static BenchSystem system;
    static QTemporaryDir folder;
    static std::unique_ptr<TForm1> form;
    if (form)
        return *form;
    platform::SetSystem(&system);
    const QString container = ContainerPath();
    if (!QFile::copy(container, folder.filePath(QStringLiteral("data0.qvl")))) {
        std::fprintf(stderr, "cannot read the container %s (set QUORVEL_CONTAINER)\n", qPrintable(container));
        std::exit(1);
    }
    StartOptions options;
    options.folder = folder.path();
    options.seed = 1;
    options.writeRecord = false;
    form = std::make_unique<TForm1>(options);
    if (form->FormCreate() != 0) {
        std::fprintf(stderr, "the main window did not start\n");
        std::exit(1);
    }
    return *form;
}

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

// The program's own pictures live in the window library.
inline void InitResources() { Q_INIT_RESOURCE(resources); }

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
