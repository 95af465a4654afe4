// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two table colours reach more than the main window itself: the cards-left grid and the
// counter panel carry fonts and colours of their own that must follow.
#include "platform/Colors.h"

class TMainForm;

void ApplyTableBackground(TMainForm &form, TColor color);
void ApplyTableTextColor(TMainForm &form, TColor color);
