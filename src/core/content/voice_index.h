#pragma once
// The voice index: which bytes of the clip block hold a syllable, and which syllables a
// pronunciation text consists of.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace quorvel {

// Bytes [start, end) of the clip block.
struct ClipRange {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t Size() const { return end - start; }
    friend bool operator==(const ClipRange&, const ClipRange&) = default;
};

// The clip of `syllable`: the first line that begins with the syllable and a comma gives the
// start, the line after it the end. Nothing when no line has the key, when the line is the last
// one, or when either offset is not a plain decimal number or the end lies before the start: a
// broken index line is skipped like a missing syllable rather than ending the caller.
std::optional<ClipRange> FindVoiceClip(const QStringList& voiceIndex, const QString& syllable);

// One syllable taken from the front of a pronunciation text. `last` tells that no blank
// followed it (the text is now empty); otherwise the text lost the syllable and its blank.
struct TakenSyllable {
    QString syllable;
    bool last = false;
};
TakenSyllable TakeSyllable(QString& pending);

// The syllables a text is spoken as, split at single blanks: two blanks in a row give an empty
// syllable, a blank at the end gives none.
QStringList SpokenSyllables(QString text);

// What a slot is spoken as. While "Traditional" is checked the face hint holds the character and
// the pinyin lives in SlotPinyin; otherwise the face hint is the pinyin.
inline QString SlotPronunciation(bool traditional, const QString& slotPinyin, const QString& faceHint)
{
    return traditional ? slotPinyin : faceHint;
}

}  // namespace quorvel
