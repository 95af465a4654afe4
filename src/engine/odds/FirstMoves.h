// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first decision of every dealt hand of the next round, with the value of each move the player
// may make there: what a player's choices are worth against a given shoe, for comparing one way of
// choosing (basic strategy, a count's indices, the best play for the shoe) with another.
#include "Types.h"

#include <atomic>
#include <optional>
#include <vector>

namespace odds {

struct FirstMove {
    int up = 0;     // the dealer's up card
    int a = 0, b = 0; // the hand's two cards, a <= b
    // The chance of this up card and this hand among all deals from the shoe.
    double chance = 0;
    // Each allowed move's expectation per initial bet, as the round adds them up: with the hole-card
    // rule, of the result times [the dealer has no blackjack] (the dealer's blackjack costs every
    // move the same, so the moves compare as they would at the table). A split is valued by
    // OwnCards play, as the next round's value does.
    std::array<double, kMoves> value{};
    std::array<bool, kMoves> allowed{};
};

// Every dealt hand but the naturals, against every up card the shoe holds; nothing when the shoe
// is too small for a round or the flag was raised.
std::optional<std::vector<FirstMove>> FirstMoves(const Counts &shoe, const Rules &rules,
                                                 const std::atomic<bool> *cancel = nullptr);

} // namespace odds
