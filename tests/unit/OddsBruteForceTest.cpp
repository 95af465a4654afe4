// The engine against a plain recursion over every order of the cards, on shoes small enough to
// walk: no memo, no multiset tables, the dealer played card by card, and the hole-card game
// worked out by dealing the hole card and conditioning on it.
#include "odds/Odds.h"
#include "odds/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using odds::Counts;
using odds::Rules;

int Cards(const Counts &shoe) {
    int n = 0;
    for (int v = 1; v <= 10; ++v)
        n += shoe[v];
    return n;
}

int TotalOf(int hard, bool ace) {
    return ace && hard + 10 <= 21 ? hard + 10 : hard;
}

class BruteForce {
  public:
    BruteForce(const Rules &rules, int up) : rules(rules), up(up) {}

    // The result of a standing hand worth `total` and `bet` units against a dealer who draws,
    // hole card first, from `shoe`.
    double DealerPlays(Counts &shoe, int hard, bool ace, int drawn, int total, bool natural, double bet) {
        const int dealer = TotalOf(hard, ace);
        if (drawn == 1 && dealer == 21) return natural ? 0.0 : -bet; // dealer blackjack
        if (dealer >= 17) {
            if (natural) return 1.5 * bet;
            if (dealer > 21 || total > dealer) return bet;
            return total == dealer ? 0.0 : -bet;
        }
        const int n = Cards(shoe);
        double v = 0;
        for (int c = 1; c <= 10; ++c) {
            if (shoe[c] == 0) continue;
            const double p = static_cast<double>(shoe[c]) / n;
            --shoe[c];
            v += p * DealerPlays(shoe, hard + c, ace || c == 1, drawn + 1, total, natural, bet);
            ++shoe[c];
        }
        return v;
    }

    // Standing: without a hole card the dealer draws it from the shoe now; with one, it was dealt
    // before and is known not to make a blackjack, so each possible hole card is dealt here with
    // its chance among the cards that do not make one.
    double Stand(Counts &shoe, int total, bool natural, double bet) {
        if (!rules.HoleCard) return DealerPlays(shoe, up, up == 1, 0, total, natural, bet);
        double v = 0;
        const double allowed = Allowed(shoe);
        for (int h = 1; h <= 10; ++h) {
            if (shoe[h] == 0 || MakesBlackjack(h)) continue;
            const double p = shoe[h] / allowed;
            --shoe[h];
            v += p * DealerPlays(shoe, up + h, up == 1 || h == 1, 1, total, natural, bet);
            ++shoe[h];
        }
        return v;
    }

    // The chance that the next card is c, given what the player knows.
    double Next(const Counts &shoe, int c) {
        const int n = Cards(shoe);
        if (!rules.HoleCard) return static_cast<double>(shoe[c]) / n;
        double p = 0;
        const double allowed = Allowed(shoe);
        for (int h = 1; h <= 10; ++h) {
            if (shoe[h] == 0 || MakesBlackjack(h)) continue;
            p += shoe[h] / allowed * (shoe[c] - (h == c ? 1 : 0)) / (n - 1);
        }
        return p;
    }

    double BestAfterHit(Counts &shoe, int hard, bool ace) {
        const int total = TotalOf(hard, ace);
        const double stand = Stand(shoe, total, false, 1);
        if (total >= 21) return stand;
        return std::max(stand, Hit(shoe, hard, ace));
    }

    double Hit(Counts &shoe, int hard, bool ace) {
        double v = 0;
        for (int c = 1; c <= 10; ++c) {
            if (shoe[c] == 0) continue;
            const double p = Next(shoe, c);
            --shoe[c];
            v += p * (hard + c > 21 ? -1.0 : BestAfterHit(shoe, hard + c, ace || c == 1));
            ++shoe[c];
        }
        return v;
    }

    double Double(Counts &shoe, int hard, bool ace) {
        double v = 0;
        for (int c = 1; c <= 10; ++c) {
            if (shoe[c] == 0) continue;
            const double p = Next(shoe, c);
            --shoe[c];
            v += p * (hard + c > 21 ? -2.0 : Stand(shoe, TotalOf(hard + c, ace || c == 1), false, 2));
            ++shoe[c];
        }
        return v;
    }

    bool DoubleAllowed(int hard, bool ace) const {
        const int total = TotalOf(hard, ace);
        return rules.DoubleAny || (total >= 9 && total <= 11);
    }

    // One hand after a split: the pair card and one more, played alone.
    double SplitHand(Counts &shoe, int pair, int second) {
        const int hard = pair + second;
        const bool ace = pair == 1 || second == 1;
        if (pair == 1 || TotalOf(hard, ace) == 21) return Stand(shoe, TotalOf(hard, ace), false, 1);
        double v = std::max(Stand(shoe, TotalOf(hard, ace), false, 1), Hit(shoe, hard, ace));
        if (DoubleAllowed(hard, ace)) v = std::max(v, Double(shoe, hard, ace));
        return v;
    }

    // Splitting: `shoe` holds neither card of the pair. Every hand is played alone against the
    // shoe less the other pair card; a hand drawing the pair again is split again, while there is
    // room, when that is worth more.
    double Split(Counts &shoe, int pair, int handsAfter) {
        double again = 0, other = 0, twice = 0;
        for (int c = 1; c <= 10; ++c) {
            if (shoe[c] == 0) continue;
            const double p = Next(shoe, c);
            --shoe[c];
            const double hand = SplitHand(shoe, pair, c);
            ++shoe[c];
            if (c == pair) {
                again = p;
                twice = hand;
            } else {
                other += p * hand;
            }
        }
        // Hands waiting for their second card, hands made so far.
        std::vector<std::vector<double>> memo(10, std::vector<double>(10, 0));
        std::vector<std::vector<bool>> known(10, std::vector<bool>(10, false));
        std::function<double(int, int)> waiting = [&](int left, int hands) -> double {
            if (left == 0) return 0;
            if (known[left][hands]) return memo[left][hands];
            const double rest = waiting(left - 1, hands);
            double onPair = twice + rest;
            if (pair != 1 && hands < rules.MaxHands) onPair = std::max(onPair, waiting(left + 1, hands + 1));
            known[left][hands] = true;
            return memo[left][hands] = other + (1 - again) * rest + again * onPair;
        };
        return waiting(2, handsAfter);
    }

    double Allowed(const Counts &shoe) const {
        const int bj = BlackjackCard();
        return Cards(shoe) - (bj ? shoe[bj] : 0);
    }
    int BlackjackCard() const { return up == 1 ? 10 : (up == 10 ? 1 : 0); }
    bool MakesBlackjack(int hole) const { return hole == BlackjackCard(); }

    Rules rules;
    int up;
};

struct Case {
    std::string name;
    Counts shoe; // the cards left: the hand's and the up card already out
    int up;
    std::vector<int> cards;
    Rules rules;
};

Counts Deck(int aces, int twos, int threes, int fours, int fives, int sixes, int sevens, int eights,
            int nines, int tens) {
    return {0, aces, twos, threes, fours, fives, sixes, sevens, eights, nines, tens};
}

// One deck less the named cards.
Counts OneDeckWithout(std::initializer_list<int> out) {
    Counts shoe = Deck(4, 4, 4, 4, 4, 4, 4, 4, 4, 16);
    for (int c : out)
        --shoe[c];
    return shoe;
}

Rules RulesOf(bool hole, bool doubleAny, bool surrender, bool surrenderAce, int maxHands) {
    Rules r;
    r.HoleCard = hole;
    r.DoubleAny = doubleAny;
    r.Surrender = surrender;
    r.SurrenderAce = surrenderAce;
    r.MaxHands = maxHands;
    return r;
}

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class OddsBruteForceTest : public ::testing::TestWithParam<Case> {};

TEST_P(OddsBruteForceTest, EveryMoveAgreesWithTheRecursionOverEveryOrder) {
    const Case &c = GetParam();
    odds::Spot spot;
    spot.shoe = c.shoe;
    spot.up = c.up;
    spot.cards = c.cards;
    const odds::HandOdds got = odds::EvaluateHand(spot, c.rules);
    ASSERT_EQ(got.refusal, odds::Refusal::None);

    BruteForce bf(c.rules, c.up);
    Counts shoe = c.shoe;
    int hard = 0;
    bool ace = false;
    for (int card : c.cards) {
        hard += card;
        ace = ace || card == 1;
    }
    const int total = TotalOf(hard, ace);
    const bool natural = c.cards.size() == 2 && total == 21;
    EXPECT_EQ(got.natural, natural);

    const double stand = bf.Stand(shoe, total, natural, 1);
    EXPECT_NEAR(got.value[odds::kStand], stand, 1e-9);
    if (natural || total == 21) {
        EXPECT_FALSE(got.allowed[odds::kHit]);
        return;
    }
    ASSERT_TRUE(got.allowed[odds::kHit]);
    EXPECT_NEAR(got.value[odds::kHit], bf.Hit(shoe, hard, ace), 1e-9);

    const bool twoCards = c.cards.size() == 2;
    ASSERT_EQ(got.allowed[odds::kDouble], twoCards && bf.DoubleAllowed(hard, ace));
    if (got.allowed[odds::kDouble]) {
        EXPECT_NEAR(got.value[odds::kDouble], bf.Double(shoe, hard, ace), 1e-9);
    }

    const bool surrender = twoCards && c.rules.Surrender && (c.up != 1 || c.rules.SurrenderAce);
    ASSERT_EQ(got.allowed[odds::kSurrender], surrender);
    if (surrender) {
        EXPECT_DOUBLE_EQ(got.value[odds::kSurrender], -0.5);
    }

    const bool pair = twoCards && c.cards[0] == c.cards[1] && c.rules.MaxHands >= 2;
    ASSERT_EQ(got.allowed[odds::kSplit], pair);
    if (pair) {
        EXPECT_NEAR(got.value[odds::kSplit], bf.Split(shoe, c.cards[0], 2), 1e-9);
    }

    // The best move is the largest value offered.
    for (int m = 0; m < odds::kMoves; ++m) {
        if (got.allowed[m]) {
            EXPECT_GE(got.value[got.best], got.value[m]);
        }
    }
}

const Rules kPlain = RulesOf(false, false, false, false, 4);
const Rules kAll = RulesOf(false, true, true, true, 4);
const Rules kHole = RulesOf(true, true, true, true, 4);
const Rules kNoResplit = RulesOf(false, true, false, false, 2);
const Rules kHoleNoResplit = RulesOf(true, false, true, false, 2);

INSTANTIATE_TEST_SUITE_P(
    SmallShoes, OddsBruteForceTest,
    ::testing::Values(
        // A full deck less the cards on the table.
        Case{"Hard16v10Deck", OneDeckWithout({10, 6, 10}), 10, {10, 6}, kAll},
        Case{"Hard16v10DeckHoleCard", OneDeckWithout({10, 6, 10}), 10, {10, 6}, kHole},
        Case{"Hard12v4Deck", OneDeckWithout({4, 10, 2}), 4, {10, 2}, kPlain},
        Case{"Hard11v6Deck", OneDeckWithout({6, 5, 6}), 6, {5, 6}, kPlain},
        Case{"Soft17v7Deck", OneDeckWithout({7, 1, 6}), 7, {1, 6}, kAll},
        Case{"Hard15vAceDeck", OneDeckWithout({1, 10, 5}), 1, {10, 5}, kAll},
        Case{"Hard15vAceDeckHoleCard", OneDeckWithout({1, 10, 5}), 1, {10, 5}, kHole},
        Case{"NaturalvAceDeck", OneDeckWithout({1, 1, 10}), 1, {1, 10}, kAll},
        Case{"NaturalvTenDeckHoleCard", OneDeckWithout({10, 1, 10}), 10, {1, 10}, kHole},
        Case{"ThreeCard14v9Deck", OneDeckWithout({9, 4, 3, 7}), 9, {4, 3, 7}, kAll},
        Case{"Eights v9DeckNoResplit", OneDeckWithout({9, 8, 8}), 9, {8, 8}, kNoResplit},
        Case{"Eights v9DeckResplit", OneDeckWithout({9, 8, 8}), 9, {8, 8}, kAll},
        Case{"Nines v8DeckHoleCard", OneDeckWithout({8, 9, 9}), 8, {9, 9}, kHoleNoResplit},
        Case{"Aces v10Deck", OneDeckWithout({10, 1, 1}), 10, {1, 1}, kAll},
        Case{"Tens v6DeckHoleCard", OneDeckWithout({6, 10, 10}), 6, {10, 10}, kHole},
        Case{"Aces v10ThinHoleCard", Deck(3, 1, 1, 1, 1, 1, 1, 1, 1, 6), 10, {1, 1}, kHole},
        // Thin shoes where one card more or less moves everything.
        Case{"Hard13v2Thin", Deck(1, 2, 1, 2, 1, 2, 1, 1, 2, 6), 2, {10, 3}, kAll},
        Case{"Soft18v9Thin", Deck(2, 1, 1, 1, 2, 1, 1, 2, 1, 7), 9, {1, 7}, kHole},
        Case{"Hard9v3Thin", Deck(1, 1, 1, 2, 1, 1, 2, 1, 1, 8), 3, {4, 5}, kPlain},
        Case{"Sevens v7ThinResplit", Deck(1, 1, 1, 1, 1, 1, 3, 1, 1, 8), 7, {7, 7}, kAll},
        Case{"Twos v5ThinHoleCard", Deck(2, 2, 1, 1, 1, 2, 1, 1, 1, 9), 5, {2, 2}, kHole}),
    [](const ::testing::TestParamInfo<Case> &info) {
        std::string name = info.param.name;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name;
    });

// The next round by dealing the up card and the player's two cards in every order.
double BruteRound(Counts shoe, const Rules &rules) {
    const int n = Cards(shoe);
    double sum = 0;
    for (int up = 1; up <= 10; ++up) {
        if (shoe[up] == 0) continue;
        const double pUp = static_cast<double>(shoe[up]) / n;
        --shoe[up];
        BruteForce bf(rules, up);
        for (int a = 1; a <= 10; ++a) {
            if (shoe[a] == 0) continue;
            const double pA = static_cast<double>(shoe[a]) / (n - 1);
            --shoe[a];
            for (int b = 1; b <= 10; ++b) {
                if (shoe[b] == 0) continue;
                const double pB = static_cast<double>(shoe[b]) / (n - 2);
                --shoe[b];
                const int hard = a + b;
                const bool ace = a == 1 || b == 1;
                const bool natural = TotalOf(hard, ace) == 21;
                const int bjCard = bf.BlackjackCard();
                const double pBlackjack = bjCard ? static_cast<double>(shoe[bjCard]) / (n - 3) : 0.0;
                double v;
                if (natural) {
                    v = rules.HoleCard ? 1.5 * (1 - pBlackjack) : bf.Stand(shoe, 21, true, 1);
                } else if (rules.HoleCard && pBlackjack == 1.0) {
                    v = -1;
                } else {
                    double best =
                        std::max(bf.Stand(shoe, TotalOf(hard, ace), false, 1), bf.Hit(shoe, hard, ace));
                    if (bf.DoubleAllowed(hard, ace)) best = std::max(best, bf.Double(shoe, hard, ace));
                    if (a == b && rules.MaxHands >= 2) best = std::max(best, bf.Split(shoe, a, 2));
                    if (rules.Surrender && (up != 1 || rules.SurrenderAce)) best = std::max(best, -0.5);
                    v = rules.HoleCard ? (1 - pBlackjack) * best - pBlackjack : best;
                }
                sum += pUp * pA * pB * v;
                ++shoe[b];
            }
            ++shoe[a];
        }
        ++shoe[up];
    }
    return sum;
}

TEST(OddsBruteForceRoundTest, NextRoundAgreesWithEveryDealOfATinyShoe) {
    const Counts shoe = Deck(1, 0, 1, 0, 1, 0, 1, 0, 1, 9);
    const struct {
        const char *name;
        Rules rules;
    } cases[] = {
        {"plain", kPlain},
        {"every rule, no hole card", kAll},
        {"every rule, hole card", kHole},
        {"no resplit", kNoResplit},
        {"no split at all", RulesOf(false, false, true, false, 1)},
    };
    for (const auto &c : cases) {
        const std::optional<double> got = odds::NextRoundValue(shoe, c.rules);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_NEAR(*got, BruteRound(shoe, c.rules), 1e-9) << c.name;
    }
}

} // namespace
