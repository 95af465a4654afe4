// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card picker: the generic form dialog plus a keyboard choice of the rank (the table's card
// keys: A or 1, 2 to 9, T or 0, J, Q, K, * or X, by their place whatever the layout).
#include "FormDialog.h"
#include "dialogs/AddForm.h"

class AddFormView : public FormDialog {
  public:
    AddFormView(TAddForm1 &form, QtHost &host, QWidget *parent);

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    TAddForm1 &FPicker;
};
