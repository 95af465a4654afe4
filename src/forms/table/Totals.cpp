// SPDX-License-Identifier: GPL-3.0-or-later
// Hand totals on the total lines, the end of a deal and its settlement.
#include "HandRules.h"
#include "MainForm.h"
#include "state/TableModel.h"
#include "text/Texts.h"

#include <string>

namespace {

constexpr const char *kMade21 = "-=21=-";
constexpr const char *kBlackJack = "BlackJack";

std::string SoftText(int hard) {
    return std::to_string(hard) + "/" + std::to_string(hard + 10);
}

std::string BustText(const TMainForm &f, int total) {
    return std::string(Say(TText::Bust, f.FLang)) + std::to_string(total);
}

// A finished hand: it is played no more, and the box takes no more cards until another of its hands
// is selected.
void CloseHand(TMainForm &f, int box, int hand) {
    f.SetHandOpen(box, hand, false);
    f.SetTakes(box, false);
    f.FAddItems[box]->Enabled = false;
}

void FinishRow(TLabel &line, const std::string &text) {
    line.Font.Color = clRed;
    line.Caption = text;
}

void EvaluateBoxHand(TMainForm &f) {
    const int box = f.FCurBox, hand = f.FCurHand;
    int *row = f.FHands[box][hand];
    TLabel &line = *f.FScopeLabels[box];
    const bool split = f.FHands[box][2][1] != cdEmpty;

    if (hand::IsBlackJack(row[1], row[2])) {
        FinishRow(line, split ? kMade21 : kBlackJack);
        row[0] = 21;
        CloseHand(f, box, hand);
        return;
    }

    // The checks run at every slot on the running sum, so a hand that reached 21 or passed it at
    // some card stays closed, while the text and the total end up describing the whole hand.
    int sum = 0, aces = 0;
    for (int s = 1; s <= kSlots; ++s) {
        if (row[s] == cdJoker && row[2] != cdEmpty) {
            FinishRow(line, kMade21);
            row[0] = 21;
            CloseHand(f, box, hand);
            break;
        }
        sum += hand::CardValue(row[s]);
        if (row[s] == cdAce) ++aces;
        row[0] = sum;
        if (sum >= 22) {
            FinishRow(line, BustText(f, sum));
            CloseHand(f, box, hand);
        } else if (sum == 21 || (sum == 11 && aces >= 1)) {
            FinishRow(line, kMade21);
            row[0] = 21;
            CloseHand(f, box, hand);
        } else if (aces >= 1 && sum + 10 <= 21) {
            row[0] = sum + 10;
            line.Caption = SoftText(sum);
        } else if (sum != 0) {
            line.Caption = std::to_string(sum);
        }
    }
    // A split ace takes one card and no more, unless the table lets another ace be split again.
    if (hand::SplitAceDone(f, box, hand)) CloseHand(f, box, hand);
}

void CloseDealer(TMainForm &f) {
    f.SetTakes(0, false);
    f.FAddItems[0]->Enabled = false;
}

void EvaluateDealerRow(TMainForm &f) {
    int *row = f.FDealer;
    TLabel &line = f.ScopeD;

    if (hand::IsBlackJack(row[1], row[2])) {
        FinishRow(line, kBlackJack);
        CloseDealer(f);
        row[0] = 0; // a dealer blackjack is stored as 0
        return;
    }

    int sum = 0, aces = 0;
    for (int s = 1; s <= kSlots; ++s) {
        sum += hand::CardValue(row[s]);
        if (row[s] == cdAce) ++aces;
    }
    row[0] = sum;
    if (sum >= 22) {
        CloseDealer(f);
        FinishRow(line, BustText(f, sum));
    } else if (sum == 21 || (sum == 11 && aces >= 1)) {
        CloseDealer(f);
        FinishRow(line, kMade21);
        row[0] = 21;
    } else if (aces >= 1 && sum + 10 <= 21) {
        row[0] = sum + 10;
        line.Caption = SoftText(sum);
    } else if (sum != 0) {
        line.Caption = std::to_string(sum);
    }
}

} // namespace

void TMainForm::EvaluateHands() {
    if (FLastCard == cdNone) return;
    // A joker given to the dealer neither changes the dealer's total nor ends the deal.
    if (FLastCard == cdJoker && FCurBox == 0) return;

    if (FCurBox == 0)
        EvaluateDealerRow(*this);
    else
        EvaluateBoxHand(*this);

    // A dealer total of 0 means a blackjack only once the dealer holds a card that counts: two
    // jokers open the boxes while the total is still 0, and that is no reason to end the deal.
    // Running this after every evaluation rewrites the results, e.g. when another hand is selected.
    if (DealFinished()) {
        for (int b = 1; b <= kBoxes; ++b) {
            SetTakes(b, false);
            SetSplitOffer(b, false);
        }
        ShowPrompt(TText::NextDealPrompt);
        SetTakes(0, false);
        SettleHands();
    } else {
        ClearHandResults(); // the deal goes on (an edit may have reopened it)
    }

    if (FCurBox != 0 && FHands[FCurBox][2][1] != cdEmpty) {
        bool anyOpen = false;
        for (int h = 1; h <= kHands; ++h)
            anyOpen = anyOpen || table::HandOpen(*this, FCurBox, h);
        if (!anyOpen) SetTakes(FCurBox, false);
    }
}

bool TMainForm::DealFinished() const {
    const int dealerCards = hand::DealerCountableCards(FDealer);
    if (dealerCards == 0) return false;
    if (hand::DealerStands(FDealer, FTableRules.HitSoft17)) return true;

    // Is any hand left for the dealer to play against? A box in play that holds no card yet is
    // still to be dealt.
    bool anyHand = false, natural = false;
    for (int b = 1; b <= kBoxes; ++b) {
        if (FHands[b][1][1] == cdEmpty) {
            if (BoxInPlay && BoxInPlay(b)) return false;
            continue;
        }
        anyHand = true;
        if (hand::IsNatural(*this, b)) {
            natural = true;
            continue;
        }
        for (int h = 1; h <= kHands; ++h)
            if (FHands[b][h][1] != cdEmpty && FHands[b][h][0] < 22) return false;
    }
    if (!anyHand) return false;
    // Every hand is bust or a natural. The hole card is turned at the end of every deal; without
    // one, the dealer's second card is dealt only to see whether a natural meets a blackjack.
    const int upCard = hand::DealerUpCard(FDealer);
    const bool mayHaveBlackJack = upCard == cdAce || IsTenValued(upCard);
    const int shown = FTableRules.HoleCard || (natural && mayHaveBlackJack) ? 2 : 1;
    return dealerCards >= shown;
}

// The result of one hand against the dealer's stored total (0 for a blackjack). Only a natural,
// the first two cards of a box that was not split, stands level with a dealer blackjack, and it
// beats every other dealer 21.
TText TMainForm::HandResultOf(int box, int handNo) const {
    const int dealer = FDealer[0];
    const int *judged = FHands[box][handNo];
    const int total = judged[0];
    const bool split = FHands[box][2][1] != cdEmpty;
    const bool natural = !split && hand::IsBlackJack(judged[1], judged[2]) && judged[3] == cdEmpty;
    if (dealer >= 22) return total <= 21 ? TText::YouWin : TText::YouLose;
    if (total >= 22) return TText::YouLose;
    if (dealer == 0 && total == 21 && judged[3] == cdEmpty && !split)
        return TText::Tie; // a natural, or a joker's two-card 21, stands level with a dealer blackjack
    if (dealer == 0 && total != 0) return TText::YouLose;
    if (total == 0) return TText::YouWin; // a hand holding only a joker
    if (natural) return TText::YouWin;
    if (total < dealer) return TText::YouLose;
    return total == dealer ? TText::Tie : TText::YouWin;
}

void TMainForm::ClearHandResults() {
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h) {
            HandResult[b][h].Caption.clear();
        }
}

void TMainForm::SettleHands() {
    for (int b = 1; b <= kBoxes; ++b) {
        const int selected = SelectedHand(b); // the hand the box's one result line reports
        if (FHands[b][selected][1] != cdEmpty)
            FStepLabels[b]->Caption = Say(HandResultOf(b, selected), FLang);
        // Each hand of a split box also shows its own result beside its row.
        const bool split = FHands[b][2][1] != cdEmpty;
        for (int h = 1; h <= kHands; ++h) {
            TLabel &mark = HandResult[b][h];
            if (!split || FHands[b][h][1] == cdEmpty) {
                mark.Caption.clear();
                continue;
            }
            const TText result = HandResultOf(b, h);
            mark.Caption = result == TText::YouWin ? "+" : result == TText::YouLose ? "-" : "=";
            mark.Font.Color = result == TText::YouLose ? clRed : Font.Color;
        }
    }
}
