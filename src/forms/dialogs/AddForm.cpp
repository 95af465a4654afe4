// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddForm.h"
#include "table/TableKeys.h"
#include "text/Texts.h"

#include <string_view>

namespace {

struct PickerCard {
    int left, top;
    int code;
    TText refusal; // shown when the rank has run out; the joker has none
};

// Indexed by the picture's number.
constexpr PickerCard kCards[15] = {
    {0, 0, 0, TText::Count},
    {80, 8, cdAce, TText::NoAces},
    {8, 104, cdKing, TText::NoKings},
    {80, 104, cdQueen, TText::NoQueens},
    {152, 104, cdJack, TText::NoJacks},
    {224, 104, cdTen, TText::NoTens},
    {8, 200, 9, TText::NoNines},
    {80, 200, 8, TText::NoEights},
    {152, 200, 7, TText::NoSevens},
    {224, 200, 6, TText::NoSixes},
    {8, 296, 5, TText::NoFives},
    {80, 296, 4, TText::NoFours},
    {152, 296, 3, TText::NoThrees},
    {224, 296, 2, TText::NoTwos},
    {152, 8, cdJoker, TText::Count},
};

} // namespace

TAddForm1::TAddForm1(TMainForm &mainForm) : TForm("AddForm1"), MainForm(mainForm) {
    ClientWidth = 295;
    ClientHeight = 389;
    ParentColor = false;
    ParentFont = false;
    Font.Size = 13;
    void (TAddForm1::*handlers[15])(TObject *) = {
        nullptr,
        &TAddForm1::Image1Click,
        &TAddForm1::Image2Click,
        &TAddForm1::Image3Click,
        &TAddForm1::Image4Click,
        &TAddForm1::Image5Click,
        &TAddForm1::Image6Click,
        &TAddForm1::Image7Click,
        &TAddForm1::Image8Click,
        &TAddForm1::Image9Click,
        &TAddForm1::Image10Click,
        &TAddForm1::Image11Click,
        &TAddForm1::Image12Click,
        &TAddForm1::Image13Click,
        &TAddForm1::Image14Click,
    };
    for (int i = 1; i <= 14; ++i) {
        TImage &image = Image[i];
        image.Name = "Image" + std::to_string(i);
        Place(image, this, kCards[i].left, kCards[i].top, 64, 88);
        image.Cursor = TCursor::HandPoint;
        image.OnClick = [this, handler = handlers[i]](TObject *s) { (this->*handler)(s); };
    }
    // Each card shows the keys that pick it here and at the table, taken from the keys themselves
    // so that the two never disagree: "A/1" for the ace, "T/0" for the ten, "*/X" for the joker.
    for (const char32_t key : std::u32string_view(U"A123456789T0JQK*X")) {
        const int code = CardCodeForKey(key);
        if (code == 0) continue;
        std::string &badge = ImageFor(code).Badge;
        badge += (badge.empty() ? "" : "/") + std::string(1, static_cast<char>(key));
    }
}

TImage &TAddForm1::ImageFor(int code) {
    for (int i = 1; i <= 14; ++i)
        if (kCards[i].code == code) return Image[i];
    throw Exception("No picture for card code " + std::to_string(code));
}

void TAddForm1::FormShow() {
    // The caption says where the card goes: the dealer, a box, or the hand of a split box.
    const TMainForm &f = MainForm;
    Caption = std::string(Say(TText::AddCardCaption, f.FLang)) + ": ";
    if (f.FCurBox == 0) {
        Caption += Say(TText::PickerDealer, f.FLang);
    } else {
        Caption += std::string(Say(TText::PickerBox, f.FLang)) + " " + std::to_string(f.FCurBox);
        if (f.FHands[f.FCurBox][2][1] != cdEmpty)
            Caption += std::string(", ") + Say(TText::PickerHand, f.FLang) + " " + std::to_string(f.FCurHand);
    }
    Color = MainForm.Color;
    Font.Color = MainForm.Font.Color;
    Image[14].Visible = MainForm.FJoker;

    // Every picture is read afresh; a missing file leaves its rank drawn plain and is reported
    // once, and the cards can still be chosen.
    std::string missing;
    for (int i = 1; i <= 14; ++i) {
        try {
            Image[i].LoadFromFile(MainForm.Host, CardPictureFile(kCards[i].code));
        } catch (const EFOpenError &e) {
            missing += (missing.empty() ? "" : "\n") + std::string(e.what());
        }
    }
    if (!missing.empty()) MainForm.Host.ShowError(missing);
}

void TAddForm1::Pick(int index) {
    if (Accept(kCards[index].code)) Close();
}

bool TAddForm1::Accept(int code) {
    int index = 1;
    while (index < 15 && kCards[index].code != code)
        ++index;
    if (index == 15 || (code == cdJoker && !MainForm.FJoker)) return false;
    const PickerCard &card = kCards[index];
    const int tenRank = TenRankIndex(card.code);
    bool available = true;
    if (tenRank != 0)
        available = MainForm.FTenRanks[tenRank] != 0;
    else if (card.code != cdJoker)
        available = MainForm.FShoe[card.code] != 0;

    if (!available) {
        MainForm.Host.ShowMessage(Say(card.refusal, MainForm.FLang));
        return false;
    }
    MainForm.FLastCard = card.code;
    return true;
}

void TAddForm1::Image1Click(TObject *) {
    Pick(1);
}
void TAddForm1::Image2Click(TObject *) {
    Pick(2);
}
void TAddForm1::Image3Click(TObject *) {
    Pick(3);
}
void TAddForm1::Image4Click(TObject *) {
    Pick(4);
}
void TAddForm1::Image5Click(TObject *) {
    Pick(5);
}
void TAddForm1::Image6Click(TObject *) {
    Pick(6);
}
void TAddForm1::Image7Click(TObject *) {
    Pick(7);
}
void TAddForm1::Image8Click(TObject *) {
    Pick(8);
}
void TAddForm1::Image9Click(TObject *) {
    Pick(9);
}
void TAddForm1::Image10Click(TObject *) {
    Pick(10);
}
void TAddForm1::Image11Click(TObject *) {
    Pick(11);
}
void TAddForm1::Image12Click(TObject *) {
    Pick(12);
}
void TAddForm1::Image13Click(TObject *) {
    Pick(13);
}
void TAddForm1::Image14Click(TObject *) {
    Pick(14);
}
