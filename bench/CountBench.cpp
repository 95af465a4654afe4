// SPDX-License-Identifier: GPL-3.0-or-later
// The effects of removal and the counts' correlations worked out from a full shoe of 1, 2, 6 and 8
// decks, under the program's default rules (surrender, doubles on 9 to 11, the dealer stands on soft
// 17, no hole card) and under the same with a hole card, the dealer hitting soft 17, resplit aces;
// and the counts' index plays and playing efficiency from shoes dealt to three quarters (the
// number of shoes is the benchmark's second argument; each system's efficiency and its standard
// error are its counters).
#include "count/CountSystems.h"
#include "count/Plays.h"
#include "odds/Removal.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

odds::Rules Defaults() {
    odds::Rules r;
    r.Surrender = true;
    return r;
}

odds::Rules HoleH17() {
    odds::Rules r = Defaults();
    r.HoleCard = true;
    r.HitSoft17 = true;
    r.DoubleAfterSplit = true;
    r.MaxHands = 4;
    r.ResplitAces = true;
    return r;
}

void Effects(benchmark::State &state, const odds::Rules &rules) {
    const odds::Counts shoe = odds::FullShoe(static_cast<int>(state.range(0)));
    std::array<double, count::kSystems> betting{}, insurance{};
    for (auto _ : state) {
        const auto removal = odds::EffectsOfRemoval(shoe, rules);
        if (!removal) {
            state.SkipWithError("no round");
            return;
        }
        for (const count::TSystemInfo &s : count::Systems()) {
            if (s.System == count::TSystem::Custom) continue;
            betting[static_cast<size_t>(s.System)] = count::Correlation(s.Tags, removal->effect).value_or(0);
            insurance[static_cast<size_t>(s.System)] =
                count::Correlation(s.Tags, removal->insuranceEffect).value_or(0);
        }
        benchmark::DoNotOptimize(betting);
    }
    for (const count::TSystemInfo &s : count::Systems())
        if (s.System != count::TSystem::Custom)
            state.counters[std::string(s.Key) + " BC"] = betting[static_cast<size_t>(s.System)];
    for (const count::TSystemInfo &s : count::Systems())
        if (s.System != count::TSystem::Custom)
            state.counters[std::string(s.Key) + " IC"] = insurance[static_cast<size_t>(s.System)];
}

// One deck dealt from a hole-card table that stands on soft 17, doubles any two cards, no double
// after a split, no surrender: the table the books' figures come from.
odds::Rules Books() {
    odds::Rules r;
    r.HoleCard = true;
    r.DoubleAny = true;
    r.DoubleAfterSplit = false;
    return r;
}

void Efficiency(benchmark::State &state, const odds::Rules &rules) {
    const odds::Counts shoe = odds::FullShoe(static_cast<int>(state.range(0)));
    const int shoes = static_cast<int>(state.range(1));
    std::vector<count::THalfTags> counts;
    for (const count::TSystemInfo &s : count::Systems())
        if (s.System != count::TSystem::Custom) counts.push_back(s.Tags);
    std::optional<count::TPlayStudy> study;
    for (auto _ : state) {
        const std::optional<count::TPlayModel> model = count::BuildPlayModel(shoe, rules);
        if (!model) {
            state.SkipWithError("no round");
            return;
        }
        study = count::StudyPlay(*model, counts, 0, shoes, 0.75, 20261218);
        benchmark::DoNotOptimize(study);
    }
    if (!study) return;
    state.counters["gain"] = study->Gain();
    size_t j = 0;
    for (const count::TSystemInfo &s : count::Systems()) {
        if (s.System == count::TSystem::Custom) continue;
        const count::TEfficiency e = study->Efficiency(j++);
        state.counters[std::string(s.Key) + " PE"] = e.Value;
        state.counters[std::string(s.Key) + " err"] = e.Error;
    }
}

BENCHMARK_CAPTURE(Effects, default_rules, Defaults())->Arg(1)->Arg(2)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Effects, hole_H17_DAS_RSA, HoleH17())->Arg(1)->Arg(2)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

// As many shoes as the odds window studies.
BENCHMARK_CAPTURE(Efficiency, default_rules, Defaults())->Args({6, 400})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Efficiency, books_table, Books())->Args({1, 400})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
