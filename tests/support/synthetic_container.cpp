/*
 * Builds the synthetic container's default texts and voice data. Inflated lays every field into a
 * zero-filled buffer at the layout's fixed offsets, and Compress packs that buffer with zlib so
 * WriteTo can put it on disk. Inflated throws when a field outgrows its block; shorter fields stay
 * padded with zeros.
 */
#include "synthetic_container.h"

#include "core/content/container_layout.h"

#include <QFile>
#include <zlib.h>

#include <stdexcept>

using namespace quorvel::container;

// The header's extern declaration gives this const external linkage.
const std::array<const char*, 4> kSyntheticSyllables{"zhong1", "zhongguo2", "wen2", "de5"};

SyntheticContainer::SyntheticContainer()
{
    // Characters run on from one level into the next, so no character appears in two levels.
    char16_t next = 0x4E00;
    for (int size : kLevelSizes) {
        QString line;
        for (int i = 0; i < size; ++i)
            line.append(QChar(next++));
        levelChars.append(line);
    }
    for (int k = 1; k <= kCharacterCount; ++k) {
        meanings.append(QStringLiteral("meaning %1").arg(k));
        // Character k takes syllable k % 4, so character 1 gets zhongguo2 and character 4 gets
        // zhong1.
        pinyin.append(QString::fromLatin1(kSyntheticSyllables[k % kSyntheticSyllables.size()]));
    }
    int offset = 0;
    for (const char* syllable : kSyntheticSyllables) {
        // Each line gives a syllable and where its clip starts in voiceClips. The clips are 11,
        // 14, 9 and 8 bytes, so the lines are zhong1,0, zhongguo2,11, wen2,25 and de5,34.
        voiceIndex.append(QStringLiteral("%1,%2").arg(QLatin1String(syllable)).arg(offset));
        const QByteArray clip = QByteArray("clip:") + syllable;
        voiceClips.append(clip);
        offset += clip.size();
    }
    // The closing line marks the end of the last clip, here 42.
    voiceIndex.append(QStringLiteral("~end,%1").arg(offset));
}

QByteArray SyntheticContainer::Utf16Block(const QStringList& lines)
{
    QByteArray out("\xFF\xFE", 2);
    for (const QString& line : lines) {
        // Every line, the last included, ends in CR LF; an empty list yields only the mark.
        const QString withBreak = line + QStringLiteral("\r\n");
        for (QChar c : withBreak) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
    }
    return out;
}

QByteArray SyntheticContainer::Utf8Block(const QStringList& lines)
{
    QByteArray out("\xEF\xBB\xBF", 3);
    for (const QString& line : lines)
        out.append(line.toUtf8()).append('\n');
    return out;
}

namespace {
void Place(QByteArray& whole, qsizetype offset, qsizetype size, const QByteArray& bytes, const char* what)
{
    if (bytes.size() > size)
        throw std::runtime_error(std::string("synthetic container: block too large: ") + what);
    // The whole buffer starts zeroed, so the bytes between the end of the field and the end of its
    // block stay zero.
    std::copy(bytes.begin(), bytes.end(), whole.begin() + offset);
}
}  // namespace

QByteArray SyntheticContainer::Inflated() const
{
    QByteArray whole(kInflatedSize, '\0');
    for (const Picture& p : kPictures)
        Place(whole, p.offset, p.size, pictures[p.number - 1], p.what);
    Place(whole, kBlocks[kLevelCharsBlock].offset, kBlocks[kLevelCharsBlock].size, Utf16Block(levelChars), "levels");
    Place(whole, kBlocks[kMeaningsBlock].offset, kBlocks[kMeaningsBlock].size, Utf8Block(meanings), "meanings");
    Place(whole, kBlocks[kPinyinBlock].offset, kBlocks[kPinyinBlock].size, Utf8Block(pinyin), "pinyin");
    Place(whole, kBlocks[kVoiceIndexBlock].offset, kBlocks[kVoiceIndexBlock].size, Utf8Block(voiceIndex), "voice index");
    Place(whole, kBlocks[kVoiceClipsBlock].offset, kBlocks[kVoiceClipsBlock].size, voiceClips, "clips");
    for (int i = 0; i < kFontCount; ++i)
        Place(whole, kBlocks[kFirstFontBlock + i].offset, kBlocks[kFirstFontBlock + i].size, fonts[i], "font");
    return whole;
}

QByteArray SyntheticContainer::Compress(const QByteArray& inflated)
{
    // compressBound gives the worst-case size. compress2 at level 1 writes the real size back, and
    // the buffer is cut to that size.
    uLongf size = compressBound(uLong(inflated.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(inflated.constData()),
                  uLong(inflated.size()), 1) != Z_OK)
        throw std::runtime_error("synthetic container: compress failed");
    out.resize(qsizetype(size));
    return out;
}

bool SyntheticContainer::WriteTo(const QString& path) const
{
    QFile file(path);
    // False when the file cannot be opened, written or flushed.
    return file.open(QIODevice::WriteOnly) && file.write(Compressed()) >= 0 && file.flush();
}
