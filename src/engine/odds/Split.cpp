// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a pair, valued exactly for strategies a player can follow.
//
// The hands of a split share the shoe, so the best play of a hand depends on every card the hands
// before it took, and valuing that exactly means playing out every set of earlier hands. A strategy
// fixed before the split avoids this. Deal the cards in any order in which every hand (and the
// dealer) still decides only on what it can see by then: each way the cards can fall to the hands
// has the same chance, because the chance of a sequence of cards drawn from a shoe does not depend
// on their order. So a hand whose play uses only its own cards and the number of pair cards the split
// has taken may be played, and the dealer with it, right after its second card: the cards the other
// hands take later, and the hits of the hands before it, may as well come after the dealer.
//
// What cannot be moved are the second cards of the hands before it that were drawn while a pair
// card would have split again: that card was a pair card (a new hand) or not (the hand took it), and
// which one decided how many hands there are. Those draws are the split's only structure: a walk
// over them, with at each step the chance of a pair card, gives every hand's chance to be dealt with
// r pair cards out and m other second cards before it. The m other cards are unknown cards that are
// not pair cards. Dealing m unknown cards of any kind before a hand leaves its value as it was (the
// argument above), and given how many of them are pair cards, the rest are m - j unknown other
// cards; so the value with m other cards out comes from the values with 0..m more pair cards out:
//     U(S) = sum over j of P(j pair cards among m) * E[U(S - j pair cards - (m - j) other cards)]
// and solving for the j = 0 term needs nothing but hands played against the shoe less whole pair
// cards. A split to 4 hands needs the shoe with up to 4 more pair cards out; every hand is priced
// in all of them in one pass over the dealer's table (DealerTable::StandingFamily) and valued in all
// of them in one walk (Shoes).
//
// With the hole-card rule the values are expectations of the result times [the dealer has no
// blackjack], the hole card dealt last with the dealer's other cards, so the argument holds as it is.
#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace odds {

namespace {

constexpr double kNone = -std::numeric_limits<double>::infinity();

double Falling(int n, int k) {
    double v = 1;
    for (int i = 0; i < k; ++i)
        v *= n - i;
    return k > 0 && n < k ? 0.0 : v;
}

double Choose(int n, int k) {
    double v = 1;
    for (int i = 1; i <= k; ++i)
        v = v * (n - k + i) / i;
    return v;
}

// The cards the structure of a split depends on, once the up card and both cards of the pair are out.
struct Shape {
    int pairs = 0;      // pair cards left
    int others = 0;     // other cards left
    int handsAfter = 0; // hands in the box once the pair is split
};

// The expectation of a hand's second-card value against the shoe less `t` more pair cards and `m`
// unknown other cards; kind 0 counts only a second card other than the pair's (the hand could have
// split again), kind 1 any second card.
template <class Second> double Expect(const Shape &shape, Second &second, int kind, int s, int t, int m) {
    const std::array<double, 2> f = second(s, t);
    double v = kind == 0 ? f[0] : f[0] + f[1];
    if (m == 0) return v;
    const int pairs = shape.pairs - t;
    const int n = pairs + shape.others;
    const double all = Falling(n, m);
    for (int j = 1; j <= m; ++j) {
        const double p = Choose(m, j) * Falling(pairs, j) * Falling(shape.others, m - j) / all;
        if (p > 0) v -= p * Expect(shape, second, kind, s, t + j, m - j);
    }
    return v / (Falling(shape.others, m) / all);
}

// The sum of the results of the hands still to come, given the draws so far: r pair cards taken by
// new hands, m second cards other than the pair's, `waiting` hands without their second card. The
// box splits again while it has fewer than `limit` hands.
template <class Second>
double Walk(const Shape &shape, Second &second, bool shared, int limit, int r, int waiting, int m) {
    if (waiting == 0) return 0.0;
    const int s = shared ? r : 0;
    if (shape.handsAfter + r >= limit) return waiting * Expect(shape, second, 1, s, r, m);
    const int n = shape.pairs - r + shape.others - m;
    if (n <= 0) return 0.0;
    double v = Expect(shape, second, 0, s, r, m);
    const double pair = static_cast<double>(shape.pairs - r) / n;
    const double other = static_cast<double>(shape.others - m) / n;
    if (other > 0) v += other * Walk(shape, second, shared, limit, r, waiting - 1, m + 1);
    if (pair > 0) v += pair * Walk(shape, second, shared, limit, r + 1, waiting + 1, m);
    return v;
}

} // namespace

Solver::Context Solver::SplitOf(const Context &deal, int pair, int more) const {
    if (pair < 1 || pair > 10 || more < 0 || more > 2 * (kMaxHands - 2))
        throw std::invalid_argument("no such split");
    Context c = deal;
    c.tag = pair | more << 4;
    c.removed += static_cast<std::uint64_t>(1 + more) * Hand::Of({pair}).Key();
    c.shoe[static_cast<size_t>(pair)] -= 1 + more;
    c.total -= 1 + more;
    return c;
}

Move Solver::SplitMove(const Context &c, Hand h) {
    if ((c.tag & 15) == 1 || h.Total() >= 21) return kStand; // split aces take one card
    Move move = kStand;
    double best = Stand(c, h);
    if (const double hit = Hit(c, h); hit > best + kTie) {
        move = kHit;
        best = hit;
    }
    if (CanDouble(h, true) && Double(c, h) > best + kTie) move = kDouble;
    return move;
}

bool Solver::PolicyHits(const Context &policy, Hand h) {
    // A hand that no card can bust is always hit (see Best).
    if (!h.HasAce() && h.Hard() <= 11) return true;
    return Best(policy, h) > Stand(policy, h) + kTie;
}

Solver::Shoes Solver::StandAll(const SplitShoes &f, Hand h) {
    Shoes v{};
    const FamilyEntry *family = FFamilyMemo.Find(FamilyKey(f.c[0], h));
    const bool known =
        family && family->priced && family->most >= f.most && family->lowest <= LowestFor(h.Total());
    for (int t = 0; t <= f.most; ++t)
        v[static_cast<size_t>(t)] =
            known ? StandValue(FamilyChance(*family, t), h.Total()) : Stand(f.c[t], h);
    return v;
}

Solver::Shoes Solver::DoubleAll(const SplitShoes &f, Hand h) {
    Shoes v{};
    for (int card = 1; card <= 10; ++card) {
        if (Left(f.c[0], h, card) <= 0) continue;
        const Hand next = h.Plus(card);
        const Shoes stand = next.Hard() > 21 ? Shoes{} : StandAll(f, next);
        for (int t = 0; t <= f.most; ++t) {
            const int left = Left(f.c[t], h, card);
            if (left <= 0) continue;
            const double p = static_cast<double>(left) / (f.c[t].total - h.Cards());
            v[static_cast<size_t>(t)] +=
                2 * p * (next.Hard() > 21 ? Bust(f.c[t], next) : stand[static_cast<size_t>(t)]);
        }
    }
    return v;
}

Solver::Shoes Solver::FollowHit(const SplitShoes &f, int s, Hand h) {
    Shoes v{};
    for (int card = 1; card <= 10; ++card) {
        if (Left(f.c[0], h, card) <= 0) continue;
        const Hand next = h.Plus(card);
        const Shoes on = next.Hard() > 21 ? Shoes{} : FollowOn(f, s, next);
        for (int t = 0; t <= f.most; ++t) {
            const int left = Left(f.c[t], h, card);
            if (left <= 0) continue;
            const double p = static_cast<double>(left) / (f.c[t].total - h.Cards());
            v[static_cast<size_t>(t)] +=
                p * (next.Hard() > 21 ? Bust(f.c[t], next) : on[static_cast<size_t>(t)]);
        }
    }
    return v;
}

Solver::Shoes Solver::FollowOn(const SplitShoes &f, int s, Hand h) {
    if (h.Total() >= 21) return StandAll(f, h);
    // Kept by the shoes valued too: a walk needing fewer shoes leaves the others at zero.
    const std::uint64_t key = h.Key() | static_cast<std::uint64_t>(f.c[0].up) << 50 |
                              static_cast<std::uint64_t>(f.pair | s << 4 | f.most << 6) << 54 | (1ULL << 63);
    if (const Shoes *known = FFollowMemo.Find(key)) return *known;
    const Shoes v = PolicyHits(f.c[s], h) ? FollowHit(f, s, h) : StandAll(f, h);
    FFollowMemo.Insert(key) = v;
    return v;
}

std::array<Solver::Shoes, 2> Solver::SecondCards(const SplitShoes &f, int s) {
    const Hand first = Hand::Of({f.pair});
    std::array<Shoes, 2> v{};
    for (int card = 1; card <= 10; ++card) {
        if (Left(f.c[0], first, card) <= 0) continue;
        const Hand h = first.With(card);
        Shoes played;
        switch (SplitMove(f.c[s], h)) {
        case kHit:
            played = FollowHit(f, s, h);
            break;
        case kDouble:
            played = DoubleAll(f, h);
            break;
        default:
            played = StandAll(f, h);
        }
        Shoes &sum = v[card == f.pair ? 1 : 0];
        for (int t = 0; t <= f.most; ++t) {
            const int left = Left(f.c[t], first, card);
            if (left > 0)
                sum[static_cast<size_t>(t)] +=
                    static_cast<double>(left) / (f.c[t].total - 1) * played[static_cast<size_t>(t)];
        }
    }
    return v;
}

namespace {

// The most hands the split may reach: the rules' limit, lowered until the cards left cover every
// hand to its end and the dealer's; below the hands the split makes at once, none.
int SplitLimit(const Rules &rules, const Solver::Context &deal, int pair, int handsAfter) {
    int limit = pair == 1 && !rules.ResplitAces ? handsAfter : rules.MaxHands;
    Counts left = deal.shoe;
    left[static_cast<size_t>(pair)] -= 2;
    if (left[static_cast<size_t>(pair)] < 0) return 0;
    const int cards = CountCards(left);
    while (limit >= handsAfter && CardsNeededForSplit(left, pair, deal.up, 2 + limit - handsAfter) > cards)
        --limit;
    return limit;
}

} // namespace

void Solver::PrefetchSplit(const Context &deal, int pair, int handsAfter) {
    // Every hand of the split in the shoe with no pair card more out, priced with the shoes with
    // up to the most the walk asks for (see DealerTable::StandingFamily): the strategies' best play
    // needs all of them, and the other shoes hold no hand that this one does not.
    const int most = SplitMost(deal, pair, handsAfter, kStrategies, nullptr);
    // With no pair card more out (no resplit), the plain shoes share their pricing with the dealt
    // hands holding the pair.
    if (most >= 0) Prefetch(SplitOf(deal, pair), Hand::Of({pair}), pair == 1, most > 0 ? pair : 0, most);
}

int Solver::SplitMost(const Context &deal, int pair, int handsAfter, int strategies,
                      bool (*policies)[kMaxHands - 1]) {
    bool wanted[kMaxHands - 1][2 * kMaxHands] = {};
    const int limit = SplitLimit(FRules, deal, pair, handsAfter);
    if (limit >= handsAfter) {
        Shape shape;
        shape.pairs = deal.shoe[static_cast<size_t>(pair)] - 2;
        shape.others = deal.total - 2 - shape.pairs;
        shape.handsAfter = handsAfter;
        auto note = [&](int s, int t) {
            wanted[s][t] = true;
            return std::array<double, 2>{};
        };
        for (int strategy = 0; strategy < strategies; ++strategy)
            Walk(shape, note, strategy == 1, limit, 0, 2, 0);
    }
    int most = -1;
    for (int s = 0; s < kMaxHands - 1; ++s) {
        bool any = false;
        for (int t = 0; t < 2 * kMaxHands; ++t)
            if (wanted[s][t]) {
                any = true;
                most = std::max(most, t);
            }
        if (policies) (*policies)[s] = any;
    }
    return most;
}

Solver::SplitValue Solver::SplitValues(const Context &deal, int pair, int handsAfter, int strategies) {
    SplitValue out;
    out.value = kNone;
    for (auto &byLimit : out.byLimit)
        byLimit.fill(kNone);
    if (pair < 1 || pair > 10 || handsAfter < 2) throw std::invalid_argument("no such split");
    if (strategies < 1 || strategies > kStrategies) throw std::invalid_argument("no such strategy");
    bool policies[kMaxHands - 1];
    const int most = SplitMost(deal, pair, handsAfter, strategies, &policies);
    if (most < 0) return out;
    const int limit = SplitLimit(FRules, deal, pair, handsAfter);
    Shape shape;
    shape.pairs = deal.shoe[static_cast<size_t>(pair)] - 2;
    shape.others = deal.total - 2 - shape.pairs;
    shape.handsAfter = handsAfter;

    SplitShoes shoes;
    shoes.pair = pair;
    shoes.most = most;
    for (int t = 0; t <= most; ++t)
        shoes.c[t] = SplitOf(deal, pair, t);
    std::array<Shoes, 2> known[kMaxHands - 1];
    for (int s = 0; s < kMaxHands - 1; ++s)
        if (policies[s]) known[s] = SecondCards(shoes, s);
    auto second = [&](int s, int t) {
        return std::array<double, 2>{known[s][0][static_cast<size_t>(t)],
                                     known[s][1][static_cast<size_t>(t)]};
    };
    double best[kStrategies] = {kNone, kNone};
    for (int strategy = 0; strategy < strategies; ++strategy) {
        for (int k = handsAfter; k <= limit; ++k) {
            const double v = Walk(shape, second, strategy == 1, k, 0, 2, 0);
            out.byLimit[static_cast<size_t>(strategy)][static_cast<size_t>(k)] = v;
            best[strategy] = std::max(best[strategy], v);
        }
    }
    // Shared cards only when they are worth more: the other strategy is the simpler one to follow.
    out.play = best[1] > best[0] + kTie ? SplitPlay::SharedCards : SplitPlay::OwnCards;
    out.value = std::max(best[0], best[1]);
    // Fewer resplits where they are worth as much: the simpler play to follow.
    const auto &played = out.byLimit[out.play == SplitPlay::SharedCards ? 1 : 0];
    for (int k = handsAfter; k <= limit && out.limit == 0; ++k)
        if (played[static_cast<size_t>(k)] >= out.value - kTie) out.limit = k;
    return out;
}

Solver::Finals Solver::FinalsOn(const Context &c, Hand h) {
    // Where the best play on takes a hand: [0] standing below 17, [1..5] on 17 to 21, [6] bust.
    Finals f{};
    if (h.Total() < 21 && PolicyHits(c, h)) {
        const std::uint64_t key = PlayerKey(c, h) ^ (1ULL << 62);
        if (const Finals *known = FFinalsMemo.Find(key)) return *known;
        const int n = c.total - h.Cards();
        for (int card = 1; card <= 10; ++card) {
            const int left = Left(c, h, card);
            if (left <= 0) continue;
            const Hand next = h.Plus(card);
            const double p = static_cast<double>(left) / n;
            if (next.Hard() > 21) {
                f[6] += p;
                continue;
            }
            const Finals on = FinalsOn(c, next);
            for (std::size_t k = 0; k < f.size(); ++k)
                f[k] += p * on[k];
        }
        FFinalsMemo.Insert(key) = f;
        return f;
    }
    f[static_cast<size_t>(h.Total() < 17 ? 0 : h.Total() - 16)] = 1.0;
    return f;
}

double Solver::SplitMoment(const Context &deal, int pair, int limit, double value) {
    // The hands of the split are taken as independent but for the dealer they share: given the
    // dealer's final hand, each is an independent draw of the first hand, whose second card comes
    // from the shoe less the up card and the pair and which is played by OwnCards (the best play in
    // that shoe, as Round's player splits); the dealer's hand is taken as that shoe gives it. So
    //     E[R^2] = E[H] E[X^2] + E[H (H - 1)] sum over D of P(D) E[X | D]^2
    // for H hands. E[X^2] is exact; the rest leaves out how the cards of one hand change the
    // others' and the dealer's.
    const Context split = SplitOf(deal, pair);
    const Hand first = Hand::Of({pair});
    const int n = split.total - 1;
    double square = 0;
    std::array<Finals, 2> finals{}; // by bet: one unit, doubled
    for (int card = 1; card <= 10; ++card) {
        const int left = Left(split, first, card);
        if (left <= 0) continue;
        const double p = static_cast<double>(left) / n;
        const Hand h = first.Plus(card);
        const Move move = SplitMove(split, h);
        if (move == kDouble) {
            square += p * DoubleMoment(split, h);
            for (int more = 1; more <= 10; ++more) {
                const int after = Left(split, h, more);
                if (after <= 0) continue;
                const Hand two = h.Plus(more);
                const double q = p * after / (n - 1);
                finals[1][two.Hard() > 21    ? 6
                          : two.Total() < 17 ? 0
                                             : static_cast<size_t>(two.Total() - 16)] += q;
            }
            continue;
        }
        Finals on{};
        if (move == kHit) {
            square += p * HitMoment(split, h);
            const int m = n - 1;
            for (int more = 1; more <= 10; ++more) {
                const int after = Left(split, h, more);
                if (after <= 0) continue;
                const Hand next = h.Plus(more);
                const double q = static_cast<double>(after) / m;
                if (next.Hard() > 21) {
                    on[6] += q;
                    continue;
                }
                const Finals f = FinalsOn(split, next);
                for (std::size_t k = 0; k < on.size(); ++k)
                    on[k] += q * f[k];
            }
        } else {
            square += p * StandMoment(split, h);
            on[static_cast<size_t>(h.Total() < 17 ? 0 : h.Total() - 16)] = 1.0;
        }
        for (std::size_t k = 0; k < on.size(); ++k)
            finals[0][k] += p * on[k];
    }

    // The dealer's final hand from the same shoe; with the hole-card rule, given no blackjack,
    // like the moments.
    Counts shoe = split.shoe;
    --shoe[static_cast<size_t>(pair)];
    Distribution dealer = Table(deal.up).Outcomes(shoe);
    const double seen = FRules.HoleCard ? NoBlackjack(deal, Hand::Of({pair, pair})) : 1.0;
    if (seen <= 0) return 0.0;
    if (FRules.HoleCard) {
        const double none = 1.0 - dealer[kDealerBlackjack];
        dealer[kDealerBlackjack] = 0;
        for (double &p : dealer)
            p = none > 0 ? p / none : 0.0;
    }
    double shared = 0;
    for (int d = 0; d < kOutcomes; ++d) {
        double given = 0; // E[X | the dealer ends on d]
        for (int bet = 1; bet <= 2; ++bet) {
            const Finals &f = finals[static_cast<size_t>(bet - 1)];
            for (int k = 0; k <= 6; ++k) {
                int result;
                if (k == 6 || d == kDealerBlackjack)
                    result = -1;
                else if (d == kDealerBust)
                    result = 1;
                else
                    result = k == 0 || 16 + k < 17 + d ? -1 : (16 + k == 17 + d ? 0 : 1);
                given += f[static_cast<size_t>(k)] * bet * result;
            }
        }
        shared += dealer[static_cast<size_t>(d)] * given * given;
    }

    // How many hands: the draws of the pair card while the box has fewer than `limit` hands.
    const int pairs = deal.shoe[static_cast<size_t>(pair)] - 2;
    const int others = deal.total - 2 - pairs;
    double hands = 0, handsSquared = 0;
    auto walk = [&](auto &self, int r, int waiting, int m, double chance) -> void {
        if (chance <= 0) return;
        if (waiting == 0 || 2 + r >= limit) {
            hands += chance * (2 + r);
            handsSquared += chance * (2 + r) * (2 + r);
            return;
        }
        const int left = pairs - r + others - m;
        if (left <= 0) return;
        self(self, r, waiting - 1, m + 1, chance * (others - m) / left);
        self(self, r + 1, waiting + 1, m, chance * (pairs - r) / left);
    };
    walk(walk, 0, 2, 0, 1.0);
    const double moment = hands * square / seen + (handsSquared - hands) * shared;
    // Never below the square of the exact mean.
    const double mean = value / seen;
    return seen * std::max(moment, mean * mean);
}

int CardsNeededForSplit(const Counts &shoe, int pair, int up, int hands) {
    // The new hands take pair cards; the rest comes from what is left. Every hand takes its last
    // card at a hard total of 20 or less (a hand of split aces takes just one), the dealer at 16
    // or less; the other cards drawn add up to at most the rest of those totals, and the most cards
    // that can add up to so little are the smallest ones.
    const int spawned = hands - 2;
    Counts rest = shoe;
    rest[static_cast<size_t>(pair)] = std::max(0, rest[static_cast<size_t>(pair)] - spawned);
    const int perHand = pair == 1 ? 0 : 20 - pair;
    int budget = hands * perHand + std::max(0, 16 - up);
    int smallest = 0;
    for (int v = 1; v <= 10; ++v) {
        const int take = std::min(rest[static_cast<size_t>(v)], budget / v);
        smallest += take;
        budget -= take * v;
    }
    const int together = spawned + hands + 1 + smallest;
    // Or each hand and the dealer on his own from all that is left, when that says less.
    const int alone = spawned + hands * MaxDraws(rest, pair, 21) + MaxDraws(rest, up, 17);
    return std::min(together, alone);
}

} // namespace odds
