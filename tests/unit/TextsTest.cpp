// SPDX-License-Identifier: GPL-3.0-or-later
// The text catalog's filling of names, and the messages about files the program cannot use: a
// Russian table tells the reason in Russian whatever the system or the exception said.
#include "text/Texts.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace {

TEST(TextsTest, FillReplacesTheNamesItIsGivenAndLeavesTheRest) {
    struct Case {
        const char *what, *text, *expected;
    };
    const Case cases[] = {
        {"one name", "Box {box} stands", "Box 3 stands"},
        {"a name twice", "{box}/{box}", "3/3"},
        {"two names", "{box}{key}", "3Q"},
        {"a name not given", "Box {hand}", "Box {hand}"},
        {"a value with braces is not filled again", "File {file}", "File a{box}b"},
        {"an unclosed brace", "Box {box", "Box {box"},
        {"no names", "Nothing to undo", "Nothing to undo"},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fill(c.text, {{"box", "3"}, {"key", "Q"}, {"file", "a{box}b"}}), c.expected);
    }
}

// The names in braces of a text.
std::set<std::string> NamesIn(std::string_view text) {
    std::set<std::string> names;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        names.emplace(text.substr(open + 1, close - open - 1));
    }
    return names;
}

TEST(TextsTest, BothLanguagesOfATextFillTheSameNames) {
    for (int i = 0; i < static_cast<int>(TText::Count); ++i) {
        const TText text = static_cast<TText>(i);
        // An error number without words of our own is told by number in Russian, in the system's
        // words in English.
        if (text == TText::SystemError) continue;
        SCOPED_TRACE(std::string(Say(text, kRussian)) + " / " + Say(text, kEnglish));
        EXPECT_EQ(NamesIn(Say(text, kRussian)), NamesIn(Say(text, kEnglish)));
    }
}

bool HasLatinLetter(const std::string &text) {
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

TEST(TextsTest, ARussianTableNeverShowsAnEnglishReason) {
    // A file name of Russian letters only, so that any Latin letter in a Russian message is an
    // English word that crept in.
    const std::string file = "стол";
    const TText messages[] = {TText::OptionsUnreadable, TText::OptionsSaveFailed, TText::NotRenamed,
                              TText::WhyUnreadable,     TText::StoreDamagedKept,  TText::StoreWriteFailed};
    const char *const detail = "Cannot write file: basic_ios::clear";
    struct Case {
        const char *what;
        int error;
    };
    const Case cases[] = {
        {"permission", EACCES},
        {"no room", ENOSPC},
        {"a device", safefile::kNotRegularFile},
        {"a dangling link", safefile::kDanglingLink},
        {"every name to keep a file aside under taken", safefile::kNoFreeName},
        {"the file to add to changed by someone else", safefile::kSizeChanged},
        {"a number without words of ours", EPROTO},
        {"a number the system does not know", 98765},
        {"no number, only the exception's words", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (TText message : messages) {
            SCOPED_TRACE(Say(message, kEnglish));
            const std::string russian =
                FileErrorMessage(message, kRussian, c.error, {{"file", file}, {"why", file}}, detail);
            EXPECT_FALSE(HasLatinLetter(russian)) << russian;
            EXPECT_EQ(russian.find('{'), std::string::npos) << russian;
            const std::string english =
                FileErrorMessage(message, kEnglish, c.error, {{"file", file}, {"why", file}}, detail);
            EXPECT_EQ(english.find('{'), std::string::npos) << english;
        }
        TPictureProblem unreadable;
        unreadable.kind = TPictureProblem::Kind::Unreadable;
        unreadable.error = c.error;
        const std::string picture = PictureProblemText(kRussian, file, unreadable);
        EXPECT_FALSE(HasLatinLetter(picture)) << picture;
        const std::string aside = KeptAsideText(kRussian, "", c.error);
        EXPECT_FALSE(HasLatinLetter(aside)) << aside;
    }
}

TEST(TextsTest, AnEnglishTableKeepsTheSystemsOwnWordsWhereWeHaveNone) {
    // The English reason is the system's or the exception's where the program has no words of its
    // own, so that nothing the user could search for is lost.
    const std::string unknown = FileErrorMessage(TText::OptionsUnreadable, kEnglish, EPROTO);
    EXPECT_NE(unknown.find(std::strerror(EPROTO)), std::string::npos) << unknown;
    const std::string detailed =
        FileErrorMessage(TText::OptionsSaveFailed, kEnglish, 0, {{"file", "x.vnk"}}, "disk on fire");
    EXPECT_NE(detailed.find("disk on fire"), std::string::npos) << detailed;
    const std::string russian =
        FileErrorMessage(TText::OptionsSaveFailed, kRussian, 0, {{"file", "x.vnk"}}, "disk on fire");
    EXPECT_EQ(russian.find("disk on fire"), std::string::npos) << russian;
    EXPECT_NE(russian.find(Say(TText::UnknownReason, kRussian)), std::string::npos) << russian;
}

} // namespace
