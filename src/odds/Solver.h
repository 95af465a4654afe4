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

    // Where a hand is played: the dealer's up card and the cards out of the base shoe before the
    // hand's own (the up card itself when the base still held it, the other card of a split pair).
    struct Context {
        int up = 0;
        int tag = 0; // 0 for a dealt hand, the pair's value for the hands of a split
        std::uint64_t removed = 0;
        Counts shoe{}; // the base less the removed cards
        int total = 0;
    };
    Context Deal(int up, bool upInBase) const;
    Context SplitOf(const Context &deal, int pair) const;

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
    // Splitting the pair of a dealt hand into `handsAfter` hands (resplits up to the rules' limit).
    // Each hand is played alone with its own best strategy against the shoe less the up card and
    // the two cards of the pair; cards drawn to the other hands are not taken out.
    double Split(const Context &deal, int pair, int handsAfter);
    // One hand of a split, holding the pair card and one more card, played alone (no resplit).
    double SplitHand(const Context &split, Hand h);
    // The best first move of a dealt two-card hand, and its value.
    double Start(const Context &deal, Hand h, Move *best = nullptr);

    double NoBlackjack(const Context &c, Hand h) const; // chance that the hole card makes no blackjack
    bool CanDouble(Hand h) const;
    bool CanSurrender(int up) const;
    int Left(const Context &c, Hand h, int value) const {
        return c.shoe[static_cast<size_t>(value)] - h.Count(value);
    }

    // The next round's expectation for a player who plays every hand at its best; nothing when
    // the flag is raised before the end.
    std::optional<double> Round(const std::atomic<bool> *cancel = nullptr);

    const Rules &GetRules() const { return FRules; }
    size_t MemoryBytes() const;
    size_t DealerEntries() const { return FDealerMemo.Size(); }
    size_t PlayerEntries() const { return FPlayerMemo.Size(); }
    size_t PeakMemoryBytes() const { return FPeakBytes; }
    void Forget(); // empties the memo tables

    // Queues every hand that can grow from `root` in the context (only one more card when
    // `oneCard`) for pricing the dealer's outcomes against it; PriceQueued then prices them all in
    // batches, so that the recursion finds them known.
    void Prefetch(const Context &c, Hand root, bool oneCard = false);
    void PriceQueued();

  private:
    struct PlayerEntry {
        double stand;
        double best;
        bool hasStand;
        bool hasBest;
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
    const DealerEntry &Standing(const Context &c, Hand h);
    static void Keep(DealerEntry &e, const Distribution &d, int lowest);
    std::uint64_t PlayerKey(const Context &c, Hand h) const;
    std::uint64_t DealerKey(const Context &c, Hand h) const {
        return (c.removed + h.Key()) | static_cast<std::uint64_t>(c.up) << 50 | (1ULL << 63);
    }
    double Bust(const Context &c, Hand h) const;
    void NoteMemory();

    Counts FBase;
    Rules FRules;
    FlatMap<DealerEntry> FDealerMemo;
    std::vector<std::uint64_t> FQueued; // dealer keys waiting for PriceQueued
    FlatMap<PlayerEntry> FPlayerMemo;
    size_t FPeakBytes = 0;
};

// The most cards one round can take from the shoe; the engine refuses smaller shoes.
int CardsNeededForRound(const Counts &shoe);

} // namespace odds
