// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableFixture.h"
#include "state/TableModel.h"

namespace {

constexpr const char *kGood = "Attantion! Composition is good!!!";
constexpr const char *kBad = "Attantion! Composition is bad!!!";

class CountTest : public TableTest {
  protected:
    // Refreshes the counter panel for a given count and returns the prompt it leaves.
    std::string Refresh(int decks, int runCount, int cardsSeen) {
        form->FDecks = decks;
        form->FRunCount = runCount;
        form->FCardsSeen = cardsSeen;
        form->FPrompt = -1; // the prompt says nothing until a warning does
        form->ShowShoeStats();
        return form->Prompt.Caption.empty() ? "none" : form->Prompt.Caption;
    }
};

TEST_F(CountTest, FreshSixDeckShoeOnTheGrid) {
    EXPECT_EQ(form->SG.Cells(0, 1), "   A");
    EXPECT_EQ(form->SG.Cells(0, 2), "10,J,D,K");
    EXPECT_EQ(form->SG.Cells(0, 3), "   9");
    EXPECT_EQ(form->SG.Cells(0, 10), "   2");
    EXPECT_EQ(form->SG.Cells(1, 1), "   24");
    EXPECT_EQ(form->SG.Cells(2, 1), "   0");
    EXPECT_EQ(form->SG.Cells(1, 2), "   96");
    EXPECT_EQ(form->SG.Cells(2, 2), "   0");
    for (int r = 3; r <= 10; ++r) {
        EXPECT_EQ(form->SG.Cells(1, r), "   24");
        EXPECT_EQ(form->SG.Cells(2, r), "   0");
    }
    EXPECT_EQ(form->MainS.Caption, "0");
    EXPECT_EQ(form->RealS.Caption, "0");
    EXPECT_EQ(form->TrackBar1.Position(), 0);
    EXPECT_EQ(form->Prompt.Caption, "Add dealer's card");
}

TEST_F(CountTest, HiLoWeightsOfEveryCard) {
    const std::pair<int, int> cases[] = {{1, -1}, {2, 1},  {3, 1},  {4, 1},  {5, 1},   {6, 1},  {7, 0},
                                         {8, 0},  {9, 0},  {10, -1}, {12, -1}, {13, -1}, {14, -1}, {100, 0}};
    for (const auto &[code, weight] : cases) {
        TTableState table = *form;
        table::TakeCard(table, code);
        EXPECT_EQ(table.FRunCount - form->FRunCount, weight) << code;
        EXPECT_EQ(table.FCardsSeen, form->FCardsSeen + 1) << code;
        // Back in the shoe, the card takes its weight and its place with it; it stays seen.
        table::PutBack(table, code);
        --table.FCardsSeen;
        EXPECT_EQ(table, static_cast<const TTableState &>(*form)) << code;
    }
}

// The picker closed without a card: the entry ends there, and neither the count nor the panel moves.
TEST_F(CountTest, NoCardLeavesEverythingUntouched) {
    form->FRunCount = 3;
    form->MainS.Caption = "stale";
    form->BeginEntry(1);
    form->FinishEntry();
    EXPECT_EQ(form->FRunCount, 3);
    EXPECT_EQ(form->FCardsSeen, 0);
    EXPECT_EQ(form->MainS.Caption, "stale");
}

TEST_F(CountTest, EnteredCardsMoveOnTheGridAndTheGauge) {
    Enter(0, 5);
    Enter(1, 14);
    Enter(1, cdJoker);
    EXPECT_EQ(form->SG.Cells(1, 7), "   23"); // fives
    EXPECT_EQ(form->SG.Cells(2, 7), "   1");
    EXPECT_EQ(form->SG.Cells(1, 2), "   95");
    EXPECT_EQ(form->SG.Cells(2, 2), "   1");
    EXPECT_EQ(form->MainS.Caption, "0");
    EXPECT_EQ(form->FCardsSeen, 3);
}

TEST_F(CountTest, GaugeClampsWhileTheLabelShowsTheFullCount) {
    Refresh(6, 13, 20);
    EXPECT_EQ(form->MainS.Caption, "13");
    EXPECT_EQ(form->TrackBar1.Position(), 10);
    Refresh(6, -14, 20);
    EXPECT_EQ(form->MainS.Caption, "-14");
    EXPECT_EQ(form->TrackBar1.Position(), -10);
    EXPECT_EQ(form->TrackBar2.Position(), 0);
}

TEST_F(CountTest, TrueCountAndWarningsOfTheWorkedCases) {
    struct Case {
        int decks, runCount, cardsSeen;
        const char *trueCount;
        const char *prompt;
    };
    const Case cases[] = {
        {1, 2, 10, "2", kGood},     // band 0, Q = 2
        {2, -2, 60, "-2", kBad},    // band 1 warns from Q = -1
        {3, -5, 120, "-5", "none"}, // band 2 needs Q <= -3
        {2, -3, 10, "-1", "none"},  // truncation toward zero: Q = -1
        {1, 1, 60, "0", "none"},    // one deck in band 1: no divisor left
        {6, 0, 0, "0", "none"},     // nothing seen yet
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Refresh(c.decks, c.runCount, c.cardsSeen), c.prompt) << c.decks << " " << c.runCount;
        EXPECT_EQ(form->RealS.Caption, c.trueCount) << c.decks << " " << c.runCount;
    }
}

TEST_F(CountTest, ThresholdsOfEveryBand) {
    // Nine decks keep every band's divisor above 0; the run count is Q decks' worth.
    for (int band = 0; band <= 8; ++band) {
        const int goodAt = band + 2;
        const int badAt = band == 0 ? -2 : (band == 1 ? -1 : -(band + 1));
        for (int seen : {52 * band + 1, 52 * band + 52}) {
            SCOPED_TRACE("band " + std::to_string(band) + ", seen " + std::to_string(seen));
            EXPECT_EQ(Refresh(9, 9 * goodAt, seen), kGood);
            EXPECT_EQ(Refresh(9, 9 * goodAt - 1, seen), "none");
            EXPECT_EQ(Refresh(9, 9 * badAt, seen), kBad);
            EXPECT_EQ(Refresh(9, 9 * badAt + 1, seen), "none");
        }
    }
}

TEST_F(CountTest, BeyondNineDecksSeenTheTrueCountStops) {
    Refresh(9, 18, 468);
    EXPECT_EQ(form->RealS.Caption, "18");
    EXPECT_EQ(Refresh(9, 40, 469), "none");
    EXPECT_EQ(form->RealS.Caption, "18");
    EXPECT_EQ(form->MainS.Caption, "40");
}

TEST_F(CountTest, ZeroDecksIsNeverDividedBy) {
    EXPECT_EQ(Refresh(0, 5, 10), "none");
    EXPECT_EQ(form->RealS.Caption, "0");
    EXPECT_EQ(form->MainS.Caption, "5");
}

TEST_F(CountTest, WarningsFollowTheLanguage) {
    form->FLang = 0;
    EXPECT_EQ(Refresh(1, 2, 10), "ВНИМАНИЕ! Сложилась БЛАГОПРИЯТНАЯ композиция колоды!!!");
    EXPECT_EQ(Refresh(1, -2, 10), "ВНИМАНИЕ! Колода не благоприятная! Большое количество мелких карт!");
}

TEST_F(CountTest, EntryPromptAndWarningShareOneFlash) {
    UseDecks(1);
    for (int i = 0; i < 10; ++i) form->Timer.OnTimer(&form->Timer);
    ASSERT_FALSE(form->Timer.Enabled);
    Enter(0, 2);
    Enter(1, 3); // running count 2 on one deck: the warning replaces the entry prompt
    EXPECT_EQ(form->Prompt.Caption, kGood);
    EXPECT_EQ(form->Prompt.Font.Color, clRed);
    EXPECT_EQ(form->FFlashTicks, 0);
}

} // namespace
