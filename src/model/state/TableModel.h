// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What happens to the table's own state when a card comes out of the shoe or goes back, when a new
// shoe is shuffled, and which hands are still being played: each done here once, so that entry,
// the picker, the edit window and the counter cannot disagree about it.
#include "TableState.h"
#include "count/CountSystems.h"
#include "odds/Types.h"
#include "text/Texts.h"

#include <functional>
#include <optional>

// The moves the advisor names; None is its blank line for a hand that has gone bust.
enum class TAdvice { None, Stand, Hit, Double, Split, Surrender };

namespace table {

// What a place's total line says (the kept game holds these numbers).
enum class TLine { Blank = 0, Number = 1, Soft = 2, Made21 = 3, BlackJack = 4, Bust = 5 };
// A hand's result against the dealer, once the deal is over.
enum class TResult { None = 0, Win = 1, Lose = 2, Tie = 3 };
// What a box's line under its cards says: nothing, the advice for its hand, or its result.
struct Told {
    static constexpr int kAdvice = 10;  // + TAdvice
    static constexpr int kResult = 20;  // + TResult
};

// A card leaves the shoe: one less of its value (and of its rank for a ten-valued card), one more
// out, counted and seen. A joker is seen and nothing else.
void TakeCard(TTableState &t, int code);
// The card goes back into the shoe as if it had not been dealt; the cards seen stay as they are,
// since the player saw it all the same.
void PutBack(TTableState &t, int code);
// A card on the table changed for another, or taken away (code cdNone): the shoe and the count
// follow; the cards seen stay.
void ReplaceCard(TTableState &t, int old, int code);
// A fresh shoe of t.FDecks decks: every card in it, none out, nothing counted or seen.
void FillShoe(TTableState &t);

// Whether a hand of a split box is still being played.
constexpr bool HandOpen(const TTableState &t, int box, int hand) {
    return (t.FOpenHands[box] >> hand & 1) != 0;
}
constexpr void SetHandOpen(TTableState &t, int box, int hand, bool open) {
    t.FOpenHands[box] = open ? t.FOpenHands[box] | 1 << hand : t.FOpenHands[box] & ~(1 << hand);
}

// The hand a box is played on: hand 1 of an unsplit box, else the hand last chosen when it is one
// of the box's, else hand 1.
constexpr int ChosenHand(const TTableState &t, int box) {
    if (t.FHands[box][2][1] == cdEmpty) return 1;
    return t.FChosenBox == box && t.FChosenHand >= 1 ? t.FChosenHand : 1;
}

// The result of a hand as the catalog words it.
TText ResultText(TResult result);

} // namespace table

// The values the prompt's words in braces take.
struct TPromptArgs {
    int Box = 0;
    int Hand = 0; // {hand}, or {hands}
    char32_t Key = 0;
};

// The table with the rules of play as its own operations: a card dealt to the place in play, a
// hand chosen, split or stood, the deal ended and settled, the shoe filled. Every operation works
// on the table's fields alone, what the window tells of the deal included, so that the table
// window only draws it, a practice table deals on it, and a test plays whole shoes with no window.
//
// Like the program always did, the operations of entry work on the current place: FCurBox (0 the
// dealer), FCurHand and FLastCard, the card being entered (cdNone while none is chosen).
class TTableModel : public TTableState {
  public:
    virtual ~TTableModel() = default;

    // The table's rules of play, from the table's rules file: when the dealer stops (a soft 17),
    // whether a hole card comes before the boxes play, whether split aces split again, how many
    // hands a box may have. The rules file gives them afresh, so they are no field of the table.
    odds::Rules FTableRules;
    // Whether a box takes part in the deal, as the keyboard's boxes in play say; every box when
    // nobody says. A box in play that holds no card yet is still to be dealt.
    std::function<bool(int box)> BoxInPlay;
    // The count the player keeps, from the table's rules file; the counter panel reads it off the
    // cards out, so a change recounts the shoe in progress.
    count::TCountChoice FCount;

    // ---- entry --------------------------------------------------------------------------------
    // Aims at a place (0 the dealer) and clears the card: a split box takes it on its chosen hand.
    void BeginEntry(int box);
    // Enters FLastCard at the place aimed at: it leaves the shoe, lies in the first free slot,
    // is counted, and the hand, the deal and the advice follow. Nothing while FLastCard is cdNone.
    void EnterCard();
    // Says it on the prompt line; the window is told (PromptShown) so that it flashes.
    void SetPrompt(TText text, TPromptArgs args = {});
    // The prompt's text, in the language it was said in.
    std::string PromptText() const;

    // ---- the deal ------------------------------------------------------------------------------
    // The total of the hand in play (FCurBox, FCurHand) and of its line; a finished hand closes, and
    // when the deal needs no more cards every box is settled.
    void EvaluateHands();
    // The deal needs no more cards: the dealer stands by the table's own rules (a soft 17 draws
    // where the dealer hits it), or no hand on the table is left for the dealer to play against
    // (every one bust or a natural) and the dealer holds the cards such a deal still shows.
    bool DealFinished() const;
    void SettleHands();
    table::TResult HandResultOf(int box, int hand) const;
    void ClearHandResults();
    // Every hand, the dealer's too, cleared away for the next deal; the shoe stays.
    void EndDeal();
    // A fresh shoe of FDecks decks.
    void FillShoe();
    // The shoe's make-up after a card came or went: the true count shown and the warning of a
    // shoe rich in high or in low cards.
    void ShoeChanged();
    // The true count the counter panel shows, under the count in force.
    void UpdateTrueShown();

    // ---- the hand in play ----------------------------------------------------------------------
    // The advice for the hand in play, under its box.
    void AdviseHand();
    // The basic-strategy move for a hand against the dealer's up card: None for a bust hand (a blank
    // advice line), no value while there is nothing to advise (fewer than two cards, no up card, or
    // the dealer has drawn).
    std::optional<TAdvice> AdviceFor(int box, int hand) const;
    // Offers a split while the hand in play is a two-card pair.
    void UpdateSplitOffer();
    // Splits the pair of the box's hand in play into a new hand of the box; false when it holds no
    // pair or the box has no hand left.
    bool SplitBox(int box);
    // The player plays `hand` of `box` next; choosing the hand already chosen changes nothing.
    void ChooseHand(int box, int hand);
    // The hand a box is played on: hand 1 of an unsplit box, else the chosen hand (hand 1 when
    // none of its hands is chosen).
    int SelectedHand(int box) const;
    // The hand takes no more cards, as a finished hand; a box with no hand left to play closes.
    void StandHand(int box, int hand);

    // ---- the edit window's changes -------------------------------------------------------------
    // The card in `slot` of the place in play becomes FLastCard; the table follows.
    void ChangeCard(int slot);
    // The card in `slot` of the place in play goes back to the shoe, the cards after it close up.
    void RemoveCard(int slot);

    // ---- what the deal opens ---------------------------------------------------------------------
    void SetTakes(int place, bool takes) { FTakes[place] = takes; }
    void SetHandOpen(int box, int hand, bool open) { table::SetHandOpen(*this, box, hand, open); }
    void SetSplitOffer(int box, bool offered) { FSplitOffers[box] = offered; }

  protected:
    // Told when a card comes to lie in a slot (a window reads its picture then), and when the
    // prompt says something again (the window flashes it).
    virtual void CardPlaced(int /*box*/, int /*hand*/, int /*slot*/) {}
    virtual void PromptShown() {}

  private:
    void PlaceCard();
    void EvaluateBoxHand();
    void EvaluateDealerRow();
    void CloseHand(int box, int hand);
    void FinishLine(int place, table::TLine line, int total);
    void ShowLine(int place, table::TLine line, int total);
    void Tell(int box, int told);
    void ClearLine(int place);
    void AdviseEveryBox(bool evaluate);
};
