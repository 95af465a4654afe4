// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A running table driven as a user drives it: buttons pressed, cards clicked in the picker.
#include "ScriptedHost.h"
#include "TempFolder.h"
#include "app/App.h"

#include <gtest/gtest.h>

#include <memory>

class TableTest : public ::testing::Test {
  protected:
    std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>(); // before the windows
    ScriptedHost host;
    std::unique_ptr<TBlackJackApp> app;
    TMainForm *form = nullptr;

    void SetUp() override { Start(); }

    // Creates the windows and shows the main window, as start-up does.
    void Start() {
        app = std::make_unique<TBlackJackApp>(host);
        form = &app->MainForm;
        form->FormShow();
    }

    // Starts over with another deck count (a fresh shoe for it).
    void UseDecks(int decks) {
        form->FDecks = decks;
        form->ResetShoe();
    }

    // The next card picker showing clicks the picture of this card code.
    void QueuePick(int code) {
        host.modalActions.push_back([this, code](TForm &) {
            TImage &image = app->AddForm1.ImageFor(code);
            if (image.Visible && image.OnClick) image.OnClick(&image);
        });
    }
    // The next card picker showing is closed from its frame.
    void QueueCancel() {
        host.modalActions.push_back([](TForm &) {});
    }

    TButton &AddButton(int box) { return box == 0 ? form->AddD : *form->FAddButtons[box]; }

    // Presses the Add button of a box (0 = the dealer) and picks the card.
    void Enter(int box, int code) {
        QueuePick(code);
        AddButton(box).Click();
    }

    void TearDown() override { EXPECT_TRUE(host.unexpected.empty()) << host.unexpected.front(); }
};
