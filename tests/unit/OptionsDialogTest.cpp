// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTableFixture.h"

namespace {

using Btn = TUpDown::TButtonKind;

// Opens Options > Preferences and runs the action inside the dialog; the action closes it.
class PreferencesTest : public FileTableTest {
  protected:
    // The action is queued before N10 is clicked because the dialog runs inside that click. An
    // action that has not asked for the close itself gets an OK click, so checks placed after this
    // call see the table as the closing left it. The lambda holds its own copy of the action.
    void Preferences(std::function<void(TOptionsForm &)> action) {
        host.modalActions.push_back([this, action](TForm &) {
            action(Options());
            if (!Options().CloseRequested) Options().BitBtn1.Click();
        });
        form->N10.Click();
    }
};

// One dialog goes through both languages, English first, so the Russian pass also proves that
// earlier texts are replaced. The spaces around the English deck label belong to the expected
// text.
TEST_F(PreferencesTest, DialogTextsFollowTheLanguage) {
    struct Texts {
        std::string caption, save, surrenderAce, anyTwo, flash, colours, decks;
    };
    const Texts english{"Options",      "Save",          "Surrender on Ace", "On any 2 cards",
                        "Flash prompt", "Color setting", " Shoe number - "};
    const Texts russian{"Настройки",          "Сохранить",        "Surrender на тузе", "На любых 2-х картах",
                        "Моргать подсказкой", "Настройка цветов", "Количество колод"};
    for (TMenuItem *language : {&form->Eng, &form->Rus}) {
        language->Click();
        Preferences([&](TOptionsForm &d) {
            const Texts &want = language == &form->Eng ? english : russian;
            EXPECT_EQ(d.Caption, want.caption);
            EXPECT_EQ(d.BitBtn3.Caption, want.save);
            EXPECT_EQ(d.CheckBox3.Caption, want.surrenderAce);
            EXPECT_EQ(d.RadioButton2.Caption, want.anyTwo);
            EXPECT_EQ(d.CheckBox2.Caption, want.flash);
            EXPECT_EQ(d.GroupBox1.Caption, want.colours);
            EXPECT_EQ(d.Label1.Caption, want.decks);
            // The rest reads the same in both languages.
            EXPECT_EQ(d.CheckBox1.Caption, "Surrender(Pass)");
            EXPECT_EQ(d.JokerCB.Caption, "Joker");
            EXPECT_EQ(d.GroupBox2.Caption, "Double");
            EXPECT_EQ(d.RadioButton1.Caption, "9,10,11");
            EXPECT_EQ(d.BitBtn1.Caption, "OK");
            EXPECT_EQ(d.BitBtn2.Caption, "Cancel");
            EXPECT_EQ(d.CColorGrid.Hint, "Настройка цветов");
        });
    }
}

// Three rules are first set against their defaults, so the ticks must come from the form's fields.
// The clicks are then checked on the form while the dialog is still open: the handlers write
// straight into the table's rules, and OK has nothing left to apply.
TEST_F(PreferencesTest, ControlsShowTheRulesInForceAndWriteThemAtOnce) {
    form->FJoker = false;
    form->FDoubleAny = true;
    form->FFlashPrompt = false;
    Preferences([&](TOptionsForm &d) {
        EXPECT_TRUE(d.CheckBox1.Checked());
        EXPECT_FALSE(d.CheckBox3.Checked());
        EXPECT_FALSE(d.JokerCB.Checked());
        EXPECT_TRUE(d.RadioButton2.Checked());
        EXPECT_FALSE(d.RadioButton1.Checked());
        EXPECT_FALSE(d.CheckBox2.Checked());

        d.JokerCB.Click();
        EXPECT_TRUE(form->FJoker);
        d.RadioButton1.Click();
        EXPECT_FALSE(form->FDoubleAny);
        EXPECT_FALSE(d.RadioButton2.Checked());
        d.CheckBox2.Click();
        EXPECT_TRUE(form->FFlashPrompt);
        d.CheckBox3.Click();
        EXPECT_TRUE(form->FSurrenderAce);
        d.BitBtn2.Click(); // Cancel undoes nothing
    });
    EXPECT_TRUE(form->FJoker);
    EXPECT_FALSE(form->FDoubleAny);
    EXPECT_TRUE(form->FFlashPrompt);
    EXPECT_TRUE(form->FSurrenderAce);
}

// Two things about the ace box are kept apart: its tick shows FSurrenderAce when the dialog opens,
// while its being enabled follows FSurrender. Clicking the surrender box rewrites FSurrenderAce:
// from the tick when surrender goes on, to false when it goes off.
TEST_F(PreferencesTest, SurrenderOnAceIsOfferedOnlyWithSurrender) {
    form->FSurrender = false;
    form->FSurrenderAce = true; // a file may say so; it surrenders nothing without surrender
    Preferences([&](TOptionsForm &d) {
        EXPECT_FALSE(d.CheckBox1.Checked());
        EXPECT_TRUE(d.CheckBox3.Checked());
        EXPECT_FALSE(d.CheckBox3.Enabled);
        EXPECT_TRUE(form->FSurrenderAce);

        d.CheckBox1.Click();
        EXPECT_TRUE(form->FSurrender);
        EXPECT_TRUE(d.CheckBox3.Enabled);
        EXPECT_TRUE(form->FSurrenderAce); // taken from the tick that the ace box still shows

        d.CheckBox1.Click();
        EXPECT_FALSE(form->FSurrender);
        // The rule goes off while the tick stays, and that leftover tick is what brings the rule
        // back to true at the next click on the surrender box.
        EXPECT_FALSE(form->FSurrenderAce);
        EXPECT_FALSE(d.CheckBox3.Enabled);
        EXPECT_TRUE(d.CheckBox3.Checked());
        d.CheckBox3.Click(); // disabled: takes no click
        EXPECT_TRUE(d.CheckBox3.Checked());

        d.CheckBox1.Click();
        EXPECT_TRUE(form->FSurrenderAce);
    });

    // Opening with surrender on after it was switched off by the dialog: the tick comes from the
    // rule, and the ace box is enabled again by the surrender box's handler.
    form->FSurrender = false;
    form->FSurrenderAce = false;
    Preferences([&](TOptionsForm &d) {
        EXPECT_FALSE(d.CheckBox1.Checked());
        EXPECT_FALSE(d.CheckBox3.Enabled);
    });
    form->FSurrender = true;
    Preferences([&](TOptionsForm &d) {
        EXPECT_TRUE(d.CheckBox1.Checked());
        EXPECT_TRUE(d.CheckBox3.Enabled);
        EXPECT_FALSE(d.CheckBox3.Checked());
    });
}

// Both ends stop the count instead of wrapping: five steps up from 6 would give 11 but end at 9,
// and twelve down from 9 would give -3 but end at 1. Position, edit text and FDecks must agree at
// each end.
TEST_F(PreferencesTest, UpDownStepsTheDecksBetweenOneAndNine) {
    host.answers.push_back(false); // the new shuffle offered at closing
    Preferences([&](TOptionsForm &d) {
        EXPECT_EQ(d.EditShoe.Text(), "6");
        for (int i = 0; i < 5; ++i)
            d.UpDown.Click(Btn::Next);
        EXPECT_EQ(d.UpDown.Position(), 9);
        EXPECT_EQ(d.EditShoe.Text(), "9");
        EXPECT_EQ(form->FDecks, 9);
        for (int i = 0; i < 12; ++i)
            d.UpDown.Click(Btn::Prev);
        EXPECT_EQ(d.UpDown.Position(), 1);
        EXPECT_EQ(d.EditShoe.Text(), "1");
        EXPECT_EQ(form->FDecks, 1);
    });
    // The shoe keeps its composition until a new shuffle.
    EXPECT_EQ(host.questions.size(), 1u);
    // 96 is six decks of sixteen ten-valued cards; a shoe refilled for the one deck last shown
    // would hold 16.
    EXPECT_EQ(form->FShoe[10], 96);
}

// What counts is that the decks were touched, not the number they end at: 6 to 7 and back to 6
// still asks. Yes then starts a new shoe, so the dealer's nine and the seen count are gone.
TEST_F(PreferencesTest, EditedDecksOfferANewShuffleEvenWhenSetBack) {
    Enter(0, 9);
    host.answers.push_back(true);
    Preferences([&](TOptionsForm &d) {
        d.UpDown.Click(Btn::Next);
        d.UpDown.Click(Btn::Prev);
        EXPECT_EQ(form->FDecks, 6);
    });
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text, "Reset all counts?");
    EXPECT_EQ(host.questions[0].caption, "New Shuffle");
    EXPECT_EQ(form->FDealer[1], cdEmpty);
    EXPECT_EQ(form->FCardsSeen, 0);
}

TEST_F(PreferencesTest, NewShuffleAfterTheDialogFillsTheShoeForTheNewDecks) {
    // Asked even before the first card; No keeps the old shoe with its own decks, so the true
    // count never divides one shoe's count by another's decks.
    Enter(0, 9);
    host.answers.push_back(false);
    // The step takes the decks to 5, but No puts 6 back to match the shoe that stays: six decks
    // hold 24 nines, less the dealer's one makes 23.
    Preferences([&](TOptionsForm &d) { d.UpDown.Click(Btn::Prev); });
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(form->FDecks, 6);
    EXPECT_EQ(form->FShoe[9], 23);
    EXPECT_EQ(form->FShoe[10], 96);

    host.answers.push_back(true);
    Preferences([&](TOptionsForm &d) { d.UpDown.Click(Btn::Prev); });
    EXPECT_EQ(host.questions.size(), 2u);
    // Yes keeps the 5 and refills: 5 x 4 = 20 nines, with the dealer's one back among them, 5 x 16
    // = 80 ten-valued cards, and 20 in a single ten-valued rank.
    EXPECT_EQ(form->FDecks, 5);
    EXPECT_EQ(form->FShoe[9], 20);
    EXPECT_EQ(form->FShoe[10], 80);
    EXPECT_EQ(form->FTenRanks[4], 20);
}

TEST_F(PreferencesTest, UntouchedDecksAskNothingEvenAfterAFileLoad) {
    WriteFile("three.vnk",
              "Shoe=3\r\nSurrender=1\r\nSurrenderA=0\r\nJoker=1\r\nDouble=0\r\nFlash=1\r\nlng=1\r\n"
              "BGColor=8421376-\r\nTextColor=8388608-\r\n");
    Preferences([](TOptionsForm &) {});
    host.answers.push_back(true);
    host.fileAnswers.push_back({{}, {}, {}, "three.vnk"});
    form->N16.Click();
    // The load has moved the deck control from 6 to 3 by code. That must not count as an edit, or
    // closing this dialog would ask a second question.
    Preferences([&](TOptionsForm &d) { EXPECT_EQ(d.EditShoe.Text(), "3"); });
    EXPECT_EQ(host.questions.size(), 1u); // the load question only
}

TEST_F(PreferencesTest, ClosingRefreshesTheAdviceOfEveryBoxUnderTheNewRules) {
    Enter(0, 10);
    Enter(1, 10);
    Enter(1, 6);
    Enter(3, 10);
    Enter(3, 6);
    EXPECT_EQ(form->FStepLabels[1]->Caption, "Surrender");
    EXPECT_EQ(form->FStepLabels[3]->Caption, "Surrender");
    // Box 2 has no cards, so the fresh advice in boxes 1 and 3 cannot come from working on the
    // current box alone, and FCurBox must be 2 again afterwards.
    form->FCurBox = 2;
    Preferences([](TOptionsForm &d) { d.CheckBox1.Click(); });
    EXPECT_EQ(form->FStepLabels[1]->Caption, "Take the card!");
    EXPECT_EQ(form->FStepLabels[3]->Caption, "Take the card!");
    EXPECT_EQ(form->FCurBox, 2);
    EXPECT_TRUE(host.questions.empty());
}

TEST_F(PreferencesTest, ColourGridPicksTextWithThePrimaryButtonAndBackgroundWithAnyOther) {
    Preferences([&](TOptionsForm &d) {
        EXPECT_EQ(d.CColorGrid.ForegroundIndex(), TColorGrid::NoPick);
        EXPECT_EQ(d.CColorGrid.BackgroundIndex(), TColorGrid::NoPick);

        d.CColorGrid.Pick(12, TMouseButton::Right); // blue
        EXPECT_EQ(d.Color, clBlue);
        EXPECT_EQ(form->Color, clBlue);
        EXPECT_EQ(form->SG.Color, clBlue);
        EXPECT_EQ(form->Font.Color, clNavy);
        EXPECT_EQ(d.Font.Color, clNavy);

        d.CColorGrid.Pick(11, TMouseButton::Left); // yellow
        EXPECT_EQ(d.Font.Color, clYellow);
        for (TColor c :
             {form->Font.Color, form->GroupBox4.Font.Color, form->Label1.Font.Color, form->Label2.Font.Color,
              form->Label4.Font.Color, form->Label6.Font.Color, form->SG.Font.Color})
            EXPECT_EQ(c, clYellow);

        d.CColorGrid.Pick(9, TMouseButton::Middle); // red, by a button that is not the primary one
        EXPECT_EQ(form->Color, clRed);
        EXPECT_EQ(form->Font.Color, clYellow);

        // A change re-applies both picks, so a colour set elsewhere meanwhile is replaced too.
        form->Font.Color = clWhite;
        d.CColorGrid.Pick(0, TMouseButton::Right);
        EXPECT_EQ(form->Color, clBlack);
        EXPECT_EQ(form->Font.Color, clYellow);
    });
}

// Only two of the six picks change an index: the first Left to 3 and the first Right to 3. Repeats
// are silent, Middle shares the background index with Right, and 16 and -1 lie outside 0 to 15.
TEST_F(PreferencesTest, ColourGridRaisesItsChangeOnlyOnARealChange) {
    int changes = 0;
    Options().CColorGrid.OnChange = [&](TObject *) { ++changes; };
    TColorGrid &grid = Options().CColorGrid;
    grid.Pick(3, TMouseButton::Left);
    grid.Pick(3, TMouseButton::Left);
    grid.Pick(3, TMouseButton::Right);
    grid.Pick(3, TMouseButton::Middle);
    grid.Pick(16, TMouseButton::Left); // outside the grid
    grid.Pick(-1, TMouseButton::Right);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(grid.ForegroundIndex(), 3);
    EXPECT_EQ(grid.BackgroundIndex(), 3);
    EXPECT_EQ(grid.ForegroundColor(), clOlive);
}

// Opening copies the table's colours into the dialog, and a pick overrides them only at the moment
// it is made. With nothing picked, the OK from the helper therefore leaves green and white as they
// were.
TEST_F(PreferencesTest, NothingPickedMeansOkChangesNoColourAndPicksStayForTheNextShowing) {
    form->Color = clGreen;
    form->Font.Color = clWhite;
    Preferences([&](TOptionsForm &d) {
        EXPECT_EQ(d.Color, clGreen);
        EXPECT_EQ(d.Font.Color, clWhite);
    });
    EXPECT_EQ(form->Color, clGreen);
    EXPECT_EQ(form->Font.Color, clWhite);

    Preferences([](TOptionsForm &d) { d.CColorGrid.Pick(15, TMouseButton::Right); });
    form->Color = clPurple; // e.g. from a loaded file: the grid does not follow
    // The grid still remembers index 15, yet opening does not apply it again: the dialog shows the
    // table's purple.
    Preferences([&](TOptionsForm &d) {
        EXPECT_EQ(d.CColorGrid.BackgroundIndex(), 15);
        EXPECT_EQ(d.Color, clPurple);
    });
}

} // namespace
