#pragma once
// The check behind --solve-check: deals many boards the way the game does and reports how
// often the checks reject a deal and how long the solver takes.
#include <QString>
#include <cstdint>
#include <vector>

#include "core/board/board_solver.h"

namespace quorvel {

struct SolveCheckOptions {
    std::int32_t Deals = 0;
    std::uint64_t Seed = 0;
    QString LevelLine;  // any line with 36 or more different characters deals alike
    std::int64_t NodeBudget = kDealSolverNodeBudget;
};

struct SolveCheckReport {
    QString Error;  // set when no deal was possible
    std::int32_t Deals = 0;
    std::uint64_t Seed = 0;
    std::int64_t NodeBudget = 0;
    std::int64_t Attempts = 0;
    std::int64_t PassedSevenChecks = 0;
    std::int64_t RejectedUnsolvable = 0;
    std::int64_t RejectedUndecided = 0;
    std::vector<std::int64_t> SolverNanoseconds;  // every solver run, ascending
    std::vector<std::int64_t> DealNanoseconds;    // the model work of each accepted deal, ascending
};

// Deals `Deals` boards from one generator seeded once with `Seed`.
SolveCheckReport RunSolveCheck(const SolveCheckOptions& options);

// The value at or below which `fraction` (0..1) of the ascending `sorted` values lie; 0 when empty.
std::int64_t Percentile(const std::vector<std::int64_t>& sorted, double fraction);

// The report as printed on the console, one fact a line.
QString FormatSolveCheckReport(const SolveCheckReport& report);

}  // namespace quorvel
