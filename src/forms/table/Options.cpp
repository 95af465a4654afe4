// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"

void TMainForm::SetDefaultOptions() {
    FDecks = 6;
    FSurrender = true;
    FSurrenderAce = false;
    FLang = 1;
    FJoker = true;
    FDoubleAny = false;
    FFlashPrompt = true;
}
