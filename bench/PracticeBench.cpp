// SPDX-License-Identifier: GPL-3.0-or-later
// The grade of every decision of a whole seeded 6-deck practice shoe, each timed on its own: the
// grade is on screen as soon as it is worked out, so the slowest decision is what a player waits
// for. Reports the median and the worst grade, over the first pass (nothing warm yet but the
// engine's memory) and over every pass; then the same through the practice window by its keys,
// from the key to the grade in the window's labels and the table drawn, and the dealing's ticks.
#include "BenchHosts.h"
#include "PracticeDriver.h"
#include "TempFolder.h"
#include "app/App.h"
#include "count/CountSystems.h"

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

// Whole 6-deck practice shoes, three boxes, played by basic strategy through the practice window's
// keys on the program's table, a new seed each pass. Each move and insurance key is timed from the
// key to its grade in the window (the key's handler draws the table and the window before it
// returns, and the program's after-event work, nothing while practising, follows); each tick of
// the dealing timer is timed too, the next card on the table and the window drawn: at the fastest
// speed a tick is all the dealing waits for.
void BM_KeyToGradeShownThroughThePracticeWindow(benchmark::State &state) {
    TempFolder folder;
    bench::QuietHost host; // the practice's own questions only come when it is left
    TBlackJackApp app(host);
    TMainForm &table = app.MainForm;
    table.FormShow();
    table.FTableRules = Table();
    table.FDecks = 6;
    app.Keys.UseSettings(false, {1, 3, 5});
    TPracticeForm &practice = app.Practice;
    std::uint64_t seed = 2026;
    practice.NewSeed = [&seed] { return seed; };
    practice.TableRulesFile = [] { return TTableRules{}; };
    using TKey = TPracticeForm::TKey;
    using Clock = std::chrono::steady_clock;
    const auto press = [&](TPracticeForm::TStroke stroke) {
        practice.Press(stroke);
        app.AfterEvent();
    };
    const auto type = [&](const std::string &text) {
        for (const char c : text)
            press({TKey::Char, static_cast<char32_t>(c)});
        press({TKey::Enter});
    };
    const odds::Rules rules = Table();
    std::vector<double> grades, ticks;
    int shoes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (practice.Active()) practice.Leave(false);
        ++seed;
        table.PracticeItem.Click();
        state.ResumeTiming();
        for (int steps = 0; practice.Session()->Phase() != TPhase::ShoeOver; ++steps) {
            if (steps > 100000) {
                state.SkipWithError("the practice shoe never ends");
                return;
            }
            const TPracticeSession &s = *practice.Session();
            if (practice.CardComing()) {
                const auto start = Clock::now();
                practice.Tick();
                app.AfterEvent();
                ticks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                continue;
            }
            switch (s.Phase()) {
            case TPhase::Bet:
                press({TKey::Enter});
                break;
            case TPhase::Play:
            case TPhase::Insurance: {
                const bool insurance = s.Phase() == TPhase::Insurance;
                const char32_t key =
                    insurance ? U'n' : U"shdpr"[practice_test::BasicPlayer(s.CurrentDecision(), s.Allowed(), rules)];
                const auto start = Clock::now();
                press({TKey::Char, key});
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!(insurance ? practice.LastInsurance().has_value() : practice.LastGrade().has_value()) ||
                    practice.GradeLine.Caption.empty()) {
                    state.SkipWithError("a key without its grade shown");
                    return;
                }
                grades.push_back(ms);
                break;
            }
            case TPhase::CountCheck: {
                const count::TCountReading &exact = s.Question().Exact;
                type(count::FormatHalves(exact.RunningHalves));
                if (s.Question().AskTrue) type(std::to_string(*exact.TrueCount));
                break;
            }
            case TPhase::Dealing:
            case TPhase::ShoeOver:
                break;
            }
        }
        ++shoes;
    }
    practice.Leave(false);
    if (grades.empty() || ticks.empty()) return;
    state.counters["shoes"] = shoes;
    state.counters["graded_keys"] = static_cast<double>(grades.size());
    state.counters["key_to_grade_median_ms"] = Median(grades);
    state.counters["key_to_grade_worst_ms"] = *std::max_element(grades.begin(), grades.end());
    state.counters["tick_median_ms"] = Median(ticks);
    state.counters["tick_worst_ms"] = *std::max_element(ticks.begin(), ticks.end());
}
BENCHMARK(BM_KeyToGradeShownThroughThePracticeWindow)->Unit(benchmark::kMillisecond);

} // namespace
