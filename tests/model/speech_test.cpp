#include "comm/model/speech.h"

#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using quorvel::AudioSink;
using quorvel::ClipDecoder;
using quorvel::DecodedClip;
using quorvel::Speech;
using quorvel::SpeechClock;

namespace {

using Log = std::vector<std::string>;

// A "clip" is the text "frames/rate/channels"; anything else does not decode.
class FakeDecoder : public ClipDecoder {
public:
    std::optional<DecodedClip> decode(QByteArrayView mp3) override
    {
        largest = std::max(largest, mp3.size());
        const QList<QByteArray> parts = mp3.toByteArray().split('/');
        if (parts.size() != 3)
            return std::nullopt;
        DecodedClip clip;
        clip.rate = parts[1].toInt();
        clip.channels = parts[2].toInt();
        clip.samples.assign(size_t(parts[0].toLongLong() * clip.channels), 1000);
        return clip;
    }
    qsizetype largest = 0;  // no view may reach past the clip block
};

class FakeSink : public AudioSink {
public:
    explicit FakeSink(Log& log) : log_(log) {}
    void play(const std::vector<std::int16_t>& samples, int rate, int channels) override
    {
        log_.push_back("play " + std::to_string(samples.size() / size_t(channels)) + "@" + std::to_string(rate));
    }
    void stop() override { log_.push_back("stop"); }

private:
    Log& log_;
};

// Time passes only when something sleeps.
class FakeClock : public SpeechClock {
public:
    explicit FakeClock(Log& log) : log_(log) {}
    void sleepMs(std::uint32_t ms) override
    {
        log_.push_back("sleep " + std::to_string(ms));
        now += ms;
    }
    std::uint32_t nowMs() override { return now; }
    void pumpEvents() override
    {
        ++pumps;
        log_.push_back("pump");
        if (onPump)
            onPump(pumps);
    }

    std::uint32_t now = 5000;
    int pumps = 0;
    std::function<void(int pump)> onPump;  // a handler that runs nested in the wait

private:
    Log& log_;
};

// Index and clip block built from (syllable, clip bytes) pairs, with the closing line.
std::pair<QStringList, QByteArray> MakeVoice(const std::vector<std::pair<QString, QByteArray>>& clips)
{
    QStringList index;
    QByteArray bytes;
    for (const auto& [syllable, clip] : clips) {
        index << syllable + "," + QString::number(bytes.size());
        bytes += clip;
    }
    index << "zzz-end," + QString::number(bytes.size());
    return {index, bytes};
}

class SpeechTest : public ::testing::Test {
protected:
    SpeechTest()
    {
        auto [index, clips] = MakeVoice({
            {"ni3", "300/1000/1"},
            {"hao3", "450/1000/1"},
            {"ma", "22051/44100/2"},  // 500.02 ms of stereo: waits 501 ms
            {"bad", "not an mp3"},
            {"empty", "0/1000/1"},
            {"far", ""},
        });
        index.last() = "zzz-end,999999";  // the clip of "far" would run past the clip block
        blockSize = clips.size();
        speech = std::make_unique<Speech>(index, clips, decoder, sink, clock);
        speech->SetSlotPronunciation([this](std::int32_t slot) {
            asked.push_back(slot);
            return pronunciations.value(slot);
        });
    }

    Log log;
    FakeDecoder decoder;
    FakeSink sink{log};
    FakeClock clock{log};
    std::unique_ptr<Speech> speech;
    qsizetype blockSize = 0;
    QMap<std::int32_t, QString> pronunciations;
    std::vector<std::int32_t> asked;
};

const Log kNi3{"play 300@1000", "sleep 300", "stop"};
const Log kHao3{"play 450@1000", "sleep 450", "stop"};
const Log kPause{"sleep 90"};

Log Join(std::initializer_list<Log> parts)
{
    Log all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(SpeechTest, SyllablesPlayInOrderWithAPauseAfterEachBlank)
{
    struct Case {
        const char* pronunciation;
        Log expected;
    };
    const Case cases[] = {
        {"ni3", kNi3},                                // one syllable: no pause
        {"ni3 hao3", Join({kNi3, kPause, kHao3})},    // the pause only between the two
        {"hao3 ni3 ", Join({kHao3, kPause, kNi3, kPause})},  // a trailing blank: a final pause
        {"ma", {"play 22051@44100", "sleep 501", "stop"}},  // the decoded length, rounded up
        {"xyz ni3", Join({kPause, kNi3})},           // no clip: silent, the pause stays
        {"bad ni3", Join({kPause, kNi3})},           // undecodable clip: skipped the same way
        {"far empty ni3", Join({kPause, kPause, kNi3})},  // outside the block, or no samples
        {"ni3  hao3", Join({kNi3, kPause, kPause, kHao3})},  // the empty syllable has no clip
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pronunciation);
        log.clear();
        pronunciations[7] = QString::fromUtf8(c.pronunciation);
        speech->SpeakSlot(7);
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(speech->PendingSpeech.isEmpty());
    }
    EXPECT_EQ(asked, std::vector<std::int32_t>(std::size(cases), 7));
    EXPECT_GT(decoder.largest, 0);
    EXPECT_LE(decoder.largest, blockSize);
}

TEST_F(SpeechTest, AbortStopsAfterThePauseAndKeepsTheRest)
{
    pronunciations[3] = "ni3 hao3 ma";
    speech->SpeechAbort = 1;  // raised by a click before the call
    speech->SpeakSlot(3);
    EXPECT_EQ(log, Join({kNi3, kPause}));  // the first syllable is still heard
    EXPECT_EQ(speech->PendingSpeech, "hao3 ma");

    // A negative slot goes on with what is left.
    log.clear();
    speech->SpeechAbort = 0;
    speech->SpeakSlot(-1);
    EXPECT_EQ(log, Join({kHao3, kPause, {"play 22051@44100", "sleep 501", "stop"}}));
    EXPECT_TRUE(speech->PendingSpeech.isEmpty());
    EXPECT_EQ(asked, std::vector<std::int32_t>{3});
}

TEST_F(SpeechTest, SlotReplacesTheLeftOverRest)
{
    pronunciations[1] = "ni3 hao3";
    pronunciations[2] = "hao3";
    speech->SpeechAbort = 1;
    speech->SpeakSlot(1);
    ASSERT_EQ(speech->PendingSpeech, "hao3");
    speech->SpeechAbort = 0;

    log.clear();
    speech->PendingSpeech = "ni3 ni3 ni3";  // whatever was pending, a slot's text replaces it
    speech->SpeakSlot(2);
    EXPECT_EQ(log, kHao3);
}

TEST_F(SpeechTest, NegativeSlotSpeaksPendingSpeechUnchanged)
{
    speech->SpeakSlot(-1);  // nothing pending: returns at once
    EXPECT_TRUE(log.empty());

    speech->PendingSpeech = "hao3";  // what the protocol window does
    speech->SpeakSlot(-1);
    EXPECT_EQ(log, kHao3);
    EXPECT_TRUE(asked.empty());
}

TEST_F(SpeechTest, WithoutPronunciationASlotIsSilent)
{
    Speech bare(QStringList{"ni3,0", "end,10"}, QByteArray("300/1000/1"), decoder, sink, clock);
    bare.PendingSpeech = "ni3";
    bare.SpeakSlot(0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(bare.PendingSpeech.isEmpty());
}

TEST_F(SpeechTest, WaitPumpingStepsUntilMoreThanTheTimeHasPassed)
{
    struct Case {
        const char* what;
        std::uint32_t wait;
        std::uint32_t start;
        int abortAtPump;  // 0: never; -1: already set on entry
        int steps;
    };
    const Case cases[] = {
        {"99 ms: the step at 120 ms ends it", 99, 5000, 0, 4},
        {"tick count wraps meanwhile", 99, 0xFFFFFFC0u, 0, 4},
        {"exactly 120 ms is not more than 120", 120, 5000, 0, 5},
        {"zero still takes one step", 0, 5000, 0, 1},
        {"a nested click aborts the wait", 10000, 5000, 2, 2},
        {"abort already raised: one step", 10000, 5000, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        clock.now = c.start;
        clock.pumps = 0;
        speech->SpeechAbort = c.abortAtPump < 0 ? 1 : 0;
        clock.onPump = [&](int pump) {
            if (pump == c.abortAtPump)
                speech->SpeechAbort = 1;
        };
        speech->WaitPumping(c.wait);
        Log expected;
        for (int i = 0; i < c.steps; ++i)
            expected.insert(expected.end(), {"sleep 30", "pump"});  // sleep first, then the events
        EXPECT_EQ(log, expected);
    }
}

}  // namespace
