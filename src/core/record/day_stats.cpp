/*
 * Keeps each level's daily history in a fixed block whose last entry is always the current one.
 * The block shifts down one place when a later calendar day begins. Entry dates are judged by the
 * same plausibility window that ChartPointsOf uses.
 */
#include "core/record/day_stats.h"

#include "core/record/ole_date.h"

#include <cmath>

namespace quorvel {

QDateTime SystemLocalNow() { return QDateTime::currentDateTime(); }

bool IsPlausibleDate(double date, double nowOle)
{
    // With now on day D, dates below D+2 pass, which means any time on the following day.
    return std::isfinite(date) && std::isfinite(nowOle) && date >= kFirstRecordDay && date < OleDay(nowOle) + 2;
}

void UpdateDayStatsAt(RecordState& record, int level, double nowOle)
{
    if (level < 0 || level >= kLevelCount)
        return;
    LevelDays& days = record.DayStats[level];
    DayRecord& newest = days[kDaysKept - 1];
    // An entry whose date is zero or implausible counts as unused and is overwritten in place
    // without a shift.
    const bool used = !(std::fabs(newest.date) <= 1e-12) && IsPlausibleDate(newest.date, nowOle);
    if (used && OleDay(nowOle) > OleDay(newest.date)) {
        // The padding of each entry stays where it is: only count and date move.
        for (int i = 0; i < kDaysKept - 1; ++i) {
            days[i].count = days[i + 1].count;
            days[i].date = days[i + 1].date;
        }
    }
    newest.date = nowOle;
    // This is the size after Collect's append. A level missing from LearnedChars stores 0.
    newest.count = level < record.LearnedChars.size()
                       ? static_cast<std::int32_t>(record.LearnedChars[level].size())
                       : 0;
}

void UpdateDayStats(RecordState& record, int level, const LocalClock& clock)
{
    UpdateDayStatsAt(record, level, ToOleDate(clock()));
}

}  // namespace quorvel
