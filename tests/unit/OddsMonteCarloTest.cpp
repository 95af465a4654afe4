// The engine against games dealt at random from full shoes, played by the engine's own choices:
// the averages must fall within their error bars of the exact values.
#include "OddsSimulation.h"

#include <gtest/gtest.h>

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

Counts Decks(int n) {
    return {0, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 16 * n};
}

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

        Counts base = spot.shoe;
        for (int c : h.cards)
            ++base[c];
        Solver solver(base, rules);
        const Solver::Context c = solver.Deal(h.up, false);

        Tally stand, hit, twice;
        for (int t = 0; t < kTrials; ++t) {
            Counts shoe = spot.shoe;
            stand.Add(Settle(hand.Total(), d.Play(shoe, h.up), 1));
            shoe = spot.shoe;
            const Hand one = hand.With(d.Draw(shoe));
            hit.Add(one.Hard() > 21 ? -1.0 : PlayOn(d, solver, c, shoe, one, 1));
            shoe = spot.shoe;
            const Hand two = hand.With(d.Draw(shoe));
            twice.Add(two.Hard() > 21 ? -2.0 : Settle(two.Total(), d.Play(shoe, h.up), 2));
        }
        EXPECT_NEAR(stand.Mean(), exact.value[odds::kStand], 4 * stand.Error()) << h.up;
        EXPECT_NEAR(hit.Mean(), exact.value[odds::kHit], 4 * hit.Error()) << h.up;
        if (exact.allowed[odds::kDouble]) {
            EXPECT_NEAR(twice.Mean(), exact.value[odds::kDouble], 4 * twice.Error()) << h.up;
        }
    }
}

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
    EXPECT_LT(*exact, -0.01);
    EXPECT_NEAR(round.Mean(), *exact, 4 * round.Error());
}

} // namespace
