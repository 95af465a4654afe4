// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandFixture.h"

#include <vector>

namespace {

using TotalsTest = HandTest;

constexpr int J = cdJoker;

struct BoxTotalCase {
    std::vector<int> cards;
    const char *line; // the total line afterwards
    int total;
    bool finished; // red line, hand closed
};

TEST_F(TotalsTest, BoxHandTotals) {
    const BoxTotalCase cases[] = {
        {{1}, "1/11", 11, false},
        {{1, 6}, "7/17", 17, false},
        {{1, 6, 10}, "17", 17, false},
        {{1, 1}, "2/12", 12, false},
        {{10, 6}, "16", 16, false},
        {{5, 6}, "11", 11, false},
        {{5, 6, 1}, "12", 12, false},
        {{2, 3, 4, 2, 3, 2, 2}, "18", 18, false},
        {{1, 5, 5}, "-=21=-", 21, true},
        {{9, 1, 1}, "-=21=-", 21, true},
        {{10, 5, 6}, "-=21=-", 21, true},
        {{cdKing, 1}, "BlackJack", 21, true},
        {{1, cdQueen}, "BlackJack", 21, true},
        {{10, 6, 8}, "Bust-24", 24, true},
        {{J}, "", 0, false},
        {{J, 5}, "-=21=-", 21, true},
        {{5, J}, "-=21=-", 21, true},
        {{J, J}, "-=21=-", 21, true},
    };
    for (const BoxTotalCase &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cards));
        FreshDeal();
        Enter(0, 9);
        for (int code : c.cards)
            Enter(2, code);
        EXPECT_EQ(Scope(2).Caption, c.line);
        EXPECT_EQ(Hand(2, 1)[0], c.total);
        EXPECT_EQ(Scope(2).Font.Color, c.finished ? clRed : clNavy);
        EXPECT_EQ(Closed(2, 1), c.finished);
        EXPECT_FALSE(DealEnded());
    }
}

TEST_F(TotalsTest, BustLineFollowsTheLanguage) {
    UseRussian();
    Enter(0, 9);
    Deal(4, {10, 6, 8});
    EXPECT_EQ(Scope(4).Caption, "Много-24");
    EXPECT_EQ(Hand(4, 1)[0], 24);
}

// The totals are rebuilt card by card, so a hand that got to 21 stays finished even when a card
// edited in later carries it on to another total.
TEST_F(TotalsTest, HandThatReachedTwentyOneStaysClosedWhenAnotherCardFollows) {
    Enter(0, 9);
    Deal(1, {1, 5, 5});
    ASSERT_TRUE(Closed(1, 1));
    form->FHands[1][1][4] = 2;
    form->EvaluateHands();
    EXPECT_EQ(Scope(1).Caption, "13");
    EXPECT_EQ(Hand(1, 1)[0], 13);
    EXPECT_EQ(Scope(1).Font.Color, clRed);
    EXPECT_TRUE(Closed(1, 1));
}

TEST_F(TotalsTest, BoxEvaluationLeavesOtherBoxesAlone) {
    Enter(0, 9);
    Deal(1, {10, 6, 8});
    Deal(2, {4});
    EXPECT_EQ(Scope(1).Caption, "Bust-24");
    EXPECT_EQ(Scope(2).Caption, "4");
    EXPECT_FALSE(form->Add[1].Enabled);
    EXPECT_TRUE(form->Add[2].Enabled);
}

TEST_F(TotalsTest, DealerAceAloneKeepsTheDealOpen) {
    Enter(0, 1);
    EXPECT_EQ(form->ScopeD.Caption, "1/11");
    EXPECT_EQ(form->FDealer[0], 11);
    EXPECT_EQ(form->ScopeD.Font.Color, clNavy);
    EXPECT_FALSE(DealEnded());
    EXPECT_TRUE(form->Add[3].Enabled);
}

struct DealerCase {
    std::vector<int> draws; // dealer cards after the up card
    int up;
    const char *line;
    int total;
    bool red, ended;
};

TEST_F(TotalsTest, DealerRowAndTheEndOfTheDeal) {
    const DealerCase cases[] = {
        {{6}, 1, "7/17", 17, false, true}, // soft 17 ends the deal
        {{5}, 1, "6/16", 16, false, false},         {{6}, 10, "16", 16, false, false},
        {{7}, 10, "17", 17, false, true},           {{6, 8}, 10, "Bust-24", 24, true, true},
        {{cdQueen}, 1, "BlackJack", 0, true, true}, {{1}, cdJack, "BlackJack", 0, true, true},
        {{5, 6}, 10, "-=21=-", 21, true, true},     {{4, 6}, 1, "-=21=-", 21, true, true},
        {{J}, 10, "10", 10, false, false}, // a joker after the up card is passed over
    };
    for (const DealerCase &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.draws) + " after " + std::to_string(c.up));
        FreshDeal();
        Enter(0, c.up);
        Enter(1, 2); // reopens the dealer
        for (int code : c.draws)
            Enter(0, code);
        EXPECT_EQ(form->ScopeD.Caption, c.line);
        EXPECT_EQ(form->FDealer[0], c.total);
        EXPECT_EQ(form->ScopeD.Font.Color, c.red ? clRed : clNavy);
        EXPECT_EQ(DealEnded(), c.ended);
        EXPECT_EQ(form->AddD.Enabled, !c.ended && !c.red);
        // Only a dealer's 21, blackjack or bust turns the dealer's item off.
        EXPECT_EQ(form->N18.Enabled, !c.red);
        for (int b = 1; b <= kBoxes; ++b) {
            EXPECT_EQ(form->FAddButtons[b]->Enabled, !c.ended) << b;
            // The end of the deal leaves the Add card items as they were.
            EXPECT_TRUE(form->FAddItems[b]->Enabled) << b;
        }
    }
}

TEST_F(TotalsTest, EndOfDealDisablesEverySplitButton) {
    Enter(0, 10);
    Deal(3, {8, 8});
    ASSERT_TRUE(form->Split[3].Enabled);
    Enter(0, 7);
    EXPECT_TRUE(DealEnded());
    EXPECT_FALSE(form->Split[3].Enabled);
}

TEST_F(TotalsTest, JokerAsTheDealersFirstCardWritesNothing) {
    Enter(0, J);
    EXPECT_EQ(form->ScopeD.Caption, "");
    EXPECT_EQ(form->FDealer[0], 0);
    EXPECT_FALSE(DealEnded());
}

// Two jokers open the boxes while the dealer's total is still 0: that is no dealer blackjack, and
// the deal goes on until the dealer holds a card that counts.
TEST_F(TotalsTest, JokersAloneInTheDealersRowDoNotEndTheDeal) {
    Deal(0, {J, J});
    Deal(1, {10, 8});
    EXPECT_FALSE(DealEnded());
    EXPECT_EQ(Step(1).Caption, "");
    EXPECT_TRUE(form->Add[1].Enabled);
    EXPECT_TRUE(form->Add[2].Enabled);

    Enter(0, 10); // the up card: the boxes open again and the dealer waits for them
    EXPECT_EQ(form->FDealer[0], 10);
    Enter(2, 5);
    Enter(0, 9);
    EXPECT_EQ(form->ScopeD.Caption, "19");
    EXPECT_TRUE(DealEnded());
    EXPECT_EQ(Step(1).Caption, Lose());
}

TEST_F(TotalsTest, DealerJokersBeforeTheUpCardAreSkippedInTheTotal) {
    Deal(0, {J, 1});
    Enter(2, 9);
    Enter(0, cdKing);
    // The ace and the king do not stand in slots 1 and 2, so this is a plain 21.
    EXPECT_EQ(form->ScopeD.Caption, "-=21=-");
    EXPECT_EQ(form->FDealer[0], 21);
    EXPECT_TRUE(DealEnded());
}

class SettlementTest : public HandTest {};

TEST_F(SettlementTest, DealerSeventeenAgainstEveryKindOfBox) {
    Enter(0, 10);
    Deal(1, {10, 8});
    Deal(2, {10, 7});
    Deal(3, {10, 6});
    Deal(4, {10, 5, 10});
    Deal(5, {1, cdKing});
    Enter(0, 7);
    EXPECT_EQ(Step(1).Caption, Win());
    EXPECT_EQ(Step(2).Caption, Tie());
    EXPECT_EQ(Step(3).Caption, Lose());
    EXPECT_EQ(Step(4).Caption, Lose());
    EXPECT_EQ(Step(5).Caption, Win());
}

TEST_F(SettlementTest, DealerBlackJack) {
    Enter(0, 1);
    Deal(1, {10, 8});
    Deal(2, {cdKing, 1});
    Deal(3, {1, 1});
    ClickSplit(3);
    Enter(3, cdKing); // a two-card 21 after a split
    Deal(4, {7, 7, 7});
    Deal(5, {J});
    Enter(0, cdQueen);
    EXPECT_EQ(form->ScopeD.Caption, "BlackJack");
    EXPECT_EQ(Step(1).Caption, Lose());
    EXPECT_EQ(Step(2).Caption, Tie());
    EXPECT_EQ(Step(3).Caption, Lose()); // only a natural stands level with a natural
    EXPECT_EQ(Step(4).Caption, Lose());
    EXPECT_EQ(Step(5).Caption, Win()); // a lone joker beats everything
}

TEST_F(SettlementTest, DealerBust) {
    Enter(0, 10);
    Deal(1, {10, 8});
    Deal(2, {10, 5, 10});
    Deal(3, {J});
    Deal(4, {2, 3});
    Deal(0, {6, 8});
    EXPECT_EQ(Step(1).Caption, Win());
    EXPECT_EQ(Step(2).Caption, Lose());
    EXPECT_EQ(Step(3).Caption, Win());
    EXPECT_EQ(Step(4).Caption, Win());
    EXPECT_EQ(Step(5).Caption, ""); // an empty box gets no result
}

TEST_F(SettlementTest, BoxBlackJackBeatsDealersThreeCardTwentyOne) {
    Enter(0, 10);
    Deal(2, {1, cdJack});
    Deal(3, {10, 5, 6});
    Deal(0, {5, 6});
    EXPECT_EQ(Step(2).Caption, Win());
    EXPECT_EQ(Step(3).Caption, Tie()); // a 21 of three cards against the dealer's is level
}

// Naturals, a split box's two-card 21 and the dealer's 21 of several cards, hand by hand: each
// hand of a split box shows its own result beside its row.
TEST_F(SettlementTest, EveryHandOfASplitBoxShowsItsOwnResult) {
    struct Case {
        const char *what;
        std::vector<int> dealer;
        std::vector<std::vector<int>> hands; // box 1's hands after splitting the first card's pair
        std::vector<std::string> marks;
    };
    const Case cases[] = {
        {"split tens against a dealer blackjack", {1, cdKing}, {{10, 1}, {10, 8}}, {"-", "-"}},
        {"three hands against 19", {10, 9}, {{8, 8}, {8, 1}, {8, 10, 3}}, {"-", "=", "+"}},
        {"split 21 against the dealer's three-card 21", {10, 5, 6}, {{10, 1}, {10, 10}}, {"=", "-"}},
        {"everything against a dealer bust", {10, 6, 8}, {{9, 9, 5}, {9, 10}}, {"-", "+"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FreshDeal();
        Enter(0, c.dealer[0]);
        Deal(1, {c.hands[0][0], c.hands[1][0]});
        ClickSplit(1);
        for (size_t h = 2; h < c.hands.size(); ++h) {
            // A resplit: hand 1 draws the pair card again and is split once more.
            Enter(1, c.hands[h][0]);
            ClickSplit(1);
        }
        for (size_t h = 0; h < c.hands.size(); ++h) {
            ClickHand(1, static_cast<int>(h) + 1);
            for (size_t i = 1; i < c.hands[h].size(); ++i)
                Enter(1, c.hands[h][i]);
        }
        for (size_t i = 1; i < c.dealer.size(); ++i)
            Enter(0, c.dealer[i]);
        ASSERT_TRUE(DealEnded());
        for (size_t h = 0; h < c.hands.size(); ++h) {
            const TLabel &mark = form->HandResult[1][h + 1];
            EXPECT_EQ(mark.Caption, c.marks[h]) << "hand " << h + 1;
            EXPECT_EQ(mark.Font.Color == clRed, c.marks[h] == std::string("-")) << "hand " << h + 1;
            // The box's own line says the same of the hand it reports.
            ClickHand(1, static_cast<int>(h) + 1);
            if (form->FHandRadios[1][h + 1]->Checked()) {
                const std::string words = c.marks[h] == "+" ? Win() : c.marks[h] == "-" ? Lose() : Tie();
                EXPECT_EQ(Step(1).Caption, words) << "hand " << h + 1;
            }
        }
        // The box's own line reports one hand as it always did; an unsplit box shows no marks.
        EXPECT_FALSE(Step(1).Caption.empty());
        for (int h = 1; h <= kHands; ++h)
            EXPECT_EQ(form->HandResult[2][h].Caption, "");
    }
    // The next deal clears them.
    form->Next.Click();
    EXPECT_EQ(form->HandResult[1][1].Caption, "");
}

TEST_F(SettlementTest, ResultsInRussian) {
    UseRussian();
    Enter(0, 10);
    Deal(1, {10, 9});
    Deal(2, {10, 7});
    Deal(3, {10, 6});
    Enter(0, 7);
    EXPECT_EQ(Step(1).Caption, "Вы выиграли");
    EXPECT_EQ(Step(2).Caption, "Ничья");
    EXPECT_EQ(Step(3).Caption, "Вы проиграли");
    EXPECT_EQ(form->Prompt.Caption, "Следующая сдача...");
}

// Box 1 is split and its hand 2 is the hand being played when the dealer finishes; box 3 is
// split with no hand of it selected; box 2 never was split.
class SplitSettlementTest : public HandTest {
  protected:
    void SetUp() override {
        HandTest::SetUp();
        Enter(0, 10);
        Deal(2, {10, 9}); // 19
        Deal(3, {9, 9});
        ClickSplit(3);
        Enter(3, 10); // hand 1: 19
        ClickHand(3, 2);
        Enter(3, 2); // hand 2: 11
        Deal(1, {8, 8});
        ClickSplit(1);
        Enter(1, 10); // hand 1: 18
        ClickHand(1, 2);
        Enter(1, 9); // hand 2: 17
        ASSERT_EQ(form->FCurHand, 2);
        Enter(0, 8); // dealer 18
    }
};

TEST_F(SplitSettlementTest, EachBoxIsJudgedOnItsOwnHand) {
    EXPECT_EQ(Step(1).Caption, Lose()); // hand 2: 17
    EXPECT_EQ(Step(2).Caption, Win());  // unsplit: hand 1 whatever hand number is current
    EXPECT_EQ(Step(3).Caption, Win());  // nothing selected in it: hand 1, 19
}

TEST_F(SplitSettlementTest, SelectingAnotherHandAfterTheDealRewritesTheResults) {
    ClickHand(3, 2);
    EXPECT_EQ(Step(3).Caption, Lose()); // hand 2: 11
    EXPECT_EQ(Step(1).Caption, Tie());  // box 1 has no hand selected now: hand 1, 18
    EXPECT_EQ(Step(2).Caption, Win());
    EXPECT_TRUE(DealEnded());
    EXPECT_FALSE(form->Add[3].Enabled);
}

} // namespace
