// Writes the fuzzer's seed records with the game's own writer: record_seeds <folder>.
#include "core/record/record_file.h"

#include <QFile>
#include <cstdio>

using namespace quorvel;

namespace {

// Writes the record with the same level lengths the fuzzer reads with; the write happens only if
// the open succeeds, and a short write counts as failure.
bool Save(const QString& folder, const char* name, const RecordState& record)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    const QByteArray bytes = SerialiseRecord(record, LevelLengths{2, 3, 4, 5, 6, 7});
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: record_seeds <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    RecordState empty;

    RecordState played;
    played.LearnedChars = {QStringLiteral("我你"), QStringLiteral("爱"), QString(), QString(), QString(), QString()};
    played.DayStats[0][28] = {1, 0, 45355.25};
    played.DayStats[0][29] = {2, 0, 45356.5};
    played.DayStats[1][29] = {1, 0, 45356.75};
    played.Rounds = 12;
    played.Fulfilments = 3;
    played.Settings = {true, true, true, false, true, false, false};
    played.LevelChecked = {false, true, false, false, false, false};

    // A copy of played that differs only in its best-time text, so the fuzzer's round trip meets
    // ReadRecordSettings both with and without one.
    RecordState best = played;
    best.BestTimeText = QStringLiteral("Record:  HSK1  19:59");

    // Adds learned characters to the third level and marks the fifth as done, which the fuzzer's
    // LevelDone check then meets.
    RecordState done = played;
    done.LearnedChars[2] = QStringLiteral("一二三四");
    done.LevelDone[4] = true;

    // Fills every kept day of every level with distinct entries; for example, level 1, day 2 gets
    // {3, 0, 45006.1}.
    RecordState history;
    for (int n = 0; n < kLevelCount; ++n)
        for (int i = 0; i < kDaysKept; ++i)
            history.DayStats[n][i] = {i + 1, 0, 45000.0 + 3 * i + 0.1 * n};
    history.Rounds = 99999;
    history.LevelChecked.fill(false);
    history.BestTimeText = QStringLiteral("Record:  HSK6  00:42");

    // The chain stops at the first failed save, so the files after it are not written.
    const bool ok = Save(folder, "empty.qvl", empty) && Save(folder, "played.qvl", played)
                    && Save(folder, "best_time.qvl", best) && Save(folder, "level_done.qvl", done)
                    && Save(folder, "full_history.qvl", history);
    if (!ok)
        std::fprintf(stderr, "record_seeds: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
