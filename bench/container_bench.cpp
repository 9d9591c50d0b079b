// Loading the real data container beside the least any loader must do: read the file and inflate
// it into one buffer. Goal: LoadContainer within 1.3 times the plain inflate.
// The container is $QUORVEL_CONTAINER, else build/data0.qvl of the source tree (`make container`).
#include "comm/model/container.h"
#include "comm/model/container_layout.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QString ContainerFile()
{
    QString path = qEnvironmentVariable("QUORVEL_CONTAINER");
    if (path.isEmpty())
        path = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/../build/data0.qvl";
    if (!QFileInfo(path).isFile()) {
        std::fprintf(stderr, "no data container at %s: run `make container` or set QUORVEL_CONTAINER\n",
                     qPrintable(path));
        std::exit(1);
    }
    return path;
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

}  // namespace

BENCHMARK_MAIN();
