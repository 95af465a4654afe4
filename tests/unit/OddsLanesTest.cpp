// SPDX-License-Identifier: GPL-3.0-or-later
// The dealer tables' four lanes, as one GCC vector or as a plain array the compiler may vectorise
// on its own: both paths give every value of the engine alike. A build without the vector
// extension (VBJ_PORTABLE_LANES) has the plain path only.
#include "odds/Lanes.h"
#include "OddsShoe.h"
#include "odds/Odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using odds::Counts;
using odds::Rules;
using odds::lanes::Path;

// Every value the engine gives for a few shoes, hands and tables, in one list.
std::vector<double> EveryValue() {
    Counts played = Decks(6);
    played[10] -= 30;
    played[5] -= 12;
    played[1] -= 9;
    Rules first;
    first.DoubleAny = true;
    first.Surrender = true;
    Rules hole = first;
    hole.HoleCard = true;
    hole.HitSoft17 = true;
    hole.ResplitAces = true;
    std::vector<double> values;
    for (const Counts &shoe : {Decks(6), played}) {
        for (const Rules &rules : {first, hole}) {
            for (int up = 1; up <= 10; ++up) {
                const odds::DealerOdds d = odds::DealerOutcomes(shoe, up, rules);
                values.insert(values.end(), d.chance.begin(), d.chance.end());
                values.insert(values.end(), d.afterCheck.begin(), d.afterCheck.end());
            }
            for (const std::vector<int> &cards :
                 std::vector<std::vector<int>>{{2, 2}, {8, 8}, {1, 1}, {10, 6}, {1, 7}}) {
                odds::Spot spot;
                spot.shoe = shoe;
                spot.up = 6;
                spot.cards = cards;
                for (int c : cards)
                    --spot.shoe[c];
                --spot.shoe[6];
                const odds::HandOdds hand = odds::EvaluateHand(spot, rules);
                for (int m = 0; m < odds::kMoves; ++m)
                    if (hand.allowed[m]) values.push_back(hand.value[m]);
            }
        }
    }
    // The next round from a shoe of two decks, which costs less to walk through.
    Counts small = Decks(2);
    small[10] -= 5;
    small[3] -= 2;
    for (const Rules &rules : {first, hole}) {
        const std::optional<odds::RoundOdds> round = odds::NextRound(small, rules);
        values.push_back(round ? round->value : NAN);
        values.push_back(round ? round->variance : NAN);
    }
    return values;
}

// Puts the path back as the build has it, whatever the test did.
struct PathKept {
    ~PathKept() { odds::lanes::SetPath(Path::Vector); }
};

TEST(OddsLanesTest, VectorAndPlainLanesGiveTheSameValues) {
    const PathKept kept;
    odds::lanes::SetPath(Path::Portable);
    ASSERT_EQ(odds::lanes::CurrentPath(), Path::Portable);
    const std::vector<double> plain = EveryValue();

    odds::lanes::SetPath(Path::Vector);
    // Without the vector extension the plain path is all there is.
    EXPECT_EQ(odds::lanes::CurrentPath(), odds::lanes::kHaveVector ? Path::Vector : Path::Portable);
    const std::vector<double> vector = EveryValue();

    ASSERT_EQ(plain.size(), vector.size());
    // Alike up to rounding: a processor with fused multiply-adds may round one path otherwise.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_FALSE(std::isnan(plain[i])) << i;
        EXPECT_NEAR(plain[i], vector[i], 1e-12 * (1 + std::fabs(plain[i]))) << i;
    }
}

TEST(OddsLanesTest, TheBuildSaysWhichLanesItHas) {
#ifdef VBJ_PORTABLE_LANES
    EXPECT_FALSE(odds::lanes::kHaveVector);
#elif defined(__GNUC__) || defined(__clang__)
    EXPECT_TRUE(odds::lanes::kHaveVector);
#endif
}

} // namespace
