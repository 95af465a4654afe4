// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The views of the options dialog and the about box, and their registration with the host. The
// edit window needs nothing beyond the plain form dialog: its pictures already report the left
// click, the right click (the pop-up trigger) and the double click.
#include "FormDialog.h"
#include "ui/AboutForm.h"
#include "ui/App.h"
#include "ui/OptionsForm.h"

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

// Makes the colour grid and the up-down known to the form views and gives the options dialog and
// the about box their views. Call before any of these windows is first shown.
void RegisterDialogViews(QtHost &host, TBlackJackApp &app);
