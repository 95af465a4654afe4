// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What happens to the table's own state when a card comes out of the shoe or goes back, when a new
// shoe is shuffled, and which hands are still being played: each done here once, so that entry,
// the picker, the edit window and the counter cannot disagree about it.
#include "TableState.h"

namespace table {

// A card leaves the shoe: one less of its value (and of its rank for a ten-valued card), one more
// out, counted and seen. A joker is seen and nothing else.
void TakeCard(TTableState &t, int code);
// The card goes back into the shoe as if it had not been dealt; the cards seen stay as they are,
// since the player saw it all the same.
void PutBack(TTableState &t, int code);
// A card on the table changed for another, or taken away (code cdNone): the shoe and the count
// follow; the cards seen stay.
void ReplaceCard(TTableState &t, int old, int code);
// A fresh shoe of t.FDecks decks: every card in it, none out, nothing counted or seen.
void FillShoe(TTableState &t);

// Whether a hand of a split box is still being played.
constexpr bool HandOpen(const TTableState &t, int box, int hand) {
    return (t.FOpenHands[box] >> hand & 1) != 0;
}
constexpr void SetHandOpen(TTableState &t, int box, int hand, bool open) {
    t.FOpenHands[box] = open ? t.FOpenHands[box] | 1 << hand : t.FOpenHands[box] & ~(1 << hand);
}

// The hand a box is played on: hand 1 of an unsplit box, else the hand last chosen when it is one
// of the box's, else hand 1.
constexpr int ChosenHand(const TTableState &t, int box) {
    if (t.FHands[box][2][1] == cdEmpty) return 1;
    return t.FChosenBox == box && t.FChosenHand >= 1 ? t.FChosenHand : 1;
}

} // namespace table
