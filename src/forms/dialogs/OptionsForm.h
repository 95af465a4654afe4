// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog: the casino's rules and the table colours. Every control writes its option
// into the main window the moment it changes, so OK and Cancel only close.
#include "table/MainForm.h"
#include "platform/MoreControls.h"
#include "table/OptionsDialogLink.h"

class TOptionsForm : public TForm, public IOptionsDialog {
  public:
    explicit TOptionsForm(TMainForm &mainForm);
    TMainForm &MainForm;

    // Set by every change of the decks field since the dialog was last shown; the main window
    // offers a new shuffle when it is set after the dialog closes.
    bool FDecksChanged = false;
    bool DecksChanged() const override { return FDecksChanged; }

    TLabel Label1{"Label1"};
    TEdit EditShoe{"EditShoe"};
    TUpDown UpDown{"UpDown"};
    TCheckBox CheckBox2{"CheckBox2"}; // flashing prompt
    TCheckBox CheckBox1{"CheckBox1"}; // surrender
    TCheckBox CheckBox3{"CheckBox3"}; // surrender against an ace
    TCheckBox JokerCB{"JokerCB"};
    TGroupBox GroupBox2{"GroupBox2"}; // double
    TRadioButton RadioButton1{"RadioButton1"};
    TRadioButton RadioButton2{"RadioButton2"};
    TGroupBox GroupBox1{"GroupBox1"}; // colours
    TColorGrid CColorGrid{"CColorGrid"};
    TButton BitBtn1{"BitBtn1"}; // OK
    TButton BitBtn3{"BitBtn3"}; // Save
    TButton BitBtn2{"BitBtn2"}; // Cancel

    void FormShow() override;
    void EditShoeChange(TObject *Sender);
    void CheckBox1Click(TObject *Sender);
    void CheckBox3Click(TObject *Sender);
    void JokerCBClick(TObject *Sender);
    void RadioButton1Click(TObject *Sender);
    void CheckBox2Click(TObject *Sender);
    void CColorGridChange(TObject *Sender);
    void BitBtn1Click(TObject *Sender);
    void BitBtn3Click(TObject *Sender) override;

    void ShowDecks(int decks) override;

  private:
    std::vector<TRadioButton *> FDoubleGroup;
};
