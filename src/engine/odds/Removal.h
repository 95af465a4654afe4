// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The effect of removing one card of each value on the next round and on an insurance bet: what a
// count's tags are measured against.
#include "Types.h"

#include <atomic>
#include <optional>

namespace odds {

struct Removal {
    double value = 0;     // the next round's expectation with the shoe as given
    double insurance = 0; // a unit insurance bet's, when the up card is an ace
    // The change of each when one card of that value is taken out ([1]..[10]; [0] is unused). A
    // value the shoe holds none of has no effect (0) and is not `known`.
    std::array<double, 11> effect{};
    std::array<double, 11> insuranceEffect{};
    std::array<bool, 11> known{};
};

// Eleven exact next rounds: the shoe, then the shoe less one card of each value. Nothing when the
// shoe (less one card) is too small for a round or the flag was raised.
std::optional<Removal> EffectsOfRemoval(const Counts &shoe, const Rules &rules,
                                        const std::atomic<bool> *cancel = nullptr);

} // namespace odds
