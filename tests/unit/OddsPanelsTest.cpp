// SPDX-License-Identifier: GPL-3.0-or-later
// The odds window's panels on their own, without a table or the engine: the rules panel changes
// the rules only on a click and says so once, the round panel shows each value as far as it is
// known, and the chart is drawn again only when what it shows changed.
#include "exact/panels/ChartPanel.h"
#include "exact/panels/OddsFormat.h"
#include "exact/panels/RoundPanel.h"
#include "exact/panels/RulesPanel.h"

#include <gtest/gtest.h>

namespace {

class RulesPanelTest : public ::testing::Test {
  protected:
    TForm window{"Window"};
    TTableRules rules;
    TRulesPanel panel{rules};
    int changed = 0, counted = 0;

    void SetUp() override {
        panel.PlaceLine(window);
        panel.PlaceBox(window);
        panel.OnRulesChanged = [this] { ++changed; };
        panel.OnCountChanged = [this] { ++counted; };
        panel.Show({}, {}, 1);
    }
};

TEST_F(RulesPanelTest, SettingThePanelFromTheRulesIsNoClick) {
    // Every box and the number of hands set at once from the rules: were one of them taken for a
    // click, the rules would be read back from a panel set only half way.
    rules.HitSoft17 = rules.SixToFive = rules.HoleCard = true;
    rules.DoubleAfterSplit = !rules.DoubleAfterSplit;
    rules.MaxHands = 2;
    const TTableRules wanted = rules;
    panel.Show({}, {}, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(rules, wanted);
    EXPECT_TRUE(panel.HitSoft17Box.Checked());
    EXPECT_TRUE(panel.HoleCardBox.Checked());
    EXPECT_TRUE(panel.Hands[0].Checked());
    EXPECT_FALSE(panel.Hands[2].Checked());
}

TEST_F(RulesPanelTest, AClickChangesTheRulesAndSaysSoOnce) {
    panel.SixToFiveBox.Click();
    EXPECT_TRUE(rules.SixToFive);
    EXPECT_EQ(changed, 1);
    panel.Hands[1].Click();
    EXPECT_EQ(rules.MaxHands, 3);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(counted, 0);

    // The count button: the next system, and the player's own tags skipped while they are the
    // standard ones.
    const count::TSystem before = rules.Count.System;
    panel.CountButton.Click();
    EXPECT_NE(rules.Count.System, before);
    EXPECT_EQ(counted, 1);
    for (int i = 0; i < count::kSystems; ++i) {
        panel.CountButton.Click();
        EXPECT_NE(rules.Count.System, count::TSystem::Custom);
    }
    EXPECT_EQ(changed, 2);
}

TEST_F(RulesPanelTest, TheSurrendersRuleShowsOnlyWhereItApplies) {
    const struct {
        bool surrender, holeCard, shown;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        rules.HoleCard = c.holeCard;
        TDialogRules dialog;
        dialog.Surrender = c.surrender;
        panel.Show(dialog, {}, 1);
        EXPECT_EQ(panel.KeepsHalfBox.Visible, c.shown) << c.surrender << c.holeCard;
        panel.ShowLine(dialog, 1);
        EXPECT_EQ(panel.RulesLine.Caption.find("surrendered hand") != std::string::npos, c.shown)
            << panel.RulesLine.Caption;
    }
}

TEST_F(RulesPanelTest, TheCountsFiguresAsFarAsTheyAreKnown) {
    const auto both = std::make_pair(0.97, 0.76);
    const struct {
        TCountFigures figures;
        int lang;
        const char *line;
    } cases[] = {
        {{both, false, std::nullopt, std::nullopt}, 1, "bets 0.970, insurance 0.760"},
        {{std::nullopt, true, std::nullopt, std::nullopt}, 0, "считается..."},
        {{}, 1, ""},
        // The count's estimate of the next round, and the exact value beside it once known.
        {{both, false, 0.0052, std::nullopt}, 1, "bets 0.970, insurance 0.760\ncount says +0.52%"},
        {{both, false, 0.0052, -0.0036}, 1, "bets 0.970, insurance 0.760\ncount says +0.52%, exact -0.36%"},
        {{both, false, -0.0101, 0.0}, 0, "ставки 0.970, страховка 0.760\nпо счёту -1.01%, точно +0.00%"},
    };
    for (const auto &c : cases) {
        panel.ShowCount(c.figures, c.lang);
        EXPECT_EQ(panel.CountLine.Caption, c.line);
    }
}

// A value known, known to be none, or still on its way; the bet follows the round's.
TEST(RoundPanel, ShowsEachValueAsFarAsItIsKnown) {
    TRoundInput input;
    input.shoe[10] = 5;
    TPendingValue computing, none, known;
    for (TPendingValue *value : {&computing, &none, &known})
        value->Want(input);
    none.Done(input, std::nullopt);
    known.Done(input, odds::RoundOdds{0.0123, 1.3});
    odds::BetLimits limits;
    limits.bankroll = 10000;
    limits.minimum = 10;
    limits.maximum = 500;

    TRoundPanel panel;
    const struct {
        const TPendingValue &round;
        std::string roundLine, betStart;
        bool suggestion;
    } cases[] = {
        {computing, "Next round: computing...", "Bet: computing...", false},
        {none, "Next round: too few cards in the shoe", "Bet: too few cards in the shoe", false},
        {known, "Next round: +1.23%", "Bet: ", true},
    };
    for (const auto &c : cases) {
        panel.Show(c.round, known, 6, limits, 1);
        EXPECT_EQ(panel.RoundLine.Caption, c.roundLine);
        EXPECT_EQ(panel.TopLine.Caption, "Off the top (decks: 6): +1.23%");
        EXPECT_EQ(panel.BetLine.Caption.rfind(c.betStart, 0), 0u) << panel.BetLine.Caption;
        EXPECT_EQ(panel.Suggestion().has_value(), c.suggestion);
        EXPECT_EQ(panel.BetDetail.Visible, c.suggestion);
        if (c.suggestion) {
            EXPECT_EQ(panel.Suggestion()->bet, odds::SuggestBet(0.0123, 1.3, limits).bet);
        }
    }
    panel.Show(known, known, 6, std::nullopt, 1);
    EXPECT_EQ(panel.BetLine.Caption, "Bet: set the bankroll (Bet...)");
    EXPECT_FALSE(panel.Suggestion().has_value());
}

TEST(ChartPanel, DrawnAgainOnlyWhenWhatItShowsChanged) {
    TChartPanel panel;
    TShoeHistory history;
    TPendingValue top;
    odds::Counts shoe{};
    shoe[10] = 12;
    shoe[5] = 4;
    panel.ShowPage(history, true, 1);
    EXPECT_TRUE(panel.ChartEmpty.Visible);
    EXPECT_FALSE(panel.ExportButton.Enabled);
    panel.ShowPage(history, false, 1);
    EXPECT_FALSE(panel.ChartEmpty.Visible);
    EXPECT_FALSE(panel.Chart.Visible);

    panel.ShowChart(history, top, 1, clWhite, clNavy, 1);
    const int first = panel.Chart.Revision;
    panel.ShowChart(history, top, 1, clWhite, clNavy, 1);
    EXPECT_EQ(panel.Chart.Revision, first);

    history.DealEnded(4, 2, 3, shoe, {});
    panel.ShowChart(history, top, 1, clWhite, clNavy, 1);
    EXPECT_EQ(panel.Chart.Revision, first + 1);
    ASSERT_EQ(panel.Chart.Series.size(), 2u);
    EXPECT_TRUE(panel.Chart.Series[0].Points.empty()); // the edge is not known yet
    ASSERT_EQ(panel.Chart.Series[1].Points.size(), 1u);
    EXPECT_EQ(panel.Chart.Series[1].Points[0].Y, 3);
    panel.ShowPage(history, true, 1);
    EXPECT_FALSE(panel.ChartEmpty.Visible);
    EXPECT_TRUE(panel.ExportButton.Enabled);

    // The edge off the top, once known, is a line across the whole shoe.
    TRoundInput input;
    top.Want(input);
    top.Done(input, odds::RoundOdds{-0.005, 1});
    panel.ShowChart(history, top, 1, clWhite, clNavy, 1);
    EXPECT_EQ(panel.Chart.Revision, first + 2);
    ASSERT_EQ(panel.Chart.Series.size(), 3u);
    EXPECT_EQ(panel.Chart.Series[2].Points.size(), 2u);
    EXPECT_DOUBLE_EQ(panel.Chart.Series[2].Points[1].Y, -0.5);
    EXPECT_EQ(panel.Chart.Series[2].Points[1].X, 52);
    // A language changes the titles: drawn again.
    panel.ShowChart(history, top, 1, clWhite, clNavy, 0);
    EXPECT_EQ(panel.Chart.Revision, first + 3);
}

} // namespace
