// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program started, played and started again in one working folder, as a user does across
// exits and crashes: each start is a new set of windows with a host of its own.
#include "ScriptedHost.h"
#include "TempFolder.h"
#include "files/OptionsFormat.h"
#include "app/App.h"
#include "exact/OddsForm.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

class KeptTableTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::unique_ptr<ScriptedHost> host;
    std::unique_ptr<TBlackJackApp> app;

    TMainForm &F() { return app->MainForm; }
    store::TTableStore &Store() { return app->Store; }

    // Starts the program in the folder, as after an exit or a crash: the windows of the last run
    // are gone without a word (no exit save). `answers` answer its questions.
    void Start(std::deque<bool> answers = {}) {
        app.reset();
        host = std::make_unique<ScriptedHost>();
        host->answers = std::move(answers);
        app = std::make_unique<TBlackJackApp>(*host);
        F().FormShow();
    }

    // The options file the next start reads.
    static void WriteOptions(int decks, int lang) {
        TOptionsRecord options;
        options.Decks = decks;
        options.Lang = lang;
        WriteFile("option.vnk", FormatOptions(options));
    }

    void Enter(int box, int code) {
        host->modalActions.push_back([this, code](TForm &) {
            TImage &image = app->AddForm1.ImageFor(code);
            if (image.OnClick) image.OnClick(&image);
        });
        (box == 0 ? F().AddD : *F().FAddButtons[box]).Click();
        ASSERT_TRUE(host->modalActions.empty()) << "box " << box << " took no card";
    }

    // Dealer's king, then 5 and 9 in box 1: three cards, the running count at 0.
    void PlayThreeCards() {
        Enter(0, cdKing);
        Enter(1, 5);
        Enter(1, 9);
    }

    // What the view does after every event, and waiting until it is on the disk.
    void Keep() {
        Store().Keep();
        Store().Flush();
    }

    // A fresh shoe of `decks` decks and nothing on the table.
    void ExpectFreshShoe(int decks) {
        EXPECT_EQ(F().FCardsSeen, 0);
        EXPECT_EQ(F().FRunCount, 0);
        EXPECT_EQ(F().FDecks, decks);
        for (int v = 1; v <= 9; ++v) {
            EXPECT_EQ(F().FShoe[v], 4 * decks) << v;
            EXPECT_EQ(F().FOut[v], 0) << v;
        }
        EXPECT_EQ(F().FShoe[10], 16 * decks);
        EXPECT_EQ(F().FDealer[1], cdEmpty);
        EXPECT_FALSE(F().FDealerImages[1]->HasPicture());
        EXPECT_EQ(F().MainS.Caption, "0");
    }

    void TearDown() override {
        if (host) {
            EXPECT_TRUE(host->unexpected.empty()) << host->unexpected.front();
        }
    }
};

// The same with the odds window, whose shoe history is kept with the table, started as the
// program starts it: the windows, the kept game with the history, then the rules file.
class KeptOddsTest : public KeptTableTest {
  protected:
    std::unique_ptr<TOddsForm> odds;

    void StartWithOdds(std::deque<bool> answers = {}) {
        odds.reset();
        app.reset();
        host = std::make_unique<ScriptedHost>();
        host->answers = std::move(answers);
        app = std::make_unique<TBlackJackApp>(*host);
        odds = std::make_unique<TOddsForm>(F());
        Store().AddSection(odds->History());
        F().FormShow();
        odds->LoadRules();
        odds->Follow();
    }

    void TearDown() override {
        odds.reset();
        KeptTableTest::TearDown();
    }
};
