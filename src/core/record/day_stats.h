#pragma once
// The daily history of each level's collected count, updated after every removed pair.
#include "core/record/record_state.h"

#include <QDateTime>
#include <functional>

namespace quorvel {

// The current local date and time; tests hand in their own.
using LocalClock = std::function<QDateTime()>;
QDateTime SystemLocalNow();

// Whether an entry's date can be one the game wrote: a finite date from 1 January 2000 up to the
// day after `nowOle`. The clock may have been wrong when it was written, never by centuries.
inline constexpr double kFirstRecordDay = 36526.0;  // 2000-01-01 in the OLE form
bool IsPlausibleDate(double date, double nowOle);

// Entry 29 of the level's block takes the level's collected count and the time `nowOle`; on a
// later calendar day than entry 29's the history first moves down by one entry, whatever the gap.
// The same day or an earlier one (clock set back) moves nothing, nor does an entry 29 whose date
// is not plausible: it is taken as unused. Levels outside 0..5 are ignored.
void UpdateDayStatsAt(RecordState& record, int level, double nowOle);
void UpdateDayStats(RecordState& record, int level, const LocalClock& clock = SystemLocalNow);

}  // namespace quorvel
