// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "state/TableModel.h"
#include "text/Texts.h"

#include <algorithm>
#include <cstdio>

void TMainForm::ResetShoe() {
    FCurHand = 1;
    table::FillShoe(*this);
    ShowShoeStats();
}

std::array<int, 11> TMainForm::CardsOut() const {
    std::array<int, 11> out{};
    std::copy(std::begin(FOut), std::end(FOut), out.begin());
    return out;
}

int TMainForm::TrueCount() const {
    return count::TableTrueCount(2 * FRunCount, FDecks, FCardsSeen);
}

void TMainForm::SetCount(const count::TCountChoice &choice) {
    FCount = choice;
    // Also under the same count: a kept game may bring back another count's captions.
    ShowCountNames();
    ShowCountValues();
}

namespace {

std::string OneDecimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

} // namespace

void TMainForm::ShowCountNames() {
    if (FCount.System == count::TSystem::HiLo) {
        GroupBox4.Caption = Say(TText::Counter, FLang);
        Label3.Caption = Say(TText::MainCount, FLang);
        Label13.Caption = Say(TText::TrueCount, FLang);
        AceLine.Caption = "";
        return;
    }
    const std::string name =
        FCount.System == count::TSystem::Custom ? Say(TText::OwnCount, FLang) : count::NameOf(FCount);
    GroupBox4.Caption = Say(TText::CounterOf, FLang, {{"name", name}});
    Label3.Caption = Say(TText::MainCount, FLang);
    const bool balanced = count::Balanced(count::TagsOf(FCount));
    Label13.Caption = balanced ? Say(TText::TrueCount, FLang)
                               : (count::KeyCount(FCount, FDecks) ? Say(TText::KeyCount, FLang) : "");
    ShowChosenCount(); // the ace side count's words are in the language too
}

void TMainForm::ShowCountValues() {
    if (FCount.System != count::TSystem::HiLo) {
        ShowChosenCount();
        return;
    }
    MainS.Caption = std::to_string(FRunCount);
    TrackBar1.SetPosition(FRunCount);
    // Past nine decks' worth of cards (only jokers take a shoe there) the true count stays.
    if (FCardsSeen == 0)
        RealS.Caption = "0";
    else if ((FCardsSeen - 1) / 52 <= 8)
        RealS.Caption = std::to_string(TrueCount());
}

// The panel under any count but Hi-Lo, read off the cards out; the bar shows the running count in
// whole points. Past nine decks' worth of cards the true count keeps its last figure, as Hi-Lo's.
void TMainForm::ShowChosenCount() {
    const count::TCountReading reading = count::ReadCount(FCount, FDecks, CardsOut(), FCardsSeen);
    MainS.Caption = count::FormatHalves(reading.RunningHalves);
    TrackBar1.SetPosition(reading.RunningHalves / 2);
    if (reading.TrueCount) {
        if (FCardsSeen <= 9 * 52) RealS.Caption = std::to_string(*reading.TrueCount);
    } else {
        RealS.Caption = reading.KeyCount ? std::to_string(*reading.KeyCount) : "";
    }
    // The aces due for the cards seen are those seen and those left over.
    AceLine.Caption = reading.AceSide ? Say(TText::AceSide, FLang,
                                            {{"seen", std::to_string(reading.AcesSeen)},
                                             {"expected", OneDecimal(reading.AcesSeen + reading.AcesOver)},
                                             {"count", OneDecimal(reading.Adjusted)}})
                                      : "";
}

void TMainForm::ShowShoeStats() {
    // Every count cell carries three leading blanks; aces sit in row 1, value v of 2..10 in row 12 - v.
    auto cell = [](int count) {
        char text[16];
        std::snprintf(text, sizeof text, "   %d", count);
        return std::string(text);
    };
    for (int value = 1; value <= 10; ++value) {
        const int row = value == 1 ? 1 : 12 - value;
        SG.Cells(1, row) = cell(FShoe[value]);
        SG.Cells(2, row) = cell(FOut[value]);
    }

    ShowCountValues();
    if (FCardsSeen == 0) return;
    // Band k covers cards 52k + 1 .. 52k + 52; past nine decks' worth only jokers can take us.
    const int band = (FCardsSeen - 1) / 52;
    if (band > 8) return;

    // The warning reads the shoe's make-up by Hi-Lo, whose figures its thresholds are, whatever
    // count the panel shows.

    // A hand-edited options file can carry 0 decks: then there is no per-deck count to judge.
    if (FDecks == 0) return;
    const int perDeck = FRunCount / FDecks;
    const bool good = perDeck - band > 1;
    bool bad;
    switch (band) {
    case 0: bad = perDeck < -1; break;
    case 1: bad = perDeck - 1 < -1; break;
    default: bad = perDeck < -band; break;
    }
    if (good)
        ShowPrompt(TText::GoodShoe);
    else if (bad)
        ShowPrompt(TText::BadShoe);
}
