// What lies under the record's name and what the saving leaves behind: pipes, devices, huge and
// sparse files, leftovers of a killed save, modes under any umask, a damaged file kept aside.
#include "core/record/record_inspect.h"
#include "core/record/record_reading.h"
#include "core/record/record_store.h"
#include "record_faults.h"
#include "record_test_bytes.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/types.h>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Lists every entry, hidden and system ones included but not "." and "..", sorted by name. A
// leftover whose name starts with a dot, or a folder, therefore shows up in the comparison.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t ModeOf(const QString& path)
{
    // The result of stat is not checked: for a missing path the zero-initialised struct stays as
    // it was and the mode reads as 0.
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // Keeps the permission bits plus setuid, setgid and sticky and drops the file-type bits, so a
    // plain 0600 file compares equal to 0600u.
    return info.st_mode & 07777;
}

// Sets the umask for one test and puts the old one back.
struct Umask {
    // umask installs the new mask and returns the previous one, which the destructor puts back.
    // Two of these in one scope are undone in reverse order, so the first one's saved mask is the
    // one left at the end.
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

// Each test gets its own temporary folder, removed with the fixture; Path names a file inside it,
// the record's name by default.
class RecordFiles : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test before its body if the temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name = "Record.qvl") const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

}  // namespace

// Each of these hung the start, or took minutes and gigabytes, before a single dialog showed.
TEST_F(RecordFiles, OnlyARegularFileOfARecordsSizeIsRead)
{
    // Every case below is judged against this one byte limit for the test's level lengths.
    const qsizetype limit = MaxRecordBytes(kTestLevelLengths);
    // Opening a named pipe for reading blocks until a writer appears. A reader that opened it
    // before checking the type would hang here and fail the time bound.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    // A symbolic link to an endless character device: reading it to the end would never finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero")));
    {
        QFile huge(Path("huge"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // resize extends the file without writing data, yet its size reads as 3 << 30 = 3221225472
        // bytes, the figure the expected message must quote.
        ASSERT_TRUE(huge.resize(qint64(3) << 30));  // 3 GB, sparse: nothing is written
    }
    // One byte over the limit and exactly the limit mark the boundary: the first is refused and
    // the second is read in full.
    WriteFile(Path("one-too-many"), QByteArray(limit + 1, 'x'));
    WriteFile(Path("largest"), QByteArray(limit, 'x'));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    // An empty "says" matches any message, since every string contains the empty string, so those
    // rows check only the status.
    const struct {
        const char* name;
        RecordBytes::Status status;
        const char* says;
    } cases[] = {
        {"pipe", RecordBytes::NotAFile, "pipe"},
        {"zero", RecordBytes::NotAFile, "device"},
        {"folder", RecordBytes::NotAFile, "folder"},
        {"huge", RecordBytes::TooLarge, "3221225472"},
        {"one-too-many", RecordBytes::TooLarge, "more than any record"},
        {"largest", RecordBytes::Read, ""},
        {"missing", RecordBytes::NoFile, ""},
    };
    for (const auto& c : cases) {
        QElapsedTimer timer;
        timer.start();
        const RecordBytes read = ReadRecordBytes(Path(c.name), limit);
        EXPECT_EQ(read.status, c.status) << c.name << ": " << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QLatin1String(c.says))) << c.name << ": " << read.error.toStdString();
        // This holds on failure too: a refused file never hands back more than the limit.
        EXPECT_LE(read.bytes.size(), limit) << c.name;
        // Two seconds per case; a blocked pipe or an endless device read would run past it.
        EXPECT_LT(timer.elapsed(), 2000) << c.name << " must not wait";
    }
    EXPECT_EQ(ReadRecordBytes(Path("largest"), limit).bytes.size(), limit);
}

TEST_F(RecordFiles, TheLargestRecordTheGameWritesIsUnderTheLimit)
{
    // Every character of 2632 collected, a best time: what a finished player's file holds.
    RecordState full;
    // 178 + 349 + 500 + 601 + 1000 + 4 = 2632.
    const LevelLengths real{178, 349, 500, 601, 1000, 4};  // 2632 in all, the game's levels in size
    for (int n = 0; n < kLevelCount; ++n)
        for (int i = 0; i < real[n]; ++i)
            full.LearnedChars[n] += QChar(0x4E00 + 1000 * n + i);
    full.BestTimeText = QStringLiteral("Record:  HSK1  19:59");
    const QByteArray bytes = SerialiseRecord(full, real);
    EXPECT_LE(bytes.size(), MaxRecordBytes(real));
    // A fixed ceiling on the limit itself.
    EXPECT_LE(MaxRecordBytes(real), 32 * 1024) << "a few dozen kilobytes, not gigabytes";
    // A container the reader does not know (lengths 0) still lets the real game's record through.
    EXPECT_LE(bytes.size(), MaxRecordBytes(LevelLengths{}));
}

// The game's start and `--inspect-record` give a clear answer at once and touch nothing.
TEST_F(RecordFiles, StoreAndInspectRefuseOddFilesWithoutWaiting)
{
    // The pipe sits at the record's own path, where both the store and the inspector look.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    RecordStore store(Path(), kTestLevelLengths);
    RecordState record = SampleRecord();
    // SampleRecord has 7 rounds, so 0 here shows that ReadFront cleared the record it was given
    // even though it could not read.
    EXPECT_EQ(store.ReadFront(record), RecordStore::FrontStatus::Unreadable);
    EXPECT_EQ(record.Rounds, 0);
    EXPECT_EQ(store.Write(SampleRecord()).outcome, SaveResult::LeftUnchanged) << "a pipe is never replaced";

    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // The inspector answers with status 1 and a message on the error stream that names the kind of
    // file.
    EXPECT_EQ(InspectRecord(Path(), kTestLevelLengths, outStream, errStream), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("pipe"))) << err.toStdString();

    ASSERT_TRUE(QFile::remove(Path()));
    // Zero bytes, 100 over the limit: an oversized regular file counts as Corrupt rather than
    // Unreadable, as the message below confirms.
    WriteFile(Path(), QByteArray(MaxRecordBytes(kTestLevelLengths) + 100, '\0'));
    RecordStore large(Path(), kTestLevelLengths);
    EXPECT_EQ(large.ReadFront(record), RecordStore::FrontStatus::Corrupt) << "the corruption dialog applies";
    EXPECT_TRUE(large.reason().contains(QStringLiteral("more than any record"))) << large.reason().toStdString();
    // Emptied so that the check below cannot pass on the earlier pipe message.
    err.clear();
    EXPECT_EQ(InspectRecord(Path(), kTestLevelLengths, outStream, errStream), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("corrupt record file"))) << err.toStdString();
}

TEST_F(RecordFiles, NewRecordAndFolderArePrivateWhateverTheUmask)
{
    // With no mask nothing is taken off, so 0600 and 0700 show the modes the save asks for.
    // strict, declared later, is undone first; then open restores the mask the test began with.
    Umask open(0);
    const QString path = dir.filePath(QStringLiteral("data/quorvel/Record.qvl"));
    ASSERT_EQ(SaveRecordBytes(path, "bytes").outcome, SaveResult::Saved);
    EXPECT_EQ(ModeOf(path), 0600u);
    // Both folders the save had to create get 0700, not only the innermost one.
    EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("data/quorvel"))), 0700u);
    EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("data"))), 0700u);

    Umask strict(0777);  // even a mask that takes the owner's bits
    // A new folder, so the folder mode is checked under the strict mask as well.
    const QString other = dir.filePath(QStringLiteral("strict/Record.qvl"));
    ASSERT_EQ(SaveRecordBytes(other, "bytes").outcome, SaveResult::Saved);
    EXPECT_EQ(ModeOf(other), 0600u);
    EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("strict"))), 0700u);
}

TEST_F(RecordFiles, LeftoversOfAKilledSaveGoAndNothingElse)
{
    // The removed names have the form: a dot, the record's name, eight hex digits, ".tmp".
    const QStringList leftovers{QStringLiteral(".Record.qvl.0a1b2c3d.tmp"), QStringLiteral(".Record.qvl.ffffffff.tmp")};
    // Kept: digits that are not hex, seven digits instead of eight, another record's name, the
    // record itself and a damaged copy.
    const QStringList kept{QStringLiteral(".Record.qvl.notahex.tmp"), QStringLiteral(".Record.qvl.0a1b2c3.tmp"),
                           QStringLiteral(".Other.qvl.0a1b2c3d.tmp"), QStringLiteral("Record.qvl"),
                           QStringLiteral("Record.damaged-2024-03-15-143000.qvl")};
    for (const QString& name : leftovers + kept)
        WriteFile(dir.filePath(name), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".Record.qvl.12345678.tmp")));  // not a file: stays

    // The return value counts the files removed: the two leftovers.
    EXPECT_EQ(RemoveLeftoverTemporaries(Path()), 2);
    // The kept files plus the folder, sorted to match the order Entries gives.
    QStringList expected = kept;
    expected << QStringLiteral(".Record.qvl.12345678.tmp");
    expected.sort();
    EXPECT_EQ(Entries(dir.path()), expected);
}

TEST_F(RecordFiles, ADamagedFileIsKeptUnderADatedNameBesideIt)
{
    WriteFile(Path(), "damaged");
    // Seconds are part of the name, so 14:30:05 becomes 143005.
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 30, 5));
    QString error;
    // MoveAside returns the new path, built from the record's base name, the reason, the timestamp
    // and the suffix.
    const QString first = MoveAside(Path(), QStringLiteral("damaged"), when, error);
    EXPECT_EQ(first, dir.filePath(QStringLiteral("Record.damaged-2024-03-15-143005.qvl")));
    EXPECT_EQ(ReadFile(first), QByteArray("damaged"));
    // The damaged file is moved, not copied, so nothing stays under the record's name.
    EXPECT_FALSE(QFile::exists(Path()));

    WriteFile(Path(), "damaged again");  // the same second: the name is numbered
    const QString second = MoveAside(Path(), QStringLiteral("damaged"), when, error);
    // The name from the first move is taken, so "-2" is appended, and the first copy keeps its
    // bytes.
    EXPECT_EQ(second, dir.filePath(QStringLiteral("Record.damaged-2024-03-15-143005-2.qvl")));
    EXPECT_EQ(ReadFile(first), QByteArray("damaged"));
    EXPECT_EQ(ReadFile(second), QByteArray("damaged again"));

    WriteFile(Path(), "stays");
    const InjectedFault refused(InjectedFault::RenameOver, EACCES);
    // On failure MoveAside returns an empty path and fills error with the path and the system's
    // message, and the file stays where it was.
    EXPECT_TRUE(MoveAside(Path(), QStringLiteral("damaged"), when, error, refused).isEmpty());
    EXPECT_TRUE(error.contains(Path()) && error.contains(qt_error_string(EACCES))) << error.toStdString();
    EXPECT_EQ(ReadFile(Path()), QByteArray("stays"));
}

TEST_F(RecordFiles, CorruptFileMovedAsideAndOneThatCannotMoveIsNeverOverwritten)
{
    // The record is unscrambled, the field 2880 bytes after the text is set to 100000, and the
    // bytes are scrambled again, so the file decodes but fails a check.
    QByteArray plain = Unscrambled(SerialiseRecord(SampleRecord(), kTestLevelLengths));
    PutInt32(plain, TextLength(plain) + 2880, 100000);
    const QByteArray corrupt = Rescrambled(plain);
    const QDateTime when(QDate(2024, 3, 15), QTime(9, 0));

    WriteFile(Path(), corrupt);
    RecordStore store(Path(), kTestLevelLengths);
    RecordState record;
    ASSERT_EQ(store.ReadFront(record), RecordStore::FrontStatus::Corrupt);
    QString error;
    const QString aside = store.MoveCorruptFileAside(when, error);
    EXPECT_EQ(ReadFile(aside), corrupt) << error.toStdString();
    ASSERT_EQ(store.Write(SampleRecord()).outcome, SaveResult::Saved);
    // A save after the move creates a new file under the record's name and leaves the moved copy
    // as it was.
    EXPECT_EQ(ReadFile(aside), corrupt) << "the fresh record takes the name, not the damaged file's place";

    const QString other = dir.filePath(QStringLiteral("other/Record.qvl"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).absolutePath()));
    WriteFile(other, corrupt);
    const InjectedFault refused(InjectedFault::RenameOver, EPERM);
    // This store's file system refuses every rename, so the corrupt file cannot be moved.
    RecordStore stuck(other, kTestLevelLengths, refused);
    ASSERT_EQ(stuck.ReadFront(record), RecordStore::FrontStatus::Corrupt);
    EXPECT_TRUE(stuck.MoveCorruptFileAside(when, error).isEmpty());
    // A store whose corrupt file is still in place writes nothing, so the damaged bytes survive.
    EXPECT_EQ(stuck.Write(SampleRecord()).outcome, SaveResult::LeftUnchanged);
    EXPECT_EQ(ReadFile(other), corrupt);
}

// The start-up test: whether a save could succeed, and why not, before any progress is made.
TEST_F(RecordFiles, WriteProblemNamesTheFileAndTheReason)
{
    const QByteArray old = SerialiseRecord(SampleRecord(), kTestLevelLengths);
    WriteFile(Path(), old);
    // An empty answer means a save could go ahead.
    EXPECT_TRUE(RecordWriteProblem(Path()).isEmpty());

    const InjectedFault readOnlyFile(InjectedFault::OpenExisting, EACCES);  // mode 444, a held file
    // The answer names the record's path and the system's message for the error.
    const QString problem = RecordWriteProblem(Path(), readOnlyFile);
    EXPECT_TRUE(problem.contains(Path()) && problem.contains(qt_error_string(EACCES))) << problem.toStdString();
    const InjectedFault readOnlyMount(InjectedFault::OpenExisting, EROFS);
    EXPECT_TRUE(RecordWriteProblem(Path(), readOnlyMount).contains(qt_error_string(EROFS)));
    // A save over that file now fails and says so, where it used to be skipped in silence.
    const SaveResult refused = SaveRecordBytes(Path(), "new", readOnlyFile);
    // The same injected fault makes a real save report Failed, naming the path, while the file
    // keeps its old bytes.
    EXPECT_EQ(refused.outcome, SaveResult::Failed);
    EXPECT_TRUE(refused.error.contains(Path())) << refused.error.toStdString();
    EXPECT_EQ(ReadFile(Path()), old);

    ReadOnlyFolder locked(dir.path());
    // If the folder still takes new files the lock had no effect, and the check below would mean
    // nothing.
    if (locked.AcceptsNewFiles())
        GTEST_SKIP() << "this system cannot make a folder read-only";
    // No fault is injected here: the read-only folder itself is the problem, and the message names
    // the folder.
    const QString folderProblem = RecordWriteProblem(Path());
    EXPECT_TRUE(folderProblem.contains(dir.path())) << folderProblem.toStdString();
    EXPECT_FALSE(folderProblem.isEmpty());
}

// Copying the record that was read to a new place keeps whatever was already there.
TEST_F(RecordFiles, MovingTheRecordCopiesWhatWasReadAndKeepsTheOtherOne)
{
    const QByteArray beside = SerialiseRecord(SampleRecord(), kTestLevelLengths);
    WriteFile(Path(), beside);
    const QString user = dir.filePath(QStringLiteral("user/Record.qvl"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(user).absolutePath()));
    WriteFile(user, "an older record");

    RecordStore store(Path(), kTestLevelLengths);
    RecordState record;
    ASSERT_EQ(store.ReadFront(record), RecordStore::FrontStatus::Read);
    // An existing file at the target is kept under a "replaced" name with the given time, and the
    // store's path switches to the target.
    ASSERT_EQ(store.MoveTo(user, QDateTime(QDate(2024, 3, 15), QTime(9, 0))).outcome, SaveResult::Saved);
    EXPECT_EQ(store.path(), user);
    EXPECT_EQ(ReadFile(user), beside);
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("user/Record.replaced-2024-03-15-090000.qvl"))),
              QByteArray("an older record"));
    // The source is copied, not moved.
    EXPECT_EQ(ReadFile(Path()), beside) << "the record read stays where it was";
}

// Whatever the game accepted, played on and wrote, it accepts again at the next start, even from a
// file in another encoding, near the limit, whose text grows when written as UTF-16.
TEST_F(RecordFiles, WhatTheGameWritesFromAnAcceptedRecordIsAcceptedAgain)
{
    const LevelLengths lengths{178, 349, 500, 601, 1000, 4};
    RecordState start;
    // 2000 characters from U+0100 up, all put into the last level even though its length is 4.
    for (int i = 0; i < 2000; ++i)
        start.LearnedChars[5] += QChar(0x0100 + i);  // two bytes each in UTF-8
    QByteArray plain = Unscrambled(SerialiseRecord(start, lengths));
    // A UTF-8 byte-order mark, then each level's text followed by CRLF: six lines in all.
    QByteArray text = QByteArray("\xEF\xBB\xBF");
    for (int n = 0; n < kLevelCount; ++n)
        text += start.LearnedChars[n].toUtf8() + "\r\n";
    // The text section is swapped for the hand-made one, whose byte count differs, so the last
    // four bytes are rewritten with the new text length.
    plain.replace(0, TextLength(plain), text);
    PutInt32(plain, plain.size() - 4, std::int32_t(text.size()));
    const QByteArray handMade = Rescrambled(plain);
    // The hand-made file must itself be within the limit, or the round trip below proves nothing.
    ASSERT_LE(handMade.size(), MaxRecordBytes(lengths));

    RecordState record;
    OpenRecord open;
    ASSERT_TRUE(ReadRecordFront(handMade, lengths, record, open).ok);
    // On top of what was read, every level gets its full set of characters, so the written record
    // is at its largest.
    for (int n = 0; n < kLevelCount; ++n)  // then every character of every level collected
        for (int i = 0; i < lengths[n]; ++i)
            record.LearnedChars[n] += QChar(0x4E00 + 1000 * n + i);
    record.BestTimeText = QStringLiteral("Record:  HSK6  19:59");
    const QByteArray written = SerialiseRecord(record, lengths);
    EXPECT_LE(written.size(), MaxRecordBytes(lengths));
    RecordState again;
    EXPECT_TRUE(ReadRecordFront(written, lengths, again, open).ok);
    EXPECT_EQ(again.LearnedChars, record.LearnedChars);

    // More characters than that, however few bytes they take, are no record.
    QByteArray tooMany = Unscrambled(SerialiseRecord(RecordState{}, lengths));
    // One ASCII byte per character, so the count exceeds MaxRecordCharacters by one while the
    // bytes stay few. The six CRLFs end the six levels, five of them empty.
    const QByteArray ascii = QByteArray("\xEF\xBB\xBF") + QByteArray(MaxRecordCharacters(lengths) + 1, 'a') +
                             QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n");
    tooMany.replace(0, TextLength(tooMany), ascii);
    PutInt32(tooMany, tooMany.size() - 4, std::int32_t(ascii.size()));
    const RecordCheck check = ReadRecordFront(Rescrambled(tooMany), lengths, again, open);
    EXPECT_FALSE(check.ok);
    // The reason names characters, not bytes.
    EXPECT_TRUE(check.reason.contains(QStringLiteral("characters"))) << check.reason.toStdString();
}
