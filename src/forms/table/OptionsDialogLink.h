// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the options file needs from the options dialog, without the settings depending on the
// window classes: the reader shows the decks it read in the dialog's decks field, and Options >
// Save runs the dialog's save command. The application hands the dialog to the main window as this.
class TObject;

class IOptionsDialog {
  public:
    virtual ~IOptionsDialog() = default;
    virtual void ShowDecks(int decks) = 0;
    virtual void BitBtn3Click(TObject *Sender) = 0;
    // Whether the user's last visit changed the number of decks, which deals a fresh shoe.
    virtual bool DecksChanged() const = 0;
};
