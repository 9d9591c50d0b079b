/*
 * Deals boards from a seed and a level line while counting attempts, the boards that pass seven
 * checks and how an eighth, solver-based check settles each of them, then formats those counts and
 * timings as text. The tests check that the counts reconcile and that the timing vectors are sized
 * to match them. They also check that the same seed repeats its results, that a line too short to
 * deal from stops with an error, and that Percentile picks values by nearest rank.
 */
#include "core/board/solve_check.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Builds a level line of `length` distinct characters, code points counting up from 0x4E00, so
// lines of any size can be made without content files.
QString Line(std::int32_t length) {
    QString line;
    for (std::int32_t i = 0; i < length; ++i) line.append(QChar(0x4E00 + i));
    return line;
}

TEST(SolveCheckTest, CountsAddUp) {
    SolveCheckOptions options;
    options.Deals = 30;
    options.Seed = 8;
    options.LevelLine = Line(120);
    const SolveCheckReport r = RunSolveCheck(options);
    EXPECT_TRUE(r.Error.isEmpty());
    EXPECT_EQ(r.Deals, 30);
    EXPECT_GE(r.Attempts, r.PassedSevenChecks);
    // Every attempt that passed the seven checks was either accepted or rejected by the eighth.
    EXPECT_EQ(r.PassedSevenChecks, r.Deals + r.RejectedUnsolvable + r.RejectedUndecided);
    // One solver timing per board that reached the eighth check, kept in ascending order; deal
    // timings come one per accepted deal.
    EXPECT_EQ(static_cast<std::int64_t>(r.SolverNanoseconds.size()), r.PassedSevenChecks);
    EXPECT_EQ(r.DealNanoseconds.size(), 30U);
    EXPECT_TRUE(std::is_sorted(r.SolverNanoseconds.begin(), r.SolverNanoseconds.end()));

    const QString text = FormatSolveCheckReport(r);
    EXPECT_TRUE(text.contains(QStringLiteral("Deals: 30 (seed 8, solver budget 2000 nodes)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Passed the seven checks: %1").arg(r.PassedSevenChecks)));
    EXPECT_TRUE(text.contains(QStringLiteral("Solver time per board (ms): median ")));

    // The same seed reports the same deals.
    const SolveCheckReport again = RunSolveCheck(options);
    // Attempts and undecided rejections depend only on the seed, so a second run must match them
    // exactly.
    EXPECT_EQ(again.Attempts, r.Attempts);
    EXPECT_EQ(again.RejectedUndecided, r.RejectedUndecided);
}

TEST(SolveCheckTest, NoDealsAndBadLinesReportPlainly) {
    SolveCheckOptions none;
    none.LevelLine = Line(50);
    const QString text = FormatSolveCheckReport(RunSolveCheck(none));
    // With no deals, no timing is gathered, and the report prints "none" in place of a median.
    EXPECT_TRUE(text.contains(QStringLiteral("Solver time per board: none")));

    SolveCheckOptions shortLine;
    shortLine.Deals = 5;
    shortLine.LevelLine = Line(10);
    const SolveCheckReport r = RunSolveCheck(shortLine);
    // A 10-character line stops the run before any deal and fills Error, which the report shows
    // after "Stopped: ".
    EXPECT_EQ(r.Deals, 0);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_TRUE(FormatSolveCheckReport(r).contains(QStringLiteral("Stopped: ")));
}

TEST(SolveCheckTest, PercentileByNearestRank) {
    const std::vector<std::int64_t> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        double fraction;
        std::int64_t expected;
    };
    // Nearest rank on ten values: 0.11 gives rank ceil(1.1) = 2, so value 2; 0.99 gives ceil(9.9)
    // = 10; 0.0 still yields the first value.
    for (const Case c : {Case{0.5, 5}, Case{0.9, 9}, Case{0.99, 10}, Case{1.0, 10}, Case{0.0, 1}, Case{0.11, 2}})
        EXPECT_EQ(Percentile(values, c.fraction), c.expected) << c.fraction;
    // An empty list has no rank to take and gives 0.
    EXPECT_EQ(Percentile({}, 0.5), 0);
}

}  // namespace
}  // namespace quorvel
