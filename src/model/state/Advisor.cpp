// SPDX-License-Identifier: GPL-3.0-or-later
// The basic-strategy advisor: one fixed decision procedure over the hand being played, the dealer's
// up card and the table's surrender rules.
#include "HandRules.h"
#include "TableModel.h"

namespace {

constexpr bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

std::optional<TAdvice> TTableModel::AdviceFor(int box, int handNo) const {
    if (box < 1 || box > kBoxes || handNo < 1 || handNo > kHands) return std::nullopt;
    const int *row = FHands[box][handNo];
    if (row[2] == cdEmpty) return std::nullopt;
    // Advice is for the moment the dealer shows one card; jokers in the dealer's row are no draw.
    if (hand::DealerCountableCards(FDealer) >= 2) return std::nullopt;
    const int up = hand::DealerUpCard(FDealer);
    if (up == cdEmpty) return std::nullopt; // nothing to play against yet

    const int total = row[0];
    const bool soft = hand::IsSoft(row);
    const bool twoCards = row[3] == cdEmpty;
    const bool unsplit = FHands[box][2][1] == cdEmpty;
    const int c1 = row[1], c2 = row[2];
    // Unlike the Split button, the advisor pairs equal codes only: king and queen stand as a 20.
    const bool pair = twoCards && c1 == c2;
    const bool upTen = IsTenValued(up);
    // The up card's code answers "against a ten / an ace"; the dealer's total (ace 11) answers the
    // range tests of the pairs and the soft and hard hands.
    const int dt = FDealer[0];
    constexpr TAdvice kStand = TAdvice::Stand, kDouble = TAdvice::Double, kSplit = TAdvice::Split,
                      kSurrender = TAdvice::Surrender, take = TAdvice::Hit;
    auto advise = [](TAdvice advice) { return std::optional<TAdvice>(advice); };

    if (total >= 22) return advise(TAdvice::None);
    if (total == 0 || total == 21) return advise(kStand);
    if (hand::SplitAceDone(*this, FTableRules, box, handNo)) return advise(kStand);

    if (twoCards && !soft && unsplit && FSurrender) {
        if (up == cdAce && FSurrenderAce && InRange(total, 12, 17)) return advise(kSurrender);
        if (upTen && InRange(total, 14, 16)) return advise(kSurrender);
        // Only the ten itself counts here; a king, queen or jack with a six is played on.
        const bool tenSix = (c1 == cdTen && c2 == 6) || (c1 == 6 && c2 == cdTen);
        const bool nineSeven = (c1 == 9 && c2 == 7) || (c1 == 7 && c2 == 9);
        if (up == 9 && (tenSix || nineSeven)) return advise(kSurrender);
    }

    if (pair) {
        switch (c1) {
        case cdAce:
            return advise(kSplit);
        case 9:
            if (InRange(dt, 2, 6) || dt == 8 || dt == 9) return advise(kSplit);
            return advise(kStand);
        case 8:
            // Surrendering eights against a ten holds in a split box as well.
            if (FSurrender && dt == 10) return advise(kSurrender);
            return advise(kSplit);
        case 7:
            if (InRange(dt, 2, 7)) return advise(kSplit);
            break;
        case 6:
            if (InRange(dt, 2, 6)) return advise(kSplit);
            break;
        case 4:
            if (dt == 5 || dt == 6) return advise(kSplit);
            break;
        case 3:
        case 2:
            if (InRange(dt, 2, 7)) return advise(kSplit);
            break;
        case 5:
            if (InRange(up, 2, 9)) return advise(kDouble);
            break;
        default:
            if (IsTenValued(c1)) return advise(kStand);
            break;
        }
        return advise(take);
    }

    if (twoCards && total == 11 && !soft && up != cdAce) return advise(kDouble);
    if (twoCards && total == 10 && InRange(up, 2, 9)) return advise(kDouble);
    if (twoCards && total == 9 && InRange(up, 3, 6)) return advise(kDouble);

    if (soft) {
        if (InRange(dt, 2, 8)) return advise(total <= 17 ? take : kStand);
        if (InRange(dt, 9, 11)) return advise(total <= 18 ? take : kStand);
        return std::nullopt;
    }
    if (total >= 17) return advise(kStand);
    if (dt == 2 || dt == 3) return advise(total <= 12 ? take : kStand);
    if (InRange(dt, 4, 6)) return advise(total <= 11 ? take : kStand);
    if (dt >= 7) return advise(take);
    return std::nullopt;
}
