// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTableFixture.h"
#include "text/Texts.h"

namespace {

// The table state that an edit may touch, to tell "nothing changed" from a change.
struct TableSnapshot {
    // Numbers and control states are compared by position, so Snapshot has to append them in one
    // fixed order. Enabled flags go in as 0 or 1.
    std::vector<int> cells;
    std::vector<std::string> texts;
    bool operator==(const TableSnapshot &) const = default;
};

// Colours, the current prompt and FLastCard are not recorded, so tests that care about them check
// them separately. FCurBox and FCurHand are, so merely opening another row can make two snapshots
// differ in cells while texts stay equal.
TableSnapshot Snapshot(const TMainForm &f) {
    TableSnapshot s;
    auto add = [&s](const int *first, size_t n) { s.cells.insert(s.cells.end(), first, first + n); };
    // The multi-dimensional array is read as one flat run of ints, with its length taken from
    // sizeof, so new boxes, hands or slots are covered without changing this line.
    add(&f.FHands[0][0][0], sizeof f.FHands / sizeof(int));
    add(f.FDealer, std::size(f.FDealer));
    add(f.FShoe, std::size(f.FShoe));
    add(f.FOut, std::size(f.FOut));
    add(f.FTenRanks, std::size(f.FTenRanks));
    s.cells.insert(s.cells.end(), {f.FRunCount, f.FCardsSeen, f.FCurBox, f.FCurHand, f.AddD.Enabled});
    for (int b = 1; b <= kBoxes; ++b) {
        s.cells.insert(s.cells.end(), {f.FAddButtons[b]->Enabled, f.FSplitButtons[b]->Enabled});
        s.texts.insert(s.texts.end(), {f.FScopeLabels[b]->Caption, f.FStepLabels[b]->Caption});
    }
    s.texts.push_back(f.ScopeD.Caption);
    // Column 1 shows what is left in the shoe and column 2 what is out, one row for each of the
    // ten card values.
    for (int r = 1; r <= 10; ++r)
        s.texts.insert(s.texts.end(), {f.SG.Cells(1, r), f.SG.Cells(2, r)});
    for (int sl = 1; sl <= kSlots; ++sl)
        s.texts.push_back(f.FDealerImages[sl]->PictureFile());
    // Pictures are taken from hand 1 of each box only; a change in a second hand shows up through
    // the FHands cells instead.
    for (int b = 1; b <= kBoxes; ++b)
        for (int sl = 1; sl <= kSlots; ++sl)
            s.texts.push_back(f.FImages[b][1][sl]->PictureFile());
    return s;
}

// The helpers queue the reply first and click afterwards, because the modal window, the picker and
// the question are all answered from queues while the click handler is still running.
class EditWindowTest : public FileTableTest {
  protected:
    // Opens the edit window by a double click on a picture (or a menu item) and runs the action
    // inside it. The window is then closed from its frame.
    void EditBy(TObject &sender, std::function<void(TEditForm &)> action) {
        // If the click opens no window, this action stays queued, so a test that expects that must
        // clear modalActions before the next window.
        host.modalActions.push_back([this, action](TForm &) { action(Edit()); });
        // The sender must be a TImage or a TMenuItem: whatever is not an image is cast to a menu
        // item without a check.
        if (auto *image = dynamic_cast<TImage *>(&sender))
            image->OnDblClick(image);
        else
            static_cast<TMenuItem &>(sender).Click();
    }
    // The picture of slot 1 stands for the whole hand, since a double click on any picture of a
    // hand opens that hand.
    void EditBox(int box, int hand, std::function<void(TEditForm &)> action) {
        EditBy(*form->FImages[box][hand][1], std::move(action));
    }
    void EditDealer(std::function<void(TEditForm &)> action) {
        EditBy(*form->FDealerImages[1], std::move(action));
    }

    // Inside the window: a left click on a slot, the picker choosing this card.
    void Change(TEditForm &e, int slot, int code) {
        // The pick is queued before the click, because the picker opens and closes inside OnClick,
        // nested in the edit window.
        QueuePick(code);
        e.FSlotImages[slot]->OnClick(e.FSlotImages[slot]);
    }
    // Inside the window: a right click on a slot, answered Yes or No.
    void Remove(TEditForm &e, int slot, bool yes = true) {
        // The answer must be waiting before the pop-up handler asks its question. Use this on a
        // slot that holds a card; an empty slot asks nothing and would leave the answer in the
        // queue.
        host.answers.push_back(yes);
        e.FSlotImages[slot]->OnContextPopup(e.FSlotImages[slot]);
    }
    // The grid has the ace in row 1 and then runs downwards from ten: value 10 is in row 2 (12 -
    // 10) and value 2 in row 10 (12 - 2).
    int Row(int value) const { return value == 1 ? 1 : 12 - value; }
    std::string Cell(int col, int value) const { return form->SG.Cells(col, Row(value)); }
};

// The window takes its language, colours and cards from the table when it opens, and it must drop
// the cards on closing so that the next session doesn't start with old pictures.
TEST_F(EditWindowTest, ShowsTheEditedHandAndEmptiesItselfOnClosing) {
    Enter(0, 7);
    Enter(2, 12);
    Enter(2, 3);
    // Language and colours are changed before the window opens, so the checks inside show that
    // they are picked up at that moment.
    form->Rus.Click();
    form->Color = clMaroon;
    form->Font.Color = clAqua;
    EditBox(2, 1, [&](TEditForm &e) {
        EXPECT_EQ(e.Caption, "Редактирование введённых карт");
        EXPECT_EQ(e.Color, clMaroon);
        EXPECT_EQ(e.Font.Color, clAqua);
        EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//k.bmp");
        EXPECT_EQ(e.FSlotImages[2]->PictureFile(), "cards//3.bmp");
        for (int s = 1; s <= 2; ++s) {
            EXPECT_TRUE(e.FSlotImages[s]->Enabled);
            EXPECT_EQ(e.FSlotImages[s]->Cursor, TCursor::HandPoint);
            EXPECT_EQ(e.FSlotImages[s]->Hint, "Left click for change and right click for delete");
        }
        // Slots past the last card must be inert as well as blank: no picture, no hint and no
        // clicks.
        for (int s = 3; s <= kSlots; ++s) {
            EXPECT_FALSE(e.FSlotImages[s]->HasPicture());
            EXPECT_FALSE(e.FSlotImages[s]->Enabled);
            EXPECT_TRUE(e.FSlotImages[s]->Hint.empty());
        }
    });
    EXPECT_EQ(host.modalShown.back(), "EditForm");
    // After closing, slots 1 and 2 must also be back to the disabled state and the default cursor
    // they had lost to the two cards.
    for (int s = 1; s <= kSlots; ++s) {
        EXPECT_FALSE(Edit().FSlotImages[s]->HasPicture());
        EXPECT_FALSE(Edit().FSlotImages[s]->Enabled);
        EXPECT_EQ(Edit().FSlotImages[s]->Cursor, TCursor::Default);
    }
    EXPECT_EQ(form->FLastCard, cdNone);

    form->Eng.Click();
    // The second session shows one card where the first showed two, so slot 2 would give away
    // state left over from the first.
    EditDealer([](TEditForm &e) {
        EXPECT_EQ(e.Caption, "Edit window");
        EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//7.bmp");
        EXPECT_FALSE(e.FSlotImages[2]->Enabled);
    });
}

// A change is one card back to the shoe and another one out of it. The two counts as +1 and the
// king as -1, so the running count falls by 2, here from 1 to -1, while the number of cards seen
// stays the same.
TEST_F(EditWindowTest, ChangingATwoIntoAKingMovesShoeCountAndKingsCounter) {
    Enter(0, 9);
    Enter(1, 2);
    Enter(1, 7);
    const int runCount = form->FRunCount;
    const int seen = form->FCardsSeen;
    EditBox(1, 1, [&](TEditForm &e) {
        Change(e, 1, cdKing);
        EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//k.bmp");
    });
    EXPECT_EQ(form->FRunCount, runCount - 2);
    EXPECT_EQ(form->MainS.Caption, std::to_string(runCount - 2));
    EXPECT_EQ(form->FShoe[2], 24);
    EXPECT_EQ(form->FOut[2], 0);
    // Ten, jack, queen and king share one counter of 96, and FTenRanks follows each rank
    // separately: one king out gives 95 here and 23 kings below.
    EXPECT_EQ(form->FShoe[10], 95);
    EXPECT_EQ(form->FOut[10], 1);
    EXPECT_EQ(Cell(1, 2), "   24");
    EXPECT_EQ(Cell(2, 2), "   0");
    EXPECT_EQ(Cell(1, 10), "   95");
    EXPECT_EQ(Cell(2, 10), "   1");
    EXPECT_EQ(form->FTenRanks[1], 23);
    EXPECT_EQ(form->FCardsSeen, seen);
    EXPECT_EQ(form->FHands[1][1][1], cdKing);
    EXPECT_EQ(form->FImages[1][1][1]->PictureFile(), "cards//k.bmp");
    // King and seven make 17, so both the total and the advice were worked out again from the new
    // card.
    EXPECT_EQ(form->FScopeLabels[1]->Caption, "17");
    EXPECT_EQ(form->FStepLabels[1]->Caption, "Stand!");
    EXPECT_EQ(form->FLastCard, cdNone);
}

// Slot 1 already holds the queen, so picking a queen again must not move any counter. Cancelling
// the picker on slot 2 must leave the five in place.
TEST_F(EditWindowTest, ChangingToTheSameRankOrCancellingThePickerChangesNothing) {
    Enter(0, 9);
    Enter(4, 13);
    Enter(4, 5);
    const TableSnapshot before = Snapshot(*form);
    EditBox(4, 1, [&](TEditForm &e) {
        Change(e, 1, cdQueen);
        QueueCancel();
        e.FSlotImages[2]->OnClick(e.FSlotImages[2]);
        // Once the picker has been used, the last card is already forgotten while the window is
        // still open.
        EXPECT_EQ(form->FLastCard, cdNone);
    });
    EXPECT_EQ(Snapshot(*form), before);
}

// The hand goes from 10 + 5 + 9 = 24, a bust, to 10 + 5 + 4 = 19, so the controls closed by the
// bust must be opened again along with the new total.
TEST_F(EditWindowTest, ChangeRecomputesTotalsReopensTheBoxAndCanEndTheDeal) {
    Enter(0, 10);
    Enter(3, 10);
    Enter(3, 5);
    Enter(3, 9); // bust: the hand is closed
    EXPECT_FALSE(form->FAddButtons[3]->Enabled);
    EditBox(3, 1, [&](TEditForm &e) { Change(e, 3, 4); });
    EXPECT_EQ(form->FScopeLabels[3]->Caption, "19");
    EXPECT_EQ(form->FScopeLabels[3]->Font.Color, clNavy);
    EXPECT_TRUE(form->FAddButtons[3]->Enabled);
    EXPECT_TRUE(form->FAddItems[3]->Enabled);

    // A changed dealer card can finish the dealer's row, or open it again.
    Enter(0, 8);
    // The dealer goes from 18 to 10 + 7 = 17, which still finishes the row, so box 3 with 19 is
    // judged again and wins.
    EditDealer([&](TEditForm &e) { Change(e, 2, 7); });
    EXPECT_EQ(form->ScopeD.Caption, "17");
    EXPECT_EQ(form->FStepLabels[3]->Caption, "You win!");
    EXPECT_FALSE(form->AddD.Enabled);
    // With 10 + 2 = 12 the dealer is below 17 and has to draw again, so the add button must come
    // back.
    EditDealer([&](TEditForm &e) { Change(e, 2, 2); });
    EXPECT_EQ(form->ScopeD.Caption, "12");
    EXPECT_TRUE(form->AddD.Enabled);
}

// A removal returns the card to every counter it was taken from and moves the later cards one slot
// down, in the stored hand, on the table and in the open window alike.
TEST_F(EditWindowTest, RemovingAQueenGivesItBackAndClosesTheGap) {
    Enter(0, 9);
    Enter(5, 3);
    Enter(5, 13);
    Enter(5, 4);
    Enter(5, 2);
    const int runCount = form->FRunCount;
    const int seen = form->FCardsSeen;
    EditBox(5, 1, [&](TEditForm &e) {
        Remove(e, 2);
        EXPECT_EQ(e.FSlotImages[2]->PictureFile(), "cards//4.bmp");
        EXPECT_EQ(e.FSlotImages[3]->PictureFile(), "cards//2.bmp");
        EXPECT_FALSE(e.FSlotImages[4]->HasPicture());
        EXPECT_FALSE(e.FSlotImages[4]->Enabled);
    });
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text, "Return card to shoe?");
    EXPECT_EQ(host.questions[0].caption, "Extract the card");
    EXPECT_EQ(host.questions[0].icon, TAskIcon::Question);
    EXPECT_EQ(form->FShoe[10], 96);
    EXPECT_EQ(form->FOut[10], 0);
    EXPECT_EQ(form->FTenRanks[2], 24);
    // The queen had counted as -1, so giving it back raises the running count by 1. The number of
    // cards seen isn't lowered by a removal.
    EXPECT_EQ(form->FRunCount, runCount + 1);
    EXPECT_EQ(form->FCardsSeen, seen);
    // The elements left out are zero, which is the code of an empty slot, so the loop also proves
    // that nothing stays behind after the third card.
    const int expected[kSlots] = {3, 4, 2}; // the rest empty
    for (int s = 1; s <= kSlots; ++s)
        EXPECT_EQ(form->FHands[5][1][s], expected[s - 1]) << s;
    EXPECT_EQ(form->FImages[5][1][2]->PictureFile(), "cards//4.bmp");
    EXPECT_EQ(form->FImages[5][1][3]->PictureFile(), "cards//2.bmp");
    EXPECT_FALSE(form->FImages[5][1][4]->HasPicture());
    EXPECT_EQ(form->FScopeLabels[5]->Caption, "9");
    // Element 0 of a hand holds its total: 3 + 4 + 2 = 9. The cards start at index 1.
    EXPECT_EQ(form->FHands[5][1][0], 9);
    EXPECT_EQ(form->FStepLabels[5]->Caption, "Take the card!");
}

// The last card entered is a king in another box. Removing the five must give back the five itself
// and not undo that latest entry, so the king's counters and slot are checked as well.
TEST_F(EditWindowTest, RemovalRightAfterAnotherEntryMovesOnlyTheRemovedCard) {
    Enter(0, 9);
    Enter(1, 5);
    Enter(1, 6);
    Enter(2, 12); // the last card entered, elsewhere
    const int shoe5 = form->FShoe[5], out5 = form->FOut[5], count = form->FRunCount;
    const int shoe10 = form->FShoe[10], kings = form->FTenRanks[1];
    EditBox(1, 1, [&](TEditForm &e) { Remove(e, 1); });
    EXPECT_EQ(form->FShoe[5], shoe5 + 1);
    EXPECT_EQ(form->FOut[5], out5 - 1);
    // The five had counted as +1, so the running count falls by 1. Returning the king by mistake
    // would have raised it.
    EXPECT_EQ(form->FRunCount, count - 1);
    EXPECT_EQ(form->FShoe[10], shoe10);
    EXPECT_EQ(form->FTenRanks[1], kings);
    EXPECT_EQ(form->FHands[2][1][1], cdKing);
}

TEST_F(EditWindowTest, NoAnswerAndAnEmptySlotChangeNothing) {
    Enter(0, 9);
    Enter(1, 8);
    Enter(1, 8);
    // The snapshot is taken before the window opens and compared after it closes, so closing the
    // window is also shown to leave the recorded state alone.
    const TableSnapshot before = Snapshot(*form);
    EditBox(1, 1, [&](TEditForm &e) {
        Remove(e, 1, false);
        // A pop-up on an empty slot asks nothing.
        e.PopupMenu[5].Popup();
        EXPECT_EQ(form->FLastCard, 8); // untouched until the window closes
    });
    // The single question comes from the refused removal; the pop-up on empty slot 5 added none.
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(Snapshot(*form), before);
    EXPECT_EQ(form->FLastCard, cdNone);
}

// An empty slot is normally disabled, but with no cards left slot 1 has to stay enabled, or the
// hand could not be filled again from the open window.
TEST_F(EditWindowTest, RemovingTheOnlyCardLeavesSlotOneOpenForANewCard) {
    Enter(0, 9);
    Enter(2, 4);
    EditBox(2, 1, [&](TEditForm &e) {
        Remove(e, 1);
        EXPECT_EQ(form->FHands[2][1][1], cdEmpty);
        EXPECT_FALSE(e.FSlotImages[1]->HasPicture());
        EXPECT_TRUE(e.FSlotImages[1]->Enabled);
        EXPECT_EQ(form->FShoe[4], 24);
        // Here the same click handler puts a card into an empty slot, so a six leaves the shoe and
        // nothing goes back.
        Change(e, 1, 6);
        EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//6.bmp");
    });
    EXPECT_EQ(form->FHands[2][1][1], 6);
    EXPECT_EQ(form->FImages[2][1][1]->PictureFile(), "cards//6.bmp");
    EXPECT_EQ(form->FShoe[4], 24);
    EXPECT_EQ(form->FShoe[6], 23);
    // The four's +1 was taken back on removal and the new six adds +1, while the dealer's nine
    // counts 0, which leaves 1.
    EXPECT_EQ(form->FRunCount, 1);
    EXPECT_EQ(form->FScopeLabels[2]->Caption, "6");
}

// Slot 7 has no card after it to move down, so it must be emptied explicitly, whether the last
// card is removed or an earlier one makes the others shift.
TEST_F(EditWindowTest, RemovingFromAHandOfSevenEmptiesSlotSeven) {
    Enter(0, 9);
    for (int code : {2, 2, 2, 3, 3, 3, 4})
        Enter(1, code); // 19 in seven cards
    ASSERT_EQ(form->FHands[1][1][7], 4);
    // Slot 7 tests removal with nothing to shift; slot 1 tests a shift of six cards. The four is
    // entered again in between so that both passes start from seven cards.
    for (int slot : {7, 1}) {
        EditBox(1, 1, [&](TEditForm &e) {
            Remove(e, slot);
            EXPECT_FALSE(e.FSlotImages[7]->HasPicture());
            EXPECT_FALSE(e.FSlotImages[7]->Enabled);
            EXPECT_TRUE(e.FSlotImages[6]->Enabled);
        });
        EXPECT_EQ(form->FHands[1][1][7], cdEmpty) << slot;
        EXPECT_FALSE(form->FImages[1][1][7]->HasPicture()) << slot;
        if (slot == 7) Enter(1, 4); // seven cards again
    }
    // Only one of the three twos is gone after the second pass: 2 + 2 + 3 + 3 + 3 + 4 = 17.
    const int expected[kSlots] = {2, 2, 3, 3, 3, 4}; // the rest empty
    for (int s = 1; s <= kSlots; ++s)
        EXPECT_EQ(form->FHands[1][1][s], expected[s - 1]) << s;
    EXPECT_EQ(form->FImages[1][1][6]->PictureFile(), "cards//4.bmp");
    EXPECT_EQ(form->FScopeLabels[1]->Caption, "17");
}

// Taking back the card that ended the deal must undo the settlement too: the dealer's total, the
// add buttons of all boxes and the results shown in the step labels.
TEST_F(EditWindowTest, RemovingTheDealersSecondCardReopensTheDeal) {
    Enter(0, 10);
    Enter(1, 10);
    Enter(1, 9);
    Enter(2, 10);
    Enter(2, 6);
    Enter(0, 8); // 18: the deal ends and the boxes are settled
    EXPECT_EQ(form->FStepLabels[1]->Caption, "You win!");
    EXPECT_FALSE(form->AddD.Enabled);
    EXPECT_FALSE(form->FAddButtons[1]->Enabled);

    EditDealer([&](TEditForm &e) { Remove(e, 2); });
    EXPECT_EQ(form->FDealer[2], cdEmpty);
    EXPECT_EQ(form->FDealer[0], 10);
    EXPECT_EQ(form->ScopeD.Caption, "10");
    EXPECT_EQ(form->ScopeD.Font.Color, clNavy);
    EXPECT_TRUE(form->AddD.Enabled);
    // Settling had closed the boxes, so each must be open again, including those without cards.
    for (int b = 1; b <= kBoxes; ++b)
        EXPECT_TRUE(form->FAddButtons[b]->Enabled) << b;
    // Results are gone and the refresh advises again against the one card left.
    EXPECT_EQ(form->FStepLabels[1]->Caption, "Stand!");
    // Advice replaces the result: 16 against the dealer's 10 gives surrender. Box 3 has no cards,
    // so its label stays blank.
    EXPECT_EQ(form->FStepLabels[2]->Caption, "Surrender");
    EXPECT_EQ(form->FScopeLabels[1]->Caption, "19");
    EXPECT_EQ(form->FStepLabels[3]->Caption, "");

    // The deal is open: another dealer card is taken and judged.
    Enter(0, 9);
    // 10 + 9 = 19 equals box 1, so the win shown before becomes a tie. A result left over from the
    // first settlement would show here.
    EXPECT_EQ(form->ScopeD.Caption, "19");
    EXPECT_EQ(form->FStepLabels[1]->Caption, "Tie");
}

// With no dealer card left the total is 0, yet the caption is blank instead of showing a zero, and
// box 4 gets no advice because there is nothing to advise against.
TEST_F(EditWindowTest, RemovingTheDealersOnlyCardLeavesAnEmptyLineAndAnOpenDeal) {
    Enter(0, 12);
    Enter(4, 7);
    EditDealer([&](TEditForm &e) { Remove(e, 1); });
    EXPECT_EQ(form->FDealer[1], cdEmpty);
    EXPECT_EQ(form->FDealer[0], 0);
    EXPECT_EQ(form->ScopeD.Caption, "");
    EXPECT_TRUE(form->AddD.Enabled);
    EXPECT_TRUE(form->FAddButtons[4]->Enabled);
    EXPECT_EQ(form->FStepLabels[4]->Caption, "");
    EXPECT_NE(form->Prompt.Caption, "Next deal...");
}

// Whether the deal is open depends on the total after each removal and not on the removal itself:
// 14 and 15 leave the dealer drawing, while 20 keeps the row finished.
TEST_F(EditWindowTest, RemovingFromTheDealersThirdCardKeepsTheRowHonest) {
    Enter(0, 10);
    Enter(1, 10);
    Enter(1, 8);
    Enter(0, 4);
    Enter(0, 9); // 23: bust, the deal ends
    EXPECT_EQ(form->FStepLabels[1]->Caption, "You win!");
    EditDealer([&](TEditForm &e) { Remove(e, 3); });
    EXPECT_EQ(form->FDealer[0], 14);
    EXPECT_EQ(form->ScopeD.Caption, "14");
    EXPECT_EQ(form->ScopeD.Font.Color, clNavy);
    EXPECT_TRUE(form->AddD.Enabled);

    // Removing a card that leaves the dealer finished settles the boxes again.
    Enter(0, 5); // 19
    EXPECT_EQ(form->FStepLabels[1]->Caption, "You lose!");
    EditDealer([&](TEditForm &e) { Remove(e, 2); }); // 10 and 5
    EXPECT_TRUE(form->AddD.Enabled);
    EXPECT_EQ(form->ScopeD.Caption, "15");
    Enter(0, 12);
    EXPECT_EQ(form->ScopeD.Caption, "Bust-25");
    // Removing the five leaves 10 and a king. The row goes from a bust of 25 to a finished 20 with
    // no open deal in between, so box 1 with 18 changes straight to a loss.
    EditDealer([&](TEditForm &e) { Remove(e, 2); }); // 10 and 10
    EXPECT_EQ(form->ScopeD.Caption, "20");
    EXPECT_FALSE(form->AddD.Enabled);
    EXPECT_EQ(form->FStepLabels[1]->Caption, "You lose!");
}

// King, 6 and 8 make 24. Without the 8 the hand is 16 and must be playable again, with its colour,
// button and menu item all restored.
TEST_F(EditWindowTest, RemovingACardFromAFinishedHandOpensItAgain) {
    Enter(0, 9);
    Enter(2, cdKing);
    Enter(2, 6);
    Enter(2, 8); // bust
    EXPECT_EQ(form->FScopeLabels[2]->Font.Color, clRed);
    EXPECT_FALSE(form->FAddButtons[2]->Enabled);
    EditBox(2, 1, [&](TEditForm &e) { Remove(e, 3); });
    EXPECT_EQ(form->FScopeLabels[2]->Caption, "16");
    EXPECT_EQ(form->FScopeLabels[2]->Font.Color, clNavy);
    EXPECT_TRUE(form->FAddButtons[2]->Enabled);
    EXPECT_TRUE(form->FAddItems[2]->Enabled);
    EXPECT_EQ(form->FStepLabels[2]->Caption, "Take the card!");

    // A hand that is finished after the removal is closed again by the refresh.
    Enter(4, 5);
    Enter(4, cdAce);
    Enter(4, cdKing); // 16
    EXPECT_TRUE(form->FAddButtons[4]->Enabled);
    // Five, ace and king are 16 with the ace as 1. Without the five, the ace and king that remain
    // count as a blackjack although they were entered second and third, so the hand closes.
    EditBox(4, 1, [&](TEditForm &e) { Remove(e, 1); });
    EXPECT_EQ(form->FScopeLabels[4]->Caption, "BlackJack");
    EXPECT_EQ(form->FScopeLabels[4]->Font.Color, clRed);
    EXPECT_FALSE(form->FAddButtons[4]->Enabled);
    EXPECT_EQ(form->FStepLabels[4]->Caption, "Stand!");
}

TEST_F(EditWindowTest, DoubleClicksOpenTheHandOfThePictureOrNothingForAnEmptyHand) {
    Enter(0, 9);
    Enter(3, 4);
    // An empty picture of a hand that has cards.
    EditBy(*form->FImages[3][1][6],
           [](TEditForm &e) { EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//4.bmp"); });
    EXPECT_EQ(host.modalShown.size(), 3u); // two pickers, then the edit window

    // Any picture of an empty hand: nothing opens and the current box and hand stay.
    form->FCurBox = 3;
    EditBy(*form->FImages[2][1][1], [](TEditForm &) { ADD_FAILURE() << "opened on an empty hand"; });
    EditBy(*form->FImages[3][2][1], [](TEditForm &) { ADD_FAILURE() << "opened on an empty hand"; });
    EXPECT_EQ(host.modalShown.size(), 3u);
    EXPECT_EQ(form->FCurBox, 3);
    EXPECT_EQ(form->FCurHand, 1);
    // The two failing actions were not used because no window opened. They must go, or they would
    // still be queued when the dealer's window opens below.
    host.modalActions.clear();

    // The dealer's row always opens, even on an empty picture.
    EditBy(*form->FDealerImages[7],
           [](TEditForm &e) { EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//9.bmp"); });
    EXPECT_EQ(host.modalShown.back(), "EditForm");
    // Box number 0 stands for the dealer, so the double click has made the dealer's row current.
    EXPECT_EQ(form->FCurBox, 0);
}

// A menu item must select its own row before the cards are looked up. If it used the current row,
// the first item would show box 4's king and the others would find box 2 empty.
TEST_F(EditWindowTest, MenuItemsOpenTheChosenBoxAndTheDealerWhateverWasCurrent) {
    Enter(0, 9);
    Enter(1, 7);
    Enter(4, 12);
    // Box 4 is current; its hand 1 is not what the Box 1 item must open.
    EditBy(form->N1st, [&](TEditForm &e) {
        EXPECT_EQ(form->FCurBox, 1);
        EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//7.bmp");
    });
    // The current box's current hand is empty: the items open their rows all the same.
    form->FCurBox = 2;
    EditBy(form->N4th, [&](TEditForm &e) { EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//k.bmp"); });
    form->FCurBox = 2;
    EditBy(form->Dealer1, [&](TEditForm &e) {
        EXPECT_EQ(form->FCurBox, 0);
        EXPECT_EQ(e.FSlotImages[1]->PictureFile(), "cards//9.bmp");
    });
    EXPECT_EQ(host.modalShown.back(), "EditForm");
    // The card pickers are logged in modalShown too, so the edit windows are counted by name.
    EXPECT_EQ(std::count(host.modalShown.begin(), host.modalShown.end(), "EditForm"), 3);
}

// The current hand number is shared by all boxes, so entering a card in unsplit box 5 resets it to
// 1. The menu item must read the hand from box 2's own radio buttons instead.
TEST_F(EditWindowTest, MenuItemOfASplitBoxOpensTheHandSelectedInIt) {
    Enter(0, 6);
    Enter(2, 8);
    Enter(2, 8);
    form->FSplitButtons[2]->Click();
    Enter(2, 3);                      // hand 1: 8, 3
    form->FHandRadios[2][2]->Click(); // hand 2 selected
    Enter(2, 10);                     // hand 2: 8, 10
    Enter(5, 4);                      // another box, unsplit: the current hand number becomes 1
    ASSERT_EQ(form->FCurHand, 1);
    EditBy(form->N2nd, [&](TEditForm &e) {
        EXPECT_EQ(form->FCurHand, 2);
        EXPECT_EQ(e.FSlotImages[2]->PictureFile(), "cards//10.bmp");
        Change(e, 2, 9);
    });
    // The nine replaced the ten in hand 2, giving 8 + 9 = 17, and the three in hand 1 was not
    // touched.
    EXPECT_EQ(form->FHands[2][2][2], 9);
    EXPECT_EQ(form->FHands[2][1][2], 3);
    EXPECT_EQ(form->FScopeLabels[2]->Caption, "17");
}

// A picture that can't be loaded is reported as an error, but the card, the shoe counts and the
// total must still be updated as for any other change.
TEST_F(EditWindowTest, MissingPictureCostsOnlyThePicture) {
    Enter(0, 9);
    Enter(1, 5);
    host.missingPictures.insert("cards//q.bmp");
    // Earlier errors are dropped so that a non-empty list can come only from the edit.
    host.errors.clear();
    EditBox(1, 1, [&](TEditForm &e) { Change(e, 1, cdQueen); });
    EXPECT_FALSE(host.errors.empty());
    EXPECT_EQ(form->FHands[1][1][1], cdQueen);
    EXPECT_TRUE(form->FImages[1][1][1]->PictureMissing());
    EXPECT_EQ(form->FShoe[5], 24);
    EXPECT_EQ(form->FOut[10], 1);
    EXPECT_EQ(form->FScopeLabels[1]->Caption, "10");
}

// A joker adds nothing to the total, so 10 + 2 becomes 10, and the replaced two still goes back to
// the shoe.
TEST_F(EditWindowTest, DealerCardChangedIntoAJokerLeavesTheTotalOfTheOthers) {
    Enter(0, 10);
    Enter(1, 10);
    Enter(1, 8);
    Enter(0, 2);
    EXPECT_EQ(form->ScopeD.Caption, "12");
    EditDealer([&](TEditForm &e) { Change(e, 2, cdJoker); });
    EXPECT_EQ(form->FDealer[0], 10);
    EXPECT_EQ(form->ScopeD.Caption, "10");
    EXPECT_EQ(form->FShoe[2], 24);
}

// Box 1 is split into 18 and 17 with the second hand selected, and the dealer has 17. The tie
// therefore belongs to hand 2; judged on hand 1 the box would have won.
TEST_F(EditWindowTest, OpeningAnUnsplitBoxKeepsItsResultAndTheSelectionOfASplitBox) {
    Enter(0, 9);
    Enter(1, 8);
    Enter(1, 8);
    form->FSplitButtons[1]->Click();
    Enter(1, 10);                     // hand 1: 8, 10
    form->FHandRadios[1][2]->Click(); // hand 2 of box 1 selected
    Enter(1, 9);                      // hand 2: 8, 9
    Enter(3, 10);
    Enter(3, 9);
    Enter(0, 8); // 17: the deal ends
    ASSERT_EQ(form->FStepLabels[1]->Caption, "Tie");
    ASSERT_EQ(form->FStepLabels[3]->Caption, "You win!");

    // After an edit session the last card is gone; opening box 3 then leaves the table as it is.
    EditDealer([](TEditForm &) {});
    // Only the texts are compared below, because opening box 3 makes it the current box and that
    // number is among the cells.
    const TableSnapshot before = Snapshot(*form);
    EditBox(3, 1, [](TEditForm &) {});
    EXPECT_EQ(Snapshot(*form).texts, before.texts);
    EXPECT_EQ(form->FStepLabels[3]->Caption, "You win!");
    EXPECT_FALSE(form->FAddButtons[3]->Enabled);
    EXPECT_TRUE(form->FHandRadios[1][2]->Checked());

    // The split box is still judged on its selected hand when the deal is judged again.
    EditDealer([&](TEditForm &e) { Change(e, 2, 7); }); // 16
    Enter(0, 2);                                        // 18
    EXPECT_EQ(form->FStepLabels[1]->Caption, "You lose!");
    EXPECT_EQ(form->FStepLabels[3]->Caption, "You win!");
}

} // namespace

namespace {

// The window by keys alone: the frame starts on the last card, Left and Right move it, a card's
// key puts that card there, Delete gives the card back after the question; each change is a step
// that Ctrl+Z takes back on the table.
TEST_F(EditWindowTest, KeysMoveTheFrameChangeAndRemoveCards) {
    using TKey = TTableKeys::TKey;
    Enter(0, 6);
    Enter(1, 10);
    Enter(1, 6);
    Enter(1, 2);
    app->AfterEvent();
    const int seen = form->FCardsSeen;
    EditBox(1, 1, [&](TEditForm &e) {
        // Three cards were dealt to the hand, so the frame starts on slot 3, where the two lies.
        EXPECT_EQ(e.Cursor(), 3);
        EXPECT_TRUE(e.CursorMark.Visible);
        EXPECT_TRUE(e.Press({TKey::Left, 0, false, false}));
        EXPECT_EQ(e.Cursor(), 2);
        EXPECT_TRUE(e.Press({TKey::Char, U'9', false, false})); // the six becomes a nine
        EXPECT_EQ(form->FHands[1][1][2], 9);
        // Delete asks the same question as a right click, so its answer has to be queued before
        // the key is pressed.
        host.answers.push_back(true);
        EXPECT_TRUE(e.Press({TKey::Delete, 0, false, false})); // and goes back to the shoe
        EXPECT_EQ(host.questions.back().text, Say(TText::AskReturnCard, form->FLang));
        // The two has moved from slot 3 into the gap, which leaves two cards, so slot 2 is now the
        // last one the frame can reach.
        EXPECT_EQ(form->FHands[1][1][2], 2);
        EXPECT_TRUE(e.Press({TKey::Right, 0, false, false}));
        EXPECT_EQ(e.Cursor(), 2); // the frame stays on the cards there are
        // Press returns false for a key that means nothing here, so the caller can tell it was not
        // used.
        EXPECT_FALSE(e.Press({TKey::Char, U'b', false, false}));
    });
    app->AfterEvent();
    EXPECT_FALSE(app->EditForm.CursorMark.Visible);
    EXPECT_EQ(form->FCardsSeen, seen);
    EXPECT_EQ(form->FOut[6], 1); // the dealer's six only
    // The changes are taken back one at a time, latest first. The first undo reverses the removal,
    // bringing back the nine and moving the two to slot 3; the second turns the nine into the six
    // again.
    app->Keys.Undo();
    EXPECT_EQ(form->FHands[1][1][2], 9);
    EXPECT_EQ(form->FHands[1][1][3], 2);
    app->Keys.Undo();
    EXPECT_EQ(form->FHands[1][1][2], 6);
}

} // namespace
