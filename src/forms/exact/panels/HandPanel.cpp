// SPDX-License-Identifier: GPL-3.0-or-later
#include "HandPanel.h"
#include "OddsFormat.h"
#include "text/Texts.h"

#include "table/MainForm.h"

#include <string>

// Shows the odds for one blackjack hand: the value of each move on offer, the best of them set
// against the advisor's move, a note on splitting, and the dealer's chances with the insurance
// bet. Show must run first, since ShowHand and ShowDealer both work from the up card, the dealer's
// card count and the box and hand that it stores. ShowHand gathers the cards into a spot, settles
// on one state and shows either the move rows or a reason for their absence. The last evaluated
// spot is kept with its rules and values, so an unchanged hand is not evaluated again.
THandPanel::THandPanel() {
    const char *moveNames[odds::kMoves] = {"Stand", "Hit", "Double", "Split", "Surrender"};
    for (int m = 0; m < odds::kMoves; ++m) {
        MoveName[m].Name = std::string("Move") + moveNames[m];
        MoveValue[m].Name = std::string("Value") + moveNames[m];
        MoveMark[m].Name = std::string("Mark") + moveNames[m];
    }
    for (int o = 0; o < odds::kOutcomes; ++o)
        Outcome[o].Name = "Outcome" + std::to_string(o);
}

void THandPanel::Place(TForm &window) {
    window.Place(HandLine, &window, 8, 8, 384, 18);
    HandLine.ParentFont = false;
    HandLine.Font = MakeFont("Courier New", 13, clNavy, true);
    // The reason takes the room of the first two move rows (tops 32 and 52). They never clash,
    // because ShowHand makes the reason visible only when no row is.
    window.Place(Reason, &window, 8, 32, 384, 36);
    Reason.WordWrap = true;
    for (int m = 0; m < odds::kMoves; ++m) {
        const int top = 32 + 20 * m;
        window.Place(MoveName[m], &window, 8, top, 130, 18);
        window.Place(MoveValue[m], &window, 140, top, 80, 18);
        MoveValue[m].Alignment = TAlignment::RightJustify;
        window.Place(MoveMark[m], &window, 228, top, 164, 18);
        MoveMark[m].ParentFont = false;
        MoveMark[m].Font = MakeFont("Courier New", 12, clRed, true);
    }
    // Clear of the move rows even when all five show: the last starts at 32 + 20 * 4 = 112 and
    // ends at 130.
    window.Place(SplitNote, &window, 8, 134, 384, 44);
    SplitNote.WordWrap = true;
    SplitNote.ParentFont = false;
    SplitNote.Font = MakeFont("Courier New", 11, clNavy);
    window.Place(DealerLine, &window, 8, 184, 384, 18);
    DealerLine.ParentFont = false;
    DealerLine.Font = MakeFont("Courier New", 13, clNavy, true);
    for (int o = 0; o < odds::kOutcomes; ++o) {
        // 17 to 20 in the first row; 21, blackjack and bust, with their longer names, in the second.
        static const int left[odds::kOutcomes] = {8, 104, 200, 296, 8, 104, 264};
        static const int width[odds::kOutcomes] = {94, 94, 94, 94, 94, 158, 128};
        window.Place(Outcome[o], &window, left[o], o < 4 ? 206 : 226, width[o], 18);
    }
    window.Place(Insurance, &window, 8, 248, 384, 18);
}

std::string SplitNoteText(const odds::HandOdds &values, int lang) {
    if (values.splitPlay == odds::SplitPlay::None) return Say(TText::OddsSplitNote, lang);
    // First the resplits the value assumes, then how each hand is played, then what resplitting as
    // far as the table allows is worth when that is less.
    std::string note;
    // The order of the tests matters, as each relies on the one before having failed. With 2 first
    // hands: at most 2 gives the first text; at most 4 but valued at 2 the second; at most 4 and
    // valued at 3 the third, naming 3 hands.
    if (values.splitMostHands <= values.splitFirstHands)
        note = Say(TText::OddsSplitNoneToResplit, lang);
    else if (values.splitHands <= values.splitFirstHands)
        note = Say(TText::OddsSplitNoResplit, lang);
    else
        note = Say(TText::OddsSplitResplitTo, lang, {{"hands", std::to_string(values.splitHands)}});
    note += " ";
    note += Say(values.splitPlay == odds::SplitPlay::SharedCards ? TText::OddsSplitSharedCards
                                                                 : TText::OddsSplitOwnCards,
                lang);
    // Shown where the percentages shown differ, so that the two never read the same.
    if (values.splitMostHands > values.splitHands &&
        OddsPercent(values.splitAtMost) != OddsPercent(values.value[odds::kSplit]))
        note += " " + Say(TText::OddsSplitAtMost, lang,
                          {{"hands", std::to_string(values.splitMostHands)}, {"value", OddsPercent(values.splitAtMost)}});
    return note;
}

// Box 0 means the hand in play on the table, and `hand` is then ignored; any other box is taken
// together with `hand`.
void THandPanel::Show(const TMainForm &table, const odds::Rules &rules, int box, int hand) {
    // The dealer's up card: his first card that is not a joker (a joker is passed over).
    FUp = 0;
    FDealerCards = 0;
    for (int s = 1; s <= kSlots; ++s) {
        const int code = table.FDealer[s];
        if (code == cdEmpty || code == cdJoker) continue;
        // The first card that counts becomes the up card, but the loop goes on counting, since
        // more than one means the dealer has drawn. A joker, a 5 and a 9 leave the 5 as up card
        // and a count of 2.
        if (++FDealerCards == 1) FUp = ShoeValue(code);
    }
    FBox = box != 0 ? box : table.FCurBox;
    FHand = box != 0 ? hand : table.FCurHand;
    ShowHand(table, rules);
    ShowDealer(table, rules);
}

void THandPanel::ShowHand(const TMainForm &table, const odds::Rules &rules) {
    const auto say = [&table](TText text) { return Say(text, table.FLang); };
    FAdvised.reset();
    odds::Spot spot;
    spot.shoe = ShoeOf(table);
    spot.up = FUp;

    std::string line, cards;
    bool joker = false;
    const bool chosen = FBox >= 1 && FBox <= kBoxes && FHand >= 1 && FHand <= kHands;
    if (chosen) {
        line = std::string(say(TText::OddsBox)) + " " + std::to_string(FBox) + ", " + say(TText::OddsHand) + " " +
               std::to_string(FHand) + ":";
        for (int s = 1; s <= kSlots; ++s) {
            const int code = table.FHands[FBox][FHand][s];
            if (code == cdEmpty) continue;
            // A joker is shown in the line but kept out of the spot, so the flag must stop the
            // evaluation later: the spot alone would look like a hand with a card fewer.
            if (code == cdJoker) {
                joker = true;
                cards += " Jk";
                continue;
            }
            spot.cards.push_back(ShoeValue(code));
            cards += " " + CardName(ShoeValue(code));
        }
        // A card in the first slot marks a hand as dealt, so one in the second hand's first slot
        // means that the box has been split.
        spot.splitBox = table.FHands[FBox][2][1] != cdEmpty;
        spot.handsInBox = 0;
        for (int h = 1; h <= kHands; ++h)
            if (table.FHands[FBox][h][1] != cdEmpty) ++spot.handsInBox;
    }
    // A hand without cards has nothing to stand against: the box alone is named, as the reason.
    const bool empty = chosen && cards.empty();
    HandLine.Caption =
        chosen && !empty
            ? line + cards + (FUp ? std::string(" ") + say(TText::OddsAgainst) + " " + CardName(FUp) : "")
            : "";
    HandLine.Visible = !HandLine.Caption.empty();

    // The first match wins, so the dealer's situation outranks the hand's: a hand with a joker
    // still reads as DealerDrew once the dealer has two cards. The evaluation is reached only with
    // exactly one up card and a chosen hand that has cards and no joker.
    if (FUp == 0)
        FState = THandState::NoUpCard;
    else if (FDealerCards > 1)
        FState = THandState::DealerDrew;
    else if (!chosen)
        FState = THandState::NoHand;
    else if (empty)
        FState = THandState::NoCards;
    else if (joker)
        FState = THandState::Joker;
    else {
        // The rules are compared as well as the spot, because the same cards and shoe can be worth
        // something else under other rules. A refusal is kept in the same way as values are.
        if (!FSpot || !(*FSpot == spot) || !(FSpotRules == rules)) {
            FValues = odds::EvaluateHand(spot, rules);
            FSpot = spot;
            FSpotRules = rules;
        }
        switch (FValues.refusal) {
        case odds::Refusal::None:
            FState = THandState::Values;
            break;
        case odds::Refusal::TooFewCards:
            FState = THandState::OneCard;
            break;
        case odds::Refusal::Bust:
            FState = THandState::Bust;
            break;
        case odds::Refusal::ShoeTooSmall:
        case odds::Refusal::BadCard:
            FState = THandState::ShoeTooSmall;
            break;
        }
    }

    const bool values = FState == THandState::Values;
    // Indexed by the state's number, so the order here must follow that of THandState.
    static const TText reasons[] = {TText::OddsCaption, TText::OddsNoUpCard,  TText::OddsDealerDrew,
                                        TText::OddsNoHand,  TText::OddsJoker,     TText::OddsOneCard,
                                        TText::OddsBust,    TText::OddsShoeTooSmall, TText::OddsNoCards};
    Reason.Visible = !values;
    if (values)
        Reason.Caption = "";
    else if (FState == THandState::NoCards)
        Reason.Caption = line + " " + say(TText::OddsNoCards);
    else
        Reason.Caption = say(reasons[static_cast<int>(FState)]);

    if (values) {
        // The advisor's own move for this hand, as the line under the box shows it.
        switch (table.AdviceFor(FBox, FHand).value_or(TAdvice::None)) {
        case TAdvice::None: break;
        case TAdvice::Stand: FAdvised = odds::kStand; break;
        case TAdvice::Hit: FAdvised = odds::kHit; break;
        case TAdvice::Double: FAdvised = odds::kDouble; break;
        case TAdvice::Split: FAdvised = odds::kSplit; break;
        case TAdvice::Surrender: FAdvised = odds::kSurrender; break;
        }
    }
    // From here on FValues may still belong to an earlier hand, so whatever reads it for display
    // is guarded by `values`.
    const bool differs = values && FAdvised && *FAdvised != FValues.best;
    static const TText moves[odds::kMoves] = {TText::OddsMoveStand, TText::OddsMoveHit, TText::OddsMoveDouble,
                                                  TText::OddsMoveSplit, TText::OddsMoveSurrender};
    int row = 0; // the moves offered stand one under the other, without gaps
    for (int m = 0; m < odds::kMoves; ++m) {
        const bool shown = values && FValues.allowed[m];
        MoveName[m].Visible = MoveValue[m].Visible = MoveMark[m].Visible = shown;
        // Only a shown row takes the next place. With Stand, Hit and Split offered but not Double,
        // Split moves up to 32 + 20 * 2 = 72, where the hidden Double row also lies.
        MoveName[m].Top = MoveValue[m].Top = MoveMark[m].Top = 32 + 20 * (shown ? row++ : m);
        MoveName[m].Caption = say(moves[m]);
        MoveValue[m].Caption = shown ? OddsPercent(FValues.value[m]) : "";
        // The advised move gets a mark of its own only when it differs from the best and is among
        // the moves shown; otherwise the best row alone is marked.
        if (shown && m == FValues.best)
            MoveMark[m].Caption = say(differs ? TText::OddsBestNotAdvised : TText::OddsBest);
        else if (shown && differs && m == *FAdvised)
            MoveMark[m].Caption = say(TText::OddsAdvised);
        else
            MoveMark[m].Caption = "";
    }
    SplitNote.Visible = values && FValues.allowed[odds::kSplit];
    SplitNote.Caption = SplitNoteText(FValues, table.FLang);
}

void THandPanel::ShowDealer(const TMainForm &table, const odds::Rules &rules) {
    const auto say = [&table](TText text) { return Say(text, table.FLang); };
    // The chances are worked out from the up card alone, so they are asked for only while it is
    // the dealer's single counted card. They do not depend on the chosen hand and can show even
    // when the move rows do not.
    const odds::DealerOdds d =
        FUp && FDealerCards == 1 ? odds::DealerOutcomes(ShoeOf(table), FUp, rules) : odds::DealerOdds{};
    // The heading stands only over its chances.
    DealerLine.Visible = d.ok;
    DealerLine.Caption = d.ok ? std::string(say(TText::OddsDealer)) + " " + CardName(FUp) + ":" : "";
    for (int o = 0; o < odds::kOutcomes; ++o) {
        std::string name;
        // Outcomes up to kDealer21 are totals counted from 17, so index 3 reads 20; a blackjack is
        // listed apart from an ordinary 21.
        if (o <= odds::kDealer21)
            name = std::to_string(17 + o);
        else
            name = say(o == odds::kDealerBlackjack ? TText::OddsBlackjack : TText::OddsDealerBust);
        Outcome[o].Visible = d.ok;
        Outcome[o].Caption = d.ok ? name + " " + ChancePercent(d.chance[static_cast<size_t>(o)]) : "";
    }
    // Insurance is offered only against an ace, which has the value 1 here. A value of exactly
    // zero counts as not worth taking.
    Insurance.Visible = d.ok && FUp == 1;
    Insurance.Caption = Insurance.Visible ? std::string(say(TText::OddsInsurance)) + " " +
                                                OddsPercent(d.insurance) + ": " +
                                                say(d.insurance > 0 ? TText::OddsWorth : TText::OddsNotWorth)
                                          : "";
}
