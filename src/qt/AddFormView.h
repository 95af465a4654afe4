#pragma once
// The card picker: the generic form dialog plus a keyboard choice of the rank.
#include "FormDialog.h"
#include "ui/AddForm.h"

class AddFormView : public FormDialog {
  public:
    AddFormView(TAddForm1 &form, QtHost &host, QWidget *parent);

    // The card code a key stands for: A, K, Q, J, T or 0 (ten), 2..9, * or X (joker); 0 for none.
    static int CardCodeForKey(int key);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    TAddForm1 &FPicker;
};
