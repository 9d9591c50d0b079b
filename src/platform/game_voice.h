#pragma once
// The game's voice: the container's index and clips spoken through libmpg123, SDL2 and the real
// clock. The main window owns one and calls SpeakSlot and WaitPumping on speech().
#include "comm/model/speech.h"
#include "platform/audio_output.h"
#include "platform/mp3_decoder.h"
#include "platform/real_clock.h"

#include <QByteArray>
#include <QStringList>

namespace quorvel::platform {

class GameVoice {
public:
    GameVoice(const QStringList& voiceIndex, const QByteArray& voiceClips)
        : speech_(voiceIndex, voiceClips, decoder_, output_, clock_)
    {
    }
    GameVoice(const GameVoice&) = delete;
    GameVoice& operator=(const GameVoice&) = delete;

    Speech& speech() { return speech_; }
    SdlAudioOutput& output() { return output_; }

private:
    // Declared before speech_, which keeps references to them.
    Mp3ClipDecoder decoder_;
    SdlAudioOutput output_;
    RealClock clock_;
    Speech speech_;
};

}  // namespace quorvel::platform
