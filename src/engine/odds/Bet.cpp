// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bet.h"

#include <algorithm>
#include <cmath>

namespace odds {

namespace {

// Whole chips in `amount`: a count that falls a hair short of a whole number through rounding still
// counts as that number, and one a hair above it as no more.
double ChipsDown(double amount, double unit) {
    return std::floor(amount / unit + 1e-9);
}
double ChipsUp(double amount, double unit) {
    return std::ceil(amount / unit - 1e-9);
}

} // namespace

double MostLossPerUnit(const Rules &rules) {
    const int hands = std::max(1, std::min(rules.MaxHands, kMaxHands));
    return std::max(2.0, hands * (rules.DoubleAfterSplit ? 2.0 : 1.0));
}

double KellyFraction(double edge, double variance) {
    if (!(variance > 0) || !(edge > 0)) return 0;
    return edge / variance;
}

double RiskOfRuin(double edge, double variance, double bankroll, double bet) {
    if (!(edge > 0) || !(bet > 0) || !(variance > 0)) return 1;
    return std::exp(-2 * edge * bankroll / (variance * bet));
}

bool ValidLimits(const BetLimits &limits) {
    auto amount = [](double v) { return v > 0 && v <= kMostAmount; };
    return amount(limits.bankroll) && amount(limits.minimum) && amount(limits.maximum) && amount(limits.unit) &&
           limits.minimum <= limits.maximum && limits.maximum / limits.unit <= kMostChips && limits.fraction > 0 &&
           limits.fraction <= 1;
}

double ChipMinimum(const BetLimits &limits) {
    return ChipsUp(limits.minimum, limits.unit) * limits.unit;
}

double ChipMaximum(const BetLimits &limits) {
    return ChipsDown(limits.maximum, limits.unit) * limits.unit;
}

BetSuggestion SuggestBet(double edge, double variance, const BetLimits &limits, const Rules &rules) {
    BetSuggestion s;
    s.minimum = ChipMinimum(limits);
    s.maximum = ChipMaximum(limits);
    s.cap = ChipsDown(limits.bankroll / MostLossPerUnit(rules), limits.unit) * limits.unit;
    const bool certain = !(variance >= kLeastVariance);
    s.kelly = certain ? 0 : limits.fraction * KellyFraction(edge, variance) * limits.bankroll;
    s.riskOfRuin = 0;
    // The reasons for no bet at all, the plainest first.
    if (limits.bankroll < s.minimum - 1e-9 * limits.unit) {
        s.reason = BetReason::BankrollBelowMinimum;
        return s;
    }
    if (s.minimum > s.maximum) {
        s.reason = BetReason::NoChipInRange;
        return s;
    }
    if (s.cap < s.minimum) {
        s.reason = BetReason::MinimumAboveCap;
        return s;
    }
    if (certain) {
        s.reason = BetReason::NoVariance;
        return s;
    }
    if (!(edge > 0)) {
        s.bet = s.minimum;
        s.reason = BetReason::NoEdge;
    } else {
        // Never more than the Kelly share.
        const double bet = ChipsDown(s.kelly, limits.unit) * limits.unit;
        if (bet < s.minimum) {
            s.bet = s.minimum;
            s.reason = BetReason::BelowMinimum;
        } else if (bet > s.maximum || bet > s.cap) {
            // The lower of the two limits, the table's when they are level.
            s.bet = std::min(s.maximum, s.cap);
            s.reason = s.maximum <= s.cap ? BetReason::AtMaximum : BetReason::AtBankrollCap;
        } else {
            s.bet = bet;
            s.reason = BetReason::Kelly;
        }
    }
    s.deviation = std::sqrt(variance) * s.bet;
    s.riskOfRuin = RiskOfRuin(edge, variance, limits.bankroll, s.bet);
    return s;
}

} // namespace odds
