// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/DealTexts.h"
#include "text/LangTables.h"
#include "MainForm.h"

void TMainForm::ApplyLanguage() {
    if (FLang == 0) {
        Rus.Checked = true;
        Eng.Checked = false;
    } else if (FLang == 1) {
        Rus.Checked = false;
        Eng.Checked = true;
    }

    N4.Caption = Text(LangText, ltNewGame);
    N13.Caption = Text(LangText, ltNextDeal);
    N17.Caption = Text(LangText, ltAddCardMenu);
    N18.Caption = Dealer1.Caption = Text(LangText, ltDealerItem);
    for (int b = 1; b <= kBoxes; ++b)
        FAddItems[b]->Caption = FEditItems[b]->Caption = Text(LangText, ltBox1Item + b - 1);
    N22.Caption = N3.Caption = Text(LangText, ltExit);
    N9.Caption = Text(LangText, ltOptions);
    N10.Caption = Text(LangText, ltPreferences);
    N15.Caption = Text(LangText, ltSave);
    N16.Caption = Text(LangText, ltLoad);
    N2.Caption = N5.Caption = Text(LangText, ltHelp);
    N7.Caption = Text(LangText, ltAbout);
    N1.Caption = Text(LangText, ltGame);
    Edit1.Caption = Text(LangText, ltEditCards);
    N24.Caption = Text(LangText, ltExactOdds);
    UndoItem.Caption = DealText(TDealText::UndoItem, FLang);
    RedoItem.Caption = DealText(TDealText::RedoItem, FLang);
    DealingOrderItem.Caption = DealText(TDealText::DealingOrder, FLang);
    InPlayMenu.Caption = DealText(TDealText::BoxesInPlayMenu, FLang);
    for (int b = 1; b <= kBoxes; ++b) InPlayItems[b].Caption = Text(LangText, ltBox1Item + b - 1);

    Label5.Caption = Text(LangText, ltDealer);
    GroupBox3.Caption = Text(LangText, ltPromptFrame);
    Next.Caption = Text(LangText, ltNextDeal);
    NewShuffle.Caption = Text(LangText, ltNewGame);
    AddD.Caption = Text(LangText, ltAddCard);
    GroupBox1.Caption = Text(LangText, ltShoe);
    GroupBox4.Caption = Text(LangText, ltCounter);
    Label3.Caption = Text(LangText, ltMainCount);
    Label13.Caption = Text(LangText, ltTrueCount);

    Rus.Caption = Text(LangText, ltRussian);
    for (int b = 1; b <= kBoxes; ++b) FAddButtons[b]->Caption = Text(LangText, ltAddCard);

    if (FLang != 0) {
        SG.Cells(1, 0) = " Shoe";
        SG.Cells(2, 0) = " Exit";
    } else {
        SG.Cells(1, 0) = "Колода";
        SG.Cells(2, 0) = " Вышло";
    }
    if (OnLanguageChanged) OnLanguageChanged();
}

void TMainForm::EngClick(TObject *Sender) {
    FLang = Sender == &Eng ? 1 : 0;
    ApplyLanguage();
}
