// SPDX-License-Identifier: GPL-3.0-or-later
// The table's rules of play with no window at all: whole seeded shoes dealt on the bare model, every
// box played by the test's own player through the model's operations (splits as far as the table
// offers them, doubles, stands), the dealer drawing until the model says the deal needs no more
// cards; every total, line and result must be the one the test works out from the cards itself.
#include "state/TableModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using table::TResult;
using table::Told;

int Hard(const std::vector<int> &cards) {
    int sum = 0;
    for (const int c : cards)
        sum += ShoeValue(c);
    return sum;
}
int Best(const std::vector<int> &cards) {
    const bool ace = std::find(cards.begin(), cards.end(), cdAce) != cards.end();
    return ace && Hard(cards) + 10 <= 21 ? Hard(cards) + 10 : Hard(cards);
}
std::vector<int> Row(const int *row) {
    std::vector<int> cards;
    for (int s = 1; s <= kSlots && row[s] != cdEmpty; ++s)
        cards.push_back(row[s]);
    return cards;
}

// A hand's result as a table pays it: a natural (two cards of an unsplit box making 21) beats any
// other 21 and ties a dealer's blackjack, which beats every other hand.
TResult Expected(const std::vector<int> &hand, bool split, const std::vector<int> &dealer) {
    const bool natural = !split && hand.size() == 2 && Best(hand) == 21;
    const bool dealerBlackJack = dealer.size() == 2 && Best(dealer) == 21;
    const int mine = Best(hand), theirs = Best(dealer);
    if (mine > 21) return TResult::Lose;
    if (dealerBlackJack) return natural ? TResult::Tie : TResult::Lose;
    if (natural || theirs > 21 || mine > theirs) return TResult::Win;
    return mine == theirs ? TResult::Tie : TResult::Lose;
}

struct TRulesCase {
    const char *name;
    bool hitSoft17, holeCard, resplitAces;
    int maxHands;
};

class TableModelTest : public ::testing::TestWithParam<TRulesCase> {};

TEST_P(TableModelTest, WholeShoesPlayAndSettleOnTheModelAlone) {
    const TRulesCase &c = GetParam();
    TTableModel t;
    t.FLang = kEnglish;
    t.FDecks = 6;
    t.FDoubleAny = true;
    t.FTableRules.HitSoft17 = c.hitSoft17;
    t.FTableRules.HoleCard = c.holeCard;
    t.FTableRules.ResplitAces = c.resplitAces;
    t.FTableRules.MaxHands = c.maxHands;
    t.FillShoe();
    std::vector<int> shoe;
    for (int deck = 0; deck < 6; ++deck)
        for (const int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, cdJack, cdQueen, cdKing})
            for (int suit = 0; suit < 4; ++suit)
                shoe.push_back(code);
    std::shuffle(shoe.begin(), shoe.end(), std::mt19937(static_cast<unsigned>(c.maxHands * 10 + c.holeCard)));

    size_t next = 0;
    int runningCount = 0, splits = 0, doubles = 0, deals = 0;
    auto deal = [&](int box) {
        t.BeginEntry(box);
        t.FLastCard = shoe.at(next++);
        runningCount += HiLoWeight(t.FLastCard);
        t.EnterCard();
    };
    const int boxes[] = {1, 3, 4};
    while (next + 60 < shoe.size()) {
        SCOPED_TRACE("deal " + std::to_string(deals));
        for (const int b : boxes)
            deal(b);
        deal(0);
        for (const int b : boxes)
            deal(b);
        if (c.holeCard) deal(0);
        for (const int b : boxes) {
            // Hand by hand: a split box's new hands wait for their second card after the first.
            for (int h = 1; h <= kHands && !t.DealFinished(); ++h) {
                if (t.FHands[b][h][1] == cdEmpty) break;
                if (t.FHands[b][2][1] != cdEmpty) t.ChooseHand(b, h);
                if (t.FHands[b][h][2] == cdEmpty) deal(b);
                // The test's own player: splits every pair the table offers, doubles two-card 10s
                // and 11s, hits to 17.
                auto playing = [&] {
                    return t.FTakes[b] && (t.FHands[b][2][1] == cdEmpty || table::HandOpen(t, b, h)) && !t.DealFinished();
                };
                while (playing()) {
                    const std::vector<int> hand = Row(t.FHands[b][h]);
                    if (t.FSplitOffers[b] && t.SplitBox(b)) {
                        ++splits;
                        deal(b);
                    } else if (hand.size() == 2 && (Hard(hand) == 10 || Hard(hand) == 11)) {
                        deal(b);
                        ++doubles;
                        if (playing()) t.StandHand(b, h);
                    } else if (Best(hand) < 17) {
                        deal(b);
                    } else {
                        t.StandHand(b, h);
                    }
                }
            }
        }
        while (!t.DealFinished())
            deal(0);

        // The table settled every hand as the cards say, and tells it on each box's line.
        const std::vector<int> dealer = Row(t.FDealer);
        ASSERT_EQ(t.FDealer[0], Best(dealer) == 21 && dealer.size() == 2 ? 0 : Best(dealer));
        EXPECT_EQ(t.FPrompt, static_cast<int>(TText::NextDealPrompt));
        for (const int b : boxes) {
            const bool split = t.FHands[b][2][1] != cdEmpty;
            for (int h = 1; h <= kHands && t.FHands[b][h][1] != cdEmpty; ++h) {
                const std::vector<int> hand = Row(t.FHands[b][h]);
                EXPECT_EQ(t.FHands[b][h][0], Best(hand)) << "box " << b << " hand " << h;
                EXPECT_EQ(t.HandResultOf(b, h), Expected(hand, split, dealer)) << "box " << b << " hand " << h;
                if (split) {
                    EXPECT_EQ(t.FHandMarks[b] >> 2 * h & 3, static_cast<int>(Expected(hand, split, dealer)));
                }
            }
            const int shown = t.SelectedHand(b);
            EXPECT_EQ(t.FTold[b], Told::kResult + static_cast<int>(Expected(Row(t.FHands[b][shown]), split, dealer)));
            EXPECT_FALSE(t.FTakes[b]);
        }
        EXPECT_EQ(t.FRunCount, runningCount);
        EXPECT_EQ(t.FCardsSeen, static_cast<int>(next));
        t.EndDeal();
        ++deals;
        for (int b = 1; b <= kBoxes; ++b)
            ASSERT_EQ(t.FHands[b][1][1], cdEmpty);
    }
    // The shoe's counts are the cards dealt.
    for (int v = 1; v <= 10; ++v)
        EXPECT_EQ(t.FShoe[v] + t.FOut[v], (v == 10 ? 96 : 24)) << v;
    EXPECT_GT(deals, 20);
    EXPECT_GT(splits, 0);
    EXPECT_GT(doubles, 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableModelTest,
                         ::testing::Values(TRulesCase{"S17, no hole card, 4 hands", false, false, false, 4},
                                           TRulesCase{"H17, hole card, resplit aces, 3 hands", true, true, true, 3}),
                         [](const ::testing::TestParamInfo<TRulesCase> &info) {
                             return info.param.hitSoft17 ? std::string("H17HoleCard") : std::string("S17NoHoleCard");
                         });

} // namespace
