// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The views of the options dialog, the about box and the edit window, and their registration with
// the host. The edit window's pictures already report the left click, the right click (the pop-up
// trigger) and the double click; its view hands it the keys.
#include "FormDialog.h"
#include "dialogs/AboutForm.h"
#include "app/App.h"
#include "dialogs/EditForm.h"
#include "dialogs/OptionsForm.h"

class OptionsFormView : public FormDialog {
  public:
    OptionsFormView(TOptionsForm &form, QtHost &host, QWidget *parent);
    void Render() override;
};

class AboutFormView : public FormDialog {
  public:
    AboutFormView(TAboutForm &form, QtHost &host, QWidget *parent);
    void Render() override;
};

class EditFormView : public FormDialog {
  public:
    EditFormView(TEditForm &form, QtHost &host, QWidget *parent) : FormDialog(form, host, parent), FEdit(form) {}

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    TEditForm &FEdit;
};

// Makes the colour grid and the up-down known to the form views and gives the options dialog and
// the about box their views. Call before any of these windows is first shown.
void RegisterDialogViews(QtHost &host, TBlackJackApp &app);
