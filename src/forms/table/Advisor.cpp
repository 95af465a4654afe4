// SPDX-License-Identifier: GPL-3.0-or-later
// The advisor's words.
#include "MainForm.h"
#include "text/Texts.h"

// Turns an advice value into words for the player: the one-argument form passes the table's
// current language to the other, which maps each value to a text, None giving an empty string.
const char *TMainForm::AdviceText(TAdvice advice) const {
    return AdviceText(advice, FLang);
}

const char *TMainForm::AdviceText(TAdvice advice, int lang) {
    switch (advice) {
    case TAdvice::None: return "";
    case TAdvice::Stand: return Say(TText::AdviceStand, lang);
    case TAdvice::Hit: return Say(TText::TakeCard, lang);
    case TAdvice::Double: return Say(TText::AdviceDouble, lang);
    case TAdvice::Split: return Say(TText::AdviceSplit, lang);
    case TAdvice::Surrender: return Say(TText::AdviceSurrender, lang);
    }
    // Reached only by a value outside the cases above.
    return "";
}

