// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeShoe.h"

#include "cards/Cards.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace practice {

// Lays out the decks, shuffles them from a seed and deals from the front by moving an index. The
// constructor draws every shuffle step from the generator, so one seed fixes the whole order
// before the first deal. Dealing a card face up, or turning one over later, moves it from the
// unseen counts to the seen ones.
TRandom::TRandom(std::uint64_t seed) {
    FState[0] = seed;
    for (int i = 1; i < 312; ++i)
        FState[i] =
            6364136223846793005ULL * (FState[i - 1] ^ (FState[i - 1] >> 62)) + static_cast<std::uint64_t>(i);
}

// MT19937-64 as its authors give it.
std::uint64_t TRandom::Next() {
    constexpr std::uint64_t kUpper = 0xFFFFFFFF80000000ULL, kLower = 0x7FFFFFFFULL;
    constexpr std::uint64_t kMatrix = 0xB5026F5AA96619E9ULL;
    if (FAt >= 312) {
        for (int i = 0; i < 312; ++i) {
            const std::uint64_t x = (FState[i] & kUpper) | (FState[(i + 1) % 312] & kLower);
            FState[i] = FState[(i + 156) % 312] ^ (x >> 1) ^ ((x & 1) ? kMatrix : 0);
        }
        FAt = 0;
    }
    std::uint64_t x = FState[FAt++];
    x ^= (x >> 29) & 0x5555555555555555ULL;
    x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
    x ^= (x << 37) & 0xFFF7EEE000000000ULL;
    x ^= x >> 43;
    return x;
}

// With bound 6 the 2^64 raw values leave 4 over, so the top 4 are redrawn and each remainder is
// equally likely. A power of two rejects nothing.
std::uint64_t TRandom::Below(std::uint64_t bound) {
    // Numbers past the last whole multiple of the bound are drawn again.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound + 1) % bound;
    std::uint64_t x = Next();
    while (x > limit)
        x = Next();
    return x % bound;
}

TPracticeShoe::TPracticeShoe(int decks, double penetration, bool burn, std::uint64_t seed)
    : FDecks(std::clamp(decks, 1, odds::kMostDecks)) {
    for (int d = 0; d < FDecks; ++d)
        for (const int code : {cdAce, 2, 3, 4, 5, 6, 7, 8, 9, cdTen, cdJack, cdQueen, cdKing})
            for (int suit = 0; suit < 4; ++suit)
                FOrder.push_back(code);
    TRandom random(seed);
    // Fisher and Yates, from the back.
    for (std::size_t i = FOrder.size() - 1; i > 0; --i)
        std::swap(FOrder[i], FOrder[random.Below(i + 1)]);
    const double share = std::clamp(penetration, kLeastPenetration, kMostPenetration);
    // A share of 0.75 over six decks puts the cut at index 234 of 312; a burnt card uses up one of
    // those 234.
    FCut = static_cast<int>(std::lround(share * static_cast<double>(FOrder.size())));
    FUnseen = odds::FullShoe(FDecks);
    // Only the index moves: the burnt card stays in FUnseen, as the player never learns it.
    if (burn) {
        FBurnt = true;
        ++FNext;
    }
}

// After a face-down draw the caller must pass the code to Show once, or the card stays counted as
// unseen.
std::optional<int> TPracticeShoe::Draw(bool faceDown) {
    if (FNext >= Size()) return std::nullopt;
    const int code = FOrder[static_cast<std::size_t>(FNext++)];
    if (!faceDown) Show(code);
    return code;
}

void TPracticeShoe::Show(int code) {
    const auto value = static_cast<std::size_t>(ShoeValue(code));
    --FUnseen[value];
    ++FSeen[value];
    ++FSeenCards;
}

} // namespace practice
