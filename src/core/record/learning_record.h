#pragma once
// The learner's record for one run of the game: what was collected, the daily statistics, the
// counters, the settings and the best time, with the file they are read from and written to.
// The corruption dialog belongs to the window; its two answers come back here.
#include "core/game/settings.h"
#include "core/record/day_stats.h"
#include "core/record/record_state.h"
#include "core/record/record_store.h"

#include <QString>
#include <memory>

namespace quorvel {

class LearningRecord {
public:
    using FrontStatus = RecordStore::FrontStatus;

    // `path` is the record file; `levelLengths` the number of characters of each level, which the
    // range checks need. Nothing is read yet.
    LearningRecord(QString path, LevelLengths levelLengths, LocalClock clock = SystemLocalNow,
                   const FileSystemOps& ops = SystemFileSystem());
    // A record that is never read or written (screenshots, tests); `clock` dates its statistics.
    explicit LearningRecord(LocalClock clock = SystemLocalNow);

    // Start-up: reads the whole file. Read, NoFile and Unreadable leave a usable record (the
    // defaults for the last two); Corrupt waits for the player's answer.
    FrontStatus Open();
    const QString& path() const;
    const QString& reason() const;  // one line, for Corrupt and Unreadable
    // The corruption dialog's OK: the damaged file is renamed to a dated name beside it, which is
    // returned, and the defaults stay. When it cannot be moved the result is empty, `error` says
    // why, and nothing is ever written over it.
    QString DiscardCorruptFile(QString* error = nullptr);
    // The corruption dialog's Cancel, and runs that must leave every file as it is.
    void WriteNothing();
    bool writable() const;
    // Empty when the record can be saved where it is, else the reason (with the file's name).
    QString WriteProblem() const;
    // Keeps the record at `path` from now on, copying the file read at start-up there at once;
    // a record already there is moved aside first. Fails without changing anything only when that
    // one cannot be moved; a failed copy is tried again by the next save.
    SaveResult MoveTo(const QString& path);

    // Writes the record; says whether and why the file could not be written.
    SaveResult Save();
    // Whether the record changed since it was read or last saved.
    bool HasUnsavedChanges() const { return revision_ != savedRevision_; }

    const RecordState& state() const { return state_; }
    // Whoever changes the state directly counts as a change.
    RecordState& state()
    {
        ++revision_;
        return state_;
    }

    Settings settings() const { return settings_; }
    void SetSettings(const Settings& settings);

    // A character of `level` taken off the board by the player: collected once, and today's count
    // of the level follows.
    void Collect(std::int32_t level, QChar character);
    std::int32_t CollectedCount(std::int32_t level) const;

    std::int32_t rounds() const { return state_.Rounds; }
    void CountRound();
    std::int32_t fulfilments() const { return state_.Fulfilments; }
    void CountFulfilment();

    // The best time as the vertical strip shows it ("Highst" while there is none).
    const QString& bestTimeText() const { return state_.BestTimeText; }
    bool HasBestTime() const;
    // A cleared board of `level` that took `elapsedMsecs`: true when it set a new best time.
    bool OfferBestTime(std::int32_t level, qint64 elapsedMsecs);

    const LocalClock& clock() const { return clock_; }

private:
    std::unique_ptr<RecordStore> store_;
    LocalClock clock_;
    RecordState state_;
    Settings settings_;
    bool writable_ = true;
    int revision_ = 0;
    int savedRevision_ = 0;
};

}  // namespace quorvel
