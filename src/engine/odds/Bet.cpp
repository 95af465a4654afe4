// SPDX-License-Identifier: GPL-3.0-or-later
#include "Bet.h"

#include <algorithm>
#include <cmath>

namespace odds {

double KellyFraction(double edge, double variance) {
    if (!(variance > 0) || !(edge > 0)) return 0;
    return edge / variance;
}

double RiskOfRuin(double edge, double variance, double bankroll, double bet) {
    if (!(edge > 0) || !(bet > 0) || !(variance > 0)) return 1;
    return std::exp(-2 * edge * bankroll / (variance * bet));
}

bool ValidLimits(const BetLimits &limits) {
    auto amount = [](double v) { return std::isfinite(v) && v > 0; };
    return amount(limits.bankroll) && amount(limits.minimum) && amount(limits.maximum) && amount(limits.unit) &&
           limits.minimum <= limits.maximum && amount(limits.fraction) && limits.fraction <= 1;
}

BetSuggestion SuggestBet(double edge, double variance, const BetLimits &limits) {
    BetSuggestion s;
    s.kelly = limits.fraction * KellyFraction(edge, variance) * limits.bankroll;
    if (!(edge > 0)) {
        s.bet = limits.minimum;
        s.reason = BetReason::NoEdge;
    } else {
        // Whole chips only, and never more than the Kelly share: a bet that falls a hair short of
        // a whole number of chips through rounding still counts as that number.
        const double chips = std::floor(s.kelly / limits.unit + 1e-9);
        const double bet = chips * limits.unit;
        if (bet < limits.minimum) {
            s.bet = limits.minimum;
            s.reason = BetReason::BelowMinimum;
        } else if (bet > limits.maximum) {
            s.bet = limits.maximum;
            s.reason = BetReason::AtMaximum;
        } else {
            s.bet = bet;
            s.reason = BetReason::Kelly;
        }
    }
    s.deviation = std::sqrt(std::max(0.0, variance)) * s.bet;
    s.riskOfRuin = RiskOfRuin(edge, variance, limits.bankroll, s.bet);
    return s;
}

} // namespace odds
