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
    rules.Game.HitSoft17 = rules.Game.SixToFive = rules.Game.HoleCard = true;
    rules.Game.DoubleAfterSplit = !rules.Game.DoubleAfterSplit;
    rules.Game.MaxHands = 2;
    const TTableRules wanted = rules;
    panel.Show({}, {}, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(rules, wanted);
    EXPECT_TRUE(panel.Box(&odds::Rules::HitSoft17).Checked());
    EXPECT_TRUE(panel.Box(&odds::Rules::HoleCard).Checked());
    EXPECT_TRUE(panel.Choice(&odds::Rules::MaxHands, 2).Checked());
    EXPECT_FALSE(panel.Choice(&odds::Rules::MaxHands, 4).Checked());
}

TEST_F(RulesPanelTest, AClickChangesTheRulesAndSaysSoOnce) {
    panel.Box(&odds::Rules::SixToFive).Click();
    EXPECT_TRUE(rules.Game.SixToFive);
    EXPECT_EQ(changed, 1);
    panel.Choice(&odds::Rules::MaxHands, 3).Click();
    EXPECT_EQ(rules.Game.MaxHands, 3);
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

// Every rule of the list has its controls, and each control sets its own rule and no other.
TEST_F(RulesPanelTest, EachRuleIsSetByItsOwnControls) {
    for (const TTableRule &rule : kTableRuleList) {
        SCOPED_TRACE(std::string(rule.Name));
        TTableRules expected = rules;
        if (IsFlag(rule)) {
            TCheckBox &box = panel.Box(rule.Flag);
            expected.Game.*rule.Flag = !box.Checked();
            box.SetChecked(!box.Checked());
            EXPECT_EQ(rules, expected);
            continue;
        }
        for (int number = rule.Least; number <= rule.Most; ++number) {
            expected.Game.*rule.Number = number;
            panel.Choice(rule.Number, number).SetChecked(true);
            EXPECT_EQ(rules, expected) << number;
        }
    }
}

TEST_F(RulesPanelTest, TheSurrendersRuleShowsOnlyWhereItApplies) {
    const struct {
        bool surrender, holeCard, shown;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto &c : cases) {
        rules.Game.HoleCard = c.holeCard;
        TDialogRules dialog;
        dialog.Surrender = c.surrender;
        panel.Show(dialog, {}, 1);
        EXPECT_EQ(panel.Box(&odds::Rules::SurrenderKeepsHalf).Visible, c.shown) << c.surrender << c.holeCard;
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
        {{both, false, std::nullopt, std::nullopt, std::nullopt}, 1, "bets 0.970, insurance 0.760"},
        {{std::nullopt, true, std::nullopt, std::nullopt, std::nullopt}, 0, "считается..."},
        {{}, 1, ""},
        // The count's estimate of the next round, and the exact value beside it once known.
        {{both, false, 0.0052, std::nullopt, std::nullopt}, 1, "bets 0.970, insurance 0.760\ncount says +0.52%"},
        {{both, false, 0.0052, -0.0036, std::nullopt}, 1,
         "bets 0.970, insurance 0.760\ncount says +0.52%, exact -0.36%"},
        {{both, false, -0.0101, 0.0, std::nullopt}, 0, "ставки 0.970, страховка 0.760\nпо счёту -1.01%, точно +0.00%"},
        // The playing efficiency with its standard error once the study has shoes: the three
        // figures by their short names.
        {{both, false, std::nullopt, std::nullopt, std::make_pair(0.514, 0.031)}, 1,
         "BC 0.970, IC 0.760, PE 0.51±0.03"},
        {{both, false, 0.0052, -0.0036, std::make_pair(0.666, 0.0449)}, 0,
         "КС 0.970, КСтр 0.760, ЭИ 0.67±0.04\nпо счёту +0.52%, точно -0.36%"},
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
            EXPECT_EQ(panel.Suggestion()->bet, odds::SuggestBet(0.0123, 1.3, limits, odds::Rules{}).bet);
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
    // Four cards dealt of one deck: the axis runs to half the deck, not to its end.
    EXPECT_EQ(panel.Chart.X.Max, 26);
    EXPECT_EQ(panel.Chart.Series[2].Points[1].X, 26);
    // A language changes the titles: drawn again.
    panel.ShowChart(history, top, 1, clWhite, clNavy, 0);
    EXPECT_EQ(panel.Chart.Revision, first + 3);
}

// What the chart shows for a shoe of five deals: a cards axis that the points fill, both zeros
// level, and three lines told apart by colour and by dash.
TEST(ChartPanel, FiveDealsFillTheAxesWithBothZerosLevel) {
    struct Deal {
        int cards, trueCount;
        double edge; // in percent
    };
    const Deal deals[] = {{9, 1, -0.4}, {17, 3, 1.2}, {24, -4, -2.6}, {31, 5, 0.3}, {40, 2, 0.8}};
    TShoeHistory history;
    for (const Deal &d : deals) {
        odds::Counts shoe{};
        shoe[10] = 96 - d.cards; // a shoe of its own for each deal, so each takes its own value
        shoe[2] = 24;
        history.DealEnded(d.cards, 0, d.trueCount, shoe, {});
        const std::optional<TRoundInput> wanted = history.Wanted({});
        ASSERT_TRUE(wanted.has_value());
        history.Started(*wanted);
        ASSERT_TRUE(history.Done(*wanted, odds::RoundOdds{d.edge / 100, 1.3}, std::nullopt));
    }
    TPendingValue top;
    top.Want({});
    top.Done({}, odds::RoundOdds{-0.005, 1.3});
    TChartPanel panel;
    panel.ShowChart(history, top, 6, clTeal, clWhite, 1);
    const TChart &chart = panel.Chart;

    // 40 of 312 cards dealt: the axis ends a little past them, on a quarter deck.
    EXPECT_EQ(chart.X.Min, 0);
    EXPECT_EQ(chart.X.Max, 65);
    // Whole percents and every second count, three steps each way on both axes.
    EXPECT_EQ((std::vector<double>{chart.Left.Min, chart.Left.Max, chart.Left.Step}),
              (std::vector<double>{-3, 3, 1}));
    EXPECT_EQ((std::vector<double>{chart.Right.Min, chart.Right.Max, chart.Right.Step}),
              (std::vector<double>{-6, 6, 2}));
    // Both zeros at the same share of the height, and each axis in whole steps, as many on each.
    const auto zeroAt = [](const TChart::TAxis &a) { return -a.Min / (a.Max - a.Min); };
    EXPECT_DOUBLE_EQ(zeroAt(chart.Left), zeroAt(chart.Right));
    EXPECT_DOUBLE_EQ((chart.Left.Max - chart.Left.Min) / chart.Left.Step,
                     (chart.Right.Max - chart.Right.Min) / chart.Right.Step);

    ASSERT_EQ(chart.Series.size(), 3u);
    const TChart::TSeries &edge = chart.Series[0], &count = chart.Series[1], &offTop = chart.Series[2];
    ASSERT_EQ(edge.Points.size(), std::size(deals));
    ASSERT_EQ(count.Points.size(), std::size(deals));
    for (size_t i = 0; i < std::size(deals); ++i) {
        EXPECT_EQ(edge.Points[i].X, deals[i].cards);
        EXPECT_NEAR(edge.Points[i].Y, deals[i].edge, 1e-12);
        EXPECT_EQ(count.Points[i].Y, deals[i].trueCount);
        // Inside the plot, never on its edge.
        EXPECT_LT(edge.Points[i].X, chart.X.Max);
        EXPECT_GT(edge.Points[i].Y, chart.Left.Min);
        EXPECT_LT(edge.Points[i].Y, chart.Left.Max);
        EXPECT_GT(count.Points[i].Y, chart.Right.Min);
        EXPECT_LT(count.Points[i].Y, chart.Right.Max);
    }
    EXPECT_FALSE(edge.RightAxis);
    EXPECT_TRUE(count.RightAxis);
    EXPECT_EQ(offTop.Points, (std::vector<TChart::TPoint>{{0, -0.5}, {65, -0.5}}));
    const TChart::TSeries *lines[] = {&edge, &count, &offTop};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(lines[i]->Color, lines[j]->Color) << i << " and " << j;
            EXPECT_NE(lines[i]->Dash, lines[j]->Dash) << i << " and " << j;
        }
    EXPECT_EQ(edge.Color, clWhite); // the measured edge in the text's own colour
}

// The axes as the shoe goes on: the cards axis follows the cards dealt up to the whole shoe, and
// the value axes hold what is drawn with their zeros level.
TEST(ChartPanel, AxesFollowTheShoe) {
    struct Case {
        const char *name;
        int decks, cards, trueCount;
        std::optional<double> edge, top; // in percent
        double xMax, edgeMin, edgeMax, countMin, countMax;
    };
    const Case cases[] = {
        {"nothing dealt yet", 6, -1, 0, {}, {}, 13, -3, 3, -3, 3},
        {"one deck near its end", 1, 48, 0, 0.5, -0.6, 52, -3, 3, -3, 3},
        {"six decks half dealt", 6, 156, -1, -0.2, -0.5, 195, -3, 3, -3, 3},
        {"a high count and a high edge", 6, 250, 9, 4.5, -0.5, 312, -2, 5, -4, 10},
        {"two decks, the edge above zero", 2, 20, 1, 0.4, 0.1, 39, -3, 3, -3, 3},
        {"a count far below zero", 8, 300, -11, -3.2, -0.5, 377, -4, 1, -20, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TShoeHistory history;
        if (c.cards >= 0) {
            odds::Counts shoe{};
            shoe[10] = 16;
            history.DealEnded(c.cards, 0, c.trueCount, shoe, {});
            const std::optional<TRoundInput> wanted = history.Wanted({});
            ASSERT_TRUE(wanted.has_value());
            history.Started(*wanted);
            std::optional<odds::RoundOdds> round;
            if (c.edge) round = odds::RoundOdds{*c.edge / 100, 1.3};
            history.Done(*wanted, round, std::nullopt);
        }
        const TChartRanges r = ChartRanges(history, c.top, c.decks);
        EXPECT_EQ(r.X.Max, c.xMax);
        EXPECT_EQ(r.Edge.Min, c.edgeMin);
        EXPECT_EQ(r.Edge.Max, c.edgeMax);
        EXPECT_EQ(r.Count.Min, c.countMin);
        EXPECT_EQ(r.Count.Max, c.countMax);
        EXPECT_DOUBLE_EQ(r.Edge.Min * r.Count.Max, r.Edge.Max * r.Count.Min); // zeros level
    }
}

} // namespace
