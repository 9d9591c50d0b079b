// From a speak request to the first audio sample handed to the output: the index scan, the MP3
// decode and the hand-over. Goal: under 30 ms. The clip is the test tone (a second of mono
// 48 kHz like the voice clips) unless QUORVEL_VOICE_CLIP names another MP3 file.
#include "comm/model/speech.h"
#include "platform/audio_output.h"
#include "platform/mp3_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

QByteArray LoadClip()
{
    QString path = qEnvironmentVariable("QUORVEL_VOICE_CLIP");
    if (path.isEmpty())
        path = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/../tests/data/voice_tone_1s.mp3";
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
    Clock::time_point handedOver;

private:
    quorvel::AudioSink* next_;
};

// Speaking without waiting: the waits are not what is measured.
class NoWaitClock : public quorvel::SpeechClock {
public:
    void sleepMs(std::uint32_t) override {}
    std::uint32_t nowMs() override { return 0; }
    void pumpEvents() override {}
};

void SpeakToSink(benchmark::State& state, quorvel::AudioSink* output)
{
    const QByteArray clip = LoadClip();
    quorvel::platform::Mp3ClipDecoder decoder;
    FirstSampleSink sink(output);
    NoWaitClock clock;
    quorvel::Speech speech(LongIndex(clip.size()), clip, decoder, sink, clock);
    speech.SetSlotPronunciation([](std::int32_t) { return QStringLiteral("zhong1"); });
    for (auto _ : state) {
        const auto start = Clock::now();
        speech.SpeakSlot(0);
        state.SetIterationTime(std::chrono::duration<double>(sink.handedOver - start).count());
    }
}

void BM_SpeakToFirstSample(benchmark::State& state)
{
    SpeakToSink(state, nullptr);
}
BENCHMARK(BM_SpeakToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same through SDL2's queue: the samples have reached the device when play returns.
void BM_SpeakToSdlQueue(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");  // a benchmark should not beep a thousand times
    quorvel::platform::SdlAudioOutput output;
    SpeakToSink(state, &output);
}
BENCHMARK(BM_SpeakToSdlQueue)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DecodeClip(benchmark::State& state)
{
    const QByteArray clip = LoadClip();
    for (auto _ : state)
        benchmark::DoNotOptimize(quorvel::platform::DecodeMp3(clip));
}
BENCHMARK(BM_DecodeClip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
