#pragma once
// Where "Record.qvl" lives and how it is replaced without ever leaving a half-written file.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace quorvel {

inline constexpr char kRecordFileName[] = "Record.qvl";

// Beside the program when its folder is writable (a build tree); otherwise, as for an installed
// game, "quorvel" in the player's data folder: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share. The folder need not exist yet: saving creates it.
QString ChooseRecordFolder(const QString& programFolder, const QString& xdgDataHome, const QString& home);
QString RecordFilePath(const QString& programFolder);  // from the environment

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
// so any failure leaves the old file byte for byte (Failed, with the error's text). A file that
// exists but cannot be opened for reading and writing is left alone without a report
// (LeftUnchanged). A symbolic link is followed: its target is replaced.
SaveResult SaveRecordBytes(const QString& path, const QByteArray& bytes,
                           const FileSystemOps& ops = SystemFileSystem());

}  // namespace quorvel
