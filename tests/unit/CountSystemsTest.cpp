// SPDX-License-Identifier: GPL-3.0-or-later
// The counting systems' tags against counts kept by hand, their rules for unbalanced and
// ace-neutral counts, the user's own tags as table.rules keeps them, and the correlations of the
// tags with effects of removal.
#include "count/CountSystems.h"
#include "odds/Odds.h"
#include "odds/Removal.h"
#include "files/TableRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using count::TSystem;

// A, 5, 10, 2, 9, 4, 7, 10, 3, 6, 8, A, 5, 9: both aces, two tens, two fives, two nines.
const std::vector<int> kSequence{1, 5, 10, 2, 9, 4, 7, 10, 3, 6, 8, 1, 5, 9};

struct HandCount {
    TSystem system;
    const char *key;
    int sequenceHalves; // the sequence above counted by hand with the system's published tags
    bool balanced, aceNeutral;
};
// Hi-Lo: aces -2, 2..6 +6, tens -2 = +2. KO: the seven too = +3. Hi-Opt I: 3..6 with the second
// five +5, tens -2 = +3. Hi-Opt II: 2,3,6,7 +1 each, 4 and both fives +2 each, tens -4 = +6.
// Omega II: the six +2 now and both nines -1: +5. Zen: Omega II's with the nines 0 and the aces
// -1: +5. Wong Halves: aces -2, 2 +.5, 3 +1, 4 +1, fives +3, 6 +1, 7 +.5, nines -1, tens -2 = +2.
const HandCount kHandCounts[] = {
    {TSystem::HiLo, "hi-lo", 4, true, false},     {TSystem::KO, "ko", 6, false, false},
    {TSystem::HiOpt1, "hi-opt-1", 6, true, true}, {TSystem::HiOpt2, "hi-opt-2", 12, true, true},
    {TSystem::Omega2, "omega-2", 10, true, true}, {TSystem::Zen, "zen", 10, true, false},
    {TSystem::Halves, "halves", 4, true, false},
};

TEST(CountSystemsTest, EachSystemCountsTheSequenceAsItsUserWouldByHand) {
    for (const HandCount &c : kHandCounts) {
        const count::THalfTags tags = count::InfoOf(c.system).Tags;
        EXPECT_EQ(count::InfoOf(c.system).Key, c.key);
        EXPECT_EQ(count::SystemOfKey(c.key), c.system) << c.key;
        EXPECT_EQ(count::RunningHalves(tags, 1, kSequence.data(), static_cast<int>(kSequence.size())),
                  c.sequenceHalves)
            << c.key;
        EXPECT_EQ(count::Balanced(tags), c.balanced) << c.key;
        EXPECT_EQ(count::AceNeutral(tags), c.aceNeutral) << c.key;
        // A whole deck brings a balanced count back to where it started; KO gains four.
        std::vector<int> deck;
        for (int v = 1; v <= 10; ++v)
            for (int k = 0; k < (v == 10 ? 16 : 4); ++k)
                deck.push_back(v);
        EXPECT_EQ(count::RunningHalves(tags, 1, deck.data(), static_cast<int>(deck.size())),
                  c.balanced ? 0 : 8)
            << c.key;
    }
    EXPECT_EQ(count::SystemOfKey("custom"), TSystem::Custom);
    EXPECT_EQ(count::SystemOfKey("hilo"), std::nullopt);
    EXPECT_EQ(count::SystemOfKey(""), std::nullopt);
}

TEST(CountSystemsTest, KoStartsBelowZeroAndBetsFromItsKeyCount) {
    const count::TCountChoice ko{TSystem::KO};
    const struct {
        int decks, initial, key;
    } cases[] = {{1, 0, 2}, {2, -4, 1}, {6, -20, -4}, {8, -28, -6}, {4, -12, -1}};
    for (const auto &c : cases) {
        EXPECT_EQ(count::InitialRunningHalves(count::TagsOf(ko), c.decks), 2 * c.initial) << c.decks;
        EXPECT_EQ(count::KeyCount(ko, c.decks), c.key) << c.decks;
        // From its initial count a whole shoe ends at the pivot's four per deck past the start.
        std::vector<int> shoe;
        for (int v = 1; v <= 10; ++v)
            for (int k = 0; k < (v == 10 ? 16 : 4) * c.decks; ++k)
                shoe.push_back(v);
        EXPECT_EQ(count::RunningHalves(count::TagsOf(ko), c.decks, shoe.data(), static_cast<int>(shoe.size())),
                  8);
    }
    EXPECT_EQ(count::InitialRunningHalves(count::TagsOf({TSystem::HiLo}), 6), 0);
    EXPECT_EQ(count::KeyCount({TSystem::HiLo}, 6), std::nullopt);
}

TEST(CountSystemsTest, AcesOverWhatTheCardsSeenLeaveCountAsTens) {
    const count::THalfTags hiOpt2 = count::InfoOf(TSystem::HiOpt2).Tags;
    // 26 cards seen, two aces among them on average: none seen leaves two over, each worth a ten's
    // two points.
    EXPECT_DOUBLE_EQ(count::AcesOver(0, 26), 2.0);
    EXPECT_DOUBLE_EQ(count::AceAdjusted(hiOpt2, 6, 0, 26), 3 + 4.0);
    EXPECT_DOUBLE_EQ(count::AceAdjusted(hiOpt2, 6, 2, 26), 3.0);
    EXPECT_DOUBLE_EQ(count::AceAdjusted(hiOpt2, 6, 4, 26), 3 - 4.0);
    // Hi-Opt I's ten is worth one.
    EXPECT_DOUBLE_EQ(count::AceAdjusted(count::InfoOf(TSystem::HiOpt1).Tags, 0, 0, 13), 1.0);
}

TEST(CountSystemsTest, AShoeInProgressIsRecountedUnderEachSystemFromItsCards) {
    // Two decks, 26 cards out: the sequence of the first test twice, less an ace and a nine; three
    // aces out where 26 cards take two on average.
    std::array<int, 11> out{};
    for (const int v : kSequence)
        out[v] += 2;
    out[1] -= 1;
    out[9] -= 1;
    int seen = 0;
    for (int v = 1; v <= 10; ++v)
        seen += out[v];
    ASSERT_EQ(seen, 26);
    ASSERT_EQ(out[1], 3);

    // KO by hand: aces 3 x -1, fourteen cards 2..7 +14, tens 4 x -1: +7, from its -4 at two decks: +3.
    const count::TCountReading ko = count::ReadCount({TSystem::KO}, 2, out, seen);
    EXPECT_EQ(ko.RunningHalves, 6);
    EXPECT_EQ(ko.KeyCount, 1);
    EXPECT_FALSE(ko.TrueCount.has_value());
    EXPECT_FALSE(ko.AceSide);

    // Omega II by hand: 2, 3 and 7 two cards each +6, fours 2 x 2, fives 4 x 2, sixes 2 x 2, nines
    // 3 x -1, tens 4 x -2: +11; in the first deck of two, a true count of 11 / 2, truncated. One ace
    // more than the two expected is out: one fewer left, taken off as a ten's 2 would be: +9.
    const count::TCountReading omega = count::ReadCount({TSystem::Omega2}, 2, out, seen);
    EXPECT_EQ(omega.RunningHalves, 22);
    ASSERT_TRUE(omega.TrueCount.has_value());
    EXPECT_EQ(*omega.TrueCount, 5);
    EXPECT_EQ(omega.AcesSeen, 3);
    EXPECT_TRUE(omega.AceSide);
    EXPECT_NEAR(omega.AcesOver, -1.0, 1e-12);
    EXPECT_NEAR(omega.Adjusted, 11 - 2.0, 1e-12);
    EXPECT_FALSE(omega.KeyCount.has_value());

    // The same cards under Hi-Lo: aces -3, 2..6 2 x 6 = 12, tens -4: +5.
    EXPECT_EQ(count::ReadCount({TSystem::HiLo}, 2, out, seen).RunningHalves, 10);
}

TEST(CountSystemsTest, OwnTagsReadAndWriteAsTheFileKeepsThem) {
    const struct {
        const char *text;
        bool ok;
        const char *written; // as written back
    } cases[] = {
        {"-1,1,1,1,1,1,0,0,0,-1", true, "-1,1,1,1,1,1,0,0,0,-1"},
        {"-1,0.5,1,1,1.5,1,0.5,0,-0.5,-1", true, "-1,0.5,1,1,1.5,1,0.5,0,-0.5,-1"},
        {"+1,-0.5,2.0,0,0,0,0,0,0,10", true, "1,-0.5,2,0,0,0,0,0,0,10"},
        {"-1,1,1,1,1,1,0,0,0", false, ""},     // nine tags
        {"-1,1,1,1,1,1,0,0,0,-1,0", false, ""}, // eleven
        {"-1,1,1,1,1,1,0,0,0,", false, ""},
        {"-1,1,1,1,1,1,0,0.25,0,-1", false, ""},
        {"-1,1,1,1,1,1,0,x,0,-1", false, ""},
        {"-1,1,1,1,1,1,0,0,0,11", false, ""},
        {"-1, 1,1,1,1,1,0,0,0,-1", false, ""},
        {"--1,1,1,1,1,1,0,0,0,-1", false, ""},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        const auto tags = count::ParseTags(c.text);
        ASSERT_EQ(tags.has_value(), c.ok) << c.text;
        if (tags) {
            EXPECT_EQ(count::FormatTags(*tags), c.written) << c.text;
        }
    }
    EXPECT_EQ(count::ParseTags("-1,0.5,1,1,1.5,1,0.5,0,-0.5,-1"), count::InfoOf(TSystem::Halves).Tags);
}

TEST(CountSystemsTest, CorrelationWeighsTheTenFourTimes) {
    // The insurance bet's effects: every card but a ten removed helps it four parts, a ten hurts
    // nine. Hi-Lo's insurance correlation is the book's 0.76 whatever the scale.
    std::array<double, 11> insurance{};
    for (int v = 1; v <= 9; ++v)
        insurance[v] = 4;
    insurance[10] = -9;
    const auto hiLo = count::Correlation(count::InfoOf(TSystem::HiLo).Tags, insurance);
    ASSERT_TRUE(hiLo.has_value());
    EXPECT_NEAR(*hiLo, 52 / std::sqrt(10.0 * 468), 1e-12);
    // A count that only tags the ten is the insurance bet itself.
    EXPECT_NEAR(*count::Correlation({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2}, insurance), 1.0, 1e-12);
    EXPECT_EQ(count::Correlation({}, insurance), std::nullopt);
    EXPECT_EQ(count::Correlation(count::InfoOf(TSystem::HiLo).Tags, {}), std::nullopt);
}

TEST(CountSystemsTest, TheCountIsKeptInTableRulesAndAHiLoFileStaysAsItWas) {
    const std::string head = "Vornak Black Jack table rules\n";
    // Hi-Lo writes nothing: the file reads as an older program's.
    const std::string plain = FormatTableRules(TTableRules{});
    EXPECT_EQ(plain.find("count-"), std::string::npos) << plain;
    for (const count::TSystemInfo &info : count::Systems()) {
        TTableRules rules;
        rules.Count.System = info.System;
        if (info.System == TSystem::Custom) rules.Count.CustomTags = count::InfoOf(TSystem::Halves).Tags;
        const std::string text = FormatTableRules(rules);
        if (info.System != TSystem::HiLo) {
            EXPECT_NE(text.find("\ncount-system=" + std::string(info.Key) + "\n"), std::string::npos) << text;
        }
        EXPECT_EQ(text.find("count-tags=") != std::string::npos, info.System == TSystem::Custom) << text;
        const TRulesParse parsed = ParseTableRules(text);
        ASSERT_TRUE(parsed.Rules.has_value()) << text;
        EXPECT_EQ(parsed.Rules->Count, rules.Count) << text;
    }
    const TRulesParse own = ParseTableRules(head + "count-system=custom\ncount-tags=-1,1,1,1,1,1,0,0,0,-1\n");
    ASSERT_TRUE(own.Rules.has_value());
    EXPECT_EQ(count::TagsOf(own.Rules->Count), count::InfoOf(TSystem::HiLo).Tags);

    const std::pair<std::string, int> damaged[] = {
        {head + "count-system=hilo\n", 2},
        {head + "count-system=\n", 2},
        {head + "max-hands=3\ncount-system=Zen\n", 3},
        {head + "count-system=zen\ncount-system=ko\n", 3},
        {head + "count-system=custom\ncount-tags=-1,1,1,1,1,1,0,0,-1\n", 3},
        {head + "count-tags=1,1,1,1,1,1,1,1,1,0.3\n", 2},
    };
    for (const auto &[text, line] : damaged) {
        const TRulesParse parsed = ParseTableRules(text);
        EXPECT_FALSE(parsed.Rules.has_value()) << text;
        EXPECT_EQ(parsed.BadLine, line) << text;
    }
}

// The rules the books' figures were worked out for: one deck, a hole card, the dealer standing on
// soft 17, a double on any two cards but not after a split, no surrender.
odds::Rules BookRules() {
    odds::Rules r;
    r.HoleCard = true;
    r.DoubleAny = true;
    r.DoubleAfterSplit = false;
    r.Surrender = false;
    return r;
}

TEST(CountSystemsTest, CorrelationsAtTheBooksTableAreTheBooksFigures) {
    const odds::Counts deck{0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 16};
    const std::optional<odds::Removal> removal = odds::EffectsOfRemoval(deck, BookRules());
    ASSERT_TRUE(removal.has_value());
    const struct {
        TSystem system;
        double betting, insurance; // as published
    } published[] = {
        {TSystem::HiLo, 0.97, 0.76},   {TSystem::KO, 0.98, 0.78},     {TSystem::HiOpt1, 0.88, 0.85},
        {TSystem::HiOpt2, 0.91, 0.91}, {TSystem::Omega2, 0.92, 0.85}, {TSystem::Zen, 0.96, 0.85},
        {TSystem::Halves, 0.99, 0.72},
    };
    for (const auto &p : published) {
        const count::THalfTags tags = count::InfoOf(p.system).Tags;
        const auto betting = count::Correlation(tags, removal->effect);
        const auto insurance = count::Correlation(tags, removal->insuranceEffect);
        ASSERT_TRUE(betting && insurance);
        EXPECT_NEAR(*betting, p.betting, 0.01) << count::InfoOf(p.system).Key;
        EXPECT_NEAR(*insurance, p.insurance, 0.01) << count::InfoOf(p.system).Key;
    }
}

} // namespace


namespace {

TEST(CountSystemsTest, ACountPredictsTheEdgeByTheLineThroughTheEffects) {
    // A value linear in the shoe's make-up, sum c[v] * p[v] with c on a line in Omega II's tags
    // plus a constant: its effects of removal from two decks, which have no mean over a deck, and
    // its exact change for the cards of the sequence out. The count predicts that change exactly.
    const count::THalfTags tags = count::InfoOf(TSystem::Omega2).Tags;
    const int full = 104;
    std::array<double, 11> c{}, p0{};
    double mean = 0;
    for (int v = 1; v <= 10; ++v) {
        c[v] = 0.3 - 0.05 * tags[v] / 2.0;
        p0[v] = (v == 10 ? 32.0 : 8.0) / full;
        mean += c[v] * p0[v];
    }
    std::array<double, 11> effects{};
    for (int v = 1; v <= 10; ++v)
        effects[v] = (mean - c[v]) / (full - 1);
    const std::optional<count::TLinearFit> fit = count::FitToEffects(tags, effects);
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->PerPoint, 0.05 / (full - 1), 1e-15);

    std::array<int, 11> out{};
    for (const int v : kSequence)
        ++out[v];
    double exact = 0;
    for (int v = 1; v <= 10; ++v)
        exact += c[v] * ((p0[v] * full - out[v]) / (full - 14.0) - p0[v]);
    const std::optional<double> predicted = count::PredictedChange(*fit, tags, 2, out);
    ASSERT_TRUE(predicted.has_value());
    EXPECT_NEAR(*predicted, exact, 1e-15);

    // A mean effect per card (the best play gains from any change of make-up) moves the line's
    // PerCard and nothing the count predicts: its running count has not moved.
    std::array<double, 11> shifted = effects;
    for (int v = 1; v <= 10; ++v)
        shifted[v] += 1e-4;
    const std::optional<count::TLinearFit> shiftedFit = count::FitToEffects(tags, shifted);
    ASSERT_TRUE(shiftedFit.has_value());
    EXPECT_NEAR(shiftedFit->PerCard - fit->PerCard, 1e-4, 1e-15);
    EXPECT_NEAR(*count::PredictedChange(*shiftedFit, tags, 2, out), exact, 1e-15);

    // Tags that are all the same say nothing; an empty shoe has no next round.
    EXPECT_FALSE(count::FitToEffects(count::THalfTags{0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, effects).has_value());
    std::array<int, 11> all{0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 32};
    EXPECT_FALSE(count::PredictedChange(*fit, tags, 2, all).has_value());
}

// The count's prediction against the exact engine at six decks under the default rules, with one,
// two, four and five decks out: a shoe of average make-up, one rich in tens and aces (two more of
// each small card out) and one poor (two fewer).
class CountPredictionTest : public ::testing::Test {
  protected:
    static constexpr int kDecks = 6;
    static void SetUpTestSuite() {
        Effects = odds::EffectsOfRemoval(Full(), Defaults());
    }
    static void TearDownTestSuite() { Effects.reset(); }
    static odds::Rules Defaults() {
        odds::Rules r;
        r.Surrender = true;
        return r;
    }
    static odds::Counts Full() {
        odds::Counts shoe{};
        for (int v = 1; v <= 9; ++v)
            shoe[v] = 4 * kDecks;
        shoe[10] = 16 * kDecks;
        return shoe;
    }
    // `decksOut` decks of average make-up out, then `lean` more of each small card (2 to 6) in
    // place of tens and aces (rich for lean > 0, poor below).
    static std::array<int, 11> Out(int decksOut, int lean) {
        std::array<int, 11> out{};
        for (int v = 1; v <= 9; ++v)
            out[v] = 4 * decksOut;
        out[10] = 16 * decksOut;
        for (int v = 2; v <= 6; ++v)
            out[v] += lean;
        out[10] -= 4 * lean;
        out[1] -= lean;
        return out;
    }
    static double Exact(const std::array<int, 11> &out) {
        odds::Counts shoe = Full();
        for (int v = 1; v <= 10; ++v)
            shoe[v] -= out[v];
        const std::optional<double> value = odds::NextRoundValue(shoe, Defaults());
        EXPECT_TRUE(value.has_value());
        return value.value_or(0);
    }
    static inline std::optional<odds::Removal> Effects;
};

TEST_F(CountPredictionTest, ANeutralShoeStaysAtTheTopAtEveryDepthWhileRichAndPoorOnesMove) {
    ASSERT_TRUE(Effects.has_value());
    for (const int decksOut : {1, 2, 4, 5}) {
        const double neutral = Exact(Out(decksOut, 0));
        const double rich = Exact(Out(decksOut, 2));
        const double poor = Exact(Out(decksOut, -2));
        // The exact edge of an average shoe rises as it thins; no count can see that.
        EXPECT_GT(neutral, Effects->value) << decksOut;
        for (const count::TSystemInfo &s : count::Systems()) {
            if (s.System == TSystem::Custom) continue;
            const std::optional<count::TLinearFit> fit = count::FitToEffects(s.Tags, Effects->effect);
            ASSERT_TRUE(fit.has_value()) << s.Key;
            const std::string where = std::string(s.Key) + " " + std::to_string(decksOut) + " decks out";
            const double atNeutral = *count::PredictedChange(*fit, s.Tags, kDecks, Out(decksOut, 0));
            const double atRich = *count::PredictedChange(*fit, s.Tags, kDecks, Out(decksOut, 2));
            const double atPoor = *count::PredictedChange(*fit, s.Tags, kDecks, Out(decksOut, -2));
            EXPECT_LT(std::abs(atNeutral), 0.0005) << where;
            // What the count sees is the change from the average shoe at that depth: at one and
            // two decks out the line is within a quarter of it; deeper the edge is no longer
            // linear in the make-up, but the direction holds.
            EXPECT_GT(atRich, 0) << where;
            EXPECT_LT(atPoor, 0) << where;
            if (decksOut <= 2) {
                EXPECT_NEAR(atRich, rich - neutral, 0.25 * (rich - neutral)) << where;
                EXPECT_NEAR(atPoor, poor - neutral, 0.25 * (neutral - poor)) << where;
            }
        }
    }
}

TEST_F(CountPredictionTest, TheSameCountPerCardLeftPredictsTheSameEdgeAtAnyDepth) {
    ASSERT_TRUE(Effects.has_value());
    // Five points over average with five decks left and two with two: one point in 52 cards left
    // either way, for Hi-Lo and for KO (whose running count also climbs four a deck, which its
    // pivot takes back). Cards that leave the count where it is (sevens for nines under Hi-Lo)
    // change nothing.
    std::array<int, 11> early = Out(1, 0), late = Out(4, 0), sevens = Out(2, 0);
    for (int v = 2; v <= 6; ++v)
        ++early[v];
    early[8] -= 5;
    ++late[2];
    ++late[3];
    late[8] -= 2;
    sevens[7] += 3;
    sevens[9] -= 3;
    for (const TSystem system : {TSystem::HiLo, TSystem::KO}) {
        const count::THalfTags tags = count::InfoOf(system).Tags;
        const std::optional<count::TLinearFit> fit = count::FitToEffects(tags, Effects->effect);
        ASSERT_TRUE(fit.has_value());
        const double a = *count::PredictedChange(*fit, tags, kDecks, early);
        EXPECT_GT(a, 0.001) << count::InfoOf(system).Key;
        EXPECT_NEAR(*count::PredictedChange(*fit, tags, kDecks, late), a, 1e-12) << count::InfoOf(system).Key;
        EXPECT_NEAR(*count::PredictedChange(*fit, tags, kDecks, Out(3, 0)), 0.0, 1e-12) << count::InfoOf(system).Key;
    }
    const count::THalfTags hiLo = count::InfoOf(TSystem::HiLo).Tags;
    EXPECT_NEAR(*count::PredictedChange(*count::FitToEffects(hiLo, Effects->effect), hiLo, kDecks, sevens), 0.0,
                1e-12);
}

TEST(CountSystemsTest, TheTableTrueCountDividesByTheDecksNotBegunAndTruncates) {
    const struct {
        int halves, decks, seen, expected;
    } cases[] = {
        {10, 6, 0, 0},     // no card yet
        {-6, 2, 10, -1},   // -3 / 2 towards zero
        {-10, 3, 120, -5}, // third deck begun: divided by one
        {9, 2, 30, 2},     // a half point: 4.5 / 2
        {7, 1, 60, 0},     // past the only deck (jokers): nothing to divide by
        {40, 12, 500, 5},  // past nine decks the ninth's divisor stays: 20 / 4
    };
    for (const auto &c : cases)
        EXPECT_EQ(count::TableTrueCount(c.halves, c.decks, c.seen), c.expected)
            << c.halves << " " << c.decks << " " << c.seen;
}

} // namespace
