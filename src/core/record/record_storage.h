#pragma once
// Where "Record.qvl" lives and how it is replaced without ever leaving a half-written file.
#include "core/record/record_location.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <sys/types.h>

namespace quorvel {

// The system calls the saving goes through (errno semantics), so tests can make them fail.
class FileSystemOps {
public:
    virtual ~FileSystemOps() = default;
    virtual int Open(const QByteArray& path, int flags, mode_t mode) const;
    virtual ssize_t Write(int fd, const char* data, size_t size) const;
    virtual int Fsync(int fd) const;
    virtual int Close(int fd) const;
    virtual int Rename(const QByteArray& from, const QByteArray& to) const;
    virtual int Unlink(const QByteArray& path) const;
};
const FileSystemOps& SystemFileSystem();

struct SaveResult {
    enum Outcome { Saved, LeftUnchanged, Failed };
    Outcome outcome = Saved;
    QString error;        // the error's own text, set when Failed
    QString message() const;  // what the player is shown when Failed
};

// Writes `bytes` to a new file in the same folder, flushes it to disk and renames it over `path`,
// so any failure leaves the old file byte for byte (Failed, with the file and the error's text).
// A file that exists but cannot be opened for reading and writing, or that is no regular file,
// fails the same way. A new record is created 0600 and a new folder 0700 whatever the umask; a
// replaced record keeps its permissions. A symbolic link is followed: its target is replaced.
SaveResult SaveRecordBytes(const QString& path, const QByteArray& bytes,
                           const FileSystemOps& ops = SystemFileSystem());

// Whether a record could be saved at `path` now: empty when it could, else the reason, naming the
// file or the folder. Creates a missing folder (0700); writes no record.
QString RecordWriteProblem(const QString& path, const FileSystemOps& ops = SystemFileSystem());

// Creates `folder` and any missing parent 0700; false when it cannot be a folder.
bool MakeRecordFolder(const QString& folder);

// Removes the temporary files a save killed half-way left beside `path` (".Record.qvl.<hex>.tmp",
// regular files of this user only). Returns how many went.
int RemoveLeftoverTemporaries(const QString& path);

// Renames the file at `path` to a dated name beside it ("Record.qvl.<what>-2024-03-15-143000",
// numbered when that is taken). Returns the new path, or an empty one with `error` set.
QString MoveAside(const QString& path, const QString& what, const QDateTime& when, QString& error,
                  const FileSystemOps& ops = SystemFileSystem());

}  // namespace quorvel
