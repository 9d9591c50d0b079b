#pragma once
// The record file's life in one run: read at start-up in two steps, written whenever progress is
// made and at closing. The dialogs belong to the window; the player's answers come back here.
#include "core/record/record_file.h"
#include "core/record/record_storage.h"

namespace quorvel {

class RecordStore {
public:
    enum class FrontStatus {
        NoFile,      // first start: the caller applies the defaults
        Read,        // front read; ReadSettings follows once the controls exist
        Corrupt,     // ask the player (kRecordCorruptCaption/Text); `record` holds the defaults
        Unreadable,  // the file exists but cannot be read: defaults, and the file is never written
    };

    RecordStore(QString path, LevelLengths levelLengths, const FileSystemOps& ops = SystemFileSystem());

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }  // one line, for Corrupt and Unreadable

    // Reads the whole file, a regular one no larger than any record (a larger one is corrupt; a
    // pipe, a folder or a device is unreadable), without ever waiting for it.
    FrontStatus ReadFront(RecordState& record);
    // Only after ReadFront returned Read. Returns whether a best time was restored (the window
    // then clears the record label's caption).
    bool ReadSettings(RecordState& record);
    // The file's bytes as ReadFront found them (empty unless it returned Read).
    const QByteArray& fileBytes() const { return fileBytes_; }

    // The corruption dialog's OK: the damaged file is renamed to a dated name beside it, which is
    // returned; empty with `error` set when it could not be moved (then nothing is ever written
    // over it).
    QString MoveCorruptFileAside(const QDateTime& when, QString& error);
    // The corruption dialog's Cancel: the program ends and nothing is written.
    void WriteNothing() { writeAllowed_ = false; }
    bool writeAllowed() const { return writeAllowed_; }

    // Empty when the record can be saved where it is, else the reason.
    QString WriteProblem() const;
    // From now on the record lives at `path`; the file read at start-up is copied there at once,
    // byte for byte, and a record already there is first moved aside (dated "replaced").
    SaveResult MoveTo(const QString& path, const QDateTime& when);

    // Progress and closing. LeftUnchanged after Cancel and for an unreadable file.
    SaveResult Write(const RecordState& record);

private:
    QString path_;
    LevelLengths levelLengths_;
    const FileSystemOps* ops_;
    OpenRecord open_;
    QByteArray fileBytes_;
    QString reason_;
    bool writeAllowed_ = true;
};

}  // namespace quorvel
