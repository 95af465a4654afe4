// SPDX-License-Identifier: GPL-3.0-or-later
// Kept move for move with the table's advisor: its quirks (only equal codes make a pair, only the
// ten itself makes ten-six) are the program's basic strategy as its users know it, and a test
// holds the two together over every hand.
#include "BasicStrategy.h"

#include "PracticeDealer.h"
#include "cards/Cards.h"

#include <algorithm>

namespace practice {

namespace {

constexpr bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The most hands a box holds at the table.
constexpr int kTableHands = 4;

bool SplitAceDone(const TBasicSpot &s) {
    if (!s.SplitBox || s.Cards.size() < 2 || s.Cards[0] != cdAce) return false;
    if (s.Cards.size() > 2 || s.Cards[1] != cdAce) return true;
    const bool handLeft = s.HandsInBox < std::min(s.MaxHands, kTableHands);
    return !(s.ResplitAces && handLeft);
}

} // namespace

std::optional<TBasicMove> BasicMove(const TBasicSpot &s) {
    if (s.Cards.size() < 2) return std::nullopt;
    const THandTotal t = TotalOf(s.Cards);
    const int total = t.Total;
    const bool soft = t.Soft;
    const bool twoCards = s.Cards.size() == 2;
    const bool unsplit = !s.SplitBox;
    const int c1 = s.Cards[0], c2 = s.Cards[1];
    const bool pair = twoCards && c1 == c2 && s.MaySplit;
    const int up = s.Up;
    const bool upTen = IsTenValued(up);
    const int dt = up == cdAce ? 11 : ShoeValue(up);
    using M = TBasicMove;

    if (total >= 22) return M::None;
    if (total == 21) return M::Stand;
    if (SplitAceDone(s)) return M::Stand;

    if (twoCards && !soft && unsplit && s.Surrender) {
        if (up == cdAce && s.SurrenderAce && InRange(total, 12, 17)) return M::Surrender;
        if (upTen && InRange(total, 14, 16)) return M::Surrender;
        const bool tenSix = (c1 == cdTen && c2 == 6) || (c1 == 6 && c2 == cdTen);
        const bool nineSeven = (c1 == 9 && c2 == 7) || (c1 == 7 && c2 == 9);
        if (up == 9 && (tenSix || nineSeven)) return M::Surrender;
    }

    if (pair) {
        switch (c1) {
        case cdAce:
            return M::Split;
        case 9:
            if (InRange(dt, 2, 6) || dt == 8 || dt == 9) return M::Split;
            return M::Stand;
        case 8:
            // Surrendering eights against a ten holds in a split box as well.
            if (s.Surrender && dt == 10) return M::Surrender;
            return M::Split;
        case 7:
            if (InRange(dt, 2, 7)) return M::Split;
            break;
        case 6:
            if (InRange(dt, 2, 6)) return M::Split;
            break;
        case 4:
            if (dt == 5 || dt == 6) return M::Split;
            break;
        case 3:
        case 2:
            if (InRange(dt, 2, 7)) return M::Split;
            break;
        case 5:
            if (InRange(up, 2, 9)) return M::Double;
            break;
        default:
            if (IsTenValued(c1)) return M::Stand;
            break;
        }
        return M::Hit;
    }

    if (twoCards && total == 11 && !soft && up != cdAce) return M::Double;
    if (twoCards && total == 10 && InRange(up, 2, 9)) return M::Double;
    if (twoCards && total == 9 && InRange(up, 3, 6)) return M::Double;

    if (soft) {
        if (InRange(dt, 2, 8)) return total <= 17 ? M::Hit : M::Stand;
        if (InRange(dt, 9, 11)) return total <= 18 ? M::Hit : M::Stand;
        return std::nullopt;
    }
    if (total >= 17) return M::Stand;
    if (dt == 2 || dt == 3) return total <= 12 ? M::Hit : M::Stand;
    if (InRange(dt, 4, 6)) return total <= 11 ? M::Hit : M::Stand;
    if (dt >= 7) return M::Hit;
    return std::nullopt;
}

} // namespace practice
