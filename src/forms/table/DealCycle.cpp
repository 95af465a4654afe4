// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "state/TableModel.h"
#include "text/Texts.h"

// Runs the table between cards: prompts, the end of a deal, a new shoe and the repaint. A new
// prompt starts the flash, which TimerTimer carries on and stops. FreshShoe goes through
// NextClick, so a deal in progress is closed before the shoe is refilled. ShowTable sets the
// controls from the table's state and changes none of that state.
void TMainForm::PromptShown() {
    Prompt.Caption = PromptText();
    FlashPrompt();
}

void TMainForm::FlashPrompt() {
    Prompt.Font.Color = clRed;
    Timer.Enabled = true;
}

void TMainForm::TimerTimer(TObject *) {
    const bool redTable = Color == clRed;
    const TColor alert = redTable ? clYellow : clRed;
    if (!FFlashPrompt) {
        Timer.Enabled = false;
        Prompt.Font.Color = redTable ? clYellow : Font.Color;
        return;
    }
    // From a count of 0 on a table that is not red, the prompt starts red, odd ticks turn it plain
    // and even ones red; tick 9 leaves it plain and tick 10 stops the timer.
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
    EndDeal();
    ShowTable();
    if (OnDealEnded) OnDealEnded();
}

void TMainForm::NewShuffleClick(TObject *Sender) {
    if (FCardsSeen == 0 && (Sender == &NewShuffle || Sender == &N4)) return;
    FreshShoe(Sender, FDecks);
}

bool TMainForm::FreshShoe(TObject *Sender, int decks) {
    if (!Host.AskYesNo(Say(TText::AskResetCounts, FLang), Say(TText::NewShuffleCaption, FLang), TAskIcon::Question, TAskKind::Discards))
        return false;
    FDecks = decks;
    // NextClick asks about a lone dealer card only for its own button and menu item, so a new shoe
    // asks one question. Without an up card it returns at once, and only the refill follows.
    NextClick(Sender);
    ResetShoe();
    return true;
}

void TMainForm::ShowTable() {
    ShowCards();
    ShowLines();
    AddD.Enabled = FTakes[0];
    for (int b = 1; b <= kBoxes; ++b) {
        FAddButtons[b]->Enabled = FTakes[b];
        FSplitButtons[b]->Enabled = FSplitOffers[b];
        for (int h = 1; h <= kHands; ++h) {
            FHandRadios[b][h]->Visible = table::HandOpen(*this, b, h);
            // All twenty hand marks are one group: one of them shows the choice.
            FHandRadios[b][h]->RestoreChecked(b == FChosenBox && h == FChosenHand);
        }
    }
    for (int place = 0; place <= kBoxes; ++place)
        FAddItems[place]->Enabled = FAddOn[place];
    // Place 0 switches the whole Edit1 submenu, so the loop below starts at box 1.
    Edit1.Enabled = FEditOn[0];
    for (int b = 1; b <= kBoxes; ++b)
        FEditItems[b]->Enabled = FEditOn[b];
    Prompt.Caption = PromptText();
    ShowShoeGrid();
    ShowCountValues();
    if (OnTableShown) OnTableShown();
}
