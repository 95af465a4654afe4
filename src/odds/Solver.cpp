#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace odds {

namespace {
constexpr double kNone = -std::numeric_limits<double>::infinity();
constexpr std::uint64_t kUsed = 1ULL << 63; // keeps every memo key non-zero
} // namespace

// ---- Hand --------------------------------------------------------------------------------------

Hand Hand::Of(std::initializer_list<int> values) {
    Hand h;
    for (int v : values)
        h = h.With(v);
    return h;
}

Hand Hand::With(int value) const {
    if (value < 1 || value > 10) throw std::invalid_argument("card value out of range");
    if (Count(value) == 31) throw std::length_error("too many cards of one value in a hand");
    Hand h = *this;
    h.FKey += 1ULL << Shift(value);
    ++h.FCards;
    h.FHard += value;
    return h;
}

int Hand::PairValue() const {
    if (FCards != 2) return 0;
    for (int v = 1; v <= 10; ++v)
        if (Count(v) == 2) return v;
    return 0;
}

// ---- Solver ------------------------------------------------------------------------------------

Solver::Solver(const Counts &base, const Rules &rules) : FBase(base), FRules(rules) {
    for (int v = 1; v <= 10; ++v)
        if (base[static_cast<size_t>(v)] < 0) throw std::invalid_argument("negative card count");
}

Solver::Context Solver::Deal(int up, bool upInBase) const {
    if (up < 1 || up > 10) throw std::invalid_argument("dealer up card out of range");
    Context c;
    c.up = up;
    c.shoe = FBase;
    if (upInBase) {
        c.removed = Hand::Of({up}).Key();
        --c.shoe[static_cast<size_t>(up)];
    }
    c.total = CountCards(c.shoe);
    return c;
}

Solver::Context Solver::SplitOf(const Context &deal, int pair) const {
    Context c = deal;
    c.tag = pair;
    c.removed += Hand::Of({pair}).Key();
    --c.shoe[static_cast<size_t>(pair)];
    --c.total;
    return c;
}

std::uint64_t Solver::PlayerKey(const Context &c, Hand h) const {
    return h.Key() | static_cast<std::uint64_t>(c.up) << 50 | static_cast<std::uint64_t>(c.tag) << 54 | kUsed;
}

const Solver::DealerEntry &Solver::Standing(const Context &c, Hand h) {
    const std::uint64_t key = DealerKey(c, h);
    const int lowest = LowestFor(h.Total());
    if (const DealerEntry *known = FDealerMemo.Find(key); known && known->priced && known->lowest <= lowest)
        return *known;
    Counts shoe = c.shoe;
    for (int v = 1; v <= 10; ++v)
        shoe[static_cast<size_t>(v)] -= h.Count(v);
    Distribution d;
    DealerTable::For(c.up).Standing(lowest, &shoe, 1, &d);
    DealerEntry &e = FDealerMemo.Insert(key);
    Keep(e, d, lowest);
    return e;
}

void Solver::Keep(DealerEntry &e, const Distribution &d, int lowest) {
    std::copy_n(d.begin(), e.chance.size(), e.chance.begin());
    e.lowest = static_cast<std::int8_t>(lowest);
    e.priced = true;
}

double Solver::NoBlackjack(const Context &c, Hand h) const {
    const int hole = c.up == 1 ? 10 : (c.up == 10 ? 1 : 0);
    if (hole == 0) return 1.0;
    const int n = c.total - h.Cards();
    return n > 0 ? 1.0 - static_cast<double>(Left(c, h, hole)) / n : 1.0;
}

// A lost bet of one unit; with the hole-card rule only the part where the dealer has no blackjack.
double Solver::Bust(const Context &c, Hand h) const {
    return FRules.HoleCard ? -NoBlackjack(c, h) : -1.0;
}

double Solver::Stand(const Context &c, Hand h) {
    const std::uint64_t key = PlayerKey(c, h);
    if (const PlayerEntry *e = FPlayerMemo.Find(key); e && e->hasStand) return e->stand;

    const std::array<double, kDealerBust> &d = Standing(c, h).chance;
    const int t = h.Total();
    // Win unless the dealer ends level (a push) or higher, or has a blackjack; the bust is what
    // the rest leaves, so its chance is never needed. A dealer blackjack beats any hand that is not
    // a natural; with the hole-card rule that case is settled before the players act and only the
    // win is lost here.
    double v = 1.0 - (FRules.HoleCard ? 1.0 : 2.0) * d[kDealerBlackjack];
    for (int o = kDealer17; o <= kDealer21; ++o) {
        const int dealer = 17 + o;
        if (t < dealer)
            v -= 2 * d[static_cast<size_t>(o)];
        else if (t == dealer)
            v -= d[static_cast<size_t>(o)];
    }
    PlayerEntry &e = FPlayerMemo.Insert(key);
    e.stand = v;
    e.hasStand = true;
    return v;
}

double Solver::Hit(const Context &c, Hand h) {
    const int n = c.total - h.Cards();
    double v = 0;
    for (int card = 1; card <= 10; ++card) {
        const int left = Left(c, h, card);
        if (left <= 0) continue;
        const Hand next = h.With(card);
        const double p = static_cast<double>(left) / n;
        v += p * (next.Hard() > 21 ? Bust(c, next) : Best(c, next));
    }
    return v;
}

double Solver::Best(const Context &c, Hand h) {
    if (h.Total() >= 21) return Stand(c, h); // a hand that made 21 is closed
    const std::uint64_t key = PlayerKey(c, h);
    if (const PlayerEntry *e = FPlayerMemo.Find(key); e && e->hasBest) return e->best;
    double v;
    if (!h.HasAce() && h.Hard() <= 11) {
        // No card can bust this hand, and taking a random card leaves the dealer's chances as they
        // were, so hitting and then standing is already worth what standing is now: hit.
        v = Hit(c, h);
    } else {
        v = std::max(Stand(c, h), Hit(c, h));
    }
    PlayerEntry &e = FPlayerMemo.Insert(key);
    e.best = v;
    e.hasBest = true;
    return v;
}

bool Solver::HitsOn(const Context &c, Hand h) {
    if (h.Total() >= 21) return false;
    return Best(c, h) > Stand(c, h);
}

double Solver::Double(const Context &c, Hand h) {
    const int n = c.total - h.Cards();
    double v = 0;
    for (int card = 1; card <= 10; ++card) {
        const int left = Left(c, h, card);
        if (left <= 0) continue;
        const Hand next = h.With(card);
        const double p = static_cast<double>(left) / n;
        v += p * (next.Hard() > 21 ? Bust(c, next) : Stand(c, next));
    }
    return 2 * v;
}

double Solver::Surrender(const Context &c, Hand h) const {
    // Without a hole card the half is given up at once and the dealer's later blackjack takes
    // nothing more; with one, surrender comes after the check.
    return FRules.HoleCard ? -0.5 * NoBlackjack(c, h) : -0.5;
}

double Solver::Natural(const Context &c, Hand h) const {
    return 1.5 * NoBlackjack(c, h);
}

bool Solver::CanDouble(Hand h) const {
    if (h.Cards() != 2) return false;
    return FRules.DoubleAny || (h.Total() >= 9 && h.Total() <= 11);
}

bool Solver::CanSurrender(int up) const {
    return FRules.Surrender && (up != 1 || FRules.SurrenderAce);
}

double Solver::SplitHand(const Context &split, Hand h) {
    if (split.tag == 1 || h.Total() >= 21) return Stand(split, h); // split aces take one card
    double v = std::max(Stand(split, h), Hit(split, h));
    if (CanDouble(h)) v = std::max(v, Double(split, h));
    return v;
}

double Solver::Split(const Context &deal, int pair, int handsAfter) {
    const Context split = SplitOf(deal, pair);
    const Hand first = Hand::Of({pair});
    const int n = split.total - 1;
    if (n <= 0) return kNone;

    // The second card of a hand: the pair's value again, or any other card.
    double again = static_cast<double>(Left(split, first, pair)) / n;
    double other = 0; // expectation of a hand whose second card differs, times its chance
    for (int card = 1; card <= 10; ++card) {
        const int left = Left(split, first, card);
        if (card == pair || left <= 0) continue;
        other += static_cast<double>(left) / n * SplitHand(split, first.With(card));
    }
    double twice = again > 0 ? SplitHand(split, first.With(pair)) : 0.0;

    // With the hole-card rule the player splits knowing the dealer has no blackjack, and that
    // knowledge changes the chance of drawing the pair again (a ten against an ace): the count of
    // hands is worked out with the chances given no blackjack, and the result brought back.
    double known = 1.0;
    if (FRules.HoleCard) {
        known = NoBlackjack(split, first);
        if (known <= 0) return 0.0;
        const double afterPair = again > 0 ? NoBlackjack(split, first.With(pair)) : 0.0;
        other /= known;
        twice = afterPair > 0 ? twice / afterPair : 0.0;
        again = again * afterPair / known;
    }

    // Hands still waiting for their second card and hands made so far decide what the pair's
    // value drawn again is worth: splitting again while the limit allows and it pays, or playing
    // the pair as it is.
    const bool resplit = pair != 1;
    const int limit = FRules.MaxHands;
    if (handsAfter > limit) return kNone;
    double memo[8][8];
    bool done[8][8] = {};
    auto value = [&](auto &self, int waiting, int hands) -> double {
        if (waiting == 0) return 0.0;
        if (done[waiting][hands]) return memo[waiting][hands];
        const double rest = self(self, waiting - 1, hands);
        double onPair = twice + rest;
        if (resplit && hands < limit) onPair = std::max(onPair, self(self, waiting + 1, hands + 1));
        const double v = other + (1 - again) * rest + again * onPair;
        done[waiting][hands] = true;
        memo[waiting][hands] = v;
        return v;
    };
    if (limit >= 8) throw std::invalid_argument("too many hands");
    return known * value(value, 2, handsAfter);
}

double Solver::Start(const Context &deal, Hand h, Move *best) {
    if (h.Cards() == 2 && h.Total() == 21) {
        if (best) *best = kStand;
        return Natural(deal, h);
    }
    Move move = kStand;
    double v = Stand(deal, h);
    auto consider = [&](Move m, double value) {
        if (value > v) {
            v = value;
            move = m;
        }
    };
    consider(kHit, Hit(deal, h));
    if (CanDouble(h)) consider(kDouble, Double(deal, h));
    if (h.Pair() && FRules.MaxHands >= 2) consider(kSplit, Split(deal, h.PairValue(), 2));
    if (CanSurrender(deal.up)) consider(kSurrender, Surrender(deal, h));
    if (best) *best = move;
    return v;
}

std::optional<double> Solver::Round(const std::atomic<bool> *cancel) {
    const int n = CountCards(FBase);
    if (n < CardsNeededForRound(FBase)) return std::nullopt;
    double sum = 0;
    for (int up = 1; up <= 10; ++up) {
        const int ups = FBase[static_cast<size_t>(up)];
        if (ups == 0) continue;
        const Context deal = Deal(up, true);
        Prefetch(deal, Hand());
        for (int pair = 1; pair <= 10 && FRules.MaxHands >= 2; ++pair)
            if (deal.shoe[static_cast<size_t>(pair)] >= 2)
                Prefetch(SplitOf(deal, pair), Hand::Of({pair}), pair == 1);
        PriceQueued();
        const double pairs = static_cast<double>(deal.total) * (deal.total - 1);
        double upSum = 0;
        for (int a = 1; a <= 10; ++a) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return std::nullopt;
            for (int b = a; b <= 10; ++b) {
                const int na = deal.shoe[static_cast<size_t>(a)];
                const int nb = deal.shoe[static_cast<size_t>(b)] - (a == b ? 1 : 0);
                if (na <= 0 || nb <= 0) continue;
                const double p = (a == b ? 1.0 : 2.0) * na * nb / pairs;
                const Hand h = Hand::Of({a, b});
                double v = Start(deal, h);
                // The hole-card game settles a dealer blackjack before anyone acts: the player
                // loses the bet, or pushes with a natural.
                if (FRules.HoleCard && h.Total() != 21) v -= 1.0 - NoBlackjack(deal, h);
                upSum += p * v;
            }
        }
        sum += static_cast<double>(ups) / n * upSum;
        NoteMemory();
        Forget(); // every key holds the up card: nothing is shared between up cards
    }
    return sum;
}

size_t Solver::MemoryBytes() const {
    return FDealerMemo.MemoryBytes() + FPlayerMemo.MemoryBytes() + FQueued.capacity() * sizeof(std::uint64_t);
}

void Solver::NoteMemory() {
    FPeakBytes = std::max(FPeakBytes, MemoryBytes());
}

void Solver::Forget() {
    NoteMemory();
    FDealerMemo.Wipe();
    FPlayerMemo.Wipe();
    FQueued.clear();
}

void Solver::Prefetch(const Context &c, Hand root, bool oneCard) {
    auto visit = [&](Hand h) {
        // Hands of four cards or more below 12 without an ace are always hit (see Best) and are
        // neither a first hand nor a doubled one: their dealer's chances are never asked for.
        if (h.Cards() < 2 || (h.Cards() >= 4 && !h.HasAce() && h.Hard() <= 11)) return;
        const std::uint64_t key = DealerKey(c, h);
        const int lowest = LowestFor(h.Total());
        const std::size_t before = FDealerMemo.Size();
        DealerEntry &e = FDealerMemo.Insert(key);
        if (FDealerMemo.Size() != before) {
            e.lowest = static_cast<std::int8_t>(lowest);
            FQueued.push_back(key);
        } else if (lowest < e.lowest) {
            // Asked for again by a lower total: the shoe is priced (again) from the lower total.
            e.lowest = static_cast<std::int8_t>(lowest);
            if (e.priced) FQueued.push_back(key);
            e.priced = false;
        }
    };
    // Every multiset of further cards once, taking values in rising order.
    auto grow = [&](auto &self, Hand h, int from, int depth) -> void {
        visit(h);
        if (oneCard && depth == 1) return;
        for (int v = from; v <= 10; ++v) {
            if (h.Hard() + v > 21) break;
            if (Left(c, h, v) <= 0) continue;
            self(self, h.With(v), v, depth + 1);
        }
    };
    grow(grow, root, 1, 0);
}

void Solver::PriceQueued() {
    // Shoes are priced four at a time against the table of their lowest total; a key stands for
    // the cards out of the base, and the up card is the same for all of them.
    std::vector<std::uint64_t> byLowest[DealerTable::kLowestClasses];
    for (std::uint64_t key : FQueued)
        if (const DealerEntry *e = FDealerMemo.Find(key); e && !e->priced)
            byLowest[e->lowest].push_back(key);
    FQueued.clear();
    Counts shoes[DealerTable::kLanes];
    Distribution found[DealerTable::kLanes];
    for (int lowest = 0; lowest < DealerTable::kLowestClasses; ++lowest) {
        const std::vector<std::uint64_t> &keys = byLowest[lowest];
        for (std::size_t at = 0; at < keys.size(); at += DealerTable::kLanes) {
            const int count = static_cast<int>(std::min<std::size_t>(DealerTable::kLanes, keys.size() - at));
            const int up = static_cast<int>((keys[at] >> 50) & 15);
            for (int l = 0; l < count; ++l) {
                const std::uint64_t key = keys[at + static_cast<std::size_t>(l)];
                Counts &shoe = shoes[l];
                shoe = FBase;
                for (int v = 1; v <= 10; ++v)
                    shoe[static_cast<size_t>(v)] -= static_cast<int>((key >> (Hand::kBits * (v - 1))) & 31);
            }
            DealerTable::For(up).Standing(lowest, shoes, count, found);
            for (int l = 0; l < count; ++l) {
                Keep(*FDealerMemo.Find(keys[at + static_cast<std::size_t>(l)]), found[l], lowest);
            }
        }
    }
}

int CardsNeededForRound(const Counts &shoe) {
    // Up card and the player's cards from nothing to 21, the dealer's from nothing to 17, each
    // from the smallest cards, and the other card of a split pair.
    return MaxDraws(shoe, 0, 21) + MaxDraws(shoe, 0, 17) + 1;
}

} // namespace odds
