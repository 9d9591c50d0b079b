/*
 * Runs the game's dealing many times from one seeded generator. It counts attempts, passes of the
 * seven checks and the solver's verdicts, and it times each deal and each solver run.
 * FormatSolveCheckReport turns the report into console text, and Percentile summarises the sorted
 * timings.
 */
#include "core/board/solve_check.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/board/dealer.h"

namespace quorvel {

SolveCheckReport RunSolveCheck(const SolveCheckOptions& options) {
    SolveCheckReport report;
    report.Seed = options.Seed;
    report.NodeBudget = options.NodeBudget;
    SeededRandom random(options.Seed);
    DealRequest request;
    request.LevelLine = options.LevelLine;
    request.SolverNodeBudget = options.NodeBudget;
    // The first failed deal ends the loop. Deals then holds the number dealt so far, and the
    // deal's error goes into the report.
    for (std::int32_t i = 0; i < options.Deals; ++i) {
        // The timing covers the whole DealNewGame call, its solver runs included, and is recorded
        // only for deals that succeed.
        const auto start = std::chrono::steady_clock::now();
        const DealResult deal = DealNewGame(request, random);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (!deal.Ok) {
            report.Error = deal.Error;
            break;
        }
        ++report.Deals;
        report.DealNanoseconds.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
        report.Attempts += deal.Attempts;
        report.PassedSevenChecks += deal.PassedSevenChecks;
        // A deal can carry several solver runs. Every run's time is kept, and its unsolvable and
        // undecided verdicts are counted apart.
        for (const SolverRun& run : deal.SolverRuns) {
            report.SolverNanoseconds.push_back(run.Nanoseconds);
            if (run.Outcome == SolveOutcome::Unsolvable) ++report.RejectedUnsolvable;
            if (run.Outcome == SolveOutcome::Undecided) ++report.RejectedUndecided;
        }
    }
    // Percentile and TimeLine rely on this order; sorted.back() is then the largest time.
    std::sort(report.SolverNanoseconds.begin(), report.SolverNanoseconds.end());
    std::sort(report.DealNanoseconds.begin(), report.DealNanoseconds.end());
    return report;
}

std::int64_t Percentile(const std::vector<std::int64_t>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    // Nearest rank: the smallest value with at least `fraction` of all values at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // With five values and fraction 0.5 the rank is ceil(2.5) = 3, giving sorted[2]. With four
    // values it is 2, giving sorted[1], the lower middle value. A fraction of 0 is clamped to the
    // smallest value.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

namespace {

QString Milliseconds(std::int64_t nanoseconds) {
    return QString::number(static_cast<double>(nanoseconds) / 1e6, 'f', 3);
}

QString TimeLine(const QString& title, const std::vector<std::int64_t>& sorted) {
    if (sorted.empty()) return title + QStringLiteral(": none\n");
    return title + QStringLiteral(" (ms): median %1, 90% %2, 99% %3, max %4\n")
                       .arg(Milliseconds(Percentile(sorted, 0.5)), Milliseconds(Percentile(sorted, 0.9)),
                            Milliseconds(Percentile(sorted, 0.99)), Milliseconds(sorted.back()));
}

}  // namespace

QString FormatSolveCheckReport(const SolveCheckReport& r) {
    QString text = QStringLiteral("Deals: %1 (seed %2, solver budget %3 nodes)\n")
                       .arg(r.Deals)
                       .arg(r.Seed)
                       .arg(r.NodeBudget);
    if (!r.Error.isEmpty()) text += QStringLiteral("Stopped: %1\n").arg(r.Error);
    // Avoids dividing by zero when no deal succeeded.
    const double perDeal = r.Deals > 0 ? static_cast<double>(r.Attempts) / r.Deals : 0.0;
    text += QStringLiteral("Attempts: %1 (%2 per deal)\n").arg(r.Attempts).arg(perDeal, 0, 'f', 3);
    text += QStringLiteral("Passed the seven checks: %1\n").arg(r.PassedSevenChecks);
    text += QStringLiteral("Rejected by the solvability check: %1 (unsolvable %2, undecided within the budget %3)\n")
                .arg(r.RejectedUnsolvable + r.RejectedUndecided)
                .arg(r.RejectedUnsolvable)
                .arg(r.RejectedUndecided);
    text += TimeLine(QStringLiteral("Solver time per board"), r.SolverNanoseconds);
    text += TimeLine(QStringLiteral("Model time per accepted deal"), r.DealNanoseconds);
    return text;
}

}  // namespace quorvel
