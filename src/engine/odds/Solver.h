// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The combinatorial solver: exact expectations of a hand's moves against the cards left, every card
// drawn removed, with memo tables keyed by what has left the shoe.
#include "DealerTable.h"
#include "FlatMap.h"
#include "Types.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace odds {

// A player's hand as the multiset of its card values, packed five bits to a value, with its hard
// total. Two hands holding the same cards are the same state whatever their order.
class Hand {
  public:
    static constexpr int kBits = 5;
    Hand() = default;
    static Hand Of(std::initializer_list<int> values);
    Hand With(int value) const;
    // The same without the checks, for a value of 1 to 10 that the hand holds fewer than 31 of.
    Hand Plus(int value) const {
        Hand h = *this;
        h.FKey += 1ULL << Shift(value);
        ++h.FCards;
        h.FHard += value;
        return h;
    }
    int Count(int value) const { return static_cast<int>((FKey >> Shift(value)) & 31U); }
    int Cards() const { return FCards; }
    int Hard() const { return FHard; }
    bool HasAce() const { return Count(1) > 0; }
    bool Soft() const { return HasAce() && FHard + 10 <= 21; }
    int Total() const { return Soft() ? FHard + 10 : FHard; }
    bool Pair() const { return PairValue() > 0; }
    int PairValue() const; // the value of a two-card pair, 0 for anything else
    std::uint64_t Key() const { return FKey; }

  private:
    static int Shift(int value) { return kBits * (value - 1); }
    std::uint64_t FKey = 0;
    int FCards = 0;
    int FHard = 0;
};

class Solver {
  public:
    Solver(const Counts &base, const Rules &rules);
    // Starts again on another shoe and rules, keeping the memory of the memo tables: a solver kept
    // for the next question costs less than a new one (fresh memory costs more than wiping).
    void Reset(const Counts &base, const Rules &rules);

    // Where a hand is played: the dealer's up card and the cards out of the base shoe before the
    // hand's own (the up card itself when the base still held it, the other card of a split pair).
    struct Context {
        int up = 0;
        // 0 for a dealt hand; for the hands of a split, the pair's value plus 16 times the pair
        // cards more out (SplitOf)
        int tag = 0;
        std::uint64_t removed = 0;
        Counts shoe{}; // the base less the removed cards
        int total = 0;
    };
    Context Deal(int up, bool upInBase) const;

    // Expectations per initial bet. With the hole-card rule they are expectations of the result
    // times [the dealer has no blackjack], which the player maximises once the dealer has checked;
    // dividing by NoBlackjack() gives the value the player sees at the table.
    double Stand(const Context &c, Hand h);
    double Hit(const Context &c, Hand h);
    double Double(const Context &c, Hand h);
    double Surrender(const Context &c, Hand h) const;
    double Natural(const Context &c, Hand h) const;
    // After a hit: the better of standing and hitting on.
    double Best(const Context &c, Hand h);
    bool HitsOn(const Context &c, Hand h);
    // Splitting a pair. After the split every hand is played by a strategy fixed in advance, so that
    // the value is the exact expectation of play a player can follow at the table:
    //  - OwnCards: each hand plays its best play against the shoe less the up card, the two cards of
    //    the pair and its own cards;
    //  - SharedCards: the same against the shoe less every pair card the split has taken so far (the
    //    hands know how many times the box was split again).
    // With either, the box splits again on a pair card while it has fewer hands than a limit chosen
    // before the split; every limit the rules allow is valued and the best kept. Both are valued
    // exactly: a hand's result depends on the cards of the other hands only through the pair cards
    // they took and how many other second cards they drew (see Split.cpp).
    static constexpr int kStrategies = 2; // [0] OwnCards, [1] SharedCards
    struct SplitValue {
        double value; // the best of byLimit; -infinity when no split can be valued
        SplitPlay play = SplitPlay::None;
        // The limit `value` assumes under `play`: the fewest hands worth as much as the best (a limit
        // of handsAfter is no resplit); 0 when no split can be valued.
        int limit = 0;
        // [strategy][limit]: splitting again while the box has fewer than `limit` hands; -infinity
        // where the rules or the cards left do not allow that limit.
        std::array<std::array<double, kMaxHands + 1>, kStrategies> byLimit;
    };
    // `handsAfter` is the number of hands in the box once this pair is split (2 for a dealt hand).
    // `strategies` 1 values OwnCards alone.
    SplitValue SplitValues(const Context &deal, int pair, int handsAfter, int strategies = kStrategies);
    double Split(const Context &deal, int pair, int handsAfter, int strategies = kStrategies) {
        return SplitValues(deal, pair, handsAfter, strategies).value;
    }
    // Queues the hands a split will price (see Prefetch).
    void PrefetchSplit(const Context &deal, int pair, int handsAfter);
    // The hands of a split, holding one card of the pair: the other card of the pair and `more`
    // pair cards taken by hands split again are out.
    Context SplitOf(const Context &deal, int pair, int more = 0) const;
    // The best first move of that hand in `c`; a move wins only by more than a rounding error, so that
    // ties go to standing, then to hitting.
    Move SplitMove(const Context &c, Hand h);
    // The best first move of a dealt two-card hand, and its value, for the next round's player: a
    // split is valued by OwnCards alone. Both strategies would take half as long again for a round
    // worth at most 1.5e-6 of a bet more (6 decks, five sixths dealt; 4e-8 off the top). A move
    // must beat the ones before it (stand, hit, double, split, surrender) by more than rounding.
    // `limit`: for a split, the limit on the hands it plays by.
    double Start(const Context &deal, Hand h, Move *best = nullptr, int *limit = nullptr);
    // The second moment of that move.
    double StartMoment(const Context &deal, Hand h, Move move, int limit);

    double NoBlackjack(const Context &c, Hand h) const; // chance that the hole card makes no blackjack
    bool CanDouble(Hand h, bool afterSplit = false) const;
    bool CanSurrender(int up) const;
    int Left(const Context &c, Hand h, int value) const {
        return c.shoe[static_cast<size_t>(value)] - h.Count(value);
    }

    // The next round for a player who plays every hand at its best (see RoundOdds); nothing when
    // the flag is raised before the end.
    std::optional<RoundOdds> Round(const std::atomic<bool> *cancel = nullptr);
    // The same in parts: each up card's share of the round's value and second moment, weighted by
    // its chance, for the up cards in `ups` (bit v for value v); nothing when the flag is raised or
    // the shoe is too small. Parts worked out on several solvers add up (Sum) to exactly Round().
    struct RoundParts {
        std::array<double, 11> value{}, moment{};
    };
    std::optional<RoundParts> RoundPart(unsigned ups, const std::atomic<bool> *cancel = nullptr);
    static RoundOdds Sum(const RoundParts &parts);
    static constexpr unsigned kEveryUpCard = 0x7FE; // bits 1 to 10

    // Second moments of the results above, per initial bet squared, for the same play (with the
    // hole-card rule, of the result times [the dealer has no blackjack] like the values).
    double StandMoment(const Context &c, Hand h);
    double HitMoment(const Context &c, Hand h);
    double BestMoment(const Context &c, Hand h);
    double DoubleMoment(const Context &c, Hand h);

    const Rules &GetRules() const { return FRules; }
    const DealerTable &Table(int up) const { return DealerTable::For(up, FRules.HitSoft17); }
    size_t MemoryBytes() const;
    size_t DealerEntries() const { return FDealerMemo.Size(); }
    size_t PlayerEntries() const { return FPlayerMemo.Size(); }
    size_t FamilyEntries() const { return FFamilyMemo.Size(); }
    size_t PeakMemoryBytes() const { return FPeakBytes; }
    void Forget(); // empties the memo tables

    // Queues every hand that can grow from `root` in the context (only one more card when
    // `oneCard`) for pricing the dealer's outcomes against it, with `most`, in the shoes with up to
    // `most` more cards of `value` out as well; PriceQueued then prices them all in batches, so that
    // the recursion finds them known.
    void Prefetch(const Context &c, Hand root, bool oneCard = false, int value = 0, int most = 0);
    void PriceQueued();

  private:
    // A move of a fixed strategy must beat the simpler one by more than rounding, so that a tie
    // does not pick a move by the last bits of two sums.
    static constexpr double kTie = 1e-12;
    struct PlayerEntry {
        double stand;
        double best;
        double moment; // of the best play on (BestMoment)
        bool hasStand;
        bool hasBest;
        bool hasMoment;
    };
    // The dealer's chances against the cards left, as far as standing hands need them: from
    // 17 + lowest up (see DealerTable::Standing). A shoe met by hands of several totals is priced
    // for the lowest of them.
    // The bust, last of the outcomes, is never needed and not kept, which also keeps an entry
    // small.
    struct DealerEntry {
        std::array<double, kDealerBust> chance;
        std::int8_t lowest;
        bool priced;
    };
    static int LowestFor(int total) { return total <= 17 ? 0 : total - 17; }
    const std::array<double, kDealerBust> &Standing(const Context &c, Hand h);
    static void Keep(DealerEntry &e, const Distribution &d, int lowest);
    std::uint64_t PlayerKey(const Context &c, Hand h) const;
    std::uint64_t DealerKey(const Context &c, Hand h) const {
        return (c.removed + h.Key()) | static_cast<std::uint64_t>(c.up) << 50 | (1ULL << 63);
    }
    double Bust(const Context &c, Hand h) const;
    void NoteMemory();
    // A split's hands are valued in all the shoes c[0..most] at once, c[t] with t more pair cards
    // out (SplitOf); Shoes holds one value per shoe.
    using Shoes = std::array<double, DealerTable::kFamily>;
    struct SplitShoes {
        Context c[DealerTable::kFamily];
        int most = 0;
        int pair = 0;
    };
    // A hand of a split played by the best play in c[s]: after a hit (FollowOn), its hit, standing,
    // doubling.
    Shoes FollowOn(const SplitShoes &f, int s, Hand h);
    Shoes FollowHit(const SplitShoes &f, int s, Hand h);
    Shoes StandAll(const SplitShoes &f, Hand h);
    Shoes DoubleAll(const SplitShoes &f, Hand h);
    // The second card of a hand of a split: [0] any card but the pair's, [1] the pair card again;
    // each the chance of the card times the value of the hand played by the best play in c[s].
    std::array<Shoes, 2> SecondCards(const SplitShoes &f, int s);
    bool PolicyHits(const Context &policy, Hand h);
    // The most pair cards more out that a split's walk needs (-1 when it cannot be valued), and
    // which strategies' own shoes it plays by.
    int SplitMost(const Context &deal, int pair, int handsAfter, int strategies,
                  bool (*policies)[kMaxHands - 1]);
    double StandValue(const std::array<double, kDealerBust> &dealer, int total) const;
    double BustMoment(const Context &c, Hand h) const { return FRules.HoleCard ? NoBlackjack(c, h) : 1.0; }
    // The split's second moment (see RoundOdds and Split.cpp).
    double SplitMoment(const Context &deal, int pair, int limit, double value);
    using Finals = std::array<double, 7>;
    Finals FinalsOn(const Context &c, Hand h);
    // Queues a standing hand for PriceQueued; with `most`, also the same hand in the shoes with 1 to
    // `most` more cards of `value` out.
    void Queue(const Context &c, Hand h, int value = 0, int most = 0);

    Counts FBase;
    Rules FRules;
    FlatMap<DealerEntry> FDealerMemo;
    std::vector<std::uint64_t> FQueued; // dealer keys waiting for PriceQueued
    FlatMap<PlayerEntry> FPlayerMemo;
    FlatMap<Shoes> FFollowMemo;
    FlatMap<Finals> FFinalsMemo;
    // The dealer's chances in a shoe and in the same with 1, 2 ... `most` more cards of `value` out,
    // kept by FamilyKey.
    struct FamilyEntry {
        std::uint32_t first; // index of its shoe with none more out in FFamilyChances
        std::int8_t lowest, value, most;
        std::int8_t hard; // the hard total of its hand
        bool priced;
    };
    const std::array<double, kDealerBust> &FamilyChance(const FamilyEntry &f, int more) const {
        return FFamilyChances[f.first + static_cast<std::uint32_t>(more)];
    }
    std::vector<std::array<double, kDealerBust>> FFamilyChances;
    std::uint64_t FamilyKey(const Context &c, Hand h) const {
        return DealerKey(c, h) | static_cast<std::uint64_t>(c.tag & 15) << 54;
    }
    FlatMap<FamilyEntry> FFamilyMemo;
    std::vector<std::uint64_t> FFamilies; // family keys waiting for PriceQueued
    size_t FPeakBytes = 0;
};

// The most cards one round without a split can take from the shoe; the engine refuses smaller
// shoes.
int CardsNeededForRound(const Counts &shoe);
// The most cards splitting `pair` into `hands` hands (resplits included) and the dealer's play
// from `up` can take from `shoe`, which holds neither the up card nor the pair.
int CardsNeededForSplit(const Counts &shoe, int pair, int up, int hands);

} // namespace odds
