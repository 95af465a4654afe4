// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTableFixture.h"
#include "files/OptionsFormat.h"

#include <memory>

namespace {

using OptionsFileTest = FileTableTest;

// Members go in by position: decks, five flags, language, background, text. The same values are
// expected on the form after a start without a file, so a changed default has to be changed here
// and in kExampleOptions too.
const TOptionsRecord kExample{6, true, false, true, false, true, 1, clTeal, clNavy};

TOptionsRecord FormOptions(const TMainForm &f) {
    return {f.FDecks,       f.FSurrender, f.FSurrenderAce, f.FJoker,    f.FDoubleAny,
            f.FFlashPrompt, f.FLang,      f.Color,         f.Font.Color};
}

// Writes the bare fields and runs no menu or dialog handlers, so captions and dialog controls are
// not brought into line here. Tests use it to plant values which a later load has to overwrite.
void SetFormOptions(TMainForm &f, const TOptionsRecord &o) {
    f.FDecks = o.Decks;
    f.FSurrender = o.Surrender;
    f.FSurrenderAce = o.SurrenderAce;
    f.FJoker = o.Joker;
    f.FDoubleAny = o.DoubleAny;
    f.FFlashPrompt = o.FlashPrompt;
    f.FLang = o.Lang;
    f.Color = o.BGColor;
    f.Font.Color = o.TextColor;
}

// Every element that takes the table colours.
void ExpectTableColors(TMainForm &f, TColor background, TColor text) {
    EXPECT_EQ(f.Color, background);
    EXPECT_EQ(f.SG.Color, background);
    EXPECT_EQ(f.Font.Color, text);
    EXPECT_EQ(f.SG.Font.Color, text);
    EXPECT_EQ(f.GroupBox4.Font.Color, text);
    for (TLabel *sign : {&f.Label1, &f.Label2, &f.Label4, &f.Label6})
        EXPECT_EQ(sign->Font.Color, text);
}

TEST(OptionsFormat, WorkedExampleIsWrittenAndReadByteForByte) {
    ASSERT_EQ(kExampleOptions.size(), 108u);
    EXPECT_EQ(FormatOptions(kExample), kExampleOptions);
    EXPECT_EQ(ParseOptions(kExampleOptions), kExample);
}

// A CR followed by LF is one break; in any other order each stands for itself: "\n\r" gives two
// breaks, and "\r\r\n\n" gives three, being CR, CRLF and LF.
TEST(OptionsFormat, LineBufferTurnsLoneBreaksIntoCrLf) {
    const std::pair<const char *, const char *> cases[] = {
        {"a\nb\n", "a\r\nb\r\n"}, {"a\rb\r", "a\r\nb\r\n"},     {"a\r\nb", "a\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"}, {"\r\r\n\n", "\r\n\r\n\r\n"}, {"", ""},
    };
    for (const auto &[raw, text] : cases)
        EXPECT_EQ(NormalizeLineBreaks(raw), text) << raw;
}

// Every cut of a good file is either refused or read whole; the reader is given a heap block of
// exactly that size, so a read past its end is caught by the address sanitizer.
TEST(OptionsFormat, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    // The last '-' sits at offset 105 of the 108 bytes. A cut of n bytes holds offsets 0 to n - 1,
    // so 105 bytes still lack it and are refused, while 106, 107 and 108 are read whole: the final
    // line break is not needed.
    const size_t lastDash = kExampleOptions.rfind('-');
    for (size_t n = 0; n <= kExampleOptions.size(); ++n) {
        auto block = std::make_unique<char[]>(n);
        std::copy_n(kExampleOptions.data(), n, block.get());
        const auto options = ParseOptions(std::string_view(block.get(), n));
        if (n <= lastDash)
            EXPECT_FALSE(options) << n;
        else
            EXPECT_EQ(options, kExample) << n;
    }
}

// Each text is tried with two fall-backs, which tells a match from a miss: a listed number such as
// 255 gives red both times, while a miss gives teal and then navy. The number must match as
// written, so a trailing space or a leading zero is a miss.
TEST(OptionsFormat, ColourNumbersOutsideTheTableFallBack) {
    const std::tuple<const char *, TColor, TColor> cases[] = {
        {"8421376", clTeal, clNavy}, // teal itself is not in the table
        {"", clTeal, clNavy},        {"255 ", clTeal, clNavy},     {"0255", clTeal, clNavy},
        {"-1", clTeal, clNavy},      {"16777216", clTeal, clNavy}, {"255", clRed, clRed},
        {"0", clBlack, clBlack},
    };
    for (const auto &[text, background, foreground] : cases) {
        EXPECT_EQ(ColorFromText(text, clTeal), background) << text;
        EXPECT_EQ(ColorFromText(text, clNavy), foreground) << text;
    }
}

TEST_F(OptionsFileTest, EveryOptionAndEveryListedColourSurvivesARoundTrip) {
    // The blacks are place-holders that the loop replaces. Each flag is on in some rows and off in
    // others, and the decks include both ends, 1 and 9.
    const TOptionsRecord variants[] = {
        {1, false, false, false, false, false, 0, clBlack, clBlack},
        {9, true, true, true, true, true, 1, clBlack, clBlack},
        {4, false, true, true, false, true, 0, clBlack, clBlack},
        {7, true, false, false, true, false, 1, clBlack, clBlack},
    };
    for (size_t i = 0; i < KnownFileColors.size(); ++i) {
        TOptionsRecord written = variants[i % std::size(variants)];
        written.BGColor = KnownFileColors[i];
        // Moving seven places on and wrapping at the end shifts the whole table, so every listed
        // colour is tried as text as well as background.
        written.TextColor = KnownFileColors[(i + 7) % KnownFileColors.size()];
        SetFormOptions(*form, written);
        form->SaveOptions("trip.vnk");

        // Between save and load the rules are made wrong: 5 is no variant's deck count, and the
        // flags and the language are reversed. Teal and navy are what an unlisted colour number
        // would give, so they stand for a colour that was not recognised.
        SetFormOptions(*form, {5, !written.Surrender, !written.SurrenderAce, !written.Joker,
                               !written.DoubleAny, !written.FlashPrompt, 1 - written.Lang, clTeal, clNavy});
        form->LoadOptions("trip.vnk");
        EXPECT_EQ(FormOptions(*form), written) << i;
        ExpectTableColors(*form, written.BGColor, written.TextColor);
        EXPECT_EQ(Options().EditShoe.Text(), std::to_string(written.Decks));
        EXPECT_EQ(Options().UpDown.Position(), written.Decks);
    }
    EXPECT_EQ(host.messages.size(), 1u) << "only the missing file at start is reported";
}

// Teal's number is not in the table, so it is read back as the fall-back: as background that is
// teal itself, as text it is navy. Red is set before the load so that neither result can be a
// leftover.
TEST_F(OptionsFileTest, TealSurvivesAsBackgroundAndComesBackNavyAsText) {
    form->Color = clTeal;
    form->Font.Color = clTeal;
    form->SaveOptions("teal.vnk");
    form->Color = form->Font.Color = clRed;
    form->LoadOptions("teal.vnk");
    ExpectTableColors(*form, clTeal, clNavy);
}

TEST_F(OptionsFileTest, LoneLfAndLoneCrReadLikeCrLf) {
    const TOptionsRecord written{3, false, false, false, false, false, 0, clRed, clNavy}; // not the defaults
    const std::string text = FormatOptions(written);
    for (const char *lineEnd : {"\n", "\r"}) {
        std::string file;
        // Copies line by line: "Shoe=3" runs from 0 to its CRLF at 6, and the next search starts
        // at 8. The formatted text ends in CRLF, so no line is left over after the last match.
        for (size_t pos = 0, next; (next = text.find("\r\n", pos)) != std::string::npos; pos = next + 2)
            file += text.substr(pos, next - pos) + lineEnd;
        WriteFile("ends.vnk", file);
        SetFormOptions(*form, kExample);
        form->LoadOptions("ends.vnk");
        EXPECT_EQ(FormOptions(*form), written) << (lineEnd[0] == '\n' ? "LF" : "CR");
    }
}

TEST_F(OptionsFileTest, OnlyTheDigitOneSwitchesAFlagOn) {
    // Offsets of the five flag digits while the decks take one digit: "Shoe=6" with its break
    // fills 0 to 7 and "Surrender=" 8 to 17, so the first flag is at 18.
    const size_t flagAt[] = {18, 32, 41, 51, 60};
    for (char c : {'0', 'x', ' ', '2', '\0'}) {
        for (size_t i = 0; i < std::size(flagAt); ++i) {
            // All flags begin as 1 and one is spoiled per round, so exactly flag i must read
            // false. A NUL byte is among the tried characters, and the flags behind it must still
            // be read.
            std::string text = FormatOptions({6, true, true, true, true, true, 1, clTeal, clNavy});
            text[flagAt[i]] = c;
            WriteFile("flags.vnk", text);
            form->LoadOptions("flags.vnk");
            const bool flags[] = {form->FSurrender, form->FSurrenderAce, form->FJoker, form->FDoubleAny,
                                  form->FFlashPrompt};
            for (size_t j = 0; j < std::size(flagAt); ++j)
                EXPECT_EQ(flags[j], j != i) << "flag " << i << " written as '" << c << "'";
        }
    }
}

// The made-up keys are as long as the real ones, so each value stays at its usual offset: "Abcd"
// for "Shoe", "rus" for "lng". Only the places count, hence the 0 behind "rus" sets Lang and turns
// the menu Russian.
TEST_F(OptionsFileTest, KeysAreNeverCompared) {
    const std::string text = "Abcd=2\r\nXxxxxxxxx=0\r\nYyyyyyyyyy=1\r\nZzzzz=0\r\nQqqqqq=1\r\n"
                             "Wwwww=0\r\nrus=0\r\nBackgrd=255-\r\nForegroun=65280-\r\n";
    WriteFile("keys.vnk", text);
    form->LoadOptions("keys.vnk");
    EXPECT_EQ(FormOptions(*form), (TOptionsRecord{2, false, true, false, true, false, 0, clRed, clLime}));
    EXPECT_EQ(form->N4.Caption, "Нов&ая игра");
    EXPECT_TRUE(form->Rus.Checked);
}

// The third case shows the cost of a stray '=' in the background line: the text number 0 alone
// would be black, but the text fall-back navy comes out instead.
TEST_F(OptionsFileTest, ColourLinesAreFoundByTheirTerminatorsAndEquals) {
    const std::pair<const char *, TOptionsRecord> cases[] = {
        // An empty background number: teal, and the text colour is still found behind it.
        {"BGColor=-\r\nTextColor=65535-\r\n", {6, true, false, true, false, true, 1, clTeal, clYellow}},
        // Whatever follows the second terminator is ignored.
        {"BGColor=0-\r\nTextColor=16777215-junk=1-\r\nmore\r\n",
         {6, true, false, true, false, true, 1, clBlack, clWhite}},
        // A colour line in the wrong place still gives the fall-backs, not a damaged file.
        {"BGColor=12=34-\r\nTextColor=0-\r\n", {6, true, false, true, false, true, 1, clTeal, clNavy}},
    };
    const std::string head = kExampleOptions.substr(0, kExampleOptions.find("BGColor"));
    for (const auto &[colours, expected] : cases) {
        WriteFile("colours.vnk", head + colours);
        form->LoadOptions("colours.vnk");
        EXPECT_EQ(FormOptions(*form), expected) << colours;
    }
    EXPECT_EQ(host.messages.size(), 1u);
}

struct DamagedOptionsCase {
    const char *what;
    std::string text;
};

// Damage resets the rules, decks and language to the defaults, and the colours alone stay as they
// were. The planted rules differ from the defaults in every field, and red and yellow differ from
// teal and navy, so both halves show.
TEST_F(OptionsFileTest, DamagedFilesLeaveTheDefaultsAndKeepTheColours) {
    auto with = [](size_t at, char c) {
        std::string text = kExampleOptions;
        text[at] = c;
        return text;
    };
    std::string noBackgroundEnd = kExampleOptions.substr(0, kExampleOptions.find("8421376-") + 7);
    std::string noTextEnd = kExampleOptions.substr(0, kExampleOptions.rfind('-'));
    std::string noEquals = kExampleOptions.substr(0, kExampleOptions.find("TextColor")) + "TextColor8388608-";
    // Cutting at 78 ends the text right after "BGColor=": the seven earlier lines fill 0 to 69,
    // and the key with its '=' takes eight more bytes. Offset 5 is the deck digit and 67 the
    // language digit.
    const DamagedOptionsCase cases[] = {
        {"decks A", with(5, 'A')},
        {"decks 0", with(5, '0')},
        {"language 2", with(67, '2')},
        {"language 9", with(67, '9')},
        {"language x", with(67, 'x')},
        {"empty", ""},
        {"too short", kExampleOptions.substr(0, 78)},
        {"background without -", noBackgroundEnd},
        {"text colour without -", noTextEnd},
        {"text colour without =", noEquals},
    };
    for (const DamagedOptionsCase &c : cases) {
        SCOPED_TRACE(c.what);
        form->Rus.Click(); // the message speaks the language in force before the read
        SetFormOptions(*form, {2, false, true, false, true, false, 0, clRed, clYellow});
        // Gives the dialog a 2 to lose; otherwise the 6 expected below might have been there all
        // along.
        Options().ShowDecks(2);
        host.messages.clear();

        WriteFile("damaged.vnk", c.text);
        form->LoadOptions("damaged.vnk");
        EXPECT_EQ(host.messages, std::vector<std::string>{"Файл настроек был поврежден или изменен!"});
        EXPECT_EQ(FormOptions(*form),
                  (TOptionsRecord{6, true, false, true, false, true, 1, clRed, clYellow}));
        EXPECT_EQ(form->N4.Caption, "New &game");
        EXPECT_TRUE(form->Eng.Checked);
        EXPECT_EQ(Options().EditShoe.Text(), "6");
        EXPECT_EQ(Options().UpDown.Position(), 6);
    }
}

// A directory of that name exists but cannot be read as a file, and gets the same message and
// defaults as no file at all. The decks are set to 3 before each load so that the return to 6 is
// visible.
TEST_F(OptionsFileTest, FileThatCannotBeReadTakesTheMissingFilePath) {
    std::filesystem::create_directory("folder.vnk");
    for (const char *name : {"absent.vnk", "folder.vnk"}) {
        form->FDecks = 3;
        host.messages.clear();
        form->LoadOptions(name);
        EXPECT_EQ(host.messages, std::vector<std::string>{"Options file is not exist!"}) << name;
        EXPECT_EQ(form->FDecks, 6) << name;
    }
}

TEST_F(OptionsFileTest, FirstStartWithoutAFileUsesTheDefaultsAndCreatesItAtExit) {
    // The fixture has started the program in an empty folder: told in the defaults' language.
    EXPECT_EQ(host.messages, std::vector<std::string>{"Options file is not exist!"});
    EXPECT_EQ(FormOptions(*form), kExample);
    EXPECT_EQ(form->N9.Caption, "Optio&ns");
    EXPECT_EQ(form->FShoe[10], 96);
    EXPECT_EQ(form->Prompt.Caption, "Add dealer's card");
    EXPECT_EQ(Options().EditShoe.Text(), "6");
    EXPECT_FALSE(std::filesystem::exists("option.vnk"));

    form->N3.Click();
    form->FormClose(); // the view runs this when the window closes
    // Starting only reports the missing file; it is the close that writes it, with the defaults
    // unchanged.
    EXPECT_EQ(ReadFile("option.vnk"), kExampleOptions);
}

TEST_F(OptionsFileTest, StartReadsTheLanguageDecksAndColoursOfOptionVnk) {
    RestartWith("Shoe=3\r\nSurrender=0\r\nSurrenderA=1\r\nJoker=0\r\nDouble=1\r\nFlash=0\r\nlng=0\r\n"
                "BGColor=16711680-\r\nTextColor=16777215-\r\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(FormOptions(*form), (TOptionsRecord{3, false, true, false, true, false, 0, clBlue, clWhite}));
    ExpectTableColors(*form, clBlue, clWhite);
    EXPECT_EQ(form->N1.Caption, "&Игра");
    EXPECT_EQ(form->SG.Cells(1, 0), "Колода");
    // Three decks give 3 x 4 = 12 cards of a rank and 3 x 16 = 48 ten-valued ones, so the shoe was
    // filled for the deck count read from the file.
    EXPECT_EQ(form->FShoe[1], 12);
    EXPECT_EQ(form->FShoe[10], 48);
    EXPECT_EQ(form->FTenRanks[1], 12);
    EXPECT_EQ(form->Prompt.Caption, "Добавьте открытую карту дилера");
    EXPECT_EQ(Options().EditShoe.Text(), "3");
    EXPECT_EQ(Options().UpDown.Position(), 3);
}

// The failure must reach the user through the host and not escape FormClose, and the form must
// still work: the language is switched and a second close reports the same trouble in Russian.
TEST_F(OptionsFileTest, ExitSaveThatFailsIsReportedAndTheProgramGoesOn) {
    std::filesystem::create_directory("option.vnk"); // cannot be written as a file
    form->FormClose();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("Cannot save the options to the file \"option.vnk\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory("option.vnk"));

    form->Rus.Click();
    form->FormClose();
    ASSERT_EQ(host.errors.size(), 2u);
    EXPECT_NE(host.errors[1].find("Не удалось сохранить настройки в файл"), std::string::npos);
}

TEST_F(OptionsFileTest, SaveCommandUsesTheSaveDialogAndWritesTheChosenFile) {
    form->FDecks = 8;
    host.fileAnswers.push_back({{}, {}, {}, "mine"}); // typed without an extension
    form->N15.Click();
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].Title, "Save BlackJack options");
    EXPECT_EQ(host.fileDialogs[0].Filter, "VNK Options|*.vnk");
    EXPECT_EQ(host.fileDialogs[0].DefaultExt, "vnk");
    EXPECT_EQ(ReadFile("mine.vnk").substr(0, 8), "Shoe=8\r\n");
    // The save command marks the dialog for closing even here, where the dialog was not opened.
    EXPECT_TRUE(Options().CloseRequested);

    host.fileAnswers.push_back({{}, {}, {}, "other.txt"});
    form->N15.Click();
    EXPECT_TRUE(std::filesystem::exists("other.txt"));

    host.fileAnswers.push_back({{}, {}, {}, "missing-folder/x.vnk"});
    form->N15.Click();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("missing-folder/x.vnk"), std::string::npos);
}

TEST_F(OptionsFileTest, CancelledSaveDialogWritesNothingAndStillClosesTheDialog) {
    // The action is queued directly, not through Preferences, whose extra OK click would hide a
    // Save button that did not close the dialog.
    host.modalActions.push_back([this](TForm &) { Options().BitBtn3.Click(); });
    host.fileAnswers.push_back({}); // Cancel
    form->N10.Click();
    EXPECT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_TRUE(Options().CloseRequested);
    EXPECT_TRUE(std::filesystem::is_empty(folder->Path()));
}

TEST_F(OptionsFileTest, LoadCommandAsksThenReplacesOptionsClearsTheDealAndRefillsTheShoe) {
    WriteFile("two.vnk",
              "Shoe=2\r\nSurrender=0\r\nSurrenderA=0\r\nJoker=0\r\nDouble=1\r\nFlash=1\r\nlng=0\r\n"
              "BGColor=32768-\r\nTextColor=65535-\r\n");
    Enter(0, 5); // the dealer alone: a Next click would ask about the lone card
    Enter(2, 9);
    // Both answers must be queued before the click, since the question and then the file dialog
    // run inside it.
    host.answers.push_back(true);
    host.fileAnswers.push_back({{}, {}, {}, "two.vnk"});
    form->N16.Click();

    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text, "Options and game will be change");
    EXPECT_EQ(host.questions[0].caption, "Load new options");
    // Yes throws the deal and the rules away: a warning, unlike the table's other questions.
    EXPECT_EQ(host.questions[0].icon, TAskIcon::Warning);
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].Title, "Open BlackJack options");
    EXPECT_EQ(host.fileDialogs[0].Filter, "VNK options|*.vnk");

    EXPECT_EQ(FormOptions(*form), (TOptionsRecord{2, false, false, false, true, true, 0, clGreen, clYellow}));
    EXPECT_EQ(form->FDealer[1], cdEmpty);
    EXPECT_EQ(form->FHands[2][1][1], cdEmpty);
    EXPECT_FALSE(form->FDealerImages[1]->HasPicture());
    // Two decks give 2 x 4 = 8 fives, so the dealer's five is back in the shoe, and 2 x 16 = 32
    // ten-valued cards.
    EXPECT_EQ(form->FShoe[5], 8);
    EXPECT_EQ(form->FOut[5], 0);
    EXPECT_EQ(form->FShoe[10], 32);
    EXPECT_EQ(form->FRunCount, 0);
    EXPECT_EQ(form->FCardsSeen, 0);
    EXPECT_EQ(form->Prompt.Caption, "Добавьте открытую карту дилера");
    EXPECT_EQ(form->N1.Caption, "&Игра");
}

TEST_F(OptionsFileTest, LoadCommandDeclinedOrCancelledChangesNothing) {
    WriteFile("two.vnk", FormatOptions({2, false, false, false, true, true, 0, clGreen, clYellow}));
    Enter(0, 5);
    Enter(2, 9);
    // The first pass answers No, the second Yes and then cancels the file dialog. Both run on the
    // same table, so two seen cards must remain after each.
    for (bool yes : {false, true}) {
        host.answers.push_back(yes);
        if (yes) host.fileAnswers.push_back({}); // Cancel in the open dialog
        form->N16.Click();
        EXPECT_EQ(FormOptions(*form), kExample) << yes;
        EXPECT_EQ(form->FDealer[1], 5) << yes;
        EXPECT_EQ(form->FHands[2][1][1], 9) << yes;
        EXPECT_EQ(form->FCardsSeen, 2) << yes;
    }
    EXPECT_EQ(host.fileDialogs.size(), 1u); // the No answer opens no dialog
}

// The load command is stricter than a direct LoadOptions call, which falls back to the default
// rules on such files: here options, deal and seen count all stay.
TEST_F(OptionsFileTest, LoadOfAFileThatCannotBeUsedChangesNothing) {
    form->Rus.Click();
    SetFormOptions(*form, {2, false, true, false, true, false, 0, clRed, clYellow});
    const TOptionsRecord before = FormOptions(*form);
    WriteFile("bad.vnk", "nonsense");
    std::filesystem::create_directory("folder.vnk");
    Enter(0, 5);
    const std::pair<const char *, const char *> cases[] = {
        {"bad.vnk", "Файл настроек был поврежден или изменен!"},
        {"absent.vnk", "Отсутствует файл настроек!"},
        {"folder.vnk", "Отсутствует файл настроек!"},
    };
    for (const auto &[file, message] : cases) {
        SCOPED_TRACE(file);
        host.answers.push_back(true);
        host.fileAnswers.push_back({{}, {}, {}, file});
        form->N16.Click();
        EXPECT_EQ(host.messages.back(), message);
        EXPECT_EQ(FormOptions(*form), before);
        EXPECT_EQ(form->FDealer[1], 5);
        EXPECT_EQ(form->FCardsSeen, 1);
        EXPECT_EQ(form->N1.Caption, "&Игра");
    }
}

} // namespace
