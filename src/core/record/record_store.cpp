/*
 * Holds one run's record: its path, the bytes read at start-up, the state between the two reading
 * steps, the last reason and whether writing is allowed. ReadFront's status becomes a dialog in
 * the window, and the answer returns through MoveCorruptFileAside, WriteNothing or MoveTo. The
 * FileSystemOps is kept by address, so it must outlive the store.
 */
#include "core/record/record_store.h"

#include "core/record/record_reading.h"

#include <QFile>
#include <sys/stat.h>

namespace quorvel {

RecordStore::RecordStore(QString path, LevelLengths levelLengths, const FileSystemOps& ops)
    : path_(std::move(path)), levelLengths_(levelLengths), ops_(&ops)
{
}

RecordStore::FrontStatus RecordStore::ReadFront(RecordState& record)
{
    // Earlier results are cleared so that a second call keeps nothing stale; writeAllowed_ is not
    // reset.
    open_ = OpenRecord{};
    fileBytes_.clear();
    reason_.clear();
    RecordBytes file = ReadRecordBytes(path_, MaxRecordBytes(levelLengths_));
    switch (file.status) {
    case RecordBytes::NoFile:
        return FrontStatus::NoFile;
    case RecordBytes::TooLarge:
        // An oversized file counts as damaged, so writing stays allowed and the corruption dialog
        // can move it aside.
        reason_ = file.error;
        record = RecordState{};
        return FrontStatus::Corrupt;
    case RecordBytes::NotAFile:
    case RecordBytes::Unreadable:
        // Never offer to move, nor overwrite, what could not even be read.
        reason_ = file.error;
        writeAllowed_ = false;
        record = RecordState{};
        return FrontStatus::Unreadable;
    case RecordBytes::Read:
        break;
    }
    const RecordCheck check = ReadRecordFront(file.bytes, levelLengths_, record, open_);
    if (!check.ok) {
        reason_ = check.reason;
        return FrontStatus::Corrupt;
    }
    fileBytes_ = std::move(file.bytes);
    return FrontStatus::Read;
}

bool RecordStore::ReadSettings(RecordState& record) { return ReadRecordSettings(open_, record); }

QString RecordStore::MoveCorruptFileAside(const QDateTime& when, QString& error)
{
    const QString aside = MoveAside(path_, QStringLiteral("damaged"), when, error, *ops_);
    if (aside.isEmpty())
        writeAllowed_ = false;  // a fresh record must not take the damaged one's place
    return aside;
}

QString RecordStore::WriteProblem() const
{
    if (!writeAllowed_)
        return QStringLiteral("%1: %2").arg(path_, reason_);
    return RecordWriteProblem(path_, *ops_);
}

SaveResult RecordStore::MoveTo(const QString& path, const QDateTime& when)
{
    struct stat existing {};
    // lstat makes even a link already at the new path be moved aside rather than followed. If it
    // cannot be moved, nothing changes.
    if (::lstat(QFile::encodeName(path).constData(), &existing) == 0) {
        QString error;
        if (MoveAside(path, QStringLiteral("replaced"), when, error, *ops_).isEmpty())
            return {SaveResult::Failed, error};
    }
    // Without bytes from a successful read nothing is copied; the next Write creates the file
    // there.
    if (!fileBytes_.isEmpty()) {
        const SaveResult copied = SaveRecordBytes(path, fileBytes_, *ops_);
        if (copied.outcome != SaveResult::Saved)
            return copied;
    }
    path_ = path;
    // A successful move allows writing again, even after an unreadable file or a failed move
    // aside.
    writeAllowed_ = true;
    return {};
}

SaveResult RecordStore::Write(const RecordState& record)
{
    if (!writeAllowed_)
        return {SaveResult::LeftUnchanged, {}};
    return SaveRecordBytes(path_, SerialiseRecord(record, levelLengths_), *ops_);
}

}  // namespace quorvel
