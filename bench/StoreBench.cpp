// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping the game costs: per card over a whole 6-deck shoe on the user-interface thread and
// with every write waited for on the disk, one snapshot of the table, and taking back a store that
// holds a whole shoe at start against a start without one.
#include "TempFolder.h"
#include "BenchHosts.h"
#include "app/App.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using bench::PickingHost;
using bench::ShuffledShoe;

enum class Keeping { None, Keep, KeepAndFlush };

// The whole shoe dealt as at a table: the dealer's up card, a card to each box, again, the
// dealer's card, the next deal; `after` runs after every card and every next deal, as the view
// keeps after every event.
template <class After>
void DealShoe(TMainForm &form, PickingHost &host, const std::vector<int> &shoe, After after) {
    size_t i = 0;
    while (i < shoe.size()) {
        for (int step = 0; step < 12 && i < shoe.size(); ++step, ++i) {
            const int box = step == 0 || step == 11 ? 0 : 1 + (step - 1) % kBoxes;
            host.nextCode = shoe[i];
            form.Add1Click(box == 0 ? static_cast<TObject *>(&form.AddD) : form.FAddButtons[box]);
            after();
        }
        // The last deal stays on the table.
        if (i == shoe.size()) break;
        form.NextClick(&form.Next);
        after();
    }
}

void EnterWholeShoe(benchmark::State &state, Keeping keeping) {
    TempFolder folder;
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
        app.Store.Keep();
        app.Store.Flush();
        state.ResumeTiming();
        DealShoe(form, host, shoe, [&] {
            if (keeping != Keeping::None) app.Store.Keep();
            if (keeping == Keeping::KeepAndFlush) app.Store.Flush();
        });
        benchmark::DoNotOptimize(form.FRunCount);
    }
    app.Store.Flush();
    // items_per_second is cards entered per second; the time per card is its inverse.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shoe.size()));
}

// The entry alone, for comparison.
void BM_EnterWholeShoeNotKept(benchmark::State &state) {
    EnterWholeShoe(state, Keeping::None);
}
BENCHMARK(BM_EnterWholeShoeNotKept)->Unit(benchmark::kMillisecond);

// What the user waits for: the state compared with the last one and handed to the writer thread,
// which writes it to the disk meanwhile (a newer state replaces one still waiting).
void BM_EnterWholeShoeKept(benchmark::State &state) {
    EnterWholeShoe(state, Keeping::Keep);
}
BENCHMARK(BM_EnterWholeShoeKept)->Unit(benchmark::kMillisecond);

// Every state waited for until it is on the disk: written whole, flushed, renamed, the folder
// flushed. The disk's cost, which the writer thread bears in the program.
void BM_EnterWholeShoeKeptAndFlushed(benchmark::State &state) {
    EnterWholeShoe(state, Keeping::KeepAndFlush);
}
BENCHMARK(BM_EnterWholeShoeKeptAndFlushed)->Unit(benchmark::kMillisecond)->Iterations(2);

// A table in the middle of a shoe written out as the file's bytes.
void BM_SnapshotOfATable(benchmark::State &state) {
    TempFolder folder;
    const std::vector<int> shoe = ShuffledShoe(6);
    PickingHost host;
    TBlackJackApp app(host);
    host.picker = &app.AddForm1;
    app.MainForm.FormShow();
    app.MainForm.FJoker = false;
    DealShoe(app.MainForm, host, std::vector<int>(shoe.begin(), shoe.begin() + 150), [] {});
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string snapshot = app.Store.Snapshot();
        bytes = snapshot.size();
        benchmark::DoNotOptimize(snapshot.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SnapshotOfATable)->Unit(benchmark::kMicrosecond);

// A table whose undo history holds `steps` steps, each kept as the view keeps after every event:
// cards dealt as at a table, whole shoes each followed by a new one; then the table is cleared for
// the next deal. The history keeps at most TUndoHistory::kMostBytes: when that is full first (a
// step takes about a kilobyte), it holds what it can, and every step after drops the oldest.
class KeptHistory {
  public:
    explicit KeptHistory(size_t steps) : app(host) {
        host.picker = &app.AddForm1;
        form.FormShow();
        form.FJoker = false;
        Keep();
        const std::vector<int> shoe = ShuffledShoe(6);
        size_t next = 0;
        int step = 0;
        while (app.Undo.UndoSteps() < steps) {
            const size_t before = app.Undo.UndoSteps();
            if (next == shoe.size()) {
                form.NewShuffleClick(&form.N10);
                next = 0;
                step = 0;
            } else if (step == 12) {
                form.NextClick(&form.Next);
                step = 0;
            } else {
                const int box = step == 0 || step == 11 ? 0 : 1 + (step - 1) % kBoxes;
                host.nextCode = shoe[next++];
                form.Add1Click(box == 0 ? static_cast<TObject *>(&form.AddD) : form.FAddButtons[box]);
                ++step;
            }
            Keep();
            if (app.Undo.UndoSteps() <= before) break; // full: the step dropped the oldest
        }
        form.NextClick(&form.Next);
        Keep();
        app.Store.Flush();
    }
    // What the view does after every event.
    void Keep() {
        app.Undo.Commit();
        app.Store.Keep();
    }
    void Count(benchmark::State &state) const {
        state.counters["steps"] = static_cast<double>(app.Undo.UndoSteps());
        state.counters["file bytes"] = static_cast<double>(ReadFile("table.vbj").size());
    }

    TempFolder folder;
    PickingHost host;
    TBlackJackApp app;
    TMainForm &form = app.MainForm;
};

// One card key late in a shoe against early: the card entered, the step taken into the undo
// history, the game kept and written, with 0, 500, 1,000 and 2,000 steps asked for before it (the
// last finds the history full: the counter "steps" says how many it holds). Processor time, the
// writer thread's included; the time beside it waits for the file to be flushed to the disk. The
// key is then taken back outside the timing, so every key meets the history at the same size.
void BM_KeepAStep(benchmark::State &state) {
    KeptHistory kept(static_cast<size_t>(state.range(0)));
    kept.Count(state);
    // The dealer's first card of a deal, by the picker, as a key does it.
    kept.host.nextCode = 7;
    for (auto _ : state) {
        kept.form.Add1Click(&kept.form.AddD);
        kept.Keep();
        kept.app.Store.Flush();
        state.PauseTiming();
        kept.app.Undo.Undo();
        kept.Keep();
        kept.app.Store.Flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeepAStep)->Arg(0)->Arg(500)->Arg(1000)->Arg(2000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Every kept step taken back one by one, each an event of its own as Ctrl+Z is, the game kept after
// each (the writer flushes while the keys go on), the last of it waited for on the disk; then done
// again the same way outside the timing. Proportional to the steps when each costs the same.
void BM_UndoTheWholeHistory(benchmark::State &state) {
    KeptHistory kept(static_cast<size_t>(state.range(0)));
    kept.Count(state);
    const size_t steps = kept.app.Undo.UndoSteps();
    for (auto _ : state) {
        while (kept.app.Undo.Undo())
            kept.Keep();
        kept.app.Store.Flush();
        state.PauseTiming();
        while (kept.app.Undo.Redo())
            kept.Keep();
        kept.app.Store.Flush();
        state.ResumeTiming();
    }
    // items_per_second is steps taken back per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(steps));
}
BENCHMARK(BM_UndoTheWholeHistory)
    ->Arg(500)
    ->Arg(2000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// The logic's part of a start: the windows made, the options read, the shoe dealt; with a store
// that holds a whole shoe the question is answered Yes and the table taken back.
void Start(benchmark::State &state, bool withStore) {
    TempFolder folder;
    {
        const std::vector<int> shoe = ShuffledShoe(6);
        PickingHost host;
        TBlackJackApp app(host);
        host.picker = &app.AddForm1;
        app.MainForm.FormShow();
        app.MainForm.FJoker = false;
        DealShoe(app.MainForm, host, shoe, [] {});
        app.MainForm.SaveOptions("option.vnk");
        if (withStore) {
            app.Store.Keep();
            app.Store.Flush();
        }
    }
    int cards = 0;
    state.counters["store bytes"] = withStore ? static_cast<double>(ReadFile("table.vbj").size()) : 0;
    for (auto _ : state) {
        PickingHost host;
        TBlackJackApp app(host);
        app.MainForm.FormShow();
        cards = app.MainForm.FCardsSeen;
        benchmark::DoNotOptimize(cards);
    }
    state.counters["cards"] = cards;
}

void BM_StartWithoutStore(benchmark::State &state) {
    Start(state, false);
}
BENCHMARK(BM_StartWithoutStore)->Unit(benchmark::kMillisecond);

void BM_StartWithWholeShoeStore(benchmark::State &state) {
    Start(state, true);
}
BENCHMARK(BM_StartWithWholeShoeStore)->Unit(benchmark::kMillisecond);

} // namespace
