// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the odds window asks of the engine: the values of a hand's moves, the dealer's chances for
// an up card, and the next round's value, each from the exact cards left in the shoe.
#include "Types.h"

#include <atomic>
#include <optional>
#include <vector>

namespace odds {

// A hand being played: the cards left in the shoe (the hand's and the up card already out), the
// dealer's up card and the hand's card values in order.
struct Spot {
    Counts shoe{};
    int up = 0;
    std::vector<int> cards;
    bool splitBox = false; // one hand of a box that was split
    int handsInBox = 1;
    bool operator==(const Spot &) const = default;
};

enum class Refusal {
    None,
    BadCard,      // an up card or a hand card outside 1..10
    TooFewCards,  // the hand has no second card yet
    Bust,         // the hand is over 21
    ShoeTooSmall, // the shoe could run out during the hand
};

struct HandOdds {
    Refusal refusal = Refusal::None;
    // Expected result of each allowed move, per initial bet. With the hole-card rule they are
    // the values once the dealer has checked and has no blackjack.
    std::array<double, kMoves> value{};
    std::array<bool, kMoves> allowed{};
    Move best = kStand;
    bool natural = false;
    // Which strategy after the split the split's value is the exact value of (see Solver.h); None
    // when the split is not offered.
    SplitPlay splitPlay = SplitPlay::None;
    // The split's resplits, when it is offered: the hands the split makes at once, the most hands its
    // value assumes the box is split into (splitFirstHands: no resplit), the most the rules and the
    // cards left allow, and the value of resplitting up to that most by the same strategy.
    int splitFirstHands = 0;
    int splitHands = 0;
    int splitMostHands = 0;
    double splitAtMost = 0;
};

HandOdds EvaluateHand(const Spot &spot, const Rules &rules);

struct DealerOdds {
    bool ok = false; // false for a bad up card or a shoe too small
    Distribution chance{};
    // With the hole-card rule: the chances once the dealer has checked and has no blackjack, which
    // are the ones a player acting on his hand faces. Without it, the same as `chance`.
    Distribution afterCheck{};
    // An insurance bet of one unit: wins two when the hole card makes a blackjack, else is lost.
    double insurance = 0;
};

// The dealer's final hands from his up card and the cards left (the hole card among them), for a
// dealer who stands on soft 17 (the first) or as the rules say.
DealerOdds DealerOutcomes(const Counts &shoe, int up);
DealerOdds DealerOutcomes(const Counts &shoe, int up, const Rules &rules);

// The expectation of the next round per initial bet for a player who plays every hand at its
// best. Nothing when the shoe is too small for a round or the flag was raised.
std::optional<double> NextRoundValue(const Counts &shoe, const Rules &rules,
                                     const std::atomic<bool> *cancel = nullptr);
// The same with the variance of the round's result, per initial bet squared (see RoundOdds).
// Half of the up cards are worked out on a second thread kept for that, when the machine has two
// cores and no other caller is using it; the sum is the same to the last bit either way.
std::optional<RoundOdds> NextRound(const Counts &shoe, const Rules &rules,
                                   const std::atomic<bool> *cancel = nullptr);

} // namespace odds
