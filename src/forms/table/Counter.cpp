// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "text/Texts.h"

#include <algorithm>
#include <cstdio>

void TMainForm::ResetShoe() {
    FRunCount = 0;
    FCardsSeen = 0;
    FCurHand = 1;
    for (int r = 1; r <= 9; ++r) {
        FShoe[r] = 4 * FDecks;
        FOut[r] = 0;
    }
    FShoe[10] = 16 * FDecks;
    FOut[10] = 0;
    for (int k = 1; k <= 4; ++k) FTenRanks[k] = 4 * FDecks;
    ShowShoeStats();
}

void TMainForm::CountCard() {
    if (FLastCard == cdNone) return;
    FRunCount += HiLoWeight(FLastCard);
    ShowShoeStats();
}

int TMainForm::TrueCount() const {
    if (FCardsSeen == 0) return 0;
    // Past nine decks' worth (only jokers take us there) the panel keeps its last figure: the ninth
    // deck's divisor.
    const int band = std::min((FCardsSeen - 1) / 52, 8);
    const int divisor = FDecks - band;
    return divisor == 0 ? 0 : FRunCount / divisor;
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

    MainS.Caption = std::to_string(FRunCount);
    TrackBar1.SetPosition(FRunCount);

    if (FCardsSeen == 0) {
        RealS.Caption = "0";
        return;
    }
    // Band k covers cards 52k + 1 .. 52k + 52; past nine decks' worth only jokers can take us.
    const int band = (FCardsSeen - 1) / 52;
    if (band > 8) return;

    RealS.Caption = std::to_string(TrueCount());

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
        ShowPrompt(Say(TText::GoodShoe, FLang));
    else if (bad)
        ShowPrompt(Say(TText::BadShoe, FLang));
}
