// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "text/Texts.h"

namespace {

// The menu item of box 1..5.
TText BoxItem(int box) {
    // BoxItem counts on from Box1Item, so the box texts must stay together in TText: box 3 is
    // Box1Item + 2. The build stops if the first and last are not kBoxes - 1 apart.
    static_assert(static_cast<int>(TText::Box5Item) - static_cast<int>(TText::Box1Item) == kBoxes - 1);
    return static_cast<TText>(static_cast<int>(TText::Box1Item) + box - 1);
}

} // namespace

// Writes the captions anew in FLang and leaves the cards and counts alone. It goes through the
// pointer arrays, so BuildLayout and BuildMenu must have run before it.
void TMainForm::ApplyLanguage() {
    if (FLang == kRussian) {
        Rus.Checked = true;
        Eng.Checked = false;
    } else if (FLang == kEnglish) {
        Rus.Checked = false;
        Eng.Checked = true;
    }

    N4.Caption = Say(TText::NewGame, FLang);
    N13.Caption = Say(TText::NextDeal, FLang);
    N17.Caption = Say(TText::AddCardMenu, FLang);
    N18.Caption = Dealer1.Caption = Say(TText::DealerItem, FLang);
    for (int b = 1; b <= kBoxes; ++b)
        FAddItems[b]->Caption = FEditItems[b]->Caption = Say(BoxItem(b), FLang);
    N22.Caption = N3.Caption = Say(TText::Exit, FLang);
    N9.Caption = Say(TText::Options, FLang);
    N10.Caption = Say(TText::Preferences, FLang);
    N15.Caption = Say(TText::Save, FLang);
    N16.Caption = Say(TText::Load, FLang);
    N2.Caption = N5.Caption = Say(TText::Help, FLang);
    N7.Caption = Say(TText::About, FLang);
    N1.Caption = Say(TText::Game, FLang);
    Edit1.Caption = Say(TText::EditCards, FLang);
    N24.Caption = Say(TText::ExactOdds, FLang);
    UndoItem.Caption = ::Say(TText::UndoItem, FLang);
    RedoItem.Caption = ::Say(TText::RedoItem, FLang);
    DealingOrderItem.Caption = ::Say(TText::DealingOrder, FLang);
    InPlayMenu.Caption = ::Say(TText::BoxesInPlayMenu, FLang);
    PracticeItem.Caption = ::Say(TText::PracticeMenu, FLang);
    for (int b = 1; b <= kBoxes; ++b)
        InPlayItems[b].Caption = Say(BoxItem(b), FLang);

    Label5.Caption = Say(TText::Dealer, FLang);
    GroupBox3.Caption = Say(TText::PromptFrame, FLang);
    Next.Caption = Say(TText::NextDeal, FLang);
    NewShuffle.Caption = Say(TText::NewGame, FLang);
    AddD.Caption = Say(TText::AddCard, FLang);
    GroupBox1.Caption = Say(TText::Shoe, FLang);
    // The counter's captions depend on the chosen count as well as the language, so they are put
    // together there.
    ShowCountNames();

    Rus.Caption = Say(TText::Russian, FLang);
    for (int b = 1; b <= kBoxes; ++b)
        FAddButtons[b]->Caption = Say(TText::AddCard, FLang);

    // Row 0 is the heading; ShowShoeGrid fills column 1 from FShoe and column 2 from FOut.
    SG.Cells(1, 0) = Say(TText::ShoeLeftColumn, FLang);
    SG.Cells(2, 0) = Say(TText::ShoeOutColumn, FLang);
    // Called last, so a listener finds the new captions in place.
    if (OnLanguageChanged) OnLanguageChanged();
}

void TMainForm::EngClick(TObject *Sender) {
    // Both language items share this handler: a sender other than Eng means Russian.
    FLang = Sender == &Eng ? kEnglish : kRussian;
    ApplyLanguage();
}
