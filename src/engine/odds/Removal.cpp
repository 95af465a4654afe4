// SPDX-License-Identifier: GPL-3.0-or-later
#include "Removal.h"

#include "Odds.h"

namespace odds {

namespace {

// A unit insurance bet against an ace up, from the cards left once the ace is out.
double InsuranceValue(Counts shoe) {
    if (shoe[1] == 0) return 0;
    --shoe[1];
    return DealerOutcomes(shoe, 1).insurance;
}

} // namespace

std::optional<Removal> EffectsOfRemoval(const Counts &shoe, const Rules &rules,
                                        const std::atomic<bool> *cancel) {
    Removal result;
    const std::optional<double> full = NextRoundValue(shoe, rules, cancel);
    if (!full) return std::nullopt;
    result.value = *full;
    result.insurance = InsuranceValue(shoe);
    for (int v = 1; v <= 10; ++v) {
        if (shoe[v] == 0) continue;
        Counts less = shoe;
        --less[v];
        const std::optional<double> without = NextRoundValue(less, rules, cancel);
        if (!without) return std::nullopt;
        result.effect[v] = *without - *full;
        result.insuranceEffect[v] = InsuranceValue(less) - result.insurance;
        result.known[v] = true;
    }
    return result;
}

} // namespace odds
