// The platform side of speaking: libmpg123 on a real MP3, SDL2 output on the dummy driver and
// without any driver, and the real clock's event pumping inside the game's voice.
#include "comm/model/speech.h"
#include "platform/audio_output.h"
#include "platform/game_voice.h"
#include "platform/mp3_decoder.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

using quorvel::Speech;
using quorvel::platform::DecodeMp3;
using quorvel::platform::GameVoice;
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

// Time passes only when something sleeps; speaking then runs in no time.
class InstantClock : public quorvel::SpeechClock {
public:
    void sleepMs(std::uint32_t ms) override
    {
        sleeps.push_back(ms);
        now += ms;
    }
    std::uint32_t nowMs() override { return now; }
    void pumpEvents() override {}
    std::vector<std::uint32_t> sleeps;
    std::uint32_t now = 0;
};

TEST(SdlAudioOutput, SpeakingWaitsTheDecodedDurationOnTheDummyDriver)
{
    if (qgetenv("SDL_AUDIODRIVER") != "dummy")
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy (the test entry sets it when unset)";
    const QByteArray tone = ToneClip();
    const auto decoded = DecodeMp3(tone);
    ASSERT_TRUE(decoded.has_value());

    Mp3ClipDecoder decoder;
    SdlAudioOutput output;
    InstantClock clock;
    const QByteArray clips = tone + QByteArray("garbage, not a clip");
    Speech speech({"a1,0", "e2," + QString::number(tone.size()), "end," + QString::number(clips.size())},
                  clips, decoder, output, clock);
    speech.PendingSpeech = "a1 e2 a1";
    speech.SpeakSlot(-1);

    // The undecodable clip is skipped without a message; its pause stays.
    const std::vector<std::uint32_t> expected{decoded->DurationMs(), 90, 90, decoded->DurationMs()};
    EXPECT_EQ(clock.sleeps, expected);
    EXPECT_FALSE(output.Silent());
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

TEST(SdlAudioOutput, WithoutAnyDeviceStaysSilentAndKeepsTheTiming)
{
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        Mp3ClipDecoder decoder;
        SdlAudioOutput output;
        InstantClock clock;
        const QByteArray tone = ToneClip();
        Speech speech({"a1,0", "end," + QString::number(tone.size())}, tone, decoder, output, clock);
        speech.PendingSpeech = "a1 a1";
        speech.SpeakSlot(-1);
        EXPECT_TRUE(output.Silent());
        EXPECT_EQ(output.QueuedBytes(), 0u);
        ASSERT_EQ(clock.sleeps.size(), 3u);
        EXPECT_NEAR(double(clock.sleeps[0]), 1000.0, 30.0);
        EXPECT_EQ(clock.sleeps[1], 90u);
        EXPECT_EQ(clock.sleeps[2], clock.sleeps[0]);
    }
    qputenv("SDL_AUDIODRIVER", saved);
}

TEST(RealClock, WaitPumpingRunsPendingEventsAndStopsOnAbort)
{
    GameVoice voice({}, {});
    Speech& speech = voice.speech();
    bool ran = false;
    // A click handled inside the wait raises the abort, as a left click during a peek does.
    QTimer::singleShot(0, [&] {
        ran = true;
        speech.SpeechAbort = 1;
    });
    QElapsedTimer timer;
    timer.start();
    speech.WaitPumping(60000);
    EXPECT_TRUE(ran);
    EXPECT_LT(timer.elapsed(), 10000);  // far below the minute: the abort ended the wait
    EXPECT_GE(timer.elapsed(), 25);     // but not before the first 30 ms step
}

TEST(RealClock, WaitPumpingWaitsMoreThanTheTimeGiven)
{
    GameVoice voice({}, {});
    Speech& speech = voice.speech();
    QElapsedTimer timer;
    timer.start();
    speech.WaitPumping(99);
    EXPECT_GE(timer.elapsed(), 99);
}

}  // namespace
