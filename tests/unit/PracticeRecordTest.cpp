// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PracticeRecord.h"
#include "TempFolder.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

namespace {

using namespace practice;

// The first shoe has a value in every field, so that a field dropped or swapped shows up. The
// second is left empty, with no hands and no decisions to divide by.
std::vector<TPracticeSummary> TwoShoes() {
    TPracticeSummary a;
    a.Date = 1797563700; // 2026-12-18 03:15 UTC
    a.Hands = 150;
    a.Decisions = 120;
    a.Mistakes = 7;
    // Has 17 significant digits, enough to tell any two doubles apart, so a record written with
    // fewer digits would not read back equal.
    a.LostBest = 12.345678901234567;
    // Negative, as play that departs from basic strategy can do better than it.
    a.LostBasic = -0.25;
    a.ChecksRight = 9;
    a.ChecksWrong = 2;
    a.BetsCost = 1.5;
    a.Seconds = 240.5;
    a.Result = -3.5;
    TPracticeSummary b;
    b.Date = 0;
    return {a, b};
}

TEST(PracticeRecordTest, WrittenAndReadBackWhole) {
    TempFolder folder;
    const std::vector<TPracticeSummary> shoes = TwoShoes();
    // An empty string means the save succeeded; otherwise the message shows in the failure.
    ASSERT_EQ(SaveRecord(kPracticeRecordFile, shoes), "");
    const TRecordFile file = LoadRecord(kPracticeRecordFile);
    EXPECT_EQ(file.Status, TRecordStatus::Loaded);
    EXPECT_EQ(file.Shoes, shoes);
    // A file that does not exist has its own status, unlike an empty one, which counts as damaged
    // in the next test.
    EXPECT_EQ(LoadRecord("no-such-file").Status, TRecordStatus::Missing);
}

// A file the program could not have written is moved aside whole, and the record starts afresh.
TEST(PracticeRecordTest, DamagedOrForeignFileKeptAside) {
    const std::string good = FormatRecord(TwoShoes());
    // A valid line of eleven fields, in the order TwoShoes fills them. Most cases below change one
    // thing in it, so that each is rejected for the reason in its name.
    const std::string line = "1797563700 150 120 7 12.5 -0.25 9 2 1.5 240.5 -3.5\n";
    const std::string head = "Vornak Black Jack practice record\n1\n";
    struct Case {
        const char *name;
        std::string bytes;
    };
    // The cost case sets decisions to 1 and mistakes to 0, which agree with each other; what is
    // left to reject is a loss of 2000% of a bet on a single decision. The case of a later version
    // has a sound line, so the 2 in its header alone must be enough.
    const Case cases[] = {
        {"another program's file", "PK\x03\x04 something zipped"},
        {"the table's rules", "Vornak Black Jack table rules\nhole-card=peek\n"},
        {"a later version", "Vornak Black Jack practice record\n2\n" + line},
        {"cut in the middle of a line", good.substr(0, good.size() - 5)},
        {"empty", ""},
        {"a field missing", head + "1797563700 150 120 7 12.5 -0.25 9 2 1.5 240.5\n"},
        {"a field too many", head + "1797563700 150 120 7 12.5 -0.25 9 2 1.5 240.5 -3.5 1\n"},
        {"more mistakes than decisions", head + "1797563700 150 120 121 12.5 -0.25 9 2 1.5 240.5 -3.5\n"},
        {"a negative count", head + "1797563700 -1 120 7 12.5 -0.25 9 2 1.5 240.5 -3.5\n"},
        {"a cost no decision can have", head + "1797563700 150 1 0 2000 -0.25 9 2 1.5 240.5 -3.5\n"},
        {"not a number", head + "1797563700 150 120 7 nan -0.25 9 2 1.5 240.5 -3.5\n"},
        {"two spaces", head + "1797563700  150 120 7 12.5 -0.25 9 2 1.5 240.5 -3.5\n"},
    };
    for (const Case &c : cases) {
        // A new folder for each case, so that the file kept aside by one case does not stand in
        // the way of the next.
        TempFolder folder;
        WriteFile(kPracticeRecordFile, c.bytes);
        const TRecordFile file = LoadRecord(kPracticeRecordFile);
        EXPECT_EQ(file.Status, TRecordStatus::KeptAside) << c.name;
        EXPECT_TRUE(file.Shoes.empty()) << c.name;
        EXPECT_EQ(file.KeptAs, std::string(kPracticeRecordFile) + ".damaged") << c.name;
        // Compared byte for byte: whatever the file was, its owner can still get it back.
        EXPECT_EQ(ReadFile(file.KeptAs), c.bytes) << c.name << ": kept as it was";
        EXPECT_FALSE(std::filesystem::exists(kPracticeRecordFile)) << c.name;
        // The next save starts a new record in its place; the damaged one stays aside.
        ASSERT_EQ(SaveRecord(kPracticeRecordFile, TwoShoes()), "") << c.name;
        EXPECT_EQ(LoadRecord(kPracticeRecordFile).Shoes, TwoShoes()) << c.name;
        EXPECT_EQ(ReadFile(file.KeptAs), c.bytes) << c.name;
    }
}

#ifndef _WIN32
// A path that leads to a folder or a device gets a status of its own and must not be renamed the
// way a damaged file is.
TEST(PracticeRecordTest, NoRegularFileIsLeftAlone) {
    TempFolder folder;
    std::filesystem::create_directory("folder");
    EXPECT_EQ(LoadRecord("folder").Status, TRecordStatus::NotAFile);
    EXPECT_TRUE(std::filesystem::is_directory("folder"));
    const std::string device = PrivateDevice("device");
    EXPECT_EQ(LoadRecord(device).Status, TRecordStatus::NotAFile);
    EXPECT_FALSE(std::filesystem::exists("device.damaged"));
}
#endif

TEST(PracticeRecordTest, CsvInBothLanguages) {
    const std::vector<TPracticeSummary> shoes = TwoShoes();
    const std::string english = RecordCsv(shoes, kEnglish);
    // Russian numbers have a decimal comma, so the columns are separated by semicolons there.
    const std::string russian = RecordCsv(shoes, kRussian);
    // Per 100 hands: 12.345...% of a bet over 150 hands is 0.08 bets; per decision 0.103%.
    EXPECT_NE(english.find("\r\n2026-12-18 03:15,150,120,7,0.08,0.103,0.00,-0.002,9,2,1.50,2.0\r\n"),
              std::string::npos)
        << english;
    EXPECT_NE(russian.find("\r\n2026-12-18 03:15;150;120;7;0,08;0,103;0,00;-0,002;9;2;1,50;2,0\r\n"),
              std::string::npos)
        << russian;
    // The empty shoe: its averages must come out as zeros although there are no hands or decisions
    // to divide by.
    EXPECT_NE(english.find("\r\n1970-01-01 00:00,0,0,0,0.00,0.000,0.00,0.000,0,0,0.00,0.0\r\n"),
              std::string::npos);
    // The header names its columns in the language, in the order of the fields.
    const TText columns[] = {TText::PracticeColDate,        TText::PracticeColHands,
                             TText::PracticeColDecisions,   TText::PracticeColMistakes,
                             TText::PracticeColLostPer100,  TText::PracticeColLostPerDecision,
                             TText::PracticeColBasicPer100, TText::PracticeColBasicPerDecision,
                             TText::PracticeColChecksRight, TText::PracticeColChecksWrong,
                             TText::PracticeColBetsCost,    TText::PracticeColSeconds};
    for (const int lang : {kEnglish, kRussian}) {
        const char separator = lang == kRussian ? ';' : ',';
        std::string header;
        for (const TText column : columns) {
            if (!header.empty()) header += separator;
            header += Say(column, lang);
        }
        const std::string csv = lang == kRussian ? russian : english;
        // The header is everything before the first line break, compared whole, so the order and
        // number of the columns are checked too.
        EXPECT_EQ(csv.substr(0, csv.find("\r\n")), header);
    }
}

TEST(PracticeRecordTest, SummaryTextInBothLanguages) {
    // Copied out, since the vector is gone at the end of this statement.
    const TPracticeSummary shoe = TwoShoes().front();
    EXPECT_EQ(SummaryText(shoe, kEnglish),
              "Shoe over. Hands: 150, decisions: 120, mistakes: 7.\n"
              "Lost per 100 hands: 0.08 bets against the best play, 0.00 against basic strategy.\n"
              "Count checks right: 9, wrong: 2. Bets' cost: 1.50. Seconds per decision: 2.0.");
    EXPECT_EQ(SummaryText(shoe, kRussian),
              "Башмак сыгран: рук 150, решений 120, ошибок 7.\n"
              "Потеря на 100 рук: 0,08 ставки против лучшей игры, 0,00 против базовой стратегии.\n"
              "Проверки счёта: верно 9, неверно 2. Цена ставок: 1,50. Секунд на решение: 2,0.");
}

// The year 2000 is a leap year, being divisible by 400, and 2100 is not: 4107542399 is the last
// second of its February, on the 28th. It also shows that seconds are cut off, as 23:59:59 prints
// as 23:59.
TEST(PracticeRecordTest, DatesInUtc) {
    struct Case {
        std::int64_t seconds;
        const char *text;
    };
    const Case cases[] = {{0, "1970-01-01 00:00"},
                          {951782400, "2000-02-29 00:00"},
                          {1797563700, "2026-12-18 03:15"},
                          {4107542399, "2100-02-28 23:59"}};
    for (const Case &c : cases)
        EXPECT_EQ(DateText(c.seconds), c.text);
}

} // namespace
