// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "state/TableModel.h"
#include "text/Texts.h"

#include <algorithm>

void TMainForm::Add1Click(TObject *Sender) {
    int box = kBoxes;
    if (Sender == &AddD || Sender == FAddItems[0]) box = 0;
    for (int b = 1; b < kBoxes; ++b)
        if (Sender == FAddButtons[b] || Sender == FAddItems[b]) box = b;

    BeginEntry(box);
    Host.ShowModal(*AddForm1);
    FinishEntry();
}

void TMainForm::BeginEntry(int box) {
    FCurBox = box;
    FLastCard = cdNone;
    if (FCurBox == 0) return;
    if (FHands[FCurBox][2][1] == cdEmpty) {
        FCurHand = 1;
        return;
    }
    // A split box takes the card on the hand checked in it, whatever hand number an edit or another
    // box left current since; with none of its hands checked (another box's split took the check),
    // on its first hand still open.
    if (FChosenBox == FCurBox && FChosenHand >= 1) {
        FCurHand = FChosenHand;
        return;
    }
    for (int h = kHands; h >= 1; --h)
        if (FHands[FCurBox][h][1] != cdEmpty && table::HandOpen(*this, FCurBox, h)) FCurHand = h;
    if (FHands[FCurBox][FCurHand][1] == cdEmpty) FCurHand = 1;
}

void TMainForm::FinishEntry() {
    if (FLastCard == cdNone) return;

    Edit1.Enabled = true;
    if (FCurBox != 0) FEditItems[FCurBox]->Enabled = true;

    // Up to two jokers given to the dealer before the up card are passed over.
    const bool upCard = FCurBox == 0 && ((FDealer[1] == cdEmpty && FLastCard != cdJoker) ||
                                         (FDealer[1] == cdJoker && FDealer[2] == cdEmpty) ||
                                         (FDealer[1] == cdJoker && FDealer[2] == cdJoker && FDealer[3] == cdEmpty));
    if (upCard) {
        for (int b = 1; b <= kBoxes; ++b) {
            SetTakes(b, true);
            FAddItems[b]->Enabled = true;
        }
        SetTakes(0, false);
        FAddItems[0]->Enabled = false;
        ShowPrompt(TText::AddBoxCards);
    } else if (FCurBox != 0) {
        ShowPrompt(TText::AddDealerCards);
        SetTakes(0, true);
        FAddItems[0]->Enabled = true;
    }

    table::TakeCard(*this, FLastCard);
    PlaceCard();
    ShowShoeStats();
    EvaluateHands();
    AdviseHand();
}

void TMainForm::PlaceCard() {
    if (FLastCard == cdNone) return;

    int *row = FCurBox == 0 ? FDealer : FHands[FCurBox][FCurHand];
    TImage *const *images = FCurBox == 0 ? FDealerImages : FImages[FCurBox][FCurHand];
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (row[slot] != cdEmpty) continue;
        // The card is stored before its picture is read, so a missing picture file costs the
        // picture only: the table, the shoe and the count stay in step.
        row[slot] = FLastCard;
        try {
            images[slot]->LoadFromFile(Host, CardPictureFile(FLastCard));
        } catch (const EFOpenError &e) {
            Host.ShowError(e.what());
        }
        break;
    }

    LayOutCards();
    UpdateSplitButton();
}

namespace {

int CardsIn(const int *row) {
    int last = 0;
    for (int s = 1; s <= kSlots; ++s)
        if (row[s] != cdEmpty) last = s;
    return last;
}

} // namespace

int CardOffset(int slot, int cards, int step) {
    const int room = step * (kKeptSlots - 1);
    const int shown = std::max(cards, kKeptSlots); // empty slots past the cards lie on the last one
    return room * (std::min(slot, shown) - 1) / (shown - 1);
}

void TMainForm::LayOutCards() {
    const int dealerCards = CardsIn(FDealer);
    for (int s = 1; s <= kSlots; ++s)
        FDealerImages[s]->SetBounds(248 + CardOffset(s, dealerCards, 8), 40, 33, 49);
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h) {
            const int cards = CardsIn(FHands[b][h]);
            for (int s = 1; s <= kSlots; ++s)
                FImages[b][h][s]->SetBounds(BoxLeft(b) + CardOffset(s, cards, 8), kRowTop[h], 33, 49);
        }
}

void TMainForm::ShowLongRows() {
    auto show = [this](TImage &image, int code) {
        if (code == cdEmpty) {
            image.Clear();
            return;
        }
        if (image.PictureFile() == CardPictureFile(code)) return;
        try {
            image.LoadFromFile(Host, CardPictureFile(code));
        } catch (const EFOpenError &) {
            // The card's own entry told of the missing picture; a plain face stands in.
        }
    };
    for (int s = kKeptSlots + 1; s <= kSlots; ++s) {
        show(*FDealerImages[s], FDealer[s]);
        for (int b = 1; b <= kBoxes; ++b)
            for (int h = 1; h <= kHands; ++h)
                show(*FImages[b][h][s], FHands[b][h][s]);
    }
    LayOutCards();
}
