/*
 * Keeps one review entry per character in a hash and works out every due time from an entry's last
 * collection, stored as UTC, plus the day count of its step. Collected is the one method here that
 * changes entries; SetEntry also replaces them from outside. DueAt feeds IsDue, DaysUntilDue and
 * DueAmong, so all three read the same clamped step. ReviewFirstChoices builds a review deal's
 * order from DueAmong and the level characters not yet learned.
 */
#include "core/learn/review_schedule.h"

#include <algorithm>
#include <vector>

namespace quorvel {

void ReviewSchedule::Collected(QChar c, const QDateTime& now, double seconds)
{
    // Both facts are read before entries_[c] runs, because that operator inserts a default entry:
    // afterwards contains would always be true, and DueAt would see an invalid date.
    const bool known = entries_.contains(c);
    const bool due = known && IsDue(c, now);
    ReviewEntry& entry = entries_[c];
    const bool quick = seconds <= kQuickMatchSeconds;
    // New or slow goes to step 0, and quick and due goes up one step, capped at the last index.
    // Quick but not due keeps the step. Example: step 2 (7 days), due, 8 s gives step 3 (15 days),
    // while 12 s gives step 0.
    if (!known || !quick)
        entry.step = 0;
    else if (due)
        entry.step = std::min<std::int32_t>(entry.step + 1, static_cast<std::int32_t>(kReviewStepDays.size()) - 1);
    entry.lastCollected = now.toUTC();
    entry.timesCollected += 1;
    entry.lastSeconds = seconds;
}

QDateTime ReviewSchedule::DueAt(QChar c) const
{
    const auto it = entries_.constFind(c);
    if (it == entries_.constEnd() || !it->lastCollected.isValid())
        return {};
    // The clamp keeps an out-of-range stored step, for example one given through SetEntry, inside
    // the array: 9 reads as the last step and -1 as the first.
    const std::size_t step = static_cast<std::size_t>(std::clamp<std::int32_t>(it->step, 0, kReviewStepDays.size() - 1));
    return it->lastCollected.addDays(kReviewStepDays[step]);
}

bool ReviewSchedule::IsDue(QChar c, const QDateTime& now) const
{
    const QDateTime due = DueAt(c);
    return due.isValid() && due <= now;
}

std::int32_t ReviewSchedule::DaysUntilDue(QChar c, const QDateTime& now) const
{
    const QDateTime due = DueAt(c);
    if (!due.isValid())
        return -1;
    const qint64 seconds = now.secsTo(due);
    if (seconds <= 0)
        return 0;
    // Rounds up to whole days. 3600 s gives 1, and 172800 s (exactly two days) gives 2.
    return static_cast<std::int32_t>((seconds + 86399) / 86400);
}

QString ReviewSchedule::DueAmong(const QString& line, const QDateTime& now) const
{
    std::vector<std::pair<QDateTime, QChar>> due;
    for (QChar c : line)
        if (IsDue(c, now))
            due.emplace_back(DueAt(c), c);
    // The earliest due time comes first, so the longest overdue leads. Characters with equal due
    // times keep their order in `line`.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString out;
    // A character repeated in `line` is kept once, at its earliest place.
    for (const auto& d : due)
        if (!out.contains(d.second))
            out.append(d.second);
    return out;
}

std::vector<QString> ReviewFirstChoices(const ReviewSchedule& schedule, const QString& levelLine,
                                        const QString& learned, const QDateTime& now)
{
    std::vector<QString> tiers;
    const QString due = schedule.DueAmong(levelLine, now);
    QString unseen;
    // A character lands in at most one tier: the unseen tier skips learned ones, due ones and
    // repeats.
    for (QChar c : levelLine)
        if (!learned.contains(c) && !due.contains(c) && !unseen.contains(c))
            unseen.append(c);
    for (const QString& tier : {due, unseen})
        if (!tier.isEmpty())
            tiers.push_back(tier);
    return tiers;
}

}  // namespace quorvel
