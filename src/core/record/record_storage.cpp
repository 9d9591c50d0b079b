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

QString ChooseRecordFolder(const QString& programFolder, const QString& xdgDataHome, const QString& home)
{
    if (!programFolder.isEmpty() && ::access(QFile::encodeName(programFolder).constData(), W_OK) == 0
        && QFileInfo(programFolder).isDir())
        return programFolder;
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome : home + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/quorvel"));
}

QString RecordFilePath(const QString& programFolder)
{
    const QString folder =
        ChooseRecordFolder(programFolder, qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
    return folder + QLatin1Char('/') + QLatin1String(kRecordFileName);
}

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

const FileSystemOps& SystemFileSystem()
{
    static const FileSystemOps ops;
    return ops;
}

QString SaveResult::message() const { return QString(kRecordSaveFailedPrefix) + error; }

namespace {

SaveResult Failure(const QString& file, int error)
{
    return {SaveResult::Failed, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), qt_error_string(error))};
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

}  // namespace

SaveResult SaveRecordBytes(const QString& path, const QByteArray& bytes, const FileSystemOps& ops)
{
    QString target = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(target).isSymLink())
        target = QFileInfo(target).symLinkTarget();
    const QByteArray targetName = QFile::encodeName(target);

    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists) {
        const int fd = ops.Open(targetName, O_RDWR | O_CLOEXEC, 0);
        if (fd < 0)
            return {SaveResult::LeftUnchanged, {}};
        ops.Close(fd);
    }

    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return {SaveResult::Failed,
                QStringLiteral("%1: the folder cannot be created").arg(QDir::toNativeSeparators(folder))};

    QString temp;
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = QStringLiteral("%1/.%2.%3.tmp")
                   .arg(folder, QFileInfo(target).fileName())
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        tempName = QFile::encodeName(temp);
        fd = ops.Open(tempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 20))
            return Failure(target, errno);
    }
    if (exists)
        ::fchmod(fd, existing.st_mode & 07777);  // the new file keeps the old one's permissions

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
        if (written <= 0)
            return abandon(written < 0 ? errno : ENOSPC, true);
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (ops.Fsync(fd) != 0)
        return abandon(errno, true);
    if (ops.Close(fd) != 0)
        return abandon(errno, false);
    if (ops.Rename(tempName, targetName) != 0) {
        const int error = errno;
        ops.Unlink(tempName);
        return Failure(target, error);
    }
    SyncFolder(folder);
    return {};
}

}  // namespace quorvel
