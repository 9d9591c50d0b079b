/*
 * Derives damaged learning records for the campaign. One of four plausible records is built and
 * serialised, then one of nine kinds of damage is applied. Most kinds work on the unscrambled
 * bytes and scramble them again. The same seed and case number always give the same bytes.
 */
#include "record_mutations.h"

#include "core/record/ole_date.h"
#include "core/record/record_file.h"
#include "record_test_bytes.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace quorvel::test {

namespace {

// The case number modulo this count picks the kind, so the kinds take turns: case 9 is "flip"
// again.
const char* const kKinds[] = {"flip", "cut", "grow", "length", "dates", "counts", "counters", "flags", "text"};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

// Writes the double's IEEE bits little-endian at `at`, the way the record's dates are stored.
void PutDouble(QByteArray& plain, qsizetype at, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, plain.data() + at);
}

// Dates a damaged record may hold: none, far past and future, not numbers, around today.
double OddDate(QRandomGenerator& random, double today)
{
    const double dates[] = {0.0,
                            1.0,
                            -1.0,
                            1e-300,
                            -657434.0,
                            2958465.0,
                            1e300,
                            -1e300,
                            std::nan(""),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::denorm_min(),
                            36525.0,
                            today + 1,
                            today + 2,
                            today + 400,
                            today + 1e6,
                            today - 31,
                            today - 400};
    // Three extra slots past the table make about one pick in seven a random time within the last
    // 60 days.
    const int pick = random.bounded(int(sizeof dates / sizeof dates[0]) + 3);
    if (pick < int(sizeof dates / sizeof dates[0]))
        return dates[pick];
    return today - random.bounded(60) + random.generateDouble();  // out of order among themselves
}

std::int32_t OddCount(QRandomGenerator& random)
{
    const std::int32_t counts[] = {0, 1, -1, 2650, 2651, 100000, std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min()};
    // Two picks in ten give a random count from 0 to 299 instead of a table value.
    const int pick = random.bounded(int(sizeof counts / sizeof counts[0]) + 2);
    return pick < int(sizeof counts / sizeof counts[0]) ? counts[pick] : std::int32_t(random.bounded(300));
}

}  // namespace

MutationSource::MutationSource(QStringList levelChars, QDateTime now, quint32 seed)
    : levelChars_(std::move(levelChars)), now_(std::move(now)), seed_(seed)
{
}

// Four records a player may have: a first start, some progress, a level done with a best time,
// much collected in every level.
QByteArray MutationSource::Base(int which) const
{
    const LevelLengths lengths = LevelLengthsOf(levelChars_);
    RecordState record;
    const double today = ToOleDate(now_);
    // Each case's `which` comes from `random.bounded(4)`, so every base is reachable.
    switch (which % 4) {
    case 0:
        break;
    case 1:
        record.LearnedChars[0] = levelChars_.value(0).left(11);
        record.LearnedChars[2] = levelChars_.value(2).left(4);
        record.Rounds = 17;
        record.Fulfilments = 3;
        // Gives HSK1 counts 6 to 9 on the dates today-6, today-4, today-2 and today; e=26 gives
        // {6, 0, today-6}.
        for (int e = 26; e < 30; ++e)
            record.DayStats[0][e] = {e - 20, 0, today - (29 - e) * 2};
        record.DayStats[2][29] = {4, 0, today - 0.5};
        break;
    case 2:
        record.LearnedChars[0] = levelChars_.value(0);
        record.LevelDone[0] = true;
        record.LevelChecked = {false, true, false, false, false, false};
        record.BestTimeText = QStringLiteral("Record:  HSK1  07:42");
        record.DayStats[0][29] = {int(levelChars_.value(0).size()), 0, today - 1};
        record.Rounds = 99999;
        break;
    default:
        // Each level n keeps its first 40*(n+1) characters and fills every day entry, two days
        // apart.
        for (int n = 0; n < kLevelCount; ++n) {
            record.LearnedChars[n] = levelChars_.value(n).left(40 * (n + 1));
            for (int e = 0; e < kDaysKept; ++e)
                record.DayStats[n][e] = {e + 1, e, today - 2 * (kDaysKept - e)};
        }
        record.Fulfilments = 250;
        record.BestTimeText = QStringLiteral("Record:  HSK6  19:59");
        break;
    }
    return SerialiseRecord(record, lengths);
}

MutatedRecord MutationSource::Make(int caseNumber) const
{
    // Mixes the seed with the case number, so any single case can be made again alone.
    QRandomGenerator random(seed_ * 7919u + quint32(caseNumber));
    MutatedRecord out;
    out.kind = QString::fromLatin1(kKinds[caseNumber % kKindCount]);
    const QByteArray base = Base(random.bounded(4));
    // The text section's length is taken from the scrambled record. The day entries start right
    // after it at 16 bytes each, and the counters follow their fixed block.
    QByteArray plain = Unscrambled(base);
    const std::int32_t textLength = TextLength(base);
    const qsizetype statsAt = textLength;
    const qsizetype countersAt = textLength + 2880;
    const double today = ToOleDate(now_);

    switch (caseNumber % kKindCount) {
    case 0: {  // bits flipped anywhere, the length field included
        QByteArray bytes = base;
        // Flips one to eight bits in the scrambled bytes, so the unscrambling itself meets the
        // damage. A bit flipped twice is restored.
        for (int k = 1 + random.bounded(8); k > 0; --k)
            bytes[random.bounded(int(bytes.size()))] ^= char(1 << random.bounded(8));
        out.bytes = bytes;
        return out;
    }
    case 1: {  // cut at the end or out of the middle
        QByteArray bytes = base;
        // The cut runs from 1 to size-1 bytes, so at least one byte is left. A middle cut of 100
        // from 3000 bytes starts anywhere in 0..2900.
        const int cut = 1 + random.bounded(int(bytes.size()) - 1);
        if (random.bounded(2) == 0)
            bytes.chop(cut);
        else
            bytes.remove(random.bounded(int(bytes.size()) - cut + 1), cut);
        out.bytes = bytes;
        return out;
    }
    case 2: {  // bytes added before the length field: a few, or far more than any record
        const int grow = random.bounded(3) == 0 ? 20000 + random.bounded(50000) : random.bounded(120);
        QByteArray extra(grow, '\0');
        for (char& c : extra)
            c = char(random.bounded(256));
        // Inserts just before the last four bytes, the length field, so the field keeps its old
        // value while the record grows.
        plain.insert(plain.size() - 4, extra);
        out.bytes = Rescrambled(plain);
        return out;
    }
    case 3: {  // the length field at its edges
        const qsizetype n = plain.size();
        // Values around the text length, around the whole size, and the extremes of int32.
        const std::int32_t lengthsToTry[] = {0, 1, 2, 26, textLength - 2, textLength - 1, textLength + 1, textLength + 2,
                                             std::int32_t(n - 4), std::int32_t(n), std::int32_t(n + 1), -1,
                                             std::numeric_limits<std::int32_t>::max(),
                                             std::numeric_limits<std::int32_t>::min()};
        PutInt32(plain, n - 4, lengthsToTry[random.bounded(int(sizeof lengthsToTry / sizeof lengthsToTry[0]))]);
        out.bytes = Rescrambled(plain);
        return out;
    }
    case 4: {  // dates centuries away, not numbers, out of order; the range checks still pass
        for (int k = 1 + random.bounded(40); k > 0; --k) {
            const qsizetype entry = statsAt + 16 * random.bounded(kLevelCount * kDaysKept);
            PutDouble(plain, entry + 8, OddDate(random, today));
            // An empty entry gets a count, so the odd date sits in an entry that holds something.
            if (GetInt32(plain, entry) == 0)
                PutInt32(plain, entry, 1 + random.bounded(50));
        }
        break;
    }
    case 5: {  // counts at the limits, padding with anything in it
        for (int k = 1 + random.bounded(40); k > 0; --k) {
            const int index = random.bounded(kLevelCount * kDaysKept);
            const qsizetype entry = statsAt + 16 * index;
            const std::int32_t count = OddCount(random);
            // Entries 0 and 29 of HSK1 keep to the range check half of the time.
            const bool checked = index == 0 || index == kDaysKept - 1;
            // Entries other than 0 and kDaysKept-1 always take the raw count.
            PutInt32(plain, entry, checked && random.bounded(2) == 0 ? std::min(count, std::int32_t(2650)) : count);
            // The four bytes between the count and the date get any value.
            PutInt32(plain, entry + 4, std::int32_t(random.generate()));
            PutDouble(plain, entry + 8, today - random.bounded(100));
        }
        break;
    }
    case 6: {  // the counters at and past their limits
        const std::int32_t rounds[] = {0, 99999, 100000, -1, 5};
        const std::int32_t fulfilments[] = {0, 1, 29, 30, 31, -1, std::numeric_limits<std::int32_t>::max(),
                                            std::numeric_limits<std::int32_t>::min()};
        PutInt32(plain, countersAt, rounds[random.bounded(5)]);
        PutInt32(plain, countersAt + 4, fulfilments[random.bounded(8)]);
        break;
    }
    case 7: {  // flags and check states with any byte, a best time of anything
        // Each of the 19 bytes after the two counters becomes a random byte with a chance of one
        // in three.
        for (qsizetype at = countersAt + 8; at < countersAt + 8 + 19; ++at)
            if (random.bounded(3) == 0)
                plain[at] = char(random.bounded(256));
        const qsizetype fixedEnd = countersAt + 8 + 19;
        // Counts the bytes between the fixed part and the length field.
        const qsizetype left = plain.size() - 4 - fixedEnd;
        // When 40 bytes are already there, they are always overwritten, so the best time is random
        // rather than the base's. Otherwise a coin decides.
        if (random.bounded(2) == 0 || left == 40) {
            QByteArray best(40, '\0');
            for (char& c : best)
                c = char(random.bounded(256));
            plain.replace(fixedEnd, left, best);  // exactly 44 bytes remain: read as a best time
        }
        break;
    }
    default: {  // the text section: other encodings, odd lines, characters of no level
        QString text;
        // Zero to nine lines. Only the first may reach 599 characters; the others stay under 60.
        const int lines = random.bounded(10);
        for (int l = 0; l < lines; ++l) {
            const int length = random.bounded(l == 0 ? 600 : 60);
            for (int i = 0; i < length; ++i) {
                const char16_t pick[] = {0x4E00, 0xD800, 0xDC00, 0xFEFF, 0x0000, 0x000D, 0x000A, 0x0041};
                // A quarter of the characters come from the list: lone surrogate halves, a
                // byte-order mark, NUL, CR, LF and a Latin letter. The rest are from 3000 code
                // points starting at U+4E00.
                text += random.bounded(4) == 0 ? QChar(pick[random.bounded(8)])
                                               : QChar(char16_t(0x4E00 + random.bounded(3000)));
            }
            text += QStringLiteral("\r\n");
        }
        QByteArray section;
        switch (random.bounded(4)) {
        case 0:
            // The four encodings are UTF-16LE with its mark, UTF-8 with its mark, UTF-16 swapped
            // to big-endian under FE FF, and the local 8-bit encoding with no mark.
            section = QByteArray("\xFF\xFE") + Utf16Le(text);
            break;
        case 1:
            section = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
            break;
        case 2: {
            QByteArray le = Utf16Le(text);
            for (qsizetype i = 0; i + 1 < le.size(); i += 2)
                std::swap(le[i], le[i + 1]);
            section = QByteArray("\xFE\xFF") + le;
            break;
        }
        default:
            section = text.toLocal8Bit();
            break;
        }
        plain.replace(0, textLength, section);
        // The length field is set to the new section's size, so the record stays consistent and
        // only the text is odd.
        PutInt32(plain, plain.size() - 4, std::int32_t(section.size()));
        break;
    }
    }
    // The stats, counters, flags and text kinds all end here, scrambled again like a written
    // record.
    out.bytes = Rescrambled(plain);
    return out;
}

}  // namespace quorvel::test
