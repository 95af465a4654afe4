// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice table's dealer: when he draws, what a dealt hand is worth, and what each hand wins
// or loses against his final hand under the table's rules, in units of the bet.
#include "odds/Types.h"

#include <vector>

namespace practice {

// A hand's total by card codes (cards/Cards.h), an ace counting eleven where it can.
struct THandTotal {
    int Total = 0;
    bool Soft = false; // an ace counts eleven in Total
};
THandTotal TotalOf(const std::vector<int> &codes);

// The first two cards make 21.
bool Blackjack(const std::vector<int> &codes);

// The dealer takes another card: under 17, or a soft 17 where he hits it. A lone up card (the
// table without a hole card) always takes its second card.
bool DealerDraws(const std::vector<int> &dealer, bool hitSoft17);

// A player's hand as the round ends.
struct TPlayerHand {
    std::vector<int> Cards;
    double Bet = 1;       // the bet it was dealt with, in units
    bool Doubled = false; // the bet doubled for one card
    bool Surrendered = false;
    bool Stood = false;
    bool FromSplit = false; // one hand of a split box: 21 on two cards is no blackjack
    double Stake() const { return Doubled ? 2 * Bet : Bet; }
};

// A blackjack of the player: two cards making 21 in a box that was not split.
bool Natural(const TPlayerHand &hand);

// What the hand wins (above zero) or loses against the dealer's final cards, in units. Where the
// dealer has no hole card, his blackjack takes every bet, doubled and split ones included, and a
// surrendered hand's half unless SurrenderKeepsHalf. Where he has one, he has looked at it before
// anyone acted, so his blackjack meets only the undoubled first hands.
double Settle(const TPlayerHand &hand, const std::vector<int> &dealer, const odds::Rules &rules);

// An insurance bet of half the hand's bet: pays two to one on the dealer's blackjack.
double SettleInsurance(double bet, const std::vector<int> &dealer);

} // namespace practice
