// The engine against games dealt at random from full shoes, played by the engine's own choices:
// the averages must fall within their error bars of the exact values.
#include "odds/Odds.h"
#include "odds/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using odds::Counts;
using odds::Hand;
using odds::Rules;
using odds::Solver;

Counts Decks(int n) {
    return {0, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 4 * n, 16 * n};
}

class Dealer {
  public:
    explicit Dealer(std::uint64_t seed) : rng(seed) {}
    int Draw(Counts &shoe) {
        int n = odds::CountCards(shoe);
        int r = static_cast<int>(rng() % static_cast<std::uint64_t>(n));
        for (int v = 1; v <= 10; ++v) {
            if (r < shoe[v]) {
                --shoe[v];
                return v;
            }
            r -= shoe[v];
        }
        return 0;
    }
    // The dealer's final total from his up card, 0 for a blackjack, 22 or more for a bust.
    int Play(Counts &shoe, int up) {
        int hard = up;
        bool ace = up == 1;
        for (int drawn = 0;; ++drawn) {
            const int total = ace && hard + 10 <= 21 ? hard + 10 : hard;
            if (drawn == 1 && total == 21) return 0;
            if (total >= 17) return total;
            const int c = Draw(shoe);
            hard += c;
            ace = ace || c == 1;
        }
    }
    std::mt19937_64 rng;
};

// Settles a standing hand without a hole card: a dealer blackjack takes the whole bet.
double Settle(int total, int dealer, double bet) {
    if (dealer == 0) return -bet;
    if (dealer > 21 || total > dealer) return bet;
    return total == dealer ? 0.0 : -bet;
}

struct Tally {
    double sum = 0, squares = 0;
    int n = 0;
    void Add(double x) {
        sum += x;
        squares += x * x;
        ++n;
    }
    double Mean() const { return sum / n; }
    double Error() const { return std::sqrt((squares / n - Mean() * Mean()) / n); }
};

// Plays one hand on from `hand` by the engine's choice to hit or stand; the result of the bet.
double PlayOn(Dealer &d, Solver &solver, const Solver::Context &c, Counts &shoe, Hand hand, double bet) {
    while (solver.HitsOn(c, hand)) {
        hand = hand.With(d.Draw(shoe));
        if (hand.Hard() > 21) return -bet;
    }
    return Settle(hand.Total(), d.Play(shoe, c.up), bet);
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
        Counts s = shoe;
        const int up = d.Draw(s);
        const Hand hand = Hand::Of({d.Draw(s), d.Draw(s)});
        const Solver::Context c = solver.Deal(up, true);
        odds::Move move;
        solver.Start(c, hand, &move);
        double result;
        if (hand.Total() == 21) {
            result = d.Play(s, up) == 0 ? 0.0 : 1.5;
        } else if (move == odds::kSurrender) {
            result = -0.5;
        } else if (move == odds::kDouble) {
            const Hand two = hand.With(d.Draw(s));
            result = two.Hard() > 21 ? -2.0 : Settle(two.Total(), d.Play(s, up), 2);
        } else if (move == odds::kHit) {
            const Hand one = hand.With(d.Draw(s));
            result = one.Hard() > 21 ? -1.0 : PlayOn(d, solver, c, s, one, 1);
        } else {
            result = Settle(hand.Total(), d.Play(s, up), 1);
        }
        round.Add(result);
    }
    EXPECT_LT(*exact, -0.01);
    EXPECT_NEAR(round.Mean(), *exact, 4 * round.Error());
}

} // namespace
