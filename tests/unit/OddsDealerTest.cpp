// SPDX-License-Identifier: GPL-3.0-or-later
// The dealer's chances, the published full-shoe values, the checks that hold for any shoe, and the
// states the engine refuses.
#include "OddsShoe.h"
#include "odds/Odds.h"
#include "odds/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace {

using odds::Counts;
using odds::Rules;

// A 6-deck shoe after some cards, rich or poor in tens.
Counts Played(int tensOut, int smallOut) {
    Counts shoe = Decks(6);
    shoe[10] -= tensOut;
    for (int v = 2; v <= 6; ++v)
        shoe[v] -= smallOut;
    return shoe;
}

odds::Spot SpotOf(const Counts &shoe, int up, std::vector<int> cards) {
    odds::Spot s;
    s.shoe = shoe;
    s.up = up;
    s.cards = std::move(cards);
    return s;
}

// ---- the dealer's chances ---------------------------------------------------------------------

TEST(OddsDealerTest, ChancesAddUpToOneAndBlackjackNeedsAnAceOrATen) {
    const Counts shoes[] = {Decks(1), Decks(6), Played(40, 0), Played(0, 15), Played(70, 18)};
    for (const Counts &shoe : shoes) {
        for (int up = 1; up <= 10; ++up) {
            const odds::DealerOdds d = odds::DealerOutcomes(shoe, up);
            ASSERT_TRUE(d.ok);
            EXPECT_NEAR(std::accumulate(d.chance.begin(), d.chance.end(), 0.0), 1.0, 1e-12) << up;
            for (double p : d.chance)
                EXPECT_GE(p, 0.0);
            const double blackjack = d.chance[odds::kDealerBlackjack];
            if (up == 1)
                EXPECT_NEAR(blackjack, static_cast<double>(shoe[10]) / odds::CountCards(shoe), 1e-12);
            else if (up == 10)
                EXPECT_NEAR(blackjack, static_cast<double>(shoe[1]) / odds::CountCards(shoe), 1e-12);
            else
                EXPECT_EQ(blackjack, 0.0);
            EXPECT_NEAR(d.insurance, 3 * blackjack - 1, 1e-12);
        }
    }
}

TEST(OddsDealerTest, OnceTheDealerHasCheckedHisBlackjackIsGone) {
    const Counts shoe = Played(20, 5);
    Rules hole;
    hole.HoleCard = true;
    for (int up : {1, 6, 10}) {
        const odds::DealerOdds seen = odds::DealerOutcomes(shoe, up, hole);
        const odds::DealerOdds dealt = odds::DealerOutcomes(shoe, up, Rules{});
        ASSERT_TRUE(seen.ok);
        EXPECT_EQ(seen.chance, dealt.chance);
        EXPECT_EQ(dealt.afterCheck, dealt.chance);
        EXPECT_EQ(seen.insurance, dealt.insurance); // insurance is bought before the check
        EXPECT_EQ(seen.afterCheck[odds::kDealerBlackjack], 0.0);
        const double none = 1 - dealt.chance[odds::kDealerBlackjack];
        for (int o = 0; o < odds::kOutcomes; ++o) {
            if (o != odds::kDealerBlackjack) {
                EXPECT_NEAR(seen.afterCheck[o], dealt.chance[o] / none, 1e-15) << up << " " << o;
            }
        }
    }
}

TEST(OddsDealerTest, ShoeOfOnlyTensAndSevensIsDecidedByTheUpCard) {
    Counts shoe{};
    shoe[10] = 5;
    shoe[7] = 3;
    // A ten and any second card: 17 or 20; a six draws to 16 or 13, then 23, 20, 26 ...
    const odds::DealerOdds ten = odds::DealerOutcomes(shoe, 10);
    ASSERT_TRUE(ten.ok);
    EXPECT_NEAR(ten.chance[odds::kDealer20], 5.0 / 8, 1e-12);
    EXPECT_NEAR(ten.chance[odds::kDealer17], 3.0 / 8, 1e-12);
    const odds::DealerOdds seven = odds::DealerOutcomes(shoe, 7);
    EXPECT_NEAR(seven.chance[odds::kDealer17], 5.0 / 8, 1e-12);
    EXPECT_NEAR(seven.chance[odds::kDealer21], 3.0 / 8 * 2.0 / 7, 1e-12);   // 7, 7, 7
    EXPECT_NEAR(seven.chance[odds::kDealerBust], 3.0 / 8 * 5.0 / 7, 1e-12); // 7, 7, 10
}

// ---- published values ---------------------------------------------------------------------------

// The infinite-deck game, worked out here on its own: every card value with its fixed chance.
struct InfiniteDeck {
    static double P(int c) { return c == 10 ? 4.0 / 13 : 1.0 / 13; }

    // Dealer outcome from a hand already holding `drawn` cards after the up card.
    static void Dealer(int hard, bool ace, int drawn, double p, odds::Distribution &out) {
        const int total = ace && hard + 10 <= 21 ? hard + 10 : hard;
        if (drawn == 1 && total == 21) {
            out[odds::kDealerBlackjack] += p;
            return;
        }
        if (total >= 17) {
            out[total > 21 ? static_cast<size_t>(odds::kDealerBust) : static_cast<size_t>(total - 17)] += p;
            return;
        }
        for (int c = 1; c <= 10; ++c)
            Dealer(hard + c, ace || c == 1, drawn + 1, p * P(c), out);
    }
    static odds::Distribution Dealer(int up) {
        odds::Distribution d{};
        Dealer(up, up == 1, 0, 1.0, d);
        return d;
    }
    // Standing on `total` once the dealer has checked and has no blackjack.
    static double StandAfterCheck(int total, int up) {
        odds::Distribution d = Dealer(up);
        const double none = 1 - d[odds::kDealerBlackjack];
        double v = d[odds::kDealerBust];
        for (int o = 0; o < 5; ++o)
            v += (total > 17 + o ? 1 : (total < 17 + o ? -1 : 0)) * d[static_cast<size_t>(o)];
        return v / none;
    }
    static double HitAfterCheck(int hard, bool ace, int up) {
        // Below 21 only; the dealer's hole card is independent of the player's cards here.
        double v = 0;
        for (int c = 1; c <= 10; ++c) {
            const int h = hard + c;
            const bool a = ace || c == 1;
            if (h > 21) {
                v -= P(c);
                continue;
            }
            const int total = a && h + 10 <= 21 ? h + 10 : h;
            double best = StandAfterCheck(total, up);
            if (total < 21) best = std::max(best, HitAfterCheck(h, a, up));
            v += P(c) * best;
        }
        return v;
    }
};

TEST(OddsPublishedValuesTest, InfiniteDeckTablesAndAVeryLargeShoe) {
    // Dealer busts, standing on all 17s, infinite deck, as the published tables give them to four
    // places: ace, then 2 to 10.
    const double published[11] = {0,      0.1153, 0.3536, 0.3739, 0.3945, 0.4164,
                                  0.4231, 0.2623, 0.2447, 0.2284, 0.2121};
    const Counts huge = Decks(2000);
    for (int up = 1; up <= 10; ++up) {
        const odds::Distribution infinite = InfiniteDeck::Dealer(up);
        EXPECT_NEAR(infinite[odds::kDealerBust], published[up], 1e-4) << up;
        const odds::DealerOdds engine = odds::DealerOutcomes(huge, up);
        for (int o = 0; o < odds::kOutcomes; ++o)
            EXPECT_NEAR(engine.chance[o], infinite[o], 2e-4) << up << " " << o;
    }

    // Hard 16 against a ten once the dealer has checked: stand -0.5404, hit -0.5398.
    EXPECT_NEAR(InfiniteDeck::StandAfterCheck(16, 10), -0.5404, 5e-5);
    EXPECT_NEAR(InfiniteDeck::HitAfterCheck(16, false, 10), -0.5398, 5e-5);

    Rules hole;
    hole.HoleCard = true;
    hole.DoubleAny = true;
    const struct {
        int up;
        std::vector<int> cards;
    } hands[] = {{10, {10, 6}}, {6, {7, 5}}, {4, {10, 2}}, {7, {1, 6}}, {9, {8, 3, 2}}, {1, {9, 7}}};
    for (const auto &h : hands) {
        odds::Spot spot;
        spot.shoe = huge;
        spot.up = h.up;
        spot.cards = h.cards;
        int hard = 0;
        bool ace = false;
        for (int c : h.cards) {
            --spot.shoe[static_cast<size_t>(c)];
            hard += c;
            ace = ace || c == 1;
        }
        --spot.shoe[static_cast<size_t>(h.up)];
        const odds::HandOdds got = odds::EvaluateHand(spot, hole);
        ASSERT_EQ(got.refusal, odds::Refusal::None);
        const int total = ace && hard + 10 <= 21 ? hard + 10 : hard;
        EXPECT_NEAR(got.value[odds::kStand], InfiniteDeck::StandAfterCheck(total, h.up), 1e-3) << h.up;
        EXPECT_NEAR(got.value[odds::kHit], InfiniteDeck::HitAfterCheck(hard, ace, h.up), 1e-3) << h.up;
    }
}

TEST(OddsPublishedValuesTest, SixDeckHouseEdgeOfTheHoleCardGame) {
    // Six decks, dealer stands on soft 17, double on any two cards, double after split, resplit to
    // four hands, no surrender: the published house edge of basic strategy is 0.40%; playing every
    // hand at its best for the full shoe does at least as well, by a few thousandths of a percent.
    Rules rules;
    rules.HoleCard = true;
    rules.DoubleAny = true;
    const std::optional<double> v = odds::NextRoundValue(Decks(6), rules);
    ASSERT_TRUE(v.has_value());
    EXPECT_GT(*v, -0.0041);
    EXPECT_LT(*v, -0.0038);
}

TEST(OddsPublishedValuesTest, SixDeckCostOfEachTableRule) {
    // The same game, one rule changed at a time; the published costs for six decks, to the
    // hundredth of a percent they are given to: the dealer hitting soft 17 about 0.21%, blackjack
    // paid 6 to 5 about 1.36%, no doubling after a split 0.14%; resplitting aces gives back 0.07%.
    Rules base;
    base.HoleCard = true;
    base.DoubleAny = true;
    const double first = odds::NextRoundValue(Decks(6), base).value();
    const struct {
        const char *name;
        Rules rules;
        double low, high; // the change, in percent of a bet
    } changes[] = {
        {"dealer hits soft 17",
         [&] {
             Rules r = base;
             r.HitSoft17 = true;
             return r;
         }(),
         -0.24, -0.19},
        {"blackjack pays 6 to 5",
         [&] {
             Rules r = base;
             r.SixToFive = true;
             return r;
         }(),
         -1.42, -1.33},
        {"no double after a split",
         [&] {
             Rules r = base;
             r.DoubleAfterSplit = false;
             return r;
         }(),
         -0.16, -0.12},
        {"aces split again",
         [&] {
             Rules r = base;
             r.ResplitAces = true;
             return r;
         }(),
         0.05, 0.09},
    };
    for (const auto &c : changes) {
        const double change = 100 * (odds::NextRoundValue(Decks(6), c.rules).value() - first);
        EXPECT_GT(change, c.low) << c.name;
        EXPECT_LT(change, c.high) << c.name;
    }
}

TEST(OddsPublishedValuesTest, SplittingTwosAgainstASevenBeatsHittingThemDeepInAShoe) {
    // Hole card, double on any two and after a split, late surrender, resplit to four hands; the
    // shoe before the deal holds 3 aces, 7 twos, 4 threes, 7 fours, 5 fives, 4 sixes, 3 sevens,
    // 5 eights, 4 nines and 20 tens. Hitting 2,2 is worth -0.128625; splitting and playing each hand
    // by a fixed rule is worth -0.127204 or more, so split is the better move.
    Rules rules;
    rules.HoleCard = true;
    rules.DoubleAny = true;
    rules.Surrender = true;
    rules.SurrenderAce = true;
    Counts shoe{0, 3, 7, 4, 7, 5, 4, 3, 5, 4, 20};
    shoe[2] -= 2;
    shoe[7] -= 1;
    const odds::HandOdds got = odds::EvaluateHand(SpotOf(shoe, 7, {2, 2}), rules);
    ASSERT_EQ(got.refusal, odds::Refusal::None);
    EXPECT_NEAR(got.value[odds::kHit], -0.128625, 5e-7);
    EXPECT_GE(got.value[odds::kSplit], -0.127204 - 5e-7);
    EXPECT_EQ(got.best, odds::kSplit);
    EXPECT_NE(got.splitPlay, odds::SplitPlay::None);
}

// ---- checks that hold for any shoe ------------------------------------------------------------

TEST(OddsSymmetryTest, OrderOfTheCardsDoesNotMatter) {
    Rules rules;
    rules.DoubleAny = true;
    const Counts shoe = Played(20, 5);
    const odds::HandOdds a = odds::EvaluateHand(SpotOf(shoe, 9, {2, 3, 7}), rules);
    const odds::HandOdds b = odds::EvaluateHand(SpotOf(shoe, 9, {7, 2, 3}), rules);
    ASSERT_EQ(a.refusal, odds::Refusal::None);
    for (int m = 0; m < odds::kMoves; ++m) {
        EXPECT_EQ(a.allowed[m], b.allowed[m]);
        EXPECT_DOUBLE_EQ(a.value[m], b.value[m]);
    }
}

TEST(OddsSymmetryTest, HoleCardRuleChangesNothingAgainstTwoToNine) {
    Rules plain, hole;
    plain.Surrender = hole.Surrender = true;
    hole.HoleCard = true;
    const Counts shoe = Played(10, 10);
    for (int up = 2; up <= 9; ++up) {
        const odds::HandOdds a = odds::EvaluateHand(SpotOf(shoe, up, {10, 5}), plain);
        const odds::HandOdds b = odds::EvaluateHand(SpotOf(shoe, up, {10, 5}), hole);
        for (int m = 0; m < odds::kMoves; ++m)
            EXPECT_NEAR(a.value[m], b.value[m], 1e-15) << up << " " << m;
    }
    // Against a ten the hole-card game is the better one for a doubled or split hand.
    const odds::HandOdds a = odds::EvaluateHand(SpotOf(shoe, 10, {6, 5}), plain);
    const odds::HandOdds b = odds::EvaluateHand(SpotOf(shoe, 10, {6, 5}), hole);
    EXPECT_LT(a.value[odds::kDouble], b.value[odds::kDouble]);
}

TEST(OddsSymmetryTest, MovesOfferedFollowTheHandAndTheRules) {
    const Counts shoe = Decks(6);
    Rules rules;
    rules.Surrender = true;
    auto offered = [&](const odds::Spot &s, const Rules &r) {
        const odds::HandOdds h = odds::EvaluateHand(s, r);
        std::string out;
        const char letters[] = "SHDPR";
        for (int m = 0; m < odds::kMoves; ++m)
            if (h.allowed[m]) out += letters[m];
        return out;
    };
    EXPECT_EQ(offered(SpotOf(shoe, 10, {10, 6}), rules), "SHR");
    EXPECT_EQ(offered(SpotOf(shoe, 10, {5, 6}), rules), "SHDR");
    EXPECT_EQ(offered(SpotOf(shoe, 10, {5, 3}), rules), "SHR"); // 8: no double on 9-11 rule
    EXPECT_EQ(offered(SpotOf(shoe, 1, {10, 6}), rules), "SH");  // no surrender against an ace
    EXPECT_EQ(offered(SpotOf(shoe, 10, {8, 8}), rules), "SHPR");
    EXPECT_EQ(offered(SpotOf(shoe, 10, {1, 8}), rules), "SHR"); // soft 19: no double
    EXPECT_EQ(offered(SpotOf(shoe, 10, {2, 3, 5}), rules), "SH");
    EXPECT_EQ(offered(SpotOf(shoe, 10, {1, 10}), rules), "S");    // a natural
    EXPECT_EQ(offered(SpotOf(shoe, 10, {7, 4, 10}), rules), "S"); // 21
    Rules any = rules;
    any.DoubleAny = true;
    any.SurrenderAce = true;
    EXPECT_EQ(offered(SpotOf(shoe, 1, {5, 3}), any), "SHDR");
    Rules noSplit = rules;
    noSplit.MaxHands = 1;
    EXPECT_EQ(offered(SpotOf(shoe, 10, {8, 8}), noSplit), "SHR");

    // A hand of a split box: no surrender and no natural; split aces take no more cards; the
    // fourth hand cannot be split again.
    odds::Spot split = SpotOf(shoe, 10, {8, 8});
    split.splitBox = true;
    split.handsInBox = 2;
    EXPECT_EQ(offered(split, rules), "SHP");
    split.handsInBox = 4;
    EXPECT_EQ(offered(split, rules), "SH");
    split.cards = {1, 10};
    const odds::HandOdds twentyOne = odds::EvaluateHand(split, rules);
    EXPECT_FALSE(twentyOne.natural);
    EXPECT_EQ(offered(split, rules), "S");
    split.cards = {1, 5};
    EXPECT_EQ(offered(split, rules), "S");
    split.cards = {1, 1};
    EXPECT_EQ(offered(split, rules), "S");

    // Other tables: no double after a split; aces split again.
    split.handsInBox = 2;
    split.cards = {5, 6};
    EXPECT_EQ(offered(split, rules), "SHD");
    Rules noDouble = rules;
    noDouble.DoubleAfterSplit = false;
    EXPECT_EQ(offered(split, noDouble), "SH");
    EXPECT_EQ(offered(SpotOf(shoe, 10, {5, 6}), noDouble), "SHDR");
    Rules acesAgain = rules;
    acesAgain.ResplitAces = true;
    split.cards = {1, 1};
    EXPECT_EQ(offered(split, acesAgain), "SP");
    split.cards = {1, 5};
    EXPECT_EQ(offered(split, acesAgain), "S");
    split.cards = {1, 1};
    split.handsInBox = 4;
    EXPECT_EQ(offered(split, acesAgain), "S");
    Rules threeHands = rules;
    threeHands.MaxHands = 3;
    split.cards = {8, 8};
    split.handsInBox = 3;
    EXPECT_EQ(offered(split, threeHands), "SH");
    split.handsInBox = 2;
    EXPECT_EQ(offered(split, threeHands), "SHP");
}

TEST(OddsSymmetryTest, NaturalIsPaidThreeToTwoUnlessTheDealerHasOne) {
    const Counts shoe = Played(4, 0);
    const odds::HandOdds vsSix = odds::EvaluateHand(SpotOf(shoe, 6, {1, 10}), Rules{});
    EXPECT_TRUE(vsSix.natural);
    EXPECT_DOUBLE_EQ(vsSix.value[odds::kStand], 1.5);
    const odds::HandOdds vsAce = odds::EvaluateHand(SpotOf(shoe, 1, {1, 10}), Rules{});
    EXPECT_NEAR(vsAce.value[odds::kStand], 1.5 * (1 - static_cast<double>(shoe[10]) / odds::CountCards(shoe)),
                1e-15);
}

// ---- refusals ------------------------------------------------------------------------------------

TEST(OddsRefusalTest, BadStatesAreRefusedWithTheirReason) {
    const Counts shoe = Decks(1);
    EXPECT_EQ(odds::EvaluateHand(SpotOf(shoe, 0, {10, 6}), Rules{}).refusal, odds::Refusal::BadCard);
    EXPECT_EQ(odds::EvaluateHand(SpotOf(shoe, 10, {10, 11}), Rules{}).refusal, odds::Refusal::BadCard);
    EXPECT_EQ(odds::EvaluateHand(SpotOf(shoe, 10, {10}), Rules{}).refusal, odds::Refusal::TooFewCards);
    EXPECT_EQ(odds::EvaluateHand(SpotOf(shoe, 10, {10, 6, 9}), Rules{}).refusal, odds::Refusal::Bust);
    EXPECT_FALSE(odds::DealerOutcomes(shoe, 11).ok);

    // Seven cards: the player's 12 and the dealer's 2 could both want the four aces and the two,
    // and then more cards than there are.
    Counts thin{};
    thin[1] = 4;
    thin[2] = 1;
    thin[10] = 2;
    EXPECT_EQ(odds::EvaluateHand(SpotOf(thin, 2, {10, 2}), Rules{}).refusal, odds::Refusal::ShoeTooSmall);
    EXPECT_FALSE(odds::NextRoundValue(thin, Rules{}).has_value());
    EXPECT_TRUE(odds::DealerOutcomes(thin, 2).ok); // the dealer alone always gets there
    // Enough tens and the same hand is priced.
    thin[10] = 12;
    EXPECT_EQ(odds::EvaluateHand(SpotOf(thin, 2, {10, 2}), Rules{}).refusal, odds::Refusal::None);
    // With no tens at all the dealer may run out.
    thin[10] = 0;
    EXPECT_FALSE(odds::DealerOutcomes(thin, 2).ok);
}

// The next round is shared between two threads where there are two cores; callers that find the
// second thread busy work alone. Every way gives the one solver's sum to the last bit.
TEST(OddsNextRoundTest, SharedWorkGivesTheSameSumAsOneSolver) {
    Rules hole;
    hole.HoleCard = true;
    hole.HitSoft17 = true;
    const std::pair<Counts, Rules> cases[] = {{Decks(6), Rules{}}, {Played(70, 18), hole}, {Played(0, 15), Rules{}}};
    for (const auto &[shoeCase, rulesCase] : cases) {
        // Named references, as Clang before 16 cannot capture a structured binding in a lambda.
        const Counts &shoe = shoeCase;
        const Rules &rules = rulesCase;
        odds::Solver one(shoe, rules);
        const std::optional<odds::RoundOdds> alone = one.Round();
        ASSERT_TRUE(alone.has_value());
        const std::optional<odds::RoundOdds> shared = odds::NextRound(shoe, rules);
        ASSERT_TRUE(shared.has_value());
        EXPECT_EQ(shared->value, alone->value);
        EXPECT_EQ(shared->variance, alone->variance);
        // Three callers at once: at most one has the second thread.
        std::optional<odds::RoundOdds> got[3];
        std::vector<std::thread> callers;
        for (auto &g : got)
            callers.emplace_back([&g, &shoe, &rules] { g = odds::NextRound(shoe, rules); });
        for (std::thread &t : callers)
            t.join();
        for (const auto &g : got) {
            ASSERT_TRUE(g.has_value());
            EXPECT_EQ(g->value, alone->value);
            EXPECT_EQ(g->variance, alone->variance);
        }
    }
}

TEST(OddsRefusalTest, RaisedFlagStopsTheNextRound) {
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(odds::NextRoundValue(Decks(6), Rules{}, &cancel).has_value());
}

} // namespace
