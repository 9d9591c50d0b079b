#include "media/speech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using quorvel::AudioSink;
using quorvel::ClipDecoder;
using quorvel::DecodedClip;
using quorvel::Speech;
using quorvel::SpeechTimer;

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

// Time moves only through RunUntil; a call is due at the time it was started plus its delay.
class FakeTimer : public SpeechTimer {
public:
    void start(std::uint32_t ms, std::function<void()> due) override
    {
        dueAt_ = now + ms;
        due_ = std::move(due);
    }
    void stop() override { due_ = nullptr; }

    // Runs every call that falls due up to `until`, in order, then stands at `until`.
    void RunUntil(std::uint32_t until)
    {
        while (due_ && dueAt_ <= until) {
            now = dueAt_;
            std::exchange(due_, nullptr)();
        }
        now = until;
    }
    bool Pending() const { return bool(due_); }

    std::uint32_t now = 0;

private:
    std::uint32_t dueAt_ = 0;
    std::function<void()> due_;
};

// Writes each event with the fake time it happened at.
class FakeSink : public AudioSink {
public:
    FakeSink(Log& log, const FakeTimer& timer) : log_(log), timer_(timer) {}
    void play(const std::vector<std::int16_t>& samples, int rate, int channels) override
    {
        log_.push_back(std::to_string(timer_.now) + " play " + std::to_string(samples.size() / size_t(channels)) +
                       "@" + std::to_string(rate));
    }
    void stop() override { log_.push_back(std::to_string(timer_.now) + " stop"); }

private:
    Log& log_;
    const FakeTimer& timer_;
};

constexpr std::uint32_t kLongAfter = 100000;
// A cut or a new text in the same handler that called Say, before the event loop had a turn.
constexpr std::optional<std::uint32_t> kSameHandler;

class SpeechTest : public ::testing::Test {
protected:
    SpeechTest()
    {
        QStringList index;
        QByteArray clips;
        const std::pair<QString, QByteArray> voice[] = {
            {"ni3", "300/1000/1"},
            {"hao3", "450/1000/1"},
            {"ma", "22051/44100/2"},  // 500.02 ms of stereo: plays 501 ms
            {"bad", "not an mp3"},
            {"empty", "0/1000/1"},
            {"far", ""},
        };
        for (const auto& [syllable, clip] : voice) {
            index << syllable + "," + QString::number(clips.size());
            clips += clip;
        }
        index << "zzz-end,999999";  // the clip of "far" would run past the clip block
        blockSize = clips.size();
        speech = MakeSpeech(index, clips);
    }

    std::unique_ptr<Speech> MakeSpeech(const QStringList& index, const QByteArray& clips)
    {
        auto made = std::make_unique<Speech>(index, clips, decoder, sink, timer);
        QObject::connect(made.get(), &Speech::finished,
                         [this] { log.push_back(std::to_string(timer.now) + " finished"); });
        return made;
    }

    Log log;
    FakeDecoder decoder;
    FakeTimer timer;
    FakeSink sink{log, timer};
    std::unique_ptr<Speech> speech;
    qsizetype blockSize = 0;
};

TEST_F(SpeechTest, SyllablesPlayForTheirDurationWithAPauseAfterEachBlank)
{
    struct Case {
        const char* syllables;
        Log expected;
    };
    const Case cases[] = {
        {"ni3", {"0 play 300@1000", "300 stop", "300 finished"}},  // one syllable: no pause
        {"ni3 hao3", {"0 play 300@1000", "300 stop", "390 play 450@1000", "840 stop", "840 finished"}},
        // A trailing blank: a final pause before the end.
        {"hao3 ni3 ", {"0 play 450@1000", "450 stop", "540 play 300@1000", "840 stop", "930 finished"}},
        {"ma", {"0 play 22051@44100", "501 stop", "501 finished"}},  // the decoded length, rounded up
        // No clip, an undecodable one, one outside the block, one without samples: silent, and
        // the pause after each stays.
        {"xyz ni3", {"90 play 300@1000", "390 stop", "390 finished"}},
        {"bad ni3", {"90 play 300@1000", "390 stop", "390 finished"}},
        {"far empty ni3", {"180 play 300@1000", "480 stop", "480 finished"}},
        {"ni3 xyz", {"0 play 300@1000", "300 stop", "390 finished"}},
        // Two blanks: an empty syllable between, which has no clip.
        {"ni3  hao3", {"0 play 300@1000", "300 stop", "480 play 450@1000", "930 stop", "930 finished"}},
        {"xyz", {"0 finished"}},
        {"", {"0 finished"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.syllables);
        log.clear();
        timer.now = 0;
        speech->Say(QString::fromUtf8(c.syllables));
        // Say only arranges the first step: nothing is played or waited for inside it.
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(speech->Speaking());
        timer.RunUntil(kLongAfter);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(speech->Speaking());
        EXPECT_FALSE(timer.Pending());
    }
    EXPECT_GT(decoder.largest, 0);
    EXPECT_LE(decoder.largest, blockSize);
}

TEST_F(SpeechTest, CutStopsTheSoundAtOnceAndNothingMorePlays)
{
    struct Case {
        const char* what;
        std::optional<std::uint32_t> cutAt;
        Log expected;
    };
    const Case cases[] = {
        {"before the first syllable started", kSameHandler, {}},
        {"during the first clip", 100, {"0 play 300@1000", "100 stop"}},
        {"during the pause", 350, {"0 play 300@1000", "300 stop"}},  // the output is already quiet
        {"during the second clip", 500, {"0 play 300@1000", "300 stop", "390 play 450@1000", "500 stop"}},
        {"after the end", 5000, {"0 play 300@1000", "300 stop", "390 play 450@1000", "840 stop", "840 finished"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        timer.now = 0;
        speech->Say("ni3 hao3");
        if (c.cutAt)
            timer.RunUntil(*c.cutAt);
        speech->Cut();
        EXPECT_FALSE(speech->Speaking());
        timer.RunUntil(kLongAfter);
        EXPECT_EQ(log, c.expected);  // and no "finished" for a cut utterance
    }
}

TEST_F(SpeechTest, SayingAgainCutsWhatIsBeingSaid)
{
    struct Case {
        const char* what;
        std::optional<std::uint32_t> sayAgainAt;
        Log expected;
    };
    const Case cases[] = {
        {"during a clip", 100, {"0 play 300@1000", "100 stop", "100 play 22051@44100", "601 stop", "601 finished"}},
        {"during the pause", 350, {"0 play 300@1000", "300 stop", "350 play 22051@44100", "851 stop", "851 finished"}},
        {"in the same handler", kSameHandler, {"0 play 22051@44100", "501 stop", "501 finished"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        timer.now = 0;
        speech->Say("ni3 hao3");
        if (c.sayAgainAt)
            timer.RunUntil(*c.sayAgainAt);
        speech->Say("ma");
        timer.RunUntil(kLongAfter);
        EXPECT_EQ(log, c.expected);  // hao3 is never heard, and only the second utterance finishes
    }
}

TEST_F(SpeechTest, AFinishedHandlerMaySayTheNextText)
{
    // What a demonstration does: the next character once the last one has been said.
    int rounds = 0;
    QObject::connect(speech.get(), &Speech::finished, [&] {
        if (++rounds < 3)
            speech->Say("ni3");
    });
    speech->Say("hao3");
    timer.RunUntil(600);
    EXPECT_TRUE(speech->Speaking());  // the second round, started from inside the first's end
    timer.RunUntil(kLongAfter);
    const Log expected{"0 play 450@1000", "450 stop", "450 finished", "450 play 300@1000", "750 stop",
                       "750 finished", "750 play 300@1000", "1050 stop", "1050 finished"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(speech->Speaking());
}

TEST_F(SpeechTest, DestroyingWhileSpeakingStopsTheSoundAndLeavesNoCallBehind)
{
    speech->Say("ni3 hao3");
    timer.RunUntil(100);
    speech.reset();
    EXPECT_EQ(log, (Log{"0 play 300@1000", "100 stop"}));
    // A call left in the timer would run on a destroyed object.
    EXPECT_FALSE(timer.Pending());
}

TEST_F(SpeechTest, AnIndexWithoutClipsSaysNothingButStillFinishes)
{
    speech = MakeSpeech({}, {});
    speech->Say("ni3 hao3");
    timer.RunUntil(kLongAfter);
    EXPECT_EQ(log, (Log{"90 finished"}));
    EXPECT_EQ(decoder.largest, 0);
}

}  // namespace
