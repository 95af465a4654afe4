// SPDX-License-Identifier: GPL-3.0-or-later
// The kept game at start: the question in the table's language, Yes and No, a shoe with nothing to
// continue, a deck count other than the options file's, damaged and foreign files kept aside, a
// write that fails, and the sections other units keep in the same file.
#include "StoreFixture.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "records/StoreFormat.h"
#include "text/Texts.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr const char *kStore = "table.vbj";

using StoreStartTest = KeptTableTest;

struct QuestionCase {
    int lang;
    const char *text, *caption;
};

TEST_F(StoreStartTest, ContinueQuestionSpeaksTheTablesLanguageAndNoStartsAfresh) {
    const QuestionCase cases[] = {
        {0, "Продолжить прошлую колоду?\nВведено карт: 3, колод: 6.", "Прошлая колода"},
        {1, "Continue the last shoe?\n3 cards entered, 6 decks.", "Last shoe"},
    };
    for (const QuestionCase &c : cases) {
        SCOPED_TRACE(c.lang);
        WriteOptions(6, 1);
        Start();
        PlayThreeCards();
        Keep();
        ASSERT_TRUE(fs::exists(kStore));

        WriteOptions(6, c.lang);
        Start({false});
        ASSERT_EQ(host->questions.size(), 1u);
        EXPECT_EQ(host->questions[0].text, c.text);
        EXPECT_EQ(host->questions[0].caption, c.caption);
        ExpectFreshShoe(6);
        EXPECT_EQ(F().FLang, c.lang);
        EXPECT_EQ(host->questions[0].kind, TAskKind::Keeps) << "Esc and closing the box continue the shoe";

        // Nothing is offered again: the first change keeps the fresh table.
        Keep();
        Start();
        EXPECT_TRUE(host->questions.empty());
        fs::remove(kStore);
    }
}

TEST_F(StoreStartTest, YesBringsBackTheTableAndWritesNothingNew) {
    WriteOptions(6, 1);
    Start();
    PlayThreeCards();
    Keep();
    const std::string kept = ReadFile(kStore);

    Start({true});
    ASSERT_EQ(host->questions.size(), 1u);
    EXPECT_EQ(F().FDealer[1], cdKing);
    EXPECT_EQ(F().FHands[1][1][1], 5);
    EXPECT_EQ(F().FHands[1][1][2], 9);
    EXPECT_EQ(F().FHands[1][1][0], 14);
    EXPECT_EQ(F().FDealerImages[1]->PictureFile(), CardPictureFile(cdKing));
    EXPECT_EQ(F().FCardsSeen, 3);
    EXPECT_EQ(F().FRunCount, 1 - 1);
    EXPECT_EQ(F().FShoe[10], 95);
    EXPECT_EQ(F().SG.Cells(2, 2), "   1");
    EXPECT_EQ(F().FScopeLabels[1]->Caption, "14");
    EXPECT_EQ(F().Prompt.Caption, "Add card in dealer box");
    EXPECT_TRUE(F().AddD.Enabled);
    EXPECT_TRUE(F().Edit1.Enabled);
    EXPECT_TRUE(F().Timer.Enabled) << "the prompt flashes as when it was written";
    EXPECT_EQ(Store().Snapshot(), kept);

    // The restored table goes on: the dealer draws and the box is settled.
    Enter(0, 8);
    EXPECT_EQ(F().FStepLabels[1]->Caption, "You lose!");
    EXPECT_EQ(F().FCardsSeen, 4);
}

TEST_F(StoreStartTest, NothingIsOfferedWithoutACardSinceTheLastNewGame) {
    WriteOptions(6, 1);
    Start();
    PlayThreeCards();
    host->answers.push_back(true);
    F().NewShuffle.Click(); // "Reset all counts?" Yes
    Keep();

    WriteOptions(4, 0);
    Start();
    EXPECT_TRUE(host->questions.empty());
    ExpectFreshShoe(4);
    EXPECT_EQ(F().FLang, 0) << "the options file's language";
}

TEST_F(StoreStartTest, KeptShoeComesBackWithTheDeckCountItWasPlayedWith) {
    WriteOptions(2, 1);
    Start();
    for (int card : {5, 6, 2, 3, 4, 9})
        Enter(card % 2 ? 0 : 1, card);
    F().NextClick(nullptr);
    for (int card : {10, 5})
        Enter(card == 10 ? 0 : 2, card);
    Keep();
    const int runCount = F().FRunCount;

    WriteOptions(8, 1);
    Start({true});
    EXPECT_EQ(F().FDecks, 2);
    EXPECT_EQ(app->OptionsForm.EditShoe.Text(), "2");
    EXPECT_EQ(app->OptionsForm.UpDown.Position(), 2);
    for (int v = 1; v <= 9; ++v)
        EXPECT_EQ(F().FShoe[v] + F().FOut[v], 8) << v;
    EXPECT_EQ(F().FShoe[10] + F().FOut[10], 32);
    EXPECT_EQ(F().FRunCount, runCount);
    EXPECT_EQ(F().RealS.Caption, std::to_string(runCount / 2));
    // The next card counts against two decks too.
    Enter(2, 6);
    EXPECT_EQ(F().RealS.Caption, std::to_string((runCount + 1) / 2));
    // A new game refills the shoe with the decks it is played with.
    host->answers.push_back(true);
    F().NewShuffle.Click();
    ExpectFreshShoe(2);

    // Not continued, the options file's decks hold.
    Enter(0, 7);
    Keep();
    Start({false});
    ExpectFreshShoe(8);
    EXPECT_EQ(app->OptionsForm.EditShoe.Text(), "8");
}

TEST_F(StoreStartTest, FlashingPromptAndTimerTicksLeaveTheKeptBytesAlone) {
    WriteOptions(6, 1);
    Start();
    PlayThreeCards();
    const std::string before = Store().Snapshot();
    std::set<TColor> colours;
    for (int tick = 0; tick < 25; ++tick) {
        F().TimerTimer(&F().Timer);
        colours.insert(F().Prompt.Font.Color);
        EXPECT_EQ(Store().Snapshot(), before) << tick;
    }
    EXPECT_GE(colours.size(), 2u) << "the prompt flashed";
    F().FlashPrompt();
    EXPECT_EQ(Store().Snapshot(), before);
}

// ---- files that cannot be continued ----------------------------------------------------------

struct DamagedCase {
    const char *what;
    std::string bytes;
    TText why;
};

TEST_F(StoreStartTest, FileThatCannotBeContinuedIsKeptAsideAndAFreshShoeStarts) {
    WriteOptions(6, 1);
    Start();
    PlayThreeCards();
    Keep();
    const std::string good = ReadFile(kStore);
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x01;
    std::string otherVersion = good;
    // Every version from the first is read; a version number below it is no version of this format.
    otherVersion.replace(otherVersion.find(" 3\n"), 3, " 0\n");
    // A whole file with a true check sum, whose table has a card code the program does not have.
    std::string badCode = good.substr(good.find("field FDecks"));
    badCode = badCode.substr(0, badCode.find("\nend ") - 1);
    badCode.replace(badCode.find("hand 1 1 14 5 9"), 15, "hand 1 1 14 5 11");
    const std::string badTable = store::EncodeStore({{"table", badCode}});

    const DamagedCase cases[] = {
        {"empty", "", TText::WhyEmpty},
        {"an options file", FormatOptions({}), TText::WhyForeign},
        {"another version", otherVersion, TText::WhyOtherVersion},
        {"cut in half", good.substr(0, good.size() / 2), TText::WhyDamaged},
        {"cut before its last byte", good.substr(0, good.size() - 1), TText::WhyDamaged},
        {"one bit changed", flipped, TText::WhyDamaged},
        {"a card code that is none", badTable, TText::WhyDamaged},
    };
    for (int lang : {1, 0}) {
        for (const DamagedCase &c : cases) {
            SCOPED_TRACE(c.what);
            WriteOptions(6, lang);
            WriteFile(kStore, c.bytes);
            Start();
            EXPECT_TRUE(host->questions.empty());
            const std::string aside = std::string(kStore) + ".damaged";
            ASSERT_EQ(host->messages.size(), 1u);
            EXPECT_EQ(
                host->messages[0],
                Fill(Say(TText::StoreDamaged, F().FLang),
                         {{"file", kStore}, {"why", Say(c.why, F().FLang)}, {"aside", aside}}));
            ExpectFreshShoe(6);
            EXPECT_FALSE(fs::exists(kStore));
            EXPECT_EQ(ReadFile(aside), c.bytes) << "kept byte for byte";

            // The next change keeps the new game; the file kept aside stays as it was.
            Enter(0, 4);
            Keep();
            EXPECT_TRUE(fs::exists(kStore));
            EXPECT_EQ(ReadFile(aside), c.bytes);
            fs::remove(aside);
            fs::remove(kStore);
        }
    }
}

TEST_F(StoreStartTest, EveryCutOfTheLastRecordsGivesAFreshShoeOrTheWholeTable) {
    WriteOptions(6, 1);
    Start();
    PlayThreeCards();
    Keep();
    const std::string good = ReadFile(kStore);
    // The closing line and the records before it byte by byte, the rest of the file in steps.
    for (size_t n = 0; n <= good.size(); n += n + 400 < good.size() ? 97 : 1) {
        SCOPED_TRACE(n);
        WriteFile(kStore, good.substr(0, n));
        Start({true});
        if (n == good.size()) {
            EXPECT_EQ(F().FCardsSeen, 3);
            EXPECT_EQ(F().FHands[1][1][2], 9);
        } else {
            EXPECT_TRUE(host->questions.empty());
            ASSERT_EQ(host->messages.size(), 1u);
            ExpectFreshShoe(6);
        }
        fs::remove(std::string(kStore) + ".damaged");
    }
}

TEST_F(StoreStartTest, FilesKeptAsideNeverReplaceOneAnother) {
    WriteOptions(6, 1);
    for (const char *bytes : {"first", "second", "third"}) {
        WriteFile(kStore, bytes);
        Start();
    }
    EXPECT_EQ(ReadFile("table.vbj.damaged"), "first");
    EXPECT_EQ(ReadFile("table.vbj.damaged-2"), "second");
    EXPECT_EQ(ReadFile("table.vbj.damaged-3"), "third");
}

TEST_F(StoreStartTest, DamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    WriteOptions(6, 0);
    WriteFile("table.vbj.damaged", "");
    for (int n = 2; n <= 100; ++n)
        WriteFile("table.vbj.damaged-" + std::to_string(n), "");
    WriteFile(kStore, "precious");
    Start();
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages[0], Fill(Say(TText::StoreDamagedKept, F().FLang),
                                          {{"file", kStore},
                                           {"why", Say(TText::WhyForeign, F().FLang)},
                                           {"reason", FileErrorText(safefile::kNoFreeName, 0)}}));
    EXPECT_FALSE(Store().Keeping());
    Enter(0, 4);
    Keep();
    EXPECT_EQ(ReadFile(kStore), "precious");
}

TEST_F(StoreStartTest, FailedWriteIsToldOnceInTheTablesLanguageUntilAWriteSucceeds) {
    WriteOptions(6, 0);
    Start();
    Enter(0, 4);
    Keep();
    // A folder under the file's name takes no file.
    fs::remove(kStore);
    fs::create_directory(kStore);
    Enter(1, 5);
    Keep();
    ASSERT_EQ(host->errors.size(), 1u);
    EXPECT_EQ(host->errors[0],
              "Не удалось сохранить игру в файл \"table.vbj\": Под этим именем находится папка.\n"
              "Игра продолжается, но после сбоя введённые карты не вернуть.");
    Enter(1, 6);
    Keep();
    EXPECT_EQ(host->errors.size(), 1u) << "told once";

    // Once the folder is gone the table is written at the next event, changed or not.
    fs::remove(kStore);
    Keep();
    Keep();
    EXPECT_EQ(ReadFile(kStore), Store().Snapshot());
    fs::remove(kStore);
    fs::create_directory(kStore);
    F().Eng.Click();
    Keep();
    ASSERT_EQ(host->errors.size(), 2u);
    EXPECT_EQ(host->errors[1].substr(0, 40), "Cannot keep the game in the file \"table.");
}

// ---- sections of other units ---------------------------------------------------------------

// A unit with a state of its own: a word it keeps, and a refusal of any bytes it is told to refuse.
class WordSection : public store::ISection {
  public:
    explicit WordSection(std::string name) : FName(std::move(name)) {}
    std::string Word;
    std::string Refuse;
    int Restores = 0;
    std::string SectionName() const override { return FName; }
    void Save(std::string &out) const override { out += Word; }
    bool Restore(std::string_view bytes) override {
        ++Restores;
        if (!Refuse.empty() && bytes == Refuse) return false;
        Word = bytes;
        return true;
    }

  private:
    std::string FName;
};

TEST_F(StoreStartTest, OtherUnitsKeepTheirSectionsInTheSameFile) {
    WriteOptions(6, 1);
    auto start = [this](WordSection &section, std::deque<bool> answers) {
        app.reset();
        host = std::make_unique<ScriptedHost>();
        host->answers = std::move(answers);
        app = std::make_unique<TBlackJackApp>(*host);
        Store().AddSection(section);
        F().FormShow();
    };
    WordSection undo("notes");
    start(undo, {});
    WordSection twice("notes"), table("table"), spaced("two words");
    for (WordSection *bad : {&twice, &table, &spaced})
        EXPECT_THROW(Store().AddSection(*bad), Exception) << bad->SectionName();
    Enter(0, 4);
    undo.Word = "4 on the dealer";
    Keep();
    // A change of the section alone is a change.
    undo.Word = "4 on the dealer\nline two";
    Keep();

    WordSection back("notes");
    start(back, {true});
    EXPECT_EQ(back.Word, "4 on the dealer\nline two");
    EXPECT_EQ(F().FDealer[1], 4);

    // A unit of a newer program that this file does not know stays as it starts.
    WordSection chart("chart");
    chart.Word = "fresh";
    start(chart, {true});
    EXPECT_EQ(chart.Restores, 0);
    EXPECT_EQ(chart.Word, "fresh");
    EXPECT_EQ(F().FDealer[1], 4);

    // A section that refuses its bytes makes the whole file damaged: the table stays fresh too.
    WordSection refusing("notes");
    refusing.Word = "fresh";
    refusing.Refuse = "4 on the dealer\nline two";
    start(refusing, {true});
    EXPECT_EQ(refusing.Word, "fresh");
    ExpectFreshShoe(6);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_NE(host->messages[0].find("the file is damaged"), std::string::npos);
}

} // namespace
