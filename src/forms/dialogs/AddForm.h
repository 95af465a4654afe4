// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card picker: one picture per rank; a click hands the rank's code back in FLastCard.
#include "table/MainForm.h"

class TAddForm1 : public TForm {
  public:
    explicit TAddForm1(TMainForm &mainForm);
    TMainForm &MainForm;

    TImage Image[15]; // Image1 .. Image14

    void FormShow() override;
    void Image1Click(TObject *Sender);
    void Image2Click(TObject *Sender);
    void Image3Click(TObject *Sender);
    void Image4Click(TObject *Sender);
    void Image5Click(TObject *Sender);
    void Image6Click(TObject *Sender);
    void Image7Click(TObject *Sender);
    void Image8Click(TObject *Sender);
    void Image9Click(TObject *Sender);
    void Image10Click(TObject *Sender);
    void Image11Click(TObject *Sender);
    void Image12Click(TObject *Sender);
    void Image13Click(TObject *Sender);
    void Image14Click(TObject *Sender);

    // The picture that stands for a card code (the joker included).
    TImage &ImageFor(int code);
    // What a click on the card's picture does, without the dialog: the rank is refused with its
    // message when none is left, else the card is handed back in FLastCard. False when refused
    // (or for a joker while the shoe holds none).
    bool Accept(int code);

  private:
    void Pick(int index);
};
