#pragma once
// Building and patching record files for the tests.
#include "core/record/record_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace quorvel::test {

// Six level lengths small enough that a test can complete a level.
inline constexpr LevelLengths kTestLevelLengths{5, 4, 3, 3, 2, 2};

// A record with some of everything: characters in two levels, used day entries, counters,
// settings and level choice. No best time unless one is set.
RecordState SampleRecord();

// The whole file with its body unscrambled (the length field stays last), and back.
QByteArray Unscrambled(const QByteArray& file);
QByteArray Rescrambled(const QByteArray& plain);

// Overwrites a little-endian int32 at `offset` of a plain (unscrambled) file.
void PutInt32(QByteArray& plain, qsizetype offset, std::int32_t value);
std::int32_t GetInt32(const QByteArray& bytes, qsizetype offset);

// The text section's length, read from the last four bytes.
std::int32_t TextLength(const QByteArray& file);

QByteArray Utf16Le(const QString& text);

// A whole file's bytes, empty when it cannot be read; and a file written whole.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace quorvel::test
