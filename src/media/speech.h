#pragma once
// Speaking a pronunciation syllable by syllable from the voice clips, without holding up the
// caller: each syllable's clip is handed to the audio output and the next step waits on a timer.
// A syllable plays for its clip's real duration; a syllable that a blank follows is followed by a
// 90 ms pause.
#include "core/content/voice_ports.h"
#include "media/speech_timer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quorvel {

class Speech : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t kSyllablePauseMs = 90;

    // The index and the clip block are shared copies (the container's lists never change); the
    // decoder, the sink and the timer must outlive this object.
    Speech(QStringList voiceIndex, QByteArray voiceClips, ClipDecoder& decoder, AudioSink& sink,
           SpeechTimer& timer, QObject* parent = nullptr);
    ~Speech() override;

    // Cuts whatever is being said and says `syllables` (pinyin separated by single blanks, see
    // SlotPronunciation). Returns at once; the first syllable starts as soon as control is back
    // in the event loop. An empty text says nothing and finishes right away.
    void Say(const QString& syllables);
    // Stops the output at once and drops the unspoken rest; `finished` is not emitted for a cut
    // utterance. Nothing happens while nothing is being said.
    void Cut();
    // From Say until the utterance finishes or is cut.
    bool Speaking() const { return speaking_; }

signals:
    // The last syllable (and the pause a trailing blank asks for) is over. Emitted from the event
    // loop, never from inside Say; a handler may Say again.
    void finished();

private:
    // Takes the next syllable from the rest and starts its clip, or finishes when none is left.
    void SpeakNext();
    // The syllable's clip is over (or was silent): pause before the next one, or finish.
    void AfterSyllable(bool last);
    // Starts the syllable's clip and returns how long it plays; 0 when it stays silent.
    std::uint32_t PlayClip(const QString& syllable);
    void Finish();

    QStringList voiceIndex_;
    QByteArray voiceClips_;
    ClipDecoder& decoder_;
    AudioSink& sink_;
    SpeechTimer& timer_;
    QString rest_;  // the syllables not taken yet
    bool speaking_ = false;
    bool clipPlaying_ = false;  // the sink holds a clip that is not over yet
};

}  // namespace quorvel
