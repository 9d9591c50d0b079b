#pragma once
// Pinyin coloured by tone: each syllable of a pinyin text in the colour of its tone, the way most
// learners know it (first tone red, second orange, third green, fourth blue, neutral grey).
#include <QString>
#include <QVector>
#include <cstdint>

namespace quorvel {

// 1..4, or 0 for the neutral tone (a syllable without a tone mark).
using Tone = std::int32_t;

// The tone of one syllable, read from the mark on a e o i u ü (precomposed, or a combining mark
// after the vowel); no mark is the neutral tone.
Tone ToneOfSyllable(const QString& syllable);

struct ToneRgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    bool operator==(const ToneRgb&) const = default;
};

// The colour of a tone as drawn on a light ground (the panel's cells, light backgrounds) and on a
// dark one; both keep 4.5:1 against the grounds they are meant for.
ToneRgb ToneColour(Tone tone, bool darkGround);

// The plate drawn behind coloured pinyin that lies over a board background, so the colours keep
// their contrast on every one of the backgrounds: near black under the dark-ground colours, near
// white under the light-ground ones.
ToneRgb ToneGround(bool darkGround);

// A piece of a pinyin text in one colour. Letters of a syllable carry its tone; whatever lies
// between syllables (blanks, commas, slashes) is a run of its own with `syllable` false.
struct ToneRun {
    QString text;
    Tone tone = 0;
    bool syllable = false;
    bool operator==(const ToneRun&) const = default;
};

// Splits `pinyin` at every character that is no Latin letter (and at the apostrophe of xī'ān), so
// "nǚ'ér, hǎo" gives nǚ | ' | ér | ", " | hǎo. A syllable written together with the next one
// ("péngyou") is read by its first mark as one tone. Joining the runs' texts gives `pinyin` back.
QVector<ToneRun> ToneRuns(const QString& pinyin);

// The runs as rich text for labels and tooltips: each syllable in a <span> of its colour, the
// text escaped; with `plate` the whole on ToneGround. Without colours the text comes back escaped
// only.
QString ToneColouredHtml(const QString& pinyin, bool darkGround, bool colours = true, bool plate = false);

}  // namespace quorvel
