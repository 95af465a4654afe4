// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain data shared by the odds engine and its callers.
#include <array>
#include <cstddef>

namespace odds {

// Cards per value: [1] aces, [2]..[9] the pips, [10] every ten-valued card; [0] is unused.
using Counts = std::array<int, 11>;

// The most cards of one value in a shoe: nine decks, the most the table is played with. The engine
// is made for shoes up to there; counts past it (from a file, say) are none it should be given.
constexpr int kMostDecks = 9;
constexpr int MostOfValue(int value) {
    return (value == 10 ? 16 : 4) * kMostDecks;
}
constexpr bool PlayableCounts(const Counts &shoe) {
    if (shoe[0] != 0) return false;
    for (int v = 1; v <= 10; ++v)
        if (shoe[static_cast<unsigned>(v)] < 0 || shoe[static_cast<unsigned>(v)] > MostOfValue(v)) return false;
    return true;
}

// The dealer's final hand. Blackjack is the up card and the hole card making 21.
enum Outcome {
    kDealer17,
    kDealer18,
    kDealer19,
    kDealer20,
    kDealer21,
    kDealerBlackjack,
    kDealerBust,
    kOutcomes
};
using Distribution = std::array<double, kOutcomes>;

enum Move { kStand, kHit, kDouble, kSplit, kSurrender, kMoves };

constexpr int kMaxHands = 4; // the most hands a box can be split into

// The table's rules. Split aces take one card each and a hand that made 21 takes no more cards at
// every table; the rest differs from table to table. The defaults are the table this program was
// first written for.
struct Rules {
    bool DoubleAny = false;    // double on any two cards; otherwise only on hard 9, 10 and 11
    bool Surrender = false;    // give up half the bet on the first two cards of an unsplit hand
    bool SurrenderAce = false; // ... also against an ace (only with Surrender)
    // The dealer takes a hole card and checks for blackjack before the players act. Without it the
    // dealer's second card comes after the players, and a dealer blackjack takes every bet, doubled
    // and split ones included.
    bool HoleCard = false;
    int MaxHands = 4;             // hands a box may be split into (2, 3 or 4); 1 forbids splitting
    bool HitSoft17 = false;       // the dealer hits a soft 17 (otherwise stands on every 17)
    bool SixToFive = false;       // a blackjack pays 6 to 5 (otherwise 3 to 2)
    bool DoubleAfterSplit = true; // the hands of a split may be doubled
    bool ResplitAces = false;     // split aces may be split again (each still takes one card)
    // Without a hole card: a surrendered hand keeps its half even when the dealer then makes a
    // blackjack (otherwise the dealer's blackjack takes the whole bet of a surrendered hand).
    bool SurrenderKeepsHalf = true;
    bool operator==(const Rules &) const = default;
};

// The strategy after a split that a split's value is the exact value of. OwnCards: each hand plays
// its best play against the shoe less the up card, the pair and its own cards. SharedCards: the
// same, with the pair cards that the hands split again took out as well.
enum class SplitPlay { None, OwnCards, SharedCards };

// The next round for a player who plays every hand at its best (the simpler move where two are
// worth the same): its expected result and the variance of the result, per initial bet. The
// variance is exact for every move but the split, whose hands are taken as independent draws of
// its first hand but for the dealer's final hand, which they share (see Solver::SplitMoment).
struct RoundOdds {
    double value = 0;
    double variance = 0;
    bool operator==(const RoundOdds &) const = default;
};

// A full shoe of `decks` decks by value: four of each, sixteen ten-valued cards a deck.
constexpr Counts FullShoe(int decks) {
    Counts shoe{};
    for (int v = 1; v <= 9; ++v)
        shoe[static_cast<std::size_t>(v)] = 4 * decks;
    shoe[10] = 16 * decks;
    return shoe;
}

inline int CountCards(const Counts &shoe) {
    int n = 0;
    for (int v = 1; v <= 10; ++v)
        n += shoe[v];
    return n;
}

} // namespace odds
