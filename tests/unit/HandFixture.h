// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hand play driven as a user plays it: whole hands entered, Split buttons and hand radios clicked.
#include "TableFixture.h"
#include "text/Texts.h"

#include <initializer_list>
#include <string>
#include <vector>

// The key a user types for a card code (the joker's star).
inline char32_t CardKeyOf(int code) {
    switch (code) {
    case cdAce: return U'a';
    case cdTen: return U't';
    case cdJack: return U'j';
    case cdQueen: return U'q';
    case cdKing: return U'k';
    case cdJoker: return U'*';
    default: return static_cast<char32_t>(U'0' + code);
    }
}

class HandTest : public TableTest {
  protected:
    void Deal(int box, std::initializer_list<int> cards) {
        for (int code : cards)
            Enter(box, code);
    }

    // Clicks a Split button as a user would: a disabled button takes no click.
    void ClickSplit(int box) { form->FSplitButtons[box]->Click(); }
    // Clicks a hand's radio button: a hidden one takes no click.
    void ClickHand(int box, int hand) { form->FHandRadios[box][hand]->Click(); }

    // Starts the next deal from a full shoe, so a long table of cases never runs a rank out.
    void FreshDeal() {
        if (form->FCardsSeen != 0 && form->FDealer[1] != cdEmpty) form->NextClick(nullptr);
        form->ResetShoe();
    }

    // Plays the hand into box 1 against the up card, under the surrender options given. In a split
    // box the hand is built on the first card left behind by splitting a pair of it.
    void PlayHand(const std::vector<int> &cards, int up, bool surrender, bool againstAce, bool splitBox) {
        FreshDeal();
        form->FSurrender = surrender;
        form->FSurrenderAce = againstAce;
        Enter(0, up);
        if (splitBox) {
            Deal(1, {cards[0], cards[0]});
            ClickSplit(1);
            for (size_t i = 1; i < cards.size(); ++i)
                Enter(1, cards[i]);
        } else {
            for (const int code : cards)
                Enter(1, code);
        }
    }

    void UseRussian() { form->Rus.Click(); }

    TLabel &Scope(int box) { return *form->FScopeLabels[box]; }
    TLabel &Step(int box) { return *form->FStepLabels[box]; }
    const int *Hand(int box, int hand) { return form->FHands[box][hand]; }

    // A finished hand: its radio hidden, its box's Add button and Add card item off.
    bool Closed(int box, int hand) {
        return !form->FHandRadios[box][hand]->Visible && !form->FAddButtons[box]->Enabled &&
               !form->FAddItems[box]->Enabled;
    }

    bool DealEnded() { return form->Prompt.Caption == Say(TText::NextDealPrompt, form->FLang); }

    void TearDown() override {
        EXPECT_TRUE(host.modalActions.empty()) << "a card was picked for a button that took no click";
        TableTest::TearDown();
    }

    static std::string Win() { return "You win!"; }
    static std::string Lose() { return "You lose!"; }
    static std::string Tie() { return "Tie"; }
};
