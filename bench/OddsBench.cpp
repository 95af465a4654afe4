// SPDX-License-Identifier: GPL-3.0-or-later
// The exact-odds engine on a 6-deck shoe at several depths and under several tables' rules: every
// move of one hand, the dealer's chances, the next round's value, and a long Monte Carlo run
// against the exact next round.
#include "OddsSimulation.h"
#include "odds/Lanes.h"
#include "odds/Odds.h"
#include "odds/Solver.h"

#include <benchmark/benchmark.h>
#ifdef __unix__
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using odds::Counts;

// Six decks with `played` cards taken out at random (the same cards every run).
Counts SixDecksPlayed(int played) {
    Counts shoe{0, 24, 24, 24, 24, 24, 24, 24, 24, 24, 96};
    std::mt19937_64 rng(static_cast<std::uint64_t>(played) + 1);
    for (int i = 0; i < played; ++i) {
        int r = static_cast<int>(rng() % static_cast<std::uint64_t>(odds::CountCards(shoe)));
        for (int v = 1; v <= 10; ++v) {
            if (r < shoe[v]) {
                --shoe[v];
                break;
            }
            r -= shoe[v];
        }
    }
    return shoe;
}

constexpr int kDepths[] = {0, 104, 208, 260}; // full, one third, two thirds, five sixths played

struct HandCase {
    const char *name;
    int up;
    std::vector<int> cards;
};
// 2,2 against a 2 is the slowest hand there is: the most states to hit through, and a split.
const HandCase kHands[] = {
    {"16v10", 10, {10, 6}}, {"22v2", 2, {2, 2}}, {"A6v5", 5, {1, 6}},
    {"88v9", 9, {8, 8}},    {"23v4", 4, {2, 3}}, {"AAv6", 6, {1, 1}},
};

odds::Spot SpotAt(int depth, const HandCase &h) {
    odds::Spot spot;
    spot.shoe = SixDecksPlayed(depth);
    spot.up = h.up;
    spot.cards = h.cards;
    // The hand and the up card come out of the shoe, whatever was played before.
    for (int c : h.cards)
        spot.shoe[c] = std::max(0, spot.shoe[c] - 1);
    spot.shoe[h.up] = std::max(0, spot.shoe[h.up] - 1);
    return spot;
}

// The tables benchmarked. The first is the table this program was written for; the last two deal
// a hole card, the slowest of all hitting soft 17 with every split rule.
struct RuleSet {
    const char *name;
    odds::Rules rules;
};
const RuleSet kRuleSets[] = {
    {"first table",
     [] {
         odds::Rules r;
         r.DoubleAny = true;
         r.Surrender = true;
         return r;
     }()},
    {"H17 6:5 no DAS 3 hands",
     [] {
         odds::Rules r;
         r.DoubleAny = true;
         r.Surrender = true;
         r.HitSoft17 = true;
         r.SixToFive = true;
         r.DoubleAfterSplit = false;
         r.MaxHands = 3;
         r.SurrenderKeepsHalf = false;
         return r;
     }()},
    {"hole S17 DAS RSA",
     [] {
         odds::Rules r;
         r.HoleCard = true;
         r.DoubleAny = true;
         r.Surrender = true;
         r.SurrenderAce = true;
         r.ResplitAces = true;
         return r;
     }()},
    {"hole H17 DAS RSA",
     [] {
         odds::Rules r;
         r.HoleCard = true;
         r.DoubleAny = true;
         r.Surrender = true;
         r.SurrenderAce = true;
         r.ResplitAces = true;
         r.HitSoft17 = true;
         return r;
     }()},
};

double PeakRssMiB() {
#ifdef __unix__
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
#else
    return NAN;
#endif
}

void BM_AllMovesOfOneHand(benchmark::State &state) {
    const HandCase &h = kHands[state.range(1)];
    const RuleSet &set = kRuleSets[state.range(2)];
    const odds::Spot spot = SpotAt(kDepths[state.range(0)], h);
    odds::EvaluateHand(spot, set.rules); // builds the dealer tables once
    for (auto _ : state) {
        odds::HandOdds result = odds::EvaluateHand(spot, set.rules);
        benchmark::DoNotOptimize(result);
    }
    // The memo tables of the same work done through the solver (what EvaluateHand builds).
    Counts base = spot.shoe;
    for (int c : h.cards)
        ++base[c];
    odds::Solver solver(base, set.rules);
    const odds::Solver::Context deal = solver.Deal(h.up, false);
    const odds::Hand hand = odds::Hand::Of({h.cards[0], h.cards[1]});
    solver.Prefetch(deal, hand);
    if (hand.Pair()) solver.PrefetchSplit(deal, hand.PairValue(), 2);
    solver.PriceQueued();
    double split = NAN;
    solver.Start(deal, hand);
    if (hand.Pair()) split = solver.Split(deal, hand.PairValue(), 2);
    state.counters["memo_KiB"] = static_cast<double>(solver.MemoryBytes()) / 1024;
    state.counters["rss_peak_MiB"] = PeakRssMiB();
    benchmark::DoNotOptimize(split);
    state.SetLabel(std::string(h.name) + " after " + std::to_string(kDepths[state.range(0)]) + " cards, " +
                   set.name);
}
BENCHMARK(BM_AllMovesOfOneHand)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_DealerOutcomes(benchmark::State &state) {
    const Counts shoe = SixDecksPlayed(kDepths[state.range(0)]);
    const odds::Rules &rules = kRuleSets[state.range(1)].rules;
    odds::DealerOutcomes(shoe, 2, rules);
    for (auto _ : state) {
        for (int up = 1; up <= 10; ++up) {
            odds::DealerOdds d = odds::DealerOutcomes(shoe, up, rules);
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetLabel("all ten up cards after " + std::to_string(kDepths[state.range(0)]) + " cards, " +
                   kRuleSets[state.range(1)].name);
}
BENCHMARK(BM_DealerOutcomes)->ArgsProduct({{0, 1, 2, 3}, {0, 3}})->Unit(benchmark::kMicrosecond);

void BM_NextRound(benchmark::State &state) {
    const Counts shoe = SixDecksPlayed(kDepths[state.range(0)]);
    const RuleSet &set = kRuleSets[state.range(1)];
    // [2]: the dealer tables' lanes as a GCC vector (0) or as plain arrays (1), see odds/Lanes.h.
    const odds::lanes::Path path =
        state.range(2) == 0 ? odds::lanes::Path::Vector : odds::lanes::Path::Portable;
    odds::lanes::SetPath(path);
    odds::NextRoundValue(shoe, set.rules); // builds the dealer tables once
    double value = 0, variance = 0;
    for (auto _ : state) {
        const std::optional<odds::RoundOdds> round = odds::NextRound(shoe, set.rules);
        value = round ? round->value : NAN;
        variance = round ? round->variance : NAN;
    }
    // The memo tables of the same round on a solver of its own.
    odds::Solver solver(shoe, set.rules);
    solver.Round();
    const size_t peak = solver.PeakMemoryBytes();
    size_t tables = 0;
    for (int up = 1; up <= 10; ++up)
        tables += odds::DealerTable::For(up, set.rules.HitSoft17).MemoryBytes();
    state.counters["edge_pct"] = 100 * value;
    state.counters["variance"] = variance;
    state.counters["memo_peak_KiB"] = static_cast<double>(peak) / 1024;
    state.counters["tables_KiB"] = static_cast<double>(tables) / 1024;
    state.counters["rss_peak_MiB"] = PeakRssMiB();
    const bool vector = odds::lanes::CurrentPath() == odds::lanes::Path::Vector;
    odds::lanes::SetPath(odds::lanes::Path::Vector);
    state.SetLabel("after " + std::to_string(kDepths[state.range(0)]) + " cards, " + set.name +
                   (vector ? ", vector lanes" : ", plain lanes"));
}
// Timed by the clock on the wall, which is what the player waits; the CPU column counts both
// threads.
BENCHMARK(BM_NextRound)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1}})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The same round worked out by one solver on one thread, as on a machine with a single core.
void BM_NextRoundOneThread(benchmark::State &state) {
    const Counts shoe = SixDecksPlayed(kDepths[state.range(0)]);
    const RuleSet &set = kRuleSets[state.range(1)];
    odds::Solver solver(shoe, set.rules);
    solver.Round();
    for (auto _ : state) {
        solver.Reset(shoe, set.rules);
        const std::optional<odds::RoundOdds> round = solver.Round();
        benchmark::DoNotOptimize(round);
    }
    state.SetLabel("after " + std::to_string(kDepths[state.range(0)]) + " cards, " + set.name);
}
BENCHMARK(BM_NextRoundOneThread)->ArgsProduct({{0, 3}, {0, 3}})->Unit(benchmark::kMillisecond);

// Plays rounds by the engine's choices (no splits, so that the exact value is exact for this very
// strategy) and reports how far the average falls from the exact value, in standard errors.
void BM_MonteCarloNextRound(benchmark::State &state) {
    odds::Rules rules = kRuleSets[0].rules;
    rules.MaxHands = 1;
    const Counts shoe = SixDecksPlayed(kDepths[state.range(0)]);
    const double exact = odds::NextRoundValue(shoe, rules).value_or(NAN);
    const long rounds = state.range(1);
    odds::Solver solver(shoe, rules);
    odds_sim::Dealer d(12345);
    odds_sim::Tally tally;
    for (auto _ : state)
        for (long t = 0; t < rounds; ++t)
            tally.Add(odds_sim::PlayRound(d, solver, shoe));
    const double mean = tally.Mean();
    const double error = tally.Error();
    state.counters["exact_pct"] = 100 * exact;
    state.counters["simulated_pct"] = 100 * mean;
    state.counters["error_pct"] = 100 * error;
    state.counters["z"] = (mean - exact) / error;
}
BENCHMARK(BM_MonteCarloNextRound)
    ->Args({0, 4000000})
    ->Args({2, 4000000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
