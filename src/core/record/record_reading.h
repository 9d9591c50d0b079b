#pragma once
// Reading the record file without trusting what lies under its name: it is opened without
// blocking (a pipe would wait for a writer for ever), only a regular file is read, and one larger
// than any record the game can write is refused before a byte of it is read.
#include "core/record/record_file.h"

#include <QByteArray>
#include <QString>

namespace quorvel {

// The most characters (UTF-16 code units) a record's six lines may hold together: twice every
// character of every level, at least twice as many as the range check allows. A record the game
// wrote holds each level's characters once; the room above that is for hand-made files.
qsizetype MaxRecordCharacters(const LevelLengths& levelLengths);
// The largest record file: that many characters at up to four bytes each, line ends, byte-order
// mark and best time. A few dozen kilobytes, never gigabytes; anything the game writes from a
// record it accepted is smaller.
qsizetype MaxRecordBytes(const LevelLengths& levelLengths);

struct RecordBytes {
    enum Status {
        Read,        // `bytes` holds the whole file
        NoFile,      // nothing under that name
        TooLarge,    // a regular file larger than `limit`: no record, a damaged one
        NotAFile,    // a folder, a pipe, a device or a socket: left alone
        Unreadable,  // the system refused; `error` says why
    };
    Status status = NoFile;
    QByteArray bytes;
    qint64 size = 0;  // the file's size, for TooLarge
    QString error;    // a one-line reason for everything but Read and NoFile
};

RecordBytes ReadRecordBytes(const QString& path, qsizetype limit);

}  // namespace quorvel
