// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table's own state -- the cards on it, the shoe, the counts, the rules of play and where the
// entry stands -- and, beside it, the one list of its fields that the undo snapshot and the kept
// game are built from. A field added to TTableState goes into kTableFields too; a test fails the
// build of the tests when one is missing there.
#include "cards/Cards.h"

#include <cstddef>
#include <tuple>

constexpr int kBoxes = 5;
constexpr int kHands = 4;
// A row holds every card a hand can take: a box's hand closes at 21, which ten aces, a two and nine
// more aces reach at the twentieth card; the dealer stops sooner.
constexpr int kSlots = 20;
// The slots every row of the kept file has always had; the slots past them are written only when
// they hold cards, so a table of short hands is kept as it always was.
constexpr int kKeptSlots = 7;

struct TTableState {
    int FHands[kBoxes + 1][kHands + 1][kSlots + 1] = {}; // [box][hand][slot]; slot 0 = total
    int FDealer[kSlots + 1] = {};                        // slot 0 = dealer's total
    int FShoe[11] = {};                                  // cards left per value 1..10
    int FOut[11] = {};                                   // cards out per value 1..10
    int FTenRanks[5] = {};                               // kings, queens, jacks, tens left
    int FDecks = 0;
    bool FSurrender = false;
    bool FJoker = false;
    bool FSurrenderAce = false;
    bool FDoubleAny = false;
    bool FFlashPrompt = false;
    int FCurBox = 0;
    int FLastCard = 0;
    int FCurHand = 0;
    int FRunCount = 0;
    int FCardsSeen = 0;
    int FFlashTicks = 0;
    int FLang = 0;
    // How far the deal lets each place take cards, which the window shows as its buttons and hand
    // marks. FOpenHands: per box, a bit for each hand of a split box still being played (bit h);
    // FTakes: per place (0 the dealer, 1..5 the boxes), 1 while its hand being played takes cards;
    // FSplitOffers: per box, 1 while its hand being played is a pair that may be split.
    int FOpenHands[kBoxes + 1] = {};
    int FTakes[kBoxes + 1] = {1};
    int FSplitOffers[kBoxes + 1] = {};
    // The hand the player chose last, one on the whole table (0 0: none yet); a split box is played
    // on it while it is one of the box's hands.
    int FChosenBox = 0;
    int FChosenHand = 0;
    // What the prompt line says, as a text of the catalog (-1: nothing), and the values its words
    // in braces take: {box}, {hand} or {hands}, and {key} (a character's code).
    int FPrompt = -1;
    int FPromptArgs[3] = {};
    // What the window tells of the deal, as values, so that the window is drawn from the table
    // alone and says it again in either language. Per place (0 the dealer), its total line: what
    // it says (table::TLine), the number on it and whether it is in the alert colour. Per box, the
    // line under it (table::Told: an advice or a result) and the results beside the hands of a
    // split box (two bits a hand, table::TResult). The Add card items the deal opens per place,
    // and the Edit cards items: [0] the menu itself, [1..5] its boxes. The true count the counter
    // panel showed last within nine decks' worth of cards seen: past them (a shoe of jokers) it
    // stays.
    int FLines[kBoxes + 1] = {};
    int FLineTotals[kBoxes + 1] = {};
    int FLineAlerts[kBoxes + 1] = {};
    int FTold[kBoxes + 1] = {};
    int FHandMarks[kBoxes + 1] = {};
    // The language each of those texts was said in: a text keeps it until it is said again.
    int FPromptLang = 0;
    int FLineLangs[kBoxes + 1] = {};
    int FToldLangs[kBoxes + 1] = {};
    int FAddOn[kBoxes + 1] = {1};
    int FEditOn[kBoxes + 1] = {};
    int FTrueShown = 0;
    // The text colour the options gave the table, or -1 while they gave none: the shoe's grid then
    // keeps the layout's own colour.
    int FTextColor = -1;
    bool operator==(const TTableState &) const = default;
};

// A slot's total may be anything the evaluation leaves there; the cards are codes of the table.
constexpr int kTotalLimit = 1000;
// The shoe's counters move only by single cards, a joker shoe past nine decks included.
constexpr int kCountLimit = 100000;
// The running count and the cards seen as far as a kept table may take them: far past any shoe's,
// near enough that no sum of them overflows.
constexpr int kRunCountLimit = 1000000;
constexpr int kCardsSeenLimit = 100000000;
// The largest character code a key can give, and the largest values of what a line tells
// (table::TLine, table::Told).
constexpr int kMostCharacter = 0x10FFFF;
constexpr int kMostLine = 5;
constexpr int kMostTold = 23;

// One field of the table. A number or a flag is the kept file's record "field NAME value"; a row
// is "NAME values..."; a table of rows [box][hand][slot] is one record "NAME box hand values..."
// per box and hand from 1 on (box 0 and hand 0 are not used).
template <class T> struct TTableField {
    const char *name; // its record in the kept file; nullptr: not kept there
    T TTableState::*member;
    int min = 0, max = 0; // a number's limits, or the limits of a row's plain entries
    // A card code or no card; in a row, every slot but slot 0 (the total) holds a card code.
    bool cards = false;
    // Where the entry stands or how the prompt flashes, rather than the cards, counts and rules:
    // two tables that differ only here are the same table.
    bool entry = false;
    // Added after the first version of the kept file: a file without it is read all the same, and
    // the value comes from what that file kept of the window (see TTableSection).
    bool added = false;
};

// In the order the kept file has them.
inline constexpr auto kTableFields = std::make_tuple(
    TTableField<int>{"FDecks", &TTableState::FDecks, 1, 9},
    TTableField<int>{"FCurBox", &TTableState::FCurBox, 0, kBoxes, false, true},
    TTableField<int>{"FCurHand", &TTableState::FCurHand, 0, kHands, false, true},
    TTableField<int>{"FLastCard", &TTableState::FLastCard, 0, cdJoker, true, true},
    TTableField<int>{"FRunCount", &TTableState::FRunCount, -kRunCountLimit, kRunCountLimit},
    TTableField<int>{"FCardsSeen", &TTableState::FCardsSeen, 0, kCardsSeenLimit},
    TTableField<int>{"FLang", &TTableState::FLang, 0, 1},
    TTableField<bool>{"FSurrender", &TTableState::FSurrender},
    TTableField<bool>{"FJoker", &TTableState::FJoker},
    TTableField<bool>{"FSurrenderAce", &TTableState::FSurrenderAce},
    TTableField<bool>{"FDoubleAny", &TTableState::FDoubleAny},
    TTableField<bool>{"FFlashPrompt", &TTableState::FFlashPrompt, 0, 0, false, true},
    TTableField<decltype(TTableState::FHands)>{"hand", &TTableState::FHands, -kTotalLimit, kTotalLimit, true},
    TTableField<decltype(TTableState::FDealer)>{"dealer", &TTableState::FDealer, -kTotalLimit, kTotalLimit, true},
    TTableField<decltype(TTableState::FShoe)>{"shoe", &TTableState::FShoe, -kCountLimit, kCountLimit},
    TTableField<decltype(TTableState::FOut)>{"out", &TTableState::FOut, -kCountLimit, kCountLimit},
    TTableField<decltype(TTableState::FTenRanks)>{"tenranks", &TTableState::FTenRanks, -kCountLimit, kCountLimit},
    TTableField<decltype(TTableState::FOpenHands)>{"openhands", &TTableState::FOpenHands, 0, (1 << (kHands + 1)) - 1,
                                                   false, true, true},
    TTableField<decltype(TTableState::FTakes)>{"takes", &TTableState::FTakes, 0, 1, false, true, true},
    TTableField<decltype(TTableState::FSplitOffers)>{"splitoffers", &TTableState::FSplitOffers, 0, 1, false, true,
                                                     true},
    TTableField<int>{"FChosenBox", &TTableState::FChosenBox, 0, kBoxes, false, true, true},
    TTableField<int>{"FChosenHand", &TTableState::FChosenHand, 0, kHands, false, true, true},
    TTableField<int>{"FPrompt", &TTableState::FPrompt, -1, 10000, false, true, true},
    TTableField<decltype(TTableState::FPromptArgs)>{"promptargs", &TTableState::FPromptArgs, 0, kMostCharacter, false,
                                                    true, true},
    TTableField<decltype(TTableState::FLines)>{"lines", &TTableState::FLines, 0, kMostLine, false, true, true},
    TTableField<decltype(TTableState::FLineTotals)>{"linetotals", &TTableState::FLineTotals, -kTotalLimit, kTotalLimit,
                                                    false, true, true},
    TTableField<decltype(TTableState::FLineAlerts)>{"linealerts", &TTableState::FLineAlerts, 0, 1, false, true, true},
    TTableField<decltype(TTableState::FTold)>{"told", &TTableState::FTold, 0, kMostTold, false, true, true},
    TTableField<decltype(TTableState::FHandMarks)>{"handmarks", &TTableState::FHandMarks, 0, (1 << 2 * (kHands + 1)) - 1,
                                                   false, true, true},
    TTableField<int>{"FPromptLang", &TTableState::FPromptLang, 0, 1, false, true, true},
    TTableField<decltype(TTableState::FLineLangs)>{"linelangs", &TTableState::FLineLangs, 0, 1, false, true, true},
    TTableField<decltype(TTableState::FToldLangs)>{"toldlangs", &TTableState::FToldLangs, 0, 1, false, true, true},
    TTableField<decltype(TTableState::FAddOn)>{"addon", &TTableState::FAddOn, 0, 1, false, true, true},
    TTableField<decltype(TTableState::FEditOn)>{"editon", &TTableState::FEditOn, 0, 1, false, true, true},
    TTableField<int>{"FTrueShown", &TTableState::FTrueShown, -kRunCountLimit, kRunCountLimit, false, true, true},
    TTableField<int>{"FTextColor", &TTableState::FTextColor, -1, 0xFFFFFF, false, false, true},
    // The prompt's flashing changes with every tick and says nothing about the table.
    TTableField<int>{nullptr, &TTableState::FFlashTicks, 0, 10, false, true});

// Calls `visit` with every field of kTableFields, in its order.
template <class F> constexpr void ForEachTableField(F &&visit) {
    std::apply([&](const auto &...field) { (visit(field), ...); }, kTableFields);
}
