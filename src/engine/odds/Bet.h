// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bet for the next round from its exact edge and variance: a fraction of the Kelly bet, in the
// chips the player bets in, within the table's limits and what the bankroll can lose in one round,
// and the risk of losing the whole bankroll when that bet is kept up at that edge.
#include "Types.h"

namespace odds {

struct BetLimits {
    double bankroll = 0;
    double minimum = 0, maximum = 0; // the table's limits
    double unit = 1;                 // the chip the player bets in
    double fraction = 0.5;           // of the Kelly bet: 1 is full Kelly
    bool operator==(const BetLimits &) const = default;
};

// Kept by number in the shoe's history: new reasons go at the end.
enum class BetReason {
    NoEdge,       // the edge is not positive: the table minimum
    BelowMinimum, // the Kelly bet rounds below the minimum: the minimum
    Kelly,        // the Kelly bet, rounded down to the unit
    AtMaximum,    // the Kelly bet is above the maximum: the maximum
    // No bet at all:
    BankrollBelowMinimum, // the bankroll is less than the smallest bet the table takes
    MinimumAboveCap,      // the table minimum could lose more than the bankroll in one round
    NoChipInRange,        // no whole number of chips lies between the table's limits
    NoVariance,           // the round's result is all but certain: Kelly has nothing to weigh
    // The Kelly bet is above what the bankroll can lose in one round: that, rounded down to the unit.
    AtBankrollCap,
};

struct BetSuggestion {
    double bet = 0;          // 0: no bet suggested
    BetReason reason = BetReason::NoEdge;
    double kelly = 0;        // the player's fraction of the Kelly bet before rounding and limits
    double cap = 0;          // the most the bankroll allows: bankroll / most lost per unit, in chips
    double minimum = 0, maximum = 0; // the table's limits rounded into whole chips
    double deviation = 0;    // the round's standard deviation at that bet
    double riskOfRuin = 1;   // of the bankroll at that bet and edge, 0 to 1
};

// Below this variance per unit bet squared (a deviation under 0.1 % of the bet) a round is taken as
// certain: its edge and variance are then rounding noise, not a game to size a bet for.
constexpr double kLeastVariance = 1e-6;

// The most one round can lose per unit bet under `rules`: every hand the box may be split into,
// each doubled where doubling after a split is allowed; a single doubled hand at least.
double MostLossPerUnit(const Rules &rules);

// The Kelly fraction of the bankroll for one round of mean `edge` and variance `variance` per unit
// bet: the bet that maximises the expected logarithm of the bankroll to second order, edge/variance.
double KellyFraction(double edge, double variance);

// The chance that a bankroll is lost before it grows without bound when every round is bet at
// `bet` with mean edge*bet and variance variance*bet^2: exp(-2 * edge * bankroll / (variance * bet)),
// the classic diffusion estimate for a fixed bet; 1 when the edge is not positive.
double RiskOfRuin(double edge, double variance, double bankroll, double bet);

// The most any amount may be, and the most chips the table's maximum may hold: far past any table,
// near enough that every sum of chips stays a whole number and every bet a number.
constexpr double kMostAmount = 1e12;
constexpr double kMostChips = 1e12;

// Limits that make sense: every amount above zero and at most kMostAmount, the minimum not above the
// maximum, at most kMostChips of the unit up to the maximum, the fraction above zero and at most 1.
bool ValidLimits(const BetLimits &limits);
// The table's limits in whole chips: the minimum rounded up, the maximum down; nothing between
// them when the first is above the second.
double ChipMinimum(const BetLimits &limits);
double ChipMaximum(const BetLimits &limits);

// Expects valid limits. A round's variance below kLeastVariance suggests no bet.
BetSuggestion SuggestBet(double edge, double variance, const BetLimits &limits, const Rules &rules);

} // namespace odds
