// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PracticeShoe.h"
#include "cards/Cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using practice::TPracticeShoe;
using practice::TRandom;

// Checks the practice shoe from its random numbers up to the cards a player has seen. The first
// two tests compare TRandom with the standard generator and check its bounded draws, on which a
// repeatable shuffle rests. The others build shoes from a number of decks, a penetration, a burn
// flag and a seed, then draw from them and compare the order, the cut and the unseen cards with
// figures worked out in the test.
TEST(PracticeShoeTest, RandomStreamIsTheStandardSixtyFourBitTwister) {
    // A bound of 2^63 draws no number twice, so the stream's low 63 bits show through.
    for (const std::uint64_t seed : {0ULL, 1ULL, 5489ULL, 0xDEADBEEFCAFEULL}) {
        TRandom ours(seed);
        std::mt19937_64 standard(seed);
        // Both generators advance once per turn. If ours used up an extra number on a single draw,
        // the two would be out of step from there on.
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(ours.Below(1ULL << 63), standard() & ((1ULL << 63) - 1))
                << "seed " << seed << " draw " << i;
    }
}

TEST(PracticeShoeTest, BoundedDrawsStayInRangeAndReachEveryValue) {
    TRandom random(7);
    // The bound 1 leaves 0 as the only result. At 312, the cards of six decks, 5000 draws give
    // about 16 hits per value, so an empty slot points to a value that cannot be reached.
    for (const std::uint64_t bound : {1ULL, 2ULL, 3ULL, 13ULL, 312ULL}) {
        std::vector<int> hits(bound);
        for (int i = 0; i < 5000; ++i) {
            const std::uint64_t x = random.Below(bound);
            // This has to be an ASSERT, because x is used as an index into hits on the next line.
            ASSERT_LT(x, bound);
            ++hits[x];
        }
        EXPECT_EQ(std::count(hits.begin(), hits.end(), 0), 0) << "bound " << bound;
    }
}

TEST(PracticeShoeTest, SameSeedSameOrderOtherSeedOtherOrder) {
    const TPracticeShoe a(6, 0.75, true, 42), b(6, 0.75, true, 42), c(6, 0.75, true, 43);
    EXPECT_EQ(a.Order(), b.Order());
    EXPECT_NE(a.Order(), c.Order());
    // The order is the shuffle's own: not the sorted shoe, not a rotation of it.
    EXPECT_FALSE(std::is_sorted(a.Order().begin(), a.Order().end()));
}

TEST(PracticeShoeTest, HoldsEveryRankOfEveryDeck) {
    for (const int decks : {1, 2, 6, 8}) {
        const TPracticeShoe shoe(decks, 0.75, false, 3);
        // The map counts codes, so tens, jacks, queens and kings are told apart, whereas Unseen
        // counts them together by value.
        std::map<int, int> ranks;
        for (const int code : shoe.Order())
            ++ranks[code];
        const std::map<int, int> expected{
            {cdAce, 4 * decks},  {2, 4 * decks},       {3, 4 * decks},     {4, 4 * decks}, {5, 4 * decks},
            {6, 4 * decks},      {7, 4 * decks},       {8, 4 * decks},     {9, 4 * decks}, {cdTen, 4 * decks},
            {cdJack, 4 * decks}, {cdQueen, 4 * decks}, {cdKing, 4 * decks}};
        EXPECT_EQ(ranks, expected) << decks << " decks";
        EXPECT_EQ(shoe.Unseen(), odds::FullShoe(decks));
    }
}

TEST(PracticeShoeTest, CutCardAtThePenetrationWithinItsBounds) {
    struct Case {
        int decks;
        double penetration;
        int cut;
    };
    // The cut is rounded to a whole card after the bounds are applied: 0.8 of 416 is 332.8 and
    // gives 333, and 0.95 of 312 is 296.4 and gives 296. For 0.1 the plain product would be 31, so
    // the quarter, 78, takes over.
    const Case cases[] = {
        {6, 0.75, 234}, {6, 0.5, 156}, {1, 0.75, 39},
        {8, 0.8, 333},  {6, 0.1, 78}, // below the least: a quarter of the shoe
        {6, 1.0, 296},                // above the most: 95 %
    };
    for (const Case &c : cases) {
        TPracticeShoe shoe(c.decks, c.penetration, false, 1);
        EXPECT_EQ(shoe.CutAt(), c.cut) << c.decks << " decks at " << c.penetration;
        // One card short of the cut it must not be reached yet, and the next draw must reach it.
        // No card is burnt here, so the number of draws equals the position in the shoe.
        for (int i = 0; i < c.cut - 1; ++i)
            ASSERT_TRUE(shoe.Draw());
        EXPECT_FALSE(shoe.CutReached());
        ASSERT_TRUE(shoe.Draw());
        EXPECT_TRUE(shoe.CutReached());
    }
}

TEST(PracticeShoeTest, BurntAndFaceDownCardsStayUnseen) {
    TPracticeShoe shoe(2, 0.75, true, 9);
    const int burnt = shoe.Order()[0];
    EXPECT_TRUE(shoe.Burnt());
    EXPECT_EQ(shoe.CardsLeft(), 103);
    EXPECT_EQ(shoe.Unseen(), odds::FullShoe(2)) << "the burnt card is not seen";
    const int first = *shoe.Draw();
    EXPECT_EQ(first, shoe.Order()[1]) << "dealing starts after the burnt card";
    // A card drawn face down leaves the shoe but stays among the unseen cards, so only the first
    // card is taken off expected.
    const int hidden = *shoe.Draw(true);
    odds::Counts expected = odds::FullShoe(2);
    --expected[static_cast<size_t>(ShoeValue(first))];
    EXPECT_EQ(shoe.Unseen(), expected);
    EXPECT_EQ(shoe.CardsSeen(), 1);
    // Turning the card over is what makes it seen, and it takes one card of its value out of the
    // unseen ones.
    shoe.Show(hidden);
    --expected[static_cast<size_t>(ShoeValue(hidden))];
    EXPECT_EQ(shoe.Unseen(), expected);
    EXPECT_EQ(shoe.CardsSeen(), 2);
    // To the last card, then nothing.
    while (shoe.Draw()) {
    }
    EXPECT_EQ(shoe.CardsLeft(), 0);
    EXPECT_EQ(odds::CountCards(shoe.Unseen()), 1) << "only the burnt card is never seen";
    EXPECT_EQ(shoe.Unseen()[static_cast<size_t>(ShoeValue(burnt))], 1);
}

} // namespace
