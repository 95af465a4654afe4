// SPDX-License-Identifier: GPL-3.0-or-later
// The lines the table tells: each place's total, each box's advice or result, the results beside
// the hands of a split box.
#include "MainForm.h"
#include "text/Texts.h"

#include <string>

using table::TLine;
using table::TResult;
using table::Told;

// Turns the codes the table keeps for each place into captions and colours. The model evaluates
// the hands first, so the redraw that follows sees fresh values. Texts are built from stored codes
// each time, so the labels hold no state of their own.
void TMainForm::EvaluateHands() {
    TTableModel::EvaluateHands();
    ShowTable();
}

std::string TMainForm::LineText(int place) const {
    const int total = FLineTotals[place];
    switch (static_cast<TLine>(FLines[place])) {
    case TLine::Number: return std::to_string(total);
    // The second number counts an ace as 11: a total of 7 reads "7/17".
    case TLine::Soft: return std::to_string(total) + "/" + std::to_string(total + 10);
    case TLine::Made21: return Say(TText::Made21, FLang);
    case TLine::BlackJack: return Say(TText::BlackJack, FLang);
    case TLine::Bust: return std::string(Say(TText::Bust, FLineLangs[place])) + std::to_string(total);
    case TLine::Blank: break;
    }
    return {};
}

std::string TMainForm::ToldText(int box) const {
    const int told = FTold[box];
    const int lang = FToldLangs[box];
    // Results are tested before advice because a result's code would also pass the advice test; a
    // code below both gives an empty text.
    if (told >= Told::kResult) return Say(table::ResultText(static_cast<TResult>(told - Told::kResult)), lang);
    if (told >= Told::kAdvice) return AdviceText(static_cast<TAdvice>(told - Told::kAdvice), lang);
    return {};
}

void TMainForm::ShowLines() {
    for (int place = 0; place <= kBoxes; ++place) {
        // Place 0 is the dealer, whose label stands apart from the boxes' array.
        TLabel &line = place == 0 ? ScopeD : *FScopeLabels[place];
        line.Caption = LineText(place);
        line.Font.Color = FLineAlerts[place] ? clRed : clNavy;
    }
    for (int b = 1; b <= kBoxes; ++b) {
        FStepLabels[b]->Caption = ToldText(b);
        // A split box's result of each hand beside its row: "+" won, "-" lost (in red), "=" tied.
        for (int h = 1; h <= kHands; ++h) {
            TLabel &mark = HandResult[b][h];
            // Each hand has two bits, starting at bit 2 for hand 1: for hand 2, a value of 32
            // shifted right by 4 gives 2.
            const auto result = static_cast<TResult>(FHandMarks[b] >> 2 * h & 3);
            mark.Caption = result == TResult::Win    ? "+"
                           : result == TResult::Lose ? "-"
                           : result == TResult::Tie  ? "="
                                                     : "";
            mark.Font.Color = result == TResult::Lose ? clRed : Font.Color;
        }
    }
}
