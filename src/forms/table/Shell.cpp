// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's own commands: help, the about box and the preferences.
#include "OptionsDialogLink.h"
#include "MainForm.h"

namespace {

// Beside the program, where the build puts it; the desktop opens it with its default handler.
constexpr const char *kHelpFile = "help.html";

} // namespace

void TMainForm::N5Click(TObject *) {
    Host.ShellOpen(kHelpFile);
}

void TMainForm::N7Click(TObject *) {
    Host.ShowModal(*AboutForm);
}

void TMainForm::N9Click(TObject *Sender) {
    Host.ShowModal(*OptionsForm);

    // The rules may have changed: every box is advised afresh under them.
    const int box = FCurBox;
    for (int b = 1; b <= kBoxes; ++b) {
        FCurBox = b;
        AdviseHand();
    }
    FCurBox = box;

    if (OptionsDialog && OptionsDialog->DecksChanged()) NewShuffleClick(Sender);
}
