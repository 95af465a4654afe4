// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandFixture.h"

#include <sstream>
#include <vector>

namespace {

// One row of the advice chart. Columns are the dealer's up card: 2 3 4 5 6 7 8 9 10 A.
// S "Stand!", H "Take the card!", D "Double!", P "Split!", R "Surrender"; '.' keeps the base move.
struct ChartRow {
    // Kept in the order they are dealt. The first card decides whether a split box counts as split
    // aces, so {1, 5} and {4, 1} are treated differently there.
    std::vector<int> cards;
    const char *base;       // no surrender rule, and whenever the surrender rows say '.'
    const char *surrender;  // FSurrender in an unsplit box
    // Used only when both rules are on; FSurrenderAce alone leaves the base move.
    const char *againstAce; // FSurrender and FSurrenderAce in an unsplit box
    const char *splitBox;   // FSurrender in a split box
};

// Ten dots, one for each column. A shorter string would be read past its end, as ExpectedMove
// indexes it without a check.
constexpr const char *kSame = "..........";

// Built at the first call and shared by reference afterwards. Tens and pictures need rows of their
// own because their advice differs: with surrender on, {10, 6} has R in columns 7 and 8 (against 9
// and 10), while {cdKing, 6} has it in column 8 only.
const std::vector<ChartRow> &Chart() {
    static const std::vector<ChartRow> rows = {
        // Hard hands.
        {{2, 3}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{2, 4}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{3, 4}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{2, 6}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{2, 7}, "HDDDDHHHHH", kSame, kSame, kSame},
        {{3, 6}, "HDDDDHHHHH", kSame, kSame, kSame},
        {{2, 8}, "DDDDDDDDHH", kSame, kSame, kSame},
        {{4, 6}, "DDDDDDDDHH", kSame, kSame, kSame},
        {{2, 9}, "DDDDDDDDDH", kSame, kSame, kSame},
        {{5, 6}, "DDDDDDDDDH", kSame, kSame, kSame},
        {{2, 3, 4}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{2, 3, 5}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{2, 4, 5}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{10, 2}, "HHSSSHHHHH", kSame, ".........R", kSame},
        {{3, 9}, "HHSSSHHHHH", kSame, ".........R", kSame},
        {{2, 3, 7}, "HHSSSHHHHH", kSame, kSame, kSame},
        {{10, 3}, "SSSSSHHHHH", kSame, ".........R", kSame},
        {{cdKing, 4}, "SSSSSHHHHH", "........R.", "........RR", kSame},
        {{10, 5}, "SSSSSHHHHH", "........R.", "........RR", kSame},
        {{10, 6}, "SSSSSHHHHH", ".......RR.", ".......RRR", kSame},
        {{6, 10}, "SSSSSHHHHH", ".......RR.", ".......RRR", kSame},
        {{9, 7}, "SSSSSHHHHH", ".......RR.", ".......RRR", kSame},
        {{7, 9}, "SSSSSHHHHH", ".......RR.", ".......RRR", kSame},
        {{cdKing, 6}, "SSSSSHHHHH", "........R.", "........RR", kSame},
        {{cdQueen, 6}, "SSSSSHHHHH", "........R.", "........RR", kSame},
        {{6, cdJack}, "SSSSSHHHHH", "........R.", "........RR", kSame},
        {{10, 2, 4}, "SSSSSHHHHH", kSame, kSame, kSame},
        {{10, 7}, "SSSSSSSSSS", kSame, ".........R", kSame},
        {{10, 3, 4}, "SSSSSSSSSS", kSame, kSame, kSame},
        {{10, 8}, "SSSSSSSSSS", kSame, kSame, kSame},
        {{10, 9}, "SSSSSSSSSS", kSame, kSame, kSame},
        {{cdKing, cdQueen}, "SSSSSSSSSS", kSame, kSame, kSame},
        {{10, cdJack}, "SSSSSSSSSS", kSame, kSame, kSame},
        // Soft hands: no rule set changes them.
        {{1, 2}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{1, 3}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{4, 1}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{1, 5}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{1, 6}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{1, 2, 4}, "HHHHHHHHHH", kSame, kSame, kSame},
        {{1, 7}, "SSSSSSSHHH", kSame, kSame, kSame},
        {{1, 3, 4}, "SSSSSSSHHH", kSame, kSame, kSame},
        {{1, 8}, "SSSSSSSSSS", kSame, kSame, kSame},
        {{9, 1}, "SSSSSSSSSS", kSame, kSame, kSame},
        // Pairs.
        {{1, 1}, "PPPPPPPPPP", kSame, kSame, kSame},
        {{2, 2}, "PPPPPPHHHH", kSame, kSame, kSame},
        {{3, 3}, "PPPPPPHHHH", kSame, kSame, kSame},
        {{4, 4}, "HHHPPHHHHH", kSame, kSame, kSame},
        {{5, 5}, "DDDDDDDDHH", kSame, kSame, kSame},
        {{6, 6}, "PPPPPHHHHH", kSame, ".........R", kSame},
        {{7, 7}, "PPPPPPHHHH", "........R.", "........RR", kSame},
        {{8, 8}, "PPPPPPPPPP", "........R.", "........RR", "........R."},
        {{9, 9}, "PPPPPSPPSS", kSame, kSame, kSame},
        {{10, 10}, "SSSSSSSSSS", kSame, kSame, kSame},
        {{cdKing, cdKing}, "SSSSSSSSSS", kSame, kSame, kSame},
        {{cdJack, cdJack}, "SSSSSSSSSS", kSame, kSame, kSame},
    };
    return rows;
}

std::string MoveText(char move) {
    switch (move) {
    case 'S':
        return "Stand!";
    case 'H':
        return "Take the card!";
    case 'D':
        return "Double!";
    case 'P':
        return "Split!";
    case 'R':
        return "Surrender";
    }
    // Matches no move's caption, so a mistyped letter in the chart turns up as a wrong move
    // instead of passing.
    return "?";
}

struct UpCard {
    int code, column;
};
// Ten, king, queen and jack are all entered in turn but share column 8, so the thirteen up cards
// fall on ten columns and each picture must give the same advice as the ten.
constexpr UpCard kUpCards[] = {{2, 0}, {3, 1},  {4, 2},      {5, 3},       {6, 4},      {7, 5},    {8, 6},
                               {9, 7}, {10, 8}, {cdKing, 8}, {cdQueen, 8}, {cdJack, 8}, {cdAce, 9}};

struct ChartRules {
    bool surrender, againstAce;
};

// Lays the row for the active rules over the base row. For {8, 8} against an ace with both rules
// on, column 9 of "........RR" gives R in an unsplit box; in a split box "........R." has a dot
// there, so the base P stands.
char ExpectedMove(const ChartRow &row, int column, ChartRules rules, bool splitBox) {
    const char *overlay = kSame;
    // The split box is looked at first, so the ace rule has no effect on it.
    if (rules.surrender)
        overlay = splitBox ? row.splitBox : rules.againstAce ? row.againstAce : row.surrender;
    return overlay[column] == '.' ? row.base[column] : overlay[column];
}

// Names a failing case, for example "{ 10, 6 } against 9 surrender split box"; rules that are off
// are left out.
std::string Describe(const ChartRow &row, int up, ChartRules rules, bool splitBox) {
    std::ostringstream out;
    out << ::testing::PrintToString(row.cards) << " against " << up << (rules.surrender ? " surrender" : "")
        << (rules.againstAce ? " against-ace" : "") << (splitBox ? " split box" : "");
    return out.str();
}

using AdvisorTest = HandTest;

// Each row meets 13 up cards, 4 rule sets and 2 split states, 104 cases less those skipped for
// split aces. Mismatches are gathered and reported together, so a broken rule shows as a pattern
// of hands and not as a flood of separate failures.
TEST_F(AdvisorTest, ChartOverEveryUpCardRuleSetAndSplitState) {
    // The set {false, true} is there to show that the ace rule does nothing while surrender itself
    // is off.
    const ChartRules ruleSets[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    std::vector<std::string> wrong;
    for (const ChartRow &row : Chart())
        for (const UpCard &up : kUpCards)
            for (const ChartRules rules : ruleSets)
                for (const bool splitBox : {false, true}) {
                    // A split ace takes one card and stands, so a split box never plays on from it.
                    const bool splitAce = splitBox && row.cards[0] == cdAce;
                    // {1, 2, 4} could not arise from a split ace that gets a single card, so it is
                    // tried in the unsplit box only.
                    if (splitAce && row.cards.size() > 2) continue;
                    PlayHand(row.cards, up.code, rules.surrender, rules.againstAce, splitBox);
                    // The chart is overruled for split aces: {1, 1} reads P in its row, yet in a
                    // split box the answer is "Stand!".
                    const std::string expected =
                        splitAce ? "Stand!" : MoveText(ExpectedMove(row, up.column, rules, splitBox));
                    if (Step(1).Caption != expected)
                        wrong.push_back(Describe(row, up.code, rules, splitBox) + ": \"" + Step(1).Caption +
                                        "\", expected \"" + expected + "\"");
                }
    std::string report;
    // Only the first 25 cases are printed; the count in the message below still covers them all.
    for (size_t i = 0; i < wrong.size() && i < 25; ++i)
        report += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong moves:" << report;
}

TEST_F(AdvisorTest, TwentyOneStandsAndABustClearsTheLine) {
    Enter(0, 10);
    Deal(1, {cdKing, 1});
    EXPECT_EQ(Step(1).Caption, "Stand!");
    Deal(2, {10, 5, 6});
    EXPECT_EQ(Step(2).Caption, "Stand!");
    Deal(3, {5, cdJoker});
    EXPECT_EQ(Step(3).Caption, "Stand!");
    Deal(4, {10, 2});
    // Makes sure the line held advice at 12, so that the empty text after the next ten (22, a
    // bust) proves it was cleared.
    ASSERT_EQ(Step(4).Caption, "Take the card!");
    Enter(4, 10);
    EXPECT_EQ(Step(4).Caption, "");
}

TEST_F(AdvisorTest, NoAdviceOnceTheDealerDraws) {
    Enter(0, 10);
    Deal(1, {10, 6});
    // Surrender here means the rule is already on when the test starts, which the other tests
    // below rely on too.
    ASSERT_EQ(Step(1).Caption, "Surrender");
    // The dealer's second counting card. From here on advice is no longer worked out, so box 2
    // gets none for its 12.
    Enter(0, 4);
    Deal(2, {10, 2});
    EXPECT_EQ(Step(2).Caption, "");
    Enter(1, 2); // hand 1 now 18 of three cards
    // The old line stays as it was: 18 would read "Stand!" if it were worked out again, and an
    // empty line would mean it had been wiped.
    EXPECT_EQ(Step(1).Caption, "Surrender");
}

// Only the advice to take a card is translated; the other four moves keep their English text in
// the Russian table too.
TEST_F(AdvisorTest, TakeTheCardFollowsTheLanguage) {
    UseRussian();
    Enter(0, 10);
    Deal(1, {10, 2});
    EXPECT_EQ(Step(1).Caption, "Берите карту!");
    Deal(2, {10, 8});
    EXPECT_EQ(Step(2).Caption, "Stand!");
    Deal(3, {5, 6});
    EXPECT_EQ(Step(3).Caption, "Double!");
    Deal(4, {8, 8});
    EXPECT_EQ(Step(4).Caption, "Surrender");
    Deal(5, {1, 1});
    EXPECT_EQ(Step(5).Caption, "Split!");
}

// Jokers given to the dealer before the up card stay in the dealer's row; the advice is still
// played against the first card that counts, and a joker is no sign that the dealer draws.
TEST_F(AdvisorTest, DealerJokersAheadOfTheUpCard) {
    // The nine is the up card although it lies second. Taken for a draw it would silence the
    // advice, while 16 against nine gives surrender.
    Deal(0, {cdJoker, 9});
    Deal(1, {10, 6});
    EXPECT_EQ(Step(1).Caption, "Surrender");

    FreshDeal();
    Deal(0, {cdJoker, cdJoker}); // these open the boxes, with nothing to play against
    Deal(1, {10, 6});
    EXPECT_EQ(Step(1).Caption, "");
    // The first dealer card that counts, so advice can begin with the next card entered.
    Enter(0, 9);
    Enter(1, cdJoker); // the hand is made 21 by the joker
    EXPECT_EQ(Step(1).Caption, "Stand!");
    // 13 against nine has no surrender in the chart, so the base move H is expected; this shows
    // the nine is really being played against.
    Deal(2, {10, 3});
    EXPECT_EQ(Step(2).Caption, "Take the card!");
}

// The three comes after the dealer's joker and makes 13 against five, column 3 of the row, S. Had
// the joker counted as a draw, the three would have brought no new advice.
TEST_F(AdvisorTest, JokerInTheDealersRowAfterTheUpCardIsNoDraw) {
    Enter(0, 5);
    Enter(1, 10);
    Enter(0, cdJoker);
    Enter(1, 3);
    EXPECT_EQ(Step(1).Caption, "Stand!");
}

} // namespace
