// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstMoves.h"

#include "Solver.h"

namespace odds {

// Lists the non-natural two-card hands for each up card in the shoe, with their chance and the
// value of each allowed move. For each up card the solver deals, queues and prices its dealer
// work, then values the hands from that one context. Too few cards or a raised cancel flag returns
// nothing, dropping rows already gathered.
std::optional<std::vector<FirstMove>> FirstMoves(const Counts &shoe, const Rules &rules,
                                                 const std::atomic<bool> *cancel) {
    // One solver a thread, kept from one shoe to the next like the round's (its memory is the cost).
    thread_local Solver solver(Counts{}, Rules{});
    solver.Reset(shoe, rules);
    const int n = CountCards(shoe);
    if (n < CardsNeededForRound(shoe)) return std::nullopt;
    std::vector<FirstMove> moves;
    for (int up = 1; up <= 10; ++up) {
        const int ups = shoe[static_cast<size_t>(up)];
        if (ups == 0) continue;
        const Solver::Context deal = solver.Deal(up, true);
        solver.Prefetch(deal, Hand());
        // Queued before PriceQueued, so the splits valued below share its batch.
        for (int pair = 1; pair <= 10 && rules.MaxHands >= 2; ++pair)
            solver.PrefetchSplit(deal, pair, 2);
        solver.PriceQueued();
        const double pairs = static_cast<double>(deal.total) * (deal.total - 1);
        for (int a = 1; a <= 10; ++a) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return std::nullopt;
            for (int b = a; b <= 10; ++b) {
                const int na = deal.shoe[static_cast<size_t>(a)];
                // A pair's second card comes from one fewer: four eights leave 4 * 3 ordered
                // draws.
                const int nb = deal.shoe[static_cast<size_t>(b)] - (a == b ? 1 : 0);
                if (na <= 0 || nb <= 0 || (a == 1 && b == 10)) continue; // none left, or a natural
                FirstMove m;
                m.up = up;
                m.a = a;
                m.b = b;
                // Unequal cards count twice, as a then b or b then a: with four of each among 51,
                // 2 * 4 * 4 / (51 * 50).
                m.chance = static_cast<double>(ups) / n * (a == b ? 1.0 : 2.0) * na * nb / pairs;
                const Hand h = Hand::Of({a, b});
                auto offer = [&m](Move move, double v) {
                    m.allowed[move] = true;
                    m.value[move] = v;
                };
                offer(kStand, solver.Stand(deal, h));
                offer(kHit, solver.Hit(deal, h));
                if (solver.CanDouble(h)) offer(kDouble, solver.Double(deal, h));
                if (h.Pair() && rules.MaxHands >= 2) {
                    const double split = solver.Split(deal, a, 2, 1);
                    // A hugely negative value marks a split without a price; its allowed flag then
                    // stays false.
                    if (split > -1e300) offer(kSplit, split);
                }
                if (solver.CanSurrender(up)) offer(kSurrender, solver.Surrender(deal, h));
                moves.push_back(m);
            }
        }
        solver.Forget(); // every key holds the up card: nothing is shared between up cards
    }
    return moves;
}

} // namespace odds
