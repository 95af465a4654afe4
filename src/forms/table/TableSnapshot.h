// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole table at one moment: the main window's table fields and everything its window shows.
// Putting a snapshot back leaves the table exactly as it was when the snapshot was taken.
#include "MainForm.h"
#include "platform/FormState.h"

struct TTableSnapshot {
    int Hands[kBoxes + 1][kHands + 1][kSlots + 1] = {};
    int Dealer[kSlots + 1] = {};
    int Shoe[11] = {}, Out[11] = {}, TenRanks[5] = {};
    int Decks = 0;
    bool Surrender = false, Joker = false, SurrenderAce = false, DoubleAny = false, FlashPrompt = false;
    int CurBox = 0, LastCard = 0, CurHand = 0, RunCount = 0, CardsSeen = 0, FlashTicks = 0, Lang = 0;
    bool TimerEnabled = false;
    TFormState Window;
    bool operator==(const TTableSnapshot &) const = default;

    // Without the window, only the cards, counts and rules are taken (enough for SameTable).
    static TTableSnapshot Of(const TMainForm &form, bool withWindow = true);
    void ApplyTo(TMainForm &form) const;
    // The same cards, counts and rules (what the window shows aside).
    bool Empty() const;
    bool SameTable(const TTableSnapshot &other) const;
};
