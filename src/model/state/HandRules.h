// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small rules on rows of card codes shared by totals, the advisor and splitting.
#include "cards/Cards.h"
#include "odds/Types.h"
#include "TableState.h"

#include <algorithm>

namespace hand {

// A card's worth in a total: aces 1, ten-valued cards 10; empty slots and jokers add nothing.
constexpr int CardValue(int code) {
    if (code == cdJoker) return 0;
    return ShoeValue(code);
}

constexpr bool IsBlackJack(int first, int second) {
    return (IsTenValued(first) && second == cdAce) || (first == cdAce && IsTenValued(second));
}

// What the Split button offers: two ten-valued cards of any ranks count as a pair, a joker never
// leads one.
constexpr bool IsSplitPair(int first, int second) {
    return first != cdJoker && (first == second || (IsTenValued(first) && IsTenValued(second)));
}

// A split moves the second card away, so only a hand of exactly two cards that pair up has one to
// move.
inline bool CanSplit(const int *row) {
    return row[2] != cdEmpty && row[3] == cdEmpty && IsSplitPair(row[1], row[2]);
}

// Jokers given to the dealer before the up card stay in the row; the up card is the first card
// that counts.
inline int DealerUpCard(const int *dealer) {
    for (int s = 1; s <= kSlots; ++s)
        if (dealer[s] != cdEmpty && dealer[s] != cdJoker) return dealer[s];
    return cdEmpty;
}

inline int DealerCountableCards(const int *dealer) {
    int n = 0;
    for (int s = 1; s <= kSlots; ++s)
        if (dealer[s] != cdEmpty && dealer[s] != cdJoker) ++n;
    return n;
}

// A row's total counted with every ace as one, and whether an ace in it may still count eleven.
inline int HardTotal(const int *row) {
    int sum = 0;
    for (int s = 1; s <= kSlots; ++s)
        sum += CardValue(row[s]);
    return sum;
}

inline bool IsSoft(const int *row) {
    bool ace = false;
    for (int s = 1; s <= kSlots; ++s)
        ace = ace || row[s] == cdAce;
    return ace && HardTotal(row) + 10 <= 21;
}

// The dealer stands by the table's rules: a blackjack (stored as 0), a bust, or 17 and over, save
// a soft 17 where the dealer hits it.
inline bool DealerStands(const int *dealer, bool hitSoft17) {
    if (DealerCountableCards(dealer) == 0) return false;
    if (dealer[0] == 0) return true;
    if (dealer[0] < 17) return false;
    return !(hitSoft17 && dealer[0] == 17 && IsSoft(dealer));
}

// A box's natural: the first two cards of a box that was not split make a blackjack.
inline bool IsNatural(const TTableState &f, int box) {
    const int *row = f.FHands[box][1];
    return f.FHands[box][2][1] == cdEmpty && IsBlackJack(row[1], row[2]) && row[3] == cdEmpty;
}

// The hands a box has been split into (1 when it was not split; 0 without cards).
inline int HandsInBox(const TTableState &f, int box) {
    int hands = 0;
    for (int h = 1; h <= kHands; ++h)
        hands += f.FHands[box][h][1] != cdEmpty;
    return hands;
}

// A hand of split aces that has taken its one card: it stands, unless the card is another ace
// that the table's rules let it split again (and the box has a hand left for it).
inline bool SplitAceDone(const TTableState &f, const odds::Rules &rules, int box, int handNo) {
    const int *row = f.FHands[box][handNo];
    if (f.FHands[box][2][1] == cdEmpty || row[1] != cdAce || row[2] == cdEmpty) return false;
    if (row[3] != cdEmpty || row[2] != cdAce) return true;
    const bool handLeft = HandsInBox(f, box) < std::min(rules.MaxHands, kHands);
    return !(rules.ResplitAces && handLeft);
}

} // namespace hand
