#pragma once
// A small container of the exact layout, built in memory in milliseconds: known short texts,
// padded blocks. Tests change the fields they care about before building.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

struct SyntheticContainer {
    SyntheticContainer();

    QStringList levelChars;               // six lines; default 178..924 distinct characters from U+4E00
    QStringList meanings;                 // 2632 lines "meaning 1" ...
    QStringList pinyin;                   // 2632 lines, syllables from `syllables`
    QStringList voiceIndex;               // "syllable,offset" lines and the closing line
    QByteArray voiceClips;                // the clip bytes (padded to the block size)
    std::array<QByteArray, 17> pictures;  // each padded to its slot in the image block
    std::array<QByteArray, 4> fonts;      // each padded to its block

    // Encodes a text block: UTF-16 LE with mark and CR LF for the characters, UTF-8 with mark and
    // LF for the others, as the real container does.
    static QByteArray Utf16Block(const QStringList& lines);
    static QByteArray Utf8Block(const QStringList& lines);

    QByteArray Inflated() const;            // exactly 24998354 bytes unless a test damages it
    static QByteArray Compress(const QByteArray& inflated);
    QByteArray Compressed() const { return Compress(Inflated()); }
    bool WriteTo(const QString& path) const;
};

// The syllables the default pinyin lines use, each with a clip of a few bytes.
extern const std::array<const char*, 4> kSyntheticSyllables;
