#include "core/game/record_face.h"

#include "core/record/record_file.h"
#include "core/record/record_reading.h"

namespace quorvel {

FaceStyle FaceInRecordFile(const QString& path)
{
    // Without the container's level lengths the limit is the one for every record the game writes.
    const RecordBytes file = ReadRecordBytes(path, MaxRecordBytes(LevelLengths{}));
    if (file.status != RecordBytes::Read)
        return Settings{}.face;
    RecordState record;
    OpenRecord reading;
    if (!ReadRecordFront(file.bytes, LevelLengths{}, record, reading).ok)
        return Settings{}.face;
    ReadRecordSettings(reading, record);
    return Settings::FromRecord(record).face;
}

}  // namespace quorvel
