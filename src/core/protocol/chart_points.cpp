/*
 * Turns the record's daily statistics into what the protocol chart draws. ChartPointsOf filters
 * each level's stored entries, and StairPath turns one level's points into stair vertices.
 * ChartRangeAt and CountScaleFor give the two axes, and the remaining functions return fixed
 * English texts. The one-argument ChartPointsOf only reads the local clock, converts it to the OLE
 * form and calls the other.
 */
#include "core/protocol/chart_points.h"

#include "core/record/day_stats.h"
#include "core/record/ole_date.h"
#include "core/record/record_file.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace quorvel {

LevelChartPoints ChartPointsOf(const DayStatsBlock& dayStats, double nowOle)
{
    LevelChartPoints points;
    for (int i = 0; i < kLevelCount; ++i) {
        // From the newest entry back: each kept date bounds the ones before it.
        std::array<bool, kDaysKept> kept{};
        // The bound starts at the day after today, so the newest entry may lie on tomorrow, as
        // IsPlausibleDate also allows. Each kept entry lowers the bound to its own day. A skipped
        // entry leaves the bound unchanged, so an older entry dated later than the last kept one
        // is dropped. An entry on the same day is allowed.
        double newerDay = OleDay(nowOle) + 1;
        for (int e = kDaysKept - 1; e >= 0; --e) {
            const DayRecord& entry = dayStats[i][e];
            // A count of 0 marks an unused entry.
            if (entry.count == 0 || entry.count < 0 || entry.count > kMaxLearnedCount ||
                !IsPlausibleDate(entry.date, nowOle) || OleDay(entry.date) > newerDay)
                continue;
            kept[e] = true;
            newerDay = OleDay(entry.date);
        }
        // The second pass runs forward so the points come out oldest first, as stored.
        for (int e = 0; e < kDaysKept; ++e)
            if (kept[e])
                points[i].append(ChartPoint{OleDay(dayStats[i][e].date), dayStats[i][e].count});
    }
    return points;
}

LevelChartPoints ChartPointsOf(const DayStatsBlock& dayStats)
{
    return ChartPointsOf(dayStats, ToOleDate(SystemLocalNow()));
}

QVector<StairVertex> StairPath(const QVector<ChartPoint>& points)
{
    QVector<ChartPoint> sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.day < b.day; });
    QVector<StairVertex> path;
    for (qsizetype k = 0; k < sorted.size(); ++k) {
        // The corner vertex sits at the new day with the old count. Example: (10,3),(12,5) gives
        // (10,3,point), (12,3,corner), (12,5,point).
        if (k > 0)
            path.append(StairVertex{sorted[k].day, sorted[k - 1].count, false});
        path.append(StairVertex{sorted[k].day, sorted[k].count, true});
    }
    return path;
}

ChartRange ChartRangeAt(double nowOle)
{
    // A non-finite time becomes 0, giving the range -30..0 rather than NaN bounds.
    const double now = std::isfinite(nowOle) ? nowOle : 0.0;
    return {now - kChartDays, now};
}

CountScale CountScaleFor(int highestCount)
{
    // Room above the highest mark for its value label; steps of 1, 2 or 5 times a power of ten,
    // about five to ten of them.
    // Counts from a damaged record may be anything; the scale stays finite.
    const int highest = std::clamp(highestCount, 0, 100000000);
    // Headroom of a tenth, at least 1, with a top of at least 5. The clamp keeps this sum within
    // int.
    const int top = std::max(5, highest + std::max(1, highest / 10));
    int step = 1;
    // The loop tries 1, 2 and 5 times each power until at most ten steps cover `top`. Example:
    // highest 47 gives top 51. Steps 1, 2 and 5 need 51, 26 and 11 labels, and step 10 needs 6.
    for (int power = 1; (top + step - 1) / step > 10; power *= 10) {
        for (int factor : {1, 2, 5}) {
            step = factor * power;
            if ((top + step - 1) / step <= 10)
                break;
        }
    }
    // Rounds `top` up to a whole step: 51 with step 10 gives maximum 60.
    const int maximum = (top + step - 1) / step * step;
    return {maximum, step};
}

QString DayLabel(const QDate& day) { return QLocale(QLocale::English).toString(day, QStringLiteral("d MMM")); }

QString SeriesTitle(int level, const QStringList& levelChars)
{
    // The level is shown 1-based. A level missing from `levelChars` shows a count of 0.
    return QStringLiteral("HSK%1 / %2").arg(level + 1).arg(levelChars.value(level).size());
}

QString ChartTitle() { return QStringLiteral("Characters collected"); }

QString LegendTitle() { return QStringLiteral("Level"); }

bool RoundsLabelDue(int fulfilments) { return fulfilments > 0; }

QString RoundsCaption(int rounds, int fulfilments)
{
    // Only exactly 1 takes the singular, so 0 reads "0 games".
    const QString games = rounds == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(rounds);
    const QString boards =
        fulfilments == 1 ? QStringLiteral("1 board cleared") : QStringLiteral("%1 boards cleared").arg(fulfilments);
    return games + QStringLiteral(", ") + boards;
}

}  // namespace quorvel
