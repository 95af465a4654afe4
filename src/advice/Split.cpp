// Splitting a pair into new hands of the same box, and choosing the hand being played.
#include "HandRules.h"
#include "core/MainForm.h"

void TMainForm::UpdateSplitButton() {
    if (FCurBox == 0) return;
    const int *row = FHands[FCurBox][FCurHand];
    if (row[1] == cdEmpty) return;
    // A third card leaves the button as it was; Split1Click refuses a hand it cannot split.
    FSplitButtons[FCurBox]->Enabled = hand::IsSplitPair(row[1], row[2]);
}

void TMainForm::Split1Click(TObject *Sender) {
    int box = kBoxes;
    for (int b = 1; b < kBoxes; ++b)
        if (Sender == FSplitButtons[b]) box = b;

    if (FCurHand == kHands) return;
    int fresh = 0; // the new hand: they are always taken in the order 2, 3, 4
    for (int h = 2; h <= kHands && fresh == 0; ++h)
        if (FHands[box][h][1] == cdEmpty) fresh = h;
    if (fresh == 0) return;
    // The button may still be lit for a pair that was hit, or for a hand number that another box
    // made current; with no two-card pair there is no card to move.
    if (!hand::CanSplit(FHands[box][FCurHand])) return;

    FCurBox = box;
    const int split = FCurHand;
    FImages[box][split][2]->Clear();
    FHandRadios[box][split]->Visible = true;
    FHandRadios[box][fresh]->Visible = true;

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

    FHandRadios[box][split]->SetChecked(true); // runs Radio13Click when it was not checked yet
    FSplitButtons[box]->Enabled = false;
    AdviseHand();
    EvaluateHands();
}

void TMainForm::Radio13Click(TObject *Sender) {
    int box = kBoxes, handNo = kHands;
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h)
            if (Sender == FHandRadios[b][h]) {
                box = b;
                handNo = h;
            }

    FCurHand = handNo;
    FCurBox = box;
    UpdateSplitButton();
    FAddButtons[FCurBox]->Enabled = true;
    FScopeLabels[FCurBox]->Font.Color = clNavy;
    FStepLabels[FCurBox]->Caption.clear();
    AdviseHand();
    EvaluateHands();
}
