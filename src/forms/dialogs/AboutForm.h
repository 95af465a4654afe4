// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: title, version, notice line and the two contact links, in the table's language
// and colours.
#include "table/MainForm.h"

class TAboutForm : public TForm {
  public:
    explicit TAboutForm(TMainForm &mainForm);
    TMainForm &MainForm;

    TImage Image1{"Image1"}; // emblem
    TLabel Label2{"Label2"}; // title
    TLabel Label3{"Label3"}; // version
    TLabel Label6{"Label6"}; // notice
    TLabel Label9{"Label9"}; // contact heading
    TLabel Label8{"Label8"}; // web link
    TLabel Label7{"Label7"}; // mail link
    TButton BitBtn1{"BitBtn1"};

    void FormShow() override;
    void BitBtn1Click(TObject *Sender);
    void Label7Click(TObject *Sender);
    void Label8Click(TObject *Sender);
    void Label7MouseEnter(TObject *Sender);
    void Label8MouseEnter(TObject *Sender);
    void Label7MouseLeave(TObject *Sender);
    void Label8MouseLeave(TObject *Sender);

  private:
    TColor HoverColor() const;
    TColor RestingColor() const;
};
