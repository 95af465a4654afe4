// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormDialog.h"

#include <QKeyEvent>

// Ties a form to a modal dialog: the constructor builds the widgets through FView, and Render
// copies size, caption and control state onto them. Return runs the default button through
// FView.Run, whose re-render then carries out a close the button asked for.
FormDialog::FormDialog(TForm &form, QtHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      FForm(form), FView(form, host, *this) {
    setObjectName(QString::fromStdString(form.Name));
    setModal(true);
}

void FormDialog::Render() {
    if (FForm.ClientWidth != FClientWidth || FForm.ClientHeight != FClientHeight) {
        FClientWidth = FForm.ClientWidth;
        FClientHeight = FForm.ClientHeight;
        setFixedSize(FClientWidth, FClientHeight);
    }
    if (!FCaptionSet || FForm.Caption != FCaption) {
        FCaptionSet = true;
        setWindowTitle(QString::fromStdString(FCaption = FForm.Caption));
    }
    FView.Render();
    // Done last, after the widgets are up to date. The isVisible test keeps a hidden dialog from
    // being accepted again while CloseRequested is still set.
    if (FForm.CloseRequested && isVisible()) accept();
}

void FormDialog::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (TControl *control : FForm.Controls)
            if (auto *button = dynamic_cast<TButton *>(control); button && button->Default) {
                FView.Run([button] { button->Click(); });
                return;
            }
    }
    QDialog::keyPressEvent(event);
}
