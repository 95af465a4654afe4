// SPDX-License-Identifier: GPL-3.0-or-later
// Every number a file brings is one the odds engine takes: a kept game or a shoe's history with
// counts no shoe can have is refused when it is read, and an engine that fails all the same says
// so in a message instead of ending the program.
#include "StoreFixture.h"
#include "records/StoreFormat.h"
#include "text/Texts.h"
#include "exact/OddsForm.h"
#include "platform/MoreControls.h"

#include <cmath>
#include <limits>
#include <regex>

namespace {

using FileNumbersTest = KeptTableTest;

// The kept file with one record of the table's section written anew.
std::string WithRecord(const std::string &file, const std::string &word, const std::string &record) {
    store::TDecoded decoded = store::DecodeStore(file);
    for (store::TSection &section : decoded.sections)
        if (section.name == "table")
            section.bytes = std::regex_replace(section.bytes, std::regex("(^|\n)" + word + " [^\n]*"),
                                               "$1" + word + " " + record);
    return store::EncodeStore(decoded.sections);
}

TEST_F(FileNumbersTest, AKeptShoeNoTableCanHaveIsRefused) {
    WriteOptions(6, 1);
    Start();
    PlayThreeCards();
    Keep();
    const std::string good = ReadFile("table.vbj");
    struct Case {
        std::vector<std::pair<const char *, const char *>> records;
        bool refused;
    };
    // A whole shoe of eight decks with the three cards out.
    const std::pair<const char *, const char *> eightDecks[] = {
        {"shoe", "0 32 32 32 32 31 32 32 32 31 127"}, {"tenranks", "0 31 32 32 32"}};
    const Case cases[] = {
        {{{"shoe", "0 24 24 24 24 23 24 24 24 23 95"}}, false}, // the three cards' shoe, as written
        {{{"shoe", "0 24 24 24 24 23 24 24 24 23 100000"}}, true},
        {{{"shoe", "0 24 24 24 24 23 24 24 24 23 145"}}, true},
        {{{"shoe", "0 24 24 24 24 23 24 24 24 23 144"}}, true}, // nine decks' tens in a shoe of six
        {{{"shoe", "0 -1 24 24 24 23 24 24 24 23 95"}}, true},
        {{{"shoe", "5 24 24 24 24 23 24 24 24 23 95"}}, true},
        {{{"shoe", "0 24 24 24 24 23 24 24 24 24 95"}}, true},  // a nine out and back in the shoe
        {{{"out", "0 0 0 0 0 1 0 0 0 1 -1"}}, true},
        {{{"out", "0 0 0 0 0 1 0 0 0 1 99999"}}, true},
        {{{"out", "0 0 0 0 0 1 0 0 0 2 1"}}, true},             // a nine out that the shoe still holds
        {{{"tenranks", "0 24 24 24 37"}}, true},
        {{{"tenranks", "0 25 24 24 24"}}, true},                // more kings than six decks have
        {{eightDecks[0], eightDecks[1]}, false},              // dealt from eight decks, now set to six
        {{eightDecks[0], eightDecks[1], {"field FDecks", "1"}}, false}, // ... or to one: both wait for the shuffle
        {{eightDecks[1]}, true},                              // eight decks' kings in a shoe of six
        {{{"shoe", "0 0 0 0 0 0 0 0 0 0 0"}, {"out", "0 0 0 0 0 0 0 0 0 0 0"}, {"tenranks", "0 0 0 0 0"}}, true},
    };
    for (const Case &c : cases) {
        std::string file = good, trace;
        for (const auto &[word, record] : c.records) {
            file = WithRecord(file, word, record);
            trace += std::string(word) + " " + record + "; ";
        }
        SCOPED_TRACE(trace);
        WriteFile("table.vbj", file);
        Start({true});
        if (c.refused) {
            EXPECT_TRUE(host->questions.empty());
            ASSERT_EQ(host->messages.size(), 1u);
            EXPECT_NE(host->messages[0].find(Say(TText::WhyDamaged, kEnglish)), std::string::npos)
                << host->messages[0];
            ExpectFreshShoe(6);
            std::filesystem::remove("table.vbj.damaged");
        } else {
            EXPECT_EQ(host->questions.size(), 1u);
            EXPECT_EQ(F().FCardsSeen, 3);
        }
    }
}

TEST(FileNumbers, AHistoryWithAShoeNoTableCanHaveIsRefused) {
    TShoeHistory history;
    std::string kept;
    history.Save(kept);
    const std::string head = kept.substr(0, kept.find('\n') + 1);
    const std::string good = head + "3 1 0 24 24 24 24 23 24 24 24 23 95 0 - - - 0\n";
    ASSERT_TRUE(history.Restore(good));
    for (const char *line : {"3 1 0 24 24 24 24 23 24 24 24 23 100000 0 - - - 0\n",
                             "3 1 0 37 24 24 24 23 24 24 24 23 95 0 - - - 0\n",
                             "3 1 0 -1 24 24 24 23 24 24 24 23 95 0 - - - 0\n"}) {
        EXPECT_FALSE(history.Restore(head + line)) << line;
        EXPECT_EQ(history.Points().size(), 1u) << "the history as it was";
    }
}

// Every number of a point is one the table and the engine could have put there: a round wins or
// loses at most eight bets (four split hands, each doubled), its variance is at most the square of
// that, a bet is above nothing and within the amounts the bet's settings take, and the counts are
// within the table's own.
TEST(FileNumbers, AHistoryWithANumberNoRoundCanHaveIsRefused) {
    TShoeHistory history;
    std::string kept;
    history.Save(kept);
    const std::string head = kept.substr(0, kept.find('\n') + 1);
    const std::string shoe = " 24 24 24 24 23 24 24 24 23 95 ";
    const auto point = [&shoe](const std::string &counts, const std::string &computed) {
        return counts + shoe + computed + "\n";
    };
    struct Case {
        std::string counts, computed;
        bool taken;
    };
    const Case cases[] = {
        {"3 1 0", "1 -0.0051 1.32 25 2", true},
        {"3 1 0", "1 -8 64 1000000000000 2", true}, // the farthest a round and a bet can go
        {"3 1 0", "1 8 0 - 0", true},
        {"100000000 1000000 -1000000", "0 - - - 0", true},
        {"3 1 0", "1 1e308 1.3 - 0", false},
        {"3 1 0", "1 -1e308 1.3 - 0", false},
        {"3 1 0", "1 -8.01 1.3 - 0", false},
        {"3 1 0", "1 inf 1.3 - 0", false},
        {"3 1 0", "1 nan 1.3 - 0", false},
        {"3 1 0", "1 0.01 1e308 - 0", false},
        {"3 1 0", "1 0.01 64.01 - 0", false},
        {"3 1 0", "1 0.01 -0.5 - 0", false},
        {"3 1 0", "1 0.01 nan - 0", false},
        {"3 1 0", "1 0.01 1.3 1e308 2", false},
        {"3 1 0", "1 0.01 1.3 1000000000001 2", false},
        {"3 1 0", "1 0.01 1.3 0 2", false},
        {"3 1 0", "1 0.01 1.3 -5 2", false},
        {"3 1 0", "1 0.01 1.3 inf 2", false},
        {"2147483647 1 0", "0 - - - 0", false},
        {"100000001 1 0", "0 - - - 0", false},
        {"3 2147483647 0", "0 - - - 0", false},
        {"3 1000001 0", "0 - - - 0", false},
        {"3 1 -2147483648", "0 - - - 0", false},
    };
    for (const Case &c : cases) {
        const std::string line = point(c.counts, c.computed);
        ASSERT_TRUE(history.Restore(head + point("3 1 0", "0 - - - 0")));
        EXPECT_EQ(history.Restore(head + line), c.taken) << line;
        EXPECT_EQ(history.Points().front().CardsDealt, c.taken ? std::stoi(c.counts) : 3) << line;
    }
}

// The chart's axes can be drawn whatever the numbers: ends that are numbers, and ticks (when there
// are any) no more than there is room for, each far enough from the next to be a step at all.
TEST(FileNumbers, AnAxisIsDrawnForAnyNumbers) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double big = 1e308, tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        double min, max, step;
        bool ticks;
    };
    const Case cases[] = {
        {-3, 2, 1, true},     {-3, 2, 0, true},      {0, 312, 0, true},    {-4, 4, 0.5, true},
        {-big, big, 1, true}, {-big, big, 0, true},  {0, big, tiny, true}, {-inf, inf, 1, true},
        {-inf, 5, 0, true},   {0, inf, 2, true},     {nan, 5, 1, true},    {-5, nan, 1, true},
        {nan, nan, 1, false}, {3, 3, 1, false},      {5, -5, 1, false},    {inf, inf, 0, false},
        {0, tiny, 0, false},  {1e15, 1e15 + 1, 0, false}, {0, 1, nan, true},  {0, 1, -1, true},
        {0, 1, inf, true},    {0, 1e300, 1e-300, true},
    };
    for (const int parts : {0, 1, 2, 6}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max) + " by " + std::to_string(c.step) +
                         " in " + std::to_string(parts));
            const TAxisTicks axis = DrawableAxis(c.min, c.max, c.step, parts);
            EXPECT_TRUE(std::isfinite(axis.Min) && std::isfinite(axis.Max));
            EXPECT_EQ(axis.Step > 0, c.ticks);
            if (axis.Step <= 0) continue;
            EXPECT_TRUE(std::isfinite(axis.Step));
            EXPECT_LE((axis.Max - axis.Min) / axis.Step, std::max(parts, 1) * (1 + 1e-6));
            const double far = std::max(std::abs(axis.Min), std::abs(axis.Max));
            EXPECT_GT(far + axis.Step, far) << "a step the numbers cannot tell apart";
        }
    }
    // The model's own step where it fits, else a round multiple of it, as two level axes need.
    EXPECT_EQ(DrawableAxis(-4, 4, 1, 8).Step, 1);
    EXPECT_EQ(DrawableAxis(-4, 4, 1, 6).Step, 2);
    EXPECT_EQ(DrawableAxis(-6, 6, 0.5, 6).Step, 2.5);
    EXPECT_EQ(DrawableAxis(0, 312, 0, 6).Step, 100);
}

TEST_F(FileNumbersTest, AnEngineFailureIsAMessageNotTheEnd) {
    WriteOptions(6, 0);
    Start();
    TOddsForm odds(F());
    TOddsForm::RoundInput input;
    input.shoe = {0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 16};
    input.rules.MaxHands = 9; // no table splits so far: the engine throws
    const TOddsForm::TComputed failed = TOddsForm::Compute(input);
    EXPECT_FALSE(failed.round);
    EXPECT_FALSE(failed.error.empty());
    input.rules.MaxHands = 4;
    const TOddsForm::TComputed worked = TOddsForm::Compute(input);
    EXPECT_TRUE(worked.round);
    EXPECT_TRUE(worked.error.empty());

    odds.ComputeFailed(failed.error);
    odds.ComputeFailed(failed.error);
    ASSERT_EQ(host->messages.size(), 1u) << "told once";
    EXPECT_EQ(host->messages[0], "Не удалось вычислить шансы (" + failed.error + ").");
}

// The message of a failed result is a modal box, which runs the window's events: a result that
// arrives meanwhile waits until the box is closed, and is then shown.
TEST_F(FileNumbersTest, AResultThatArrivesWhileAFailureIsToldWaitsForTheMessage) {
    WriteOptions(6, 1);
    Start();
    TOddsForm odds(F());
    odds.ComputeRoundNow(); // the synchronous service: every value is there
    const std::optional<TOddsForm::RoundInput> wanted = [&] {
        F().BeginEntry(0);
        F().FLastCard = 5;
        F().FinishEntry();
        odds.Refresh();
        return odds.RoundWanted();
    }();
    ASSERT_TRUE(wanted);
    odds.RoundStarted(*wanted);
    const std::string waiting = odds.RoundLine.Caption;
    TRoundResult failed, worked;
    failed.error = "no memory";
    worked.round = odds::RoundOdds{0.0123, 1.3};
    std::vector<std::string> during;
    host->duringMessage = [&] {
        odds.Delivered(TRoundJob::Round, *wanted, worked);
        during.push_back(odds.RoundLine.Caption);
    };
    odds.Delivered(TRoundJob::History, *wanted, failed);
    ASSERT_EQ(host->messages.size(), 1u);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0], waiting) << "nothing is dealt with inside the message";
    EXPECT_NE(odds.RoundLine.Caption, waiting) << "the result is shown once the message is closed";
    EXPECT_NE(odds.RoundLine.Caption.find("1.23"), std::string::npos) << odds.RoundLine.Caption;
}

// The odds window listens to the keys' settings while it lives: once it is gone, a change of the
// order of entry reaches no window that is no more.
TEST_F(FileNumbersTest, TheKeysForgetTheOddsWindowWhenItGoes) {
    WriteOptions(6, 1);
    Start();
    auto odds = std::make_unique<TOddsForm>(F());
    odds->Connect(app->Keys);
    ASSERT_TRUE(app->Keys.OnSettingsChanged);
    odds.reset();
    EXPECT_FALSE(app->Keys.OnSettingsChanged);
    app->Keys.ToggleDealingOrder();
    EXPECT_TRUE(app->Keys.DealingOrder());
}

} // namespace
