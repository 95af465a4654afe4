// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a pair into new hands of the same box, and choosing the hand being played.
#include "MainForm.h"

void TMainForm::Split1Click(TObject *Sender) {
    int box = kBoxes;
    for (int b = 1; b < kBoxes; ++b)
        if (Sender == FSplitButtons[b]) box = b;
    SplitBox(box);
    ShowTable();
}

void TMainForm::Radio13Click(TObject *Sender) {
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h)
            if (Sender == FHandRadios[b][h]) ChooseHand(b, h);
}

void TMainForm::ChooseHand(int box, int handNo) {
    TTableModel::ChooseHand(box, handNo);
    ShowTable();
}
