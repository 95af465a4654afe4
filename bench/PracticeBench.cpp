// SPDX-License-Identifier: GPL-3.0-or-later
// The grade of every decision of a whole seeded 6-deck practice shoe, each timed on its own: the
// grade is on screen as soon as it is worked out, so the slowest decision is what a player waits
// for. Reports the median and the worst grade, over the first pass (nothing warm yet but the
// engine's memory) and over every pass.
#include "PracticeDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace practice;

odds::Rules Table() {
    odds::Rules rules;
    rules.HoleCard = true;
    rules.Surrender = true;
    rules.DoubleAny = true;
    rules.ResplitAces = true;
    return rules;
}

// The decisions of the shoe as a basic-strategy player meets them, three boxes, seed 2026.
const std::vector<TDecisionLog> &ShoeDecisions() {
    static const std::vector<TDecisionLog> decisions = [] {
        TPracticeSettings settings;
        settings.Rules = Table();
        settings.Decks = 6;
        settings.Boxes = {1, 3, 5};
        settings.Seed = 2026;
        TPracticeSession session(settings);
        practice_test::TPlayer player;
        const odds::Rules rules = settings.Rules;
        player.Move = [rules](const TDecision &d, const std::array<bool, odds::kMoves> &allowed) {
            return practice_test::BasicPlayer(d, allowed, rules);
        };
        practice_test::PlayShoe(session, player);
        return session.Decisions();
    }();
    return decisions;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_GradeEveryDecisionOfAShoe(benchmark::State &state) {
    const std::vector<TDecisionLog> &decisions = ShoeDecisions();
    const odds::Rules rules = Table();
    std::vector<double> all, first;
    int splits = 0;
    for (const TDecisionLog &d : decisions)
        splits += d.Grade.Allowed[odds::kSplit];
    for (auto _ : state) {
        for (const TDecisionLog &d : decisions) {
            const auto start = std::chrono::steady_clock::now();
            const TGrade grade = GradeMove(d.Decision, d.Grade.Chosen, rules);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(grade);
            all.push_back(ms);
            if (all.size() <= decisions.size()) first.push_back(ms);
        }
    }
    state.counters["decisions"] = static_cast<double>(decisions.size());
    state.counters["with_split"] = splits;
    state.counters["median_ms"] = Median(all);
    state.counters["worst_ms"] = *std::max_element(all.begin(), all.end());
    state.counters["first_pass_median_ms"] = Median(first);
    state.counters["first_pass_worst_ms"] = *std::max_element(first.begin(), first.end());
}
BENCHMARK(BM_GradeEveryDecisionOfAShoe)->Unit(benchmark::kMillisecond);

// A whole shoe dealt and played through the session, grading included, without any wait between
// cards: what dealing at the fastest speed costs.
void BM_PlayWholeShoe(benchmark::State &state) {
    const odds::Rules rules = Table();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        TPracticeSettings settings;
        settings.Rules = rules;
        settings.Boxes = {1, 3, 5};
        settings.Seed = seed++;
        TPracticeSession session(settings);
        practice_test::TPlayer player;
        player.Move = [rules](const TDecision &d, const std::array<bool, odds::kMoves> &allowed) {
            return practice_test::BasicPlayer(d, allowed, rules);
        };
        benchmark::DoNotOptimize(practice_test::PlayShoe(session, player));
    }
}
BENCHMARK(BM_PlayWholeShoe)->Unit(benchmark::kMillisecond);

} // namespace
