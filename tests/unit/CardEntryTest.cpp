// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableFixture.h"
#include "text/Texts.h"

namespace {

using CardEntryTest = TableTest;

// Box 0 is the dealer and 1 to kBoxes are the player's boxes. Until an up card is in, only the
// dealer's entry controls may be on, the button AddD and its menu twin N18.
TEST_F(CardEntryTest, StartUpFillsSixDeckShoeAndAsksForTheUpCard) {
    for (int v = 1; v <= 9; ++v) EXPECT_EQ(form->FShoe[v], 24) << v;
    // All ten-valued cards share slot 10: 16 a deck, so 6 * 16 = 96. FTenRanks splits the same
    // cards by rank, four times 24, and the two must add up.
    EXPECT_EQ(form->FShoe[10], 96);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(form->FTenRanks[k], 24);
    for (int v = 1; v <= 10; ++v) EXPECT_EQ(form->FOut[v], 0);
    EXPECT_EQ(form->FCurHand, 1);
    EXPECT_EQ(form->Prompt.Caption, "Add dealer's card");
    EXPECT_EQ(form->Prompt.Font.Color, clRed);
    EXPECT_TRUE(form->AddD.Enabled);
    EXPECT_TRUE(form->N18.Enabled);
    for (int b = 1; b <= kBoxes; ++b) {
        EXPECT_FALSE(form->FAddButtons[b]->Enabled);
        EXPECT_FALSE(form->FAddItems[b]->Enabled);
        EXPECT_FALSE(form->FSplitButtons[b]->Enabled);
    }
    EXPECT_FALSE(form->Edit1.Enabled);
}

// Kings, queens and jacks have codes of their own (12, 13, 14) apart from the ten, though all four
// count as value 10 in the shoe.
TEST_F(CardEntryTest, PictureFileNames) {
    const std::pair<int, const char *> cases[] = {
        {1, "cards//a.bmp"},  {2, "cards//2.bmp"},  {9, "cards//9.bmp"},  {10, "cards//10.bmp"},
        {12, "cards//k.bmp"}, {13, "cards//q.bmp"}, {14, "cards//j.bmp"}, {100, "cards//joker.bmp"},
    };
    for (const auto &[code, file] : cases) EXPECT_EQ(CardPictureFile(code), file) << code;
}

// Entry goes in turns: the up card closes the dealer and opens every box, and the first card in a
// box opens the dealer again.
TEST_F(CardEntryTest, UpCardOpensTheBoxesAndBoxCardReopensTheDealer) {
    Enter(0, 9);
    EXPECT_EQ(form->FDealer[1], 9);
    EXPECT_EQ(form->FDealerImages[1]->PictureFile(), "cards//9.bmp");
    EXPECT_FALSE(form->AddD.Enabled);
    EXPECT_FALSE(form->N18.Enabled);
    for (int b = 1; b <= kBoxes; ++b) {
        EXPECT_TRUE(form->FAddButtons[b]->Enabled);
        EXPECT_TRUE(form->FAddItems[b]->Enabled);
    }
    EXPECT_EQ(form->Prompt.Caption, "Add cards in your boxes");
    EXPECT_TRUE(form->Edit1.Enabled);
    // Box 3 is open by now but still empty; its N3rd item waits for a card in that very box, which
    // is why N2nd stays off further down.
    EXPECT_FALSE(form->N3rd.Enabled);

    Enter(3, 12);
    EXPECT_EQ(form->FHands[3][1][1], 12);
    EXPECT_EQ(form->FImages[3][1][1]->PictureFile(), "cards//k.bmp");
    EXPECT_TRUE(form->AddD.Enabled);
    EXPECT_TRUE(form->N18.Enabled);
    EXPECT_TRUE(form->N3rd.Enabled);
    EXPECT_FALSE(form->N2nd.Enabled);
    EXPECT_EQ(form->Prompt.Caption, "Add card in dealer box");
    EXPECT_EQ(form->FCardsSeen, 2);
    EXPECT_EQ(form->FShoe[10], 95);
    EXPECT_EQ(form->FOut[10], 1);
    EXPECT_EQ(form->FOut[9], 1);
    EXPECT_EQ(form->FTenRanks[1], 23);
    // The nine leaves the running count alone and the king takes one off: 0 - 1 = -1.
    EXPECT_EQ(form->FRunCount, -1);

    // A second dealer card changes no buttons and writes no entry prompt.
    form->ShowPrompt(TText::PromptFrame);
    // The prompt set just before serves as a marker: had this entry written a prompt of its own,
    // the marker would be gone.
    Enter(0, 7);
    EXPECT_EQ(form->FDealer[2], 7);
    EXPECT_EQ(form->Prompt.Caption, Say(TText::PromptFrame, form->FLang));
    EXPECT_TRUE(form->AddD.Enabled);
}

// The pick is queued before each click, because the click opens the picker that takes it. N18
// leads to the dealer, N41 to box 4 and N110 to box 1.
TEST_F(CardEntryTest, MenuItemsEnterCardsLikeTheButtons) {
    QueuePick(5);
    form->N18.Click();
    EXPECT_EQ(form->FDealer[1], 5);
    QueuePick(6);
    form->N41.Click();
    EXPECT_EQ(form->FHands[4][1][1], 6);
    QueuePick(2);
    form->N110.Click();
    EXPECT_EQ(form->FHands[1][1][1], 2);
}

TEST_F(CardEntryTest, OneDeckKingAndTenLeaveTheTenRanksApart) {
    UseDecks(1);
    Enter(0, 12);
    Enter(1, 10);
    // One deck holds 16 ten-valued cards, less the king and the ten: 14, which the ranks must
    // match as 3 + 4 + 4 + 3.
    EXPECT_EQ(form->FShoe[10], 14);
    EXPECT_EQ(form->FOut[10], 2);
    EXPECT_EQ(form->FTenRanks[1], 3);
    EXPECT_EQ(form->FTenRanks[2], 4);
    EXPECT_EQ(form->FTenRanks[3], 4);
    EXPECT_EQ(form->FTenRanks[4], 3);
}

// A joker takes a place in the dealer's row and counts as a card seen, but leaves the shoe, the
// cards out and the running count untouched. The table goes on waiting for a real up card.
TEST_F(CardEntryTest, JokerAsTheDealersFirstCardIsPassedOver) {
    Enter(0, cdJoker);
    EXPECT_EQ(form->FDealer[1], cdJoker);
    EXPECT_EQ(form->FDealerImages[1]->PictureFile(), "cards//joker.bmp");
    EXPECT_EQ(form->FCardsSeen, 1);
    EXPECT_EQ(form->FShoe[10], 96);
    for (int v = 1; v <= 10; ++v) EXPECT_EQ(form->FOut[v], 0);
    EXPECT_EQ(form->FRunCount, 0);
    EXPECT_EQ(form->Prompt.Caption, "Add dealer's card");
    EXPECT_TRUE(form->AddD.Enabled);
    EXPECT_FALSE(form->Add[1].Enabled);

    Enter(0, 4);
    // The joker keeps place 1, so the real up card lies at place 2, and it is this card that opens
    // the boxes.
    EXPECT_EQ(form->FDealer[2], 4);
    EXPECT_FALSE(form->AddD.Enabled);
    EXPECT_TRUE(form->Add[1].Enabled);
    EXPECT_EQ(form->Prompt.Caption, "Add cards in your boxes");
}

// Only a joker in the first place is passed over; the second dealer card opens the boxes even when
// it is a joker too.
TEST_F(CardEntryTest, SecondJokerOpensTheBoxes) {
    Enter(0, cdJoker);
    Enter(0, cdJoker);
    EXPECT_FALSE(form->AddD.Enabled);
    EXPECT_TRUE(form->Add[5].Enabled);
}

TEST_F(CardEntryTest, UnsplitBoxAlwaysTakesItsFirstHand) {
    Enter(0, 9);
    form->FCurHand = 2; // left over from another box's hand selection
    Enter(3, 5);
    EXPECT_EQ(form->FCurHand, 1);
    EXPECT_EQ(form->FHands[3][1][1], 5);
    // Had the stale hand number been used, the five would have landed here, in a hand that an
    // unsplit box does not have.
    EXPECT_EQ(form->FHands[3][2][1], 0);
}

TEST_F(CardEntryTest, ClosingThePickerFromItsFrameChangesNothing) {
    Enter(0, 9);
    const std::string prompt = form->Prompt.Caption;
    QueueCancel();
    form->Add[2].Click();
    EXPECT_EQ(form->FLastCard, cdNone);
    // The box is chosen before the picker opens, so it stays chosen after a cancel; the hands,
    // shoe, prompt and buttons must not move.
    EXPECT_EQ(form->FCurBox, 2);
    EXPECT_EQ(form->FCardsSeen, 1);
    EXPECT_EQ(form->FHands[2][1][1], 0);
    EXPECT_EQ(form->FShoe[9], 23);
    EXPECT_EQ(form->Prompt.Caption, prompt);
    EXPECT_FALSE(form->AddD.Enabled);
    EXPECT_FALSE(form->N2nd.Enabled);
}

// A hand takes every card dealt to it: past the seventh the cards are stored, shown and counted,
// overlapped closer in the same room, kept with the table and taken back like any other.
TEST_F(CardEntryTest, EighthAndLaterCardsAreStoredShownAndTakenBack) {
    Enter(0, 9);
    // Each entry is closed by its own AfterEvent, so the single Undo further down takes back the
    // three alone and not the twos before it.
    app->AfterEvent();
    for (int i = 0; i < 7; ++i) {
        Enter(2, 2);
        app->AfterEvent();
    }
    Enter(2, 3);
    app->AfterEvent();
    EXPECT_EQ(form->FHands[2][1][8], 3);
    // Place 0 of a hand holds its total, with the cards from place 1 on: 7 * 2 + 3 = 17.
    EXPECT_EQ(form->FHands[2][1][0], 17);
    EXPECT_EQ(form->FScopeLabels[2]->Caption, "17");
    EXPECT_EQ(form->FCardsSeen, 9);
    EXPECT_EQ(form->FOut[3], 1);
    EXPECT_EQ(form->FShoe[3], 23);
    // The nine counts nothing, the seven twos and the three add one each: 8.
    EXPECT_EQ(form->FRunCount, 8);
    EXPECT_EQ(form->FImages[2][1][8]->PictureFile(), "cards//3.bmp");
    // The eight cards lie in the room of seven, the last where the seventh lay.
    EXPECT_EQ(form->FImages[2][1][1]->Left, BoxLeft(2));
    EXPECT_EQ(form->FImages[2][1][8]->Left, BoxLeft(2) + 48);
    // Eight cards need seven gaps where seven cards had six, all within 48, so the gaps shrink but
    // must not close up altogether.
    EXPECT_LT(form->FImages[2][1][7]->Left, form->FImages[2][1][8]->Left);
    EXPECT_GT(form->FImages[2][1][2]->Left, form->FImages[2][1][1]->Left);
    // The kept game holds the eighth card; a fresh start from it shows it again.
    const std::string kept = app->Store.Snapshot();
    // A row holds box, hand, total and then the cards. It grows past seven cards only when it has
    // to; the line end in the search shows that nothing follows the last one.
    EXPECT_NE(kept.find("hand 2 1 17 2 2 2 2 2 2 2 3\n"), std::string::npos);
    EXPECT_NE(kept.find("hand 1 1 0 0 0 0 0 0 0 0\n"), std::string::npos) << "short rows as they always were";

    app->Keys.Undo();
    EXPECT_EQ(form->FHands[2][1][8], cdEmpty);
    EXPECT_FALSE(form->FImages[2][1][8]->HasPicture());
    EXPECT_EQ(form->FHands[2][1][0], 14);
    EXPECT_EQ(form->FCardsSeen, 8);
    // With seven cards left the row spreads out again, and the seventh returns to the place the
    // eighth had.
    EXPECT_EQ(form->FImages[2][1][7]->Left, BoxLeft(2) + 48);

    app->Keys.Redo();
    EXPECT_EQ(form->FHands[2][1][8], 3);
    EXPECT_EQ(form->FImages[2][1][8]->PictureFile(), "cards//3.bmp");
    EXPECT_EQ(form->FImages[2][1][8]->Left, BoxLeft(2) + 48);
}

// A picture that cannot be loaded costs only the picture: the queen is still stored, taken from
// the shoe and its rank, and counted, and entry passes to the dealer as usual.
TEST_F(CardEntryTest, MissingPictureKeepsTableShoeAndCountInStep) {
    host.missingPictures.insert("cards//q.bmp");
    Enter(0, 9);
    host.errors.clear(); // the picker itself reported the file when it opened
    Enter(1, cdQueen);
    ASSERT_EQ(host.errors.size(), 2u); // once from the picker, once for the table's picture
    EXPECT_NE(host.errors.back().find("cards//q.bmp"), std::string::npos);
    EXPECT_EQ(form->FHands[1][1][1], cdQueen);
    EXPECT_TRUE(form->FImages[1][1][1]->PictureMissing());
    EXPECT_EQ(form->FOut[10], 1);
    EXPECT_EQ(form->FTenRanks[2], 23);
    EXPECT_EQ(form->FCardsSeen, 2);
    EXPECT_EQ(form->FRunCount, -1);
    EXPECT_EQ(form->Prompt.Caption, "Add card in dealer box");
    EXPECT_TRUE(form->AddD.Enabled);
}

} // namespace
