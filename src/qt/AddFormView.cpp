#include "AddFormView.h"

#include <QKeyEvent>

AddFormView::AddFormView(TAddForm1 &form, QtHost &host, QWidget *parent)
    : FormDialog(form, host, parent), FPicker(form) {}

int AddFormView::CardCodeForKey(int key) {
    switch (key) {
    case Qt::Key_A:
        return cdAce;
    case Qt::Key_K:
        return cdKing;
    case Qt::Key_Q:
        return cdQueen;
    case Qt::Key_J:
        return cdJack;
    case Qt::Key_T:
    case Qt::Key_0:
        return cdTen;
    case Qt::Key_Asterisk:
    case Qt::Key_X:
        return cdJoker;
    default:
        break;
    }
    if (key >= Qt::Key_2 && key <= Qt::Key_9) return key - Qt::Key_0;
    return 0;
}

void AddFormView::keyPressEvent(QKeyEvent *event) {
    const int code = CardCodeForKey(event->key());
    if (code == 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        FormDialog::keyPressEvent(event);
        return;
    }
    // Exactly what a click on that picture does, and only where a click could land.
    TImage &image = FPicker.ImageFor(code);
    if (image.Visible && image.Enabled && image.OnClick) View().Run([&image] { image.OnClick(&image); });
}
