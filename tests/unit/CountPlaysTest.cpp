// SPDX-License-Identifier: GPL-3.0-or-later
// The first moves of a round against the hand-by-hand engine, the index plays a count indicates
// against a direct sweep of shoes at one true count after another and against the indices players
// learn, and the playing efficiency's study of dealt shoes.
#include "count/Plays.h"
#include "odds/FirstMoves.h"
#include "odds/Odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using count::THandKind;

odds::Rules WithSurrender() {
    odds::Rules r;
    r.Surrender = true;
    return r;
}

odds::Rules DoubleAnyNoSurrender() {
    odds::Rules r;
    r.DoubleAny = true;
    r.DoubleAfterSplit = false;
    return r;
}

TEST(FirstMovesTest, EveryHandAndUpCardIsValuedAsTheHandByHandEngineValuesIt) {
    struct Case {
        const char *name;
        odds::Counts shoe;
        odds::Rules rules;
    };
    odds::Counts used = odds::FullShoe(1);
    used[10] -= 5;
    used[5] -= 3;
    used[1] -= 1;
    const Case cases[] = {
        {"one deck, surrender", odds::FullShoe(1), WithSurrender()},
        {"a used deck, double any", used, DoubleAnyNoSurrender()},
    };
    for (const Case &c : cases) {
        const auto moves = odds::FirstMoves(c.shoe, c.rules);
        ASSERT_TRUE(moves.has_value()) << c.name;
        // The chances of the hands that are not naturals and of the naturals make one.
        const int n = odds::CountCards(c.shoe);
        double naturals = 0, chances = 0;
        for (int up = 1; up <= 10; ++up) {
            odds::Counts left = c.shoe;
            if (left[up] == 0) continue;
            --left[up];
            naturals += static_cast<double>(c.shoe[up]) / n * 2.0 * left[1] * left[10] / ((n - 1.0) * (n - 2.0));
        }
        int seen = 0;
        for (const odds::FirstMove &m : *moves) {
            chances += m.chance;
            ASSERT_LE(m.a, m.b);
            ASSERT_FALSE(m.a == 1 && m.b == 10) << c.name;
            // Every fifth hand against the engine's own evaluation of it.
            if (seen++ % 5 != 0) continue;
            odds::Spot spot;
            spot.shoe = c.shoe;
            --spot.shoe[m.up];
            --spot.shoe[m.a];
            --spot.shoe[m.b];
            spot.up = m.up;
            spot.cards = {m.a, m.b};
            const odds::HandOdds hand = odds::EvaluateHand(spot, c.rules);
            const std::string where = std::string(c.name) + ": " + std::to_string(m.a) + "," + std::to_string(m.b) +
                                      " against " + std::to_string(m.up);
            for (int k = 0; k < odds::kMoves; ++k) {
                ASSERT_EQ(m.allowed[k], hand.allowed[k]) << where << " move " << k;
                if (!m.allowed[k]) continue;
                if (k == odds::kSplit) {
                    // The hand's engine also tries the other strategy after the split, which
                    // gains most in a small shoe (0.2% of a bet for 2,2 against 7 in 43 cards).
                    EXPECT_LE(m.value[k], hand.value[k] + 1e-12) << where;
                    EXPECT_NEAR(m.value[k], hand.value[k], 5e-3) << where;
                } else {
                    EXPECT_NEAR(m.value[k], hand.value[k], 1e-12) << where << " move " << k;
                }
            }
        }
        EXPECT_NEAR(chances + naturals, 1.0, 1e-12) << c.name;
    }
    odds::Counts tiny{};
    tiny[10] = 3;
    EXPECT_FALSE(odds::FirstMoves(tiny, WithSurrender()).has_value());
}

// The index plays of six decks under the default rules (surrender, doubles on 9 to 11, no hole
// card), worked out once for the suite.
class CountPlaysTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Model = count::BuildPlayModel(odds::FullShoe(6), WithSurrender()); }
    static void TearDownTestSuite() { Model.reset(); }
    static const count::TIndexPlay *Find(const std::vector<count::TIndexPlay> &plays, THandKind kind, int total,
                                         int up) {
        for (const count::TIndexPlay &p : plays)
            if (!p.Insurance && p.Decision == count::TDecision{kind, total, up}) return &p;
        return nullptr;
    }
    static inline std::optional<count::TPlayModel> Model;
};

TEST_F(CountPlaysTest, HiLoIndicesAreTheOnesPlayersLearn) {
    ASSERT_TRUE(Model.has_value());
    const auto plays = count::IndexPlays(*Model, count::InfoOf(count::TSystem::HiLo).Tags);
    ASSERT_FALSE(plays.empty());
    // Insurance comes first and is taken from about +3.
    ASSERT_TRUE(plays.front().Insurance);
    EXPECT_NEAR(plays.front().Index, 3, 1);
    EXPECT_TRUE(plays.front().AtOrAbove);
    // The published multi-deck Hi-Lo indices, to a point.
    const struct {
        THandKind kind;
        int total, up;
        odds::Move from, to;
        double index;
        bool above;
    } learnt[] = {
        {THandKind::Hard, 12, 3, odds::kHit, odds::kStand, 2, true},
        {THandKind::Hard, 12, 2, odds::kHit, odds::kStand, 3, true},
        {THandKind::Hard, 12, 4, odds::kStand, odds::kHit, 0, false},
        {THandKind::Hard, 13, 2, odds::kStand, odds::kHit, -1, false},
        {THandKind::Hard, 9, 2, odds::kHit, odds::kDouble, 1, true},
        {THandKind::Hard, 9, 7, odds::kHit, odds::kDouble, 3, true},
        {THandKind::Hard, 10, 9, odds::kDouble, odds::kHit, -2, false},
        {THandKind::Hard, 15, 9, odds::kHit, odds::kSurrender, 2, true},
    };
    for (const auto &l : learnt) {
        const count::TIndexPlay *p = Find(plays, l.kind, l.total, l.up);
        const std::string where = std::to_string(l.total) + " against " + std::to_string(l.up);
        ASSERT_NE(p, nullptr) << where;
        EXPECT_EQ(p->From, l.from) << where;
        EXPECT_EQ(p->Move, l.to) << where;
        EXPECT_EQ(p->AtOrAbove, l.above) << where;
        EXPECT_NEAR(p->Index, l.index, 1.0) << where;
    }
    // Twenty against a six is never doubled within reach of a count.
    EXPECT_EQ(Find(plays, THandKind::Hard, 20, 6), nullptr);
}

// The hands of a decision in a shoe, valued one by one by the hand's engine and weighted by their
// chances: the decision's value of a move, computed directly.
double DirectValue(const odds::Counts &shoe, const count::TDecision &d, odds::Move move) {
    double sum = 0, weight = 0;
    for (int a = 1; a <= 10; ++a)
        for (int b = a; b <= 10; ++b) {
            if ((a == 1 && b == 10) || !(count::DecisionOf(a, b, d.Up) == d)) continue;
            odds::Spot spot;
            spot.shoe = shoe;
            --spot.shoe[d.Up];
            const double na = spot.shoe[a];
            --spot.shoe[a];
            const double nb = spot.shoe[b];
            --spot.shoe[b];
            const double w = (a == b ? 1.0 : 2.0) * na * nb;
            spot.up = d.Up;
            spot.cards = {a, b};
            sum += w * odds::EvaluateHand(spot, WithSurrender()).value[move];
            weight += w;
        }
    return sum / weight;
}

TEST_F(CountPlaysTest, EachIndexIsWhereADirectSweepOfShoesChangesTheBestPlay) {
    ASSERT_TRUE(Model.has_value());
    const count::THalfTags hiLo = count::InfoOf(count::TSystem::HiLo).Tags;
    const auto plays = count::IndexPlays(*Model, hiLo);
    // A deck of average make-up out, then j small cards (2 to 6 in turn) more out and j high ones
    // (four tens to an ace) fewer, or the other way round for j < 0: the make-up that a count
    // of 2 j points leaves on average, with 260 cards left, true count 2 j / 5. The play's moves
    // compared directly in each, and the point where they change places found by halving.
    auto shoeAt = [](int j) {
        odds::Counts shoe = odds::FullShoe(5);
        const int way = j > 0 ? 1 : -1;
        for (int i = 0; i < std::abs(j); ++i) {
            shoe[2 + i % 5] -= way;
            shoe[i % 5 == 4 ? 1 : 10] += way;
        }
        return shoe;
    };
    auto trueCount = [](int j) { return 2.0 * j / 5; };
    auto sweep = [&](auto better) {
        // `better(j)`: the index's move is the better one at j. Where it first is, going the
        // index's way from -20 to +20, halfway between the last shoe without and the first with.
        int lo = -20, hi = 20;
        const bool up = better(hi);
        EXPECT_NE(better(lo), up);
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (better(mid) == up ? hi : lo) = mid;
        }
        return (trueCount(lo) + trueCount(hi)) / 2;
    };
    const count::TIndexPlay *insurance = &plays.front();
    ASSERT_TRUE(insurance->Insurance);
    const double insuranceAt = sweep([&](int j) {
        odds::Counts s = shoeAt(j);
        --s[1];
        return odds::DealerOutcomes(s, 1).insurance > 0;
    });
    EXPECT_NEAR(insurance->Index, insuranceAt, 1.0);
    const struct {
        THandKind kind;
        int total, up;
    } checked[] = {{THandKind::Hard, 12, 3}, {THandKind::Hard, 9, 7}, {THandKind::Hard, 15, 9}};
    for (const auto &c : checked) {
        const count::TIndexPlay *p = Find(plays, c.kind, c.total, c.up);
        ASSERT_NE(p, nullptr);
        const double at = sweep([&](int j) {
            const odds::Counts s = shoeAt(j);
            return DirectValue(s, p->Decision, p->Move) > DirectValue(s, p->Decision, p->From);
        });
        EXPECT_NEAR(p->Index, at, 1.0) << c.total << " against " << c.up;
    }
}

TEST(PlayStudyTest, AStudyIsTheSameShoeByShoeHoweverItIsCutAndNoCountBeatsTheBestPlay) {
    const std::optional<count::TPlayModel> model = count::BuildPlayModel(odds::FullShoe(1), DoubleAnyNoSurrender());
    ASSERT_TRUE(model.has_value());
    std::vector<count::THalfTags> counts;
    for (const count::TSystemInfo &s : count::Systems())
        if (s.System != count::TSystem::Custom) counts.push_back(s.Tags);
    counts.push_back(count::THalfTags{}); // tags that see nothing
    const auto whole = count::StudyPlay(*model, counts, 0, 6, 0.75, 31);
    auto cut = count::StudyPlay(*model, counts, 0, 2, 0.75, 31);
    const auto rest = count::StudyPlay(*model, counts, 2, 4, 0.75, 31);
    ASSERT_TRUE(whole && cut && rest);
    cut->Add(*rest);
    EXPECT_EQ(cut->Best, whole->Best);
    EXPECT_EQ(cut->Gains, whole->Gains);
    ASSERT_EQ(whole->Shoes(), 6);
    const auto other = count::StudyPlay(*model, counts, 0, 6, 0.75, 32);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(other->Best, whole->Best);
    for (int i = 0; i < whole->Shoes(); ++i) {
        EXPECT_GE(whole->Best[i], 0);
        for (size_t j = 0; j < counts.size(); ++j)
            EXPECT_LE(whole->Gains[j][i], whole->Best[i] + 1e-12) << j;
        // Without a count the player plays basic strategy.
        EXPECT_EQ(whole->Gains.back()[i], 0.0);
    }
    EXPECT_GT(whole->Gain(), 0);
    // A raised flag stops the study.
    std::atomic<bool> stop{true};
    EXPECT_FALSE(count::StudyPlay(*model, counts, 0, 2, 0.75, 31, &stop).has_value());
}

TEST(PlayStudyTest, EfficiencyIsTheRatioOfTheSumsWithItsErrorOverTheShoes) {
    count::TPlayStudy study;
    study.Best = {0.002, 0.004, 0.0, 0.006};
    study.Gains = {{0.001, 0.003, 0.0, 0.002}, {0, 0, 0, 0}};
    const count::TEfficiency e = study.Efficiency(0);
    EXPECT_NEAR(e.Value, 0.5, 1e-12);
    // Residuals 0, 0.001, 0, -0.001 about the ratio; mean best 0.003.
    EXPECT_NEAR(e.Error, std::sqrt(2e-6 / 12) / 0.003, 1e-12);
    EXPECT_EQ(study.Efficiency(1).Value, 0.0);
    EXPECT_NEAR(study.Gain(), 0.003, 1e-15);
    // No gain to share: no efficiency; a count not studied neither.
    count::TPlayStudy none;
    none.Best = {0, 0};
    none.Gains = {{0, 0}};
    EXPECT_EQ(none.Efficiency(0).Value, 0.0);
    EXPECT_EQ(study.Efficiency(5).Value, 0.0);
}

} // namespace
