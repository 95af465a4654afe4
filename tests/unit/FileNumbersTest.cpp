// SPDX-License-Identifier: GPL-3.0-or-later
// Every number a file brings is one the odds engine takes: a kept game or a shoe's history with
// counts no shoe can have is refused when it is read, and an engine that fails all the same says
// so in a message instead of ending the program.
#include "StoreFixture.h"
#include "records/StoreFormat.h"
#include "text/Texts.h"
#include "exact/OddsForm.h"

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
        const char *word, *record;
        bool refused;
    };
    const Case cases[] = {
        {"shoe", "0 24 24 24 24 23 24 24 24 23 95", false}, // the three cards' shoe, as written
        {"shoe", "0 24 24 24 24 23 24 24 24 23 100000", true},
        {"shoe", "0 24 24 24 24 23 24 24 24 23 145", true},
        {"shoe", "0 24 24 24 24 23 24 24 24 23 144", false}, // nine decks' tens, after a change of decks
        {"shoe", "0 -1 24 24 24 23 24 24 24 23 95", true},
        {"shoe", "5 24 24 24 24 23 24 24 24 23 95", true},
        {"out", "0 0 0 0 0 1 0 0 0 1 -1", true},
        {"out", "0 0 0 0 0 1 0 0 0 1 99999", true},
        {"tenranks", "0 24 24 24 37", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + c.record);
        WriteFile("table.vbj", WithRecord(good, c.word, c.record));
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

} // namespace
