// The record file as the main window reads it at start-up and writes it at closing.
#include "started_window_fixture.h"

#include "ui/window/best_time_strip.h"
#include "ui/window/settings_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "core/record/record_messages.h"
#include "record_test_bytes.h"
#include "../../core/record_faults.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::test {
namespace {

// Fixture for tests of the record file: it gives the record's path in the test folder, a sample
// earlier record, the record messages the player saw, and the folder's listing.
class WindowRecord : public StartedWindow {
protected:
    // Record.qvl sits in the fixture's temporary folder beside the container data0.qvl, as the
    // folder listings below expect.
    QString RecordPath() const { return folder.filePath(QStringLiteral("Record.qvl")); }

    // A record of some earlier runs: characters, counters and a best time.
    RecordState EarlierRecord() const
    {
        // The values differ from a fresh record, so a test can tell whether the earlier record was
        // read or a new one started.
        RecordState record;
        record.LearnedChars[0] = container.levelChars[0].left(3);
        record.Rounds = 11;
        record.Fulfilments = 6;
        // The first field is the count that the restart test still expects to be 3 at level 0.
        record.DayStats[0][29] = {3, 0, 45000.5};
        // The window shows this in its strip as "Best time:  HSK1  10:00", so both texts are
        // checked after a start.
        record.BestTimeText = QStringLiteral("Record:  HSK1  10:00");
        return record;
    }

    // What the player was told about the record (the font installation may speak up too).
    QStringList RecordMessages() const
    {
        // Matches "Record", "record" or "protocol" anywhere in a message, so messages from the
        // font installation are dropped and every record question, warning or save failure is
        // counted.
        return system.messages.filter(QRegularExpression(QStringLiteral("[Rr]ecord|protocol")));
    }

    QStringList FolderEntries() const
    {
        // Hidden entries are listed too and names are sorted, so any leftover temporary or hidden
        // file breaks the exact-list comparisons; "." and ".." are left out.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// One kind of damage to the record, paired with the answer the player gives to the question about
// it.
struct CorruptCase {
    const char* name;
    bool lengthMinusOne;  // else a rounds counter of 100000
    // Stored in system.answer before Start, so the message box returns it.
    platform::MessageResult answer;
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class CorruptRecordAtStart : public WindowRecord, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptRecordAtStart, AsksAndOkStartsAfreshWhileCancelEndsWritingNothing)
{
    const CorruptCase c = GetParam();
    // A valid record is serialised and unscrambled, so that one field can be overwritten in plain
    // bytes before the record is scrambled again.
    QByteArray plain = Unscrambled(SerialiseRecord(EarlierRecord(), LevelLengthsOf(container.levelChars)));
    // The last four bytes get -1, which the expected message calls the length field; the other
    // case puts 100000 at a fixed offset past the text part.
    if (c.lengthMinusOne)
        PutInt32(plain, plain.size() - 4, -1);
    else
        PutInt32(plain, TextLength(plain) + 2880, 100000);
    const QByteArray corrupt = Rescrambled(plain);
    {
        QFile file(RecordPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(corrupt);
    }
    system.answer = c.answer;
    // Start reads the record and asks the question; it returns nonzero when the player cancels.
    const int status = Start();
    ASSERT_FALSE(RecordMessages().isEmpty());
    // The question names the file, what is wrong with it, and that OK keeps it aside.
    const QString asked = RecordMessages()[0];
    // The question is built as caption, ": ", prefix, full path and middle text, in that order.
    EXPECT_TRUE(asked.startsWith(QString(kRecordCorruptCaption) + QStringLiteral(": ") + QString(kRecordCorruptPrefix) +
                                 RecordPath() + QString(kRecordCorruptMiddle)))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(c.lengthMinusOne ? QStringLiteral("its length field holds -1, outside 0..")
                                                : QStringLiteral("100000")))
        << asked.toStdString();
    EXPECT_TRUE(asked.endsWith(QString(kRecordCorruptChoice))) << asked.toStdString();
    // OK only moves the file aside, so the question must not speak of deleting it.
    EXPECT_FALSE(asked.contains(QStringLiteral("deleted"))) << asked.toStdString();

    // Cancel ends the program: Shutdown must neither write a record nor remove the damaged one, so
    // the folder holds only the damaged record and the container.
    if (c.answer == platform::MessageResult::Cancel) {
        EXPECT_NE(status, 0) << "the program ends";
        window->Shutdown();
        // Closing adds no second record message.
        EXPECT_EQ(RecordMessages().size(), 1);
        EXPECT_EQ(FileBytes(RecordPath()), corrupt) << "nothing written, nothing deleted";
        EXPECT_EQ(FolderEntries(), (QStringList{QStringLiteral("Record.qvl"), QStringLiteral("data0.qvl")}));
        return;
    }

    ASSERT_EQ(status, 0);
    EXPECT_FALSE(QFile::exists(RecordPath())) << "OK takes the damaged file out of the way";
    // ... and keeps it under a dated name beside the record, saying where.
    const QString aside = folder.filePath(QStringLiteral("Record.damaged-2024-03-15-143000.qvl"));
    // The file moved aside keeps exactly the damaged bytes.
    EXPECT_EQ(FileBytes(aside), corrupt);
    // Two messages: the question, then where the file was kept.
    ASSERT_EQ(RecordMessages().size(), 2) << system.messages.join("\n").toStdString();
    EXPECT_TRUE(RecordMessages()[1].contains(QString(kRecordKeptAsPrefix) + aside)) << RecordMessages()[1].toStdString();
    // The run starts from an empty record: zero counters, the learned characters of a default
    // RecordState and no best time, so the strip is hidden.
    const RecordState& record = window->record().state();
    EXPECT_EQ(record.Rounds, 0);
    EXPECT_EQ(record.Fulfilments, 0);
    EXPECT_EQ(record.LearnedChars, RecordState{}.LearnedChars);
    EXPECT_EQ(record.DayStats[0][29].count, 0);
    EXPECT_EQ(window->record().bestTimeText(), QStringLiteral("Highst"));
    EXPECT_TRUE(window->bestTimeStrip()->isHidden());
    // The settings fall back to their defaults, and the panel shows them: voice on, Kaiti and the
    // first level checked.
    EXPECT_EQ(game().settings(), Settings{}) << "default settings";
    EXPECT_TRUE(window->settingsPanel().voiceBox()->isChecked() &&
                window->settingsPanel().faceBox(FaceStyle::Kaiti)->isChecked());
    EXPECT_TRUE(window->settingsPanel().levelButton(0)->isChecked());

    // Closing writes a new record, which ReadRecordFront accepts for the same level lengths and
    // which holds zero rounds.
    window->Shutdown();
    RecordState written;
    OpenRecord open;
    ASSERT_TRUE(ReadRecordFront(FileBytes(RecordPath()), LevelLengthsOf(container.levelChars), written, open).ok)
        << "a fresh record at closing";
    EXPECT_EQ(written.Rounds, 0);
}

// Every damage is tried with each answer; test names are taken from the case names.
INSTANTIATE_TEST_SUITE_P(
    Damage, CorruptRecordAtStart,
    ::testing::Values(CorruptCase{"LengthMinusOneOk", true, platform::MessageResult::Ok},
                      CorruptCase{"LengthMinusOneCancel", true, platform::MessageResult::Cancel},
                      CorruptCase{"Rounds100000Ok", false, platform::MessageResult::Ok},
                      CorruptCase{"Rounds100000Cancel", false, platform::MessageResult::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// Round trip: what the first run changes and saves at closing must come back exactly at the second
// start.
TEST_F(WindowRecord, WhatClosingWritesComesBackAtTheNextStart)
{
    // The earlier record is written into the folder before the first start.
    PlaceRecord(folder.path(), EarlierRecord(), container);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(window->record().state().Rounds, 11);
    EXPECT_EQ(window->record().bestTimeText(), QStringLiteral("Record:  HSK1  10:00"));
    EXPECT_FALSE(window->bestTimeStrip()->isHidden());
    EXPECT_EQ(window->bestTimeStrip()->text(), QStringLiteral("Best time:  HSK1  10:00"));

    // The player changes the settings and the level through the panel, and plays.
    SettingsPanel& panel = window->settingsPanel();
    panel.pinyinBox()->click();
    panel.voiceBox()->click();
    panel.faceBox(FaceStyle::SimHei)->click();
    ASSERT_FALSE(panel.faceBox(FaceStyle::Kaiti)->isChecked());
    // A bare press with no release is enough to select level 2, as the next assertion requires.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(panel.levelButton(2), &press);
    ASSERT_EQ(game().settings().level, 2);
    PlayOnePair();
    // Moves the fixture's clock on 30 seconds, so the two pairs are made at different times.
    now = now.addSecs(30);
    PlayOnePair();
    const RecordState played = window->record().state();
    // The two pairs leave Rounds one above the earlier 11 and some learned characters at level 2.
    ASSERT_EQ(played.Rounds, 12);
    ASSERT_FALSE(played.LearnedChars[2].isEmpty());
    const Settings chosen = game().settings();
    EXPECT_TRUE(chosen.pinyin);
    EXPECT_FALSE(chosen.voice);
    EXPECT_EQ(chosen.face, FaceStyle::SimHei);

    window->Shutdown();
    // The window is destroyed, so the next Start builds a new one that reads the file the close
    // wrote.
    window.reset();
    ASSERT_EQ(Start(), 0);
    // No record message: the file written at closing reads back without complaint.
    EXPECT_TRUE(RecordMessages().isEmpty()) << system.messages.join("\n").toStdString();

    EXPECT_EQ(game().settings(), chosen);
    EXPECT_EQ(window->settingsPanel().Value(), chosen) << "the panel shows what was restored";
    // Level index 2 is labelled HSK3.
    EXPECT_TRUE(window->levelLabel()->text().startsWith(QStringLiteral("HSK3")));
    const RecordState& record = window->record().state();
    EXPECT_EQ(record.LearnedChars, played.LearnedChars);
    EXPECT_EQ(record.Rounds, 12);
    EXPECT_EQ(record.Fulfilments, 6);
    EXPECT_EQ(record.DayStats[2][29].count, played.DayStats[2][29].count);
    EXPECT_EQ(record.DayStats[2][29].date, played.DayStats[2][29].date);
    // The level 0 entry of the earlier record survives a run played at level 2.
    EXPECT_EQ(record.DayStats[0][29].count, 3) << "other levels' history kept";
    EXPECT_EQ(window->record().bestTimeText(), QStringLiteral("Record:  HSK1  10:00"));
}

TEST_F(WindowRecord, FolderThatCannotBeWrittenKeepsTheOldFileAndSaysSo)
{
    const QByteArray old = PlaceRecord(folder.path(), EarlierRecord(), container);
    ASSERT_EQ(Start(), 0);
    PlayOnePair();
    // The record is written as soon as the pair is made, before any closing.
    const QByteArray afterThePair = FileBytes(RecordPath());
    EXPECT_NE(afterThePair, old) << "the pair was saved as it was made";
    ReadOnlyFolder locked(folder.path());
    // Where the folder still accepts new files, the failure cannot be produced, so the test is
    // skipped.
    if (locked.AcceptsNewFiles())
        GTEST_SKIP() << "this system cannot make a folder read-only";

    // Cancel answers the save-failure question; closing goes on without saving.
    system.answer = platform::MessageResult::Cancel;  // close without saving
    window->Shutdown();
    ASSERT_EQ(RecordMessages().size(), 1) << system.messages.join("\n").toStdString();
    const QString message = RecordMessages()[0];
    // Keeps the message in the test's output for reading later.
    RecordProperty("message", message.toStdString());
    EXPECT_TRUE(message.contains(QString(kRecordSaveFailedPrefix))) << message.toStdString();
    EXPECT_TRUE(message.contains(RecordPath())) << message.toStdString();
    // The system's reason may come in either of these wordings.
    EXPECT_TRUE(message.contains(QStringLiteral("not permitted")) || message.contains(QStringLiteral("denied")))
        << "the system's reason: " << message.toStdString();
    // The failed save leaves the bytes written after the pair untouched.
    EXPECT_EQ(FileBytes(RecordPath()), afterThePair);
    // The review file the pair wrote beside the record, and no temporary file left behind.
    EXPECT_EQ(FolderEntries(), (QStringList{QStringLiteral("Record.qvl"), QStringLiteral("Review.txt"),
                                            QStringLiteral("data0.qvl")}));
    // An emptied ImageBlock is taken as the sign that closing went on past the failed save.
    EXPECT_TRUE(window->content().ImageBlock.isEmpty()) << "the closing went on";
}

// A record that is there but cannot be read (here a folder in its place) is never overwritten, and
// the player is told at once that this run's progress will not be kept.
TEST_F(WindowRecord, UnreadableRecordIsLeftAloneAndThePlayerIsTold)
{
    // A folder named Record.qvl makes a record that exists but cannot be read as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Record.qvl")));
    ASSERT_EQ(Start(), 0);
    // The player is told once, at start.
    ASSERT_EQ(RecordMessages().size(), 1) << system.messages.join("\n").toStdString();
    const QString message = RecordMessages()[0];
    EXPECT_TRUE(message.contains(QString(kRecordUnreadablePrefix))) << message.toStdString();
    EXPECT_TRUE(message.contains(RecordPath())) << message.toStdString();
    PlayOnePair();
    window->Shutdown();
    // Closing adds no message, and the folder is still in place of the record.
    EXPECT_EQ(RecordMessages().size(), 1) << "closing writes nothing and asks nothing";
    EXPECT_TRUE(QFileInfo(RecordPath()).isDir());
}

}  // namespace
}  // namespace quorvel::test
