// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's basic strategy as a plain function of the hand, the up card and the table: the
// same decisions the table's advisor shows, for a caller that has no table form (practice grades
// against it).
#include <optional>
#include <vector>

namespace practice {

enum class TBasicMove { None, Stand, Hit, Double, Split, Surrender };

struct TBasicSpot {
    std::vector<int> Cards; // card codes (cards/Cards.h) in the order dealt, at least two
    int Up = 0;             // the dealer's up card's code
    bool Surrender = false, SurrenderAce = false;
    bool SplitBox = false; // the hand is one of a split box
    int HandsInBox = 1;
    int MaxHands = 4;
    bool ResplitAces = false;
    // False where the pair may not be split (the box holds all the hands it may): a pair is then
    // played by its total.
    bool MaySplit = true;
};

// Nothing for a spot the advisor has no word for (a soft hand against a card it does not know);
// None for a bust hand.
std::optional<TBasicMove> BasicMove(const TBasicSpot &spot);

} // namespace practice
