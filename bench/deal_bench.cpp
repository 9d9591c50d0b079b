// The model work of one accepted deal, without drawing: choosing, placing and the seven checks
// (goal: under 100 microseconds), and the same with the solvability check that the player waits
// for (goal: under 20 ms at the 99th percentile). Each iteration deals from a new seed; the
// counters give the mean attempts per accepted deal and percentiles of the time per deal
// (thread CPU time, so that other work on the machine does not count). Character and pinyin deals
// (two pinyin tiles per character, no homophones, the solver under that rule) keep the same goals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "core/board/dealer.h"

namespace {

using namespace quorvel;

// The machine the benchmarks share may be busy: time the work by this thread's CPU time.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

QString LevelLine() {
    QString line;
    for (int i = 0; i < 300; ++i) line.append(QChar(0x4E00 + i));
    return line;
}

double PercentileMs(std::vector<double>& ms, double fraction) {
    std::sort(ms.begin(), ms.end());
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(ms.size()));
    return ms[std::min(rank, ms.size() - 1)];
}

TextLines Readings() {
    // A fifth of the characters share their main reading with another, as homophones do.
    TextLines pinyin;
    for (int i = 0; i < 300; ++i) pinyin << QStringLiteral("r%1 x").arg(i % 5 == 4 ? i - 1 : i);
    return pinyin;
}

void RunDeals(benchmark::State& state, bool requireSolvable, PairRule pairs = PairRule::SameCharacter) {
    static const TextLines pinyin = Readings();
    DealRequest request;
    request.LevelLine = LevelLine();
    request.RequireSolvable = requireSolvable;
    request.Pairs = pairs;
    request.Pinyin = &pinyin;
    std::vector<double> ms;
    std::int64_t attempts = 0, seven = 0, rejected = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        SeededRandom random(seed++);
        const double start = ThreadSeconds();
        const DealResult deal = DealNewGame(request, random);
        const double elapsed = ThreadSeconds() - start;
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1e3);
        attempts += deal.Attempts;
        seven += deal.PassedSevenChecks;
        rejected += deal.PassedSevenChecks - 1;
        benchmark::DoNotOptimize(deal.Board.SlotChar.data());
    }
    const auto n = static_cast<double>(ms.size());
    state.counters["attempts_per_deal"] = static_cast<double>(attempts) / n;
    state.counters["rejected_by_solver_per_deal"] = static_cast<double>(rejected) / n;
    state.counters["p50_ms"] = PercentileMs(ms, 0.5);
    state.counters["p90_ms"] = PercentileMs(ms, 0.9);
    state.counters["p99_ms"] = PercentileMs(ms, 0.99);
    state.counters["max_ms"] = ms.back();
}

void BM_AcceptedDealSevenChecks(benchmark::State& state) { RunDeals(state, false); }
BENCHMARK(BM_AcceptedDealSevenChecks)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_AcceptedDealWithSolvabilityCheck(benchmark::State& state) { RunDeals(state, true); }
BENCHMARK(BM_AcceptedDealWithSolvabilityCheck)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_CharacterPinyinDealSevenChecks(benchmark::State& state) {
    RunDeals(state, false, PairRule::CharacterAndPinyin);
}
BENCHMARK(BM_CharacterPinyinDealSevenChecks)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

void BM_CharacterPinyinDealWithSolvabilityCheck(benchmark::State& state) {
    RunDeals(state, true, PairRule::CharacterAndPinyin);
}
BENCHMARK(BM_CharacterPinyinDealWithSolvabilityCheck)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
