/*
 * Checks the conversion between local times and OLE day numbers, and the per-level day history
 * that UpdateDayStats keeps. Each level holds kDaysKept entries, with the newest at index 29. A
 * removal on the same local day only rewrites that entry, a later day shifts the history down by
 * one entry, and an implausible newest date is treated as unused. RemovePair adds the character to
 * the level's learned string before updating, so the counts here follow that string's length.
 */
#include "core/record/day_stats.h"
#include "core/record/ole_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvel;

namespace {

// Builds a local-time value, noon by default, so the expected OLE numbers follow the local zone's
// day boundaries.
QDateTime At(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// A clock the test moves by hand.
struct FakeClock {
    QDateTime now = At(2024, 3, 5, 9, 30);
    // The lambda captures this, so each call reads the current now; the FakeClock must outlive the
    // returned clock.
    LocalClock clock() { return [this] { return now; }; }
};

void RemovePair(RecordState& record, int level, const QString& character, FakeClock& clock)
{
    // A character already learned is not added again, so a repeat keeps the count but still
    // refreshes the newest date.
    if (!record.LearnedChars[level].contains(character))
        record.LearnedChars[level] += character;
    UpdateDayStats(record, level, clock.clock());
}

// True when every entry of every level has zero count and zero date, apart from entries of level
// at index firstUsed or above; passing kDaysKept demands that all entries are zero.
bool AllZeroExcept(const RecordState& record, int level, int firstUsed)
{
    for (int n = 0; n < kLevelCount; ++n)
        for (int i = 0; i < kDaysKept; ++i) {
            if (n == level && i >= firstUsed)
                continue;
            const DayRecord& d = record.DayStats[n][i];
            if (d.count != 0 || d.date != 0.0)
                return false;
        }
    return true;
}

}  // namespace

TEST(OleDate, ConvertsLocalDateTimes)
{
    // The whole part counts days from 1899-12-30 and the fraction is the time of day, so 18:00
    // adds .75.
    EXPECT_DOUBLE_EQ(ToOleDate(At(2024, 3, 5, 18, 0)), 45356.75);
    EXPECT_DOUBLE_EQ(ToOleDate(At(1899, 12, 30, 0, 0)), 0.0);
    // Before that day the time fraction is not subtracted: 06:00 on the day before is -1.25, not
    // -0.75.
    EXPECT_DOUBLE_EQ(ToOleDate(At(1899, 12, 29, 6, 0)), -1.25);
    EXPECT_EQ(*FromOleDate(45356.75), At(2024, 3, 5, 18, 0));
    EXPECT_EQ(*FromOleDate(-1.25), At(1899, 12, 29, 6, 0));
    EXPECT_EQ(*FromOleDate(45356.99999999999), At(2024, 3, 6, 0, 0)) << "rounds to the next midnight";
    const QDateTime withMsecs(QDate(2030, 7, 1), QTime(23, 59, 58, 123), Qt::LocalTime);
    EXPECT_EQ(*FromOleDate(ToOleDate(withMsecs)), withMsecs);
    // NaN, infinity and numbers far outside the date range give no value rather than a wrong date.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e7})
        EXPECT_FALSE(FromOleDate(bad).has_value()) << bad;
}

TEST(UpdateDayStats, FirstPairInHsk2SetsOnlyItsNewestEntry)
{
    RecordState record;
    FakeClock clock;
    RemovePair(record, 1, QStringLiteral("爱"), clock);
    EXPECT_EQ(record.DayStats[1][29].count, 1);
    EXPECT_DOUBLE_EQ(record.DayStats[1][29].date, ToOleDate(clock.now));
    EXPECT_TRUE(AllZeroExcept(record, 1, 29));
}

TEST(UpdateDayStats, SameDayChangesOnlyTheNewestEntry)
{
    RecordState record;
    FakeClock clock;
    RemovePair(record, 0, QStringLiteral("我"), clock);
    clock.now = At(2024, 3, 5, 23, 59);
    RemovePair(record, 0, QStringLiteral("你"), clock);
    // 23:59 plus 30 seconds is 23:59:30, before midnight, so the newest entry is reused.
    clock.now = clock.now.addSecs(30);  // still the same day
    RemovePair(record, 0, QStringLiteral("你"), clock);  // collected before: count stays, time refreshed
    EXPECT_EQ(record.DayStats[0][29].count, 2);
    EXPECT_DOUBLE_EQ(record.DayStats[0][29].date, ToOleDate(clock.now));
    EXPECT_TRUE(AllZeroExcept(record, 0, 29));
}

TEST(UpdateDayStats, LaterDayMovesByOneEntryWhateverTheGap)
{
    RecordState record;
    FakeClock clock;
    RemovePair(record, 2, QStringLiteral("我"), clock);
    RemovePair(record, 2, QStringLiteral("你"), clock);
    const double lastOfFirstDay = ToOleDate(clock.now);
    // The shift moves count and date only; padding set here must stay in place.
    record.DayStats[2][28].padding = 77;  // the padding never moves
    // A gap of seven days still shifts by exactly one entry; no empty days are inserted.
    clock.now = clock.now.addDays(7);
    RemovePair(record, 2, QStringLiteral("他"), clock);
    EXPECT_EQ(record.DayStats[2][28].count, 2);
    EXPECT_DOUBLE_EQ(record.DayStats[2][28].date, lastOfFirstDay);
    EXPECT_EQ(record.DayStats[2][28].padding, 77);
    EXPECT_EQ(record.DayStats[2][29].count, 3);
    EXPECT_DOUBLE_EQ(record.DayStats[2][29].date, ToOleDate(clock.now));
    EXPECT_TRUE(AllZeroExcept(record, 2, 28));
}

TEST(UpdateDayStats, ThirtyOneDaysOfPlayDropTheFirstDay)
{
    RecordState record;
    FakeClock clock;
    for (int day = 0; day < 31; ++day) {
        RemovePair(record, 5, QString(QChar(0x4E00 + day)), clock);
        // Gaps cycle 1, 2, 3 days, so every play falls on a new day.
        clock.now = clock.now.addDays(1 + day % 3);  // gaps of one to three days
    }
    const LevelDays& days = record.DayStats[5];
    for (int i = 0; i < kDaysKept; ++i)
        EXPECT_EQ(days[i].count, i + 2) << "entry " << i;  // day 1 (count 1) has fallen out
    for (int i = 1; i < kDaysKept; ++i)
        EXPECT_LT(days[i - 1].date, days[i].date);
}

TEST(UpdateDayStats, ClockSetBackMovesNothing)
{
    RecordState record;
    FakeClock clock;
    RemovePair(record, 0, QStringLiteral("我"), clock);
    clock.now = clock.now.addDays(1);
    RemovePair(record, 0, QStringLiteral("你"), clock);
    // Two days back from the second day lands before the first day; the newest entry is rewritten
    // with that earlier date and nothing shifts.
    clock.now = clock.now.addDays(-2);
    RemovePair(record, 0, QStringLiteral("他"), clock);
    EXPECT_EQ(record.DayStats[0][28].count, 1);
    EXPECT_EQ(record.DayStats[0][29].count, 3);
    EXPECT_DOUBLE_EQ(record.DayStats[0][29].date, ToOleDate(clock.now)) << "the earlier date is taken";
    EXPECT_EQ(record.DayStats[0][27].count, 0);
}

TEST(UpdateDayStats, DayBoundaryIsLocalMidnight)
{
    RecordState record;
    // The two times are two minutes apart but on different local days, so the 23:59 entry moves to
    // index 28.
    UpdateDayStatsAt(record, 0, ToOleDate(At(2024, 3, 5, 23, 59)));
    UpdateDayStatsAt(record, 0, ToOleDate(At(2024, 3, 6, 0, 1)));
    EXPECT_DOUBLE_EQ(record.DayStats[0][28].date, ToOleDate(At(2024, 3, 5, 23, 59)));
}

TEST(UpdateDayStats, LevelOutsideTheSixIsIgnored)
{
    RecordState record;
    // Levels 6 and -1 are outside 0..5 and leave every entry untouched.
    UpdateDayStatsAt(record, 6, 45000.5);
    UpdateDayStatsAt(record, -1, 45000.5);
    EXPECT_TRUE(AllZeroExcept(record, 0, kDaysKept));
}

// A damaged record's newest entry far in the past, far ahead or not a number is taken as unused:
// no move of the history, the entry simply takes today.
TEST(UpdateDayStats, AnImplausibleNewestEntryCountsAsUnused)
{
    FakeClock clock;
    const double now = ToOleDate(clock.now);
    const double dates[] = {1.0, -600000.0, 2958465.0, now + 400, std::nan(""), std::numeric_limits<double>::infinity(),
                            kFirstRecordDay - 1};
    for (double date : dates) {
        RecordState record;
        record.LearnedChars[0] = QStringLiteral("一二");
        // Entry 28 is a plausible date three days back with count 1; entry 29 gets each bad date
        // with count 7.
        record.DayStats[0][28] = {1, 0, now - 3};
        record.DayStats[0][29] = {7, 0, date};
        UpdateDayStats(record, 0, clock.clock());
        EXPECT_EQ(record.DayStats[0][28].count, 1) << date << ": nothing moved";
        EXPECT_EQ(record.DayStats[0][29].count, 2) << date;
        EXPECT_DOUBLE_EQ(record.DayStats[0][29].date, now) << date;
    }
    // Tomorrow is still plausible (a clock a little ahead): the same day rule applies.
    EXPECT_TRUE(IsPlausibleDate(now + 1, now));
    EXPECT_FALSE(IsPlausibleDate(now + 2, now));
    EXPECT_TRUE(IsPlausibleDate(kFirstRecordDay, now));
}
