// The learner's record for one run: reading it at start-up (with the answers to a corrupt file),
// what a game adds to it, and writing it at closing.
#include "core/record/learning_record.h"
#include "core/record/ole_date.h"
#include "core/record/record_messages.h"
#include "record_test_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <limits>

namespace quorvel::test {
namespace {

// Renaming the new file over the old one fails as on a full or locked disk.
class FailingRename : public FileSystemOps {
public:
    // Sets errno before the comma operator yields -1, so the save sees EACCES and builds its
    // message from that error; the "denied" check in AFailedSaveKeepsTheOldFileAndSaysWhy relies
    // on it.
    int Rename(const QByteArray&, const QByteArray&) const override { return errno = EACCES, -1; }
};

// Each test gets a fresh temporary folder and a clock it controls: the record asks the lambda for
// the time at every call, so assigning to now moves the record's day.
class LearningRecordTest : public ::testing::Test {
protected:
    QString Path() const { return folder.filePath(QStringLiteral("Record.qvl")); }
    LearningRecord Record(const FileSystemOps& ops = SystemFileSystem())
    {
        // The lambda captures this rather than a copy of now, so a record that is already built
        // sees later changes to now.
        return LearningRecord(Path(), kTestLevelLengths, [this] { return now; }, ops);
    }
    QStringList Entries() const
    {
        // Hidden files count too, so a temporary file left behind by a failed save would show up
        // here.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    QDateTime now = QDateTime(QDate(2024, 3, 15), QTime(14, 30));
};

TEST_F(LearningRecordTest, ARecordWithoutAFileNeverTouchesOne)
{
    const QString before = QDir::currentPath();
    // The working directory becomes the empty temporary folder, so a record that wrote to a
    // relative or empty path would leave an entry for the check after the block to find.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    {
        LearningRecord record([this] { return now; });
        EXPECT_EQ(record.Open(), LearningRecord::FrontStatus::NoFile);
        EXPECT_TRUE(record.path().isEmpty());
        record.Collect(0, QChar(0x4E00));
        record.CountRound();
        EXPECT_TRUE(record.OfferBestTime(0, 60000));
        EXPECT_EQ(record.Save().outcome, SaveResult::LeftUnchanged);
        EXPECT_EQ(record.CollectedCount(0), 1) << "it still keeps the run's progress";
        // Entry 29 of a level's day statistics is the current day's entry, and the run's progress
        // reaches it even without a file.
        EXPECT_EQ(record.state().DayStats[0][29].count, 1);
    }
    EXPECT_TRUE(Entries().isEmpty());
    QDir::setCurrent(before);
}

TEST_F(LearningRecordTest, AFirstStartHasTheDefaultsAndClosingWritesThem)
{
    LearningRecord record = Record();
    EXPECT_EQ(record.Open(), LearningRecord::FrontStatus::NoFile);
    EXPECT_EQ(record.path(), Path());
    EXPECT_EQ(record.state().LearnedChars, RecordState{}.LearnedChars);
    EXPECT_EQ(record.rounds(), 0);
    EXPECT_EQ(record.settings(), Settings{});
    EXPECT_FALSE(record.HasBestTime());
    EXPECT_EQ(record.bestTimeText(), QStringLiteral("Highst"));

    // Saving the defaults creates the file, so the next start reads it instead of reporting
    // NoFile.
    EXPECT_EQ(record.Save().outcome, SaveResult::Saved);
    LearningRecord again = Record();
    EXPECT_EQ(again.Open(), LearningRecord::FrontStatus::Read);
    EXPECT_EQ(again.settings(), Settings{});
    EXPECT_EQ(again.state().LevelChecked, RecordState{}.LevelChecked);
}

TEST_F(LearningRecordTest, WhatClosingWritesComesBackAtTheNextStart)
{
    WriteFile(Path(), SerialiseRecord(SampleRecord(), kTestLevelLengths));
    LearningRecord record = Record();
    ASSERT_EQ(record.Open(), LearningRecord::FrontStatus::Read);
    EXPECT_EQ(record.state().LearnedChars, SampleRecord().LearnedChars);
    // SampleRecord holds 7 rounds, 3 fulfilments and three characters in level 0, and the run
    // below adds one round, one fulfilment and one character.
    EXPECT_EQ(record.rounds(), 7);
    EXPECT_EQ(record.fulfilments(), 3);
    EXPECT_EQ(record.settings(), (Settings{true, false, true, FaceStyle::SimHei, 2}));

    // A run: the settings change, characters are collected, a board is cleared in record time.
    const Settings chosen{false, true, false, FaceStyle::Traditional, 4};
    record.SetSettings(chosen);
    record.CountRound();
    record.Collect(4, QChar(0x4E8C));
    record.CountFulfilment();
    // (7 * 60 + 9) * 1000 = 429000 ms on level index 4 reads back as "HSK5  07:09", because the
    // level number is the index plus one.
    ASSERT_TRUE(record.OfferBestTime(4, (7 * 60 + 9) * 1000));
    ASSERT_EQ(record.Save().outcome, SaveResult::Saved);
    EXPECT_EQ(record.state().Settings, (std::array<bool, kSettingCount>{false, true, false, false, false, false, true}))
        << "the settings went into the state that was written";

    LearningRecord next = Record();
    ASSERT_EQ(next.Open(), LearningRecord::FrontStatus::Read);
    EXPECT_EQ(next.settings(), chosen);
    EXPECT_EQ(next.rounds(), 8);
    EXPECT_EQ(next.fulfilments(), 4);
    EXPECT_EQ(next.CollectedCount(4), 1);
    EXPECT_EQ(next.CollectedCount(0), 3);
    EXPECT_EQ(next.state().DayStats[4][29].count, 1);
    // Today's entry carries the record's clock at the moment of collection, stored as an OLE date.
    EXPECT_DOUBLE_EQ(next.state().DayStats[4][29].date, ToOleDate(now));
    EXPECT_EQ(next.state().DayStats[0][29].count, 3) << "other levels' history kept";
    EXPECT_EQ(next.bestTimeText(), QStringLiteral("Record:  HSK5  07:09"));
    EXPECT_TRUE(next.HasBestTime());
}

struct CorruptCase {
    const char* name;
    bool lengthMinusOne;  // else a rounds counter of 100000
    bool deleteIt;        // the dialog's OK; else Cancel
};

// gtest prints a parameter through PrintTo, so failure messages show the case name instead of the
// struct's raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptRecord : public LearningRecordTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptRecord, WaitsForThePlayerThenStartsAfreshOrWritesNothing)
{
    const CorruptCase c = GetParam();
    RecordState earlier = SampleRecord();
    // A best time in the damaged file would make HasBestTime true if any of it were taken over.
    earlier.BestTimeText = QStringLiteral("Record:  HSK1  10:00");
    // The field is changed in the unscrambled bytes, where its offset is known, and Rescrambled
    // then turns them back into a file as the program writes it.
    QByteArray plain = Unscrambled(SerialiseRecord(earlier, kTestLevelLengths));
    // The length field is the last four bytes, so -1 there fails its range check; otherwise the
    // rounds counter at text length + 2880 gets 100000, one above the largest accepted 99999.
    if (c.lengthMinusOne)
        PutInt32(plain, plain.size() - 4, -1);
    else
        PutInt32(plain, TextLength(plain) + 2880, 100000);
    const QByteArray corrupt = Rescrambled(plain);
    WriteFile(Path(), corrupt);

    LearningRecord record = Record();
    ASSERT_EQ(record.Open(), LearningRecord::FrontStatus::Corrupt);
    EXPECT_FALSE(record.reason().isEmpty());
    // Nothing of the damaged file is taken meanwhile.
    EXPECT_EQ(record.rounds(), 0);
    EXPECT_EQ(record.state().LearnedChars, RecordState{}.LearnedChars);
    EXPECT_EQ(record.state().DayStats[0][29].count, 0);
    EXPECT_EQ(record.settings(), Settings{});
    EXPECT_FALSE(record.HasBestTime());

    if (!c.deleteIt) {
        // After WriteNothing, even a change such as the round counted next leaves the file
        // untouched.
        record.WriteNothing();
        record.CountRound();
        EXPECT_EQ(record.Save().outcome, SaveResult::LeftUnchanged);
        EXPECT_EQ(ReadFile(Path()), corrupt) << "nothing written, nothing deleted";
        return;
    }
    // DiscardCorruptFile moves the file aside and returns its new path in the same folder; the
    // record keeps its defaults, and its next save writes a fresh file.
    const QString aside = record.DiscardCorruptFile();
    EXPECT_FALSE(QFile::exists(Path())) << "OK takes the file out of the way";
    EXPECT_EQ(ReadFile(aside), corrupt) << "and keeps it, dated, beside the record";
    EXPECT_EQ(QFileInfo(aside).absolutePath(), QFileInfo(Path()).absolutePath());
    EXPECT_EQ(record.settings(), Settings{});
    EXPECT_EQ(record.Save().outcome, SaveResult::Saved);
    LearningRecord next = Record();
    ASSERT_EQ(next.Open(), LearningRecord::FrontStatus::Read) << "a fresh record at closing";
    EXPECT_EQ(next.rounds(), 0);
}

// The four cases pair both kinds of damage with both answers, and the last argument turns each
// case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Damage, CorruptRecord,
                         ::testing::Values(CorruptCase{"LengthMinusOneOk", true, true},
                                           CorruptCase{"LengthMinusOneCancel", true, false},
                                           CorruptCase{"Rounds100000Ok", false, true},
                                           CorruptCase{"Rounds100000Cancel", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record that is there but cannot be read (here a folder in its place) is never overwritten.
TEST_F(LearningRecordTest, AnUnreadableRecordIsLeftAlone)
{
    // A folder in the record's place makes reading fail outright, which Open reports as Unreadable
    // rather than NoFile or Corrupt.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Record.qvl")));
    LearningRecord record = Record();
    EXPECT_EQ(record.Open(), LearningRecord::FrontStatus::Unreadable);
    EXPECT_FALSE(record.reason().isEmpty());
    EXPECT_EQ(record.rounds(), 0);
    EXPECT_EQ(record.settings(), Settings{});
    record.Collect(0, QChar(0x4E00));
    EXPECT_EQ(record.Save().outcome, SaveResult::LeftUnchanged);
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

TEST_F(LearningRecordTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old = SerialiseRecord(SampleRecord(), kTestLevelLengths);
    WriteFile(Path(), old);
    const FailingRename ops;
    LearningRecord record = Record(ops);
    ASSERT_EQ(record.Open(), LearningRecord::FrontStatus::Read);
    record.CountRound();
    // The new contents are renamed over the record, so with the rename failing the old bytes stay,
    // and no other file remains, as the Entries check shows.
    const SaveResult result = record.Save();
    ASSERT_EQ(result.outcome, SaveResult::Failed);
    // The message starts with the fixed prefix and carries the system's text for EACCES, which
    // holds "denied".
    EXPECT_TRUE(result.message().startsWith(QString(kRecordSaveFailedPrefix))) << result.message().toStdString();
    EXPECT_TRUE(result.message().contains(QStringLiteral("denied"))) << result.message().toStdString();
    EXPECT_EQ(ReadFile(Path()), old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Record.qvl")}) << "no half-written file left";
}

TEST_F(LearningRecordTest, ACharacterIsCollectedOnceAndTodayFollowsEachPair)
{
    LearningRecord record = Record();
    record.Open();
    record.Collect(1, QChar(0x4E00));
    record.Collect(1, QChar(0x4E01));
    now = now.addSecs(300);
    record.Collect(1, QChar(0x4E00));  // known: the count stays, the time moves on
    EXPECT_EQ(record.state().LearnedChars[1], QStringLiteral("一丁"));
    EXPECT_EQ(record.CollectedCount(1), 2);
    // Today's count is the number of characters the level holds, not the number collected that
    // day: two distinct characters give 2 although three Collect calls ran.
    EXPECT_EQ(record.state().DayStats[1][29].count, 2);
    EXPECT_DOUBLE_EQ(record.state().DayStats[1][29].date, ToOleDate(now));
    EXPECT_EQ(record.state().DayStats[1][28].count, 0) << "one day of play";

    // Three days later, the first collection moves the old day's entry from slot 29 to slot 28
    // (count 2), and slot 29 starts with the level's new total of 3.
    now = now.addDays(3);
    record.Collect(1, QChar(0x4E02));
    EXPECT_EQ(record.state().DayStats[1][28].count, 2) << "the last day of play moved down";
    EXPECT_EQ(record.state().DayStats[1][29].count, 3);

    // Level indices outside 0 to 5 are ignored: nothing is stored and no seventh line appears.
    for (const int level : {-1, 6}) {
        record.Collect(level, QChar(0x4E03));
        EXPECT_EQ(record.CollectedCount(level), 0);
    }
    EXPECT_EQ(record.state().LearnedChars.size(), 6);
}

TEST_F(LearningRecordTest, CountersStopAtTheLargestNumber)
{
    LearningRecord record = Record();
    record.CountRound();
    record.CountFulfilment();
    EXPECT_EQ(record.rounds(), 1);
    EXPECT_EQ(record.fulfilments(), 1);
    // state() gives write access, so the counters can be set to the int32 maximum directly; a
    // further count then stays there instead of wrapping.
    record.state().Rounds = std::numeric_limits<std::int32_t>::max();
    record.state().Fulfilments = std::numeric_limits<std::int32_t>::max();
    record.CountRound();
    record.CountFulfilment();
    EXPECT_EQ(record.rounds(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(record.fulfilments(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(LearningRecordTest, OnlyABetterTimeUnderTwentyMinutesBecomesTheBestTime)
{
    struct Case {
        const char* what;
        QString before;
        int level;
        qint64 elapsedMs;
        QString after;  // unchanged when equal to `before`
    };
    // The times are in ms: 19 * 60000 + 59000 = 1199000 shows as 19:59, and 725999 shows as 12:05,
    // so seconds are cut rather than rounded; 1200000 (twenty minutes) and a negative time are
    // refused.
    const Case cases[] = {
        {"first clear", "Highst", 0, 19 * 60000 + 59000, "Record:  HSK1  19:59"},
        {"faster, other level", "Record:  HSK2  13:40", 0, 12 * 60000 + 5999, "Record:  HSK1  12:05"},
        {"equal", "Record:  HSK2  13:40", 3, 13 * 60000 + 40000, "Record:  HSK2  13:40"},
        {"slower", "Record:  HSK2  13:40", 3, 14 * 60000, "Record:  HSK2  13:40"},
        {"twenty minutes", "Highst", 0, 20 * 60000, "Highst"},
        {"clock set back", "Highst", 0, -5000, "Highst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LearningRecord record = Record();
        record.state().BestTimeText = c.before;
        // OfferBestTime returns true exactly when the text changed; an equal time is not better,
        // and the level of the old best does not matter.
        EXPECT_EQ(record.OfferBestTime(c.level, c.elapsedMs), c.after != c.before);
        EXPECT_EQ(record.bestTimeText(), c.after);
        // HasBestTime goes by text length: "Highst" has six characters, and a real time text has
        // twenty.
        EXPECT_EQ(record.HasBestTime(), c.after.size() >= 9);
    }
}

// What the window saves after every pair: only a record that changed is written again, and a
// save that failed stays due until one succeeds.
TEST_F(LearningRecordTest, ChangesStayDueUntilASaveSucceeds)
{
    WriteFile(Path(), SerialiseRecord(SampleRecord(), kTestLevelLengths));
    const FailingRename ops;
    LearningRecord failing = Record(ops);
    ASSERT_EQ(failing.Open(), LearningRecord::FrontStatus::Read);
    // A freshly read record has nothing due.
    EXPECT_FALSE(failing.HasUnsavedChanges()) << "just read";
    failing.SetSettings(failing.settings());
    EXPECT_FALSE(failing.HasUnsavedChanges()) << "the same settings change nothing";
    failing.Collect(0, QChar(0x4E00));
    EXPECT_TRUE(failing.HasUnsavedChanges());
    // Every rename fails here, so the change stays due and the next save tries again.
    ASSERT_EQ(failing.Save().outcome, SaveResult::Failed);
    EXPECT_TRUE(failing.HasUnsavedChanges()) << "a failed save is tried again";

    LearningRecord record = Record();
    ASSERT_EQ(record.Open(), LearningRecord::FrontStatus::Read);
    // Each of the five kinds of change marks the record due on its own, and each successful save
    // clears that mark.
    for (auto change : std::initializer_list<std::function<void(LearningRecord&)>>{
             [](LearningRecord& r) { r.Collect(2, QChar(0x4E01)); },
             [](LearningRecord& r) { r.CountRound(); },
             [](LearningRecord& r) { r.CountFulfilment(); },
             [](LearningRecord& r) { r.OfferBestTime(0, 60000); },
             [](LearningRecord& r) {
                 Settings s = r.settings();
                 s.pinyin = !s.pinyin;
                 r.SetSettings(s);
             }}) {
        change(record);
        EXPECT_TRUE(record.HasUnsavedChanges());
        ASSERT_EQ(record.Save().outcome, SaveResult::Saved);
        EXPECT_FALSE(record.HasUnsavedChanges());
    }
    LearningRecord reread = Record();
    ASSERT_EQ(reread.Open(), LearningRecord::FrontStatus::Read);
    EXPECT_EQ(reread.state().LearnedChars, record.state().LearnedChars);
    EXPECT_EQ(reread.rounds(), record.rounds());
    EXPECT_EQ(reread.bestTimeText(), record.bestTimeText());
}

}  // namespace
}  // namespace quorvel::test
