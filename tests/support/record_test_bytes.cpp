/*
 * Builds a sample record and moves a record file's bytes between scrambled and plain form, with
 * helpers that read and write little-endian fields and UTF-16 text inside it.
 */
#include "record_test_bytes.h"

#include <QtEndian>

namespace quorvel::test {

RecordState SampleRecord()
{
    RecordState r;
    r.LearnedChars = {QStringLiteral("我你他"), QStringLiteral("爱"), QString(), QString(), QString(), QString()};
    r.DayStats[0][28] = {2, 0, 45355.25};
    r.DayStats[0][29] = {3, 0, 45356.5};
    r.DayStats[1][29] = {1, 0, 45356.75};
    r.Rounds = 7;
    r.Fulfilments = 3;
    r.Settings = {true, false, true, false, true, false, false};
    r.LevelChecked = {false, false, true, false, false, false};
    return r;
}

QByteArray Unscrambled(const QByteArray& file)
{
    QByteArray plain = file;
    // The last four bytes hold the text length and are kept out of the scramble, so they read the
    // same in either form.
    RecordScramble(plain.data(), plain.size() - 4);
    return plain;
}

// Scrambling the plain body again restores the file, which relies on RecordScramble undoing itself
// over the same span.
QByteArray Rescrambled(const QByteArray& plain) { return Unscrambled(plain); }

void PutInt32(QByteArray& plain, qsizetype offset, std::int32_t value)
{
    qToLittleEndian(value, plain.data() + offset);
}

std::int32_t GetInt32(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

std::int32_t TextLength(const QByteArray& file) { return GetInt32(file, file.size() - 4); }

QByteArray Utf16Le(const QString& text)
{
    QByteArray out;
    // Low byte first and no byte-order mark, so U+6211 becomes 0x11 0x62.
    for (QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

}  // namespace quorvel::test
