#pragma once
// What the game remembers of each character for review: when it was last collected, how often,
// how long the last match took, and its step on a simple spaced schedule (due 1, 3, 7, 15 and 30
// days after the last collection). A quick match of a due character moves it a step up, a slow
// match sends it back to the first step.
#include <QChar>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvel {

inline constexpr std::array<std::int32_t, 5> kReviewStepDays{1, 3, 7, 15, 30};
// A match within this many seconds from selecting the first tile counts as quick.
inline constexpr double kQuickMatchSeconds = 10.0;

struct ReviewEntry {
    QDateTime lastCollected;  // UTC
    std::int32_t timesCollected = 0;
    std::int32_t step = 0;       // index into kReviewStepDays
    double lastSeconds = 0;      // from selecting one of its tiles to removing the pair
    bool operator==(const ReviewEntry&) const = default;
};

class ReviewSchedule {
public:
    // A pair of `c` was removed at `now`, `seconds` after one of its tiles was selected. The first
    // collection starts at the first step; a slow match always goes back to it; a quick match
    // moves one step up only when the character was due, so a second pair in the same game does
    // not count as a review.
    void Collected(QChar c, const QDateTime& now, double seconds);

    bool Knows(QChar c) const { return entries_.contains(c); }
    ReviewEntry Entry(QChar c) const { return entries_.value(c); }
    void SetEntry(QChar c, const ReviewEntry& entry) { entries_.insert(c, entry); }
    const QHash<QChar, ReviewEntry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }

    // When `c` is next due; invalid for a character never collected.
    QDateTime DueAt(QChar c) const;
    bool IsDue(QChar c, const QDateTime& now) const;
    // Whole days until `c` is due, rounded up: 0 when it is due now or overdue, -1 when it was
    // never collected. The protocol grid marks its characters by this.
    std::int32_t DaysUntilDue(QChar c, const QDateTime& now) const;
    // The characters of `line` that are due at `now`, the longest overdue first.
    QString DueAmong(const QString& line, const QDateTime& now) const;

    bool operator==(const ReviewSchedule&) const = default;

private:
    QHash<QChar, ReviewEntry> entries_;
};

// What a review deal takes first, tier by tier: the due characters of `levelLine`, then those of
// it not yet collected (not in `learned`). Empty tiers are left out.
std::vector<QString> ReviewFirstChoices(const ReviewSchedule& schedule, const QString& levelLine,
                                        const QString& learned, const QDateTime& now);

}  // namespace quorvel
