#include "core/MainForm.h"

// Totals, settlement, the advisor and splitting arrive with hand play; card entry already calls
// them in their places.
void TMainForm::EvaluateHands() {}
void TMainForm::SettleHands() {}
void TMainForm::AdviseHand() {}
void TMainForm::UpdateSplitButton() {}
void TMainForm::Split1Click(TObject *) {}
void TMainForm::Radio13Click(TObject *) {}
