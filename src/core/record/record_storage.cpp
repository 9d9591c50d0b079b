/*
 * Replaces the record by writing a hidden temporary file beside it, flushing it and renaming it
 * over the old one. Around that it checks whether a save could succeed now, creates folders,
 * deletes temporaries a killed save left and renames files aside. Saving, checking and cleaning up
 * all resolve the path through SaveTarget, so a symbolic link stays and the file it points to is
 * acted on. The temporary names SaveRecordBytes makes are the pattern IsTemporaryName accepts. The
 * calls a save can fail on go through FileSystemOps.
 */
#include "core/record/record_storage.h"

#include "core/record/record_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtGlobal>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

int FileSystemOps::Open(const QByteArray& path, int flags, mode_t mode) const
{
    return ::open(path.constData(), flags, mode);
}
ssize_t FileSystemOps::Write(int fd, const char* data, size_t size) const { return ::write(fd, data, size); }
int FileSystemOps::Fsync(int fd) const { return ::fsync(fd); }
int FileSystemOps::Close(int fd) const { return ::close(fd); }
int FileSystemOps::Rename(const QByteArray& from, const QByteArray& to) const
{
    return ::rename(from.constData(), to.constData());
}
int FileSystemOps::Unlink(const QByteArray& path) const { return ::unlink(path.constData()); }

// A function-local static: one shared instance, built on first use.
const FileSystemOps& SystemFileSystem()
{
    static const FileSystemOps ops;
    return ops;
}

QString SaveResult::message() const { return QString(kRecordSaveFailedPrefix) + error; }

namespace {

constexpr mode_t kNewRecordMode = 0600;
constexpr mode_t kNewFolderMode = 0700;

SaveResult Failure(const QString& file, int error)
{
    return {SaveResult::Failed, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), qt_error_string(error))};
}

SaveResult Failure(const QString& file, const QString& why)
{
    return {SaveResult::Failed, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), why)};
}

// Makes the rename itself durable; a folder that cannot be synced changes nothing for the player.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a save replaces: the target of a symbolic link, else `path` itself.
QString SaveTarget(const QString& path)
{
    // The rename then replaces the file the link points to and leaves the link in place; renaming
    // over the link would turn it into a plain file.
    QString target = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(target).isSymLink())
        target = QFileInfo(target).symLinkTarget();
    return target;
}

// What stands in the way of replacing an existing `target`; empty when nothing does.
QString ExistingFileProblem(const QByteArray& targetName, const struct stat& existing, const FileSystemOps& ops)
{
    if (!S_ISREG(existing.st_mode))
        return QStringLiteral("there is something else than a record file under that name");
    // The file is opened as if to be written, without blocking, to learn whether it may be.
    const int fd = ops.Open(targetName, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0)
        return qt_error_string(errno);
    ops.Close(fd);
    return {};
}

// The record is written beside itself and renamed: its folder must take a new file.
QString FolderProblem(const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!MakeRecordFolder(folder))
        return QStringLiteral("%1: its folder %2 cannot be created")
            .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(folder));
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("%1: its folder %2 takes no new file: %3")
            .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(folder), qt_error_string(errno));
    return {};
}

bool IsTemporaryName(const QString& name, const QString& recordName)
{
    // For "Record.qvl", ".Record.qvl.0a1b2c3d.tmp" passes; seven digits or upper-case letters
    // fail. SaveRecordBytes writes eight lower-case hex digits.
    const QString prefix = QLatin1Char('.') + recordName + QLatin1Char('.');
    const QString suffix = QStringLiteral(".tmp");
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return false;
    const QString hex = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (hex.size() != 8)
        return false;
    for (QChar c : hex)
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    return true;
}

}  // namespace

bool MakeRecordFolder(const QString& folder)
{
    // The recursion makes parents first: for /a/b/c with only /a present, /a/b is made, then
    // /a/b/c. Reaching the root, whose parent is itself, without finding a folder gives false.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent == clean || !MakeRecordFolder(parent))
        return false;
    const QByteArray name = QFile::encodeName(clean);
    if (::mkdir(name.constData(), kNewFolderMode) != 0)
        return errno == EEXIST && QFileInfo(clean).isDir();
    ::chmod(name.constData(), kNewFolderMode);  // a umask may take away even the owner's bits
    return true;
}

QString RecordWriteProblem(const QString& path, const FileSystemOps& ops)
{
    const QString target = SaveTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing {};
    // A missing file is no problem in itself; then only the folder must accept a new one.
    if (::stat(targetName.constData(), &existing) == 0) {
        const QString problem = ExistingFileProblem(targetName, existing, ops);
        if (!problem.isEmpty())
            return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), problem);
    }
    return FolderProblem(target);
}

int RemoveLeftoverTemporaries(const QString& path)
{
    const QFileInfo record(SaveTarget(path));
    const QDir folder = record.absoluteDir();
    int removed = 0;
    // Hidden is needed because the temporaries' names start with a dot.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsTemporaryName(name, record.fileName()))
            continue;
        const QByteArray full = QFile::encodeName(folder.filePath(name));
        struct stat info {};
        // lstat keeps links out: only regular files owned by the effective user are unlinked, and
        // only successful unlinks are counted.
        if (::lstat(full.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::unlink(full.constData()) == 0)
            ++removed;
    }
    return removed;
}

QString MoveAside(const QString& path, const QString& what, const QDateTime& when, QString& error,
                  const FileSystemOps& ops)
{
    const QFileInfo file(path);
    // For "Record.qvl" and what "damaged" the name becomes "Record.damaged-yyyy-MM-dd-HHmmss.qvl":
    // the date goes before the last suffix.
    const QString stem = file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName();
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString dated = QStringLiteral("%1.%2-%3").arg(stem, what, when.toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    // The first try has no number; the next end in -2 up to -99 before the suffix. When all 99
    // names exist, the move fails.
    for (int number = 1; number < 100; ++number) {
        const QString name = dated + (number > 1 ? QStringLiteral("-%1").arg(number) : QString()) + suffix;
        const QString aside = file.absoluteDir().filePath(name);
        struct stat taken {};
        // rename would silently replace a file already there, so any entry, even a dangling link,
        // sends the loop to the next name.
        if (::lstat(QFile::encodeName(aside).constData(), &taken) == 0)
            continue;
        if (ops.Rename(QFile::encodeName(file.absoluteFilePath()), QFile::encodeName(aside)) != 0) {
            error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.absoluteFilePath()), qt_error_string(errno));
            return {};
        }
        SyncFolder(file.absolutePath());
        return aside;
    }
    error = QStringLiteral("%1: no free name beside it").arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    return {};
}

SaveResult SaveRecordBytes(const QString& path, const QByteArray& bytes, const FileSystemOps& ops)
{
    const QString target = SaveTarget(path);
    const QByteArray targetName = QFile::encodeName(target);

    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists) {
        const QString problem = ExistingFileProblem(targetName, existing, ops);
        if (!problem.isEmpty())
            return Failure(target, problem);
    }

    const QString folder = QFileInfo(target).absolutePath();
    if (!MakeRecordFolder(folder))
        return {SaveResult::Failed,
                QStringLiteral("%1: the folder cannot be created").arg(QDir::toNativeSeparators(folder))};

    QString temp;
    QByteArray tempName;
    int fd = -1;
    // O_EXCL refuses an existing name, so a clash just draws a new random 32-bit name. After 21
    // tries EEXIST is reported; any other error fails at once.
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = QStringLiteral("%1/.%2.%3.tmp")
                   .arg(folder, QFileInfo(target).fileName())
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        tempName = QFile::encodeName(temp);
        fd = ops.Open(tempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewRecordMode);
        if (fd < 0 && (errno != EEXIST || attempt >= 20))
            return Failure(target, errno);
    }
    // The new file keeps the old one's permissions; a first one is the player's alone.
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : kNewRecordMode);

    // Closes the descriptor only while it is still open, deletes the temporary and reports the
    // error, so the old record stays as it was.
    auto abandon = [&](int error, bool open) {
        if (open)
            ops.Close(fd);
        ops.Unlink(tempName);
        return Failure(target, error);
    };
    const char* data = bytes.constData();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ops.Write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A write returning zero would loop for ever, so it is reported as a full disk. Short
        // writes just advance the pointer.
        if (written <= 0)
            return abandon(written < 0 ? errno : ENOSPC, true);
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The data must be on disk before the rename makes it the record; otherwise a crash could
    // leave the new name without its contents.
    if (ops.Fsync(fd) != 0)
        return abandon(errno, true);
    // abandon is told the descriptor is no longer open, so it only removes the temporary.
    if (ops.Close(fd) != 0)
        return abandon(errno, false);
    if (ops.Rename(tempName, targetName) != 0) {
        // errno is kept before Unlink, which may change it.
        const int error = errno;
        ops.Unlink(tempName);
        return Failure(target, error);
    }
    SyncFolder(folder);
    // An empty result means Saved. Empty bytes still replace the record with an empty file.
    return {};
}

}  // namespace quorvel
