// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Games dealt at random for checking the odds engine: a dealer who draws from a shoe, the
// settlement of a bet, a running mean with its standard error, a split dealt as at the table and
// played by a fixed strategy, and a round played by the engine's own choices.
#include "odds/Odds.h"
#include "odds/Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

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
    // The dealer's final total from his up card (and his hole card when it was dealt already), 0
    // for a blackjack, 22 or more for a bust.
    int Play(Counts &shoe, int up, bool hitSoft17 = false, int hole = 0) {
        int hard = up + hole;
        bool ace = up == 1 || hole == 1;
        for (int drawn = hole ? 1 : 0;; ++drawn) {
            const bool soft = ace && hard + 10 <= 21;
            const int total = soft ? hard + 10 : hard;
            if (drawn == 1 && total == 21) return 0;
            if (total >= 17 && !(hitSoft17 && soft && total == 17)) return total;
            const int c = Draw(shoe);
            hard += c;
            ace = ace || c == 1;
        }
    }
    std::mt19937_64 rng;
};

// Settles a standing hand: a dealer blackjack takes the whole bet.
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

// The variance of a sample, with the standard error of that estimate from its fourth moment.
struct Spread {
    std::vector<double> values;
    void Add(double x) { values.push_back(x); }
    double Mean() const {
        double s = 0;
        for (double x : values)
            s += x;
        return s / static_cast<double>(values.size());
    }
    double Variance() const {
        const double m = Mean();
        double s = 0;
        for (double x : values)
            s += (x - m) * (x - m);
        return s / static_cast<double>(values.size() - 1);
    }
    double VarianceError() const {
        const double m = Mean(), v = Variance();
        double fourth = 0;
        for (double x : values)
            fourth += (x - m) * (x - m) * (x - m) * (x - m);
        fourth /= static_cast<double>(values.size());
        return std::sqrt(std::max(0.0, fourth - v * v) / static_cast<double>(values.size()));
    }
};

// The hole card, dealt with the up card in the hole-card game (0 otherwise).
inline int HoleCard(Dealer &d, const odds::Rules &rules, Counts &shoe) {
    return rules.HoleCard ? d.Draw(shoe) : 0;
}

// Plays one hand on from `hand` by the engine's choice to hit or stand; the result of the bet.
inline double PlayOn(Dealer &d, Solver &solver, const Solver::Context &c, Counts &shoe, Hand hand, double bet,
                     int hole = 0) {
    while (solver.HitsOn(c, hand)) {
        hand = hand.With(d.Draw(shoe));
        if (hand.Hard() > 21) return -bet;
    }
    return Settle(hand.Total(), d.Play(shoe, c.up, solver.GetRules().HitSoft17, hole), bet);
}

// Splits the pair of a hand dealt against `up` from `shoe` (the up card and the pair out) as at
// the table: each hand takes its second card, a pair card starts a new hand while the box has fewer
// than `limit` hands, each hand is played out by the best play in the solver's split context
// `known` pair cards out (`shared`: as many as the new hands took), then the dealer plays. The
// sum of the results; in the hole-card game, only deals where the dealer has no blackjack (the
// hole card, when not given, is dealt until it makes none).
inline double PlaySplit(Dealer &d, Solver &solver, const Solver::Context &deal, Counts shoe, int pair,
                        int limit, bool shared, int hole = 0) {
    const odds::Rules &rules = solver.GetRules();
    if (rules.HoleCard && hole == 0) {
        // Dealt again until it makes no blackjack: the player splits knowing the dealer has none.
        for (;;) {
            Counts tried = shoe;
            hole = d.Draw(tried);
            if (!((deal.up == 1 && hole == 10) || (deal.up == 10 && hole == 1))) {
                shoe = tried;
                break;
            }
        }
    }
    struct Done {
        int total; // 0 when bust
        double bet;
    };
    std::vector<Done> done;
    int hands = 2, waiting = 2, taken = 0;
    while (waiting > 0) {
        int second = d.Draw(shoe);
        while (second == pair && hands < limit) {
            ++hands;
            ++taken;
            ++waiting;
            second = d.Draw(shoe);
        }
        const Solver::Context policy = solver.SplitOf(deal, pair, shared ? taken : 0);
        Hand hand = Hand::Of({pair, second});
        double bet = 1;
        switch (solver.SplitMove(policy, hand)) {
        case odds::kDouble:
            hand = hand.With(d.Draw(shoe));
            bet = 2;
            break;
        case odds::kHit:
            do {
                hand = hand.With(d.Draw(shoe));
            } while (hand.Hard() <= 21 && hand.Total() < 21 &&
                     ((!hand.HasAce() && hand.Hard() <= 11) || solver.HitsOn(policy, hand)));
            break;
        default:
            break;
        }
        done.push_back({hand.Hard() > 21 ? 0 : hand.Total(), bet});
        --waiting;
    }
    const int dealer = d.Play(shoe, deal.up, rules.HitSoft17, hole);
    double sum = 0;
    for (const Done &h : done)
        sum += h.total == 0 ? -h.bet : Settle(h.total, dealer, h.bet);
    return sum;
}

// Prices, four at a time, every hand a round from the solver's shoe can hold, so that rounds
// played by its choices run on known values.
inline void PriceEveryRound(Solver &solver, const Counts &shoe) {
    for (int up = 1; up <= 10; ++up) {
        if (shoe[up] == 0) continue;
        const Solver::Context deal = solver.Deal(up, true);
        solver.Prefetch(deal, Hand());
        for (int pair = 1; pair <= 10 && solver.GetRules().MaxHands >= 2; ++pair)
            solver.PrefetchSplit(deal, pair, 2);
    }
    solver.PriceQueued();
}

// One round from `shoe` by the engine's choices under the solver's rules, a split played by the
// strategy and limit the engine values it by: the result of a one-unit bet.
inline double PlayRound(Dealer &d, Solver &solver, const Counts &shoe) {
    const odds::Rules &rules = solver.GetRules();
    Counts s = shoe;
    const int up = d.Draw(s);
    const Hand hand = Hand::Of({d.Draw(s), d.Draw(s)});
    const int hole = HoleCard(d, rules, s);
    const bool natural = hand.Total() == 21;
    const double pays = rules.SixToFive ? 1.2 : 1.5;
    // The dealer checks his hole card for a blackjack before anyone acts.
    if (hole && (up + hole == 11) && (up == 1 || hole == 1)) return natural ? 0.0 : -1.0;
    const Solver::Context c = solver.Deal(up, true);
    odds::Move move;
    int limit = 0;
    solver.Start(c, hand, &move, &limit);
    const bool hits17 = rules.HitSoft17;
    if (natural) return d.Play(s, up, hits17, hole) == 0 ? 0.0 : pays;
    if (move == odds::kSurrender) {
        if (rules.HoleCard || rules.SurrenderKeepsHalf) return -0.5;
        return d.Play(s, up, hits17) == 0 ? -1.0 : -0.5;
    }
    if (move == odds::kSplit) return PlaySplit(d, solver, c, s, hand.PairValue(), limit, false, hole);
    if (move == odds::kDouble) {
        const Hand two = hand.With(d.Draw(s));
        return two.Hard() > 21 ? -2.0 : Settle(two.Total(), d.Play(s, up, hits17, hole), 2);
    }
    if (move == odds::kHit) {
        const Hand one = hand.With(d.Draw(s));
        return one.Hard() > 21 ? -1.0 : PlayOn(d, solver, c, s, one, 1, hole);
    }
    return Settle(hand.Total(), d.Play(s, up, hits17, hole), 1);
}

} // namespace odds_sim
