#include "media/speech.h"

#include "core/content/voice_index.h"

namespace quorvel {

Speech::Speech(QStringList voiceIndex, QByteArray voiceClips, ClipDecoder& decoder, AudioSink& sink,
               SpeechTimer& timer, QObject* parent)
    : QObject(parent),
      voiceIndex_(std::move(voiceIndex)),
      voiceClips_(std::move(voiceClips)),
      decoder_(decoder),
      sink_(sink),
      timer_(timer)
{
}

Speech::~Speech()
{
    // The timer outlives us and must not call back into a dead object.
    Cut();
}

void Speech::Say(const QString& syllables)
{
    Cut();
    rest_ = syllables;
    speaking_ = true;
    // Not started here: finding and decoding the clip takes milliseconds the click handler that
    // asked should not wait for.
    timer_.start(0, [this] { SpeakNext(); });
}

void Speech::Cut()
{
    if (!speaking_)
        return;
    timer_.stop();
    if (clipPlaying_)
        sink_.stop();
    clipPlaying_ = false;
    rest_.clear();
    speaking_ = false;
}

void Speech::SpeakNext()
{
    if (rest_.isEmpty()) {
        Finish();
        return;
    }
    const TakenSyllable taken = TakeSyllable(rest_);
    const std::uint32_t playsMs = PlayClip(taken.syllable);
    if (playsMs == 0) {
        AfterSyllable(taken.last);
        return;
    }
    clipPlaying_ = true;
    timer_.start(playsMs, [this, last = taken.last] {
        sink_.stop();
        clipPlaying_ = false;
        AfterSyllable(last);
    });
}

void Speech::AfterSyllable(bool last)
{
    if (last)
        Finish();
    else
        timer_.start(kSyllablePauseMs, [this] { SpeakNext(); });
}

std::uint32_t Speech::PlayClip(const QString& syllable)
{
    // A syllable without a clip, with a clip outside the block or one that does not decode stays
    // silent; the rest is still said.
    const auto range = FindVoiceClip(voiceIndex_, syllable);
    if (!range || range->end > voiceClips_.size() || range->Size() <= 0)
        return 0;
    const QByteArrayView bytes(voiceClips_.constData() + range->start, range->Size());
    const auto clip = decoder_.decode(bytes);
    if (!clip || clip->DurationMs() == 0)
        return 0;
    sink_.play(clip->samples, clip->rate, clip->channels);
    return clip->DurationMs();
}

void Speech::Finish()
{
    speaking_ = false;
    emit finished();
}

}  // namespace quorvel
