#pragma once
// The record file's life in one run: read at start-up in two steps, written once at closing.
// The corruption dialog itself belongs to the window; its two answers come back here.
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

    FrontStatus ReadFront(RecordState& record);
    // Only after ReadFront returned Read. Returns whether a best time was restored (the window
    // then clears the record label's caption).
    bool ReadSettings(RecordState& record);

    // The corruption dialog's OK: delete the file and go on with the defaults.
    bool DeleteCorruptFile();
    // The corruption dialog's Cancel: the program ends and nothing is written.
    void WriteNothing() { writeAllowed_ = false; }

    // At closing. LeftUnchanged after Cancel, for an unreadable file, and for a file that
    // exists but cannot be opened for reading and writing.
    SaveResult Write(const RecordState& record);

private:
    QString path_;
    LevelLengths levelLengths_;
    const FileSystemOps* ops_;
    OpenRecord open_;
    QString reason_;
    bool writeAllowed_ = true;
};

}  // namespace quorvel
