// Speaking must not hold up the board: Say() only arranges the first step and returns (goal: well
// under a millisecond, it never waits for a clip), and the first samples reach the output soon after
// the event loop gets its turn: the hop, the index scan, the MP3 decode and the hand-over (goal:
// under 30 ms). The clip is the test tone (a second of mono 48 kHz like the voice clips) unless
// QUORVEL_VOICE_CLIP names another MP3 file.
#include "media/speech.h"
#include "media/speech_timer.h"
#include "platform/audio_output.h"
#include "platform/mp3_decoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

QByteArray LoadClip()
{
    QString path = qEnvironmentVariable("QUORVEL_VOICE_CLIP");
    if (path.isEmpty())
        path = QStringLiteral(QUORVEL_BENCH_SOURCE_DIR "/tests/data/voice_tone_1s.mp3");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

// An index as long as the real one with the wanted syllable last, so the scan is the worst case.
QStringList LongIndex(qsizetype clipSize)
{
    QStringList index;
    for (int i = 0; i < 1700; ++i)
        index << QStringLiteral("fill%1,0").arg(i);
    index << "zhong1,0" << "end," + QString::number(clipSize);
    return index;
}

// Notes when the first samples arrive, then passes them on (or not).
class FirstSampleSink : public quorvel::AudioSink {
public:
    explicit FirstSampleSink(quorvel::AudioSink* next = nullptr) : next_(next) {}
    void play(const std::vector<std::int16_t>& samples, int rate, int channels) override
    {
        if (next_)
            next_->play(samples, rate, channels);
        handedOver = Clock::now();
    }
    void stop() override
    {
        if (next_)
            next_->stop();
    }
    std::optional<Clock::time_point> handedOver;

private:
    quorvel::AudioSink* next_;
};

// The game's speech on the real event-loop timer, with the sink under test.
struct Speaker {
    explicit Speaker(quorvel::AudioSink* output)
        : clip(LoadClip()), sink(output), speech(LongIndex(clip.size()), clip, decoder, sink, timer)
    {
    }
    QByteArray clip;
    quorvel::platform::Mp3ClipDecoder decoder;
    FirstSampleSink sink;
    quorvel::EventLoopTimer timer;
    quorvel::Speech speech;
};

void BM_SayReturns(benchmark::State& state)
{
    Speaker speaker(nullptr);
    for (auto _ : state) {
        const auto start = Clock::now();
        speaker.speech.Say(QStringLiteral("zhong1"));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (speaker.sink.handedOver) {
            state.SkipWithError("Say played the clip itself");
            break;
        }
        speaker.speech.Cut();
    }
}
BENCHMARK(BM_SayReturns)->UseManualTime()->Unit(benchmark::kMicrosecond);

void SayToSink(benchmark::State& state, quorvel::AudioSink* output)
{
    Speaker speaker(output);
    for (auto _ : state) {
        speaker.sink.handedOver.reset();
        const auto start = Clock::now();
        speaker.speech.Say(QStringLiteral("zhong1"));
        const auto giveUp = start + std::chrono::seconds(5);
        while (!speaker.sink.handedOver && Clock::now() < giveUp)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!speaker.sink.handedOver) {
            state.SkipWithError("the clip never reached the output");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*speaker.sink.handedOver - start).count());
        speaker.speech.Cut();
    }
}

void BM_SayToFirstSample(benchmark::State& state)
{
    SayToSink(state, nullptr);
}
BENCHMARK(BM_SayToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same through SDL2's queue: the samples have reached the device when play returns.
void BM_SayToSdlQueue(benchmark::State& state)
{
    quorvel::platform::SdlAudioOutput output;
    SayToSink(state, &output);
}
BENCHMARK(BM_SayToSdlQueue)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DecodeClip(benchmark::State& state)
{
    const QByteArray clip = LoadClip();
    for (auto _ : state)
        benchmark::DoNotOptimize(quorvel::platform::DecodeMp3(clip));
}
BENCHMARK(BM_DecodeClip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");  // a benchmark should not beep a thousand times
    QCoreApplication app(argc, argv);  // the speech timer runs on its event loop
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
