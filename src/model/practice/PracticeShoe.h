// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A virtual shoe for practice: real cards by rank, shuffled from a seed, with a cut card. The same
// seed gives the same order on every machine and every standard library, so that a shoe can be
// dealt again and a test can name its deals.
#include "files/TableRules.h"
#include "odds/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace practice {

// A random stream of its own: the 64-bit Mersenne Twister is defined to the bit by the language,
// unlike the library's distributions and shuffle, so numbers are drawn from it by our own rule.
class TRandom {
  public:
    explicit TRandom(std::uint64_t seed);
    // A whole number in [0, bound), bound > 0, without the bias of a plain remainder.
    std::uint64_t Below(std::uint64_t bound);

  private:
    std::uint64_t Next();
    std::uint64_t FState[312];
    int FAt = 312;
};

class TPracticeShoe {
  public:
    // `penetration` is the share of the shoe dealt before the cut card comes out. With `burn` the
    // first card of the shoe is burnt: taken out face down before the first deal, as the dealer of
    // a fresh shoe does, and never seen by the player.
    TPracticeShoe(int decks, double penetration, bool burn, std::uint64_t seed);

    int Decks() const { return FDecks; }
    int Size() const { return static_cast<int>(FOrder.size()); }
    // The cut card lies before the card of this index (the burnt card counted).
    int CutAt() const { return FCut; }
    bool CutReached() const { return FNext >= FCut; }
    int CardsLeft() const { return Size() - FNext; }
    int CardsSeen() const { return FSeenCards; }
    bool Burnt() const { return FBurnt; }

    // The next card's code (cards/Cards.h: ace 1, 2 to 10, king, queen, jack), or nothing once the
    // shoe is empty. A card dealt face down is not seen until Show().
    std::optional<int> Draw(bool faceDown = false);
    // A face-down card turned over.
    void Show(int code);

    // The cards by value not yet seen by the player: those left in the shoe, the burnt card and any
    // card still face down. This is the shoe the player decides against.
    const odds::Counts &Unseen() const { return FUnseen; }
    // The cards by value seen so far, for the count.
    const odds::Counts &Seen() const { return FSeen; }
    // The whole order of the shoe, burnt card first, for tests and for dealing again.
    const std::vector<int> &Order() const { return FOrder; }

  private:
    int FDecks;
    std::vector<int> FOrder;
    int FNext = 0;
    int FCut = 0;
    bool FBurnt = false;
    int FSeenCards = 0;
    odds::Counts FUnseen{};
    odds::Counts FSeen{};
};

// The penetration of a shoe whose player has not chosen one (table.rules bounds the choice).
constexpr double kDefaultPenetration = 0.75;

} // namespace practice
