// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entering the table from the keyboard alone: a target (the dealer, or a hand of a box) marked on
// the table, keys that move it, one key per card, split, double, stand, next deal, undo and redo.
// Every card goes through the same handlers as the Add card button and the card picker, so both
// paths give the same table.
//
// Two orders of entry. Box by box: the target stays where the user puts it and moves on when its
// place is finished. In dealing order: the cards are typed as the dealer deals them, the first
// card of every box in play, the up card, the second cards, then each box's draws until it is
// finished or stands (Right), then the dealer's; the target follows the deal by itself. Cards
// typed before the up card wait, shown where they will go, and enter their boxes with it.
#include "dialogs/AddForm.h"
#include "MainForm.h"
#include "platform/Controls.h"
#include "records/Section.h"
#include "records/UndoHistory.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The card code a key stands for (A or 1 ace, 2 to 9, T or 0 ten, J, Q, K, * or X joker), by the
// key's place: a letter of the Russian layout counts as the Latin letter on the same key. 0 for
// any other key.
int CardCodeForKey(char32_t key);
// The Latin capital letter on the key that gives `key` in the Russian layout; other keys are
// returned as they are, Latin letters in capitals.
char32_t LatinKeyOf(char32_t key);

class TTableKeys : public store::ISection {
  public:
    TTableKeys(TMainForm &mainForm, TAddForm1 &picker);
    TTableKeys(const TTableKeys &) = delete;
    TTableKeys &operator=(const TTableKeys &) = delete;

    // Enter stands for Space and Enter on the table: what the prompt asks, or why not.
    enum class TKey { Char, Left, Right, Up, Down, Delete, Enter };
    struct TStroke {
        TKey Key = TKey::Char;
        char32_t Char = 0; // for TKey::Char: the character or key code
        bool Ctrl = false;
        bool Shift = false; // with a card: a double
    };
    // True when the key is the table's (even if it had nothing to do at this moment, which the
    // prompt line then says).
    bool Press(const TStroke &stroke);

    // Brings the target in line with the table after anything happened.
    void Follow();
    // Draws the marks of the target, of the boxes in play and of the cards waiting for the up card
    // where the keys and the table have them (a table taken back from the kept game, say).
    void ShowMarks();

    // The undo history the keys and the Game menu take steps back and forth in.
    void UseHistory(store::TUndoHistory &history) { FHistory = &history; }
    void Undo();
    void Redo();

    // The order of entry and the boxes in play, as the rules file keeps them; changing them tells
    // OnSettingsChanged.
    void UseSettings(bool dealingOrder, const std::vector<int> &boxesInPlay);
    bool DealingOrder() const { return FDealingOrder; }
    std::vector<int> BoxesInPlay() const;
    std::function<void()> OnSettingsChanged;
    void ToggleDealingOrder();
    // Takes a box into play or out, between deals only.
    void ToggleInPlay(int box);

    int TargetBox() const { return FBox; }
    int TargetHand() const { return FHand; }
    // Whether a card can be entered at the box (0 = the dealer) now, from the keys.
    bool CanTake(int box) const;
    // Cards typed in dealing order before the up card: the box and the card, in the order typed.
    const std::vector<std::pair<int, int>> &Waiting() const { return FWaiting; }

    // The target, the cards waiting for the up card: kept with the table.
    std::string SectionName() const override { return "keys"; }
    void Save(std::string &out) const override;
    bool Restore(std::string_view bytes) override;

    TFrame Mark{"TargetMark"};         // around the target's cards
    TFrame HandMark{"TargetHandMark"}; // around the radio button of the target hand of a split box
    TImage WaitingImage[kBoxes + 1];   // a card waiting for the up card, where it will go
    TLabel InPlayMark[kBoxes + 1];     // above each box in play

  private:
    bool Split(int box) const { return MainForm.FHands[box][2][1] != cdEmpty; }
    bool Open(int box, int hand) const;
    int FirstOpenHand(int box) const;
    bool UpCard() const;
    bool TableEmpty() const;
    bool InPlay(int box) const { return box >= 1 && box <= kBoxes && FInPlay[box]; }
    void MoveTo(int box);
    void Step(int direction);
    void StepHand(int direction);
    void JumpTo(int box);
    void EnterCard(int code, bool doubled);
    void Enter(int box, int code);
    bool Available(int code) const;
    void Stand(bool doubled);
    void SplitTarget();
    void SelectTargetHand();
    void FollowDeal();
    void PlaceMarks();
    // Whether the frame stands on a place that takes the next card (or waits for the up card).
    bool Framed() const;
    bool DealOver() const;
    void Say(TText text, TPromptArgs args = {});
    void SettingsChanged();
    // Keeps each split box's order of play in step with its hands.
    void TrackSplits();
    // The boxes in play that hold no card once the up card is down sit the deal out.
    void SitOutEmptyBoxes();
    // Says where the next card goes.
    void SayTarget();
    void Confirm();

    TMainForm &MainForm;
    TAddForm1 &Picker;
    store::TUndoHistory *FHistory = nullptr;
    int FBox = 0, FHand = 1;
    bool FHadUpCard = false;
    // In dealing order, the user put the target elsewhere himself: it stays there for one card.
    bool FOverride = false;
    bool FDealingOrder = false;
    bool FInPlay[kBoxes + 1] = {false, true, true, true, true, true};
    bool FUsed[kBoxes + 1] = {}; // boxes holding cards when the keys last followed the table
    // The boxes in play are known: a deal showed them, or the user chose them. Until then, box by
    // box, the frame does not guess at an empty box: it moves on only to boxes holding cards.
    bool FKnownBoxes = false;
    std::vector<std::pair<int, int>> FWaiting;
    // The hands of each box in the order the dealer plays them: a hand a split makes comes right
    // after the hand it came from.
    std::vector<int> FOrder[kBoxes + 1];
    bool FSaid = false; // the prompt already speaks of this key
    // Cards seen when the keys last followed the table, and whether the keys entered the ones since:
    // box by box, a card put in with the mouse takes the frame to its hand.
    int FSeenAtFollow = -1; // -1: unknown (a table taken back or kept)
    bool FKeysEntered = false;
};
