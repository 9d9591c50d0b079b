#pragma once
// What the protocol chart shows: one point per used daily entry, drawn as stairs, over the last
// 30 days, with the texts of the title, the series and the line of games and boards cleared.
#include "core/record/record_state.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace quorvel {

inline constexpr int kChartDays = 30;

// x is the whole day of the entry (OLE date form), y the level's collected count that day.
struct ChartPoint {
    double day = 0;
    int count = 0;
    bool operator==(const ChartPoint&) const = default;
};
using LevelChartPoints = std::array<QVector<ChartPoint>, kLevelCount>;

// Every entry with a count other than 0, oldest first as stored, except those a damaged record
// may hold: a date that is not plausible at `nowOle` (before 2000, after tomorrow, not a number),
// a date later than that of a newer entry, or a count outside 0..2650. They are left out as
// unused entries are.
LevelChartPoints ChartPointsOf(const DayStatsBlock& dayStats, double nowOle);
LevelChartPoints ChartPointsOf(const DayStatsBlock& dayStats);  // at the current local time

// A vertex of a drawn line; `atPoint` is false for the corner a stair adds.
struct StairVertex {
    double x = 0;
    int y = 0;
    bool atPoint = true;
    bool operator==(const StairVertex&) const = default;
};

// The line through the points as stairs: each count holds until the next day of play, then the
// line rises or falls to the new count. Points are taken in ascending day order (the order of
// the x axis); points on the same day keep their stored order.
QVector<StairVertex> StairPath(const QVector<ChartPoint>& points);

// The bottom axis: from 30 days before `nowOle` to `nowOle`; a `nowOle` that names no date gives
// the 30 days before the epoch day, so the axis never spans more than 30 days.
struct ChartRange {
    double first = 0;
    double last = 0;
};
ChartRange ChartRangeAt(double nowOle);

// The count axes: 0 to a round maximum, labelled every `step` (a whole number).
struct CountScale {
    int maximum = 0;
    int step = 1;
};
CountScale CountScaleFor(int highestCount);

// "15 Nov": a day under the chart's bottom axis, in English as the rest of the window.
QString DayLabel(const QDate& day);

// "HSK1 / 178": the level number and the number of characters of the level.
QString SeriesTitle(int level, const QStringList& levelChars);

// The chart's title above the plot and the legend's above the levels.
QString ChartTitle();
QString LegendTitle();

// The line under the title, shown once a board has been cleared: "7 games, 3 boards cleared".
bool RoundsLabelDue(int fulfilments);
QString RoundsCaption(int rounds, int fulfilments);

}  // namespace quorvel
