// SPDX-License-Identifier: GPL-3.0-or-later
// The engine against a plain recursion over every order of the cards, on shoes small enough to
// walk: no memo, no multiset tables, the dealer played card by card, and the hole-card game
// worked out by dealing the hole card and conditioning on it.
#include "odds/Odds.h"
#include "odds/Removal.h"
#include "odds/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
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

int BestTotal(int hard, bool ace) {
    return ace && hard + 10 <= 21 ? hard + 10 : hard;
}

class BruteForce {
  public:
    BruteForce(const Rules &rules, int up) : rules(rules), up(up) {}

    // The result of a standing hand worth `total` and `bet` units against a dealer who draws,
    // hole card first, from `shoe`; its square with `squared`.
    double DealerPlays(Counts &shoe, int hard, bool ace, int drawn, int total, bool natural, double bet,
                       bool squared = false) {
        const int dealer = BestTotal(hard, ace);
        double result;
        if (drawn == 1 && dealer == 21) {
            result = natural ? 0.0 : -bet; // dealer blackjack
        } else if (DealerStands(hard, ace)) {
            if (natural)
                result = NaturalPays() * bet;
            else if (dealer > 21 || total > dealer)
                result = bet;
            else
                result = total == dealer ? 0.0 : -bet;
        } else {
            const int n = Cards(shoe);
            double v = 0;
            for (int c = 1; c <= 10; ++c) {
                if (shoe[c] == 0) continue;
                const double p = static_cast<double>(shoe[c]) / n;
                --shoe[c];
                v += p * DealerPlays(shoe, hard + c, ace || c == 1, drawn + 1, total, natural, bet, squared);
                ++shoe[c];
            }
            return v;
        }
        return squared ? result * result : result;
    }

    bool DealerStands(int hard, bool ace) const {
        const int dealer = BestTotal(hard, ace);
        const bool soft17 = ace && hard == 7;
        return dealer >= 17 && !(rules.HitSoft17 && soft17);
    }
    double NaturalPays() const { return rules.SixToFive ? 1.2 : 1.5; }

    // Standing: without a hole card the dealer draws it from the shoe now; with one, it was dealt
    // before and is known not to make a blackjack, so each possible hole card is dealt here with
    // its chance among the cards that do not make one.
    double Stand(Counts &shoe, int total, bool natural, double bet, bool squared = false) {
        if (!rules.HoleCard) return DealerPlays(shoe, up, up == 1, 0, total, natural, bet, squared);
        double v = 0;
        const double allowed = Allowed(shoe);
        for (int h = 1; h <= 10; ++h) {
            if (shoe[h] == 0 || MakesBlackjack(h)) continue;
            const double p = shoe[h] / allowed;
            --shoe[h];
            v += p * DealerPlays(shoe, up + h, up == 1 || h == 1, 1, total, natural, bet, squared);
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
        const int total = BestTotal(hard, ace);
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
            v += p * (hard + c > 21 ? -2.0 : Stand(shoe, BestTotal(hard + c, ace || c == 1), false, 2));
            ++shoe[c];
        }
        return v;
    }

    // Second moments of the results of the same play: the best move, the simpler one on a tie, and
    // after a hit always a hit while no card can bust the hand.
    bool HitsOn(Counts &shoe, int hard, bool ace) {
        return (!ace && hard <= 11) ||
               Hit(shoe, hard, ace) > Stand(shoe, BestTotal(hard, ace), false, 1) + 1e-12;
    }
    double HitSquare(Counts &shoe, int hard, bool ace) {
        double v = 0;
        for (int c = 1; c <= 10; ++c) {
            if (shoe[c] == 0) continue;
            const double p = Next(shoe, c);
            --shoe[c];
            const int h = hard + c;
            const bool a = ace || c == 1;
            double square;
            if (h > 21)
                square = 1.0;
            else if (BestTotal(h, a) < 21 && HitsOn(shoe, h, a))
                square = HitSquare(shoe, h, a);
            else
                square = Stand(shoe, BestTotal(h, a), false, 1, true);
            v += p * square;
            ++shoe[c];
        }
        return v;
    }
    double DoubleSquare(Counts &shoe, int hard, bool ace) {
        double v = 0;
        for (int c = 1; c <= 10; ++c) {
            if (shoe[c] == 0) continue;
            const double p = Next(shoe, c);
            --shoe[c];
            v += p * (hard + c > 21 ? 4.0 : Stand(shoe, BestTotal(hard + c, ace || c == 1), false, 2, true));
            ++shoe[c];
        }
        return v;
    }

    bool DoubleAllowed(int hard, bool ace) const {
        const int total = BestTotal(hard, ace);
        return rules.DoubleAny || (total >= 9 && total <= 11);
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

// Splitting, dealt card by card as at the table: the first hand takes its second card (a pair card
// starts a new hand while the box may grow), is played out, then the next hand; the dealer plays
// last and settles every hand. Two ways to play it:
//  - fixed: each hand plays its best play (found by the recursion above) against the cards it is
//    allowed to know: the shoe less the pair, its own cards and, with `shared`, the pair cards the
//    new hands took; the box splits again while it has fewer hands than a limit;
//  - optimal: every move at every point with every card seen, the best of all.
// Finished states are kept by everything that decides what follows, so that whole deals of four
// hands stay within reach.
class SplitBrute {
  public:
    SplitBrute(const Rules &rules, int up, int pair, int handsAfter)
        : rules(rules), bf(rules, up), up(up), pair(pair), handsAfter(handsAfter) {}

    // `shoe`: the cards left, neither the up card nor the pair among them.
    double Fixed(const Counts &shoe, bool shared, int limit) {
        squared = false;
        return FixedPlay(shoe, shared, limit);
    }
    // The second moment of the box's result for the same play.
    double FixedSquare(const Counts &shoe, bool shared, int limit) {
        squared = true;
        return FixedPlay(shoe, shared, limit);
    }

    // With the hole card the player does not see it: it is dealt last here, the deals where it
    // makes a blackjack count nothing, and the result is divided by the chance of none.
    double Optimal(const Counts &shoe) {
        squared = false;
        optimal = true;
        limit = pair == 1 && !rules.ResplitAces ? handsAfter : rules.MaxHands;
        start = shoe;
        memo.clear();
        const double v = Play(State{shoe, {}, {pair}, 2, handsAfter, 0, 0});
        return rules.HoleCard ? v / (bf.Allowed(shoe) / Cards(shoe)) : v;
    }

    bool ranOut = false; // the shoe ran out during a deal: the shoe is too small for the test

  private:
    double FixedPlay(const Counts &shoe, bool shared, int limit) {
        optimal = false;
        this->shared = shared;
        this->limit = limit;
        start = shoe;
        memo.clear();
        State s{shoe, {}, {pair}, 2, handsAfter, 0, 0};
        if (!rules.HoleCard) return Play(s);
        // The hole card was dealt before the players acted, and makes no blackjack.
        double v = 0;
        const double allowed = bf.Allowed(shoe);
        for (int h = 1; h <= 10; ++h) {
            if (shoe[h] == 0 || bf.MakesBlackjack(h)) continue;
            State t = s;
            --t.shoe[h];
            t.hole = h;
            v += shoe[h] / allowed * Play(t);
        }
        return v;
    }

    struct State {
        Counts shoe;
        std::vector<int> done; // finished hands, 100 * bet + total (total 0 when bust), sorted
        std::vector<int> hand; // the hand being played, the pair card first
        int waiting;           // hands after it holding only the pair card, itself included
        int hands;             // hands in the box
        int taken;             // pair cards taken by new hands
        int hole;              // the hole card when it was dealt first
    };
    enum Act { kStandAct, kHitAct, kDoubleAct };

    static int Hard(const std::vector<int> &cards) {
        int hard = 0;
        for (int c : cards)
            hard += c;
        return hard;
    }
    static bool HasAce(const std::vector<int> &cards) {
        return std::find(cards.begin(), cards.end(), 1) != cards.end();
    }

    // Everything that decides what follows a state, as a string.
    static std::string KeyOf(const State &s) {
        std::string key;
        for (int v = 1; v <= 10; ++v)
            key += static_cast<char>(s.shoe[v]);
        key += static_cast<char>(s.hole);
        for (int d : s.done)
            key += {static_cast<char>(d / 100), static_cast<char>(d % 100)};
        key += '|';
        std::vector<int> hand = s.hand;
        if (!hand.empty()) std::sort(hand.begin() + 1, hand.end());
        for (int c : hand)
            key += static_cast<char>(c);
        key += {'|', static_cast<char>(s.waiting), static_cast<char>(s.hands), static_cast<char>(s.taken)};
        return key;
    }

    double Play(const State &s) {
        const std::string key = KeyOf(s);
        if (const auto found = memo.find(key); found != memo.end()) return found->second;
        const double v = s.hand.size() == 1 ? SecondCard(s) : PlayHand(s);
        memo[key] = v;
        return v;
    }

    double SecondCard(const State &s) {
        const int n = Cards(s.shoe);
        if (n == 0) {
            ranOut = true;
            return 0;
        }
        double v = 0;
        for (int c = 1; c <= 10; ++c) {
            if (s.shoe[c] == 0) continue;
            State t = s;
            --t.shoe[c];
            const bool canSplit = c == pair && t.hands < limit;
            State kept = t;
            kept.hand.push_back(c);
            double value;
            if (canSplit) {
                State split = t;
                ++split.hands;
                ++split.taken;
                ++split.waiting;
                value = optimal ? std::max(Play(split), Play(kept)) : Play(split);
            } else {
                value = Play(kept);
            }
            v += static_cast<double>(s.shoe[c]) / n * value;
        }
        return v;
    }

    double PlayHand(const State &s) {
        const int hard = Hard(s.hand);
        const bool ace = HasAce(s.hand);
        const int total = BestTotal(hard, ace);
        if (pair == 1 || total >= 21) return Finish(s, total, 1);
        const bool first = s.hand.size() == 2;
        const bool canDouble = first && rules.DoubleAfterSplit && bf.DoubleAllowed(hard, ace);
        auto stand = [&] { return Finish(s, total, 1); };
        auto draw = [&](int bet) {
            const int n = Cards(s.shoe);
            if (n == 0) {
                ranOut = true;
                return 0.0;
            }
            double v = 0;
            for (int c = 1; c <= 10; ++c) {
                if (s.shoe[c] == 0) continue;
                State t = s;
                --t.shoe[c];
                t.hand.push_back(c);
                const int h = hard + c;
                const int after = BestTotal(h, ace || c == 1);
                double value;
                if (h > 21)
                    value = Finish(t, 0, bet);
                else if (bet == 2 || after >= 21)
                    value = Finish(t, after, bet);
                else
                    value = Play(t);
                v += static_cast<double>(s.shoe[c]) / n * value;
            }
            return v;
        };
        if (optimal) {
            double v = std::max(stand(), draw(1));
            if (canDouble) v = std::max(v, draw(2));
            return v;
        }
        switch (Decide(s, hard, ace, total, canDouble)) {
        case kHitAct:
            return draw(1);
        case kDoubleAct:
            return draw(2);
        default:
            return stand();
        }
    }

    // The fixed strategy's move, from the recursion over every order on the cards it may know; a
    // move must win by more than rounding, and a hand past its first move that no card can bust
    // always hits.
    Act Decide(const State &s, int hard, bool ace, int total, bool canDouble) {
        if (s.hand.size() > 2 && !ace && hard <= 11) return kHitAct;
        const int known = shared ? s.taken : 0;
        std::vector<int> key = s.hand;
        std::sort(key.begin(), key.end());
        key.push_back(known);
        if (const auto found = decisions.find(key); found != decisions.end()) return found->second;
        Counts shoe = start;
        shoe[pair] -= known;
        for (size_t i = 1; i < s.hand.size(); ++i)
            --shoe[s.hand[i]];
        Act act = kStandAct;
        double best = bf.Stand(shoe, total, false, 1);
        if (const double hit = bf.Hit(shoe, hard, ace); hit > best + 1e-12) {
            act = kHitAct;
            best = hit;
        }
        if (canDouble && bf.Double(shoe, hard, ace) > best + 1e-12) act = kDoubleAct;
        decisions[key] = act;
        return act;
    }

    double Finish(const State &s, int total, int bet) {
        State t = s;
        t.done.push_back(100 * bet + total);
        std::sort(t.done.begin(), t.done.end());
        if (--t.waiting > 0) {
            t.hand = {pair};
            return Play(t);
        }
        t.hand.clear();
        const std::string key = KeyOf(t);
        if (const auto found = memo.find(key); found != memo.end()) return found->second;
        const double v = t.hole != 0 ? Dealer(t.shoe, up + t.hole, up == 1 || t.hole == 1, 1, t.done)
                                     : Dealer(t.shoe, up, up == 1, 0, t.done);
        memo[key] = v;
        return v;
    }

    double Dealer(Counts &shoe, int hard, bool ace, int drawn, const std::vector<int> &done) {
        const int dealer = BestTotal(hard, ace);
        if (drawn == 1 && dealer == 21) {
            if (rules.HoleCard) return 0; // only in the optimal play, where the hole card comes last
            double lost = 0;
            for (int d : done)
                lost -= d / 100;
            return squared ? lost * lost : lost;
        }
        if (bf.DealerStands(hard, ace)) {
            double v = 0;
            for (int d : done) {
                const int bet = d / 100, total = d % 100;
                if (total == 0 || (dealer <= 21 && total < dealer))
                    v -= bet;
                else if (dealer > 21 || total > dealer)
                    v += bet;
            }
            return squared ? v * v : v;
        }
        const int n = Cards(shoe);
        if (n == 0) {
            ranOut = true;
            return 0;
        }
        double v = 0;
        for (int c = 1; c <= 10; ++c) {
            if (shoe[c] == 0) continue;
            const double p = static_cast<double>(shoe[c]) / n;
            --shoe[c];
            v += p * Dealer(shoe, hard + c, ace || c == 1, drawn + 1, done);
            ++shoe[c];
        }
        return v;
    }

    Rules rules;
    BruteForce bf;
    int up, pair, handsAfter;
    bool optimal = false, shared = false, squared = false;
    int limit = 2;
    Counts start{};
    std::unordered_map<std::string, double> memo;
    std::map<std::vector<int>, Act> decisions;
};

// The most cards a shoe may hold for a walk over every order of a split.
constexpr int kThinSplit = 16;

// The best of the fixed strategies: with or without (`ownOnly`) the pair cards of new hands known,
// every limit on the hands that the rules allow.
double BestFixedSplit(const Rules &rules, int up, int pair, int handsAfter, const Counts &shoe,
                      bool ownOnly = false) {
    SplitBrute brute(rules, up, pair, handsAfter);
    const int most = pair == 1 && !rules.ResplitAces ? handsAfter : rules.MaxHands;
    double best = -1e300;
    for (int shared = 0; shared <= (ownOnly ? 0 : 1); ++shared)
        for (int limit = handsAfter; limit <= most; ++limit)
            best = std::max(best, brute.Fixed(shoe, shared == 1, limit));
    EXPECT_FALSE(brute.ranOut);
    return best;
}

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
    const int total = BestTotal(hard, ace);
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
        // Without a hole card, at a table where the dealer's blackjack takes a surrendered hand's
        // whole bet, the half is lost too when the hole card (drawn later) makes one.
        const int bj = bf.BlackjackCard();
        const double blackjack = !c.rules.HoleCard && !c.rules.SurrenderKeepsHalf && bj
                                     ? static_cast<double>(shoe[bj]) / Cards(shoe)
                                     : 0.0;
        EXPECT_NEAR(got.value[odds::kSurrender], -0.5 - 0.5 * blackjack, 1e-12);
    }

    const bool pair = twoCards && c.cards[0] == c.cards[1] && c.rules.MaxHands >= 2;
    ASSERT_EQ(got.allowed[odds::kSplit], pair);
    // Every order of a split's cards is within reach on a thin shoe, or when each hand takes one
    // card (aces); OddsSplitTest below goes through the strategies one by one.
    if (pair && (Cards(shoe) <= kThinSplit || (c.cards[0] == 1 && !c.rules.ResplitAces))) {
        EXPECT_NEAR(got.value[odds::kSplit], BestFixedSplit(c.rules, c.up, c.cards[0], 2, shoe), 1e-9);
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

// The table rules beyond the first table's, one at a time.
Rules HitsSoft17(Rules r) {
    r.HitSoft17 = true;
    return r;
}
Rules SixToFive(Rules r) {
    r.SixToFive = true;
    return r;
}
Rules SurrenderLosesAll(Rules r) {
    r.SurrenderKeepsHalf = false;
    return r;
}
Rules NoDoubleAfterSplit(Rules r) {
    r.DoubleAfterSplit = false;
    return r;
}
Rules ResplitAces(Rules r) {
    r.ResplitAces = true;
    return r;
}
Rules Hands(Rules r, int hands) {
    r.MaxHands = hands;
    return r;
}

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
        Case{"Twos v5ThinHoleCard", Deck(2, 2, 1, 1, 1, 2, 1, 1, 1, 9), 5, {2, 2}, kHole},
        // A dealer hitting soft 17: against a six he reaches it often, against an ace after the check.
        Case{"Hard12v6DeckH17", OneDeckWithout({6, 10, 2}), 6, {10, 2}, HitsSoft17(kPlain)},
        Case{"Hard16v10DeckH17", OneDeckWithout({10, 6, 10}), 10, {10, 6}, HitsSoft17(kAll)},
        Case{"Soft18vAceDeckH17HoleCard", OneDeckWithout({1, 1, 7}), 1, {1, 7}, HitsSoft17(kHole)},
        Case{"Hard11vAceThinH17", Deck(2, 1, 2, 1, 1, 3, 2, 1, 1, 7), 1, {5, 6}, HitsSoft17(kAll)},
        // Blackjack paid 6 to 5.
        Case{"NaturalvTenDeckSixToFive", OneDeckWithout({10, 1, 10}), 10, {1, 10}, SixToFive(kAll)},
        Case{"NaturalvSixDeckSixToFive", OneDeckWithout({6, 1, 10}), 6, {1, 10}, SixToFive(kPlain)},
        Case{"NaturalvAceDeckSixToFiveHoleCard", OneDeckWithout({1, 1, 10}), 1, {1, 10}, SixToFive(kHole)},
        // Without a hole card, a surrendered hand losing its whole bet to the dealer's blackjack.
        Case{"Hard16v10DeckSurrenderLosesAll",
             OneDeckWithout({10, 6, 10}),
             10,
             {10, 6},
             SurrenderLosesAll(kAll)},
        Case{"Hard15vAceDeckSurrenderLosesAll",
             OneDeckWithout({1, 10, 5}),
             1,
             {10, 5},
             SurrenderLosesAll(kAll)},
        Case{"Hard16v10DeckHoleCardSurrender",
             OneDeckWithout({10, 6, 10}),
             10,
             {10, 6},
             SurrenderLosesAll(kHole)},
        // Splits on thin shoes, every order walked.
        Case{"Eights v10ThinNoDoubleAfterSplit",
             Deck(1, 0, 2, 0, 1, 0, 0, 2, 0, 9),
             10,
             {8, 8},
             NoDoubleAfterSplit(kAll)},
        Case{"Aces v6ThinResplitAces", Deck(2, 1, 1, 1, 1, 0, 1, 0, 1, 6), 6, {1, 1}, ResplitAces(kAll)},
        Case{"Nines v9ThinThreeHandsH17",
             Deck(1, 1, 1, 1, 1, 1, 1, 1, 2, 6),
             9,
             {9, 9},
             HitsSoft17(Hands(kAll, 3))}),
    [](const ::testing::TestParamInfo<Case> &info) {
        std::string name = info.param.name;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name;
    });

// ---- splits, strategy by strategy ---------------------------------------------------------------

struct SplitCase {
    const char *name;
    Counts shoe; // the cards left: the up card, the pair and the box's other cards out
    int up;
    int pair;
    Rules rules;
    int handsInBox; // before this split
};

TEST(OddsSplitTest, EachStrategyIsWorthWhatEveryOrderOfTheCardsGivesAndNoMoreThanTheBestPlay) {
    const SplitCase cases[] = {
        {"tens v ten, hole card, to four hands", Deck(1, 1, 0, 1, 0, 1, 0, 0, 1, 11), 10, 10, kHole, 1},
        {"eights v nine, to four hands", Deck(1, 0, 1, 0, 0, 0, 0, 2, 0, 10), 9, 8, kAll, 1},
        {"eights v ten, the dealer's blackjack takes every hand", Deck(1, 0, 1, 0, 0, 0, 0, 2, 0, 10), 10, 8,
         kAll, 1},
        {"eights split again in a box of two", Deck(1, 0, 1, 0, 0, 0, 0, 2, 0, 10), 9, 8, kAll, 2},
        {"aces v six, aces split again", Deck(2, 1, 1, 1, 1, 0, 1, 0, 1, 6), 6, 1, ResplitAces(kAll), 1},
        {"sevens v seven, three hands, dealer hits soft 17", Deck(1, 0, 1, 0, 1, 0, 2, 0, 0, 8), 7, 7,
         HitsSoft17(Hands(kAll, 3)), 1},
        {"nines v ace, hole card, no double after a split", Deck(1, 1, 1, 1, 0, 1, 1, 1, 2, 6), 1, 9,
         NoDoubleAfterSplit(Hands(kHole, 3)), 1},
        {"twos v five, hole card, no resplit", Deck(1, 1, 1, 0, 0, 1, 0, 0, 0, 8), 5, 2, Hands(kHole, 2), 1},
    };
    bool strategiesDiffer = false;
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        Counts base = c.shoe;
        base[c.pair] += 2;
        odds::Solver solver(base, c.rules);
        const odds::Solver::Context deal = solver.Deal(c.up, false);
        const int handsAfter = c.handsInBox + 1;
        solver.PrefetchSplit(deal, c.pair, handsAfter);
        solver.PriceQueued();
        const odds::Solver::SplitValue split = solver.SplitValues(deal, c.pair, handsAfter);
        // With the hole-card rule the engine's values count the deals with a dealer blackjack as
        // nothing; the player splits knowing there is none.
        const double seen =
            c.rules.HoleCard ? solver.NoBlackjack(deal, odds::Hand::Of({c.pair, c.pair})) : 1.0;
        const int most = c.pair == 1 && !c.rules.ResplitAces ? handsAfter : c.rules.MaxHands;
        ASSERT_GT(split.byLimit[0][most], -1e300) << "the shoe must cover the rules' limit";

        SplitBrute brute(c.rules, c.up, c.pair, handsAfter);
        double best = -1e300;
        double fixed[odds::Solver::kStrategies][odds::kMaxHands + 1] = {};
        for (int strategy = 0; strategy < odds::Solver::kStrategies; ++strategy) {
            for (int limit = handsAfter; limit <= most; ++limit) {
                const double engine = split.byLimit[strategy][limit] / seen;
                fixed[strategy][limit] = brute.Fixed(c.shoe, strategy == 1, limit);
                EXPECT_NEAR(engine, fixed[strategy][limit], 1e-9) << strategy << " " << limit;
                best = std::max(best, engine);
            }
            strategiesDiffer =
                strategiesDiffer || std::abs(split.byLimit[1][most] - split.byLimit[0][most]) > 1e-9;
        }
        EXPECT_FALSE(brute.ranOut);

        odds::Spot spot;
        spot.shoe = c.shoe;
        spot.up = c.up;
        spot.cards = {c.pair, c.pair};
        spot.splitBox = c.handsInBox > 1;
        spot.handsInBox = c.handsInBox;
        const odds::HandOdds got = odds::EvaluateHand(spot, c.rules);
        ASSERT_TRUE(got.allowed[odds::kSplit]);
        EXPECT_NEAR(got.value[odds::kSplit], best, 1e-12);
        EXPECT_EQ(got.splitPlay, split.play);
        // The resplits the value assumes: the fewest hands worth the best under its strategy; and
        // the value of resplitting as far as the rules allow, every order of the cards walked.
        const double *played = fixed[got.splitPlay == odds::SplitPlay::SharedCards ? 1 : 0];
        EXPECT_EQ(got.splitFirstHands, handsAfter);
        EXPECT_EQ(got.splitMostHands, most);
        ASSERT_GE(got.splitHands, handsAfter);
        ASSERT_LE(got.splitHands, most);
        EXPECT_NEAR(played[got.splitHands], best, 1e-9);
        for (int limit = handsAfter; limit < got.splitHands; ++limit)
            EXPECT_LT(played[limit], best - 1e-12) << limit;
        EXPECT_NEAR(got.splitAtMost, played[most], 1e-9);
        EXPECT_LE(got.value[odds::kSplit], brute.Optimal(c.shoe) + 1e-9);
        EXPECT_FALSE(brute.ranOut);
    }
    // The table holds a case where knowing the pair cards out changes the play.
    EXPECT_TRUE(strategiesDiffer);
}

// The split's second moment is the one part of the round's variance the engine does not work out
// exactly (see Solver::SplitMoment): it takes the hands as independent draws of the first hand but
// for the dealer's hand, which is why the window calls the deviation approximate. Walked over every
// order of the cards on thin shoes with resplits, it is off by up to 9.4% here: a worse approximation
// shows as a larger error than that.
constexpr double kSplitMomentBound = 0.12; // relative

TEST(OddsSplitTest, TheSplitsSecondMomentIsWithinItsStatedBound) {
    const SplitCase cases[] = {
        {"tens v ten, hole card, to four hands", Deck(1, 1, 0, 1, 0, 1, 0, 0, 1, 11), 10, 10, kHole, 1},
        {"eights v nine, to four hands", Deck(1, 0, 1, 0, 0, 0, 0, 2, 0, 10), 9, 8, kAll, 1},
        {"eights v ten, the dealer's blackjack takes every hand", Deck(1, 0, 1, 0, 0, 0, 0, 2, 0, 10), 10, 8,
         kAll, 1},
        {"aces v six, aces split again", Deck(2, 1, 1, 1, 1, 0, 1, 0, 1, 6), 6, 1, ResplitAces(kAll), 1},
        {"aces v ten, one card each", Deck(2, 1, 1, 1, 1, 1, 1, 1, 1, 6), 10, 1, kAll, 1},
        {"sevens v seven, three hands, dealer hits soft 17", Deck(1, 0, 1, 0, 1, 0, 2, 0, 0, 8), 7, 7,
         HitsSoft17(Hands(kAll, 3)), 1},
        {"nines v ace, hole card, no double after a split", Deck(1, 1, 1, 1, 0, 1, 1, 1, 2, 6), 1, 9,
         NoDoubleAfterSplit(Hands(kHole, 3)), 1},
        {"twos v five, hole card, no resplit", Deck(1, 1, 1, 0, 0, 1, 0, 0, 0, 8), 5, 2, Hands(kHole, 2), 1},
        {"fives v six, doubled hands, two hands", Deck(1, 1, 1, 1, 1, 2, 1, 1, 1, 6), 6, 5, Hands(kAll, 2), 1},
    };
    double worst = 0;
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        Counts base = c.shoe;
        base[c.pair] += 2;
        odds::Solver solver(base, c.rules);
        const odds::Solver::Context deal = solver.Deal(c.up, false);
        solver.PrefetchSplit(deal, c.pair, 2);
        solver.PriceQueued();
        const odds::Hand hand = odds::Hand::Of({c.pair, c.pair});
        const double seen = c.rules.HoleCard ? solver.NoBlackjack(deal, hand) : 1.0;
        const int most = c.pair == 1 && !c.rules.ResplitAces ? 2 : c.rules.MaxHands;
        SplitBrute brute(c.rules, c.up, c.pair, 2);
        for (int limit = 2; limit <= most; ++limit) {
            const double exact = brute.FixedSquare(c.shoe, false, limit);
            const double engine = solver.StartMoment(deal, hand, odds::kSplit, limit) / seen;
            const double error = engine / exact - 1;
            worst = std::max(worst, std::abs(error));
            EXPECT_LE(std::abs(error), kSplitMomentBound) << limit << ": " << engine << " against " << exact;
            // The mean of the same play, to know the square is of the right game.
            EXPECT_NEAR(brute.Fixed(c.shoe, false, limit), solver.SplitValues(deal, c.pair, 2, 1).byLimit[0][limit] / seen,
                        1e-9);
        }
        EXPECT_FALSE(brute.ranOut);
    }
    std::printf("the split's second moment off by at most %.2f%%\n", 100 * worst);
}

// The next round by dealing the up card and the player's two cards in every order; a split is
// played by the first fixed strategy (each hand knowing its own cards and the pair).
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
                const bool natural = BestTotal(hard, ace) == 21;
                const int bjCard = bf.BlackjackCard();
                const double pBlackjack = bjCard ? static_cast<double>(shoe[bjCard]) / (n - 3) : 0.0;
                double v;
                if (natural) {
                    v = rules.HoleCard ? bf.NaturalPays() * (1 - pBlackjack) : bf.Stand(shoe, 21, true, 1);
                } else if (rules.HoleCard && pBlackjack == 1.0) {
                    v = -1;
                } else {
                    double best =
                        std::max(bf.Stand(shoe, BestTotal(hard, ace), false, 1), bf.Hit(shoe, hard, ace));
                    if (bf.DoubleAllowed(hard, ace)) best = std::max(best, bf.Double(shoe, hard, ace));
                    if (a == b && rules.MaxHands >= 2)
                        best = std::max(best, BestFixedSplit(rules, up, a, 2, shoe, true));
                    if (rules.Surrender && (up != 1 || rules.SurrenderAce)) {
                        const bool whole = !rules.HoleCard && !rules.SurrenderKeepsHalf;
                        best = std::max(best, whole ? -0.5 - 0.5 * pBlackjack : -0.5);
                    }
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

// The next round's expectation and second moment by dealing the up card and the player's two
// cards in every order, for rules or shoes where no split is played: the first move is the best,
// the simpler one (stand, hit, double, surrender) where two are worth the same.
std::pair<double, double> BruteRoundMoments(Counts shoe, const Rules &rules) {
    const int n = Cards(shoe);
    double sum = 0, squares = 0;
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
                EXPECT_FALSE(a == b && rules.MaxHands >= 2) << "a split would play a part";
                const int hard = a + b;
                const bool ace = a == 1 || b == 1;
                const int total = BestTotal(hard, ace);
                const int bjCard = bf.BlackjackCard();
                const double pBlackjack = bjCard ? static_cast<double>(shoe[bjCard]) / (n - 3) : 0.0;
                double v, m;
                if (total == 21) {
                    v = rules.HoleCard ? bf.NaturalPays() * (1 - pBlackjack) : bf.Stand(shoe, 21, true, 1);
                    m = rules.HoleCard ? bf.NaturalPays() * bf.NaturalPays() * (1 - pBlackjack)
                                       : bf.Stand(shoe, 21, true, 1, true);
                } else {
                    // Values and squares given no dealer blackjack with the hole card.
                    double best = bf.Stand(shoe, total, false, 1);
                    double square = bf.Stand(shoe, total, false, 1, true);
                    auto consider = [&](double value, double valueSquare) {
                        if (value > best + 1e-12) {
                            best = value;
                            square = valueSquare;
                        }
                    };
                    consider(bf.Hit(shoe, hard, ace), bf.HitSquare(shoe, hard, ace));
                    if (bf.DoubleAllowed(hard, ace))
                        consider(bf.Double(shoe, hard, ace), bf.DoubleSquare(shoe, hard, ace));
                    if (rules.Surrender && (up != 1 || rules.SurrenderAce)) {
                        if (!rules.HoleCard && !rules.SurrenderKeepsHalf)
                            consider(-0.5 - 0.5 * pBlackjack, 0.25 * (1 - pBlackjack) + pBlackjack);
                        else
                            consider(-0.5, 0.25);
                    }
                    v = rules.HoleCard ? (1 - pBlackjack) * best - pBlackjack : best;
                    m = rules.HoleCard ? (1 - pBlackjack) * square + pBlackjack : square;
                }
                sum += pUp * pA * pB * v;
                squares += pUp * pA * pB * m;
                ++shoe[b];
            }
            ++shoe[a];
        }
        ++shoe[up];
    }
    return {sum, squares};
}

TEST(OddsBruteForceRoundTest, VarianceOfTheNextRoundWhereNoSplitIsPlayed) {
    const Counts tiny = Deck(1, 0, 1, 0, 1, 0, 1, 0, 1, 9);
    const Counts spread = Deck(1, 1, 1, 1, 1, 1, 1, 1, 1, 6);
    const struct {
        const char *name;
        Counts shoe;
        Rules rules;
    } cases[] = {
        {"plain", tiny, Hands(kPlain, 1)},
        {"every rule, no hole card", tiny, Hands(kAll, 1)},
        {"every rule, hole card", tiny, Hands(kHole, 1)},
        {"dealer hits soft 17, 6 to 5", tiny, SixToFive(HitsSoft17(Hands(kAll, 1)))},
        {"surrender loses all", tiny, SurrenderLosesAll(Hands(kAll, 1))},
        {"a card of each value", spread, Hands(kAll, 1)},
        {"a card of each value, hole card, dealer hits soft 17", spread, HitsSoft17(Hands(kHole, 1))},
    };
    for (const auto &c : cases) {
        const std::optional<odds::RoundOdds> got = odds::NextRound(c.shoe, c.rules);
        ASSERT_TRUE(got.has_value()) << c.name;
        const auto [mean, square] = BruteRoundMoments(c.shoe, c.rules);
        EXPECT_NEAR(got->value, mean, 1e-9) << c.name;
        EXPECT_NEAR(got->variance, square - mean * mean, 1e-9) << c.name;
        EXPECT_GT(got->variance, 0.5) << c.name;
    }
}

TEST(OddsBruteForceRoundTest, NextRoundAgreesWithEveryDealOfATinyShoe) {
    // Fourteen cards: a split of tens to more than two hands could run the shoe out, so the rules
    // here split once (OddsBruteForceRoundTest below splits again on a shoe rich in tens).
    const Counts shoe = Deck(1, 0, 1, 0, 1, 0, 1, 0, 1, 9);
    const struct {
        const char *name;
        Rules rules;
    } cases[] = {
        {"plain", Hands(kPlain, 2)},
        {"every rule, no hole card", Hands(kAll, 2)},
        {"every rule, hole card", Hands(kHole, 2)},
        {"no resplit", kNoResplit},
        {"no split at all", RulesOf(false, false, true, false, 1)},
        {"dealer hits soft 17", HitsSoft17(Hands(kAll, 2))},
        {"dealer hits soft 17, hole card", HitsSoft17(Hands(kHole, 2))},
        {"blackjack pays 6 to 5", SixToFive(Hands(kAll, 2))},
        {"blackjack pays 6 to 5, hole card", SixToFive(Hands(kHole, 2))},
        {"surrender loses all to a blackjack", SurrenderLosesAll(Hands(kAll, 2))},
        {"no double after a split", NoDoubleAfterSplit(Hands(kAll, 2))},
    };
    for (const auto &c : cases) {
        const std::optional<double> got = odds::NextRoundValue(shoe, c.rules);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_NEAR(*got, BruteRound(shoe, c.rules), 1e-9) << c.name;
    }
}

TEST(OddsBruteForceRoundTest, NextRoundWithSplitsToFourHands) {
    const Counts shoe = Deck(1, 0, 1, 0, 1, 0, 1, 0, 0, 14);
    const struct {
        const char *name;
        Rules rules;
    } cases[] = {
        {"no hole card", kAll},
        {"hole card", kHole},
        {"three hands, dealer hits soft 17", HitsSoft17(Hands(kAll, 3))},
    };
    for (const auto &c : cases) {
        const std::optional<double> got = odds::NextRoundValue(shoe, c.rules);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_NEAR(*got, BruteRound(shoe, c.rules), 1e-9) << c.name;
    }
}

TEST(OddsBruteForceRoundTest, EffectOfRemovalIsTheDifferenceOfTwoRoundsDealtEveryWay) {
    // Eighteen cards, so that one card less still covers a round split once; the shoe holds no two,
    // whose effect is then unknown.
    const Counts shoe = Deck(2, 0, 1, 1, 1, 1, 1, 1, 1, 9);
    const struct {
        const char *name;
        Rules rules;
    } cases[] = {
        {"plain", Hands(kPlain, 2)},
        {"every rule, hole card, dealer hits soft 17", HitsSoft17(Hands(kHole, 2))},
    };
    for (const auto &c : cases) {
        const std::optional<odds::Removal> got = odds::EffectsOfRemoval(shoe, c.rules);
        ASSERT_TRUE(got.has_value()) << c.name;
        const double full = BruteRound(shoe, c.rules);
        EXPECT_NEAR(got->value, full, 1e-9) << c.name;
        for (int v = 1; v <= 10; ++v) {
            if (shoe[v] == 0) {
                EXPECT_FALSE(got->known[v]) << c.name << " " << v;
                continue;
            }
            Counts less = shoe;
            --less[v];
            EXPECT_TRUE(got->known[v]) << c.name << " " << v;
            EXPECT_NEAR(got->effect[v], BruteRound(less, c.rules) - full, 1e-9) << c.name << " " << v;
            // Insurance wins two when the hole card is one of the tens left after the ace up.
            const auto insurance = [](const Counts &s) {
                const double n = Cards(s) - 1;
                return 3 * s[10] / n - 1;
            };
            EXPECT_NEAR(got->insuranceEffect[v], insurance(less) - insurance(shoe), 1e-12)
                << c.name << " " << v;
        }
    }
}

} // namespace
