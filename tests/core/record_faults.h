#pragma once
// Faults a record file meets on a real system, made on purpose for the tests: a folder that takes
// no new files, and system calls of the saving that fail with a chosen error.
#include "core/record/record_storage.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::test {

// Makes a folder refuse new files: its permissions stop an ordinary user, the immutable flag the
// superuser, whom permissions do not stop. Undone when it goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(QFile::encodeName(path))
    {
        struct stat info {};
        ::stat(path_.constData(), &info);
        mode_ = info.st_mode & 07777;
        ::chmod(path_.constData(), 0555);
        if (AcceptsNewFiles())
            immutable_ = SetImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        if (immutable_)
            SetImmutable(false);
        ::chmod(path_.constData(), mode_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool AcceptsNewFiles() const
    {
        const QByteArray probe = path_ + "/.probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    QByteArray path_;
    mode_t mode_ = 0700;
    bool immutable_ = false;
};

// Fails one step of every save the way the system would, `times` times (then the calls go
// through), and counts the attempts.
class InjectedFault : public FileSystemOps {
public:
    enum Step { None, OpenExisting, CreateTemp, WriteData, Sync, RenameOver };
    InjectedFault(Step step, int error, int times = 1 << 30) : step_(step), error_(error), left_(times) {}

    int Open(const QByteArray& path, int flags, mode_t mode) const override
    {
        const bool creating = flags & O_CREAT;
        if ((step_ == CreateTemp && creating) || (step_ == OpenExisting && !creating && (flags & O_RDWR)))
            if (Fire())
                return -1;
        return FileSystemOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const char* data, size_t size) const override
    {
        if (step_ == WriteData && left_ > 0) {
            if (!wroteSome_) {  // a disk that fills up after part of the file
                wroteSome_ = true;
                return FileSystemOps::Write(fd, data, size / 2);
            }
            if (Fire())
                return -1;
        }
        return FileSystemOps::Write(fd, data, size);
    }
    int Fsync(int fd) const override { return step_ == Sync && Fire() ? -1 : FileSystemOps::Fsync(fd); }
    int Rename(const QByteArray& from, const QByteArray& to) const override
    {
        return step_ == RenameOver && Fire() ? -1 : FileSystemOps::Rename(from, to);
    }

    int fired() const { return fired_; }

private:
    bool Fire() const
    {
        if (left_ <= 0)
            return false;
        --left_;
        ++fired_;
        wroteSome_ = false;
        errno = error_;
        return true;
    }

    Step step_;
    int error_;
    mutable int left_;
    mutable int fired_ = 0;
    mutable bool wroteSome_ = false;
};

}  // namespace quorvel::test
