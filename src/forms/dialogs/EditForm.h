// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit window: the cards of one hand (or the dealer's row) as pictures, seven side by side and
// a longer row overlapped in the same room. A left click
// changes a card through the card picker, a right click gives it back to the shoe. From the keys:
// Left and Right move a frame along the cards, a card's key puts that card in the framed place,
// Delete gives the framed card back to the shoe (after the same question).
#include "table/TableKeys.h"
#include "table/MainForm.h"
#include "platform/MoreControls.h"

class TEditForm : public TForm {
  public:
    explicit TEditForm(TMainForm &mainForm);
    TMainForm &MainForm;

    TImage Image[kSlots + 1];         // Image1 .. Image20
    TPopupMenu PopupMenu[kSlots + 1]; // PopupMenu1 .. PopupMenu20, one per picture
    TImage *FSlotImages[kSlots + 1] = {};

    void FormShow() override;
    void FormClose() override;
    void Image1Click(TObject *Sender);
    void PopupMenu1Popup(TObject *Sender);
    void CloseGap(int slot);

    // The picker whose refusals a card key meets (the one the clicks open).
    void UsePicker(TAddForm1 &picker) { FPicker = &picker; }
    // True when the key is the window's.
    bool Press(const TTableKeys::TStroke &stroke);
    int Cursor() const { return FCursor; }
    TFrame CursorMark{"CursorMark"};

  private:
    void ChangeCard(int slot);
    void PlaceCursor();
    int SlotOf(TObject *Sender) const;
    int *EditedRow();
    TImage *const *MainWindowImages();
    void ShowCard(int slot);
    void ShowEmpty(int slot);

    TAddForm1 *FPicker = nullptr;
    int FCursor = 1;
};
