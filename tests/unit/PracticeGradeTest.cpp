// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PracticeGrade.h"
#include "PracticeDriver.h"
#include "cards/Cards.h"
#include "odds/Odds.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

namespace {

using namespace practice;
using practice_test::PlayShoe;
using practice_test::TPlayer;

// The name goes into the failure messages below, so that a failing check says under which rules
// the shoe was played.
struct RuleSet {
    const char *name;
    odds::Rules rules;
};

std::vector<RuleSet> RuleSets() {
    odds::Rules hole;
    hole.HoleCard = true;
    odds::Rules europe; // no hole card, surrender, doubles on any two
    europe.Surrender = true;
    europe.DoubleAny = true;
    europe.HitSoft17 = true;
    // A copy of hole, taken after HoleCard is set, so this set is also a hole card game. Setting
    // hole up later than this line would lose that.
    odds::Rules strict = hole;
    strict.Surrender = true;
    strict.SurrenderAce = true;
    strict.DoubleAfterSplit = false;
    strict.MaxHands = 2;
    strict.ResplitAces = true;
    return {{"hole card", hole}, {"no hole card", europe}, {"late surrender, one split", strict}};
}

// Every decision of seeded shoes graded by the session and, apart, by the test's own call of the
// engine on the shoe the test works out from the cards it saw dealt.
TEST(PracticeGradeTest, EveryGradeEqualsTheEnginesOwnValues) {
    // Counted over all rule sets and both seeds and checked after the loops, since a single shoe
    // may offer no decision where basic strategy is wrong.
    int deviations = 0;
    for (const RuleSet &set : RuleSets())
        for (const std::uint64_t seed : {11ULL, 12ULL}) {
            TPracticeSettings settings;
            settings.Rules = set.rules;
            settings.Decks = 6;
            settings.Boxes = {2, 4};
            settings.Seed = seed;
            TPracticeSession session(settings);
            // The test's own count of the shoe, indexed by card value with the tens at 10. The
            // callbacks below hold it by reference, so every card dealt is already off it when a
            // decision is checked.
            odds::Counts unseen = odds::FullShoe(settings.Decks);
            int decisions = 0, mistakes = 0;
            TPlayer player;
            player.Card = [&](const TDealtCard &card) {
                // Burnt and face-down cards stay in the count: the player has not seen them, so
                // for him they may still be anywhere in the shoe.
                if (!card.Burn && !card.FaceDown) --unseen[static_cast<size_t>(ShoeValue(card.Code))];
            };
            // Insurance taken exactly where the tens left make it pay: more than a third of the shoe.
            player.Insure = [&](const TPracticeSession &) {
                // Insurance pays 2 to 1, so it gains when tens / cards > 1/3; multiplying out
                // keeps the test in whole numbers. A full six-deck shoe has 96 tens in 312 cards:
                // 288 > 312 is false, so it is declined. Exactly a third is declined too.
                return 3 * unseen[10] > odds::CountCards(unseen);
            };
            // The engine's best, but every fifth decision the worst allowed move, so that costs
            // above zero are graded too.
            player.Move = [&](const TDecision &d, const std::array<bool, odds::kMoves> &allowed) {
                // The two counts must agree first: the grades below are compared for exact
                // equality, which can hold only if both sides start from the same shoe.
                EXPECT_EQ(d.Unseen, unseen) << set.name << ": the shoe as the player sees it";
                odds::Spot spot;
                // Takes the test's count and not d.Unseen, so that the engine's answer here does
                // not depend on the session's bookkeeping.
                spot.shoe = unseen;
                spot.up = ShoeValue(d.Up);
                for (const int code : d.Cards)
                    spot.cards.push_back(ShoeValue(code));
                spot.splitBox = d.SplitBox;
                spot.handsInBox = d.HandsInBox;
                const odds::HandOdds engine = odds::EvaluateHand(spot, set.rules);
                // A spot the engine refuses has no values to compare. The hand stands, and the
                // return comes before the counter, so decisions counts evaluated spots alone.
                if (engine.refusal != odds::Refusal::None) return odds::kStand;
                EXPECT_EQ(engine.allowed, allowed)
                    << set.name << ": the table and the engine allow the same moves";
                odds::Move chosen = engine.best;
                // The scan starts from the best move and keeps the lowest allowed value: from
                // 0.10, values of -0.05 and then -0.30 end at -0.30. If no other allowed move is
                // worth less, the best move stays and the decision costs nothing.
                if (++decisions % 5 == 0)
                    for (int m = 0; m < odds::kMoves; ++m)
                        if (engine.allowed[m] && engine.value[m] < engine.value[chosen])
                            chosen = static_cast<odds::Move>(m);
                const TGrade grade = GradeMove(d, chosen, set.rules);
                EXPECT_EQ(grade.Value, engine.value);
                EXPECT_EQ(grade.Best, engine.best);
                // The cost is a percentage of the bet: a best move worth 0.10 against a chosen one
                // worth -0.05 costs 15.
                EXPECT_DOUBLE_EQ(grade.Cost, 100 * (engine.value[engine.best] - engine.value[chosen]));
                // The test's tally, compared with the session's summary once the shoe is over.
                mistakes += grade.Mistake();
                deviations += grade.BasicDiffers;
                return chosen;
            };
            PlayShoe(session, player);
            // Keeps the checks in the callbacks from passing on a shoe with hardly any decisions.
            // More than 40 decisions also mean at least eight turns at the worst move.
            EXPECT_GT(decisions, 40) << set.name;
            EXPECT_GT(mistakes, 0) << set.name;
            // The session's own log holds the same grades.
            for (const TDecisionLog &log : session.Decisions()) {
                if (!log.Grade.Graded()) continue;
                // Here SpotOf builds the spot from the logged decision, so this also checks that
                // the log keeps enough to work the grade out again.
                const odds::HandOdds engine = odds::EvaluateHand(SpotOf(log.Decision), set.rules);
                EXPECT_EQ(log.Grade.Value, engine.value);
                EXPECT_DOUBLE_EQ(log.Grade.Cost,
                                 100 * (engine.value[engine.best] - engine.value[log.Grade.Chosen]));
            }
            const TPracticeSummary sum = session.Summary();
            EXPECT_EQ(sum.Mistakes, mistakes) << set.name;
        }
    EXPECT_GT(deviations, 0) << "the best play for the shoe never departed from basic strategy";
}

// The same hands come up under different rules, and BasicPlay has to give the next best move of
// basic strategy when the first one is not allowed.
TEST(PracticeGradeTest, BasicStrategyFallsBackWhereTheTableForbidsItsMove) {
    odds::Rules rules; // no surrender, doubles on 9 to 11 only, split into 4
    odds::Rules noDoubleAfterSplit = rules;
    noDoubleAfterSplit.DoubleAfterSplit = false;
    odds::Rules surrender = rules;
    surrender.Surrender = true;
    odds::Rules twoHands = rules;
    twoHands.MaxHands = 2;
    const odds::Counts shoe = odds::FullShoe(6);
    struct Case {
        const char *name;
        TDecision d;
        odds::Rules rules;
        odds::Move expected;
    };
    // Builds a decision on a full six-deck shoe; the hand's own cards are not taken off it. By
    // default the box is unsplit and holds one hand.
    auto spot = [&](std::vector<int> cards, int up, bool split = false, int hands = 1) {
        TDecision d;
        d.Cards = std::move(cards);
        d.Up = up;
        d.Unseen = shoe;
        d.SplitBox = split;
        d.HandsInBox = hands;
        return d;
    };
    // Eights against a six show the fallback: basic strategy splits them, but the box already has
    // 2 hands and MaxHands is 2, so the pair is played as a hard 16, which stands against a six.
    // Against a ten, eights surrender while the box is unsplit; after a split they split again, as
    // 2 hands are below the limit of 4.
    const Case cases[] = {
        {"eleven doubles", spot({5, 6}, 6), rules, odds::kDouble},
        {"eleven of three cards hits", spot({2, 3, 6}, 6), rules, odds::kHit},
        {"no double after a split: hit", spot({5, 6}, 6, true, 2), noDoubleAfterSplit, odds::kHit},
        {"sixteen against a ten surrenders", spot({10, 6}, cdKing), surrender, odds::kSurrender},
        {"no surrender: sixteen hits", spot({10, 6}, cdKing), rules, odds::kHit},
        {"eights against a ten surrender", spot({8, 8}, 10), surrender, odds::kSurrender},
        {"eights in a split box split again", spot({8, 8}, 10, true, 2), surrender, odds::kSplit},
        {"eights with no hand left stand on 16 against a six", spot({8, 8}, 6, true, 2), twoHands,
         odds::kStand},
        {"nines with no hand left stand", spot({9, 9}, 6, true, 2), twoHands, odds::kStand},
        {"split aces with their card stand", spot({cdAce, 5}, 6, true, 2), rules, odds::kStand},
    };
    for (const Case &c : cases) {
        const std::optional<odds::Move> move = BasicPlay(c.d, c.rules);
        // Stops the test here, because the next lines dereference the optional.
        ASSERT_TRUE(move) << c.name;
        EXPECT_EQ(*move, c.expected) << c.name;
        // Checks the expected moves as well: a case that named a move the table forbids would fail
        // here.
        EXPECT_TRUE(AllowedMoves(c.d, c.rules)[*move]) << c.name;
    }
}

TEST(PracticeGradeTest, GradeTextsInBothLanguages) {
    TGrade grade;
    grade.Chosen = odds::kStand;
    grade.Best = odds::kHit;
    grade.Cost = 0.8412;
    // BasicDiffers is still false, so the text has no line about basic strategy although Basic is
    // filled in.
    grade.Basic = odds::kStand;
    EXPECT_EQ(GradeText(grade, kEnglish), "Stand: 0.84% of the bet below Hit");
    EXPECT_EQ(GradeText(grade, kRussian), "Стоять: на 0,84% ставки хуже, чем Взять карту");
    grade.Chosen = odds::kHit;
    grade.Cost = 0;
    grade.Basic = odds::kStand;
    // This flag brings in the second line of the text. The cost of 0 set above turns the first
    // line into "the best play".
    grade.BasicDiffers = true;
    EXPECT_EQ(GradeText(grade, kEnglish),
              "Hit: the best play\nBasic strategy says Stand; for this shoe Hit is best");
    EXPECT_EQ(GradeText(grade, kRussian),
              "Взять карту: лучший ход\nБазовая стратегия: Стоять; при этом башмаке лучше Взять карту");
    // The other fields keep their values, so this shows that a refusal replaces the whole text.
    grade.Refusal = odds::Refusal::ShoeTooSmall;
    EXPECT_EQ(GradeText(grade, kEnglish), Say(TText::PracticeNotGraded, kEnglish));
}

TEST(PracticeGradeTest, InsuranceAndBetTextsInBothLanguages) {
    TInsuranceGrade declined;
    declined.Graded = true;
    declined.Value = 0.031;
    declined.BestTake = true;
    // The cost is the value as a percentage of the bet: declining an insurance worth 0.031 gives
    // up 3.1.
    declined.Cost = 3.1;
    declined.BasicCost = 3.1;
    // Keeps BestTake and BasicCost from declined. Basic strategy never insures, so both texts
    // mention it, while wasted, where declining is best, has no such line.
    TInsuranceGrade taken = declined;
    taken.Taken = true;
    taken.Cost = 0;
    TInsuranceGrade wasted;
    wasted.Graded = true;
    wasted.Taken = true;
    wasted.Value = -0.04;
    wasted.Cost = 4;
    // The last number is the expectation lost, in money: 0.01 * (10 - 2) = 0.08. For the next
    // grade it is 0.005 * 2.5 = 0.0125, shown as 0.013; its suggestion of 0 reads as no bet
    // suggested.
    TBetGrade under{2, 10, 0.01, 0.08};
    TBetGrade none{2.5, 0, -0.005, 0.0125};
    TBetGrade right{10, 10, 0.01, 0};
    struct Case {
        std::string text, english, russian;
    };
    const Case cases[] = {
        {InsuranceText(declined, kEnglish),
         "No insurance: 3.10% of the bet below Insurance\nBasic strategy says No insurance; for this shoe "
         "Insurance "
         "is best",
         InsuranceText(declined, kRussian)},
        {InsuranceText(taken, kEnglish),
         "Insurance: the best play\nBasic strategy says No insurance; for this shoe Insurance is best",
         InsuranceText(taken, kRussian)},
        {InsuranceText(wasted, kEnglish), "Insurance: 4.00% of the bet below No insurance",
         InsuranceText(wasted, kRussian)},
        {BetText(under, kEnglish), "Bet 2; suggested 10\nExpectation given up: 0.080",
         BetText(under, kRussian)},
        {BetText(none, kEnglish), "Bet 2.50; no bet suggested for this shoe\nExpectation given up: 0.013",
         BetText(none, kRussian)},
        {BetText(right, kEnglish), "Bet 10; suggested 10", BetText(right, kRussian)},
    };
    // Matched to cases by position. The loop takes its length from cases, so a case added there
    // needs its Russian text at the same place here.
    const char *const russian[] = {
        "Без страховки: на 3,10% ставки хуже, чем Страховка\nБазовая стратегия: Без страховки; при этом "
        "башмаке "
        "лучше Страховка",
        "Страховка: лучший ход\nБазовая стратегия: Без страховки; при этом башмаке лучше Страховка",
        "Страховка: на 4,00% ставки хуже, чем Без страховки",
        "Ставка 2; предложено 10\nПотеря ожидания: 0,080",
        "Ставка 2,50; при этом башмаке ставка не предлагается\nПотеря ожидания: 0,013",
        "Ставка 10; предложено 10",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].text, cases[i].english);
        EXPECT_EQ(cases[i].russian, russian[i]);
    }
}

TEST(PracticeGradeTest, InsuranceIsWorthTakingOnlyOnATenRichShoe) {
    odds::Rules rules;
    rules.HoleCard = true;
    odds::Counts tenRich{};
    tenRich[10] = 40;
    tenRich[1] = 10;
    tenRich[5] = 10;
    odds::Counts full = odds::FullShoe(6);
    full[1] -= 1; // the up card
    const double tenShare = 40.0 / 60;
    const TInsuranceGrade take = GradeInsurance(tenRich, rules, true);
    ASSERT_TRUE(take.Graded);
    // Insurance is half the bet, hence the division by 2. With 40 tens in 60 cards this is (4/3 -
    // 1/3) / 2 = 0.5 of the bet.
    EXPECT_NEAR(take.Value, (2 * tenShare - (1 - tenShare)) / 2, 1e-12);
    EXPECT_TRUE(take.BestTake);
    EXPECT_DOUBLE_EQ(take.Cost, 0);
    EXPECT_GT(GradeInsurance(tenRich, rules, false).Cost, 0);
    const TInsuranceGrade decline = GradeInsurance(full, rules, false);
    EXPECT_FALSE(decline.BestTake);
    EXPECT_DOUBLE_EQ(decline.Cost, 0);
    // What declining saves is what taking costs: with 96 tens in 311 cards the value is about
    // -0.037, so insuring costs about 3.7% of the bet.
    EXPECT_NEAR(GradeInsurance(full, rules, true).Cost, -100 * decline.Value, 1e-12);
}

TEST(PracticeGradeTest, BetCostsWhatTheSuggestionWouldHaveGained) {
    odds::Rules rules;
    odds::BetLimits limits;
    limits.bankroll = 10000;
    limits.minimum = 10;
    limits.maximum = 500;
    limits.unit = 10;
    limits.fraction = 1;
    const odds::RoundOdds good{0.02, 1.3};
    const odds::BetSuggestion s = odds::SuggestBet(good.value, good.variance, limits, rules);
    // The cost checked below is the gap between the suggestion and a bet of 10; without a gap the
    // check would prove nothing.
    ASSERT_GT(s.bet, 10);
    const TBetGrade under = GradeBet(10, good, limits, rules);
    EXPECT_DOUBLE_EQ(under.Suggested, s.bet);
    EXPECT_DOUBLE_EQ(under.Cost, 0.02 * (s.bet - 10));
    EXPECT_DOUBLE_EQ(GradeBet(s.bet + 50, good, limits, rules).Cost, 0)
        << "more on a good shoe gives up nothing";
    const odds::RoundOdds bad{-0.01, 1.3};
    const TBetGrade over = GradeBet(110, bad, limits, rules);
    EXPECT_DOUBLE_EQ(over.Suggested, 10);
    // On a losing shoe the suggestion drops to the minimum of 10, and the 100 bet above it loses
    // 0.01 each, a cost of 1.
    EXPECT_DOUBLE_EQ(over.Cost, 0.01 * 100);
}

} // namespace
