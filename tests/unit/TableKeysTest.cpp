// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way into the table: the target and its moves, one key per card, split, next
// deal and undo, checked against the Add buttons and the card picker driven the usual way.
#include "HandFixture.h"
#include "TableSnapshot.h"
#include "platform/Contrast.h"

#include <algorithm>
#include <random>

namespace {

using TKey = TTableKeys::TKey;
using TStroke = TTableKeys::TStroke;

TStroke Char(char32_t c, bool ctrl = false) {
    return {TKey::Char, c, ctrl};
}
TStroke Special(TKey key) {
    return {key, 0, false};
}

// The table as the player sees it, without the keyboard's own marks (owned last by the window, from
// the target's frame on), which follow each table's own target, and without the prompt line, which
// also tells of keys that did nothing.
TTableSnapshot TableOf(const TMainForm &form) {
    TTableSnapshot s = TTableSnapshot::Of(form);
    s.Table.FPrompt = -1;
    std::fill(std::begin(s.Table.FPromptArgs), std::end(s.Table.FPromptArgs), 0);
    for (size_t i = 0; i < form.Controls.size(); ++i) {
        if (form.Controls[i] == &form.Prompt) s.Window.Controls[i].Caption.clear();
        if (form.Controls[i]->Name == "TargetMark") {
            s.Window.Controls.resize(i);
            break;
        }
    }
    return s;
}

class TableKeysTest : public HandTest {
  protected:
    TTableKeys &keys() { return app->Keys; }
    // A key is one event: the target follows and a change is a step.
    void Press(const TStroke &stroke) {
        EXPECT_TRUE(keys().Press(stroke));
        keys().Follow();
        app->Undo.Commit();
    }
    void Type(const std::u32string &text) {
        for (char32_t c : text)
            Press(Char(c));
    }
    void Follow() { keys().Follow(); }
    bool Checked(int box, int hand) { return form->FHandRadios[box][hand]->Checked(); }
};

TEST(CardKeysTest, KeysStandForCardsByTheirPlaceInLatinAndRussianLayouts) {
    struct Case {
        char32_t key;
        int code;
    };
    const Case cases[] = {
        {U'a', cdAce},   {U'A', cdAce},    {U'1', cdAce},   {U'k', cdKing},   {U'K', cdKing},
        {U'q', cdQueen}, {U'j', cdJack},   {U't', cdTen},   {U'0', cdTen},    {U'2', 2},
        {U'9', 9},       {U'*', cdJoker},  {U'x', cdJoker}, {U'ф', cdAce},    {U'Ф', cdAce},
        {U'л', cdKing},  {U'Л', cdKing},   {U'й', cdQueen}, {U'о', cdJack},   {U'е', cdTen},
        {U'ч', cdJoker}, {U'к', 0},        {U'b', 0},       {U's', 0},        {U'n', 0},
        {U' ', 0},       {U'ы', 0},        {U'я', 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(CardCodeForKey(c.key), c.code);
    }
    EXPECT_EQ(LatinKeyOf(U'ы'), U'S');
    EXPECT_EQ(LatinKeyOf(U'т'), U'N');
    EXPECT_EQ(LatinKeyOf(U'Я'), U'Z');
    EXPECT_EQ(LatinKeyOf(U'в'), U'D');
}

TEST_F(TableKeysTest, TargetStartsOnTheDealerMovesToTheFirstBoxAndOnlyRestsWhereACardCanGo) {
    Follow();
    EXPECT_EQ(keys().TargetBox(), 0);
    EXPECT_TRUE(keys().Mark.Visible);
    // Before the up card only the dealer takes a card: the arrows and jumps have nowhere to go.
    Press(Special(TKey::Right));
    Press(Char(U'3', true));
    EXPECT_EQ(keys().TargetBox(), 0);

    Type(U"6");
    EXPECT_EQ(form->FDealer[1], 6);
    EXPECT_EQ(keys().TargetBox(), 1);
    Press(Special(TKey::Left)); // the dealer is closed until a box has a card: round to box 5
    EXPECT_EQ(keys().TargetBox(), 5);
    Press(Char(U'2', true));
    EXPECT_EQ(keys().TargetBox(), 2);
    Type(U"tk");
    EXPECT_EQ(Hand(2, 1)[1], cdTen);
    EXPECT_EQ(Hand(2, 1)[2], cdKing);
    EXPECT_EQ(keys().TargetBox(), 2); // stays where the user put it
    Type(U"5");                        // 25: the box is closed, the target moves on
    EXPECT_NE(keys().TargetBox(), 2);
    Press(Char(U'd', true));
    EXPECT_EQ(keys().TargetBox(), 0);
    Type(U"t"); // dealer 16
    Type(U"5"); // dealer 21: the deal is over and no place takes a card
    EXPECT_TRUE(DealEnded());
    EXPECT_FALSE(keys().Mark.Visible);
    Press(Char(U'n')); // the next deal: back to the dealer
    EXPECT_EQ(form->FDealer[1], cdEmpty);
    EXPECT_EQ(keys().TargetBox(), 0);
    EXPECT_TRUE(keys().Mark.Visible);
}

TEST_F(TableKeysTest, MarkColourReadsOnEveryTableColour) {
    for (TColor background : TColorGrid::Palette) {
        form->Color = background;
        Follow();
        EXPECT_GE(ContrastRatio(keys().Mark.PenColor, background), 3.0) << background;
    }
}

TEST_F(TableKeysTest, SplitKeyAndHandKeysPlayBothHandsOfASplitBox) {
    Type(U"6");
    Type(U"88");
    Press(Char(U's'));
    EXPECT_EQ(Hand(1, 2)[1], 8);
    EXPECT_TRUE(Checked(1, 1));
    Type(U"3");
    EXPECT_EQ(Hand(1, 1)[2], 3);
    Press(Special(TKey::Down)); // hand 2 is the row below hand 1
    EXPECT_TRUE(Checked(1, 2));
    EXPECT_EQ(keys().TargetHand(), 2);
    EXPECT_TRUE(keys().HandMark.Visible);
    Type(U"8");
    Press(Char(U's')); // hand 2 is 8-8 again: split into hand 3
    EXPECT_EQ(Hand(1, 3)[1], 8);
    Press(Special(TKey::Up)); // from hand 2 up to hand 1
    EXPECT_TRUE(Checked(1, 1));
    Press(Special(TKey::Up)); // and up again to hand 3 in the top row
    EXPECT_TRUE(Checked(1, 3));
    Type(U"k");
    EXPECT_EQ(Hand(1, 3)[2], cdKing);
}

// The usual order at a table: box 1 splits and plays both hands, then box 2 splits its pair.
TEST_F(TableKeysTest, NextBoxSplitsAfterTheSecondHandOfTheFirstWasPlayed) {
    Type(U"6");
    Type(U"88");
    Press(Special(TKey::Right));
    Type(U"22");
    Press(Special(TKey::Left));
    Press(Char(U's'));
    Type(U"t");
    Press(Special(TKey::Down));
    Type(U"9");
    ASSERT_EQ(form->FCurHand, 2);
    Press(Special(TKey::Right));
    Press(Char(U's'));
    EXPECT_EQ(Hand(2, 2)[1], 2);
    EXPECT_EQ(Hand(2, 1)[2], 0);
    EXPECT_TRUE(Checked(2, 1));
}

// The keys and the Add buttons with the picker are one path: the same deals give the same table
// in every field, text and flag, refusals included.
TEST_F(TableKeysTest, KeysGiveTheTableThatButtonsAndPickerGive) {
    ScriptedHost otherHost;
    TBlackJackApp buttons(otherHost);
    TMainForm &other = buttons.MainForm;
    other.FormShow();
    for (TMainForm *f : {form, &other}) {
        f->FJoker = true;
        f->FDecks = 1; // a small shoe, so ranks run out and are refused
        f->ResetShoe();
    }
    const char32_t ranks[] = U"a23456789tjqk*";
    std::mt19937 rng(8);
    int refused = 0, splits = 0, entered = 0;
    for (int step = 0; step < 1500; ++step) {
        Follow();
        buttons.Keys.Follow();
        ASSERT_TRUE(TableOf(*form) == TableOf(other)) << "step " << step;
        ASSERT_EQ(host.messages, otherHost.messages);
        if (form->FShoe[1] + form->FShoe[2] + form->FShoe[10] < 8 || form->FCardsSeen > 45) {
            for (auto *h : {&host, &otherHost})
                h->answers.push_back(true);
            form->NewShuffleClick(&form->N4);
            other.NewShuffleClick(&other.N4);
            continue;
        }
        const int box = keys().TargetBox(), handNo = keys().TargetHand();
        const int roll = static_cast<int>(rng() % 100);
        if (!keys().Mark.Visible || roll < 4) {
            host.answers.push_back(true);
            otherHost.answers.push_back(true);
            Press(Char(U'n'));
            other.Next.Click();
        } else if (roll < 12) {
            Press(Special(roll % 2 ? TKey::Right : TKey::Left));
        } else if (roll < 18) {
            Press(Special(roll % 2 ? TKey::Up : TKey::Down));
            if (keys().TargetBox() == box && keys().TargetHand() != handNo && box != 0)
                other.FHandRadios[box][keys().TargetHand()]->Click();
        } else if (box != 0 && form->FSplitButtons[box]->Enabled && roll < 70) {
            const bool wasSplit = form->FHands[box][2][1] != cdEmpty;
            const int handsBefore = (form->FHands[box][2][1] != 0) + (form->FHands[box][3][1] != 0);
            Press(Char(U's'));
            if (wasSplit) other.FHandRadios[box][handNo]->Click();
            other.FSplitButtons[box]->Click();
            splits += ((form->FHands[box][2][1] != 0) + (form->FHands[box][3][1] != 0)) > handsBefore;
        } else {
            const char32_t key = ranks[rng() % 14];
            const int seen = form->FCardsSeen;
            const size_t messages = host.messages.size();
            Press(Char(key));
            if (box != 0 && other.FHands[box][2][1] != cdEmpty) other.FHandRadios[box][handNo]->Click();
            TImage &picture = buttons.AddForm1.ImageFor(CardCodeForKey(key));
            otherHost.modalActions.push_back([&picture](TForm &) {
                if (picture.Visible && picture.OnClick) picture.OnClick(&picture);
            });
            (box == 0 ? other.AddD : *other.FAddButtons[box]).Click();
            entered += form->FCardsSeen > seen;
            refused += host.messages.size() > messages;
        }
    }
    // The walk went where it should: cards, refusals and splits all happened.
    EXPECT_GT(entered, 500);
    EXPECT_GT(refused, 5);
    EXPECT_GT(splits, 5);
}

void ListItems(const std::vector<TMenuItem *> &items, std::vector<const TMenuItem *> &out) {
    for (const TMenuItem *item : items) {
        out.push_back(item);
        ListItems(item->Items, out);
    }
}

// The table as the undo history keeps it: everything but the prompt's flashing and the check marks
// of the settings of entry, which are no step.
TTableSnapshot KeptTable(const TMainForm &form) {
    TTableSnapshot s = TableOf(form);
    s.Table.FFlashTicks = 0;
    s.TimerEnabled = false;
    for (size_t i = 0; i < s.Window.Controls.size(); ++i)
        if (form.Controls[i] == &form.Prompt) s.Window.Controls[i].Font.Color = 0;
    std::vector<const TMenuItem *> items;
    ListItems(form.Menu, items);
    for (size_t i = 0; i < items.size() && i < s.Window.Menu.size(); ++i)
        if (items[i] == &form.DealingOrderItem || items[i]->Name.rfind("InPlay", 0) == 0)
            s.Window.Menu[i].Checked = false;
    return s;
}

// Random play of every kind of step, in both orders of entry; then undo and redo walk back and
// forth over the steps and give each table exactly, also after the game was kept and taken back
// at a restart.
TEST_F(TableKeysTest, UndoAndRedoGiveEveryEarlierTableExactlyAcrossARestart) {
    std::mt19937 rng(5);
    const char32_t ranks[] = U"a23456789tjqk";
    app->AfterEvent(); // the table as it starts is the first one
    std::vector<TTableSnapshot> tables{KeptTable(*form)};
    for (int action = 0; action < 160; ++action) {
        if (action == 80) Press(Char(U'z', true)), Press(Char(U'y', true)); // nothing lost by a round trip
        const int roll = static_cast<int>(rng() % 100);
        const size_t steps = app->Undo.UndoSteps();
        if (roll < 55) {
            Press({TKey::Char, ranks[rng() % 13], false, roll % 9 == 0});
        } else if (roll < 62) {
            Press(Char(U's'));
        } else if (roll < 70) {
            Press(Special(TKey::Right)); // a stand in dealing order, a move box by box
        } else if (roll < 76) {
            Press(Special(roll % 2 ? TKey::Up : TKey::Down));
        } else if (roll < 80) {
            host.answers.push_back(true);
            Press(Char(U'n'));
        } else if (roll < 83) {
            form->DealingOrderItem.Click();
            app->AfterEvent();
        } else if (roll < 86 && form->FDealer[1] != cdEmpty) {
            // A card of the dealer's row changed in the edit window.
            host.modalActions.push_back([this](TForm &) {
                QueuePick(4);
                app->EditForm.FSlotImages[1]->OnClick(app->EditForm.FSlotImages[1]);
            });
            form->FDealerImages[1]->OnDblClick(form->FDealerImages[1]);
            app->AfterEvent();
        } else if (roll < 88) {
            host.answers.push_back(true);
            form->NewShuffle.Click(); // a whole shoe thrown away is a step too
            app->AfterEvent();
        } else {
            Press(Special(TKey::Left));
        }
        host.modalActions.clear();
        host.answers.clear();
        if (app->Undo.UndoSteps() > steps) tables.push_back(KeptTable(*form));
        else ASSERT_TRUE(KeptTable(*form) == tables.back()) << "a change that is no step, action " << action << " roll " << roll;
    }
    ASSERT_GT(tables.size(), 60u);

    auto walkBack = [&](size_t count) {
        for (size_t u = 0; u < count; ++u) {
            tables.pop_back();
            Press(Char(U'z', true));
            ASSERT_TRUE(KeptTable(*form) == tables.back()) << "undo " << u;
        }
    };
    walkBack(15);
    // Redo goes forward again, and undo back, to the same tables.
    const TTableSnapshot back = KeptTable(*form);
    for (int r = 0; r < 5; ++r)
        Press(Char(U'y', true));
    for (int u = 0; u < 5; ++u)
        Press(Char(U'z', true));
    ASSERT_TRUE(KeptTable(*form) == back);

    // The history is kept with the table: a restart goes on taking steps back.
    app->Store.Keep();
    app->Store.Flush();
    host.answers.push_back(true);
    Start();
    ASSERT_TRUE(KeptTable(*form) == tables.back());
    walkBack(tables.size() - 1);
    Press(Char(U'z', true));
    EXPECT_TRUE(KeptTable(*form) == tables.back());
    EXPECT_EQ(form->Prompt.Caption, "Nothing to undo");
}

// A split, a change in the edit window, the next deal and a new shoe are each one step, taken back
// and done again one at a time.
TEST_F(TableKeysTest, UndoTakesBackSplitsEditsTheNextDealAndANewShoe) {
    form->FLang = 1;
    Press(Char(U'z', true));
    EXPECT_EQ(form->Prompt.Caption, "Nothing to undo");

    Type(U"6");
    Type(U"88");
    Press(Char(U's'));
    Type(U"3");
    Press(Char(U'z', true)); // the 3 goes back to the shoe
    EXPECT_EQ(Hand(1, 1)[2], 0);
    Press(Char(U'z', true)); // and the split is undone
    EXPECT_EQ(Hand(1, 2)[1], 0);
    EXPECT_EQ(Hand(1, 1)[2], 8);
    EXPECT_TRUE(form->FSplitButtons[1]->Enabled);
    EXPECT_EQ(form->Prompt.Caption, "Undone (Ctrl+Y does it again)");
    Press(Char(U'y', true));
    EXPECT_EQ(Hand(1, 2)[1], 8);

    // Two changes in one opening of the edit window are two steps.
    host.modalActions.push_back([this](TForm &) {
        QueuePick(7);
        app->EditForm.FSlotImages[1]->OnClick(app->EditForm.FSlotImages[1]);
        QueuePick(9);
        app->EditForm.FSlotImages[1]->OnClick(app->EditForm.FSlotImages[1]);
    });
    form->FImages[1][1][1]->OnDblClick(form->FImages[1][1][1]);
    app->AfterEvent();
    ASSERT_EQ(Hand(1, 1)[1], 9);
    Press(Char(U'z', true));
    EXPECT_EQ(Hand(1, 1)[1], 7);
    Press(Char(U'z', true));
    EXPECT_EQ(Hand(1, 1)[1], 8);

    const int seen = form->FCardsSeen;
    host.answers.push_back(true);
    form->NewShuffle.Click();
    app->AfterEvent();
    ASSERT_EQ(form->FCardsSeen, 0);
    Press(Char(U'z', true)); // the shoe thrown away comes back whole
    EXPECT_EQ(form->FCardsSeen, seen);
    EXPECT_EQ(Hand(1, 2)[1], 8);
    EXPECT_EQ(form->FDealer[1], 6);
}

// Alt+A, D, 1 after the first hand of a split box was finished and the second selected: the menu
// item opens with the button, so the card goes to box 1 and not to the box of the next key.
TEST_F(TableKeysTest, SelectingASplitHandOpensItsAddCardMenuItem) {
    Deal(0, {6});
    Deal(1, {8, 8});
    ClickSplit(1);
    Deal(1, {cdKing, 3}); // 21: hand 1 is over
    ASSERT_TRUE(Closed(1, 1));
    ClickHand(1, 2);
    EXPECT_TRUE(form->FAddItems[1]->Enabled);
    QueuePick(5);
    form->N110.Click();
    EXPECT_EQ(Hand(1, 2)[2], 5);
}

// A card taken from box 2 in the edit window refreshes box 1 on its selected hand 2, which stays
// open, rather than on its finished hand 1.
TEST_F(TableKeysTest, RemovingACardElsewhereLeavesTheSelectedHandOfASplitBoxOpen) {
    Deal(0, {6});
    Deal(1, {8, 8});
    ClickSplit(1);
    Deal(1, {cdKing, 3});
    ClickHand(1, 2);
    Deal(2, {5, 7});
    host.modalActions.push_back([this](TForm &) {
        host.answers.push_back(true);
        app->EditForm.FSlotImages[2]->OnContextPopup(app->EditForm.FSlotImages[2]);
    });
    form->FImages[2][1][1]->OnDblClick(form->FImages[2][1][1]);
    ASSERT_EQ(Hand(2, 1)[2], 0);
    EXPECT_TRUE(form->FAddButtons[1]->Enabled);
    EXPECT_TRUE(form->FAddItems[1]->Enabled);
    EXPECT_TRUE(Checked(1, 2));
    EXPECT_EQ(Scope(1).Caption, "8");
    Enter(1, 2); // and the next card for box 1 goes to that hand, not to the finished one

    EXPECT_EQ(Hand(1, 2)[2], 2);
}

} // namespace

namespace {

// Three deals as they come at a table, entered from the keyboard alone: one key per card plus a
// key for each change of target the program cannot guess (the split key and the hand switch
// included), and the cards land where they were dealt.
TEST_F(TableKeysTest, DealsAtTheTableTakeOneKeyPerCardAndAKeyPerChangeOfTarget) {
    struct Deal {
        std::vector<TStroke> keys;
        int cards;
        int changes;
    };
    const TStroke right = Special(TKey::Right), down = Special(TKey::Down), dealer = Char(U'd', true);
    const Deal deals[] = {
        // Up card 6; box 1 ten, seven; box 2 nine, nine; dealer ten, five.
        {{Char(U'6'), Char(U't'), Char(U'7'), right, Char(U'9'), Char(U'9'), dealer, Char(U't'), Char(U'5')}, 7, 2},
        // Up card 7; box 1 eights split, hand 1 three and ten (21), hand 2 nine; box 2 five, six, ten;
        // dealer ten.
        {{Char(U'7'), Char(U'8'), Char(U'8'), Char(U's'), Char(U'3'), Char(U't'), Char(U'9'), right, Char(U'5'),
          Char(U'6'), Char(U't'), dealer, Char(U't')},
         10, 3},
        // Up card ten; box 1 blackjack; box 2 eights split, hand 1 two, hand 2 three and nine; box 3
        // five, seven, four; dealer seven.
        {{Char(U't'), Char(U'a'), Char(U'k'), Char(U'8'), Char(U'8'), Char(U's'), Char(U'2'), down, Char(U'3'),
          Char(U'9'), right, Char(U'5'), Char(U'7'), Char(U'4'), dealer, Char(U'7')},
         12, 4},
    };
    Follow();
    for (const Deal &deal : deals) {
        const int seen = form->FCardsSeen;
        for (const TStroke &key : deal.keys)
            Press(key);
        EXPECT_EQ(form->FCardsSeen - seen, deal.cards);
        EXPECT_EQ(static_cast<int>(deal.keys.size()), deal.cards + deal.changes);
        EXPECT_TRUE(DealEnded());
        if (&deal == &deals[1]) {
            EXPECT_EQ(Hand(1, 1)[3], cdTen);
            EXPECT_EQ(Hand(1, 2)[2], 9);
            EXPECT_EQ(Hand(2, 1)[3], cdTen);
        }
        if (&deal == &deals[2]) {
            EXPECT_EQ(Hand(2, 1)[2], 2);
            EXPECT_EQ(Hand(2, 2)[3], 9);
            EXPECT_EQ(Hand(3, 1)[3], 4);
            EXPECT_EQ(form->FDealer[2], 7);
        }
        Press(Char(U'n'));
    }
}

} // namespace
