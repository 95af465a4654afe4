// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "state/TableModel.h"
#include "text/Texts.h"

#include <algorithm>
#include <cstdio>

void TMainForm::ResetShoe() {
    FillShoe();
    ShowTable();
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
    UpdateTrueShown();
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
    else
        RealS.Caption = std::to_string(FTrueShown);
}

// The panel under any count but Hi-Lo, read off the cards out; the bar shows the running count in
// whole points. Past nine decks' worth of cards the true count keeps its last figure (the table's
// FTrueShown), as Hi-Lo's.
void TMainForm::ShowChosenCount() {
    const count::TCountReading reading = count::ReadCount(FCount, FDecks, CardsOut(), FCardsSeen);
    MainS.Caption = count::FormatHalves(reading.RunningHalves);
    TrackBar1.SetPosition(reading.RunningHalves / 2);
    if (reading.TrueCount) {
        RealS.Caption = std::to_string(FCardsSeen <= 9 * 52 ? *reading.TrueCount : FTrueShown);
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
    ShoeChanged();
    ShowTable();
}

void TMainForm::ShowShoeGrid() {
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
}
