// The machine side of speaking: libmpg123 on a real MP3, SDL2 output on the dummy driver and
// without any driver, both libraries loaded only at the first clip (and missing altogether), and
// utterances timed by the Qt event loop while it keeps handling events.
#include "media/game_voice.h"
#include "media/speech.h"
#include "media/speech_timer.h"
#include "platform/audio_output.h"
#include "platform/mp3_decoder.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using quorvel::AudioSink;
using quorvel::EventLoopTimer;
using quorvel::Speech;
using quorvel::platform::DecodeMp3;
using quorvel::platform::GameVoice;
using quorvel::platform::kMpg123LibraryName;
using quorvel::platform::kSdlLibraryName;
using quorvel::platform::Mp3ClipDecoder;
using quorvel::platform::SdlAudioOutput;

namespace {

// One second of a 440 Hz tone, mono, 48 kHz (tests/data/make_voice_tone.sh).
QByteArray ToneClip()
{
    // CTest passes the source folder; run by hand, the test finds it from its own path.
    QString source = TestSourceDir();
    if (source.isEmpty())
        source = QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/../..";
    QFile file(source + "/tests/data/voice_tone_1s.mp3");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// Runs the event loop until the utterance finishes or `boundMs` have passed; true if it finished.
bool RunUntilFinished(Speech& speech, int boundMs = 20000)
{
    QEventLoop loop;
    QObject::connect(&speech, &Speech::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    if (speech.Speaking())
        loop.exec();
    return !speech.Speaking();
}

// Whether the process has `library` loaded; loads nothing.
bool Loaded(const char* library)
{
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);  // drops only the reference taken here
    return handle != nullptr;
}

// Before main, after the dynamic linker has loaded everything the executable needs.
const bool kSdlLoadedAtStart = Loaded(kSdlLibraryName);
const bool kMpg123LoadedAtStart = Loaded(kMpg123LibraryName);

// First in the file, so that a run of the whole file reaches the second half too.
TEST(GameVoice, LoadsNeitherLibraryBeforeTheFirstClip)
{
    EXPECT_FALSE(kSdlLoadedAtStart) << "the program links libSDL2";
    EXPECT_FALSE(kMpg123LoadedAtStart) << "the program links libmpg123";
    if (qgetenv("SDL_AUDIODRIVER") != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy (the test entry sets it when unset)";
    if (Loaded(kSdlLibraryName) || Loaded(kMpg123LibraryName))
        GTEST_SKIP() << "already loaded: an earlier test in this process has spoken";

    const QByteArray tone = ToneClip();
    GameVoice voice({"a1,0", "end," + QString::number(tone.size())}, tone);
    EXPECT_FALSE(Loaded(kSdlLibraryName));
    EXPECT_FALSE(Loaded(kMpg123LibraryName));
    voice.speech().Say("a1");
    ASSERT_TRUE(RunUntilFinished(voice.speech()));
    EXPECT_TRUE(Loaded(kMpg123LibraryName));
    EXPECT_TRUE(Loaded(kSdlLibraryName));
    EXPECT_TRUE(voice.output().DeviceOpen());
}

TEST(Mp3Decoder, DecodesARealClipFromMemory)
{
    const QByteArray mp3 = ToneClip();
    ASSERT_FALSE(mp3.isEmpty());
    const auto clip = DecodeMp3(mp3);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->rate, 48000);
    EXPECT_EQ(clip->channels, 1);
    // Encoder delay and padding trimmed: one second, give or take a frame of a lesser decoder.
    EXPECT_NEAR(double(clip->DurationMs()), 1000.0, 30.0);
    // Real audio, not silence: the tone was made at half scale.
    const auto [lo, hi] = std::minmax_element(clip->samples.begin(), clip->samples.end());
    EXPECT_GT(*hi, 10000);
    EXPECT_LT(*lo, -10000);
}

TEST(Mp3Decoder, TruncatedClipYieldsWhatItHolds)
{
    const QByteArray mp3 = ToneClip();
    const auto whole = DecodeMp3(mp3);
    const auto half = DecodeMp3(QByteArrayView(mp3).first(mp3.size() / 2));
    ASSERT_TRUE(whole && half);
    EXPECT_GT(half->Frames(), 0);
    EXPECT_LT(half->Frames(), whole->Frames());
}

TEST(Mp3Decoder, RejectsBytesThatAreNoMp3)
{
    std::mt19937 random(20240613);
    QByteArray noise(6000, '\0');
    for (char& byte : noise)
        byte = char(random());
    QByteArray riff("RIFF\x24\x08\x00\x00WAVEfmt ", 16);
    riff += QByteArray(2000, '\x01');
    const QByteArray inputs[] = {
        QByteArray(),
        QByteArray(4096, '\0'),
        QByteArray("hao3,250\r\nni3,400\r\n"),
        noise,
        riff,
        ToneClip().left(4),  // a frame header and nothing after it
    };
    int n = 0;
    for (const auto& bytes : inputs) {
        SCOPED_TRACE(n++);
        EXPECT_FALSE(DecodeMp3(bytes).has_value());
    }
}

TEST(SdlAudioOutput, QueuesOnTheDummyDeviceAndStopDropsTheRest)
{
    if (qgetenv("SDL_AUDIODRIVER") != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy (the test entry sets it when unset)";
    const auto clip = DecodeMp3(ToneClip());
    ASSERT_TRUE(clip.has_value());
    SdlAudioOutput output;
    output.play(clip->samples, clip->rate, clip->channels);
    EXPECT_FALSE(output.Silent());
    EXPECT_GT(output.QueuedBytes(), 0u);  // a second of audio cannot have been played yet
    output.stop();
    EXPECT_EQ(output.QueuedBytes(), 0u);
    // Another format reopens the device.
    output.play(std::vector<std::int16_t>(44100 * 2, 0), 44100, 2);
    EXPECT_FALSE(output.Silent());
}

// Passes everything on to the real output and notes when, on the real clock.
class TimedSink : public AudioSink {
public:
    explicit TimedSink(AudioSink& output) : output_(output) { clock_.start(); }
    void play(const std::vector<std::int16_t>& samples, int rate, int channels) override
    {
        plays.push_back(clock_.elapsed());
        output_.play(samples, rate, channels);
    }
    void stop() override
    {
        stops.push_back(clock_.elapsed());
        output_.stop();
    }
    std::vector<qint64> plays;
    std::vector<qint64> stops;

private:
    AudioSink& output_;
    QElapsedTimer clock_;
};

// A syllable's clip must be heard for its whole duration, the next one must wait the pause; the
// upper bound only catches a wait made twice, far above any scheduling delay.
constexpr qint64 kSlackMs = 1000;

TEST(SpeechOnTheEventLoop, PlaysEachClipForItsDurationWithThePauses)
{
    if (qgetenv("SDL_AUDIODRIVER") != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy (the test entry sets it when unset)";
    const QByteArray tone = ToneClip();
    const auto decoded = DecodeMp3(tone);
    ASSERT_TRUE(decoded.has_value());
    const qint64 clipMs = decoded->DurationMs();

    Mp3ClipDecoder decoder;
    SdlAudioOutput output;
    TimedSink sink(output);
    EventLoopTimer timer;
    const QByteArray clips = tone + QByteArray("garbage, not a clip");
    Speech speech({"a1,0", "e2," + QString::number(tone.size()), "end," + QString::number(clips.size())}, clips,
                  decoder, sink, timer);
    speech.Say("a1 e2 a1");
    EXPECT_TRUE(sink.plays.empty()) << "Say waited for the clip";
    ASSERT_TRUE(RunUntilFinished(speech));

    // The undecodable clip is skipped without a message; its pause stays.
    ASSERT_EQ(sink.plays.size(), 2u);
    ASSERT_EQ(sink.stops.size(), 2u);
    const qint64 heard[] = {sink.stops[0] - sink.plays[0], sink.stops[1] - sink.plays[1]};
    for (const qint64 ms : heard) {
        EXPECT_GE(ms, clipMs);
        EXPECT_LT(ms, clipMs + kSlackMs);
    }
    const qint64 paused = sink.plays[1] - sink.stops[0];
    EXPECT_GE(paused, 2 * qint64(Speech::kSyllablePauseMs));
    EXPECT_LT(paused, 2 * qint64(Speech::kSyllablePauseMs) + kSlackMs);
    EXPECT_FALSE(output.Silent());
}

TEST(SpeechOnTheEventLoop, WithoutAnyDeviceStaysSilentAndKeepsTheTiming)
{
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        Mp3ClipDecoder decoder;
        SdlAudioOutput output;
        TimedSink sink(output);
        EventLoopTimer timer;
        const QByteArray tone = ToneClip();
        Speech speech({"a1,0", "end," + QString::number(tone.size())}, tone, decoder, sink, timer);
        speech.Say("a1 a1");
        ASSERT_TRUE(RunUntilFinished(speech));
        EXPECT_TRUE(output.Silent());
        EXPECT_EQ(output.QueuedBytes(), 0u);
        ASSERT_EQ(sink.plays.size(), 2u);
        ASSERT_EQ(sink.stops.size(), 2u);
        EXPECT_GE(sink.stops[0] - sink.plays[0], 970);  // the tone is a second long
        EXPECT_GE(sink.plays[1] - sink.stops[0], qint64(Speech::kSyllablePauseMs));
    }
    qputenv("SDL_AUDIODRIVER", saved);
}

// A machine without libSDL2 or libmpg123, or with a library that lacks a function the game calls:
// nothing is heard, the utterance still runs to its end, and each missing library is named once.
TEST(SpeechOnTheEventLoop, WithoutTheLibrariesStaysSilentAndSaysWhyOnce)
{
    struct Case {
        const char* sdl;
        const char* mpg123;
        const char* sdlReason;     // what the line about SDL must name
        const char* mpg123Reason;  // and the one about libmpg123
    };
    // Each name only once in the process: a library found missing is not looked for again.
    const Case cases[] = {
        {"libquorvel-no-such-sdl.so.0", "libquorvel-no-such-mpg123.so.0", "libquorvel-no-such-sdl.so.0",
         "libquorvel-no-such-mpg123.so.0"},
        {"libz.so.1", "libz.so.1", "SDL_SetHint", "mpg123_init"},  // present, but not what it should be
    };
    const QByteArray tone = ToneClip();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.sdl);
        testing::internal::CaptureStderr();
        {
            Mp3ClipDecoder decoder(test.mpg123);
            SdlAudioOutput output(test.sdl);
            TimedSink sink(output);
            EventLoopTimer timer;
            Speech speech({"a1,0", "end," + QString::number(tone.size())}, tone, decoder, sink, timer);
            speech.Say("a1 a1");
            ASSERT_TRUE(RunUntilFinished(speech));
            EXPECT_TRUE(sink.plays.empty()) << "a clip decoded without libmpg123";
            EXPECT_FALSE(decoder.decode(tone).has_value());

            const std::vector<std::int16_t> samples(4800, 1000);
            output.play(samples, 48000, 1);
            output.play(samples, 48000, 1);
            EXPECT_TRUE(output.Silent());
            EXPECT_FALSE(output.DeviceOpen());
            EXPECT_EQ(output.QueuedBytes(), 0u);
            output.stop();
        }
        const QStringList lines = QString::fromStdString(testing::internal::GetCapturedStderr())
                                      .split('\n', Qt::SkipEmptyParts)
                                      .filter("voice stays silent");
        ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.filter(test.sdlReason).size(), 1) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.filter(test.mpg123Reason).size(), 1) << lines.join('\n').toStdString();
    }
}

TEST(GameVoice, OpensTheDeviceOnTheFirstClipAndKeepsTheEventLoopRunning)
{
    if (qgetenv("SDL_AUDIODRIVER") != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy (the test entry sets it when unset)";
    const QByteArray tone = ToneClip();
    GameVoice voice({"a1,0", "end," + QString::number(tone.size())}, tone);
    Speech& speech = voice.speech();
    EXPECT_FALSE(voice.output().DeviceOpen());

    // A repaint or a click that comes in while the character is said.
    int ticks = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
    other.start(20);

    QElapsedTimer elapsed;
    elapsed.start();
    speech.Say("a1");
    EXPECT_LT(elapsed.elapsed(), 500) << "Say waited for the clip";
    EXPECT_FALSE(voice.output().DeviceOpen()) << "the first clip starts from the event loop";
    ASSERT_TRUE(RunUntilFinished(speech));
    EXPECT_GE(elapsed.elapsed(), 970);
    EXPECT_TRUE(voice.output().DeviceOpen());
    EXPECT_FALSE(voice.output().Silent());
    // A blocking voice would have let none of them through.
    EXPECT_GE(ticks, 3);
}

TEST(GameVoice, CutEmptiesTheDeviceQueueAtOnce)
{
    if (qgetenv("SDL_AUDIODRIVER") != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy (the test entry sets it when unset)";
    const QByteArray tone = ToneClip();
    GameVoice voice({"a1,0", "end," + QString::number(tone.size())}, tone);
    Speech& speech = voice.speech();
    speech.Say("a1 a1");
    // Until the first clip sits in the device's queue.
    QElapsedTimer waited;
    waited.start();
    while (voice.output().QueuedBytes() == 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_GT(voice.output().QueuedBytes(), 0u);

    speech.Cut();
    EXPECT_EQ(voice.output().QueuedBytes(), 0u);
    EXPECT_FALSE(speech.Speaking());
    // Nothing of the rest comes back later.
    QEventLoop loop;
    QTimer::singleShot(1300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(voice.output().QueuedBytes(), 0u);
}

}  // namespace
