// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableFixture.h"

namespace {

// Drives Next and New Shuffle, and the menu items N13 and N4 beside them, through the live form.
// The scripted host supplies the answers to questions and records what was asked, so each test can
// check the wording as well as the state left behind.
class DealCycleTest : public TableTest {
  protected:
    // Dealer's up card and one card in box 2: the table before the dealer draws.
    void DealUpCardAndOneBoxCard() {
        // Place 0 is the dealer and 1 to kBoxes are the boxes, so this gives the dealer a 9 and
        // box 2 a 5.
        Enter(0, 9);
        Enter(2, 5);
    }

    void ExpectClearedTable() {
        // Slot 0 of a row holds its total and the cards start at slot 1, so this loop begins at 0
        // while the picture loops begin at 1.
        for (int s = 0; s <= kSlots; ++s) EXPECT_EQ(form->FDealer[s], 0);
        for (int b = 1; b <= kBoxes; ++b) {
            for (int h = 1; h <= kHands; ++h) {
                for (int s = 0; s <= kSlots; ++s) EXPECT_EQ(form->FHands[b][h][s], 0);
                for (int s = 1; s <= kSlots; ++s) EXPECT_FALSE(form->FImages[b][h][s]->HasPicture());
                EXPECT_FALSE(form->FHandRadios[b][h]->Visible);
            }
            EXPECT_FALSE(form->FAddButtons[b]->Enabled);
            EXPECT_FALSE(form->FSplitButtons[b]->Enabled);
            EXPECT_FALSE(form->FAddItems[b]->Enabled);
            EXPECT_FALSE(form->FEditItems[b]->Enabled);
            EXPECT_EQ(form->FScopeLabels[b]->Caption, "");
            EXPECT_EQ(form->FScopeLabels[b]->Font.Color, clNavy);
            EXPECT_EQ(form->FStepLabels[b]->Caption, "");
        }
        for (int s = 1; s <= kSlots; ++s) EXPECT_FALSE(form->FDealerImages[s]->HasPicture());
        EXPECT_EQ(form->ScopeD.Caption, "");
        EXPECT_EQ(form->ScopeD.Font.Color, clNavy);
        // With the box buttons off and this one on, the next card entered by button has to be the
        // dealer's up card.
        EXPECT_TRUE(form->AddD.Enabled);
        EXPECT_TRUE(form->N18.Enabled);
        EXPECT_FALSE(form->Edit1.Enabled);
        EXPECT_EQ(form->FCurHand, 1);
        EXPECT_EQ(form->Prompt.Caption, "Add dealer's card");
    }
};

TEST_F(DealCycleTest, NextDealDoesNothingBeforeAnyCardOrTwice) {
    form->Next.Click();
    EXPECT_TRUE(host.questions.empty());

    DealUpCardAndOneBoxCard();
    // A second dealer card keeps the lone-card question from being asked, so Next clears the table
    // at once.
    Enter(0, 8);
    form->Next.Click();
    // A marker text: another clearing would replace it with the "Add dealer's card" prompt.
    form->Prompt.Caption = "kept";
    form->Next.Click(); // the dealer's row is empty now
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(form->Prompt.Caption, "kept");
}

TEST_F(DealCycleTest, LoneDealerCardQuestion) {
    DealUpCardAndOneBoxCard();
    // Set by hand so that a refused question can be shown to leave the labels alone too.
    form->FScopeLabels[2]->Caption = "5";

    host.answers = {false};
    form->Next.Click();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text, "Dealer's card is alone.Continue?");
    EXPECT_EQ(host.questions[0].caption, "New deal");
    EXPECT_EQ(host.questions[0].icon, TAskIcon::Question);
    EXPECT_EQ(form->FDealer[1], 9);
    EXPECT_EQ(form->FHands[2][1][1], 5);
    EXPECT_EQ(form->FScopeLabels[2]->Caption, "5");

    host.answers = {true}; // the menu item asks too
    form->N13.Click();
    // The host's list keeps growing, so 2 means one new question since the refusal.
    EXPECT_EQ(host.questions.size(), 2u);
    ExpectClearedTable();
    // Next deal keeps the shoe and the count.
    EXPECT_EQ(form->FCardsSeen, 2);
    EXPECT_EQ(form->FOut[9], 1);
    EXPECT_EQ(form->FOut[5], 1);
    // In the Hi-Lo count the 9 weighs 0 and the 5 weighs +1, which makes 1.
    EXPECT_EQ(form->FRunCount, 1);
}

TEST_F(DealCycleTest, NextDealWithTwoDealerCardsAsksNothing) {
    DealUpCardAndOneBoxCard();
    Enter(0, 8);
    form->Next.Click();
    EXPECT_TRUE(host.questions.empty());
    ExpectClearedTable();
}

TEST_F(DealCycleTest, NewShuffleBeforeAnyCardDoesNothing) {
    form->NewShuffle.Click();
    form->N4.Click();
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(DealCycleTest, NewShuffleAsksOnlyToResetTheCounts) {
    DealUpCardAndOneBoxCard(); // the dealer holds one card: no lone-card question here

    host.answers = {false};
    form->NewShuffle.Click();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text, "Reset all counts?");
    EXPECT_EQ(host.questions[0].caption, "New Shuffle");
    EXPECT_EQ(host.questions[0].icon, TAskIcon::Question);
    EXPECT_EQ(form->FCardsSeen, 2);
    EXPECT_EQ(form->FDealer[1], 9);

    // The same question reached through the menu item, this time accepted.
    host.answers = {true};
    form->N4.Click();
    ASSERT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(host.questions[1].text, "Reset all counts?");
    ExpectClearedTable();
    EXPECT_EQ(form->FCardsSeen, 0);
    EXPECT_EQ(form->FRunCount, 0);
    // Six decks hold 6 * 4 = 24 nines, so the dealer's 9 is back in the shoe.
    EXPECT_EQ(form->FShoe[9], 24);
    EXPECT_EQ(form->FOut[9], 0);
    EXPECT_EQ(form->FTenRanks[1], 24);
    EXPECT_EQ(form->MainS.Caption, "0");
    EXPECT_EQ(form->SG.Cells(2, 3), "   0");
}

TEST_F(DealCycleTest, NewShuffleFromAnotherSenderAlwaysAsks) {
    host.answers = {true};
    // Called directly with a sender other than the button or N4, the handler asks even on an
    // untouched table, where those two stay silent.
    form->NewShuffleClick(&form->N10);
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(form->FShoe[1], 24);
}

TEST_F(DealCycleTest, QuestionsFollowTheLanguage) {
    form->FLang = 0;
    DealUpCardAndOneBoxCard();
    // Refusing the first question leaves the cards on the table for New Shuffle to ask about.
    host.answers = {false, false};
    form->Next.Click();
    form->NewShuffle.Click();
    ASSERT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(host.questions[0].text, "Введена только одна карты дилера.Продолжить?");
    EXPECT_EQ(host.questions[0].caption, "Новая сдача");
    EXPECT_EQ(host.questions[1].text, "Сбросить счетчики?");
    // This caption is the same in both languages; only the question's text changes.
    EXPECT_EQ(host.questions[1].caption, "New Shuffle");
}

// ---- the flashing prompt -------------------------------------------------------------------

class PromptFlashTest : public TableTest {
  protected:
    // Calls the timer's handler directly, so the tests wait for no real time and control the exact
    // number of ticks.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) form->Timer.OnTimer(&form->Timer);
    }
};

TEST_F(PromptFlashTest, FlashTogglesNineTimesAndEndsInTheTextColour) {
    Tick(10); // let the start-up flash run out
    ASSERT_FALSE(form->Timer.Enabled);
    ASSERT_EQ(form->FFlashTicks, 0);

    form->ShowPrompt(TText::AddBoxCards);
    EXPECT_EQ(form->Prompt.Font.Color, clRed);
    EXPECT_TRUE(form->Timer.Enabled);
    std::vector<TColor> seen;
    // The loop relies on the handler switching the timer off after the last tick.
    while (form->Timer.Enabled) {
        Tick();
        seen.push_back(form->Prompt.Font.Color);
    }
    // Ticks 1 to 9 alternate, starting from the red that ShowPrompt set and ending on navy; tick
    // 10 sets the text colour and stops the timer, hence navy twice at the end.
    const std::vector<TColor> expected = {clNavy, clRed, clNavy, clRed, clNavy,
                                          clRed,  clNavy, clRed, clNavy, clNavy};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(form->FFlashTicks, 0);
}

TEST_F(PromptFlashTest, TwoPromptsWithinOneFlashMakeOneFlash) {
    Tick(10);
    form->ShowPrompt(TText::AddUpCard);
    Tick(4);
    form->ShowPrompt(TText::AddDealerCards);
    // The second prompt joins the running flash instead of restarting it: 4 ticks are spent, and
    // 10 - 4 = 6 remain.
    EXPECT_EQ(form->FFlashTicks, 4);
    int ticks = 0;
    while (form->Timer.Enabled) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(form->Prompt.Caption, Say(TText::AddDealerCards, form->FLang));
}

TEST_F(PromptFlashTest, WithoutFlashingThePromptTurnsToTheTextColourOnTheNextTick) {
    struct Case {
        TColor background, font, expected;
    };
    // The prompt takes the form's font colour, except on a red table, where it turns yellow.
    const Case cases[] = {
        {clTeal, clNavy, clNavy},
        {clRed, clNavy, clYellow},
        {clWhite, clBlack, clBlack},
    };
    for (const Case &c : cases) {
        // The start-up flash is not run out first here: with flashing off, a single tick must
        // settle the colour and stop the timer.
        form->FFlashPrompt = false;
        form->Color = c.background;
        form->Font.Color = c.font;
        form->ShowPrompt(TText::NextDealPrompt);
        Tick();
        EXPECT_FALSE(form->Timer.Enabled);
        EXPECT_EQ(form->Prompt.Font.Color, c.expected) << c.background;
    }
}

TEST_F(PromptFlashTest, RedTableFlashesYellow) {
    Tick(10);
    form->Color = clRed;
    form->ShowPrompt(TText::NextDealPrompt);
    // Only the red phase is replaced by yellow; the other phase keeps the navy font colour, unlike
    // the steady yellow prompt shown on red when flashing is off.
    Tick();
    EXPECT_EQ(form->Prompt.Font.Color, clNavy);
    Tick();
    EXPECT_EQ(form->Prompt.Font.Color, clYellow);
    Tick();
    EXPECT_EQ(form->Prompt.Font.Color, clNavy);
}

} // namespace
