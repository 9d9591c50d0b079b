/*
 * Plays a pronunciation text as a row of voice clips. SpeakSlot takes syllables off PendingSpeech
 * one by one and hands each to PlaySyllable. PlaySyllable looks the syllable up in the voice
 * index, decodes that byte range of the clip block and blocks on the clock while the sink plays
 * it. All timing goes through SpeechClock, and event handling happens only in WaitPumping.
 */
#include "comm/model/speech.h"

#include "comm/model/voice_index.h"

namespace quorvel {

Speech::Speech(QStringList voiceIndex, QByteArray voiceClips, ClipDecoder& decoder, AudioSink& sink,
               SpeechClock& clock)
    : voiceIndex_(std::move(voiceIndex)),
      voiceClips_(std::move(voiceClips)),
      decoder_(decoder),
      sink_(sink),
      clock_(clock)
{
}

void Speech::SetSlotPronunciation(std::function<QString(std::int32_t slot)> pronunciation)
{
    pronunciation_ = std::move(pronunciation);
}

void Speech::SpeakSlot(std::int32_t slot)
{
    if (slot >= 0)
        PendingSpeech = pronunciation_ ? pronunciation_(slot) : QString();
    while (!PendingSpeech.isEmpty()) {
        // The loop stops when PendingSpeech runs empty or when a syllable is marked last.
        // Returning at taken.last comes before the pause, so the final syllable is never followed
        // by one.
        const TakenSyllable taken = TakeSyllable(PendingSpeech);
        PlaySyllable(taken.syllable);
        if (taken.last)
            return;
        clock_.sleepMs(kSyllablePauseMs);
        // Checked only after the pause: an abort that was raised before the call still lets the
        // first syllable be heard.
        if (SpeechAbort != 0)
            return;
    }
}

void Speech::PlaySyllable(const QString& syllable)
{
    const auto range = FindVoiceClip(voiceIndex_, syllable);
    // The end is checked against the clip block before the view is built, so the view never
    // reaches past voiceClips_.
    if (!range || range->end > voiceClips_.size() || range->Size() <= 0)
        return;
    const QByteArrayView bytes(voiceClips_.constData() + range->start, range->Size());
    const auto clip = decoder_.decode(bytes);
    if (!clip || clip->DurationMs() == 0)
        return;
    sink_.play(clip->samples, clip->rate, clip->channels);
    // Sleeping the clip's duration before stop lets the whole clip sound.
    clock_.sleepMs(clip->DurationMs());
    sink_.stop();
}

void Speech::WaitPumping(std::uint32_t milliseconds)
{
    const std::uint32_t started = clock_.nowMs();
    do {
        // The step runs before the check, so even a zero wait or a pending abort costs one 30 ms
        // step and one round of events.
        clock_.sleepMs(kPumpStepMs);
        clock_.pumpEvents();
        // Unsigned difference: a tick count that wraps meanwhile still measures right.
    } while (SpeechAbort == 0 && std::uint32_t(clock_.nowMs() - started) <= milliseconds);
}

}  // namespace quorvel
