#include "core/record/record_messages.h"
#include "core/record/record_store.h"
#include "record_test_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

using namespace quorvel;
using namespace quorvel::test;

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Fails one chosen step of the save the way the system would.
class FailingOps : public FileSystemOps {
public:
    enum Step { CreateTemp, WriteData, Sync, CloseTemp, RenameOver, OpenExisting };
    FailingOps(Step step, int error) : step_(step), error_(error) {}

    int Open(const QByteArray& path, int flags, mode_t mode) const override
    {
        const bool creating = flags & O_CREAT;
        if ((step_ == CreateTemp && creating) || (step_ == OpenExisting && !creating))
            return errno = error_, -1;
        const int fd = FileSystemOps::Open(path, flags, mode);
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
            return FileSystemOps::Write(fd, data, size / 2);
        }
        return errno = error_, -1;
    }
    int Fsync(int fd) const override { return step_ == Sync ? (errno = error_, -1) : FileSystemOps::Fsync(fd); }
    int Close(int fd) const override
    {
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
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("Record.qvl")}) << "no temporary file left";

    RecordStore reader(RecordPath(), kTestLevelLengths);
    RecordState loaded;
    ASSERT_EQ(reader.ReadFront(loaded), RecordStore::FrontStatus::Read);
    EXPECT_EQ(loaded.LearnedChars, saved.LearnedChars);
    EXPECT_EQ(loaded.Rounds, saved.Rounds);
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

TEST_F(RecordStoreTest, CorruptFileOkDeletesItAndStartsAfresh)
{
    QByteArray plain = Unscrambled(SerialiseRecord(SampleRecord(), kTestLevelLengths));
    PutInt32(plain, TextLength(plain) + 2880, 100000);
    WriteFile(RecordPath(), Rescrambled(plain));

    RecordStore store(RecordPath(), kTestLevelLengths);
    RecordState record = SampleRecord();
    ASSERT_EQ(store.ReadFront(record), RecordStore::FrontStatus::Corrupt);
    EXPECT_TRUE(store.reason().contains(QStringLiteral("100000")));
    EXPECT_EQ(record.Rounds, 0);
    EXPECT_EQ(record.DayStats[0][29].count, 0);

    EXPECT_TRUE(store.DeleteCorruptFile());
    EXPECT_FALSE(QFile::exists(RecordPath()));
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
    PutInt32(plain, plain.size() - 4, -1);
    const QByteArray corrupt = Rescrambled(plain);
    WriteFile(RecordPath(), corrupt);

    RecordStore store(RecordPath(), kTestLevelLengths);
    RecordState record;
    ASSERT_EQ(store.ReadFront(record), RecordStore::FrontStatus::Corrupt);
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
        WriteFile(RecordPath(), old);
        RecordState newer = SampleRecord();
        newer.Rounds = 99;
        const FailingOps ops(c.step, c.error);
        const SaveResult result = RecordStore(RecordPath(), kTestLevelLengths, ops).Write(newer);
        EXPECT_EQ(result.outcome, SaveResult::Failed) << c.name;
        EXPECT_TRUE(result.message().startsWith(QStringLiteral(" The protocol file not saved: "))) << c.name;
        EXPECT_TRUE(result.error.contains(qt_error_string(c.error))) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(ReadFile(RecordPath()), old) << c.name;
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("Record.qvl")}) << c.name;
    }
}

TEST_F(RecordStoreTest, FolderThatCannotExistReportsTheFailure)
{
    WriteFile(dir.filePath(QStringLiteral("plain-file")), "x");
    const QString path = dir.filePath(QStringLiteral("plain-file/Record.qvl"));
    const SaveResult result = SaveRecordBytes(path, "bytes");
    EXPECT_EQ(result.outcome, SaveResult::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("plain-file"))), QByteArray("x"));
}

TEST_F(RecordStoreTest, FileThatCannotBeOpenedForWritingIsLeftSilently)
{
    const QByteArray old = SerialiseRecord(SampleRecord(), kTestLevelLengths);
    WriteFile(RecordPath(), old);
    const FailingOps readOnly(FailingOps::OpenExisting, EACCES);
    const SaveResult result = SaveRecordBytes(RecordPath(), "new", readOnly);
    EXPECT_EQ(result.outcome, SaveResult::LeftUnchanged);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(ReadFile(RecordPath()), old);

    // A folder in the record's place cannot be opened for writing either.
    const QString folderPath = dir.filePath(QStringLiteral("sub/Record.qvl"));
    ASSERT_TRUE(QDir().mkpath(folderPath));
    EXPECT_EQ(SaveRecordBytes(folderPath, "new").outcome, SaveResult::LeftUnchanged);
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
    ASSERT_EQ(::chmod(QFile::encodeName(RecordPath()).constData(), 0640), 0);
    ASSERT_EQ(SaveRecordBytes(RecordPath(), "new").outcome, SaveResult::Saved);
    EXPECT_EQ(ReadFile(RecordPath()), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(RecordPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    const QString link = dir.filePath(QStringLiteral("link.qvl"));
    ASSERT_TRUE(QFile::link(RecordPath(), link));
    ASSERT_EQ(SaveRecordBytes(link, "via link").outcome, SaveResult::Saved);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(RecordPath()), QByteArray("via link"));
}

TEST_F(RecordStoreTest, SavingCreatesTheDataFolder)
{
    const QString path = dir.filePath(QStringLiteral("data/quorvel/Record.qvl"));
    ASSERT_EQ(SaveRecordBytes(path, "bytes").outcome, SaveResult::Saved);
    EXPECT_EQ(ReadFile(path), QByteArray("bytes"));
}

TEST(RecordFolder, BesideAWritableProgramElseInTheDataFolder)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const QString missing = program.filePath(QStringLiteral("not-there"));
    const QString underFile = program.filePath(QStringLiteral("file/bin"));
    QFile(program.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);

    EXPECT_EQ(ChooseRecordFolder(program.path(), "/data", "/home/p"), program.path());
    EXPECT_EQ(ChooseRecordFolder(missing, "/data", "/home/p"), QStringLiteral("/data/quorvel"));
    EXPECT_EQ(ChooseRecordFolder(underFile, "", "/home/p"), QStringLiteral("/home/p/.local/share/quorvel"));
    EXPECT_EQ(ChooseRecordFolder(missing, "relative/dir", "/home/p"), QStringLiteral("/home/p/.local/share/quorvel"));
    EXPECT_EQ(RecordFilePath(program.path()), program.filePath(QStringLiteral("Record.qvl")));
}
