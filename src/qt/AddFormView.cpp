// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddFormView.h"

#include "KeyInput.h"

#include <QKeyEvent>

AddFormView::AddFormView(TAddForm1 &form, QtHost &host, QWidget *parent)
    : FormDialog(form, host, parent), FPicker(form) {}

void AddFormView::keyPressEvent(QKeyEvent *event) {
    const std::optional<TTableKeys::TStroke> stroke = TableStrokeOf(*event);
    const int code = stroke && !stroke->Ctrl && stroke->Key == TTableKeys::TKey::Char ? CardCodeForKey(stroke->Char) : 0;
    if (code == 0) {
        FormDialog::keyPressEvent(event);
        return;
    }
    // Exactly what a click on that picture does, and only where a click could land.
    TImage &image = FPicker.ImageFor(code);
    if (image.Visible && image.Enabled && image.OnClick) View().Run([&image] { image.OnClick(&image); });
}
