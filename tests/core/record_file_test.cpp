/*
 * These tests check the record file's byte layout and its reader. A file holds a text section with
 * a byte-order mark and six lines, one per level, then the day statistics for six levels of 30
 * entries of 16 bytes each. After those come the rounds and fulfilments counters, six level-done
 * bytes, seven settings bytes, six level-checked bytes, an optional best-time text and, last, a
 * 4-byte field with the text section's length. The whole file is stored scrambled. The tests
 * change fields in unscrambled copies at known offsets, scramble them again, and read them through
 * ReadRecordFront followed by ReadRecordSettings.
 */
#include "core/record/record_file.h"
#include "record_test_bytes.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <cstring>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Gathers what both read steps gave, so each test can check the result of the check, the record,
// and whether a best time came from the file.
struct ReadBack {
    RecordCheck check;
    RecordState record;
    bool bestTimeRead = false;
};

ReadBack ReadAll(const QByteArray& file, const LevelLengths& lengths = kTestLevelLengths)
{
    ReadBack back;
    back.record.Rounds = -5;  // proves the reader replaces what was there
    OpenRecord open;
    // ReadRecordSettings runs only after a successful front read, and in either case the record
    // must be closed by the time ReadAll returns.
    back.check = ReadRecordFront(file, lengths, back.record, open);
    if (back.check.ok) {
        EXPECT_TRUE(open.isOpen());
        back.bestTimeRead = ReadRecordSettings(open, back.record);
    }
    EXPECT_FALSE(open.isOpen());
    return back;
}

// Compares raw bytes, padding fields and double bit patterns included, which matters because
// padding is written as it was kept.
bool SameDays(const DayStatsBlock& a, const DayStatsBlock& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(RecordFile, EmptyRecordWithoutBestTimeIs2937BytesAndReadsBack)
{
    RecordState empty;
    empty.Rounds = 4;
    empty.Fulfilments = 2;
    const QByteArray file = SerialiseRecord(empty, kTestLevelLengths);
    // 26 text bytes (2 for the mark and 6 × 4 for the CR LF pairs in UTF-16), 2907 fixed bytes and
    // the 4-byte length field give 2937.
    ASSERT_EQ(file.size(), 2937);
    EXPECT_EQ(TextLength(file), 26);

    const QByteArray plain = Unscrambled(file);
    EXPECT_EQ(plain.left(4), QByteArray("\xFF\xFE\r\0", 4));
    EXPECT_NE(file.left(26), plain.left(26)) << "the body is stored scrambled";

    const ReadBack back = ReadAll(file);
    ASSERT_TRUE(back.check.ok) << back.check.reason.toStdString();
    EXPECT_EQ(back.record.LearnedChars, QStringList(6, QString()));
    EXPECT_EQ(back.record.Rounds, 4);
    EXPECT_EQ(back.record.Fulfilments, 2);
    EXPECT_FALSE(back.bestTimeRead);
    EXPECT_EQ(back.record.BestTimeText, QStringLiteral("Highst"));
}

TEST(RecordFile, FieldsLieAtTheirOffsets)
{
    RecordState r = SampleRecord();
    r.DayStats[5][29] = {9, 0x11223344, 45000.5};
    r.LevelDone[4] = true;
    const QByteArray plain = Unscrambled(SerialiseRecord(r, kTestLevelLengths));
    // Two bytes of mark, then UTF-16 units for four characters and six CR LF pairs: 2 + 2 × 16 =
    // 34.
    const qsizetype L = 2 + 2 * (4 + 12);
    ASSERT_EQ(TextLength(plain), L);
    // 2880 bytes of day statistics, 8 counter bytes, 6 + 7 + 6 flag bytes and the 4-byte length
    // field make 2911.
    ASSERT_EQ(plain.size(), L + 2911);
    EXPECT_EQ(plain.mid(2, 8), Utf16Le(QStringLiteral("我你他\r")));

    // Each entry has the count at +0, a padding int at +4 and the date as a double at +8.
    const qsizetype hsk1Entry29 = L + 29 * 16;
    EXPECT_EQ(GetInt32(plain, hsk1Entry29), 3);
    EXPECT_EQ(qFromLittleEndian<double>(plain.constData() + hsk1Entry29 + 8), 45356.5);
    // Each level holds 30 entries of 16 bytes, so level index 5 starts 5 × 480 bytes in.
    const qsizetype hsk6Entry29 = L + 5 * 480 + 29 * 16;
    EXPECT_EQ(GetInt32(plain, hsk6Entry29 + 4), 0x11223344) << "padding is written as kept";
    EXPECT_EQ(GetInt32(plain, L + 2880), 7);
    EXPECT_EQ(GetInt32(plain, L + 2884), 3);
    EXPECT_EQ(plain.mid(L + 2888, 6), QByteArray("\0\0\0\0\1\0", 6));
    EXPECT_EQ(plain.mid(L + 2894, 7), QByteArray("\1\0\1\0\1\0\0", 7));
    EXPECT_EQ(plain.mid(L + 2901, 6), QByteArray("\0\0\1\0\0\0", 6));

    const ReadBack back = ReadAll(SerialiseRecord(r, kTestLevelLengths));
    ASSERT_TRUE(back.check.ok);
    EXPECT_EQ(back.record.LearnedChars, r.LearnedChars);
    EXPECT_TRUE(SameDays(back.record.DayStats, r.DayStats));
    EXPECT_EQ(back.record.Settings, r.Settings);
    EXPECT_EQ(back.record.LevelChecked, r.LevelChecked);
    EXPECT_EQ(back.record.LevelDone, r.LevelDone);
}

TEST(RecordFile, BestTimeIsTheFortyBytesBeforeTheLengthField)
{
    RecordState r = SampleRecord();
    r.BestTimeText = QStringLiteral("Record:  HSK1  19:59");
    const QByteArray file = SerialiseRecord(r, kTestLevelLengths);
    // A twenty-character best time adds 40 UTF-16 bytes: 2911 + 40 = 2951.
    ASSERT_EQ(file.size(), TextLength(file) + 2951);
    EXPECT_EQ(Unscrambled(file).mid(file.size() - 44, 40), Utf16Le(r.BestTimeText));

    const ReadBack back = ReadAll(file);
    ASSERT_TRUE(back.check.ok);
    EXPECT_TRUE(back.bestTimeRead);
    EXPECT_EQ(back.record.BestTimeText, QStringLiteral("Record:  HSK1  19:59"));
}

TEST(RecordFile, BestTimeBytesOnlyForTextsLongerThanNineAndReadOnlyAtTwentyChars)
{
    struct Case {
        const char* text;
        qsizetype extraBytes;
        bool readBack;
    } cases[] = {
        {"Highst", 0, false},
        {"123456789", 0, false},
        {"1234567890", 20, false},               // written as it is, but not 44 bytes from the end
        {"Record:  HSK6  00:01", 40, true},
        {"Record:  HSK6  00:01 ", 42, false},
    };
    // Texts of nine characters or fewer add no bytes, and longer ones are written at two bytes per
    // character, but only a text of exactly twenty characters, the 40 bytes before the length
    // field, is read back.
    for (const Case& c : cases) {
        RecordState r;
        r.BestTimeText = QString::fromLatin1(c.text);
        const QByteArray file = SerialiseRecord(r, kTestLevelLengths);
        EXPECT_EQ(file.size(), 2937 + c.extraBytes) << c.text;
        const ReadBack back = ReadAll(file);
        ASSERT_TRUE(back.check.ok) << c.text;
        EXPECT_EQ(back.bestTimeRead, c.readBack) << c.text;
        EXPECT_EQ(back.record.BestTimeText, c.readBack ? r.BestTimeText : QStringLiteral("Highst")) << c.text;
    }
}

TEST(RecordFile, CompleteLevelIsWrittenDoneAndStaysDone)
{
    RecordState r;
    r.LearnedChars[1] = QStringLiteral("一二三四");  // as long as level 2 of kTestLevelLengths
    QByteArray plain = Unscrambled(SerialiseRecord(r, kTestLevelLengths));
    const qsizetype L = TextLength(plain);
    // The second done byte is set because the line holds as many characters as that level's
    // length.
    EXPECT_EQ(plain.mid(L + 2888, 6), QByteArray("\0\1\0\0\0\0", 6));

    ReadBack back = ReadAll(Rescrambled(plain));
    ASSERT_TRUE(back.check.ok);
    EXPECT_TRUE(back.record.LevelDone[1]);

    // The protocol window empties a completed level's line; the flag keeps it done.
    back.record.LearnedChars[1].clear();
    const QByteArray again = SerialiseRecord(back.record, kTestLevelLengths);
    EXPECT_EQ(Unscrambled(again).mid(TextLength(again) + 2888, 6), QByteArray("\0\1\0\0\0\0", 6));
    EXPECT_TRUE(ReadAll(again).record.LevelDone[1]);

    // A file whose done byte is 0 but whose line is complete reads as done.
    plain[L + 2888 + 1] = 0;
    EXPECT_TRUE(ReadAll(Rescrambled(plain)).record.LevelDone[1]);
    // With unknown level lengths only the byte counts.
    EXPECT_FALSE(ReadAll(Rescrambled(plain), LevelLengths{}).record.LevelDone[1]);
}

TEST(RecordFile, ScramblingTwiceRestoresTheBytes)
{
    QByteArray bytes(1000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    const QByteArray original = bytes;
    RecordScramble(bytes.data(), bytes.size());
    EXPECT_NE(bytes, original);
    // Byte 0 is XORed with kRecordScrambleStart and byte 1 with the start plus
    // kRecordScrambleStep, so running the same pass again restores each byte.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(original[0]) ^ kRecordScrambleStart);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]),
              static_cast<std::uint8_t>(original[1]) ^ std::uint8_t(kRecordScrambleStart + kRecordScrambleStep));
    RecordScramble(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, original);

    const QByteArray file = SerialiseRecord(SampleRecord(), kTestLevelLengths);
    // The round trip over a real record shows that the helpers use the same scramble as the
    // writer.
    EXPECT_EQ(Rescrambled(Unscrambled(file)), file);
}

TEST(RecordFile, RangeChecksAndShortFilesMakeItCorrupt)
{
    const QByteArray good = Unscrambled(SerialiseRecord(SampleRecord(), kTestLevelLengths));
    const qsizetype L = TextLength(good);
    // The damage covers a length field that is negative, past the end, or leaving fewer than the
    // fixed bytes; a counter outside 0 to 99999; a first-level day count above 2650; a file cut
    // before the level bytes that keeps its length field; five text lines; and files too short for
    // any field.
    struct Case {
        const char* name;
        std::function<QByteArray()> make;
    } cases[] = {
        {"length field -1", [&] { QByteArray p = good; PutInt32(p, p.size() - 4, -1); return Rescrambled(p); }},
        {"length field beyond the file",
         [&] { QByteArray p = good; PutInt32(p, p.size() - 4, p.size() + 1); return Rescrambled(p); }},
        {"length field close to the size", [&] { QByteArray p = good; PutInt32(p, p.size() - 4, p.size() - 100); return Rescrambled(p); }},
        {"rounds 100000", [&] { QByteArray p = good; PutInt32(p, L + 2880, 100000); return Rescrambled(p); }},
        {"rounds -1", [&] { QByteArray p = good; PutInt32(p, L + 2880, -1); return Rescrambled(p); }},
        {"HSK1 entry 0 counts 2651", [&] { QByteArray p = good; PutInt32(p, L, 2651); return Rescrambled(p); }},
        {"HSK1 entry 29 counts 2651", [&] { QByteArray p = good; PutInt32(p, L + 29 * 16, 2651); return Rescrambled(p); }},
        {"cut before the level bytes", [&] { QByteArray f = SerialiseRecord(SampleRecord(), kTestLevelLengths);
                                             return f.left(f.size() - 10) + f.right(4); }},
        {"only five text lines", [&] {
             RecordState r;
             QByteArray p = Unscrambled(SerialiseRecord(r, kTestLevelLengths));
             // Removing one CR LF (4 UTF-16 bytes) leaves 22 text bytes, and the length field is
             // set to match, so only the line count is wrong.
             p.remove(22, 4);  // one CR LF less
             PutInt32(p, p.size() - 4, 22);
             return Rescrambled(p);
         }},
        {"three bytes", [] { return QByteArray("abc"); }},
        {"empty", [] { return QByteArray(); }},
    };
    for (const Case& c : cases) {
        const QByteArray file = c.make();
        RecordState record = SampleRecord();
        OpenRecord open;
        const RecordCheck check = ReadRecordFront(file, kTestLevelLengths, record, open);
        EXPECT_FALSE(check.ok) << c.name;
        EXPECT_FALSE(check.reason.isEmpty()) << c.name;
        EXPECT_FALSE(check.reason.contains(u'\n')) << c.name;
        EXPECT_FALSE(open.isOpen()) << c.name;
        // The record began as SampleRecord, so a failed read must have reset it to defaults
        // instead of keeping old or partly read data.
        EXPECT_TRUE(SameDays(record.DayStats, DayStatsBlock{})) << c.name;
        EXPECT_EQ(record.LearnedChars, QStringList(6, QString())) << c.name;
        EXPECT_EQ(record.Rounds, 0) << c.name;
    }
}

TEST(RecordFile, LimitsThemselvesAreAccepted)
{
    QByteArray p = Unscrambled(SerialiseRecord(SampleRecord(), kTestLevelLengths));
    const qsizetype L = TextLength(p);
    // 99999 rounds and a count of 2650 in the first level's entries are the largest values
    // accepted.
    PutInt32(p, L + 2880, 99999);
    PutInt32(p, L, 2650);
    PutInt32(p, L + 29 * 16, 2650);
    PutInt32(p, L + 480, 5000);  // only HSK1 is checked
    const ReadBack back = ReadAll(Rescrambled(p));
    ASSERT_TRUE(back.check.ok) << back.check.reason.toStdString();
    EXPECT_EQ(back.record.Rounds, 99999);
    EXPECT_EQ(back.record.DayStats[1][0].count, 5000);
}

TEST(RecordFile, LevelButtonsActAsOneRadioGroup)
{
    struct Case {
        QByteArray bytes;
        int checked;  // -1: none
    } cases[] = {
        {QByteArray("\0\0\0\0\0\1", 6), 5},
        {QByteArray("\1\0\7\0\0\0", 6), 2},  // the later one wins
        {QByteArray(6, '\0'), -1},
    };
    for (const Case& c : cases) {
        QByteArray p = Unscrambled(SerialiseRecord(RecordState{}, kTestLevelLengths));
        // The six level-checked bytes start at text length + 2901.
        p.replace(TextLength(p) + 2901, 6, c.bytes);
        const ReadBack back = ReadAll(Rescrambled(p));
        ASSERT_TRUE(back.check.ok);
        // A nonzero byte counts as checked, but only one level ends up checked: with bytes 1 and
        // 7, only the later index 2 is set.
        for (int n = 0; n < kLevelCount; ++n)
            EXPECT_EQ(back.record.LevelChecked[n], n == c.checked) << "level " << n << " of case " << c.checked;
    }
}

TEST(RecordFile, TextSectionFollowsTheTextRule)
{
    // A UTF-8 text section with LF line ends, as another editor might leave it.
    QByteArray p = Unscrambled(SerialiseRecord(RecordState{}, kTestLevelLengths));
    const QByteArray text = QByteArray("\xEF\xBB\xBF") + QStringLiteral("我\n\n爱你\n\n\n\n").toUtf8();
    // The text section is replaced by UTF-8 with a three-byte mark, and the length field takes its
    // new size so the fixed fields still line up.
    p.replace(0, TextLength(p), text);
    PutInt32(p, p.size() - 4, text.size());
    const ReadBack back = ReadAll(Rescrambled(p));
    ASSERT_TRUE(back.check.ok) << back.check.reason.toStdString();
    // Six LF-ended lines give six entries, with empty lines kept as empty strings.
    EXPECT_EQ(back.record.LearnedChars,
              (QStringList{QStringLiteral("我"), QString(), QStringLiteral("爱你"), QString(), QString(), QString()}));
}
