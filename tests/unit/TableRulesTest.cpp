// SPDX-License-Identifier: GPL-3.0-or-later
// The table's rules: the file that keeps them (round trip, files of older and later programs,
// damaged and hostile files), the panel of the odds window that sets them, and the engine's rules
// they become.
#include "files/TableRuleList.h"
#include "files/TableRules.h"
#include "HandFixture.h"
#include "TempFolder.h"
#include "odds/Odds.h"
#include "exact/OddsForm.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Every rule away from its default, a place for the window and a later program's settings.
TTableRules Unusual() {
    TTableRules r;
    r.Game.HitSoft17 = true;
    r.Game.SixToFive = true;
    r.Game.HoleCard = true;
    r.Game.DoubleAfterSplit = false;
    r.Game.MaxHands = 3;
    r.Game.ResplitAces = true;
    r.Game.SurrenderKeepsHalf = false;
    r.OddsWindow = TScreenPoint{-1200, 37};
    r.OddsChartPage = true;
    r.Penetration = 0.8;
    r.BurnCard = false;
    r.DealSpeed = 3.5;
    r.CheckDeals = 7;
    r.Bet = odds::BetLimits{2500.5, 10, 500, 2.5, 0.3};
    r.Other = {"# written by hand", "chart-colours=dark", "shoe-cut=0.75"};
    return r;
}

TEST(TableRulesFile, EverySettingSurvivesWriteAndRead) {
    for (const TTableRules &rules : {TTableRules{}, Unusual()}) {
        const std::string text = FormatTableRules(rules);
        const TRulesParse parsed = ParseTableRules(text);
        ASSERT_TRUE(parsed.Rules.has_value()) << text << "line " << parsed.BadLine;
        EXPECT_EQ(*parsed.Rules, rules) << text;
        EXPECT_EQ(FormatTableRules(*parsed.Rules), text);
    }
    // Each rule on its own, so that no two fields share a key or a word.
    TTableRules one;
    one.Game.HitSoft17 = true;
    EXPECT_EQ(ParseTableRules(FormatTableRules(one)).Rules, one);
    one = {};
    one.Game.SurrenderKeepsHalf = false;
    EXPECT_EQ(ParseTableRules(FormatTableRules(one)).Rules, one);
    // The page is kept beside the window's place; the rules page, chosen or not, writes no line.
    one = {};
    one.OddsChartPage = true;
    EXPECT_NE(FormatTableRules(one).find("\nodds-page=chart\n"), std::string::npos);
    EXPECT_EQ(FormatTableRules(TTableRules{}).find("odds-page"), std::string::npos);
    // The practice settings at their bounds read; the defaults write no line.
    const TRulesParse bounds = ParseTableRules("Vornak Black Jack table rules\npenetration=0.25\nburn-card=yes\n"
                                               "deal-speed=50\ncount-check-deals=1\n");
    ASSERT_TRUE(bounds.Rules.has_value()) << bounds.BadLine;
    EXPECT_EQ(bounds.Rules->Penetration, 0.25);
    EXPECT_TRUE(bounds.Rules->BurnCard);
    EXPECT_EQ(bounds.Rules->DealSpeed, 50);
    EXPECT_EQ(bounds.Rules->CheckDeals, 1);
    for (const char *key : {"penetration", "burn-card", "deal-speed", "count-check-deals"})
        EXPECT_EQ(FormatTableRules(TTableRules{}).find(key), std::string::npos) << key;
    const TRulesParse rulesPage = ParseTableRules("Vornak Black Jack table rules\nodds-page=rules\n");
    ASSERT_TRUE(rulesPage.Rules.has_value());
    EXPECT_FALSE(rulesPage.Rules->OddsChartPage);
}

// The standard rules' file byte for byte: a file on a user's disk reads and writes as it always did.
TEST(TableRulesFile, TheStandardRulesAreWrittenAsTheyAlwaysWere) {
    EXPECT_EQ(FormatTableRules(TTableRules{}), "Vornak Black Jack table rules\n"
                                               "dealer-soft-17=stands\n"
                                               "blackjack-pays=3:2\n"
                                               "hole-card=none\n"
                                               "double-after-split=yes\n"
                                               "resplit-aces=no\n"
                                               "surrender-keeps-half=yes\n"
                                               "max-hands=4\n");
}

// Each rule of the list, each of its values alone in a file: read into its own member and no other,
// written back in the same words, and a value it does not have refused at its line.
TEST(TableRulesFile, EachRuleKeepsEachOfItsValues) {
    const std::string head = "Vornak Black Jack table rules\n";
    for (const TTableRule &rule : kTableRuleList) {
        const std::string key(rule.Key);
        SCOPED_TRACE(key);
        std::vector<std::pair<std::string, TTableRules>> values;
        std::vector<std::string> wrong = {"", "maybe"};
        if (IsFlag(rule)) {
            for (const bool yes : {false, true}) {
                TTableRules expected;
                expected.Game.*rule.Flag = yes;
                values.emplace_back(yes ? rule.Yes : rule.No, expected);
            }
            wrong.push_back(std::string(rule.Yes) + std::string(rule.No));
        } else {
            for (int number = rule.Least; number <= rule.Most; ++number) {
                TTableRules expected;
                expected.Game.*rule.Number = number;
                values.emplace_back(std::to_string(number), expected);
            }
            wrong.insert(wrong.end(), {std::to_string(rule.Least - 1), std::to_string(rule.Most + 1)});
        }
        for (const auto &[value, expected] : values) {
            const TRulesParse parsed = ParseTableRules(head + key + "=" + value + "\n");
            ASSERT_TRUE(parsed.Rules.has_value()) << value;
            EXPECT_EQ(*parsed.Rules, expected) << value;
            EXPECT_NE(FormatTableRules(expected).find("\n" + key + "=" + value + "\n"), std::string::npos)
                << value;
        }
        for (const std::string &value : wrong)
            EXPECT_EQ(ParseTableRules(head + key + "=" + value + "\n").BadLine, 2) << value;
    }
}

TEST(TableRulesFile, OlderAndLaterFilesRead) {
    // A file that names only some settings: the rest keep their defaults.
    const TRulesParse old = ParseTableRules("Vornak Black Jack table rules\r\ndealer-soft-17=hits\r\n");
    ASSERT_TRUE(old.Rules.has_value());
    TTableRules expected;
    expected.Game.HitSoft17 = true;
    EXPECT_EQ(*old.Rules, expected);

    // A later program's settings are kept, in order, for the next write; blanks and spaces pass.
    const TRulesParse later = ParseTableRules("\xEF\xBB\xBFVornak Black Jack table rules\n\n"
                                              "min-bet = 10\n  max-hands = 2  \nchip-colour=5\n");
    ASSERT_TRUE(later.Rules.has_value());
    EXPECT_EQ(later.Rules->Game.MaxHands, 2);
    EXPECT_EQ(later.Rules->Other, (std::vector<std::string>{"min-bet = 10", "chip-colour=5"}));
    EXPECT_NE(FormatTableRules(*later.Rules).find("\nmin-bet = 10\nchip-colour=5\n"), std::string::npos);
}

TEST(TableRulesFile, DamagedTextIsRefusedAtItsLine) {
    const std::string head = "Vornak Black Jack table rules\n";
    const std::pair<std::string, int> cases[] = {
        {"", 1},
        {"rules\n", 1},
        {"Vornak Black Jack table rules 2\n", 1},
        {head + "dealer-soft-17=sometimes\n", 2},
        {head + "blackjack-pays=2:1\n", 2},
        {head + "hole-card=yes\n", 2},
        {head + "max-hands=5\n", 2},
        {head + "max-hands=1\n", 2},
        {head + "max-hands=4x\n", 2},
        {head + "max-hands=\n", 2},
        {head + "odds-window=10\n", 2},
        {head + "odds-window=10,\n", 2},
        {head + "odds-window=a,b\n", 2},
        {head + "odds-window=99999999999,0\n", 2},
        // A corner no screen has, whose right edge would be past any number.
        {head + "odds-window=2147483647,0\n", 2},
        {head + "odds-window=0,-1000001\n", 2},
        {head + "odds-window=-2147483648,0\n", 2},
        {head + "odds-page=1\n", 2},
        {head + "odds-page=Chart\n", 2},
        {head + "max-hands=3\nodds-page=\n", 3},
        {head + "odds-page=chart\nodds-page=rules\n", 3},
        {head + "penetration=0.2\n", 2},
        {head + "penetration=0.96\n", 2},
        {head + "penetration=75%\n", 2},
        {head + "penetration=nan\n", 2},
        {head + "burn-card=1\n", 2},
        {head + "deal-speed=0\n", 2},
        {head + "deal-speed=51\n", 2},
        {head + "count-check-deals=0\n", 2},
        {head + "count-check-deals=101\n", 2},
        {head + "count-check-deals=2.5\n", 2},
        {head + "penetration=0.5\npenetration=0.5\n", 3},
        {head + "resplit-aces=yes\nresplit-aces=no\n", 3},
        {head + "just words\n", 2},
        {head + "Bankroll=10\n", 2},
        {head + "=5\n", 2},
        {head + std::string("bankroll=1\0"
                            "2\n",
                            13),
         2},
        {head + "bankroll=\xC3\x28\n", 2},
        {head + "bankroll=\xED\xA0\x80\n", 2},
        {head + "bankroll=\xE0\x80\x80\n", 2},
        {head + "bankroll=\xF4\x90\x80\x80\n", 2},
        {head + "bankroll=\xE2\x82\n", 2},
        {"Vornak Black Jack table rules\x1b\n", 1},
        // The bet's settings come whole and make sense, or not at all.
        {head + "max-hands=3\nbankroll=1000\ntable-minimum=10\n", 3},
        {head + "bankroll=1000\ntable-minimum=10\ntable-maximum=5\nbet-unit=5\nkelly-fraction=0.5\n", 2},
        {head + "bankroll=1000\ntable-minimum=10\ntable-maximum=500\nbet-unit=0\nkelly-fraction=0.5\n", 2},
        {head + "bankroll=1000\ntable-minimum=10\ntable-maximum=500\nbet-unit=5\nkelly-fraction=1.5\n", 2},
        {head + "bankroll=-1000\ntable-minimum=10\ntable-maximum=500\nbet-unit=5\nkelly-fraction=0.5\n", 2},
        {head + "max-hands=3\nbankroll=inf\n", 3},
        {head + "bankroll=1e999\n", 2},
        // Amounts past any table's, or more chips to the maximum than any table stacks.
        {head + "bankroll=1e13\ntable-minimum=10\ntable-maximum=500\nbet-unit=5\nkelly-fraction=0.5\n", 2},
        {head + "bankroll=1000\ntable-minimum=10\ntable-maximum=500\nbet-unit=1e-11\nkelly-fraction=0.5\n", 2},
        {head + "bankroll=10,5\n", 2},
    };
    for (const auto &[text, line] : cases) {
        const TRulesParse parsed = ParseTableRules(text);
        EXPECT_FALSE(parsed.Rules.has_value()) << text;
        EXPECT_EQ(parsed.BadLine, line) << text;
    }
    // The farthest corner a window is kept at.
    const TRulesParse far = ParseTableRules(head + "odds-window=-1000000,1000000\n");
    ASSERT_TRUE(far.Rules.has_value());
    EXPECT_EQ(far.Rules->OddsWindow, (TScreenPoint{-1000000, 1000000}));
    // Valid UTF-8 of every length stays a later program's text.
    const TRulesParse words = ParseTableRules(head + "note=\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1\n");
    ASSERT_TRUE(words.Rules.has_value());
    EXPECT_EQ(words.Rules->Other.size(), 1u);
}

// A file with one wrong line is set aside and the standard rules written in its place with the
// user's other lines: every key the writer writes must be the reader's own, or it comes back as a
// later program's line and the next file holds it twice. The keys are taken from what the writer
// writes, so a setting added later is covered as it is.
TEST(TableRulesFile, ADamagedLineCostsNoOtherLineAndWritesNoneTwice) {
    TempFolder folder;
    TTableRules all = Unusual();
    all.DealingOrder = true;
    all.BoxesInPlay = {1, 2};
    all.Count.System = count::TSystem::Custom;
    all.Count.CustomTags = {0, 1, 2, 2, 2, 2, 1, 0, 0, -1, -2};
    const std::vector<std::string> later = all.Other;

    // Lines split at their '=': the program's own keys are those of a file without later lines.
    auto lines = [](const std::string &text) {
        std::vector<std::pair<std::string, std::string>> out;
        for (size_t at = text.find('\n') + 1; at < text.size();) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            const size_t equals = line.find('=');
            out.emplace_back(line.substr(0, equals), equals == std::string::npos ? "" : line.substr(equals + 1));
            at = end + 1;
        }
        return out;
    };
    TTableRules own = all;
    own.Other.clear();
    const auto ownLines = lines(FormatTableRules(own));
    std::set<std::string> keys;
    for (const auto &[key, value] : ownLines)
        keys.insert(key);
    // Every setting the rules hold is written by this file of them.
    ASSERT_EQ(keys.size(), ownLines.size());
    for (const char *key : {"max-hands", "entry-order", "boxes-in-play", "count-system", "count-tags", "bankroll"})
        EXPECT_EQ(keys.count(key), 1u) << key;

    for (const std::string &bad : keys) {
        // The wrong line first, so that every other line comes after it, then the later program's.
        std::string text = "Vornak Black Jack table rules\n" + bad + "=banana\n";
        for (const auto &[key, value] : ownLines)
            if (key != bad) text += key + "=" + value + "\n";
        for (const std::string &line : later)
            text += line + "\n";
        SCOPED_TRACE(text);
        WriteFile(kTableRulesFile, text);

        const TRulesFile damaged = LoadTableRules(kTableRulesFile);
        ASSERT_EQ(damaged.Status, TRulesFileStatus::Damaged);
        EXPECT_EQ(damaged.BadLine, 2);
        EXPECT_EQ(damaged.Rules.Other, later);
        ASSERT_EQ(SaveTableRules(kTableRulesFile, damaged.Rules), "");

        const std::string written = ReadFile(kTableRulesFile);
        std::set<std::string> seen;
        for (const auto &[key, value] : lines(written)) {
            if (key.front() != '#') {
                EXPECT_TRUE(seen.insert(key).second) << key << " twice in\n" << written;
            }
        }
        const TRulesFile again = LoadTableRules(kTableRulesFile);
        ASSERT_EQ(again.Status, TRulesFileStatus::Loaded) << written << "line " << again.BadLine;
        TTableRules expected;
        expected.Other = later;
        EXPECT_EQ(again.Rules, expected);
    }
}

// ---- the file on the disk, through the odds window ------------------------------------------

class TableRulesWindowTest : public HandTest {
  protected:
    std::unique_ptr<TOddsForm> odds;

    void SetUp() override {
        HandTest::SetUp();
        odds = std::make_unique<TOddsForm>(*form);
    }

    void Load() {
        host.messages.clear();
        odds->LoadRules();
        odds->Refresh();
    }

    void ExpectDefaults() {
        EXPECT_EQ(odds->Rules(), TTableRules{});
        EXPECT_FALSE(odds->RulesPanel.Box(&odds::Rules::HitSoft17).Checked());
        EXPECT_TRUE(odds->RulesPanel.Box(&odds::Rules::DoubleAfterSplit).Checked());
        EXPECT_TRUE(odds->RulesPanel.Choice(&odds::Rules::MaxHands, 4).Checked());
    }
};

TEST_F(TableRulesWindowTest, APanelClickIsKeptInTheFileAndReadNextTime) {
    Load();
    EXPECT_TRUE(host.messages.empty()); // no file yet: nothing to say
    ExpectDefaults();
    EXPECT_FALSE(fs::exists(kTableRulesFile));

    odds->RulesPanel.Box(&odds::Rules::HitSoft17).Click();
    odds->RulesPanel.Choice(&odds::Rules::MaxHands, 2).Click();
    odds->RulesPanel.Box(&odds::Rules::HoleCard).Click();
    EXPECT_TRUE(odds->Rules().Game.HitSoft17);
    EXPECT_EQ(odds->Rules().Game.MaxHands, 2);
    ASSERT_TRUE(fs::exists(kTableRulesFile));
    odds->RememberPlace({640, 12});
    odds->ChartPage.Click();

    // The next start reads what the last one wrote; the options file is not touched.
    auto next = std::make_unique<TOddsForm>(*form);
    next->LoadRules();
    EXPECT_EQ(next->Rules(), odds->Rules());
    EXPECT_TRUE(next->RulesPanel.Box(&odds::Rules::HitSoft17).Checked());
    EXPECT_TRUE(next->RulesPanel.Box(&odds::Rules::HoleCard).Checked());
    EXPECT_TRUE(next->RulesPanel.Choice(&odds::Rules::MaxHands, 2).Checked());
    EXPECT_FALSE(next->RulesPanel.Choice(&odds::Rules::MaxHands, 4).Checked());
    EXPECT_EQ(next->UserPlace(), (TScreenPoint{640, 12}));
    // The page chosen comes back with the window's place.
    EXPECT_EQ(next->Page(), 1);
    EXPECT_TRUE(next->ChartPage.Checked());
    EXPECT_TRUE(next->Chart.Visible);
    EXPECT_FALSE(next->RulesBox.Visible);
    EXPECT_FALSE(fs::exists("option.vnk"));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(TableRulesWindowTest, BadFilesGiveTheDefaultsAndSayWhy) {
    struct Case {
        const char *name;
        std::function<void()> make;
        const char *english, *russian;
    };
    const std::string good = FormatTableRules(Unusual());
    const Case cases[] = {
        {"damaged", [] { WriteFile(kTableRulesFile, "Vornak Black Jack table rules\nmax-hands=9\n"); },
         "is damaged at line 2", "повреждён, строка 2"},
        {"binary",
         [] {
             WriteFile(kTableRulesFile, std::string("\x7f"
                                                    "ELF\0\0\x01",
                                                    7));
         },
         "is damaged at line 1", "повреждён, строка 1"},
        {"folder", [] { fs::create_directory(kTableRulesFile); }, "is not a plain file", "не обычный файл"},
#ifndef _WIN32 // devices and named pipes as POSIX makes them
        {"link to a device", [] { fs::create_symlink(PrivateDevice("zero.device"), kTableRulesFile); },
         "is not a plain file", "не обычный файл"},
        {"pipe", [] { ASSERT_EQ(mkfifo(kTableRulesFile, 0600), 0); }, "is not a plain file",
         "не обычный файл"},
#endif
        {"huge",
         [&good] {
             // A good file that a later program has grown past any sensible size.
             WriteFile(kTableRulesFile, good + "note=" + std::string(kTableRulesMaxBytes, 'x') + "\n");
         },
         "is too large", "слишком велик"},
    };
    for (const Case &c : cases) {
        for (const bool russian : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (russian ? ", Russian" : ", English"));
            fs::remove_all(kTableRulesFile);
            c.make();
            form->FLang = russian ? 0 : 1;
            odds = std::make_unique<TOddsForm>(*form);
            Load();
            ExpectDefaults();
            ASSERT_EQ(host.messages.size(), 1u);
            const std::string &message = host.messages.front();
            EXPECT_NE(message.find(russian ? c.russian : c.english), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("\"") + kTableRulesFile + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(russian ? "стандартные правила" : "standard rules"), std::string::npos)
                << message;
        }
    }
}

#ifndef _WIN32 // no file mode takes reading away from its owner there
TEST_F(TableRulesWindowTest, AFileThatCannotBeReadIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    WriteFile(kTableRulesFile, FormatTableRules(Unusual()));
    ASSERT_EQ(chmod(kTableRulesFile, 0), 0);
    Load();
    ExpectDefaults();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages.front().find("cannot be read"), std::string::npos) << host.messages.front();
}
#endif

TEST_F(TableRulesWindowTest, AFailedSaveIsToldOnceUntilASaveWorks) {
    // A folder where the file should be: every write fails, and the rules still change.
    fs::create_directory(kTableRulesFile);
    Load();
    odds->RulesPanel.Box(&odds::Rules::HitSoft17).Click();
    odds->RulesPanel.Box(&odds::Rules::SixToFive).Click();
    EXPECT_TRUE(odds->Rules().Game.HitSoft17);
    EXPECT_TRUE(odds->Rules().Game.SixToFive);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors.front().rfind("Cannot save the table rules to the file \"table.rules\".\n", 0), 0u)
        << host.errors.front();

    fs::remove(kTableRulesFile);
    odds->RulesPanel.Box(&odds::Rules::SixToFive).Click();
    EXPECT_EQ(host.errors.size(), 1u);
    fs::remove(kTableRulesFile);
    fs::create_directory(kTableRulesFile);
    odds->RulesPanel.Box(&odds::Rules::SixToFive).Click();
    EXPECT_EQ(host.errors.size(), 2u);
}

TEST_F(TableRulesWindowTest, ThePanelAndTheOptionsMakeTheEngineRules) {
    Load();
    form->FDoubleAny = true;
    form->FSurrender = true;
    form->FSurrenderAce = true;
    odds->RulesPanel.Box(&odds::Rules::HitSoft17).Click();
    odds->RulesPanel.Box(&odds::Rules::SixToFive).Click();
    odds->RulesPanel.Box(&odds::Rules::DoubleAfterSplit).Click();
    odds->RulesPanel.Box(&odds::Rules::ResplitAces).Click();
    odds->RulesPanel.Box(&odds::Rules::SurrenderKeepsHalf).Click();
    odds->RulesPanel.Choice(&odds::Rules::MaxHands, 3).Click();
    odds::Rules expected;
    expected.DoubleAny = expected.Surrender = expected.SurrenderAce = true;
    expected.HitSoft17 = expected.SixToFive = expected.ResplitAces = true;
    expected.DoubleAfterSplit = expected.SurrenderKeepsHalf = false;
    expected.HoleCard = false;
    expected.MaxHands = 3;
    EXPECT_EQ(odds->TableRules(), expected);
    odds->RulesPanel.Box(&odds::Rules::HoleCard).Click();
    expected.HoleCard = true;
    EXPECT_EQ(odds->TableRules(), expected);
}

TEST_F(TableRulesWindowTest, TheRulesLineAndThePanelSpeakBothLanguages) {
    Load();
    odds->Refresh();
    EXPECT_EQ(
        odds->RulesLine.Caption,
        "Rules: dealer stands on 17, blackjack pays 3:2, no hole card (a dealer blackjack takes every "
        "bet), double after split, split up to 4 hands, aces not resplit, double on 9-11, surrender, not "
        "against an ace, a surrendered hand keeps half against a dealer blackjack, jokers left out.");
    EXPECT_TRUE(odds->RulesPanel.Box(&odds::Rules::SurrenderKeepsHalf).Visible);

    odds->RulesPanel.Box(&odds::Rules::HitSoft17).Click();
    odds->RulesPanel.Box(&odds::Rules::SixToFive).Click();
    odds->RulesPanel.Box(&odds::Rules::HoleCard).Click();
    odds->RulesPanel.Box(&odds::Rules::DoubleAfterSplit).Click();
    odds->RulesPanel.Choice(&odds::Rules::MaxHands, 2).Click();
    odds->RulesPanel.Box(&odds::Rules::ResplitAces).Click();
    EXPECT_EQ(
        odds->RulesLine.Caption,
        "Rules: dealer hits soft 17, blackjack pays 6:5, hole card, the dealer checks for blackjack, no "
        "double after split, split up to 2 hands, aces resplit, double on 9-11, surrender, not against an "
        "ace, jokers left out.");
    // With a hole card a surrender never meets a dealer blackjack: the rule is not offered.
    EXPECT_FALSE(odds->RulesPanel.Box(&odds::Rules::SurrenderKeepsHalf).Visible);

    UseRussian();
    odds->Refresh();
    EXPECT_EQ(
        odds->RulesLine.Caption,
        "Правила: дилер берёт на мягких 17, блэкджек 6:5, закрытая карта, дилер проверяет блэкджек, без "
        "удвоения после разделения, разделение до 2 рук, тузы делятся повторно, удвоение на 9-11, сдача, "
        "кроме как против туза, джокеры не учитываются.");
    EXPECT_EQ(odds->RulesBox.Caption, "Правила стола");
    EXPECT_EQ(odds->RulesPanel.Box(&odds::Rules::HitSoft17).Caption, "Дилер берёт на &мягких 17");

    // Surrender off in the options: nothing about a surrendered hand.
    odds->RulesPanel.Box(&odds::Rules::HoleCard).Click();
    form->FSurrender = false;
    odds->Refresh();
    EXPECT_FALSE(odds->RulesPanel.Box(&odds::Rules::SurrenderKeepsHalf).Visible);
    EXPECT_EQ(odds->RulesLine.Caption.find("сдавш"), std::string::npos);
    EXPECT_NE(odds->RulesLine.Caption.find("без сдачи"), std::string::npos);
}

// The panel's rows stand one under another inside its frame, and the window holds the frame: a
// rule added to the list takes a row of its own.
TEST_F(TableRulesWindowTest, ThePanelsRowsNeitherOverlapNorLeaveTheWindow) {
    Load();
    std::vector<const TControl *> rows;
    for (const TControl *control : odds->Controls)
        if (control->Parent == &odds->RulesBox) rows.push_back(control);
    ASSERT_GT(rows.size(), kTableRuleCount);
    for (size_t i = 0; i < rows.size(); ++i) {
        const TControl &a = *rows[i];
        SCOPED_TRACE(a.Name);
        EXPECT_GE(a.Left, 0);
        EXPECT_GE(a.Top, 0);
        EXPECT_LE(a.Left + a.Width, odds->RulesBox.Width);
        EXPECT_LE(a.Top + a.Height, odds->RulesBox.Height);
        for (size_t j = 0; j < i; ++j) {
            const TControl &b = *rows[j];
            EXPECT_FALSE(a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
                         b.Top < a.Top + a.Height)
                << b.Name;
        }
    }
    EXPECT_LE(odds->RulesBox.Top + odds->RulesBox.Height, odds->ClientHeight);
}

// Every control of the panel has an access key, and no two share one, in either language.
TEST_F(TableRulesWindowTest, EveryControlHasItsOwnAccessKey) {
    for (const int lang : {0, 1}) {
        form->FLang = lang;
        odds->Refresh();
        std::set<std::string> keys;
        for (TControl *control : odds->KeyedControls()) {
            const std::string &caption = control->Caption;
            const size_t amp = caption.find('&');
            ASSERT_NE(amp, std::string::npos) << caption;
            ASSERT_LT(amp + 1, caption.size()) << caption;
            // The letter after the mark, one UTF-8 character long.
            size_t length = 1;
            while (amp + 1 + length < caption.size() && (caption[amp + 1 + length] & 0xC0) == 0x80)
                ++length;
            std::string key = caption.substr(amp + 1, length);
            if (length == 1) key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
            EXPECT_TRUE(keys.insert(key).second) << caption;
        }
        EXPECT_EQ(keys.size(), odds->KeyedControls().size());
    }
}

} // namespace
