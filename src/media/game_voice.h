#pragma once
// The game's voice: the container's index and clips said through libmpg123, SDL2 and a timer on
// the Qt event loop. The main window owns one (once the container is loaded) and calls Say and Cut
// on speech(). The audio device is opened on the first clip, not here: a game that never speaks
// never touches the sound system.
#include "media/speech.h"
#include "media/speech_timer.h"
#include "platform/audio_output.h"
#include "platform/mp3_decoder.h"

#include <QByteArray>
#include <QStringList>

namespace quorvel::platform {

class GameVoice {
public:
    GameVoice(const QStringList& voiceIndex, const QByteArray& voiceClips)
        : speech_(voiceIndex, voiceClips, decoder_, output_, timer_)
    {
    }
    GameVoice(const GameVoice&) = delete;
    GameVoice& operator=(const GameVoice&) = delete;

    Speech& speech() { return speech_; }
    SdlAudioOutput& output() { return output_; }

private:
    // Declared before speech_, which keeps references to them and cuts itself on destruction.
    Mp3ClipDecoder decoder_;
    SdlAudioOutput output_;
    EventLoopTimer timer_;
    Speech speech_;
};

}  // namespace quorvel::platform
