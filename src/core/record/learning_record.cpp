/*
 * Pairs a RecordStore with the record held in memory and its settings. Open reads the file's front
 * and then its settings, the collecting methods change state_ and raise revision_, and Save writes
 * state_ through the store. A record built from a clock alone has no store: Open reports NoFile,
 * and Save and MoveTo leave everything unchanged. Settings live apart from state_ and are copied
 * into it just before each write.
 */
#include "core/record/learning_record.h"

#include "core/game/best_time.h"
#include "core/game/rewards.h"

#include <limits>

namespace quorvel {

namespace {
// What a record without a file answers for its path and its reason.
const QString& NoText()
{
    // A function-local static, so the returned reference stays valid.
    static const QString empty;
    return empty;
}

// A best time holds "mm:ss" at the end of at least nine characters; "Highst" holds none.
constexpr int kShortestBestTime = 9;
}  // namespace

LearningRecord::LearningRecord(QString path, LevelLengths levelLengths, LocalClock clock, const FileSystemOps& ops)
    : store_(std::make_unique<RecordStore>(std::move(path), levelLengths, ops)), clock_(std::move(clock)),
      settings_(Settings::FromRecord(state_))
{
}

LearningRecord::LearningRecord(LocalClock clock)
    : clock_(std::move(clock)), settings_(Settings::FromRecord(state_)), writable_(false)
{
}

LearningRecord::FrontStatus LearningRecord::Open()
{
    // Cleared first so that nothing from an earlier record survives a failed read.
    state_ = RecordState{};
    if (!store_) {
        settings_ = Settings::FromRecord(state_);
        return FrontStatus::NoFile;
    }
    const FrontStatus status = store_->ReadFront(state_);
    // Settings are read only after the front was read.
    if (status == FrontStatus::Read)
        store_->ReadSettings(state_);
    else
        state_ = RecordState{};  // a first start, an unreadable file or one waiting for the player
    settings_ = Settings::FromRecord(state_);
    // Marks the current revision as matching the file just read.
    savedRevision_ = revision_;
    return status;
}

const QString& LearningRecord::path() const { return store_ ? store_->path() : NoText(); }

const QString& LearningRecord::reason() const { return store_ ? store_->reason() : NoText(); }

QString LearningRecord::DiscardCorruptFile(QString* error)
{
    QString aside;
    QString why;
    if (store_)
        aside = store_->MoveCorruptFileAside(clock_(), why);
    if (error)
        *error = why;
    state_ = RecordState{};
    settings_ = Settings::FromRecord(state_);
    return aside;
}

void LearningRecord::WriteNothing()
{
    writable_ = false;
    if (store_)
        store_->WriteNothing();
}

// All three must hold: a store exists, WriteNothing has not switched writing off, and the store
// allows writing.
bool LearningRecord::writable() const { return store_ && writable_ && store_->writeAllowed(); }

QString LearningRecord::WriteProblem() const { return store_ ? store_->WriteProblem() : QString(); }

SaveResult LearningRecord::MoveTo(const QString& path)
{
    if (!store_)
        return {SaveResult::LeftUnchanged, {}};
    // Moving re-enables writing, which undoes an earlier WriteNothing.
    writable_ = true;
    return store_->MoveTo(path, clock_());
}

void LearningRecord::SetSettings(const Settings& settings)
{
    // Setting equal settings counts as no change.
    if (!(settings == settings_))
        ++revision_;
    settings_ = settings;
}

SaveResult LearningRecord::Save()
{
    if (!store_ || !writable_)
        return {SaveResult::LeftUnchanged, {}};
    settings_.StoreIn(state_);
    // Captured before the write so that savedRevision_ names the revision actually written.
    const int revision = revision_;
    const SaveResult result = store_->Write(state_);
    if (result.outcome == SaveResult::Saved)
        savedRevision_ = revision;
    return result;
}

void LearningRecord::Collect(std::int32_t level, QChar character)
{
    // Ignores levels out of range or past LearnedChars, for example after an open that left the
    // state empty.
    if (level < 0 || level >= kLevelCount || level >= state_.LearnedChars.size())
        return;
    QString& learned = state_.LearnedChars[level];
    if (!learned.contains(character))
        learned.append(character);
    // Raised even for a known character, since the day entry's time changes.
    ++revision_;
    // Today's entry follows even when the character was known: its time is refreshed.
    UpdateDayStats(state_, level, clock_);
}

std::int32_t LearningRecord::CollectedCount(std::int32_t level) const
{
    // A level the list does not reach counts 0.
    return static_cast<std::int32_t>(state_.LearnedChars.value(level).size());
}

void LearningRecord::CountRound()
{
    // Stops at the largest int32 instead of overflowing.
    if (state_.Rounds < std::numeric_limits<std::int32_t>::max())
        ++state_.Rounds;
    ++revision_;
}

void LearningRecord::CountFulfilment()
{
    state_.Fulfilments = RaisedFulfilments(state_.Fulfilments);
    ++revision_;
}

// Only the length is checked, not the "mm:ss" form.
bool LearningRecord::HasBestTime() const { return state_.BestTimeText.size() >= kShortestBestTime; }

bool LearningRecord::OfferBestTime(std::int32_t level, qint64 elapsedMsecs)
{
    // An empty result leaves the record and revision_ untouched.
    const std::optional<QString> best = NewBestTime(state_.BestTimeText, level, elapsedMsecs);
    if (!best)
        return false;
    state_.BestTimeText = *best;
    ++revision_;
    return true;
}

}  // namespace quorvel
