// SPDX-License-Identifier: GPL-3.0-or-later
// The count the player keeps, chosen in the odds window, as the table shows it: the counter panel
// under KO and under Omega II with its ace side count, in both languages, a change of count in the
// middle of a shoe, the shoe's history in the spreadsheet export, and the kept game after a restart.
#include "StoreFixture.h"
#include "exact/panels/OddsFormat.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>

namespace {

class ChosenCountTest : public KeptOddsTest {
  protected:
    // Six decks: the dealer's ten; 5, 4 in box 1; 2, 7 in box 2; an ace and a 6 in box 3.
    void DealSevenCards() {
        Enter(0, cdKing);
        Enter(1, 5);
        Enter(1, 4);
        Enter(2, 2);
        Enter(2, 7);
        Enter(3, cdAce);
        Enter(3, 6);
    }

    void ClickCount(int times) {
        for (int i = 0; i < times; ++i)
            odds->CountButton.Click();
    }

    struct Panel {
        std::string frame, running, secondLabel, second, aces;
        bool operator==(const Panel &) const = default;
        friend void PrintTo(const Panel &p, std::ostream *out) {
            *out << "{" << p.frame << " | " << p.running << " | " << p.secondLabel << " | " << p.second << " | "
                 << p.aces << "}";
        }
    };
    Panel Shown() {
        return {F().GroupBox4.Caption, F().MainS.Caption, F().Label13.Caption, F().RealS.Caption, F().AceLine.Caption};
    }

    std::string Export(const std::string &file) {
        odds->Refresh();
        odds->ChartPage.Click(); // the export is the chart page's
        host->fileAnswers.push_back({"", "", "", file});
        odds->ExportButton.Click();
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

// By hand, the seven cards: Hi-Lo 10 -1, 5 4 2 +3, 7 0, ace -1, 6 +1: +2, and 2 / 6 decks is 0.
// KO: the seven +1 too: +3 from its -20 at six decks: -17, key count -4. Omega II: ten -2, 5 4 +4,
// 2 7 +2, ace 0, 6 +2: +6, true count 6 / 6 = 1; one ace out where 7/13 = 0.5 were due, so 0.46
// fewer aces left than usual, each worth a ten's 2 points: 6 - 0.92 = 5.1.
TEST_F(ChosenCountTest, ThePanelShowsTheChosenCountAndAChangeRecountsTheShoe) {
    StartWithOdds();
    DealSevenCards();
    EXPECT_EQ(Shown(), (Panel{"Counter", "2", "True count -", "0", ""}));

    ClickCount(1);
    EXPECT_EQ(odds->CountButton.Caption, "C&ount: KO");
    EXPECT_EQ(Shown(), (Panel{"Counter: KO", "-17", "Key count -", "-4", ""}));
    F().Rus.Click();
    EXPECT_EQ(Shown(), (Panel{"Счетчик: KO", "-17", "Ключевой счет -", "-4", ""}));

    ClickCount(3);
    EXPECT_EQ(odds->CountButton.Caption, "С&чёт: Omega II");
    EXPECT_EQ(Shown(), (Panel{"Счетчик: Omega II", "6", "Реальный счет -", "1", "Тузы 1/0.5, счет 5.1"}));
    F().Eng.Click();
    EXPECT_EQ(Shown(), (Panel{"Counter: Omega II", "6", "True count -", "1", "Aces 1/0.5, count 5.1"}));

    // The table's Hi-Lo count goes on underneath, for the shoe's warning and a change back.
    EXPECT_EQ(F().FRunCount, 2);
    // Past Wong Halves the player's own tags are asked for; without them, back to Hi-Lo.
    ClickCount(2);
    host->modalActions.push_back([](TForm &window) { window.Close(); });
    ClickCount(1);
    EXPECT_EQ(odds->CountButton.Caption, "C&ount: Hi-Lo");
    EXPECT_EQ(Shown(), (Panel{"Counter", "2", "True count -", "0", ""}));
}

// A step taken back after a change of count comes back under the count chosen now.
TEST_F(ChosenCountTest, UndoAfterAChangeOfCountShowsTheChosenCount) {
    StartWithOdds();
    DealSevenCards();
    app->AfterEvent();
    ClickCount(4);
    Enter(4, cdKing);
    app->AfterEvent();
    // The king: Omega II's ten is -2; eight cards, 0.6 aces due, one seen: 4 - 2 x 0.38 = 3.2.
    EXPECT_EQ(Shown(), (Panel{"Counter: Omega II", "4", "True count -", "0", "Aces 1/0.6, count 3.2"}));
    ASSERT_TRUE(app->Undo.Undo());
    app->AfterEvent();
    EXPECT_EQ(F().FCardsSeen, 7);
    EXPECT_EQ(Shown(), (Panel{"Counter: Omega II", "6", "True count -", "1", "Aces 1/0.5, count 5.1"}));
    ASSERT_TRUE(app->Undo.Redo());
    app->AfterEvent();
    EXPECT_EQ(Shown(), (Panel{"Counter: Omega II", "4", "True count -", "0", "Aces 1/0.6, count 3.2"}));

    // Back to Hi-Lo: a step written under Omega II comes back with Hi-Lo's panel.
    host->modalActions.push_back([](TForm &window) { window.Close(); });
    ClickCount(3);
    ASSERT_EQ(odds->CountButton.Caption, "C&ount: Hi-Lo");
    ASSERT_TRUE(app->Undo.Undo());
    app->AfterEvent();
    EXPECT_EQ(Shown(), (Panel{"Counter", "2", "True count -", "0", ""}));
}

TEST_F(ChosenCountTest, TheExportAndTheKeptGameFollowTheChosenCount) {
    StartWithOdds();
    DealSevenCards();
    F().NextClick(nullptr);
    odds->Follow();
    odds->ComputeRoundNow();
    ASSERT_EQ(odds->History().Points().size(), 1u);
    const TShoePoint point = odds->History().Points()[0];
    ASSERT_TRUE(point.Round.has_value());
    char edge[32];
    std::snprintf(edge, sizeof edge, "%.4f", 100 * point.Round->value);
    std::string russianEdge = edge;
    for (char &c : russianEdge)
        if (c == '.') c = ',';

    // KO has no true count: its column stays blank; the chart draws the running count.
    ClickCount(1);
    EXPECT_EQ(Export("ko.csv"), std::string("Deal,Cards dealt,Running count,True count,\"Next round's edge, %\","
                                            "Suggested bet\r\n1,7,-17,,") +
                                    edge + ",\r\n");
    ASSERT_GE(odds->Chart.Series.size(), 2u);
    EXPECT_EQ(odds->Chart.Series[1].Points, (std::vector<TChart::TPoint>{{7, -17}}));

    // Omega II in Russian: semicolons and decimal commas, as a spreadsheet there reads them.
    ClickCount(3);
    F().Rus.Click();
    EXPECT_EQ(Export("omega.csv"), "Сдача;Сдано карт;Текущий счёт;Истинный счёт;\"Перевес следующей сдачи, %\";"
                                   "Предложенная ставка\r\n1;7;6;1;" +
                                       russianEdge + ";\r\n");
    Keep();

    // Killed and started again: the shoe goes on under the count the rules file keeps.
    StartWithOdds({true});
    EXPECT_EQ(F().FCardsSeen, 7);
    EXPECT_EQ(odds->Rules().Count.System, count::TSystem::Omega2);
    EXPECT_EQ(Shown(), (Panel{"Счетчик: Omega II", "6", "Реальный счет -", "1", "Тузы 1/0.5, счет 5.1"}));
    EXPECT_EQ(odds->History().Points(), std::vector<TShoePoint>{point});
    EXPECT_EQ(odds->History().ChartCount(point, F().FDecks), 1);

    // A rules file gone back to Hi-Lo (written by hand, or lost) brings back Hi-Lo's panel, not
    // the captions the kept game had.
    Keep();
    std::remove(kTableRulesFile);
    StartWithOdds({true});
    EXPECT_EQ(Shown(), (Panel{"Счетчик карт", "2", "Реальный счет -", "0", ""}));
}

} // namespace
