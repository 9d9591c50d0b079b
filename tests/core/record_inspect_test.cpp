/*
 * Runs the record inspector on files written with SerialiseRecord and checks what it prints. A
 * good record gives a JSON object on the output stream and status 0; anything else gives one line
 * on the error stream and status 1. Inspect gathers the status and both streams into strings, and
 * WriteRecordFile puts bytes under the record's name in a temporary folder, one folder per test.
 * The last test calls RecordJson directly to show that dates which cannot be represented, and lone
 * surrogates, still give JSON a parser accepts.
 */
#include "core/record/ole_date.h"
#include "core/record/record_inspect.h"
#include "record_test_bytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace quorvel;
using namespace quorvel::test;

namespace {

struct InspectRun {
    int status;
    QString out;
    QString err;
};

InspectRun Inspect(const QString& path, const LevelLengths& lengths = kTestLevelLengths)
{
    InspectRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = InspectRecord(path, lengths, out, err);
    // QTextStream buffers its writes, so both streams are flushed before the strings are handed
    // back.
    out.flush();
    err.flush();
    return run;
}

QString WriteRecordFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    // Always the same name, which is why each test makes its own temporary folder.
    const QString path = dir.filePath(QStringLiteral("Record.qvl"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

}  // namespace

TEST(InspectRecord, PrintsTheRecordAsJson)
{
    QTemporaryDir dir;
    RecordState r = SampleRecord();
    r.LearnedChars[4] = QStringLiteral("甲乙");  // complete by its length
    // A quote, a backslash and the control character U+0001 must all be escaped in the output and
    // come back unchanged after parsing.
    r.LearnedChars[5] = QStringLiteral("a\"b\\c\x01");
    r.BestTimeText = QStringLiteral("Record:  HSK2  07:15");
    const InspectRun run = Inspect(WriteRecordFile(dir, SerialiseRecord(r, kTestLevelLengths)));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());

    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

    const QJsonArray levels = json[QStringLiteral("levels")].toArray();
    ASSERT_EQ(levels.size(), 6);
    const QJsonObject hsk1 = levels[0].toObject();
    EXPECT_EQ(hsk1[QStringLiteral("collected")].toString(), QStringLiteral("我你他"));
    EXPECT_FALSE(hsk1[QStringLiteral("done")].toBool());
    const QJsonArray days = hsk1[QStringLiteral("days")].toArray();
    ASSERT_EQ(days.size(), 30);
    // Days without play are null; filled ones are objects with a count and a date.
    EXPECT_TRUE(days[0].isNull());
    EXPECT_TRUE(days[27].isNull());
    EXPECT_EQ(days[29].toObject()[QStringLiteral("count")].toInt(), 3);
    EXPECT_EQ(days[29].toObject()[QStringLiteral("date")].toString(), QStringLiteral("2024-03-05T12:00:00"));
    EXPECT_EQ(days[28].toObject()[QStringLiteral("date")].toString(), QStringLiteral("2024-03-04T06:00:00"));
    EXPECT_TRUE(levels[4].toObject()[QStringLiteral("done")].toBool());
    EXPECT_EQ(levels[5].toObject()[QStringLiteral("collected")].toString(), QStringLiteral("a\"b\\c\x01"));

    EXPECT_EQ(json[QStringLiteral("rounds")].toInt(), 7);
    EXPECT_EQ(json[QStringLiteral("fulfilments")].toInt(), 3);
    const QJsonObject settings = json[QStringLiteral("settings")].toObject();
    // Exactly seven settings, no more and no fewer.
    EXPECT_EQ(settings.size(), 7);
    EXPECT_TRUE(settings[QStringLiteral("Pinyin")].toBool());
    EXPECT_FALSE(settings[QStringLiteral("Meaning")].toBool());
    EXPECT_TRUE(settings[QStringLiteral("SimHei")].toBool());
    EXPECT_FALSE(settings[QStringLiteral("Traditional")].toBool());
    EXPECT_EQ(json[QStringLiteral("level")].toString(), QStringLiteral("HSK3"));
    EXPECT_EQ(json[QStringLiteral("bestTime")].toString(), QStringLiteral("Record:  HSK2  07:15"));
}

TEST(InspectRecord, MissingBestTimeAndLevelAreNull)
{
    QTemporaryDir dir;
    RecordState r;
    // With no level checked the level is null, and the default empty best time gives a null
    // bestTime.
    r.LevelChecked.fill(false);
    const InspectRun run = Inspect(WriteRecordFile(dir, SerialiseRecord(r, kTestLevelLengths)));
    ASSERT_EQ(run.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_TRUE(json[QStringLiteral("bestTime")].isNull());
    EXPECT_TRUE(json[QStringLiteral("level")].isNull());
}

TEST(InspectRecord, CorruptFileGivesOneLineAndStaysUntouched)
{
    QTemporaryDir dir;
    QByteArray plain = Unscrambled(SerialiseRecord(SampleRecord(), kTestLevelLengths));
    // The 32-bit field right after the text is overwritten with 2651, a value the error message
    // must quote.
    PutInt32(plain, TextLength(plain), 2651);
    const QByteArray corrupt = Rescrambled(plain);
    const QString path = WriteRecordFile(dir, corrupt);
    // The modification time is taken before inspecting so the end of the test can show that
    // nothing was written.
    const QDateTime modified = QFileInfo(path).lastModified();

    const InspectRun run = Inspect(path);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    // A single newline, and it comes last: the whole error is one line.
    EXPECT_EQ(run.err.count(u'\n'), 1);
    EXPECT_TRUE(run.err.endsWith(u'\n'));
    EXPECT_TRUE(run.err.contains(QStringLiteral("2651"))) << run.err.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), corrupt);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST(InspectRecord, MissingFileIsAnError)
{
    QTemporaryDir dir;
    const InspectRun run = Inspect(dir.filePath(QStringLiteral("nothing.qvl")));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.count(u'\n'), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nothing.qvl"))));
}

TEST(InspectRecord, DamagedDatesAndLoneSurrogatesStayValidJson)
{
    RecordState r;
    // NaN and 1e300 in the date field: the count survives and the date comes out as null.
    r.DayStats[0][29] = {4, 0, std::nan("")};
    r.DayStats[0][28] = {0, 0, 1e300};
    // A high surrogate with no low one after it cannot be written as UTF-8, yet the output must
    // still parse without error.
    r.LearnedChars[0] = QString(QChar(0xD800)) + QStringLiteral("x");
    QString json, reason;
    ASSERT_TRUE(RecordJson(SerialiseRecord(r, kTestLevelLengths), kTestLevelLengths, json, reason));
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    const QJsonArray days = root[QStringLiteral("levels")].toArray()[0].toObject()[QStringLiteral("days")].toArray();
    EXPECT_EQ(days[29].toObject()[QStringLiteral("count")].toInt(), 4);
    EXPECT_TRUE(days[29].toObject()[QStringLiteral("date")].isNull());
    EXPECT_TRUE(days[28].toObject()[QStringLiteral("date")].isNull());
}
