// SPDX-License-Identifier: GPL-3.0-or-later
// A whole 6-deck shoe dealt as real deals through the headless forms: the dealer's up card, two
// cards to each of five boxes, hits as the advice says, the dealer drawing to 17, the next deal.
// Every card runs the full entry path: totals, the end of the deal, settlement and advice.
#include "ScriptedHost.h"
#include "text/Texts.h"
#include "app/App.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<int> ShuffledShoe(int decks, unsigned seed) {
    std::vector<int> shoe;
    for (int d = 0; d < decks; ++d)
        for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14})
            for (int suit = 0; suit < 4; ++suit)
                shoe.push_back(code);
    std::shuffle(shoe.begin(), shoe.end(), std::mt19937(seed));
    return shoe;
}

// A deal never takes more than this: 5 boxes of at most 7 cards and a dealer's row.
constexpr size_t kLongestDeal = 5 * 7 + 7;

class ShoeDealer {
  public:
    ShoeDealer(ScriptedHost &host, TBlackJackApp &app, const std::vector<int> &shoe)
        : host(host), app(app), form(app.MainForm), shoe(shoe) {}

    // Deals until the shoe is too short for another deal; returns the cards entered, or -1 when
    // the table did not take a card as a user's click would have it.
    long DealShoe() {
        next = 0;
        while (shoe.size() - next >= kLongestDeal) {
            if (!Enter(form.AddD)) return -1;
            for (int round = 0; round < 2; ++round)
                for (int b = 1; b <= kBoxes; ++b)
                    if (!Enter(*form.FAddButtons[b])) return -1;
            for (int b = 1; b <= kBoxes; ++b)
                if (!PlayBox(b)) return -1;
            while (form.AddD.Enabled)
                if (!Enter(form.AddD)) return -1;
            for (int b = 1; b <= kBoxes; ++b)
                if (form.FStepLabels[b]->Caption.empty()) return -1; // every box is settled
            form.NextClick(&form.Next);
        }
        return static_cast<long>(next);
    }

  private:
    ScriptedHost &host;
    TBlackJackApp &app;
    TMainForm &form;
    const std::vector<int> &shoe;
    size_t next = 0;

    bool Enter(TButton &button) {
        const int code = shoe[next];
        host.modalActions.push_back([this, code](TForm &) {
            TImage &image = app.AddForm1.ImageFor(code);
            image.OnClick(&image);
        });
        button.Click();
        if (!host.modalActions.empty()) return false;
        ++next;
        return true;
    }

    // Hits while told to take a card; a double takes one card.
    bool PlayBox(int box) {
        TButton &add = *form.FAddButtons[box];
        const std::string take = Say(TText::TakeCard, form.FLang);
        while (add.Enabled) {
            const std::string advice = form.FStepLabels[box]->Caption;
            if (advice != take && advice != "Double!") return true;
            if (!Enter(add)) return false;
            if (advice == "Double!") return true;
        }
        return true;
    }
};

void BM_DealWholeShoe(benchmark::State &state) {
    const std::vector<int> shoe = ShuffledShoe(6, 2026);
    ScriptedHost host;
    TBlackJackApp app(host);
    TMainForm &form = app.MainForm;
    form.FormShow();
    ShoeDealer dealer(host, app, shoe);

    long cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.answers.push_back(true);
        form.NewShuffleClick(&form.N10); // the options dialog's sender: always asked
        state.ResumeTiming();
        const long dealt = dealer.DealShoe();
        if (dealt < 0) {
            state.SkipWithError("a card was not taken");
            break;
        }
        cards += dealt;
    }
    state.SetItemsProcessed(cards);
    state.counters["cards_per_shoe"] = static_cast<double>(cards) / static_cast<double>(state.iterations());
    state.counters["time_per_card"] = benchmark::Counter(
        static_cast<double>(cards), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DealWholeShoe)->Unit(benchmark::kMillisecond);

} // namespace
