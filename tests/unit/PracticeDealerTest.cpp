// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PracticeDealer.h"
#include "cards/Cards.h"

#include <gtest/gtest.h>

namespace {

using namespace practice;

// A row carries one dealer hand and the expected outcome under both dealer rules, so a single
// table covers the two. The outcomes differ only in the soft 17 rows; a change that touches any
// other row has altered more than that rule.
TEST(PracticeDealerTest, DealerDrawsByTheSoft17Rule) {
    struct Case {
        std::vector<int> dealer;
        // Both flags mean that the dealer stands; the names say which table rule is in force.
        // hitsSoft17 is true for hard 17, where the dealer stands even under the hitting rule.
        bool standsOnSoft17, hitsSoft17;
    };
    const Case cases[] = {
        {{cdAce}, false, false}, // a lone up card takes its second card
        {{10}, false, false},
        {{10, 6}, false, false},           // 16
        {{10, 7}, true, true},             // hard 17
        {{cdAce, 6}, true, false},         // soft 17
        {{cdAce, 2, 4}, true, false},      // soft 17 of three cards
        {{cdAce, 6, 10}, true, true},      // the ace turned hard: 17
        {{cdAce, 7}, true, true},          // soft 18
        {{cdKing, cdAce}, true, true},     // blackjack
        {{10, 5, 9}, true, true},          // bust
        {{cdAce, cdAce, 4}, false, false}, // soft 16
    };
    for (const Case &c : cases) {
        // The second argument is true where the dealer hits soft 17. The result is negated because
        // the rows store standing, not drawing.
        EXPECT_EQ(!DealerDraws(c.dealer, false), c.standsOnSoft17) << ::testing::PrintToString(c.dealer);
        EXPECT_EQ(!DealerDraws(c.dealer, true), c.hitsSoft17) << ::testing::PrintToString(c.dealer);
    }
}

// One hand-made deal per rule of the table: the hand, the dealer's final cards, the rules and what
// the hand wins or loses for a bet of 2 units.
TEST(PracticeDealerTest, SettlesEachRuleOfTheTable) {
    odds::Rules hole;
    hole.HoleCard = true;
    // Left at the defaults of odds::Rules, so the rows using it also depend on those defaults: no
    // hole card, and a surrender that keeps half.
    odds::Rules noHole;
    // Copied after HoleCard is set, so the two tables differ only in what a natural pays.
    odds::Rules sixToFive = hole;
    sixToFive.SixToFive = true;
    odds::Rules noHoleLosesWhole;
    noHoleLosesWhole.SurrenderKeepsHalf = false;
    struct Case {
        const char *name;
        TPlayerHand hand;
        std::vector<int> dealer;
        odds::Rules rules;
        double result;
    };
    // Bet stays 2 even for a doubled hand; the Doubled flag alone must bring the result to 4 or
    // -4. The flags are positional, so a split hand has to spell out the two before it.
    auto hand = [](std::vector<int> cards, bool doubled = false, bool surrendered = false,
                   bool split = false) {
        TPlayerHand h;
        h.Cards = std::move(cards);
        h.Bet = 2;
        h.Doubled = doubled;
        h.Surrendered = surrendered;
        h.FromSplit = split;
        return h;
    };
    // Results are net and signed, with 0 for a push. On a bet of 2, a natural brings 2 * 3/2 = 3,
    // or 2 * 6/5 = 2.4 at the shorter price, and a surrender costs 1.
    const Case cases[] = {
        {"natural pays 3:2", hand({cdAce, cdKing}), {10, 8}, hole, 3},
        {"natural pays 6:5", hand({cdQueen, cdAce}), {10, 8}, sixToFive, 2.4},
        {"natural against the dealer's blackjack pushes", hand({cdAce, cdJack}), {cdAce, cdTen}, hole, 0},
        {"split 21 of two cards is no natural", hand({cdAce, cdKing}, false, false, true), {10, 8}, hole, 2},
        {"split 21 loses to the dealer's blackjack",
         hand({cdAce, cdKing}, false, false, true),
         {cdTen, cdAce},
         noHole,
         -2},
        {"higher total wins", hand({10, 9}), {10, 8}, hole, 2},
        {"equal totals push", hand({10, 8}), {9, 9}, hole, 0},
        {"lower total loses", hand({10, 7}), {10, 8}, hole, -2},
        {"dealer bust pays", hand({10, 2}), {10, 6, 8}, hole, 2},
        {"player bust loses even when the dealer busts", hand({10, 6, 9}), {10, 6, 8}, hole, -2},
        {"double wins twice", hand({5, 6, 10}, true), {10, 7}, hole, 4},
        {"double loses twice", hand({5, 6, 2}, true), {10, 7}, hole, -4},
        {"no hole card: the dealer's blackjack takes the double",
         hand({5, 6, 10}, true),
         {cdAce, cdKing},
         noHole,
         -4},
        {"surrender gives up half", hand({10, 6}, false, true), {10, 9}, hole, -1},
        {"no hole card: surrender keeps half against blackjack",
         hand({10, 6}, false, true),
         {cdTen, cdAce},
         noHole,
         -1},
        {"no hole card: surrender loses all against blackjack",
         hand({10, 6}, false, true),
         {cdTen, cdAce},
         noHoleLosesWhole,
         -2},
        {"soft total counts the ace eleven", hand({cdAce, 7}), {10, 7}, hole, 2},
        {"three-card 21 against the dealer's 21 pushes", hand({7, 7, 7}), {10, 5, 6}, hole, 0},
        {"three-card 21 loses to the dealer's blackjack", hand({7, 7, 7}), {cdKing, cdAce}, noHole, -2},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Settle(c.hand, c.dealer, c.rules), c.result) << c.name;
}

// The first argument is the hand's bet, not the insurance stake. The stake is half of it, so a bet
// of 2 risks 1: it wins 2 or loses 1.
TEST(PracticeDealerTest, InsurancePaysTwoToOneOnTheDealersBlackjackOnly) {
    EXPECT_DOUBLE_EQ(SettleInsurance(2, {cdAce, cdKing}), 2);
    EXPECT_DOUBLE_EQ(SettleInsurance(2, {cdAce, 9}), -1);
    EXPECT_DOUBLE_EQ(SettleInsurance(2, {cdAce, 5, 5}), -1) << "21 of three cards is no blackjack";
}

TEST(PracticeDealerTest, TotalsAndNaturals) {
    // With aces as one the sum is 11, and raising one ace by ten gives 21, hence soft. Adding the
    // 5 makes 16, where another ten would bust, so the hand turns hard.
    EXPECT_EQ(TotalOf({cdAce, cdAce, 9}).Total, 21);
    EXPECT_TRUE(TotalOf({cdAce, cdAce, 9}).Soft);
    EXPECT_EQ(TotalOf({cdAce, cdAce, 9, 5}).Total, 16);
    EXPECT_FALSE(TotalOf({cdAce, cdAce, 9, 5}).Soft);
    // A bust keeps its real sum and is not capped.
    EXPECT_EQ(TotalOf({cdKing, cdQueen, cdJack}).Total, 30);
    TPlayerHand h;
    h.Cards = {cdAce, cdTen};
    EXPECT_TRUE(Natural(h));
    // The cards stay the same, so the flag alone takes the natural away.
    h.FromSplit = true;
    EXPECT_FALSE(Natural(h));
}

} // namespace
