/*
 * Checks RecordStore and SaveRecordBytes in several situations: a record written and then read
 * back in two steps (ReadFront, then ReadSettings); a first start with no file; a corrupt file
 * moved aside, or kept after WriteNothing; and a save that fails at each of its steps. FailingOps
 * overrides the file-system calls so that one chosen step fails with a chosen errno. Each such
 * case then checks that the old file survives byte for byte and that no temporary remains. The
 * RecordPlaceRule tests check three things: which folder the record is read from under different
 * layouts, the note left when a record moves to the data folder, and how that folder follows the
 * XDG data home.
 */
#include "core/record/record_messages.h"
#include "core/record/record_store.h"
#include "record_faults.h"
#include "record_test_bytes.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Hidden entries are listed too, so a leftover temporary whose name starts with a dot would
// appear.
QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Fails one chosen step of the save the way the system would.
class FailingOps : public FileSystemOps {
public:
    // The steps in the order a save takes them.
    enum Step { CreateTemp, WriteData, Sync, CloseTemp, RenameOver, OpenExisting };
    FailingOps(Step step, int error) : step_(step), error_(error) {}

    int Open(const QByteArray& path, int flags, mode_t mode) const override
    {
        // A call with O_CREAT makes the temporary, and one without it opens the existing record.
        // This lets CreateTemp and OpenExisting each fail only their own call.
        const bool creating = flags & O_CREAT;
        if ((step_ == CreateTemp && creating) || (step_ == OpenExisting && !creating))
            return errno = error_, -1;
        const int fd = FileSystemOps::Open(path, flags, mode);
        // The temporary's descriptor is remembered so that CloseTemp fails only that close.
        if (creating)
            tempFd_ = fd;
        return fd;
    }
    ssize_t Write(int fd, const char* data, size_t size) const override
    {
        if (step_ != WriteData)
            return FileSystemOps::Write(fd, data, size);
        if (!wroteSome_) {  // a disk that fills up after part of the file
            wroteSome_ = true;
            // Half the data really reaches the file, and every later call fails with the chosen
            // error.
            return FileSystemOps::Write(fd, data, size / 2);
        }
        return errno = error_, -1;
    }
    int Fsync(int fd) const override { return step_ == Sync ? (errno = error_, -1) : FileSystemOps::Fsync(fd); }
    int Close(int fd) const override
    {
        // The descriptor is closed for real before the error is reported, like a close that
        // returns a late error.
        const int result = FileSystemOps::Close(fd);
        return step_ == CloseTemp && fd == tempFd_ ? (errno = error_, -1) : result;
    }
    int Rename(const QByteArray& from, const QByteArray& to) const override
    {
        return step_ == RenameOver ? (errno = error_, -1) : FileSystemOps::Rename(from, to);
    }

private:
    Step step_;
    int error_;
    // Mutable because the overrides are const while this state changes during one save.
    mutable bool wroteSome_ = false;
    mutable int tempFd_ = -1;
};

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString RecordPath() const { return dir.filePath(QStringLiteral("Record.qvl")); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(RecordStoreTest, WrittenRecordReadsBackInTwoSteps)
{
    RecordState saved = SampleRecord();
    saved.BestTimeText = QStringLiteral("Record:  HSK3  04:07");
    RecordStore writer(RecordPath(), kTestLevelLengths);
    const SaveResult result = writer.Write(saved);
    ASSERT_EQ(result.outcome, SaveResult::Saved) << result.error.toStdString();
    // The temporary used during the save is gone once the save succeeds.
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("Record.qvl")}) << "no temporary file left";

    RecordStore reader(RecordPath(), kTestLevelLengths);
    RecordState loaded;
    ASSERT_EQ(reader.ReadFront(loaded), RecordStore::FrontStatus::Read);
    EXPECT_EQ(loaded.LearnedChars, saved.LearnedChars);
    EXPECT_EQ(loaded.Rounds, saved.Rounds);
    // ReadFront leaves the settings at their defaults; only ReadSettings fills them in.
    EXPECT_EQ(loaded.Settings, RecordState{}.Settings) << "settings come in the second step";
    EXPECT_TRUE(reader.ReadSettings(loaded));
    EXPECT_EQ(loaded.Settings, saved.Settings);
    EXPECT_EQ(loaded.BestTimeText, saved.BestTimeText);
}

TEST_F(RecordStoreTest, NoFileMeansFirstStart)
{
    RecordStore store(RecordPath(), kTestLevelLengths);
    RecordState record;
    EXPECT_EQ(store.ReadFront(record), RecordStore::FrontStatus::NoFile);
}

TEST_F(RecordStoreTest, CorruptFileOkMovesItAsideAndStartsAfresh)
{
    QByteArray plain = Unscrambled(SerialiseRecord(SampleRecord(), kTestLevelLengths));
    // The field 2880 bytes after the text is set to 100000, a value the reason must quote.
    PutInt32(plain, TextLength(plain) + 2880, 100000);
    WriteFile(RecordPath(), Rescrambled(plain));

    RecordStore store(RecordPath(), kTestLevelLengths);
    RecordState record = SampleRecord();
    ASSERT_EQ(store.ReadFront(record), RecordStore::FrontStatus::Corrupt);
    EXPECT_TRUE(store.reason().contains(QStringLiteral("100000")));
    // A corrupt read clears the record handed in: rounds and day counts go back to zero.
    EXPECT_EQ(record.Rounds, 0);
    EXPECT_EQ(record.DayStats[0][29].count, 0);

    QString error;
    // The damaged copy takes a dated name beside the record; 14:30 becomes 143000 in that name.
    const QString aside = store.MoveCorruptFileAside(QDateTime(QDate(2024, 3, 15), QTime(14, 30)), error);
    EXPECT_EQ(aside, dir.filePath(QStringLiteral("Record.damaged-2024-03-15-143000.qvl"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(RecordPath()));
    // With the old file moved away, the save creates a fresh file that reads back normally.
    record.Rounds = 1;
    ASSERT_EQ(store.Write(record).outcome, SaveResult::Saved);
    RecordStore again(RecordPath(), kTestLevelLengths);
    RecordState reread;
    ASSERT_EQ(again.ReadFront(reread), RecordStore::FrontStatus::Read);
    EXPECT_EQ(reread.Rounds, 1);
}

TEST_F(RecordStoreTest, CorruptFileCancelWritesNothing)
{
    QByteArray plain = Unscrambled(SerialiseRecord(SampleRecord(), kTestLevelLengths));
    // The last four bytes are set to -1.
    PutInt32(plain, plain.size() - 4, -1);
    const QByteArray corrupt = Rescrambled(plain);
    WriteFile(RecordPath(), corrupt);

    RecordStore store(RecordPath(), kTestLevelLengths);
    RecordState record;
    ASSERT_EQ(store.ReadFront(record), RecordStore::FrontStatus::Corrupt);
    // From this call on the store refuses to write, so the corrupt bytes stay.
    store.WriteNothing();
    EXPECT_EQ(store.Write(SampleRecord()).outcome, SaveResult::LeftUnchanged);
    EXPECT_EQ(ReadFile(RecordPath()), corrupt);
}

TEST_F(RecordStoreTest, FailedSaveKeepsTheOldFileByteForByte)
{
    struct Case {
        const char* name;
        FailingOps::Step step;
        int error;
    } cases[] = {
        {"folder not writable", FailingOps::CreateTemp, EACCES},
        {"disk full while writing", FailingOps::WriteData, ENOSPC},
        {"flush to disk fails", FailingOps::Sync, EIO},
        {"close reports a late error", FailingOps::CloseTemp, EDQUOT},
        {"rename refused", FailingOps::RenameOver, EXDEV},
    };
    const QByteArray old = SerialiseRecord(SampleRecord(), kTestLevelLengths);
    for (const Case& c : cases) {
        // Each case starts again from the same old file.
        WriteFile(RecordPath(), old);
        RecordState newer = SampleRecord();
        newer.Rounds = 99;
        const FailingOps ops(c.step, c.error);
        // A fresh store is built for each case, handed the failing operations.
        const SaveResult result = RecordStore(RecordPath(), kTestLevelLengths, ops).Write(newer);
        EXPECT_EQ(result.outcome, SaveResult::Failed) << c.name;
        // message() puts a fixed heading before the error text.
        EXPECT_TRUE(result.message().startsWith(QStringLiteral("Your progress could not be saved:\n"))) << c.name;
        // error carries the system's text for the injected errno.
        EXPECT_TRUE(result.error.contains(qt_error_string(c.error))) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(ReadFile(RecordPath()), old) << c.name;
        // Only the record remains in all five cases: the temporary is removed whichever step
        // failed.
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("Record.qvl")}) << c.name;
    }
}

TEST_F(RecordStoreTest, FolderThatCannotExistReportsTheFailure)
{
    // A plain file stands where the folder must be made, so creating the folder fails and the file
    // keeps its byte.
    WriteFile(dir.filePath(QStringLiteral("plain-file")), "x");
    const QString path = dir.filePath(QStringLiteral("plain-file/Record.qvl"));
    const SaveResult result = SaveRecordBytes(path, "bytes");
    EXPECT_EQ(result.outcome, SaveResult::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("plain-file"))), QByteArray("x"));
}

// Such a file used to be skipped in silence, and the run's progress was lost without a word.
TEST_F(RecordStoreTest, FileThatCannotBeOpenedForWritingIsLeftAndSaidSo)
{
    const QByteArray old = SerialiseRecord(SampleRecord(), kTestLevelLengths);
    WriteFile(RecordPath(), old);
    const FailingOps readOnly(FailingOps::OpenExisting, EACCES);
    const SaveResult result = SaveRecordBytes(RecordPath(), "new", readOnly);
    EXPECT_EQ(result.outcome, SaveResult::Failed);
    EXPECT_TRUE(result.error.contains(RecordPath()) && result.error.contains(qt_error_string(EACCES)))
        << result.error.toStdString();
    EXPECT_EQ(ReadFile(RecordPath()), old);

    // A folder in the record's place is never replaced either.
    const QString folderPath = dir.filePath(QStringLiteral("sub/Record.qvl"));
    // mkpath makes a folder at the record's path itself.
    ASSERT_TRUE(QDir().mkpath(folderPath));
    EXPECT_EQ(SaveRecordBytes(folderPath, "new").outcome, SaveResult::Failed);
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
}

TEST_F(RecordStoreTest, UnreadableFileIsNeverOverwritten)
{
    ASSERT_TRUE(QDir().mkpath(RecordPath()));  // exists, but no file to read
    RecordStore store(RecordPath(), kTestLevelLengths);
    RecordState record;
    EXPECT_EQ(store.ReadFront(record), RecordStore::FrontStatus::Unreadable);
    EXPECT_FALSE(store.reason().isEmpty());
    EXPECT_EQ(store.Write(record).outcome, SaveResult::LeftUnchanged);
    EXPECT_TRUE(QFileInfo(RecordPath()).isDir());
}

TEST_F(RecordStoreTest, ReplacementKeepsPermissionsAndFollowsLinks)
{
    WriteFile(RecordPath(), "old");
    // This mode differs from the 0600 a new record gets, so finding it after the save shows that
    // the old file's mode was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(RecordPath()).constData(), 0640), 0);
    ASSERT_EQ(SaveRecordBytes(RecordPath(), "new").outcome, SaveResult::Saved);
    EXPECT_EQ(ReadFile(RecordPath()), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(RecordPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    const QString link = dir.filePath(QStringLiteral("link.qvl"));
    // Saving through the link writes the file it points to and leaves the link a link.
    ASSERT_TRUE(QFile::link(RecordPath(), link));
    ASSERT_EQ(SaveRecordBytes(link, "via link").outcome, SaveResult::Saved);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(RecordPath()), QByteArray("via link"));
}

TEST_F(RecordStoreTest, SavingCreatesTheDataFolder)
{
    // Two levels of folders are missing before the save.
    const QString path = dir.filePath(QStringLiteral("data/quorvel/Record.qvl"));
    ASSERT_EQ(SaveRecordBytes(path, "bytes").outcome, SaveResult::Saved);
    EXPECT_EQ(ReadFile(path), QByteArray("bytes"));
}

// One folder layout and what the place rule must pick for it.
struct PlaceCase {
    const char* name;
    bool containerBesideProgram;
    bool recordBeside;
    bool programFolderWritable;
    bool userRecord;
    bool recordInStartFolder;
    const char* expectedFolder;  // "game", "user"
    const char* expectedTakeOver;  // "", "game", "start"
    bool installed;
};

// The one rule for the game and for --inspect-record.
TEST(RecordPlaceRule, ReadWhereTheProgressIsElseInTheDataFolder)
{
    const PlaceCase cases[] = {
        {"build tree", true, false, true, false, false, "game", "", false},
        {"build tree with its record", true, true, true, true, false, "game", "", false},
        {"build folder turned read-only keeps reading its record", true, true, false, true, false, "game", "", false},
        {"read-only folder without a record", true, false, false, false, false, "user", "", true},
        {"installed, first start", false, false, false, false, false, "user", "", true},
        {"installed, record of a build in the start folder", false, false, false, false, true, "user", "start", true},
        {"installed, record beside the program's data", false, true, false, false, true, "user", "game", true},
        {"installed, the data folder's record wins", false, true, false, true, true, "user", "", true},
    };
    for (const PlaceCase& c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir top(root.path());
        // Under one temporary root: bin for the program, share for data kept apart from it, start
        // for the folder the game starts in, and the data folder under home.
        for (const char* sub : {"bin", "share", "start", "home/.local/share/quorvel"})
            ASSERT_TRUE(top.mkpath(QString::fromLatin1(sub)));
        const QString program = top.filePath(QStringLiteral("bin"));
        // With the container beside the program, the game folder is bin itself; otherwise it is
        // share.
        const QString game = c.containerBesideProgram ? program : top.filePath(QStringLiteral("share"));
        const QString start = top.filePath(QStringLiteral("start"));
        const QString home = top.filePath(QStringLiteral("home"));
        const QString user = top.filePath(QStringLiteral("home/.local/share/quorvel"));
        if (c.recordBeside)
            WriteFile(game + QStringLiteral("/Record.qvl"), "beside");
        if (c.userRecord)
            WriteFile(user + QStringLiteral("/Record.qvl"), "user");
        if (c.recordInStartFolder)
            WriteFile(start + QStringLiteral("/Record.qvl"), "start");
        // Only cases with a read-only program folder lock it, and the lock lives until the end of
        // that iteration.
        std::unique_ptr<ReadOnlyFolder> locked;
        if (!c.programFolderWritable) {
            locked = std::make_unique<ReadOnlyFolder>(game);
            // GTEST_SKIP returns from the whole test, so the remaining cases are skipped as well.
            if (locked->AcceptsNewFiles())
                GTEST_SKIP() << "this system cannot make a folder read-only";
        }

        // No XDG data home is given, so the data folder is worked out from home, as .local/share
        // below it.
        const RecordPlace place = ChooseRecordPlace(program, game, start, QString(), home);
        const QString expectedFolder = QLatin1String(c.expectedFolder) == QLatin1String("game") ? game : user;
        EXPECT_EQ(place.path, expectedFolder + QStringLiteral("/Record.qvl")) << c.name;
        EXPECT_EQ(place.userFolder, user) << c.name;
        EXPECT_EQ(place.installed, c.installed) << c.name;
        // The expected file to take over is the game's record, the start folder's record, or none.
        const QString takeOver = QLatin1String(c.expectedTakeOver) == QLatin1String("game")    ? game + QStringLiteral("/Record.qvl")
                                 : QLatin1String(c.expectedTakeOver) == QLatin1String("start") ? start + QStringLiteral("/Record.qvl")
                                                                                               : QString();
        EXPECT_EQ(place.takeOver, takeOver) << c.name;
    }
}

// A record moved to the data folder because it could not be written beside the game is read there
// from then on, even once the folder beside the game takes files again; a data-folder record that
// came from elsewhere leaves the game's own record where it is.
TEST(RecordPlaceRule, ARecordMovedToTheDataFolderIsReadThereFromThenOn)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir top(root.path());
    ASSERT_TRUE(top.mkpath(QStringLiteral("bin")) && top.mkpath(QStringLiteral("other")));
    const QString game = top.filePath(QStringLiteral("bin"));
    const QString data = top.filePath(QStringLiteral("data"));
    const QString user = data + QStringLiteral("/quorvel");
    WriteFile(game + QStringLiteral("/Record.qvl"), "beside");
    // With no note yet, the record beside the game is read where it is.
    EXPECT_EQ(ChooseRecordPlace(game, game, QString(), data, QString()).path, game + QStringLiteral("/Record.qvl"));

    // This notes that the record at the game's path moved to the data folder, which then gets a
    // record of its own.
    ASSERT_TRUE(NoteRecordMovedFrom(user, game + QStringLiteral("/Record.qvl")));
    WriteFile(user + QStringLiteral("/Record.qvl"), "moved");
    EXPECT_EQ(ChooseRecordPlace(game, game, QString(), data, QString()).path, user + QStringLiteral("/Record.qvl"));
    // Through another name for the same folder as well.
    ASSERT_TRUE(QFile::link(game, top.filePath(QStringLiteral("link"))));
    const QString viaLink = top.filePath(QStringLiteral("link"));
    // A path through a symbolic link to the same folder is still recognised as the noted one.
    EXPECT_EQ(ChooseRecordPlace(viaLink, viaLink, QString(), data, QString()).path, user + QStringLiteral("/Record.qvl"));

    // Once the note names another path, the game folder's own record is read again.
    ASSERT_TRUE(NoteRecordMovedFrom(user, top.filePath(QStringLiteral("other/Record.qvl"))));
    EXPECT_EQ(ChooseRecordPlace(game, game, QString(), data, QString()).path, game + QStringLiteral("/Record.qvl"));
}

TEST(RecordPlaceRule, DataHomeFromXdgWhenAbsolute)
{
    // An absolute XDG data home is used as given; an empty or relative one falls back to
    // .local/share under home.
    EXPECT_EQ(UserRecordFolder(QStringLiteral("/data"), QStringLiteral("/home/p")), QStringLiteral("/data/quorvel"));
    EXPECT_EQ(UserRecordFolder(QString(), QStringLiteral("/home/p")), QStringLiteral("/home/p/.local/share/quorvel"));
    EXPECT_EQ(UserRecordFolder(QStringLiteral("relative/dir"), QStringLiteral("/home/p")),
              QStringLiteral("/home/p/.local/share/quorvel"));
}
