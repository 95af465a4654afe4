// SPDX-License-Identifier: GPL-3.0-or-later
// The kept file's container and records: what is written is read back, and a file cut at any byte,
// changed in any bit, empty or someone else's is known for what it is and never half read.
#include "records/StoreFormat.h"
#include "StoreFixture.h"

#include <cstdio>
#include <memory>

namespace {

using store::DecodeStore;
using store::EncodeStore;
using store::TDecodeError;
using store::TRecordReader;
using store::TRecordWriter;
using store::TSection;

// The decoder gets a heap block of exactly the file's size, so that the address sanitizer sees any
// read past its end.
store::TDecoded DecodeExact(const std::string &bytes) {
    auto block = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    return DecodeStore(std::string_view(block.get(), bytes.size()));
}

TEST(StoreFormat, SectionsComeBackAsTheyWereWritten) {
    const std::vector<TSection> sections = {
        {"table", "field FDecks 6\nend 3 00000000\nsection x 1\n"}, // words of the container inside
        {"empty", ""},
        {"bytes_2-b", std::string("\0\n\r\xff", 4)},
    };
    const std::string file = EncodeStore(sections);
    const store::TDecoded decoded = DecodeExact(file);
    EXPECT_EQ(decoded.error, TDecodeError::None);
    EXPECT_EQ(decoded.sections, sections);
    EXPECT_EQ(file.substr(0, file.find('\n')), "Vornak Black Jack kept table 3");
    EXPECT_EQ(decoded.version, 3);
}

TEST(StoreFormat, WhatIsNotAWholeFileOfThisFormatIsToldApart) {
    const std::string good = EncodeStore({{"table", "x"}});
    const std::pair<std::string, TDecodeError> cases[] = {
        {"", TDecodeError::Empty},
        {"Shoe=6\r\nSurrender=1\r\n", TDecodeError::Foreign},
        {"Vornak", TDecodeError::Damaged}, // our header, cut short
        {"Vornak Black Jack kept table 0\nend 0 00000000\n", TDecodeError::OtherVersion},
        {"Vornak Black Jack kept table 2\nend 0 00000000\n", TDecodeError::Damaged}, // a wrong sum
        {"Vornak Black Jack kept table 01\n", TDecodeError::Damaged},
        {"Vornak Black Jack kept table 1\n", TDecodeError::Damaged},
        {good + "\n", TDecodeError::Damaged},
        {EncodeStore({{"a", "1"}, {"a", "2"}}), TDecodeError::Damaged}, // a name twice
        {"Vornak Black Jack kept table 1\nsection table 99999999999\nx\n", TDecodeError::Damaged},
        {"Vornak Black Jack kept table 1\nsection ta ble 1\nx\n", TDecodeError::Damaged},
    };
    for (const auto &[bytes, error] : cases)
        EXPECT_EQ(DecodeExact(bytes).error, error) << bytes;
}

// Every version keeps the same frame: a file of the first version and one of a later version than
// this program's are read whole, and say which version they are.
TEST(StoreFormat, FilesOfEveryVersionAreRead) {
    for (const int version : {1, 2, 3, 117}) {
        const std::string body = "Vornak Black Jack kept table " + std::to_string(version) + "\nsection table 2\nx\n\n";
        char sum[9];
        std::snprintf(sum, sizeof sum, "%08x", store::Crc32(body));
        const store::TDecoded decoded = DecodeExact(body + "end 1 " + sum + "\n");
        EXPECT_EQ(decoded.error, TDecodeError::None) << version;
        EXPECT_EQ(decoded.version, version);
        ASSERT_EQ(decoded.sections.size(), 1u);
        EXPECT_EQ(decoded.sections[0].bytes, "x\n");
    }
}

// A later version's records are read past whole, texts with spaces and line breaks included; what
// is no record at all still fails.
TEST(StoreRecords, RecordsOfALaterVersionAreReadPast) {
    const std::pair<std::string, bool> cases[] = {
        {"later 1 2 3\nfield X 5\n", true},
        {"later 11:two\nlines x 0: -4\nfield X 5\n", true},
        {"later\nfield X 5\n", true},
        {"later 3:ab\n", false},  // a text cut short
        {"later 1 2", false},      // no line end
        {"later  1\nfield X 5\n", false}, // two blanks
    };
    for (const auto &[bytes, ok] : cases) {
        TRecordReader in(bytes);
        EXPECT_EQ(in.Word(), "later") << bytes;
        EXPECT_EQ(in.SkipRecord(), ok) << bytes;
        if (!ok) continue;
        EXPECT_EQ(in.Word(), "field") << bytes;
        EXPECT_EQ(in.Word(), "X") << bytes;
    }
}

TEST_F(KeptTableTest, EveryCutAndEveryChangedBitOfAKeptTableIsRefused) {
    WriteOptions(6, 1);
    Start();
    PlayThreeCards();
    host->answers.push_back(true);
    F().Rus.Click();
    const std::string file = Store().Snapshot();
    ASSERT_EQ(DecodeExact(file).error, TDecodeError::None);
    for (size_t n = 0; n < file.size(); ++n) {
        const TDecodeError error = DecodeExact(file.substr(0, n)).error;
        ASSERT_NE(error, TDecodeError::None) << n;
        ASSERT_NE(error, TDecodeError::Foreign) << n << ": a cut file is ours, damaged";
    }
    for (size_t at = 0; at < file.size(); at += 7) {
        std::string changed = file;
        changed[at] = static_cast<char>(changed[at] ^ (1 << (at % 8)));
        ASSERT_NE(DecodeExact(changed).error, TDecodeError::None) << at;
    }
}

TEST(StoreRecords, WrittenRecordsReadBack) {
    std::string out;
    TRecordWriter(out).Word("card").Int(-12).Text("two words\nand a line").Int(7).End();
    TRecordWriter(out).Word("empty").Text("").End();
    EXPECT_EQ(out, "card -12 20:two words\nand a line 7\nempty 0:\n");

    TRecordReader in(out);
    int number = 0, seven = 0;
    std::string text = "x";
    EXPECT_EQ(in.Word(), "card");
    EXPECT_TRUE(in.Int(number, -100, 100));
    EXPECT_TRUE(in.Text(text));
    EXPECT_TRUE(in.Int(seven, 0, 9));
    EXPECT_TRUE(in.EndOfRecord());
    EXPECT_EQ(in.Word(), "empty");
    EXPECT_TRUE(in.Text(text));
    EXPECT_TRUE(in.EndOfRecord());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(number, -12);
    EXPECT_EQ(text, "");
}

TEST(StoreRecords, AReadThatMeetsTheUnexpectedFailsForGood) {
    struct Case {
        const char *bytes;
        const char *what;
    };
    // Each is read as: a word, a number in 0..100, a text, the end of the record.
    const Case cases[] = {
        {"w 5 3:abc", "no end of record"},
        {"w 101 3:abc\n", "a number out of range"},
        {"w 99999999999999999999 1:a\n", "a number past 64 bits"},
        {"w 5 4:abc\n", "a text longer than what is left"},
        {"w 5 -1:\n", "a text of negative length"},
        {"w 5 3abc\n", "a length without its colon"},
        {"w  5 3:abc\n", "two spaces"},
        {"w 5\n3:abc\n", "a record broken in two"},
        {"w x 3:abc\n", "a word for a number"},
        {"", "nothing"},
        {" 5 3:abc\n", "no word"},
    };
    for (const Case &c : cases) {
        const std::string bytes = c.bytes;
        auto block = std::make_unique<char[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), block.get());
        TRecordReader in(std::string_view(block.get(), bytes.size()));
        int number = 0;
        std::string text;
        in.Word();
        const bool read = in.Int(number, 0, 100) && in.Text(text) && in.EndOfRecord();
        EXPECT_FALSE(read) << c.what;
        EXPECT_FALSE(in.Ok()) << c.what;
        // Once failed, nothing more is read, and the end is never reached.
        EXPECT_TRUE(in.Word().empty()) << c.what;
        EXPECT_FALSE(in.AtEnd()) << c.what;
    }
}

TEST(StoreRecords, SectionNames) {
    for (const char *name : {"table", "undo-history", "odds_rules2", "A"})
        EXPECT_TRUE(store::IsSectionName(name)) << name;
    for (const char *name : {"", "two words", "line\n", "a:b", "ü"})
        EXPECT_FALSE(store::IsSectionName(name)) << name;
    EXPECT_FALSE(store::IsSectionName(std::string(65, 'a')));
}

TEST(StoreFormat, Crc32OfTheStandardCheckString) {
    EXPECT_EQ(store::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(store::Crc32(""), 0u);
    EXPECT_EQ(store::Crc32("6789", store::Crc32("12345")), 0xCBF43926u);
}

} // namespace
