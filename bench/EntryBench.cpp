// SPDX-License-Identifier: GPL-3.0-or-later
// Entering a whole 6-deck shoe card by card through the headless forms, every refresh included.
#include "TableSnapshot.h"
#include "BenchHosts.h"
#include "app/App.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using bench::PickingHost;
using bench::ShuffledShoe;

void BM_EnterWholeShoe(benchmark::State &state) {
    const std::vector<int> shoe = ShuffledShoe(6);
    PickingHost host;
    TBlackJackApp app(host);
    host.picker = &app.AddForm1;
    TMainForm &form = app.MainForm;
    form.FormShow();
    form.FJoker = false;

    for (auto _ : state) {
        state.PauseTiming();
        form.NewShuffleClick(&form.N10);
        state.ResumeTiming();
        // Dealer's up card, one card to each box, again, then the dealer's card and the next deal.
        size_t i = 0;
        while (i < shoe.size()) {
            for (int step = 0; step < 12 && i < shoe.size(); ++step, ++i) {
                const int box = step == 0 || step == 11 ? 0 : 1 + (step - 1) % kBoxes;
                host.nextCode = shoe[i];
                form.Add1Click(box == 0 ? static_cast<TObject *>(&form.AddD) : form.FAddButtons[box]);
            }
            form.NextClick(&form.Next);
        }
        benchmark::DoNotOptimize(form.FRunCount);
    }
    // items_per_second is cards entered per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shoe.size()));
}
BENCHMARK(BM_EnterWholeShoe)->Unit(benchmark::kMillisecond);

// The same shoe dealt the same way from the keyboard: one key per card, Ctrl+D or Ctrl+digit to
// aim (only where the target has to change), N for the next deal, the target followed after
// every key as the program does after every event; with argument 1, every key also becomes a step
// of the undo history, as after every event of the program (the disk aside).
void BM_EnterWholeShoeByKeys(benchmark::State &state) {
    const bool undo = state.range(0) != 0;
    const std::vector<int> shoe = ShuffledShoe(6);
    PickingHost host;
    TBlackJackApp app(host);
    host.picker = &app.AddForm1;
    TMainForm &form = app.MainForm;
    TTableKeys &keys = app.Keys;
    form.FormShow();
    form.FJoker = false;
    auto keyOf = [](int code) -> char32_t {
        switch (code) {
        case cdAce: return U'a';
        case cdTen: return U't';
        case cdKing: return U'k';
        case cdQueen: return U'q';
        case cdJack: return U'j';
        default: return static_cast<char32_t>(U'0' + code);
        }
    };
    auto press = [&keys, &app, undo](char32_t c, bool ctrl = false) {
        keys.Press({TTableKeys::TKey::Char, c, ctrl});
        keys.Follow();
        if (undo) app.Undo.Commit();
    };

    for (auto _ : state) {
        state.PauseTiming();
        form.NewShuffleClick(&form.N10);
        keys.Follow();
        if (undo) app.Undo.Commit();
        state.ResumeTiming();
        size_t i = 0;
        while (i < shoe.size()) {
            for (int step = 0; step < 12 && i < shoe.size(); ++step, ++i) {
                const int box = step == 0 || step == 11 ? 0 : 1 + (step - 1) % kBoxes;
                if (keys.TargetBox() != box) press(box == 0 ? U'd' : static_cast<char32_t>(U'0' + box), true);
                press(keyOf(shoe[i]));
            }
            press(U'n');
        }
        benchmark::DoNotOptimize(form.FRunCount);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shoe.size()));
}
BENCHMARK(BM_EnterWholeShoeByKeys)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
void BM_TableSnapshot(benchmark::State &state) {
    PickingHost host;
    TBlackJackApp app(host);
    app.MainForm.FormShow();
    for (auto _ : state) {
        TTableSnapshot s = TTableSnapshot::Of(app.MainForm);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_TableSnapshot);
} // namespace
