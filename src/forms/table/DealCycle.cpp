// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "state/TableModel.h"
#include "text/Texts.h"

void TMainForm::ShowPrompt(const std::string &text) {
    FPrompt = -1;
    Prompt.Caption = text;
    FlashPrompt();
}

void TMainForm::FlashPrompt() {
    Prompt.Font.Color = clRed;
    Timer.Enabled = true;
}

void TMainForm::ShowPrompt(TText text) {
    ShowPrompt(Say(text, FLang));
    FPrompt = static_cast<int>(text);
}

void TMainForm::SetTakes(int place, bool takes) {
    FTakes[place] = takes;
    (place == 0 ? AddD : *FAddButtons[place]).Enabled = takes;
}

void TMainForm::SetHandOpen(int box, int hand, bool open) {
    table::SetHandOpen(*this, box, hand, open);
    FHandRadios[box][hand]->Visible = open;
}

void TMainForm::SetSplitOffer(int box, bool offered) {
    FSplitOffers[box] = offered;
    FSplitButtons[box]->Enabled = offered;
}

void TMainForm::TimerTimer(TObject *) {
    const bool redTable = Color == clRed;
    const TColor alert = redTable ? clYellow : clRed;
    if (!FFlashPrompt) {
        Timer.Enabled = false;
        Prompt.Font.Color = redTable ? clYellow : Font.Color;
        return;
    }
    if (++FFlashTicks >= 10) {
        Timer.Enabled = false;
        FFlashTicks = 0;
        return;
    }
    if (Prompt.Font.Color == clRed || (redTable && Prompt.Font.Color == clYellow))
        Prompt.Font.Color = Font.Color;
    else
        Prompt.Font.Color = alert;
}

void TMainForm::NextClick(TObject *Sender) {
    if (FCardsSeen == 0 || FDealer[1] == cdEmpty) return;
    // A deal over at the up card (every box bust) leaves no dealer card unentered.
    if ((Sender == &Next || Sender == &N13) && FDealer[2] == cdEmpty && !DealFinished() &&
        !Host.AskYesNo(Say(TText::AskLoneDealerCard, FLang), Say(TText::NewDealCaption, FLang)))
        return;

    FCurHand = 1;
    Edit1.Enabled = false;
    for (int b = 1; b <= kBoxes; ++b) FEditItems[b]->Enabled = false;

    for (int s = 0; s <= kSlots; ++s) FDealer[s] = cdEmpty;
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h)
            for (int s = 0; s <= kSlots; ++s) FHands[b][h][s] = cdEmpty;

    for (int s = 1; s <= kSlots; ++s) FDealerImages[s]->Clear();
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h) {
            for (int s = 1; s <= kSlots; ++s) FImages[b][h][s]->Clear();
            SetHandOpen(b, h, false);
        }

    for (int b = 1; b <= kBoxes; ++b) {
        SetTakes(b, false);
        SetSplitOffer(b, false);
        FAddItems[b]->Enabled = false;
        FScopeLabels[b]->Caption.clear();
        FScopeLabels[b]->Font.Color = clNavy;
        FStepLabels[b]->Caption.clear();
    }
    ScopeD.Caption.clear();
    ScopeD.Font.Color = clNavy;
    LayOutCards();
    ClearHandResults();
    SetTakes(0, true);
    FAddItems[0]->Enabled = true;
    ShowPrompt(TText::AddUpCard);
    if (OnDealEnded) OnDealEnded();
}

void TMainForm::NewShuffleClick(TObject *Sender) {
    if (FCardsSeen == 0 && (Sender == &NewShuffle || Sender == &N4)) return;
    FreshShoe(Sender, FDecks);
}

bool TMainForm::FreshShoe(TObject *Sender, int decks) {
    if (!Host.AskYesNo(Say(TText::AskResetCounts, FLang), "New Shuffle", TAskIcon::Question, TAskKind::Discards))
        return false;
    FDecks = decks;
    NextClick(Sender);
    ResetShoe();
    return true;
}
