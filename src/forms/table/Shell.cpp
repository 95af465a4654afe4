// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's own commands: help, the about box and the preferences.
#include "OptionsDialogLink.h"
#include "MainForm.h"
#include "text/Texts.h"

namespace {

// Beside the program, where the build puts it; the desktop opens it with its default handler.
constexpr const char *kHelpFile = "help.html";

} // namespace

void TMainForm::N5Click(TObject *) {
    // The page's Russian part starts at its own anchor.
    if (Host.ShellOpen(std::string(kHelpFile) + (FLang == kRussian ? "#ru" : ""))) return;
    // Without a browser the user can still read the page, once he knows where it is.
    Host.ShowMessage(Say(TText::HelpNotOpened, FLang, {{"file", Host.ShellPlace(kHelpFile)}}));
}

void TMainForm::N7Click(TObject *) {
    Host.ShowModal(*AboutForm);
}

void TMainForm::N9Click(TObject *Sender) {
    const int decks = FDecks;
    Host.ShowModal(*OptionsForm);

    // The rules may have changed: every box is advised afresh under them.
    const int box = FCurBox;
    for (int b = 1; b <= kBoxes; ++b) {
        FCurBox = b;
        AdviseHand();
    }
    FCurBox = box;
    ShowTable();

    // Another number of decks is another shoe: the shoe in progress keeps its own unless the user
    // takes a fresh one, so its counts and its true count never mix two shoes.
    if (OptionsDialog && OptionsDialog->DecksChanged()) {
        const int chosen = FDecks;
        FDecks = decks;
        OptionsDialog->ShowDecks(FDecks);
        if (FreshShoe(Sender, chosen)) OptionsDialog->ShowDecks(FDecks);
    }
}
