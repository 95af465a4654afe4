// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TableColors.h"
#include "MainForm.h"

// The grid's fixed cells have no colour of their own in our controls: the view paints them in the
// grid's colour, so setting the grid's colour recolours its heading row and label column too.
void ApplyTableBackground(TMainForm &form, TColor color) {
    form.Color = color;
    form.SG.Color = color;
}

void ApplyTableTextColor(TMainForm &form, TColor color) {
    form.FTextColor = static_cast<int>(color);
    form.Font.Color = color;
    form.GroupBox4.Font.Color = color;
    for (TLabel *sign : {&form.Label2, &form.Label1, &form.Label4, &form.Label6})
        sign->Font.Color = color;
    form.SG.Font.Color = color;
}
