// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace odds {

namespace {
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

Solver::Solver(const Counts &base, const Rules &rules) {
    Reset(base, rules);
}

void Solver::Reset(const Counts &base, const Rules &rules) {
    for (int v = 1; v <= 10; ++v)
        if (base[static_cast<size_t>(v)] < 0) throw std::invalid_argument("negative card count");
    if (rules.MaxHands < 1 || rules.MaxHands > kMaxHands)
        throw std::invalid_argument("hands per box out of range");
    Forget();
    FBase = base;
    FRules = rules;
    FPeakBytes = 0;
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

std::uint64_t Solver::PlayerKey(const Context &c, Hand h) const {
    return h.Key() | static_cast<std::uint64_t>(c.up) << 50 | static_cast<std::uint64_t>(c.tag) << 54 | kUsed;
}

const std::array<double, kDealerBust> &Solver::Standing(const Context &c, Hand h) {
    const int lowest = LowestFor(h.Total());
    if (const int more = c.tag >> 4; c.tag != 0) {
        // A hand of a split: its family was priced from the shoe with no pair card more out.
        const int pair = c.tag & 15;
        const std::uint64_t family = ((FamilyKey(c, h) & ~(511ULL << 54)) -
                                      static_cast<std::uint64_t>(more) * Hand::Of({pair}).Key()) |
                                     static_cast<std::uint64_t>(pair) << 54;
        const FamilyEntry *f = FFamilyMemo.Find(family);
        if (f && f->priced && f->most >= more && f->lowest <= lowest) return FamilyChance(*f, more);
    }
    const std::uint64_t key = DealerKey(c, h);
    if (const DealerEntry *known = FDealerMemo.Find(key); known && known->priced && known->lowest <= lowest)
        return known->chance;
    Counts shoe = c.shoe;
    for (int v = 1; v <= 10; ++v)
        shoe[static_cast<size_t>(v)] -= h.Count(v);
    Distribution d;
    Table(c.up).Standing(lowest, &shoe, 1, &d);
    DealerEntry &e = FDealerMemo.Insert(key);
    Keep(e, d, lowest);
    return e.chance;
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

    const double v = StandValue(Standing(c, h), h.Total());
    PlayerEntry &e = FPlayerMemo.Insert(key);
    e.stand = v;
    e.hasStand = true;
    return v;
}

double Solver::StandValue(const std::array<double, kDealerBust> &d, int total) const {
    // Win unless the dealer ends level (a push) or higher, or has a blackjack; the bust is what
    // the rest leaves, so its chance is never needed. A dealer blackjack beats any hand that is not
    // a natural; with the hole-card rule that case is settled before the players act and only the
    // win is lost here.
    double v = 1.0 - (FRules.HoleCard ? 1.0 : 2.0) * d[kDealerBlackjack];
    for (int o = kDealer17; o <= kDealer21; ++o) {
        const int dealer = 17 + o;
        if (total < dealer)
            v -= 2 * d[static_cast<size_t>(o)];
        else if (total == dealer)
            v -= d[static_cast<size_t>(o)];
    }
    return v;
}

double Solver::Hit(const Context &c, Hand h) {
    const int n = c.total - h.Cards();
    double v = 0;
    for (int card = 1; card <= 10; ++card) {
        const int left = Left(c, h, card);
        if (left <= 0) continue;
        const Hand next = h.Plus(card);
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
        const Hand next = h.Plus(card);
        const double p = static_cast<double>(left) / n;
        v += p * (next.Hard() > 21 ? Bust(c, next) : Stand(c, next));
    }
    return 2 * v;
}

double Solver::Surrender(const Context &c, Hand h) const {
    // With a hole card, surrender comes after the check. Without one the half is given up at once;
    // at some tables the dealer's later blackjack still takes the whole bet.
    if (FRules.HoleCard) return -0.5 * NoBlackjack(c, h);
    if (FRules.SurrenderKeepsHalf) return -0.5;
    const double blackjack = 1.0 - NoBlackjack(c, h);
    return -0.5 * (1.0 - blackjack) - blackjack;
}

double Solver::Natural(const Context &c, Hand h) const {
    return (FRules.SixToFive ? 1.2 : 1.5) * NoBlackjack(c, h);
}

bool Solver::CanDouble(Hand h, bool afterSplit) const {
    if (h.Cards() != 2 || (afterSplit && !FRules.DoubleAfterSplit)) return false;
    return FRules.DoubleAny || (h.Total() >= 9 && h.Total() <= 11);
}

bool Solver::CanSurrender(int up) const {
    return FRules.Surrender && (up != 1 || FRules.SurrenderAce);
}

double Solver::Start(const Context &deal, Hand h, Move *best, int *limit) {
    if (h.Cards() == 2 && h.Total() == 21) {
        if (best) *best = kStand;
        return Natural(deal, h);
    }
    Move move = kStand;
    double v = Stand(deal, h);
    auto consider = [&](Move m, double value) {
        if (value > v + kTie) {
            v = value;
            move = m;
        }
    };
    consider(kHit, Hit(deal, h));
    if (CanDouble(h)) consider(kDouble, Double(deal, h));
    if (h.Pair() && FRules.MaxHands >= 2) {
        const SplitValue split = SplitValues(deal, h.PairValue(), 2, 1);
        consider(kSplit, split.value);
        if (limit && move == kSplit) {
            const auto &own = split.byLimit[0];
            *limit = static_cast<int>(std::max_element(own.begin(), own.end()) - own.begin());
        }
    }
    if (CanSurrender(deal.up)) consider(kSurrender, Surrender(deal, h));
    if (best) *best = move;
    return v;
}

double Solver::StartMoment(const Context &deal, Hand h, Move move, int limit) {
    if (h.Cards() == 2 && h.Total() == 21) {
        const double pays = FRules.SixToFive ? 1.2 : 1.5;
        return pays * pays * NoBlackjack(deal, h);
    }
    switch (move) {
    case kHit:
        return HitMoment(deal, h);
    case kDouble:
        return DoubleMoment(deal, h);
    case kSplit:
        return SplitMoment(deal, h.PairValue(), limit, Split(deal, h.PairValue(), 2, 1));
    case kSurrender: {
        const double value = Surrender(deal, h);
        if (FRules.HoleCard || FRules.SurrenderKeepsHalf) return -0.5 * value;
        // -0.5, or -1 when the dealer makes a blackjack.
        const double blackjack = 1.0 - NoBlackjack(deal, h);
        return 0.25 * (1.0 - blackjack) + blackjack;
    }
    default:
        return StandMoment(deal, h);
    }
}

double Solver::StandMoment(const Context &c, Hand h) {
    // A win or a loss counts one, a push nothing; with the hole-card rule a dealer blackjack is
    // left out like in the value.
    const std::array<double, kDealerBust> &d = Standing(c, h);
    const int t = h.Total();
    double v = 1.0 - (FRules.HoleCard ? d[kDealerBlackjack] : 0.0);
    if (t >= 17 && t <= 21) v -= d[static_cast<size_t>(t - 17)];
    return v;
}

double Solver::HitMoment(const Context &c, Hand h) {
    const int n = c.total - h.Cards();
    double v = 0;
    for (int card = 1; card <= 10; ++card) {
        const int left = Left(c, h, card);
        if (left <= 0) continue;
        const Hand next = h.Plus(card);
        v += static_cast<double>(left) / n * (next.Hard() > 21 ? BustMoment(c, next) : BestMoment(c, next));
    }
    return v;
}

double Solver::BestMoment(const Context &c, Hand h) {
    if (h.Total() >= 21) return StandMoment(c, h);
    const std::uint64_t key = PlayerKey(c, h);
    if (const PlayerEntry *e = FPlayerMemo.Find(key); e && e->hasMoment) return e->moment;
    const double v = PolicyHits(c, h) ? HitMoment(c, h) : StandMoment(c, h);
    PlayerEntry &e = FPlayerMemo.Insert(key);
    e.moment = v;
    e.hasMoment = true;
    return v;
}

double Solver::DoubleMoment(const Context &c, Hand h) {
    const int n = c.total - h.Cards();
    double v = 0;
    for (int card = 1; card <= 10; ++card) {
        const int left = Left(c, h, card);
        if (left <= 0) continue;
        const Hand next = h.Plus(card);
        v += static_cast<double>(left) / n * (next.Hard() > 21 ? BustMoment(c, next) : StandMoment(c, next));
    }
    return 4 * v;
}

std::optional<RoundOdds> Solver::Round(const std::atomic<bool> *cancel) {
    const std::optional<RoundParts> parts = RoundPart(kEveryUpCard, cancel);
    if (!parts) return std::nullopt;
    return Sum(*parts);
}

RoundOdds Solver::Sum(const RoundParts &parts) {
    // Added in the order of the up cards, whichever solver worked each out, so that the sum is
    // the same to the last bit however the work was shared.
    double sum = 0, squares = 0;
    for (int up = 1; up <= 10; ++up) {
        sum += parts.value[static_cast<size_t>(up)];
        squares += parts.moment[static_cast<size_t>(up)];
    }
    RoundOdds round;
    round.value = sum;
    round.variance = std::max(0.0, squares - sum * sum);
    return round;
}

std::optional<Solver::RoundParts> Solver::RoundPart(unsigned wanted, const std::atomic<bool> *cancel) {
    const int n = CountCards(FBase);
    if (n < CardsNeededForRound(FBase)) return std::nullopt;
    RoundParts parts;
    for (int up = 1; up <= 10; ++up) {
        const int ups = FBase[static_cast<size_t>(up)];
        if (ups == 0 || !(wanted & 1U << up)) continue;
        const Context deal = Deal(up, true);
        Prefetch(deal, Hand());
        for (int pair = 1; pair <= 10 && FRules.MaxHands >= 2; ++pair)
            PrefetchSplit(deal, pair, 2);
        PriceQueued();
        const double pairs = static_cast<double>(deal.total) * (deal.total - 1);
        double upSum = 0, upSquares = 0;
        for (int a = 1; a <= 10; ++a) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return std::nullopt;
            for (int b = a; b <= 10; ++b) {
                const int na = deal.shoe[static_cast<size_t>(a)];
                const int nb = deal.shoe[static_cast<size_t>(b)] - (a == b ? 1 : 0);
                if (na <= 0 || nb <= 0) continue;
                const double p = (a == b ? 1.0 : 2.0) * na * nb / pairs;
                const Hand h = Hand::Of({a, b});
                Move move;
                int limit = 0;
                double v = Start(deal, h, &move, &limit);
                double m = StartMoment(deal, h, move, limit);
                // The hole-card game settles a dealer blackjack before anyone acts: the player
                // loses the bet, or pushes with a natural.
                if (FRules.HoleCard && h.Total() != 21) {
                    const double blackjack = 1.0 - NoBlackjack(deal, h);
                    v -= blackjack;
                    m += blackjack;
                }
                upSum += p * v;
                upSquares += p * m;
            }
        }
        parts.value[static_cast<size_t>(up)] = static_cast<double>(ups) / n * upSum;
        parts.moment[static_cast<size_t>(up)] = static_cast<double>(ups) / n * upSquares;
        NoteMemory();
        Forget(); // every key holds the up card: nothing is shared between up cards
    }
    return parts;
}

size_t Solver::MemoryBytes() const {
    return FDealerMemo.MemoryBytes() + FPlayerMemo.MemoryBytes() + FFollowMemo.MemoryBytes() +
           FFinalsMemo.MemoryBytes() + FFamilyMemo.MemoryBytes() +
           FFamilyChances.capacity() * sizeof(FFamilyChances[0]) +
           FFamilies.capacity() * sizeof(std::uint64_t) + FQueued.capacity() * sizeof(std::uint64_t);
}

void Solver::NoteMemory() {
    FPeakBytes = std::max(FPeakBytes, MemoryBytes());
}

void Solver::Forget() {
    NoteMemory();
    FDealerMemo.Wipe();
    FPlayerMemo.Wipe();
    FFollowMemo.Wipe();
    FFinalsMemo.Wipe();
    FFamilies.clear();
    FFamilyMemo.Wipe();
    FFamilyChances.clear();
    FQueued.clear();
}

void Solver::Queue(const Context &c, Hand h, int value, int most) {
    const std::uint64_t key = DealerKey(c, h);
    const int lowest = LowestFor(h.Total());
    if (value > 0) {
        const std::uint64_t family = key | static_cast<std::uint64_t>(value) << 54;
        const std::size_t before = FFamilyMemo.Size();
        FamilyEntry &f = FFamilyMemo.Insert(family);
        if (FFamilyMemo.Size() != before) {
            f.lowest = static_cast<std::int8_t>(lowest);
            f.value = static_cast<std::int8_t>(value);
            f.most = static_cast<std::int8_t>(most);
            f.hard = static_cast<std::int8_t>(h.Hard());
            FFamilies.push_back(family);
        } else if (lowest < f.lowest || most > f.most) {
            f.lowest = static_cast<std::int8_t>(std::min<int>(lowest, f.lowest));
            f.most = static_cast<std::int8_t>(std::max<int>(most, f.most));
            if (f.priced) FFamilies.push_back(family);
            f.priced = false;
        }
        return;
    }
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
}

void Solver::Prefetch(const Context &c, Hand root, bool oneCard, int value, int most) {
    auto visit = [&](Hand h) {
        // Hands of four cards or more below 12 without an ace are always hit (see Best) and are
        // neither a first hand nor a doubled one: their dealer's chances are never asked for.
        if (h.Cards() < 2 || (h.Cards() >= 4 && !h.HasAce() && h.Hard() <= 11)) return;
        Queue(c, h, value, most);
    };
    // Every multiset of further cards once, taking values in rising order.
    auto grow = [&](auto &self, Hand h, int from, int depth) -> void {
        visit(h);
        if (oneCard && depth == 1) return;
        for (int v = from; v <= 10; ++v) {
            if (h.Hard() + v > 21) break;
            if (Left(c, h, v) <= 0) continue;
            self(self, h.Plus(v), v, depth + 1);
        }
    };
    grow(grow, root, 1, 0);
}

void Solver::PriceQueued() {
    // Shoes are priced four at a time against the table of their up card and lowest total; a key
    // stands for the cards out of the base and the up card. Families first, so that the single
    // shoes they hold are not priced again.
    auto upOf = [](std::uint64_t key) { return static_cast<int>((key >> 50) & 15); };
    auto shoeOf = [&](std::uint64_t key, Counts &shoe) {
        shoe = FBase;
        for (int v = 1; v <= 10; ++v)
            shoe[static_cast<size_t>(v)] -= static_cast<int>((key >> (Hand::kBits * (v - 1))) & 31);
    };
    // Families of the same up card, total class and value share a pass: sorted by those, counted
    // into place.
    struct Waiting {
        int group; // (up card * lowest classes + lowest total) * 11 + value
        std::uint64_t key;
    };
    auto groupOf = [&](std::uint64_t key, const FamilyEntry &f) {
        return (upOf(key) * DealerTable::kLowestClasses + f.lowest) * 11 + f.value;
    };
    constexpr int kGroups = 11 * DealerTable::kLowestClasses * 11;
    std::vector<Waiting> families;
    {
        std::vector<int> start(kGroups + 1, 0);
        std::size_t chances = 0;
        for (std::uint64_t key : FFamilies)
            if (const FamilyEntry *f = FFamilyMemo.Find(key); f && !f->priced) {
                ++start[static_cast<size_t>(groupOf(key, *f)) + 1];
                chances += static_cast<std::size_t>(f->most) + 1;
            }
        for (int g = 0; g < kGroups; ++g)
            start[static_cast<size_t>(g) + 1] += start[static_cast<size_t>(g)];
        families.resize(static_cast<std::size_t>(start[kGroups]));
        for (std::uint64_t key : FFamilies)
            if (const FamilyEntry *f = FFamilyMemo.Find(key); f && !f->priced) {
                const int g = groupOf(key, *f);
                families[static_cast<size_t>(start[static_cast<size_t>(g)]++)] = {g, key};
            }
        FFamilyChances.reserve(FFamilyChances.size() + chances);
    }
    FFamilies.clear();
    Counts shoes[DealerTable::kLanes];
    Distribution found[DealerTable::kLanes * DealerTable::kFamily];
    for (std::size_t at = 0; at < families.size();) {
        const int group = families[at].group;
        const int value = group % 11, lowest = group / 11 % DealerTable::kLowestClasses;
        const int up = group / 11 / DealerTable::kLowestClasses;
        int count = 0, most = 0;
        while (count < DealerTable::kLanes && at + static_cast<std::size_t>(count) < families.size()) {
            const Waiting &w = families[at + static_cast<std::size_t>(count)];
            if (w.group != group) break;
            most = std::max<int>(most, FFamilyMemo.Find(w.key)->most);
            shoeOf(w.key, shoes[count++]);
        }
        Table(up).StandingFamily(lowest, value, most, shoes, count, found);
        const std::uint64_t step = Hand::Of({value}).Key();
        for (int l = 0; l < count; ++l) {
            const Waiting &w = families[at + static_cast<std::size_t>(l)];
            FamilyEntry &f = *FFamilyMemo.Find(w.key);
            f.first = static_cast<std::uint32_t>(FFamilyChances.size());
            for (int t = 0; t <= f.most; ++t) {
                const Distribution &d = found[(most + 1) * l + t];
                FFamilyChances.emplace_back();
                std::copy_n(d.begin(), kDealerBust, FFamilyChances.back().begin());
                // A dealt hand holding the pair 2 + t times (and so no more than 21) waits for the
                // same shoe: it is served from here when the family's total is as low as its own.
                if (f.hard + (1 + t) * value > 21) continue;
                const std::uint64_t single = (w.key & ~(511ULL << 54)) + static_cast<std::uint64_t>(t) * step;
                if (DealerEntry *e = FDealerMemo.Find(single); e && !e->priced && e->lowest >= lowest)
                    Keep(*e, d, lowest);
            }
            f.priced = true;
        }
        at += static_cast<std::size_t>(count);
    }

    std::vector<std::pair<int, std::uint64_t>> singles; // (up card and lowest total, key)
    for (std::uint64_t key : FQueued)
        if (const DealerEntry *e = FDealerMemo.Find(key); e && !e->priced)
            singles.emplace_back(upOf(key) * DealerTable::kLowestClasses + e->lowest, key);
    FQueued.clear();
    std::sort(singles.begin(), singles.end());
    for (std::size_t at = 0; at < singles.size();) {
        const int group = singles[at].first;
        int count = 0;
        while (count < DealerTable::kLanes && at + static_cast<std::size_t>(count) < singles.size() &&
               singles[at + static_cast<std::size_t>(count)].first == group) {
            shoeOf(singles[at + static_cast<std::size_t>(count)].second, shoes[count]);
            ++count;
        }
        const int lowest = group % DealerTable::kLowestClasses;
        Table(group / DealerTable::kLowestClasses).Standing(lowest, shoes, count, found);
        for (int l = 0; l < count; ++l)
            Keep(*FDealerMemo.Find(singles[at + static_cast<std::size_t>(l)].second), found[l], lowest);
        at += static_cast<std::size_t>(count);
    }
}

int CardsNeededForRound(const Counts &shoe) {
    // Up card and the player's cards from nothing to 21, the dealer's from nothing to 17, each
    // from the smallest cards, and the other card of a split pair.
    return MaxDraws(shoe, 0, 21) + MaxDraws(shoe, 0, 17) + 1;
}

} // namespace odds
