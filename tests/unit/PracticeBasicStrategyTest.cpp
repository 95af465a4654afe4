// SPDX-License-Identifier: GPL-3.0-or-later
// Practice grades against the same basic strategy the table's advisor shows: the plain function is
// held to the advisor over every two-card hand and a set of longer ones, every up card, every
// surrender rule, in an unsplit and a split box.
#include "HandFixture.h"
#include "practice/BasicStrategy.h"

#include <sstream>

namespace {

using practice::TBasicMove;

TAdvice AdviceOf(TBasicMove move) {
    switch (move) {
    case TBasicMove::None:
        return TAdvice::None;
    case TBasicMove::Stand:
        return TAdvice::Stand;
    case TBasicMove::Hit:
        return TAdvice::Hit;
    case TBasicMove::Double:
        return TAdvice::Double;
    case TBasicMove::Split:
        return TAdvice::Split;
    case TBasicMove::Surrender:
        return TAdvice::Surrender;
    }
    return TAdvice::None;
}

class PracticeBasicStrategyTest : public HandTest {
  protected:
    // The hand as the advisor sees it in box 1.
    std::optional<TAdvice> Advisor(const std::vector<int> &cards, int up, bool surrender, bool againstAce,
                                   bool splitBox) {
        PlayHand(cards, up, surrender, againstAce, splitBox);
        return form->AdviceFor(1, form->FCurHand);
    }
};

TEST_F(PracticeBasicStrategyTest, SameMoveAsTheAdvisorEverywhere) {
    const int codes[] = {cdAce, 2, 3, 4, 5, 6, 7, 8, 9, cdTen, cdKing, cdJack};
    std::vector<std::vector<int>> hands;
    for (const int a : codes)
        for (const int b : codes)
            hands.push_back({a, b});
    for (const std::vector<int> &longer : std::vector<std::vector<int>>{{2, 3, 4},
                                                                        {2, 3, 6},
                                                                        {cdAce, 2, 4},
                                                                        {cdAce, 3, 4},
                                                                        {10, 2, 4},
                                                                        {cdAce, cdAce, 9},
                                                                        {2, 2, 2, 2},
                                                                        {5, 5, 5}})
        hands.push_back(longer);
    const int ups[] = {cdAce, 2, 3, 4, 5, 6, 7, 8, 9, cdTen, cdQueen};
    std::vector<std::string> wrong;
    for (const std::vector<int> &cards : hands)
        for (const int up : ups)
            for (const auto &[surrender, againstAce] : {std::pair{false, false}, {true, false}, {true, true}})
                for (const bool splitBox : {false, true}) {
                    // A split ace takes one card, so a split box of aces never plays on from two.
                    if (splitBox && cards[0] == cdAce && cards.size() > 2) continue;
                    const std::optional<TAdvice> advisor =
                        Advisor(cards, up, surrender, againstAce, splitBox);
                    practice::TBasicSpot spot;
                    spot.Cards = cards;
                    spot.Up = up;
                    spot.Surrender = surrender;
                    spot.SurrenderAce = againstAce;
                    spot.SplitBox = splitBox;
                    spot.HandsInBox = splitBox ? 2 : 1;
                    spot.MaxHands = form->FTableRules.MaxHands;
                    spot.ResplitAces = form->FTableRules.ResplitAces;
                    const std::optional<TBasicMove> ours = practice::BasicMove(spot);
                    // The moves as numbers, no move -1: plain ints, which an optimiser's flow
                    // analysis follows better than two optionals.
                    const int mapped = ours ? static_cast<int>(AdviceOf(*ours)) : -1;
                    const int expected = advisor ? static_cast<int>(*advisor) : -1;
                    if (mapped != expected) {
                        std::ostringstream out;
                        out << ::testing::PrintToString(cards) << " against " << up
                            << (surrender ? " surrender" : "") << (againstAce ? " against-ace" : "")
                            << (splitBox ? " split box" : "") << ": advisor " << expected << ", ours "
                            << mapped;
                        wrong.push_back(out.str());
                    }
                }
    std::string report;
    for (size_t i = 0; i < wrong.size() && i < 25; ++i)
        report += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " different moves:" << report;
}

} // namespace
