/*
 * Encodes and decodes the record file laid out in the header. SerialiseRecord writes the text
 * section, the fixed fields and an optional best time, scrambles all of it and then appends the
 * length field in clear. Reading is split into two steps: ReadRecordFront checks sizes and fields
 * and leaves the unscrambled bytes and a read position in an OpenRecord; ReadRecordSettings
 * continues from that position and releases it. The two steps must run in that order on the same
 * OpenRecord.
 */
#include "core/record/record_file.h"

#include "core/content/text_decoding.h"
#include "core/record/record_reading.h"

#include <QtEndian>
#include <cstring>

namespace quorvel {

namespace {

constexpr qsizetype kLengthFieldBytes = 4;
constexpr qsizetype kCountersBytes = 8;
constexpr qsizetype kFrontFixedBytes = kDayStatsBytes + kCountersBytes + kLevelCount;  // after the text
constexpr qsizetype kSettingsBytes = kSettingCount + kLevelCount;

// Compiles only while these parts add up to kRecordFixedBytes, so changing any field's width also
// requires changing that constant.
static_assert(kFrontFixedBytes + kSettingsBytes + kLengthFieldBytes == kRecordFixedBytes);

void AppendInt32(QByteArray& out, std::int32_t value)
{
    char bytes[4];
    // The bytes come out low byte first whatever the host's byte order.
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void AppendDouble(QByteArray& out, double value)
{
    std::uint64_t bits;
    // The double's bit pattern is copied into an integer so it can be byte-ordered like one;
    // memcpy avoids reading one type through another.
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

void AppendUtf16(QByteArray& out, const QString& text)
{
    // Each UTF-16 code unit is written low byte first with no byte-order mark; a surrogate pair is
    // written as two units.
    for (QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
}

std::int32_t Int32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + at);
}

double DoubleAt(const QByteArray& bytes, qsizetype at)
{
    const auto bits = qFromLittleEndian<std::uint64_t>(bytes.constData() + at);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

void RecordScramble(char* data, qsizetype size)
{
    std::uint8_t key = kRecordScrambleStart;
    for (qsizetype i = 0; i < size; ++i) {
        data[i] = static_cast<char>(static_cast<std::uint8_t>(data[i]) ^ key);
        // The uint8_t cast wraps the key modulo 256.
        key = static_cast<std::uint8_t>(key + kRecordScrambleStep);
    }
}

LevelLengths LevelLengthsOf(const QStringList& levelChars)
{
    // Levels beyond the list keep length 0, which IsLevelComplete never treats as complete.
    LevelLengths lengths{};
    for (int n = 0; n < kLevelCount && n < levelChars.size(); ++n)
        lengths[n] = static_cast<int>(levelChars[n].size());
    return lengths;
}

bool IsLevelComplete(const RecordState& record, int level, const LevelLengths& levelLengths)
{
    if (level < 0 || level >= kLevelCount || level >= record.LearnedChars.size())
        return false;
    return levelLengths[level] > 0 && record.LearnedChars[level].size() == levelLengths[level];
}

QByteArray SerialiseRecord(const RecordState& record, const LevelLengths& levelLengths)
{
    QByteArray out;
    out.reserve(kRecordFixedBytes + 2 * kBestTimeChars + 64);
    // The FF FE byte-order mark tells decoders the text is UTF-16 LE.
    out.append("\xFF\xFE", 2);
    for (int n = 0; n < kLevelCount; ++n) {
        AppendUtf16(out, n < record.LearnedChars.size() ? record.LearnedChars[n] : QString());
        out.append("\r\0\n\0", 4);
    }
    // L includes the mark and all six terminated lines; it is measured before the binary fields
    // are appended.
    const qsizetype textLength = out.size();

    for (const LevelDays& level : record.DayStats)
        for (const DayRecord& day : level) {
            AppendInt32(out, day.count);
            // Padding is written back as it was read, so every 16-byte entry survives a read and
            // save unchanged.
            AppendInt32(out, day.padding);
            AppendDouble(out, day.date);
        }
    AppendInt32(out, record.Rounds);
    AppendInt32(out, record.Fulfilments);
    for (int n = 0; n < kLevelCount; ++n)
        out.append(record.LevelDone[n] || IsLevelComplete(record, n, levelLengths) ? '\1' : '\0');
    for (bool checked : record.Settings)
        out.append(checked ? '\1' : '\0');
    for (bool checked : record.LevelChecked)
        out.append(checked ? '\1' : '\0');
    // The placeholder shown while there is no best time is shorter than this, so such a record
    // stays at L + 2911 bytes.
    if (record.BestTimeText.size() > 9)
        AppendUtf16(out, record.BestTimeText);

    // The length field is appended after scrambling, so a reader can find L before it unscrambles
    // anything.
    RecordScramble(out.data(), out.size());
    AppendInt32(out, static_cast<std::int32_t>(textLength));
    return out;
}

RecordCheck ReadRecordFront(const QByteArray& file, const LevelLengths& levelLengths,
                            RecordState& record, OpenRecord& open)
{
    // Both outputs are reset on every failure, so a caller never receives half-read fields.
    auto corrupt = [&](const QString& why) {
        record = RecordState{};
        open = OpenRecord{};
        return RecordCheck::Corrupt(why);
    };
    const qsizetype size = file.size();
    if (size < kLengthFieldBytes)
        return corrupt(QStringLiteral("the file is %1 bytes long, too short for its length field").arg(size));
    if (size > MaxRecordBytes(levelLengths))
        return corrupt(QStringLiteral("the file is %1 bytes long, more than any record (%2 bytes)")
                           .arg(size)
                           .arg(MaxRecordBytes(levelLengths)));
    // The length comes from the last four bytes, which were never scrambled.
    const std::int32_t textLength = Int32At(file, size - kLengthFieldBytes);
    if (textLength < 0 || textLength > size)
        return corrupt(QStringLiteral("its length field holds %1, outside 0..%2").arg(textLength).arg(size));
    // The body after the text must hold the 2907 fixed bytes; for example, a 3000-byte file with L
    // = 100 leaves 2896 and is rejected.
    if (size - kLengthFieldBytes - textLength < kFrontFixedBytes + kSettingsBytes)
        return corrupt(QStringLiteral("the file ends before its fields: %1 bytes with a text section of %2")
                           .arg(size)
                           .arg(textLength));

    // A copy is unscrambled so the caller's buffer stays as read; the trailing length field is
    // left out of the key stream, matching the writer.
    QByteArray bytes = file;
    RecordScramble(bytes.data(), size - kLengthFieldBytes);

    QStringList lines = DecodeLines(bytes.left(textLength));
    if (lines.size() < kLevelCount)
        return corrupt(QStringLiteral("its text section holds %1 lines instead of six").arg(lines.size()));
    // Lines after the sixth are dropped.
    lines = lines.mid(0, kLevelCount);
    qsizetype characters = 0;
    for (const QString& line : lines)
        characters += line.size();
    if (characters > MaxRecordCharacters(levelLengths))
        return corrupt(QStringLiteral("its text holds %1 characters, more than any record").arg(characters));

    // The binary fields begin directly after the text section.
    qsizetype at = textLength;
    DayStatsBlock dayStats{};
    for (LevelDays& level : dayStats)
        for (DayRecord& day : level) {
            day.count = Int32At(bytes, at);
            day.padding = Int32At(bytes, at + 4);
            day.date = DoubleAt(bytes, at + 8);
            at += sizeof(DayRecord);
        }
    const std::int32_t rounds = Int32At(bytes, at);
    if (rounds < 0 || rounds > kMaxRounds)
        return corrupt(QStringLiteral("its rounds counter holds %1, outside 0..%2").arg(rounds).arg(kMaxRounds));
    const LevelDays& hsk1 = dayStats[0];
    // Only the first and the last HSK1 entries are range-checked; the other entries and levels are
    // accepted as they are.
    for (int entry : {0, kDaysKept - 1})
        if (hsk1[entry].count > kMaxLearnedCount)
            return corrupt(QStringLiteral("HSK1 day entry %1 counts %2 characters, more than %3")
                               .arg(entry)
                               .arg(hsk1[entry].count)
                               .arg(kMaxLearnedCount));

    // Fields are stored only after every check has passed, so the corrupt path never leaves a mix
    // of file values and defaults.
    record.LearnedChars = lines;
    record.DayStats = dayStats;
    record.Rounds = rounds;
    record.Fulfilments = Int32At(bytes, at + 4);
    at += kCountersBytes;
    for (int n = 0; n < kLevelCount; ++n)
        record.LevelDone[n] = bytes[at + n] != 0 || IsLevelComplete(record, n, levelLengths);
    at += kLevelCount;

    // The kept bytes still end with the clear length field, which the next step counts in its size
    // checks.
    open.bytes = bytes;
    open.position = at;
    return RecordCheck::Good();
}

bool ReadRecordSettings(OpenRecord& open, RecordState& record)
{
    const QByteArray& bytes = open.bytes;
    qsizetype at = open.position;
    // Settings, level choice and length field must all still fit after the position; otherwise
    // nothing is read and the record keeps its values.
    if (!open.isOpen() || bytes.size() - at < kSettingsBytes + kLengthFieldBytes) {
        open = OpenRecord{};
        return false;
    }
    for (int i = 0; i < kSettingCount; ++i)
        record.Settings[i] = bytes[at + i] != 0;
    at += kSettingCount;
    // The level buttons are one radio group: a later checked button unchecks the earlier ones.
    int checkedLevel = -1;
    // The last nonzero byte wins: bytes 1 0 1 0 0 0 select index 2 only.
    for (int i = 0; i < kLevelCount; ++i)
        if (bytes[at + i] != 0)
            checkedLevel = i;
    record.LevelChecked.fill(false);
    if (checkedLevel >= 0)
        record.LevelChecked[checkedLevel] = true;
    at += kLevelCount;

    bool bestTimeRead = false;
    // Exactly 44 bytes must remain: 20 UTF-16 units plus the length field. Any other remainder
    // reads no best time and is ignored.
    if (bytes.size() - at == 2 * kBestTimeChars + kLengthFieldBytes) {
        QString text(kBestTimeChars, Qt::Uninitialized);
        for (qsizetype i = 0; i < kBestTimeChars; ++i)
            text[i] = QChar(qFromLittleEndian<std::uint16_t>(bytes.constData() + at + 2 * i));
        record.BestTimeText = text;
        bestTimeRead = true;
    }
    // The unscrambled bytes are released on both paths.
    open = OpenRecord{};
    return bestTimeRead;
}

}  // namespace quorvel
