// SPDX-License-Identifier: GPL-3.0-or-later
// The engine against games dealt at random from full shoes, played by the engine's own choices:
// the averages must fall within their error bars of the exact values.
#include "OddsShoe.h"
#include "OddsSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

using odds::Counts;
using odds::Hand;
using odds::Rules;
using odds::Solver;
using odds_sim::Dealer;
using odds_sim::PlayOn;
using odds_sim::Settle;
using odds_sim::Tally;

// Each hand is valued twice: EvaluateHand gives the exact figure for each move, and 40,000 random
// trials of the same move give an average. The two must agree within four times the tally's own
// error, so the tolerance narrows by itself when kTrials grows.
TEST(OddsMonteCarloTest, MoveValuesOfHandsFromFullShoes) {
    const struct {
        int up;
        std::vector<int> cards;
    } hands[] = {{10, {10, 6}}, {3, {10, 2}}, {6, {6, 5}}, {9, {1, 7}}};
    Rules rules; // no hole card: dealer blackjacks are part of every result
    Dealer d(20240501);
    constexpr int kTrials = 40000;
    for (const auto &h : hands) {
        odds::Spot spot;
        spot.shoe = Decks(6);
        spot.up = h.up;
        spot.cards = h.cards;
        Hand hand;
        --spot.shoe[h.up];
        for (int c : h.cards) {
            --spot.shoe[c];
            hand = hand.With(c);
        }
        const odds::HandOdds exact = odds::EvaluateHand(spot, rules);
        ASSERT_EQ(exact.refusal, odds::Refusal::None);

        // Two shoes are in play. spot.shoe lacks the up card and the hand, and is what the trials
        // draw from; base has the hand's cards put back and lacks only the up card, and is what
        // the solver starts from. For 10 6 against a ten, spot.shoe holds 309 cards and base 311.
        Counts base = spot.shoe;
        for (int c : h.cards)
            ++base[c];
        Solver solver(base, rules);
        const Solver::Context c = solver.Deal(h.up, false);

        Tally stand, hit, twice;
        for (int t = 0; t < kTrials; ++t) {
            // Every move starts again from its own copy of spot.shoe, so cards drawn while trying
            // one move are not missing when the next is tried.
            Counts shoe = spot.shoe;
            stand.Add(Settle(hand.Total(), d.Play(shoe, h.up), 1));
            shoe = spot.shoe;
            const Hand one = hand.With(d.Draw(shoe));
            // A hand that goes over 21 loses its stake before the dealer plays: 10 6 drawing a 9
            // makes 25 and counts -1. Otherwise PlayOn finishes the hand with the solver's choices
            // for this up card.
            hit.Add(one.Hard() > 21 ? -1.0 : PlayOn(d, solver, c, shoe, one, 1));
            shoe = spot.shoe;
            const Hand two = hand.With(d.Draw(shoe));
            // A double takes exactly one card and then stands, so it needs no PlayOn; the stake of
            // 2 makes a bust cost -2.
            twice.Add(two.Hard() > 21 ? -2.0 : Settle(two.Total(), d.Play(shoe, h.up), 2));
        }
        EXPECT_NEAR(stand.Mean(), exact.value[odds::kStand], 4 * stand.Error()) << h.up;
        EXPECT_NEAR(hit.Mean(), exact.value[odds::kHit], 4 * hit.Error()) << h.up;
        // Doubling is simulated for each hand, but compared only where the rules let the engine
        // offer it.
        if (exact.allowed[odds::kDouble]) {
            EXPECT_NEAR(twice.Mean(), exact.value[odds::kDouble], 4 * twice.Error()) << h.up;
        }
    }
}

// Whole rounds are compared here instead of single moves, so no up card or hand is taken out of
// the shoe beforehand: PlayRound gets the same shoe that NextRoundValue and the solver were given.
TEST(OddsMonteCarloTest, NextRoundOfAPlayedShoeWithoutSplits) {
    // Splits are left out so that the engine's value is exact for the strategy played here.
    Rules rules;
    rules.MaxHands = 1;
    rules.DoubleAny = true;
    rules.Surrender = true;
    Counts shoe = Decks(6);
    shoe[10] -= 30; // a shoe poor in tens: the player's edge is clearly negative
    shoe[1] -= 6;
    const std::optional<double> exact = odds::NextRoundValue(shoe, rules);
    ASSERT_TRUE(exact.has_value());

    Solver solver(shoe, rules);
    Dealer d(77);
    Tally round;
    for (int t = 0; t < 60000; ++t) {
        round.Add(odds_sim::PlayRound(d, solver, shoe));
    }
    // Checks that the shoe really is a losing one by more than 1% of the stake, so the comparison
    // below is made on a value away from zero.
    EXPECT_LT(*exact, -0.01);
    EXPECT_NEAR(round.Mean(), *exact, 4 * round.Error());
}

// ---- other tables' rules ------------------------------------------------------------------------

Counts Without(Counts shoe, std::initializer_list<int> cards) {
    // The shoe is passed by value, so the caller's counts stay as they were. A card listed twice
    // is taken twice, as {8, 8} for a pair. Nothing stops a count from falling below zero, so the
    // shoe must hold the cards named.
    for (int c : cards)
        --shoe[c];
    return shoe;
}

TEST(OddsMonteCarloTest, DealerChancesWhenHeHitsSoft17) {
    Rules hits;
    hits.HitSoft17 = true;
    Dealer d(4242);
    constexpr int kTrials = 100000;
    for (int up : {1, 6, 7, 10}) {
        const Counts shoe = Without(Decks(6), {up});
        const odds::DealerOdds exact = odds::DealerOutcomes(shoe, up, hits);
        // The same shoe under the default rules, where the dealer stands on soft 17, as the
        // yardstick for the two checks at the end of the loop.
        const odds::DealerOdds standing = odds::DealerOutcomes(shoe, up);
        ASSERT_TRUE(exact.ok);
        std::vector<Tally> outcome(odds::kOutcomes);
        for (int t = 0; t < kTrials; ++t) {
            Counts s = shoe;
            const int total = d.Play(s, up, true);
            // Play returns 0 for a dealer blackjack, so that is tested before the subtraction.
            // Totals of 17 to 21 become 0 to 4 and a 24 becomes a bust; this relies on the
            // outcomes 17 to 21 being numbered from 0 in that order.
            const int o = total == 0 ? odds::kDealerBlackjack : total > 21 ? odds::kDealerBust : total - 17;
            // Every outcome gets a 1 or a 0 in every trial, so each mean is the share of trials
            // that ended that way.
            for (int k = 0; k < odds::kOutcomes; ++k)
                outcome[k].Add(k == o ? 1.0 : 0.0);
        }
        for (int k = 0; k < odds::kOutcomes; ++k) {
            // A six or a seven up can never make a blackjack, so that tally is all zeros and its
            // error is zero too; the added 1e-4 keeps the tolerance above zero.
            EXPECT_NEAR(outcome[k].Mean(), exact.chance[k], 4 * outcome[k].Error() + 1e-4) << up << " " << k;
        }
        // Hitting soft 17 makes 17 rarer against a six, and leaves the blackjack as it was.
        if (up == 6) {
            EXPECT_LT(exact.chance[odds::kDealer17], standing.chance[odds::kDealer17] - 0.03);
        }
        EXPECT_DOUBLE_EQ(exact.chance[odds::kDealerBlackjack], standing.chance[odds::kDealerBlackjack]);
    }
}

TEST(OddsMonteCarloTest, MoveValuesUnderOtherTablesRules) {
    Rules hole;
    hole.HoleCard = true;
    hole.HitSoft17 = true;
    hole.DoubleAny = true;
    Rules sixToFive;
    sixToFive.SixToFive = true;
    Rules losesAll;
    losesAll.Surrender = true;
    losesAll.SurrenderKeepsHalf = false;
    const struct {
        const char *name;
        Rules rules;
        int up;
        std::vector<int> cards;
    } hands[] = {
        {"11 v ten, hole card, dealer hits soft 17", hole, 10, {6, 5}},
        {"soft 18 v ace, hole card, dealer hits soft 17", hole, 1, {1, 7}},
        {"natural v ten paid 6 to 5", sixToFive, 10, {1, 10}},
        {"16 v ten, surrender loses all to a blackjack", losesAll, 10, {10, 6}},
    };
    Dealer d(99);
    constexpr int kTrials = 40000;
    for (const auto &h : hands) {
        SCOPED_TRACE(h.name);
        odds::Spot spot;
        spot.shoe = Without(Decks(6), {h.up});
        spot.up = h.up;
        spot.cards = h.cards;
        Hand hand;
        for (int c : h.cards) {
            --spot.shoe[c];
            hand = hand.With(c);
        }
        const odds::HandOdds exact = odds::EvaluateHand(spot, h.rules);
        ASSERT_EQ(exact.refusal, odds::Refusal::None);
        Counts base = spot.shoe;
        for (int c : h.cards)
            ++base[c];
        Solver solver(base, h.rules);
        const Solver::Context c = solver.Deal(h.up, false);
        const bool hits17 = h.rules.HitSoft17;
        // The payment for a natural per unit staked: 6 to 5 is 1.2, the usual 3 to 2 is 1.5.
        const double pays = h.rules.SixToFive ? 1.2 : 1.5;

        Tally stand, hit, twice, giveUp;
        for (int t = 0; t < kTrials; ++t) {
            // With the hole card the values are those once the dealer has checked: the hole card
            // is dealt again until it makes no blackjack.
            int hole = 0;
            Counts dealt = spot.shoe;
            if (h.rules.HoleCard) {
                // The shoe is restored before each attempt, so a rejected hole card goes back. Ten
                // up with an ace in the hole adds to 11 and is dealt again, as is an ace up with a
                // ten; 6 and 5 also add to 11 but hold no ace, so they stay.
                do {
                    dealt = spot.shoe;
                    hole = d.Draw(dealt);
                } while (h.up + hole == 11 && (h.up == 1 || hole == 1));
            }
            // Each move restarts from dealt, which already lacks the hole card, so all of them
            // face the same hole card within a trial.
            Counts shoe = dealt;
            // A natural is only paid or, against a dealer blackjack, returned. The other tallies
            // then stay empty, which is why their checks below depend on the engine allowing the
            // move.
            if (exact.natural) {
                stand.Add(d.Play(shoe, h.up, hits17, hole) == 0 ? 0.0 : pays);
                continue;
            }
            stand.Add(Settle(hand.Total(), d.Play(shoe, h.up, hits17, hole), 1));
            shoe = dealt;
            const Hand one = hand.With(d.Draw(shoe));
            hit.Add(one.Hard() > 21 ? -1.0 : PlayOn(d, solver, c, shoe, one, 1, hole));
            shoe = dealt;
            const Hand two = hand.With(d.Draw(shoe));
            twice.Add(two.Hard() > 21 ? -2.0 : Settle(two.Total(), d.Play(shoe, h.up, hits17, hole), 2));
            shoe = dealt;
            // Giving up costs half the stake, and the dealer is played only when the rules take
            // the whole stake on a blackjack: 16 against a ten then loses 1 if Play returns 0, and
            // 0.5 otherwise.
            giveUp.Add(h.rules.SurrenderKeepsHalf || d.Play(shoe, h.up, hits17) != 0 ? -0.5 : -1.0);
        }
        EXPECT_NEAR(stand.Mean(), exact.value[odds::kStand], 4 * stand.Error() + 1e-12);
        if (exact.allowed[odds::kHit]) {
            EXPECT_NEAR(hit.Mean(), exact.value[odds::kHit], 4 * hit.Error());
        }
        if (exact.allowed[odds::kDouble]) {
            EXPECT_NEAR(twice.Mean(), exact.value[odds::kDouble], 4 * twice.Error());
        }
        if (exact.allowed[odds::kSurrender]) {
            EXPECT_NEAR(giveUp.Mean(), exact.value[odds::kSurrender], 4 * giveUp.Error());
        }
    }
}

TEST(OddsMonteCarloTest, NextRoundUnderOtherTablesRulesWithoutSplits) {
    Rules h17;
    h17.MaxHands = 1;
    h17.DoubleAny = true;
    h17.Surrender = true;
    h17.SurrenderKeepsHalf = false;
    h17.HitSoft17 = true;
    h17.SixToFive = true;
    // Copied after h17 is complete, so this table also lets the dealer hit soft 17 and loses the
    // whole stake of a surrender to a blackjack; it differs in the hole card and the 3 to 2
    // payment.
    Rules hole = h17;
    hole.HoleCard = true;
    hole.SixToFive = false;
    for (const Rules &rules : {h17, hole}) {
        const Counts shoe = Decks(6);
        const std::optional<double> exact = odds::NextRoundValue(shoe, rules);
        ASSERT_TRUE(exact.has_value());
        Solver solver(shoe, rules);
        Dealer d(31337);
        Tally round;
        for (int t = 0; t < 60000; ++t)
            round.Add(odds_sim::PlayRound(d, solver, shoe));
        EXPECT_NEAR(round.Mean(), *exact, 4 * round.Error()) << rules.HoleCard;
    }
}

TEST(OddsMonteCarloTest, SplitsDealtAsAtTheTable) {
    Rules hole;
    hole.HoleCard = true;
    hole.DoubleAny = true;
    Rules noHole;
    noHole.DoubleAny = true;
    const struct {
        const char *name;
        Rules rules;
        int up;
        int pair;
    } splits[] = {
        {"eights v ten, hole card", hole, 10, 8},
        {"eights v ten, no hole card", noHole, 10, 8},
        {"twos v seven, hole card", hole, 7, 2},
    };
    Dealer d(2718);
    constexpr int kTrials = 30000;
    for (const auto &sp : splits) {
        SCOPED_TRACE(sp.name);
        const Counts base = Without(Decks(6), {sp.up});
        Solver solver(base, sp.rules);
        const Solver::Context deal = solver.Deal(sp.up, false);
        // The split is queued and priced before SplitValues reads it, all for the same deal, pair
        // and count.
        solver.PrefetchSplit(deal, sp.pair, 2);
        solver.PriceQueued();
        const Solver::SplitValue exact = solver.SplitValues(deal, sp.pair, 2);
        // At a hole card table the value is wanted for a dealer who has already checked, so the
        // exact value is divided by the chance of no blackjack. For eights against a ten, 24 aces
        // among 309 cards leave about 0.92.
        const double seen = sp.rules.HoleCard ? solver.NoBlackjack(deal, Hand::Of({sp.pair, sp.pair})) : 1.0;
        const Counts shoe = Without(base, {sp.pair, sp.pair});
        // The solver keeps a value for each strategy of playing the split hands; the same number
        // picks the row of byLimit and tells PlaySplit how to play, so each is compared with its
        // own kind of play.
        for (int strategy = 0; strategy < Solver::kStrategies; ++strategy) {
            Tally split;
            for (int t = 0; t < kTrials; ++t)
                split.Add(
                    odds_sim::PlaySplit(d, solver, deal, shoe, sp.pair, odds::kMaxHands, strategy == 1));
            EXPECT_NEAR(split.Mean(), exact.byLimit[strategy][odds::kMaxHands] / seen, 4 * split.Error())
                << strategy;
        }
    }
}

TEST(OddsMonteCarloTest, VarianceOfWholeRoundsOnFullAndPlayedShoes) {
    // Splits included: the engine takes a split's hands as independent but for the dealer they
    // share, which the simulation does not; at these error bars the difference does not show.
    Rules noHole;
    noHole.DoubleAny = true;
    noHole.Surrender = true;
    Rules hole = noHole;
    hole.HoleCard = true;
    hole.HitSoft17 = true;
    Counts played = Decks(6);
    // This leaves 56 of 96 tens, and the loop leaves 8 of 24 of each other value: 128 cards of
    // 312, 44% of them tens against 31% in a full shoe.
    played[10] -= 40; // a shoe poor in tens, two thirds dealt
    for (int v = 1; v <= 9; ++v)
        played[v] -= 16;
    const struct {
        const char *name;
        Counts shoe;
        Rules rules;
    } cases[] = {
        {"full shoe", Decks(6), noHole},
        {"full shoe, hole card, dealer hits soft 17", Decks(6), hole},
        {"two thirds dealt, poor in tens", played, noHole},
    };
    Dealer d(8080);
    constexpr int kRounds = 100000;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<odds::RoundOdds> exact = odds::NextRound(c.shoe, c.rules);
        ASSERT_TRUE(exact.has_value());
        Solver solver(c.shoe, c.rules);
        odds_sim::PriceEveryRound(solver, c.shoe);
        odds_sim::Spread rounds;
        for (int t = 0; t < kRounds; ++t)
            rounds.Add(odds_sim::PlayRound(d, solver, c.shoe));
        // The error of the mean is the spread of one round divided by the root of the number of
        // rounds: a variance of 1.3 would give a tolerance of about 0.014.
        EXPECT_NEAR(rounds.Mean(), exact->value, 4 * std::sqrt(rounds.Variance() / kRounds));
        // The variance is that of a single round, so it does not shrink with more rounds; only its
        // error does.
        EXPECT_NEAR(rounds.Variance(), exact->variance, 4 * rounds.VarianceError());
    }
}

} // namespace
