// Loading the real data container beside the least any loader must do: read the file and inflate
// it into one buffer. Goal: LoadContainer within 1.3 times the plain inflate.
// Loops in one process reuse the memory the previous round freed, which a start never can: the
// *InFreshProcess pair runs each round in a process of its own and times its CPU, as at a start.
// The staged load is timed by the wall clock from its start until each part is in, and as the
// start of the game would use it: the front, then other start-up work on this thread while the
// rest is inflated beside it, then everything.
// The container is $QUORVEL_CONTAINER, else build/data0.qvl of the source tree (`make container`).
#include "media/container.h"
#include "media/fast_inflate.h"
#include "core/content/container_layout.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

QString ContainerFile()
{
    QString path = qEnvironmentVariable("QUORVEL_CONTAINER");
    if (path.isEmpty())
        path = QStringLiteral(QUORVEL_BENCH_SOURCE_DIR "/build/data0.qvl");
    if (!QFileInfo(path).isFile()) {
        std::fprintf(stderr, "no data container at %s: run `make container` or set QUORVEL_CONTAINER\n",
                     qPrintable(path));
        std::exit(1);
    }
    return path;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Stands for the start-up work that needs no font (the record, the icons, the run-time controls):
// `ms` of this thread's CPU time.
void OtherStartupWork(int ms)
{
    const double end = ThreadCpuSeconds() + ms * 1e-3;
    volatile unsigned spin = 0;
    while (ThreadCpuSeconds() < end)
        for (int i = 0; i < 1000; ++i)
            spin = spin + 1;
}

void BM_LoadContainer(benchmark::State& state)
{
    const QString path = ContainerFile();
    for (auto _ : state) {
        quorvel::ContainerData data = quorvel::LoadContainer(path);
        benchmark::DoNotOptimize(data.VoiceClips.data());
    }
    state.SetBytesProcessed(state.iterations() * quorvel::container::kInflatedSize);
}
BENCHMARK(BM_LoadContainer)->Unit(benchmark::kMillisecond);

// A face the start did not keep, read from the container when the player first picks it: the
// last font, the whole stream inflated and checked.
void BM_LoadFontBlock(benchmark::State& state)
{
    const QString path = ContainerFile();
    for (auto _ : state) {
        const QByteArray font = quorvel::LoadFontBlock(path, 3);
        benchmark::DoNotOptimize(font.data());
    }
}
BENCHMARK(BM_LoadFontBlock)->Unit(benchmark::kMillisecond);

// The yardstick: the same file read whole and inflated by zlib in one call into one buffer.
void BM_PlainInflate(benchmark::State& state)
{
    const QString path = ContainerFile();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the container");
            return;
        }
        const QByteArray compressed = file.readAll();
        uLongf size = uLongf(quorvel::container::kInflatedSize);
        auto whole = std::make_unique_for_overwrite<Bytef[]>(size);
        const int rc = uncompress(whole.get(), &size, reinterpret_cast<const Bytef*>(compressed.constData()),
                                  uLong(compressed.size()));
        if (rc != Z_OK) {
            state.SkipWithError(zError(rc));
            return;
        }
        benchmark::DoNotOptimize(whole.get());
    }
    state.SetBytesProcessed(state.iterations() * quorvel::container::kInflatedSize);
}
BENCHMARK(BM_PlainInflate)->Unit(benchmark::kMillisecond);

// The whole file inflated by the fast inflater in one call into one buffer; false when the build
// has none, the file cannot be read or the stream is damaged.
bool PlainInflateFast(const QString& path)
{
    const auto fast = quorvel::FastInflate::Create();
    QFile file(path);
    if (!fast || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray compressed = file.readAll();
    auto whole = std::make_unique_for_overwrite<char[]>(std::size_t(quorvel::container::kInflatedSize));
    fast->Feed(compressed.constData(), compressed.size());
    std::int64_t produced = 0;
    if (fast->Inflate(whole.get(), quorvel::container::kInflatedSize, produced) == quorvel::FastInflate::Step::Trouble)
        return false;
    benchmark::DoNotOptimize(whole.get());
    return true;
}

// The same yardstick for the fast inflater the loader uses where the build has one.
void BM_PlainInflateFast(benchmark::State& state)
{
    const QString path = ContainerFile();
    for (auto _ : state) {
        if (!PlainInflateFast(path)) {
            state.SkipWithError("no fast inflater, or the container cannot be read");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * quorvel::container::kInflatedSize);
}
BENCHMARK(BM_PlainInflateFast)->Unit(benchmark::kMillisecond);

// The child's side of the fresh-process pair: one load, then its CPU seconds on stdout.
int LoadOnce(const char* how, const char* path)
{
    const double start = ThreadCpuSeconds();
    if (std::strcmp(how, "plain") == 0) {
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray compressed = file.readAll();
        uLongf size = uLongf(quorvel::container::kInflatedSize);
        auto whole = std::make_unique_for_overwrite<Bytef[]>(size);
        if (uncompress(whole.get(), &size, reinterpret_cast<const Bytef*>(compressed.constData()),
                       uLong(compressed.size())) != Z_OK)
            return 1;
        benchmark::DoNotOptimize(whole.get());
    } else if (std::strcmp(how, "plain-fast") == 0) {
        if (!PlainInflateFast(QString::fromLocal8Bit(path)))
            return 1;
    } else {
        quorvel::ContainerData data = quorvel::LoadContainer(QString::fromLocal8Bit(path));
        benchmark::DoNotOptimize(data.VoiceClips.data());
    }
    std::printf("%.6f\n", ThreadCpuSeconds() - start);
    return 0;
}

// Argument 0: the plain inflate by zlib, 1: LoadContainer, 2: the plain inflate by the fast
// inflater. Manual time: the child's CPU time for the load.
void BM_InFreshProcess(benchmark::State& state)
{
    const QString path = ContainerFile();
    const char* const hows[] = {"plain", "load", "plain-fast"};
    const char* how = hows[state.range(0)];
    for (auto _ : state) {
        QProcess child;
        child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--load-once"), QString::fromLatin1(how), path});
        if (!child.waitForFinished() || child.exitCode() != 0) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(child.readAllStandardOutput().trimmed().toDouble());
    }
}
BENCHMARK(BM_InFreshProcess)->ArgName("loader")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Wall time from the start of a staged load until the part given as the argument is in; the
// loading thread is stopped and joined outside the timing.
void BM_StagedLoadUntil(benchmark::State& state)
{
    const QString path = ContainerFile();
    const auto part = quorvel::ContainerPart(state.range(0));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto load = std::make_unique<quorvel::ContainerLoad>(path);
        benchmark::DoNotOptimize(load->WaitFor(part).ImageBlock.data());
        state.SetIterationTime(SecondsSince(start));
        load.reset();
    }
}
BENCHMARK(BM_StagedLoadUntil)
    ->ArgName("part")
    ->Arg(int(quorvel::ContainerPart::Front))
    ->Arg(int(quorvel::ContainerPart::VoiceClips))
    ->Arg(int(quorvel::ContainerPart::FontKaiti))
    ->Arg(int(quorvel::ContainerPart::Checked))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The start as it is: the whole container, then the work that needs no font.
void BM_StartAllAtOnce(benchmark::State& state)
{
    const QString path = ContainerFile();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        quorvel::ContainerData data = quorvel::LoadContainer(path);
        OtherStartupWork(int(state.range(0)));
        state.SetIterationTime(SecondsSince(start));
        benchmark::DoNotOptimize(data.VoiceClips.data());
    }
}
BENCHMARK(BM_StartAllAtOnce)->ArgName("work_ms")->Arg(0)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The staged start: the front, the same work while the rest is inflated beside it, then the rest.
void BM_StartStaged(benchmark::State& state)
{
    const QString path = ContainerFile();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        quorvel::ContainerLoad load(path);
        benchmark::DoNotOptimize(load.WaitFor(quorvel::ContainerPart::Front).LevelChars.size());
        OtherStartupWork(int(state.range(0)));
        quorvel::ContainerData data = load.Take();
        state.SetIterationTime(SecondsSince(start));
        benchmark::DoNotOptimize(data.VoiceClips.data());
    }
}
BENCHMARK(BM_StartStaged)->ArgName("work_ms")->Arg(0)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--load-once") == 0)
        return LoadOnce(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
