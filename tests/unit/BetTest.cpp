// SPDX-License-Identifier: GPL-3.0-or-later
// The bet from the exact edge: the Kelly bet and the risk of ruin worked by hand, the settings'
// window, and the suggestion and the shoe's history following a table driven through the forms.
#include "HandFixture.h"
#include "StoreFixture.h"
#include "odds/Bet.h"
#include "files/TableRules.h"
#include "exact/OddsForm.h"
#include "records/StoreFormat.h"
#include "text/Texts.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// ---- the arithmetic ---------------------------------------------------------------------------

TEST(BetMath, KellyBetRoundedDownToTheChipAndKeptWithinTheLimits) {
    struct Case {
        const char *why;
        double edge, variance;
        odds::BetLimits limits;
        double bet;
        odds::BetReason reason;
        double kelly, riskOfRuin;
    };
    using R = odds::BetReason;
    // Worked by hand: kelly = fraction * edge / variance * bankroll; the risk of ruin
    // exp(-2 * edge * bankroll / (variance * bet)).
    const Case cases[] = {
        {"half Kelly, 38.46 in chips of 5", 0.01, 1.3, {10000, 10, 500, 5, 0.5}, 35, R::Kelly, 38.461538461538,
         std::exp(-200.0 / 45.5)},
        // At full Kelly the risk of ruin is e^-2 whatever the edge, at half Kelly e^-4.
        {"full Kelly", 0.02, 1.0, {1000, 1, 100, 0.01, 1}, 20, R::Kelly, 20, std::exp(-2.0)},
        {"half Kelly", 0.02, 1.0, {1000, 1, 100, 0.01, 0.5}, 10, R::Kelly, 10, std::exp(-4.0)},
        // 0.013 / 1.3 * 8000 / 2 is 40 but for the last bit: still eight chips of 5.
        {"a whole number of chips through rounding", 0.013, 1.3, {8000, 10, 500, 5, 0.5}, 40, R::Kelly, 40,
         std::exp(-2 * 0.013 * 8000 / (1.3 * 40))},
        {"below the minimum", 0.001, 1.3, {10000, 10, 500, 5, 0.5}, 10, R::BelowMinimum, 3.846153846154,
         std::exp(-20.0 / 13.0)},
        {"above the maximum", 0.05, 1.25, {100000, 25, 1000, 25, 1}, 1000, R::AtMaximum, 4000,
         std::exp(-2 * 0.05 * 100000 / (1.25 * 1000))},
        {"no edge", -0.005, 1.3, {10000, 10, 500, 5, 0.5}, 10, R::NoEdge, 0, 1},
        {"an edge of exactly nothing", 0, 1.3, {10000, 10, 500, 5, 0.5}, 10, R::NoEdge, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(odds::ValidLimits(c.limits));
        const odds::BetSuggestion s = odds::SuggestBet(c.edge, c.variance, c.limits, odds::Rules{});
        EXPECT_DOUBLE_EQ(s.bet, c.bet);
        EXPECT_EQ(s.reason, c.reason);
        EXPECT_NEAR(s.kelly, c.kelly, 1e-9);
        EXPECT_NEAR(s.riskOfRuin, c.riskOfRuin, 1e-12);
        EXPECT_NEAR(s.deviation, std::sqrt(c.variance) * c.bet, 1e-9);
    }
}

TEST(BetMath, TheBetNeverAsksMoreThanTheBankrollAndTheChipsAllow) {
    struct Case {
        const char *why;
        double edge, variance;
        odds::BetLimits limits;
        odds::Rules rules;
        double bet;
        odds::BetReason reason;
    };
    using R = odds::BetReason;
    odds::Rules fourHands; // the default table: four hands, each doubled after a split: 8 per unit
    odds::Rules twoNoDouble;
    twoNoDouble.MaxHands = 2;
    twoNoDouble.DoubleAfterSplit = false;
    odds::Rules threeHands;
    threeHands.MaxHands = 3;
    const Case cases[] = {
        {"a bankroll below the table minimum: no bet", 0.01, 1.3, {50, 100, 1000, 10, 0.5}, fourHands, 0,
         R::BankrollBelowMinimum},
        {"the same without an edge", -0.01, 1.3, {50, 100, 1000, 10, 0.5}, fourHands, 0,
         R::BankrollBelowMinimum},
        {"a minimum of 12 in chips of 5 is 15, above a bankroll of 14", 0.01, 1.3, {14, 12, 1000, 5, 1}, fourHands,
         0, R::BankrollBelowMinimum},
        // A freak shoe's Kelly bet of 3320 from 1000: at most 1000 / 8, in chips of 5.
        {"capped at the bankroll over 8", 0.664, 0.1, {1000, 10, 5000, 5, 1}, fourHands, 125, R::AtBankrollCap},
        {"three hands: a cap of 166.67 in chips of 5", 0.664, 0.1, {1000, 10, 5000, 5, 1}, threeHands, 165, R::AtBankrollCap},
        {"two hands without doubling after a split lose at most 2", 0.664, 0.1, {1000, 10, 5000, 5, 1}, twoNoDouble,
         500, R::AtBankrollCap},
        {"the table maximum below the cap", 0.664, 0.1, {1000, 10, 100, 5, 1}, fourHands, 100, R::AtMaximum},
        {"the cap and the maximum level: the table's", 0.664, 0.1, {1000, 10, 125, 5, 1}, fourHands, 125,
         R::AtMaximum},
        {"the minimum could lose more than the bankroll in one round", 0.05, 1.3, {500, 100, 1000, 10, 1},
         fourHands, 0, R::MinimumAboveCap},
        {"no edge, and the minimum within the cap", -0.005, 1.3, {800, 100, 1000, 10, 0.5}, fourHands, 100,
         R::NoEdge},
        {"no edge, the minimum beyond it", -0.005, 1.3, {799, 100, 1000, 10, 0.5}, fourHands, 0,
         R::MinimumAboveCap},
        // A shoe of one rank: every round a push, its edge and variance rounding noise.
        {"a certain push", 3e-17, 2e-16, {10000, 10, 500, 5, 1}, fourHands, 0, R::NoVariance},
        {"no variance at all", 0, 0, {10000, 10, 500, 5, 1}, fourHands, 0, R::NoVariance},
        {"a variance just above the threshold is a game", 1e-6, 2 * odds::kLeastVariance, {10000, 10, 500, 5, 1},
         fourHands, 500, R::AtMaximum},
        {"a minimum of 12 in chips of 5 is 15", 0.001, 1.3, {10000, 12, 497, 5, 0.5}, fourHands, 15,
         R::BelowMinimum},
        {"a maximum of 497 in chips of 5 is 495", 0.5, 1.3, {100000, 12, 497, 5, 0.5}, fourHands, 495,
         R::AtMaximum},
        {"limits of 12 and 14 hold no chip of 5", 0.01, 1.3, {10000, 12, 14, 5, 0.5}, fourHands, 0,
         R::NoChipInRange},
        {"a maximum of 14.999999999999 still takes 15", 0.5, 1.3, {10000, 10, 14.999999999999, 5, 1}, fourHands, 15,
         R::AtMaximum},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const odds::BetSuggestion s = odds::SuggestBet(c.edge, c.variance, c.limits, c.rules);
        EXPECT_DOUBLE_EQ(s.bet, c.bet);
        EXPECT_EQ(s.reason, c.reason);
        EXPECT_LE(s.bet * odds::MostLossPerUnit(c.rules), c.limits.bankroll);
        if (s.bet > 0) {
            const double chips = s.bet / c.limits.unit;
            EXPECT_NEAR(chips, std::round(chips), 1e-9);
            EXPECT_GE(s.bet, c.limits.minimum);
            EXPECT_LE(s.bet, c.limits.maximum + 1e-9);
        } else {
            EXPECT_EQ(s.deviation, 0);
            EXPECT_EQ(s.riskOfRuin, 0);
        }
    }
}

TEST(BetMath, TheMostARoundCanLosePerUnitBet) {
    const struct {
        int hands;
        bool doubleAfterSplit;
        double most;
    } cases[] = {
        {4, true, 8}, {4, false, 4}, {3, true, 6}, {2, true, 4}, {2, false, 2}, {1, true, 2}, {1, false, 2},
    };
    for (const auto &c : cases) {
        odds::Rules rules;
        rules.MaxHands = c.hands;
        rules.DoubleAfterSplit = c.doubleAfterSplit;
        EXPECT_EQ(odds::MostLossPerUnit(rules), c.most) << c.hands << " " << c.doubleAfterSplit;
    }
    // The form without rules is the default table's.
    EXPECT_EQ(odds::SuggestBet(0.664, 0.1, {1000, 10, 5000, 5, 1}, odds::Rules{}).bet, 125);
}

TEST(BetMath, LimitsThatMakeNoSenseAreRefused) {
    const odds::BetLimits good{1000, 10, 100, 5, 0.5};
    ASSERT_TRUE(odds::ValidLimits(good));
    auto with = [&good](double odds::BetLimits::*field, double v) {
        odds::BetLimits l = good;
        l.*field = v;
        return l;
    };
    const odds::BetLimits bad[] = {
        with(&odds::BetLimits::bankroll, 0),     with(&odds::BetLimits::minimum, -10),
        with(&odds::BetLimits::maximum, 5),      with(&odds::BetLimits::unit, 0),
        with(&odds::BetLimits::fraction, 1.01),  with(&odds::BetLimits::fraction, 0),
        with(&odds::BetLimits::bankroll, NAN),   with(&odds::BetLimits::maximum, INFINITY),
    };
    for (const odds::BetLimits &l : bad)
        EXPECT_FALSE(odds::ValidLimits(l)) << l.bankroll << " " << l.minimum << " " << l.maximum << " " << l.unit
                                           << " " << l.fraction;
    EXPECT_TRUE(odds::ValidLimits(with(&odds::BetLimits::maximum, 10))); // a table of one bet
}

TEST(BetMath, AmountsAsUsersTypeThem) {
    const std::pair<const char *, std::optional<double>> cases[] = {
        {"10000", 10000},   {"10 000", 10000}, {"10\xC2\xA0"
                                                "000",
                                                10000},
        {"12,5", 12.5},     {"12.50", 12.5},   {"0.5", 0.5},
        {"1/2", 0.5},       {" 3 / 4 ", 0.75}, {"", std::nullopt},
        {"abc", std::nullopt}, {"-5", std::nullopt}, {"1/0", std::nullopt},
        {"1e3", std::nullopt}, {"inf", std::nullopt}, {"12,5,1", std::nullopt},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(ParseUserAmount(text), value) << "\"" << text << "\"";
}

// ---- the window of the bet's settings and the bet line ----------------------------------------

class BetWindowTest : public HandTest {
  protected:
    std::unique_ptr<TOddsForm> odds;

    void SetUp() override {
        HandTest::SetUp();
        odds = std::make_unique<TOddsForm>(*form);
        odds->Refresh();
    }

    // The next settings window gets these texts typed into its fields, then OK (or Cancel).
    void QueueSettings(std::vector<std::string> texts, bool ok = true) {
        host.modalActions.push_back([this, texts, ok](TForm &) {
            TBetForm &w = odds->BetForm;
            for (size_t i = 0; i < texts.size(); ++i)
                w.Field[i].SetText(texts[i]);
            (ok ? w.OkButton : w.CancelButton).Click();
            // A refused OK leaves the window open: the user then cancels.
            if (ok && !w.CloseRequested) w.CancelButton.Click();
        });
    }

    odds::BetSuggestion Expected() {
        odds::Counts shoe{};
        for (int v = 1; v <= 10; ++v)
            shoe[static_cast<size_t>(v)] = form->FShoe[v];
        const std::optional<odds::RoundOdds> round = odds::NextRound(shoe, odds->TableRules());
        return odds::SuggestBet(round->value, round->variance, *odds->Rules().Bet, odds::Rules{});
    }
};

TEST_F(BetWindowTest, SettingsAreTakenOnlyWhenTheyMakeSenseAndKeptInTheRulesFile) {
    EXPECT_NE(odds->BetLine.Caption.find("set the bankroll"), std::string::npos) << odds->BetLine.Caption;
    EXPECT_FALSE(odds->BetDetail.Visible);

    QueueSettings({"10 000", "10", "500", "5", "1/2"});
    odds->BetButton.Click();
    ASSERT_TRUE(odds->Rules().Bet.has_value());
    EXPECT_EQ(*odds->Rules().Bet, (odds::BetLimits{10000, 10, 500, 5, 0.5}));

    // A wrong field is named and nothing changes; so with a minimum above the maximum.
    struct Bad {
        std::vector<std::string> texts;
        const char *said;
    } bad[] = {
        {{"lots", "10", "500", "5", "0.5"}, "Bankroll: \"lots\""},
        {{"1000", "10", "500", "5", "2"}, "Kelly fraction (1 = full Kelly): \"2\""},
        {{"1000", "10", "500", "0", "0.5"}, "Betting unit (chip): \"0\""},
        {{"1000", "600", "500", "5", "0.5"}, "The table minimum cannot be above the maximum."},
        {{"1000", "12", "14", "5", "0.5"}, "No bet of whole chips lies between the table minimum and the maximum."},
        // Past what the rules file takes back: the window would keep what the next start refuses.
        {{"10000000000000", "10", "500", "5", "0.5"}, "Amounts go up to 1,000,000,000,000"},
        {{"1000", "10", "500", "1/10000000000000", "0.5"}, "the table maximum up to 1,000,000,000,000 chips"},
    };
    for (const Bad &b : bad) {
        host.messages.clear();
        QueueSettings(b.texts);
        odds->BetButton.Click();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].find(b.said), std::string::npos) << host.messages[0];
        EXPECT_EQ(*odds->Rules().Bet, (odds::BetLimits{10000, 10, 500, 5, 0.5}));
    }
    // Cancel keeps them too, and the window opens on them.
    host.modalActions.push_back([this](TForm &) {
        EXPECT_EQ(odds->BetForm.Field[0].Text(), "10000");
        EXPECT_EQ(odds->BetForm.Field[4].Text(), "0.5");
        odds->BetForm.Field[0].SetText("1");
        odds->BetForm.CancelButton.Click();
    });
    odds->BetButton.Click();
    EXPECT_EQ(odds->Rules().Bet->bankroll, 10000);

    // The next start reads them back.
    TOddsForm next(*form);
    next.LoadRules();
    EXPECT_EQ(next.Rules().Bet, odds->Rules().Bet);
}

TEST_F(BetWindowTest, TheSuggestionFollowsEveryCardInBothLanguages) {
    QueueSettings({"10000", "10", "500", "5", "0.5"});
    odds->BetButton.Click();
    odds->ComputeRoundNow();
    ASSERT_TRUE(odds->Suggestion().has_value());
    // Off the top the edge is negative: the table minimum, marked so.
    EXPECT_EQ(odds->Suggestion()->reason, odds::BetReason::NoEdge);
    EXPECT_EQ(odds->BetLine.Caption, "Bet: 10, the table minimum: no edge");
    EXPECT_NE(odds->BetDetail.Caption.find("risk of ruin 100.00%"), std::string::npos) << odds->BetDetail.Caption;

    // A shoe that has lost its low cards: the player has the edge and bets more.
    for (int d = 0; d < 6; ++d) {
        Enter(0, 5);
        Deal(1, {4, 6, 3});
        Deal(2, {2, 5});
        form->NextClick(nullptr);
        odds->Refresh();
    }
    odds->Refresh();
    EXPECT_NE(odds->BetLine.Caption.find("computing"), std::string::npos) << odds->BetLine.Caption;
    odds->ComputeRoundNow();
    const odds::BetSuggestion expected = Expected();
    ASSERT_NE(expected.reason, odds::BetReason::NoEdge);
    ASSERT_TRUE(odds->Suggestion().has_value());
    EXPECT_EQ(odds->Suggestion()->bet, expected.bet);
    EXPECT_NE(odds->BetLine.Caption.find("Bet: " + std::to_string(static_cast<int>(expected.bet))),
              std::string::npos)
        << odds->BetLine.Caption;
    EXPECT_NE(odds->BetLine.Caption.find("Kelly x 0.5"), std::string::npos) << odds->BetLine.Caption;

    // One more card out changes the shoe: the suggestion waits for its value again.
    Enter(0, 10);
    odds->Refresh();
    EXPECT_FALSE(odds->Suggestion().has_value());
    odds->ComputeRoundNow();
    EXPECT_EQ(odds->Suggestion()->bet, Expected().bet);

    UseRussian();
    odds->Refresh();
    EXPECT_EQ(odds->BetLine.Caption.rfind("Ставка: ", 0), 0u) << odds->BetLine.Caption;
    EXPECT_NE(odds->BetDetail.Caption.find("риск разорения"), std::string::npos) << odds->BetDetail.Caption;
}

// ---- the shoe's history -----------------------------------------------------------------------

TEST_F(BetWindowTest, TheHistoryTakesAPointAtTheEndOfEveryDealAndStartsAgainWithANewShoe) {
    QueueSettings({"5000", "5", "200", "5", "1"});
    odds->BetButton.Click();
    struct Deal {
        int up;
        std::vector<int> box1;
    } deals[] = {{10, {2, 3, 4, 5}}, {6, {10, 9}}, {5, {3, 4}}};
    int dealt = 0;
    for (const Deal &d : deals) {
        Enter(0, d.up);
        for (int card : d.box1)
            Enter(1, card);
        dealt += 1 + static_cast<int>(d.box1.size());
        const std::string trueCount = form->RealS.Caption;
        const int running = form->FRunCount;
        form->NextClick(nullptr);
        odds->Follow();
        const TShoePoint &p = odds->History().Points().back();
        EXPECT_EQ(p.CardsDealt, dealt);
        EXPECT_EQ(p.RunningCount, running);
        EXPECT_EQ(std::to_string(p.TrueCount), trueCount);
        EXPECT_FALSE(p.Computed);
    }
    ASSERT_EQ(odds->History().Points().size(), 3u);
    // A deal cut short by no card at all is no deal.
    form->NextClick(nullptr);
    EXPECT_EQ(odds->History().Points().size(), 3u);

    odds->ChartPage.Click();
    odds->Refresh();
    odds->ComputeRoundNow();
    const TChart &chart = odds->Chart;
    ASSERT_GE(chart.Series.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const TShoePoint &p = odds->History().Points()[i];
        ASSERT_TRUE(p.Computed);
        const std::optional<odds::RoundOdds> exact = odds::NextRound(p.Shoe, odds->TableRules());
        ASSERT_TRUE(p.Round.has_value());
        EXPECT_EQ(p.Round->value, exact->value);
        EXPECT_EQ(p.Round->variance, exact->variance);
        EXPECT_EQ(p.Bet, odds::SuggestBet(exact->value, exact->variance, *odds->Rules().Bet, odds::Rules{}).bet);
        EXPECT_EQ(chart.Series[0].Points[i], (TChart::TPoint{double(p.CardsDealt), 100 * exact->value}));
        EXPECT_EQ(chart.Series[1].Points[i], (TChart::TPoint{double(p.CardsDealt), double(p.TrueCount)}));
    }
    // The edge off the top, dotted across the whole axis.
    odds::Counts full{};
    for (int v = 1; v <= 10; ++v)
        full[static_cast<size_t>(v)] = (v == 10 ? 16 : 4) * form->FDecks;
    const std::optional<odds::RoundOdds> top = odds::NextRound(full, odds->TableRules());
    const TChart::TSeries &line = chart.Series[2];
    EXPECT_EQ(line.Dash, TChart::TDash::Dotted);
    ASSERT_EQ(line.Points.size(), 2u);
    EXPECT_EQ(line.Points[0].Y, 100 * top->value);
    EXPECT_EQ(line.Points[1].Y, 100 * top->value);
    EXPECT_EQ(line.Points[0].X, chart.X.Min);
    EXPECT_EQ(line.Points[1].X, chart.X.Max);
    // Drawn again only when something changed.
    const int revision = chart.Revision;
    odds->Refresh();
    EXPECT_EQ(chart.Revision, revision);
    EXPECT_TRUE(chart.Visible);
    EXPECT_FALSE(odds->RulesBox.Visible);
    EXPECT_TRUE(odds->ExportButton.Enabled);
    // The chart speaks the table's language too.
    UseRussian();
    odds->Refresh();
    EXPECT_GT(chart.Revision, revision);
    EXPECT_EQ(chart.X.Title, "Сдано карт");
    EXPECT_EQ(chart.Right.Title, "Ист. счёт");
    EXPECT_EQ(chart.Series[0].Name, "Перевес сдачи");
    EXPECT_EQ(odds->ChartPage.Caption, "&График");

    // New game: a new shoe, a new chart.
    host.answers.push_back(true);
    form->N4.Click();
    odds->Refresh();
    EXPECT_TRUE(odds->History().Points().empty());
    EXPECT_TRUE(odds->Chart.Series[0].Points.empty());
    EXPECT_TRUE(odds->ChartEmpty.Visible);
    EXPECT_FALSE(odds->ExportButton.Enabled);
}

// The window goes before the table at the end of the program: the table's deal-ended hook, its
// kept game and its undo history must not reach it afterwards (a use after free under the
// sanitizers).
TEST_F(BetWindowTest, AWindowGoneBeforeTheTableLeavesNothingThatReachesIt) {
    odds.reset();
    {
        TOddsForm window(*form);
        window.KeepWith(app->Store, app->Undo);
        Enter(0, 10);
        Enter(1, 5);
        form->NextClick(nullptr);
        app->AfterEvent();
        ASSERT_EQ(window.History().Points().size(), 1u);
        EXPECT_NE(app->Store.Snapshot().find("shoe-history"), std::string::npos);
    }
    Enter(0, 9);
    Enter(1, 4);
    form->NextClick(nullptr);
    app->AfterEvent();
    EXPECT_EQ(app->Store.Snapshot().find("shoe-history"), std::string::npos);
    // The steps taken while the window lived are still taken back.
    EXPECT_TRUE(app->Undo.Undo());
    app->AfterEvent();
}

TEST_F(BetWindowTest, ExportWritesTheHistoryForASpreadsheetAndSaysWhenItCannot) {
    QueueSettings({"5000", "5", "200", "5", "1"});
    odds->BetButton.Click();
    Enter(0, 10);
    Deal(1, {10, 9});
    form->NextClick(nullptr);
    Enter(0, 2);
    Deal(1, {3, 4, 10});
    form->NextClick(nullptr);
    odds->Refresh();
    odds->ComputeRoundNow();
    const std::vector<TShoePoint> &points = odds->History().Points();
    ASSERT_EQ(points.size(), 2u);

    // The export is the chart page's; the rules page has the count's index plays in its place.
    EXPECT_FALSE(odds->ExportButton.Visible);
    EXPECT_TRUE(odds->IndexButton.Visible);
    odds->ChartPage.Click();
    EXPECT_TRUE(odds->ExportButton.Visible);
    EXPECT_FALSE(odds->IndexButton.Visible);
    host.fileAnswers.push_back({"", "", "", "shoe.csv"});
    odds->ExportButton.Click();
    std::ifstream in("shoe.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    char edge[2][32];
    for (int i = 0; i < 2; ++i)
        std::snprintf(edge[i], sizeof edge[i], "%.4f", 100 * points[static_cast<size_t>(i)].Round->value);
    const std::string expected =
        "Deal,Cards dealt,Running count,True count,\"Next round's edge, %\",Suggested bet\r\n"
        "1,3," + std::to_string(points[0].RunningCount) + "," + std::to_string(points[0].TrueCount) + "," + edge[0] +
        "," + FormatAmount(*points[0].Bet) + "\r\n2,7," + std::to_string(points[1].RunningCount) + "," +
        std::to_string(points[1].TrueCount) + "," + edge[1] + "," + FormatAmount(*points[1].Bet) + "\r\n";
    EXPECT_EQ(text, expected);

    // In Russian the header speaks Russian; a folder that cannot be written is reported.
    UseRussian();
    host.fileAnswers.push_back({"", "", "", "no-such-folder/shoe.csv"});
    odds->ExportButton.Click();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("Не удалось сохранить историю колоды"), std::string::npos) << host.errors[0];
    host.fileAnswers.push_back({"", "", "", "shoe-ru.csv"});
    odds->ExportButton.Click();
    std::ifstream ru("shoe-ru.csv", std::ios::binary);
    std::string header;
    std::getline(ru, header);
    EXPECT_EQ(header.rfind("Сдача;Сдано карт;Текущий счёт;Истинный счёт;", 0), 0u) << header;
}

// Twenty cards of every value below ten and ninety tens.
odds::Counts TwentiesShoe() {
    odds::Counts shoe{};
    for (int v = 1; v <= 10; ++v)
        shoe[static_cast<size_t>(v)] = v == 10 ? 90 : 20;
    return shoe;
}

// A point whose bet is none at all (a bankroll below the table's minimum) keeps its reason, and
// comes back from the kept game with it.
TEST(ShoeHistoryBytes, APointWithoutABetKeepsItsReason) {
    TShoeHistory history;
    odds::Counts shoe = TwentiesShoe();
    history.DealEnded(12, 3, 1, shoe, odds::Rules{});
    const odds::BetLimits poor{3, 5, 100, 5, 1};
    ASSERT_TRUE(history.Done(*history.Wanted(odds::Rules{}), odds::RoundOdds{0.02, 1.3}, poor));
    const TShoePoint &p = history.Points()[0];
    EXPECT_FALSE(p.Bet.has_value());
    EXPECT_EQ(p.Reason, odds::BetReason::BankrollBelowMinimum);
    std::string bytes;
    history.Save(bytes);
    TShoeHistory back;
    ASSERT_TRUE(back.Restore(bytes)) << bytes;
    EXPECT_EQ(back.Points(), history.Points());
}

TEST(ShoeHistoryBytes, KeptWholeOrRefusedWhole) {
    TShoeHistory history;
    odds::Counts shoe = TwentiesShoe();
    history.DealEnded(12, 3, 1, shoe, odds::Rules{});
    shoe[5] -= 4;
    history.DealEnded(20, 7, 2, shoe, odds::Rules{});
    // The first computed (with a bet), the second still waiting.
    const odds::BetLimits limits{1000, 5, 100, 5, 0.5};
    ASSERT_TRUE(history.Done(*history.Wanted(odds::Rules{}), odds::RoundOdds{0.0123456789012345, 1.3333333333333},
                             limits));
    std::string bytes;
    history.Save(bytes);

    TShoeHistory back;
    ASSERT_TRUE(back.Restore(bytes));
    EXPECT_EQ(back.Points(), history.Points());
    std::string again;
    back.Save(again);
    EXPECT_EQ(again, bytes);
    // The point that waited still waits, under the rules in force now.
    const std::optional<TRoundInput> wanted = back.Wanted(odds::Rules{});
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(wanted->shoe, shoe);

    const size_t firstLine = bytes.find('\n') + 1;
    const std::string damaged[] = {
        "",
        "2\n",
        bytes.substr(0, bytes.size() - 1),               // the last line cut
        bytes + "1 2 3\n",                               // a short line
        "1\n12 3 1 20 20 20 20 20 20 20 20 20 90 0 0.1 1.3 - 0\n", // a value not computed
        "1\n12 3 1 20 20 20 20 -1 20 20 20 20 90 0 - - - 0\n",     // cards below nothing
        "1\n12 3 1 20 20 20 20 20 20 20 20 20 90 1 nan 1 - 0\n",
        "1\n12 3 1 20 20 20 20 20 20 20 20 20 90 1 - - - 9\n",
        "1\n12 x 1 20 20 20 20 20 20 20 20 20 90 1 - - - 0\n",
        bytes.substr(0, firstLine) + "12  3 1 20 20 20 20 20 20 20 20 20 90 1 - - - 0\n",
    };
    for (const std::string &d : damaged) {
        TShoeHistory kept = back;
        EXPECT_FALSE(kept.Restore(d)) << d;
        EXPECT_EQ(kept.Points(), back.Points()) << d;
    }
}

// ---- across a restart -------------------------------------------------------------------------

class KeptHistoryTest : public KeptOddsTest {};

TEST_F(KeptHistoryTest, TheChartsPointsComeBackWithTheShoe) {
    StartWithOdds();
    PlayThreeCards();
    F().NextClick(nullptr);
    odds->Follow();
    Enter(0, 2);
    Enter(1, 3);
    Enter(1, 4);
    F().NextClick(nullptr);
    odds->Follow();
    odds->ComputeRoundNow();
    const std::vector<TShoePoint> before = odds->History().Points();
    ASSERT_EQ(before.size(), 2u);
    Keep();

    // Killed and started again: Yes, the shoe goes on, and so does its chart.
    StartWithOdds({true});
    EXPECT_EQ(F().FCardsSeen, 6);
    EXPECT_EQ(odds->History().Points(), before);

    // No starts a fresh shoe without them.
    Keep();
    StartWithOdds({false});
    EXPECT_TRUE(odds->History().Points().empty());
}

// A kept point with a number no round can have (an edge of 1e308 is finite, yet a chart of it would
// never be drawn) damages the kept game as any wrong record does: it goes aside, the table starts
// afresh, and the chart draws.
TEST_F(KeptHistoryTest, APointNoRoundCanHaveIsRefusedAndTheChartDraws) {
    WriteOptions(6, 1);
    StartWithOdds();
    PlayThreeCards();
    F().NextClick(nullptr);
    odds->Follow();
    odds->ComputeRoundNow();
    ASSERT_EQ(odds->History().Points().size(), 1u);
    ASSERT_TRUE(odds->History().Points()[0].Round.has_value());
    Keep();
    const std::string good = ReadFile("table.vbj");

    // The kept game with one field of the history's point written anew: 14 the edge, 15 the
    // variance, 16 the bet, 0 the cards dealt, 1 and 2 the counts.
    auto withField = [&good](size_t field, const std::string &value) {
        store::TDecoded decoded = store::DecodeStore(good);
        for (store::TSection &section : decoded.sections) {
            if (section.name != "shoe-history") continue;
            const size_t line = section.bytes.find('\n') + 1;
            size_t from = line;
            for (size_t i = 0; i < field; ++i)
                from = section.bytes.find(' ', from) + 1;
            const size_t to = section.bytes.find_first_of(" \n", from);
            section.bytes.replace(from, to - from, value);
        }
        return store::EncodeStore(decoded.sections);
    };
    const std::pair<size_t, const char *> cases[] = {
        {14, "1e308"}, {14, "-1e308"}, {14, "inf"}, {14, "nan"}, {14, "8.5"},
        {15, "1e308"}, {15, "-0.5"},   {15, "inf"}, {15, "nan"}, {15, "64.5"},
        {16, "1e308"}, {16, "0"},      {16, "-5"},  {16, "inf"},
        {0, "2147483647"}, {1, "2147483647"}, {2, "-2147483648"},
    };
    for (const auto &[field, value] : cases) {
        SCOPED_TRACE(std::to_string(field) + " = " + value);
        WriteFile("table.vbj", withField(field, value));
        StartWithOdds({true});
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_NE(host->messages[0].find(Say(TText::WhyDamaged, F().FLang)), std::string::npos) << host->messages[0];
        EXPECT_EQ(F().FCardsSeen, 0);
        EXPECT_TRUE(odds->History().Points().empty());
        odds->ChartPage.Click();
        odds->Refresh();
        for (const TChart::TAxis &axis : {odds->Chart.X, odds->Chart.Left, odds->Chart.Right})
            EXPECT_TRUE(std::isfinite(axis.Min) && std::isfinite(axis.Max) && axis.Max - axis.Min < 1000)
                << axis.Min << " " << axis.Max;
        EXPECT_GT(odds->Chart.Left.Step, 0);
        EXPECT_GT(odds->Chart.Right.Step, 0);
        std::filesystem::remove("table.vbj.damaged");
    }
    // The same file as written is taken back whole.
    WriteFile("table.vbj", good);
    StartWithOdds({true});
    EXPECT_TRUE(host->messages.empty()) << host->messages.front();
    EXPECT_EQ(odds->History().Points().size(), 1u);
}

} // namespace
