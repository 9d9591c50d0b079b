/*
 * FaceInRecordFile reads the face style straight from a record file's path. The tests store each
 * face in a sample record, write it, and read it back. They then check that a cut file, junk, an
 * oversized file, a folder and a path with no file all give Kaiti, the face of a first start.
 */
#include "core/game/record_face.h"

#include "record_test_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvel::test {
namespace {

// ASSERT_TRUE in a void helper returns only from the helper, and the test goes on with whatever
// file is there.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The face a saved record asks for is read before the container's level lengths are known.
TEST(FaceInRecordFile, ReadsTheFaceASavedRecordAsksFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Record.qvl"));
    for (FaceStyle face : {FaceStyle::Kaiti, FaceStyle::SimHei, FaceStyle::SimCursive, FaceStyle::Traditional}) {
        RecordState record = SampleRecord();
        Settings settings = Settings::FromRecord(record);
        settings.face = face;
        // Only the face changes between loop turns, and StoreIn puts it into the record's settings
        // bytes before writing.
        settings.StoreIn(record);
        Write(path, SerialiseRecord(record, kTestLevelLengths));
        EXPECT_EQ(FaceInRecordFile(path), face) << int(face);
    }
}

// Whatever cannot be read as a record leaves the start with a first start's settings.
TEST(FaceInRecordFile, AnythingButARecordReadsAsTheFirstStartsFace)
{
    QTemporaryDir dir;
    RecordState record = SampleRecord();
    Settings settings = Settings::FromRecord(record);
    settings.face = FaceStyle::SimHei;
    settings.StoreIn(record);
    const QByteArray saved = SerialiseRecord(record, kTestLevelLengths);
    Write(dir.filePath(QStringLiteral("short.qvl")), saved.left(saved.size() / 2));
    Write(dir.filePath(QStringLiteral("garbage.qvl")), QByteArray(500, 'x'));
    // A valid record followed by 1 MiB of zero bytes is refused as well.
    Write(dir.filePath(QStringLiteral("huge.qvl")), saved + QByteArray(1 << 20, '\0'));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.qvl")));
    for (const char* name : {"missing.qvl", "short.qvl", "garbage.qvl", "huge.qvl", "folder.qvl"})
        EXPECT_EQ(FaceInRecordFile(dir.filePath(QString::fromLatin1(name))), FaceStyle::Kaiti) << name;
}

}  // namespace
}  // namespace quorvel::test
