// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shoe the odds engine's tests start from.
#include "odds/Odds.h"

// n full decks: four of each card from the ace to the nine, sixteen worth ten.
inline odds::Counts Decks(int n) {
    return {0, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 16 * n};
}
