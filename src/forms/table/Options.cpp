// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "files/OptionsFormat.h"

// The options a first start has: those of an options file that names none.
void TMainForm::SetDefaultOptions() {
    const TOptionsRecord defaults;
    FDecks = defaults.Decks;
    FSurrender = defaults.Surrender;
    FSurrenderAce = defaults.SurrenderAce;
    FLang = defaults.Lang;
    FJoker = defaults.Joker;
    FDoubleAny = defaults.DoubleAny;
    FFlashPrompt = defaults.FlashPrompt;
}
