#pragma once
// Games dealt at random for checking the odds engine: a dealer who draws from a shoe, the
// settlement of a bet, a running mean with its standard error, and a round played by the
// engine's own choices (no splits).
#include "odds/Odds.h"
#include "odds/Solver.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace odds_sim {

using odds::Counts;
using odds::Hand;
using odds::Solver;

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
inline double Settle(int total, int dealer, double bet) {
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
inline double PlayOn(Dealer &d, Solver &solver, const Solver::Context &c, Counts &shoe, Hand hand,
                     double bet) {
    while (solver.HitsOn(c, hand)) {
        hand = hand.With(d.Draw(shoe));
        if (hand.Hard() > 21) return -bet;
    }
    return Settle(hand.Total(), d.Play(shoe, c.up), bet);
}

// One round from `shoe` by the engine's choices: the result of a one-unit bet.
inline double PlayRound(Dealer &d, Solver &solver, const Counts &shoe) {
    Counts s = shoe;
    const int up = d.Draw(s);
    const Hand hand = Hand::Of({d.Draw(s), d.Draw(s)});
    const Solver::Context c = solver.Deal(up, true);
    odds::Move move;
    solver.Start(c, hand, &move);
    if (hand.Total() == 21) return d.Play(s, up) == 0 ? 0.0 : 1.5;
    if (move == odds::kSurrender) return -0.5;
    if (move == odds::kDouble) {
        const Hand two = hand.With(d.Draw(s));
        return two.Hard() > 21 ? -2.0 : Settle(two.Total(), d.Play(s, up), 2);
    }
    if (move == odds::kHit) {
        const Hand one = hand.With(d.Draw(s));
        return one.Hard() > 21 ? -1.0 : PlayOn(d, solver, c, s, one, 1);
    }
    return Settle(hand.Total(), d.Play(s, up), 1);
}

} // namespace odds_sim
