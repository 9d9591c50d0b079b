#pragma once
// Speaking characters syllable by syllable from the voice clips, and the message-pumping wait of
// the right-click peek. Speaking blocks the caller for each clip's real duration plus a 90 ms
// pause after every syllable that a blank follows; it never handles window events itself.
#include "comm/model/voice_ports.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace quorvel {

class Speech {
public:
    static constexpr std::uint32_t kSyllablePauseMs = 90;
    static constexpr std::uint32_t kPumpStepMs = 30;

    // The index and the clip block are shared copies (the container's lists never change); the
    // decoder, the sink and the clock must outlive this object.
    Speech(QStringList voiceIndex, QByteArray voiceClips, ClipDecoder& decoder, AudioSink& sink,
           SpeechClock& clock);

    // Tells SpeakSlot what a slot is spoken as (see SlotPronunciation in voice_index.h). Without
    // it a slot of 0 or above is spoken as an empty text, that is not at all.
    void SetSlotPronunciation(std::function<QString(std::int32_t slot)> pronunciation);

    // Slot 0 or above: its pronunciation replaces PendingSpeech. A negative slot speaks
    // PendingSpeech as the caller left it. Returns after the last syllable, or after the pause
    // that follows a syllable once SpeechAbort is non-zero; the rest then stays in PendingSpeech.
    void SpeakSlot(std::int32_t slot);

    // Waits at least `milliseconds` in steps of 30 ms, handling window events after each step;
    // returns after the first step at which SpeechAbort is non-zero.
    void WaitPumping(std::uint32_t milliseconds);

    // The unspoken rest of the current pronunciation; callers may fill it and call SpeakSlot(-1).
    QString PendingSpeech;
    // Non-zero: speaking stops after the syllable being played, WaitPumping returns early.
    std::uint8_t SpeechAbort = 0;

private:
    // Plays the syllable's clip and blocks for its duration. A syllable without an index line,
    // with a range outside the clip block, or with a clip that does not decode stays silent.
    void PlaySyllable(const QString& syllable);

    QStringList voiceIndex_;
    QByteArray voiceClips_;
    ClipDecoder& decoder_;
    AudioSink& sink_;
    SpeechClock& clock_;
    std::function<QString(std::int32_t)> pronunciation_;
};

}  // namespace quorvel
