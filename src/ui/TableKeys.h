// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entering the table from the keyboard alone: a target (the dealer, or a hand of a box) marked on
// the table, keys that move it, one key per card, split, next deal, and an undo of the deal's
// cards. Every card goes through the same handlers as the Add card button and the card picker,
// so both paths give the same table.
#include "AddForm.h"
#include "core/MainForm.h"
#include "core/TableSnapshot.h"
#include "platform/Controls.h"

#include <optional>
#include <vector>

// The card code a key stands for (A or 1 ace, 2 to 9, T or 0 ten, J, Q, K, * or X joker), by the
// key's place: a letter of the Russian layout counts as the Latin letter on the same key. 0 for
// any other key.
int CardCodeForKey(char32_t key);
// The Latin capital letter on the key that gives `key` in the Russian layout; other keys are
// returned as they are, Latin letters in capitals.
char32_t LatinKeyOf(char32_t key);

class TTableKeys {
  public:
    TTableKeys(TMainForm &mainForm, TAddForm1 &picker);
    TTableKeys(const TTableKeys &) = delete;
    TTableKeys &operator=(const TTableKeys &) = delete;

    enum class TKey { Char, Left, Right, Up, Down };
    struct TStroke {
        TKey Key = TKey::Char;
        char32_t Char = 0; // for TKey::Char: the character or key code
        bool Ctrl = false;
    };
    // True when the key is the table's (even if it had nothing to do at this moment).
    bool Press(const TStroke &stroke);

    // Brings the target in line with the table after anything happened: it starts on the dealer,
    // moves to the first box with the up card, and never rests where no card can go.
    void Follow();

    void Undo();

    int TargetBox() const { return FBox; }
    int TargetHand() const { return FHand; }
    // Whether a card can be entered at the box (0 = the dealer) now, from the keys.
    bool CanTake(int box) const;

    TFrame Mark{"TargetMark"};         // around the target's cards
    TFrame HandMark{"TargetHandMark"}; // around the radio button of the target hand of a split box

  private:
    bool Split(int box) const { return MainForm.FHands[box][2][1] != cdEmpty; }
    bool Open(int box, int hand) const;
    int FirstOpenHand(int box) const;
    void MoveTo(int box);
    void Step(int direction);
    void StepHand(int direction);
    void EnterCard(int code);
    void SplitTarget();
    void SelectTargetHand();
    void PlaceMarks();
    bool DealOver() const;

    TMainForm &MainForm;
    TAddForm1 &Picker;
    int FBox = 0, FHand = 1;
    bool FHadUpCard = false;

    // The table before the card, whole, and after it, as far as the cards and counts go (what
    // tells whether anything but a hand selection changed the table since).
    struct TEntry {
        TTableSnapshot Before;
        TTableSnapshot After;
    };
    std::vector<TEntry> FHistory; // the deal's cards, last entered last
    std::optional<TTableSnapshot> FPending;
};
