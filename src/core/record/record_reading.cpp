/*
 * Reads the record file's raw bytes after checking what lies under its name, and works out the
 * byte limit a caller passes in for that check. Type and size come from fstat on the already
 * opened descriptor, so the checks and the read concern the same file even if the name changes
 * meanwhile. Each refusal comes back as a status with a one-line reason.
 */
#include "core/record/record_reading.h"

#include <QFile>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

qsizetype MaxRecordCharacters(const LevelLengths& levelLengths)
{
    // The level lengths are summed, raised to kMaxLearnedCount when the sum is smaller, then
    // doubled: lengths summing to 500 give 1000 when kMaxLearnedCount is below 500.
    return 2 * std::max<qsizetype>(kMaxLearnedCount,
                                   std::accumulate(levelLengths.begin(), levelLengths.end(), qsizetype{0}));
}

qsizetype MaxRecordBytes(const LevelLengths& levelLengths)
{
    // Three bytes of UTF-8 byte-order mark, four bytes per character at worst and two per level
    // line end: 1000 characters give 3 + 4000 + 12 = 4015, before the fixed part and the best time
    // are added.
    const qsizetype text = 3 + 4 * MaxRecordCharacters(levelLengths) + 2 * kLevelCount;
    return text + kRecordFixedBytes + 2 * kBestTimeChars;
}

namespace {

QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

RecordBytes Refused(RecordBytes::Status status, const QString& error)
{
    RecordBytes result;
    result.status = status;
    result.error = error;
    return result;
}

}  // namespace

RecordBytes ReadRecordBytes(const QString& path, qsizetype limit)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        // There is no file only when the name itself is missing. ENOENT while lstat succeeds means
        // a symbolic link that points nowhere, which is reported as unreadable.
        if (error == ENOENT && ::lstat(name.constData(), &link) != 0)
            return {};
        return Refused(RecordBytes::Unreadable, qt_error_string(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Refused(RecordBytes::Unreadable, qt_error_string(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(RecordBytes::NotAFile, QStringLiteral("it is %1, not a record file").arg(KindOf(info.st_mode)));
    }
    if (info.st_size > limit) {
        ::close(fd);
        RecordBytes result = Refused(RecordBytes::TooLarge, QStringLiteral("the file is %1 bytes long, more than any record (%2 bytes)")
                                                                .arg(qint64(info.st_size))
                                                                .arg(qint64(limit)));
        result.size = info.st_size;
        return result;
    }
    // One byte more than the limit tells a file that grew since fstat.
    RecordBytes result;
    result.bytes.resize(limit + 1);
    qsizetype filled = 0;
    while (filled < result.bytes.size()) {
        const ssize_t got = ::read(fd, result.bytes.data() + filled, size_t(result.bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return Refused(RecordBytes::Unreadable, qt_error_string(error));
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    // Filling the extra byte means the file grew after fstat, so its size is only known to be
    // beyond the limit.
    if (filled > limit) {
        RecordBytes grown = Refused(RecordBytes::TooLarge, QStringLiteral("the file is more than %1 bytes long, more than any record")
                                                               .arg(qint64(limit)));
        grown.size = filled;
        return grown;
    }
    result.bytes.truncate(filled);
    result.size = filled;
    result.status = RecordBytes::Read;
    return result;
}

}  // namespace quorvel
