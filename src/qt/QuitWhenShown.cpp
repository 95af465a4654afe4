// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuitWhenShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

QuitWhenShown::QuitWhenShown() { QCoreApplication::instance()->installEventFilter(this); }

QuitWhenShown::~QuitWhenShown() {
    if (QCoreApplication *application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool QuitWhenShown::eventFilter(QObject *watched, QEvent *event) {
    // The platform marks a window exposed before it hands it this event: the first one that is, the
    // main window or a question asked before it (the kept game's), is the end of the start.
    if (!FDone && event->type() == QEvent::Expose) {
        const QWindow *window = qobject_cast<const QWindow *>(watched);
        if (window && window->isExposed()) {
            FDone = true;
            // Every running event loop ends, the nested one of a question included, and any loop
            // started after this returns at once: a question is closed without an answer, which
            // keeps the shoe; the window still paints this event first.
            QCoreApplication::exit(0);
        }
    }
    return QObject::eventFilter(watched, event);
}
