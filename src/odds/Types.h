#pragma once
// Plain data shared by the odds engine and its callers.
#include <array>

namespace odds {

// Cards per value: [1] aces, [2]..[9] the pips, [10] every ten-valued card; [0] is unused.
using Counts = std::array<int, 11>;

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

// The table's rules. Fixed for every table this program serves: the dealer stands on all 17s,
// blackjack pays 3 to 2, doubling after a split is allowed, split aces take one card each and are
// not split again, a hand that made 21 takes no more cards.
struct Rules {
    bool DoubleAny = false;    // double on any two cards; otherwise only on hard 9, 10 and 11
    bool Surrender = false;    // give up half the bet on the first two cards of an unsplit hand
    bool SurrenderAce = false; // ... also against an ace (only with Surrender)
    // The dealer takes a hole card and checks for blackjack before the players act. Without it the
    // dealer's second card comes after the players, and a dealer blackjack takes every bet, doubled
    // and split ones included; a surrender is settled at once and keeps its half.
    bool HoleCard = false;
    int MaxHands = 4; // hands a box may be split into; 1 forbids splitting
    bool operator==(const Rules &) const = default;
};

inline int CountCards(const Counts &shoe) {
    int n = 0;
    for (int v = 1; v <= 10; ++v)
        n += shoe[v];
    return n;
}

} // namespace odds
