/*
 * Takes a non-blocking exclusive flock on the record's folder and keeps the descriptor open for as
 * long as the lock is held.
 */
#include "platform/record_lock.h"

#include <QFile>
#include <QtGlobal>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorvel::platform {

RecordLock::~RecordLock() { Release(); }

RecordLock::Result RecordLock::Acquire(const QString& folder)
{
    // flock locks belong to an open file description, so opening the same folder again while the
    // first is held would read as Busy.
    Release();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = qt_error_string(errno);
        return Result::Unavailable;
    }
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is taken before close, which may overwrite it.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::Busy;
        error_ = qt_error_string(error);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}

void RecordLock::Release()
{
    if (fd_ >= 0)
        ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace quorvel::platform
