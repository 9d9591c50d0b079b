#include "core/record/record_store.h"

#include <QFile>

namespace quorvel {

RecordStore::RecordStore(QString path, LevelLengths levelLengths, const FileSystemOps& ops)
    : path_(std::move(path)), levelLengths_(levelLengths), ops_(&ops)
{
}

RecordStore::FrontStatus RecordStore::ReadFront(RecordState& record)
{
    open_ = OpenRecord{};
    reason_.clear();
    QFile file(path_);
    if (!file.exists())
        return FrontStatus::NoFile;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        // Never offer to delete, nor overwrite, what could not even be read.
        reason_ = file.errorString();
        writeAllowed_ = false;
        record = RecordState{};
        return FrontStatus::Unreadable;
    }
    const RecordCheck check = ReadRecordFront(bytes, levelLengths_, record, open_);
    if (!check.ok) {
        reason_ = check.reason;
        return FrontStatus::Corrupt;
    }
    return FrontStatus::Read;
}

bool RecordStore::ReadSettings(RecordState& record) { return ReadRecordSettings(open_, record); }

bool RecordStore::DeleteCorruptFile() { return QFile::remove(path_); }

SaveResult RecordStore::Write(const RecordState& record)
{
    if (!writeAllowed_)
        return {SaveResult::LeftUnchanged, {}};
    return SaveRecordBytes(path_, SerialiseRecord(record, levelLengths_), *ops_);
}

}  // namespace quorvel
