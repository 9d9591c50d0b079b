// Feeds arbitrary bytes to the record reader as the game and --inspect-record do, then checks that
// whatever it accepts is written back into a file that reads back the same.
#include "core/record/day_stats.h"
#include "core/record/record_file.h"
#include "core/record/record_inspect.h"

#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace quorvel;

namespace {

constexpr LevelLengths kLengths{2, 3, 4, 5, 6, 7};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameDays(const DayStatsBlock& a, const DayStatsBlock& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a text line keeps across a write and a read: the decoder drops a leading U+FEFF.
QString Kept(QString line)
{
    while (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RecordState record;
    OpenRecord open;
    const RecordCheck check = ReadRecordFront(file, kLengths, record, open);
    if (!check.ok) {
        Require(!check.reason.isEmpty() && !open.isOpen() && record.Rounds == 0);
        Require(SameDays(record.DayStats, DayStatsBlock{}));
        return 0;
    }
    const bool bestTime = ReadRecordSettings(open, record);
    Require(!open.isOpen());

    QString json, reason;
    Require(RecordJson(file, kLengths, json, reason));
    Require(!QJsonDocument::fromJson(json.toUtf8()).isNull());

    const QByteArray written = SerialiseRecord(record, kLengths);
    RecordState back;
    OpenRecord reopened;
    Require(ReadRecordFront(written, kLengths, back, reopened).ok);
    Require(ReadRecordSettings(reopened, back) == bestTime);
    Require(SameDays(back.DayStats, record.DayStats));
    Require(back.Rounds == record.Rounds && back.Fulfilments == record.Fulfilments);
    Require(back.Settings == record.Settings);
    Require(back.LevelChecked == record.LevelChecked && back.BestTimeText == record.BestTimeText);
    for (int n = 0; n < kLevelCount; ++n) {
        Require(Kept(back.LearnedChars[n]).size() == Kept(record.LearnedChars[n]).size());
        Require(back.LevelDone[n] == (record.LevelDone[n] || IsLevelComplete(back, n, kLengths)));
    }

    // A loaded record then takes the day's pairs; dates from the file may be anything.
    const double now = size >= 8 ? [&] { double d; std::memcpy(&d, data, 8); return d; }() : 45000.5;
    for (int n = 0; n < kLevelCount; ++n)
        UpdateDayStatsAt(record, n, now);
    return 0;
}
