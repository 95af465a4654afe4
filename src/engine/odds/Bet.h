// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bet for the next round from its exact edge and variance: a fraction of the Kelly bet, in the
// chips the player bets in, within the table's limits, and the risk of losing the whole bankroll
// when that bet is kept up.
namespace odds {

struct BetLimits {
    double bankroll = 0;
    double minimum = 0, maximum = 0; // the table's limits
    double unit = 1;                 // the chip the player bets in
    double fraction = 0.5;           // of the Kelly bet: 1 is full Kelly
    bool operator==(const BetLimits &) const = default;
};

enum class BetReason {
    NoEdge,       // the edge is not positive: the table minimum
    BelowMinimum, // the Kelly bet rounds below the minimum: the minimum
    Kelly,        // the Kelly bet, rounded down to the unit
    AtMaximum,    // the Kelly bet is above the maximum: the maximum
};

struct BetSuggestion {
    double bet = 0;
    BetReason reason = BetReason::NoEdge;
    double kelly = 0;        // the player's fraction of the Kelly bet before rounding and limits
    double deviation = 0;    // the round's standard deviation at that bet
    double riskOfRuin = 1;   // of the bankroll at that bet and edge, 0 to 1
};

// The Kelly fraction of the bankroll for one round of mean `edge` and variance `variance` per unit
// bet: the bet that maximises the expected logarithm of the bankroll to second order, edge/variance.
double KellyFraction(double edge, double variance);

// The chance that a bankroll is lost before it grows without bound when every round is bet at
// `bet` with mean edge*bet and variance variance*bet^2: exp(-2 * edge * bankroll / (variance * bet)),
// the classic diffusion estimate for a fixed bet; 1 when the edge is not positive.
double RiskOfRuin(double edge, double variance, double bankroll, double bet);

// Limits that make sense: every amount above zero, the minimum not above the maximum, the fraction
// above zero and at most 1.
bool ValidLimits(const BetLimits &limits);

// Expects valid limits and a variance above zero.
BetSuggestion SuggestBet(double edge, double variance, const BetLimits &limits);

} // namespace odds
