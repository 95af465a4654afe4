// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dealer's play from one up card, as a table of every final hand he can end with, for a dealer
// who stands on every 17 or one who hits a soft 17.
#include "Lanes.h"
#include "Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace odds {

// Every way the dealer can finish from an up card, stored once as the multisets of the cards he
// draws. A multiset's chance against a shoe is the same for every order of its cards, so it is its
// number of playable orders (those that do not stop early) times one falling-factorial product.
// The multisets share their prefixes in a tree laid out in depth-first order, so one pass over the
// nodes, each a single multiplication, prices every final hand.
class DealerTable {
  public:
    static const DealerTable &For(int up, bool hitSoft17 = false);

    // The dealer's outcome from the cards that remain, the hole card still among them.
    // The shoe must hold enough cards for the longest draw (see MaxDraws).
    Distribution Outcomes(const Counts &shoe) const;
    // The same for up to kLanes shoes in one pass over the table.
    static constexpr int kLanes = 4;
    void Outcomes(const Counts *shoes, int count, Distribution *out) const;
    // What a player standing on a total needs, from a pass over fewer final hands: the chances of
    // the dealer finishing on 17 + lowest or more without busting and of his blackjack, for up to
    // kLanes shoes. The other entries are left at zero. Lowest 0 serves every total up to 17.
    static constexpr int kLowestClasses = 5;
    void Standing(int lowest, const Counts *shoes, int count, Distribution *out) const;
    // The same for each shoe and the shoes with 1, 2 ... `most` more cards of `value` out, for the
    // price of about one pass: out[(most + 1) * lane + t] for t more out. Below kFamily.
    static constexpr int kFamily = 5;
    void StandingFamily(int lowest, int value, int most, const Counts *shoes, int count,
                        Distribution *out) const;

    int Up() const { return FUp; }
    bool HitsSoft17() const { return FHitSoft17; }
    std::size_t NodeCount() const { return FAll.nodes.size(); }
    std::size_t MemoryBytes() const {
        std::size_t bytes = FAll.MemoryBytes();
        for (const Tree &standing : FStanding)
            bytes += standing.MemoryBytes();
        return bytes;
    }

    // Builds the table; For() keeps one per up card and rule.
    explicit DealerTable(int up, bool hitSoft17 = false);

  private:
    struct Node {
        double orders;        // playable orders of the final hand, 0 when none ends here
        std::uint16_t parent; // index of the node one run shorter; the root is its own parent
        std::uint16_t next;   // first index after this node's subtree
        std::uint16_t factor; // (kMaxRun + 1) * value + run: this node's run of one card value
        std::uint8_t slot;    // index into the tree's slots; 0 when no final hand ends here
    };
    static constexpr int kMaxRun = 16;
    static constexpr int kMaxDrawn = 16;
    static constexpr int FamilyKey(int drawn, int ofValue, int outcome) {
        return (drawn * (kMaxRun + 1) + ofValue) * 8 + outcome;
    }
    struct Tree {
        std::vector<Node> nodes;
        // What the final hands of each slot have in common: 8 * cards drawn + outcome. Slot 0 sums
        // the nodes where no final hand ends and is never read.
        std::vector<std::uint8_t> slots;
        // The same for a family of one value v: familySlot[v][node] is the node's slot and
        // familyKey[v][slot] its FamilyKey (cards drawn, how many of v, outcome).
        // Only the standing trees have them.
        std::array<std::vector<std::uint8_t>, 11> familySlot;
        std::array<std::vector<std::uint16_t>, 11> familyKey;
        std::size_t MemoryBytes() const {
            std::size_t bytes = nodes.capacity() * sizeof(Node) + slots.capacity();
            for (int v = 1; v <= 10; ++v)
                bytes += familySlot[v].capacity() + familyKey[v].capacity() * sizeof(std::uint16_t);
            return bytes;
        }
    };
    template <int Lanes, bool Family, class Four>
    VBJ_LANE_CLONES void Run(const Tree &tree, const Counts *shoes, Distribution *out, int value,
                             int most) const;
    void Batch(const Tree &tree, const Counts *shoes, int count, Distribution *out, int value,
               int most) const;
    void Inverses(int scale, int left, double *inverse) const;

    int FUp;
    bool FHitSoft17;
    int FMaxRun[11] = {};
    int FMaxDrawn = 0;
    Tree FAll;                      // every final hand
    Tree FStanding[kLowestClasses]; // [k]: the final hands on 17 + k to 21, and blackjack
};

// The most cards that can be drawn from this shoe by a hand that starts at a hard total and keeps
// drawing until its hard total reaches the stop, taking the smallest cards first; one more than
// the shoe holds when the stop cannot be reached.
int MaxDraws(const Counts &shoe, int startHard, int stopHard);

} // namespace odds
