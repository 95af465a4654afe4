// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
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

void TMainForm::FinishEntry() {
    if (FLastCard == cdNone) return;
    EnterCard();
    ShowTable();
}

// The card is stored before its picture is read, so a missing picture file costs the picture
// only: the table, the shoe and the count stay in step.
void TMainForm::CardPlaced(int box, int hand, int slot) {
    const int code = box == 0 ? FDealer[slot] : FHands[box][hand][slot];
    TImage &image = box == 0 ? *FDealerImages[slot] : *FImages[box][hand][slot];
    try {
        image.LoadFromFile(Host, CardPictureFile(code));
    } catch (const EFOpenError &e) {
        Host.ShowError(e.what());
    }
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

// Every slot shows its card's picture. A picture is read when its card first comes (and a missing
// one is told then); a slot whose card is the same keeps what it shows.
void TMainForm::ShowCards() {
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
    for (int s = 1; s <= kSlots; ++s) {
        show(*FDealerImages[s], FDealer[s]);
        for (int b = 1; b <= kBoxes; ++b)
            for (int h = 1; h <= kHands; ++h)
                show(*FImages[b][h][s], FHands[b][h][s]);
    }
    LayOutCards();
}
