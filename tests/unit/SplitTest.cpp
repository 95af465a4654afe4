// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandFixture.h"

#include <vector>

namespace {

class SplitTest : public HandTest {
  protected:
    void SetUp() override {
        HandTest::SetUp();
        Enter(0, 6);
    }

    bool Shown(int box, int hand) { return form->FHandRadios[box][hand]->Visible; }
    bool Checked(int box, int hand) { return form->FHandRadios[box][hand]->Checked(); }
    const std::string &Picture(int box, int hand, int slot) {
        return form->FImages[box][hand][slot]->PictureFile();
    }

    // Every card and total of a box, to show that a refused split changed nothing.
    std::vector<int> Cards(int box) {
        std::vector<int> all;
        for (int h = 1; h <= kHands; ++h)
            for (int s = 0; s <= kSlots; ++s)
                all.push_back(form->FHands[box][h][s]);
        return all;
    }
    std::vector<bool> Radios(int box) {
        std::vector<bool> all;
        for (int h = 1; h <= kHands; ++h)
            all.push_back(Shown(box, h));
        return all;
    }
};

struct SplitButtonCase {
    std::vector<int> cards;
    bool enabled;
};

TEST_F(SplitTest, SplitButtonOffersPairs) {
    const SplitButtonCase cases[] = {
        {{8, 8}, true},
        {{1, 1}, true},
        {{10, cdJack}, true},
        {{cdKing, cdQueen}, true},
        {{cdJack, cdJack}, true},
        {{5, 6}, false},
        {{10, 9}, false},
        {{8}, false},
        {{cdJoker, cdJoker}, false},
        {{cdJoker, 5}, false},
        {{5, cdJoker}, false},
        {{8, 8, 2}, false}, // a pair that was hit is a pair no more
    };
    for (const SplitButtonCase &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cards));
        FreshDeal();
        Enter(0, 6);
        for (int code : c.cards)
            Enter(2, code);
        EXPECT_EQ(form->Split[2].Enabled, c.enabled);
    }
}

TEST_F(SplitTest, SplittingEightsMovesTheSecondEightIntoHandTwo) {
    Deal(1, {8, 8});
    ASSERT_EQ(Step(1).Caption, "Split!");
    ClickSplit(1);

    EXPECT_EQ(Hand(1, 1)[1], 8);
    EXPECT_EQ(Hand(1, 1)[2], 0);
    EXPECT_EQ(Hand(1, 1)[0], 8);
    EXPECT_EQ(Hand(1, 2)[1], 8);
    EXPECT_EQ(Picture(1, 1, 2), "");
    EXPECT_EQ(Picture(1, 2, 1), "cards//8.bmp");
    EXPECT_EQ(Scope(1).Caption, "8");
    EXPECT_EQ(Step(1).Caption, "");
    EXPECT_TRUE(Shown(1, 1));
    EXPECT_TRUE(Shown(1, 2));
    EXPECT_FALSE(Shown(1, 3));
    EXPECT_TRUE(Checked(1, 1));
    EXPECT_FALSE(form->Split[1].Enabled);
    EXPECT_TRUE(form->Add[1].Enabled);
    EXPECT_EQ(form->FCurBox, 1);
    EXPECT_EQ(form->FCurHand, 1);

    // The player goes on with hand 1.
    Enter(1, 3);
    EXPECT_EQ(Hand(1, 1)[2], 3);
    EXPECT_EQ(Scope(1).Caption, "11");
    EXPECT_EQ(Step(1).Caption, "Double!");
}

TEST_F(SplitTest, TenValuedPairMovesItsOwnCard) {
    Deal(3, {10, cdJack});
    ClickSplit(3);
    EXPECT_EQ(Hand(3, 2)[1], cdJack);
    EXPECT_EQ(Picture(3, 2, 1), "cards//j.bmp");
    EXPECT_EQ(Hand(3, 1)[1], 10);
    EXPECT_EQ(Scope(3).Caption, "10");
}

TEST_F(SplitTest, SplitAcesShowTheSoftTotalAndMakeTwentyOneNotBlackJack) {
    Deal(2, {1, 1});
    ClickSplit(2);
    EXPECT_EQ(Scope(2).Caption, "1/11");
    EXPECT_EQ(Hand(2, 1)[0], 11);
    Enter(2, cdKing);
    EXPECT_EQ(Scope(2).Caption, "-=21=-");
    EXPECT_EQ(Hand(2, 1)[0], 21);
    EXPECT_TRUE(Closed(2, 1));
    EXPECT_TRUE(Shown(2, 2));
}

TEST_F(SplitTest, HalvedTotalStandsWhileTheLastPickWasCancelled) {
    Deal(4, {1, 1});
    QueueCancel();
    form->Add[4].Click();
    ClickSplit(4);
    EXPECT_EQ(Hand(4, 1)[0], 6);
    EXPECT_EQ(Scope(4).Caption, "");
    EXPECT_EQ(Hand(4, 2)[1], 1);
}

TEST_F(SplitTest, ThreeSplitsFillHandsTwoThreeFourThenEveryFurtherSplitIsRefused) {
    Deal(1, {8, 8});
    ClickSplit(1);
    Enter(1, 8);
    ClickSplit(1);
    Enter(1, 8);
    ClickSplit(1);
    for (int h = 1; h <= kHands; ++h) {
        EXPECT_EQ(Hand(1, h)[1], 8) << h;
        EXPECT_EQ(Hand(1, h)[2], 0) << h;
        EXPECT_TRUE(Shown(1, h)) << h;
    }

    // A fourth split, whichever hand has paired again.
    for (int h : {1, 2, 4}) {
        SCOPED_TRACE(h);
        ClickHand(1, h);
        Enter(1, 8);
        ASSERT_EQ(Hand(1, h)[2], 8);
        ASSERT_TRUE(form->Split[1].Enabled);
        const std::vector<int> before = Cards(1);
        ClickSplit(1);
        EXPECT_EQ(Cards(1), before);
    }
}

// A split needs a two-card pair in the clicked box's current hand; a button left lit for anything
// else is refused rather than splitting a hand with no card to move.
TEST_F(SplitTest, PairThatWasHitIsNotSplit) {
    Deal(2, {8, 8, 2});
    EXPECT_FALSE(form->Split[2].Enabled);
    const std::vector<int> before = Cards(2);
    form->Split1Click(&form->Split[2]); // even a click that reaches the handler
    ClickSplit(2);
    EXPECT_EQ(Cards(2), before);
    EXPECT_EQ(Radios(2), std::vector<bool>(kHands, false));
    EXPECT_EQ(Scope(2).Caption, "18");
}

// The usual order at a table: one box splits and plays both hands, then the next box splits. The
// hand number the first box left current is not the second box's.
TEST_F(SplitTest, UnsplitBoxSplitsItsHandOneWhateverHandAnotherBoxLeftCurrent) {
    Deal(1, {8, 8});
    Deal(2, {2, 2});
    ClickSplit(2);
    ClickHand(2, 2);
    ASSERT_EQ(form->FCurHand, 2);
    ASSERT_TRUE(form->Split[1].Enabled);
    ClickSplit(1);
    EXPECT_EQ(Hand(1, 1)[1], 8);
    EXPECT_EQ(Hand(1, 1)[2], 0);
    EXPECT_EQ(Hand(1, 2)[1], 8);
    EXPECT_EQ(Radios(1), std::vector<bool>({true, true, false, false}));
    EXPECT_EQ(form->FCurBox, 1);
    EXPECT_EQ(form->FCurHand, 1);
    EXPECT_TRUE(Checked(1, 1));
}

TEST_F(SplitTest, SelectingAHandMakesItTheOneThatIsPlayed) {
    Deal(3, {8, 8});
    ClickSplit(3);
    Deal(3, {3, 10}); // hand 1: 21, finished
    ASSERT_TRUE(Closed(3, 1));
    ASSERT_EQ(Scope(3).Font.Color, clRed);
    Deal(1, {10, 6}); // another box is being played meanwhile
    ASSERT_EQ(Step(1).Caption, "Stand!");

    ClickHand(3, 2);
    EXPECT_EQ(form->FCurBox, 3);
    EXPECT_EQ(form->FCurHand, 2);
    EXPECT_TRUE(form->Add[3].Enabled);
    EXPECT_EQ(Scope(3).Font.Color, clNavy);
    EXPECT_EQ(Scope(3).Caption, "8");
    EXPECT_EQ(Step(3).Caption, "");
    EXPECT_TRUE(Checked(3, 2));
    EXPECT_FALSE(Checked(3, 1));

    // The next card goes to hand 2, which pairs again and may be split again into hand 3.
    Enter(3, 8);
    EXPECT_EQ(Hand(3, 2)[2], 8);
    EXPECT_EQ(Step(3).Caption, "Split!");
    EXPECT_TRUE(form->Split[3].Enabled);
    ClickSplit(3);
    EXPECT_EQ(Hand(3, 3)[1], 8);
    EXPECT_TRUE(Shown(3, 3));
    EXPECT_EQ(form->FCurHand, 2);
    EXPECT_TRUE(Checked(3, 2));
}

TEST_F(SplitTest, SelectingAHandRedrawsItsAdvice) {
    Deal(5, {9, 9});
    ClickSplit(5);
    Enter(5, 2); // hand 1: 11
    ASSERT_EQ(Step(5).Caption, "Double!");
    ClickHand(5, 2);
    Enter(5, 7); // hand 2: 16
    EXPECT_EQ(Step(5).Caption, "Stand!");
    ClickHand(5, 1);
    EXPECT_EQ(Step(5).Caption, "Double!");
    EXPECT_EQ(Scope(5).Caption, "11");
}

TEST_F(SplitTest, SelectionAfterACancelledPickLeavesTheLinesAsTheyWere) {
    Deal(1, {8, 8});
    ClickSplit(1);
    Enter(1, 10);
    QueueCancel();
    form->Add[1].Click();
    ClickHand(1, 2);
    EXPECT_EQ(form->FCurHand, 2);
    EXPECT_EQ(Step(1).Caption, "");
    EXPECT_EQ(Scope(1).Caption, "18"); // still hand 1's total
}

TEST_F(SplitTest, SplitBoxWithEveryHandFinishedTakesNoMoreCards) {
    Deal(2, {cdKing, cdKing});
    ClickSplit(2);
    Enter(2, 1);
    ASSERT_TRUE(Closed(2, 1));
    ClickHand(2, 2);
    Enter(2, 1);
    EXPECT_TRUE(Closed(2, 2));
    EXPECT_EQ(Radios(2), std::vector<bool>(kHands, false));
    EXPECT_FALSE(form->Add[2].Enabled);
}

} // namespace
