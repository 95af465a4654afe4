// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modal window showing a toolkit-free form: fixed client size, caption and colours from the
// form, one widget per control. It closes itself when its form asks to be closed.
#include "FormView.h"
#include "QtHost.h"

#include <QDialog>

class FormDialog : public QDialog, public IView {
  public:
    FormDialog(TForm &form, QtHost &host, QWidget *parent);
    TForm &Form() const { return FForm; }
    FormView &View() { return FView; }
    void Render() override;

  protected:
    // Return presses the form's default button, if it has one.
    void keyPressEvent(QKeyEvent *event) override;

  private:
    TForm &FForm;
    FormView FView;
    std::string FCaption;
    bool FCaptionSet = false;
    int FClientWidth = -1, FClientHeight = -1;
};
