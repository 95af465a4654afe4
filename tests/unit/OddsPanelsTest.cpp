// SPDX-License-Identifier: GPL-3.0-or-later
// The odds window's panels on their own, without a table or the engine: the rules panel changes
// the rules only on a click and says so once, the round panel shows each value as far as it is
// known, and the chart is drawn again only when what it shows changed.
#include "exact/panels/ChartPanel.h"
#include "exact/panels/OddsFormat.h"
#include "exact/panels/RoundPanel.h"
#include "exact/panels/RulesPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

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
        panel.Show(c.round, known, 6, limits, odds::Rules{}, 1);
        EXPECT_EQ(panel.RoundLine.Caption, c.roundLine);
        EXPECT_EQ(panel.TopLine.Caption, "Off the top (decks: 6): +1.23%");
        EXPECT_EQ(panel.BetLine.Caption.rfind(c.betStart, 0), 0u) << panel.BetLine.Caption;
        EXPECT_EQ(panel.Suggestion().has_value(), c.suggestion);
        EXPECT_EQ(panel.BetDetail.Visible, c.suggestion);
        if (c.suggestion) {
            EXPECT_EQ(panel.Suggestion()->bet, odds::SuggestBet(0.0123, 1.3, limits).bet);
        }
    }
    panel.Show(known, known, 6, std::nullopt, odds::Rules{}, 1);
    EXPECT_EQ(panel.BetLine.Caption, "Bet: set the bankroll (Bet...)");
    EXPECT_FALSE(panel.Suggestion().has_value());
}

// The bet line names why there is no bet, or what bounds the bet; the deviation's factor, the bet
// and their product agree as the line shows them.
TEST(RoundPanel, TheBetLineSaysWhatBoundsTheBet) {
    odds::Rules twoHands;
    twoHands.MaxHands = 2;
    const struct {
        const char *why;
        odds::RoundOdds round;
        odds::BetLimits limits;
        odds::Rules rules;
        int lang;
        std::string line, detail;
    } cases[] = {
        {"bankroll below the minimum", {0.01, 1.3}, {50, 100, 1000, 10, 0.5}, {}, 1,
         "Bet: none, the bankroll is below the table minimum", ""},
        {"the same in Russian", {0.01, 1.3}, {50, 100, 1000, 10, 0.5}, {}, 0,
         "Ставка: нет, банк меньше минимума стола", ""},
        {"the minimum's worst round above the bankroll", {-0.01, 1.3}, {500, 100, 1000, 10, 0.5}, {}, 1,
         "Bet: none, a round at the table minimum can lose 800, more than the bankroll", ""},
        {"a certain push", {1e-17, 1e-16}, {10000, 10, 500, 5, 0.5}, {}, 1,
         "Bet: none, the round's result is all but certain: nothing to size a bet on", ""},
        {"no whole chip between the limits", {0.01, 1.3}, {10000, 12, 14, 5, 0.5}, {}, 1,
         "Bet: none, no whole number of chips lies between the table's minimum and maximum", ""},
        {"a freak shoe capped by the bankroll", {0.664, 0.1}, {1000, 10, 5000, 5, 1}, {}, 1,
         "Bet: 125, the most the bankroll can lose in one round: 1000 / 8 (Kelly x 1 = 6640)",
         "Deviation of the round: 0.316 x bet = 39.50; risk of ruin 7.3e-45% for a game at this edge"},
        {"two hands: the cap is half the bankroll", {0.664, 0.1}, {1000, 10, 5000, 5, 1}, twoHands, 1,
         "Bet: 250, the most the bankroll can lose in one round: 1000 / 4 (Kelly x 1 = 6640)",
         "Deviation of the round: 0.316 x bet = 79; risk of ruin 8.5e-22% for a game at this edge"},
        // sqrt(1.199) = 1.09499: shown as 1.095, and 1.095 x 10 is 10.95.
        {"the deviation from the factor shown", {-0.005, 1.199}, {10000, 10, 500, 5, 0.5}, {}, 1,
         "Bet: 10, the table minimum: no edge",
         "Deviation of the round: 1.095 x bet = 10.95; risk of ruin 100.00% for a game at this edge"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TRoundInput input;
        input.shoe[10] = 5;
        TPendingValue round;
        round.Want(input);
        round.Done(input, c.round);
        TRoundPanel panel;
        panel.Show(round, round, 6, c.limits, c.rules, c.lang);
        EXPECT_EQ(panel.BetLine.Caption, c.line);
        EXPECT_EQ(panel.BetDetail.Caption, c.detail);
        EXPECT_EQ(panel.BetDetail.Visible, !c.detail.empty());
        // The deviation is not exact where a split may be played, and the window says so beside it.
        EXPECT_EQ(panel.VarianceNote.Visible, !c.detail.empty());
        EXPECT_NE(panel.VarianceNote.Caption.find(c.lang == 0 ? "приближённо" : "approximate"), std::string::npos);
    }
}

TEST(RoundPanel, TheDeviationsFactorTimesTheBetIsTheAmountShown) {
    odds::BetLimits limits{100000, 1, 100000, 1, 1};
    for (const double variance : {1.1, 1.199, 1.2996, 1.3333333, 1.44, 2.0}) {
        for (const double bet : {7.0, 35.0, 125.0, 4999.0}) {
            // An edge whose Kelly bet is `bet` exactly.
            const double edge = bet / limits.bankroll * variance;
            TRoundInput input;
            input.shoe[10] = 5;
            TPendingValue round;
            round.Want(input);
            round.Done(input, odds::RoundOdds{edge, variance});
            TRoundPanel panel;
            panel.Show(round, round, 6, limits, odds::Rules{}, 1);
            ASSERT_TRUE(panel.Suggestion().has_value());
            ASSERT_EQ(panel.Suggestion()->bet, bet);
            double factor = 0, amount = 0;
            ASSERT_EQ(std::sscanf(panel.BetDetail.Caption.c_str(), "Deviation of the round: %lf x bet = %lf", &factor,
                                  &amount),
                      2)
                << panel.BetDetail.Caption;
            EXPECT_NEAR(factor * bet, amount, 0.005 + 1e-9) << panel.BetDetail.Caption;
            EXPECT_NEAR(factor, std::sqrt(variance), 0.0005 + 1e-12) << panel.BetDetail.Caption;
        }
    }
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
