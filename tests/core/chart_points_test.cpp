#include "core/protocol/chart_points.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvel;

namespace {
constexpr double kDay = 45000;  // some day in 2023
}

TEST(ChartPoints, OnlyUsedEntriesAsWholeDaysInStoredOrder)
{
    DayStatsBlock stats{};
    stats[2][27] = DayRecord{4, 0, kDay + 0.75};
    stats[2][28] = DayRecord{0, 0, kDay + 1.5};  // count 0 is not plotted
    stats[2][29] = DayRecord{9, 0, kDay + 2.25};
    stats[5][29] = DayRecord{1, 0, kDay + 0.1};
    const LevelChartPoints points = ChartPointsOf(stats);
    EXPECT_EQ(points[2], (QVector<ChartPoint>{{kDay, 4}, {kDay + 2, 9}}));
    EXPECT_EQ(points[5], (QVector<ChartPoint>{{kDay, 1}}));
    for (int level : {0, 1, 3, 4})
        EXPECT_TRUE(points[level].isEmpty()) << level;
}

TEST(ChartPoints, NothingCollectedGivesNoPoints)
{
    const LevelChartPoints points = ChartPointsOf(DayStatsBlock{});
    for (const auto& level : points)
        EXPECT_TRUE(level.isEmpty());
}

TEST(StairPaths, EachCountHoldsUntilTheNextDayOfPlay)
{
    const QVector<ChartPoint> threeDays{{kDay, 3}, {kDay + 2, 10}, {kDay + 7, 12}};
    EXPECT_EQ(StairPath(threeDays), (QVector<StairVertex>{{kDay, 3, true},
                                                          {kDay + 2, 3, false},
                                                          {kDay + 2, 10, true},
                                                          {kDay + 7, 10, false},
                                                          {kDay + 7, 12, true}}));
    EXPECT_EQ(StairPath({{kDay, 5}}), (QVector<StairVertex>{{kDay, 5, true}}));
    EXPECT_TRUE(StairPath({}).isEmpty());
}

TEST(StairPaths, AClockSetBackIsDrawnInDayOrder)
{
    // Entry 29 dated before entry 28 after the clock was set back a day.
    const QVector<ChartPoint> stored{{kDay, 3}, {kDay + 5, 8}, {kDay + 4, 9}};
    EXPECT_EQ(StairPath(stored), (QVector<StairVertex>{{kDay, 3, true},
                                                       {kDay + 4, 3, false},
                                                       {kDay + 4, 9, true},
                                                       {kDay + 5, 9, false},
                                                       {kDay + 5, 8, true}}));
}

TEST(ChartRanges, LastThirtyDaysUpToNow)
{
    const ChartRange range = ChartRangeAt(kDay + 0.5);
    EXPECT_DOUBLE_EQ(range.first, kDay - 29.5);
    EXPECT_DOUBLE_EQ(range.last, kDay + 0.5);
    // An entry of 31 days ago lies before the axis; one of 29 days ago on it.
    EXPECT_LT(kDay - 31, range.first);
    EXPECT_GT(kDay - 29, range.first);
}

TEST(CountScales, WholeStepsAboveTheHighestCount)
{
    struct Case {
        int highest;
        int maximum;
        int step;
    };
    for (const Case& k : {Case{0, 5, 1}, Case{3, 5, 1}, Case{9, 10, 1}, Case{10, 12, 2}, Case{36, 40, 5},
                          Case{178, 200, 20}, Case{924, 1200, 200}, Case{2650, 3000, 500}, Case{-4, 5, 1}}) {
        const CountScale scale = CountScaleFor(k.highest);
        EXPECT_EQ(scale.maximum, k.maximum) << k.highest;
        EXPECT_EQ(scale.step, k.step) << k.highest;
        EXPECT_GT(scale.maximum, std::max(0, k.highest));
        EXPECT_EQ(scale.maximum % scale.step, 0);
    }
    const CountScale huge = CountScaleFor(2147483647);  // a damaged record
    EXPECT_GT(huge.maximum, 0);
    EXPECT_GT(huge.step, 0);
}

TEST(ChartTexts, TitlesAndRoundsLabel)
{
    QStringList levelChars{QString(178, QChar(u'a')), QString(163, QChar(u'b'))};
    EXPECT_EQ(SeriesTitle(0, levelChars), "HSK1 / 178");
    EXPECT_EQ(SeriesTitle(1, levelChars), "HSK2 / 163");
    EXPECT_EQ(SeriesTitle(5, levelChars), "HSK6 / 0");
    EXPECT_EQ(RoundsCaption(7, 3), "7 games, 3 boards cleared");
    EXPECT_EQ(RoundsCaption(1, 1), "1 game, 1 board cleared");
    EXPECT_EQ(RoundsCaption(0, 0), "0 games, 0 boards cleared");
    EXPECT_FALSE(RoundsLabelDue(0));
    EXPECT_TRUE(RoundsLabelDue(1));
}

// The records that hung the protocol window: dates centuries away, out of order, counts at the
// limits. Such entries are left out as unused ones are; the axis keeps its 30 days.
TEST(ChartPoints, EntriesADamagedRecordMayHoldAreLeftOut)
{
    const double now = kDay + 0.5;
    DayStatsBlock stats{};
    LevelDays& hsk1 = stats[0];
    hsk1[20] = DayRecord{5, 0, 1.0};                    // 1899
    hsk1[21] = DayRecord{6, 0, -657434.0};              // the year 100
    hsk1[22] = DayRecord{7, 0, 2958465.0};              // the year 9999
    hsk1[23] = DayRecord{8, 0, std::nan("")};
    hsk1[24] = DayRecord{9, 0, kDay - 3};               // kept
    hsk1[25] = DayRecord{10, 0, kDay - 1};              // later than entry 26: out of order
    hsk1[26] = DayRecord{11, 0, kDay - 2};              // kept
    hsk1[27] = DayRecord{-4, 0, kDay - 1};              // negative count
    hsk1[28] = DayRecord{2147483647, 0, kDay - 1};      // a count no level has
    hsk1[29] = DayRecord{12, 0, kDay + 0.25};           // kept
    stats[1][29] = DayRecord{3, 0, kDay + 5};           // days ahead of the clock
    stats[2][29] = DayRecord{4, 0, kDay + 1.5};         // tomorrow: a clock a little behind
    const LevelChartPoints points = ChartPointsOf(stats, now);
    EXPECT_EQ(points[0], (QVector<ChartPoint>{{kDay - 3, 9}, {kDay - 2, 11}, {kDay, 12}}));
    EXPECT_TRUE(points[1].isEmpty());
    EXPECT_EQ(points[2], (QVector<ChartPoint>{{kDay + 1, 4}}));

    const ChartRange broken = ChartRangeAt(std::nan(""));
    EXPECT_DOUBLE_EQ(broken.last - broken.first, kChartDays);
}
