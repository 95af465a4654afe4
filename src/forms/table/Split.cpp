// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a pair into new hands of the same box, and choosing the hand being played.
#include "HandRules.h"
#include "MainForm.h"
#include "state/TableModel.h"

void TMainForm::UpdateSplitButton() {
    if (FCurBox == 0) return;
    const int *row = FHands[FCurBox][FCurHand];
    if (row[1] == cdEmpty) return;
    // Lit only while there is a two-card pair to split: a pair that was hit is no pair any more.
    SetSplitOffer(FCurBox, row[3] == cdEmpty && hand::IsSplitPair(row[1], row[2]));
}

int TMainForm::SelectedHand(int box) const {
    return table::ChosenHand(*this, box);
}

void TMainForm::Split1Click(TObject *Sender) {
    int box = kBoxes;
    for (int b = 1; b < kBoxes; ++b)
        if (Sender == FSplitButtons[b]) box = b;

    // The hand split is the box's own: hand 1 of an unsplit box, the selected hand of a split
    // one, whatever hand number another box left current.
    const int split = SelectedHand(box);
    if (split == kHands) return;
    int fresh = 0; // the new hand: they are always taken in the order 2, 3, 4
    for (int h = 2; h <= kHands && fresh == 0; ++h)
        if (FHands[box][h][1] == cdEmpty) fresh = h;
    if (fresh == 0) return;
    if (!hand::CanSplit(FHands[box][split])) return;

    FCurBox = box;
    FCurHand = split;
    FImages[box][split][2]->Clear();
    SetHandOpen(box, split, true);
    SetHandOpen(box, fresh, true);

    // The code moves before its picture is read, as in card entry: a missing picture file costs
    // the picture only and the hands stay whole.
    const int moved = FHands[box][split][2];
    FHands[box][fresh][1] = moved;
    FHands[box][split][2] = cdEmpty;
    try {
        FImages[box][fresh][1]->LoadFromFile(Host, CardPictureFile(moved));
    } catch (const EFOpenError &e) {
        Host.ShowError(e.what());
    }

    // The evaluation below recomputes it, unless the last pick was cancelled; then this half
    // stands for the one card left.
    FHands[box][split][0] /= 2;
    FStepLabels[box]->Caption.clear();
    FScopeLabels[box]->Caption.clear();

    LayOutCards();
    ChooseHand(box, split);
    SetSplitOffer(box, false);
    AdviseHand();
    EvaluateHands();
}

void TMainForm::Radio13Click(TObject *Sender) {
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h)
            if (Sender == FHandRadios[b][h]) ChooseHand(b, h);
}

void TMainForm::ChooseHand(int box, int handNo) {
    // All twenty hand marks are one group: one of them shows the choice.
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h)
            FHandRadios[b][h]->RestoreChecked(b == box && h == handNo);
    if (FChosenBox == box && FChosenHand == handNo) return;
    FChosenBox = box;
    FChosenHand = handNo;
    FCurHand = handNo;
    FCurBox = box;
    UpdateSplitButton();
    // The button and its menu item open together, so the keyboard reaches the selected hand too.
    SetTakes(FCurBox, true);
    FAddItems[FCurBox]->Enabled = true;
    FScopeLabels[FCurBox]->Font.Color = clNavy;
    FStepLabels[FCurBox]->Caption.clear();
    AdviseHand();
    EvaluateHands();
}
