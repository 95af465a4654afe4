// SPDX-License-Identifier: GPL-3.0-or-later
#include "OddsWindow.h"
#include "OddsView.h"

#include <QMetaObject>

// Ties the odds form to its window. Every Render first asks Paused: while it holds, a visible
// window is hidden and nothing else happens. Otherwise the window hidden by the pause returns, the
// form follows the table, and then either the visible view follows or StartWanted(false) is
// called.
void QtUiPoster::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(&FContext, std::move(work), Qt::QueuedConnection);
}

OddsWindow::OddsWindow(TOddsForm &form, QtHost &host, QWidget *table) : FForm(form), FHost(host), FTable(table) {
    FHost.AddView(this);
    // A result shows itself, and lets the history's next point start.
    FForm.OnResult = [this] { Render(); };
}

OddsWindow::~OddsWindow() {
    // OnResult captures this object, and the form is only borrowed, so a result must not find the
    // callback still set.
    FForm.OnResult = nullptr;
    FHost.RemoveView(this);
}

void OddsWindow::Render() {
    if (Paused && Paused()) {
        if (FView && FView->isVisible()) {
            FReopen = true;
            FView->hide();
        }
        return;
    }
    if (FReopen) {
        FReopen = false;
        if (FView) FView->ShowBeside();
    }
    // A closed window costs nothing but the history's values.
    FForm.Follow();
    if (FView && FView->isVisible())
        FView->Follow();
    else
        FForm.StartWanted(false);
}

void OddsWindow::Toggle() {
    if (Paused && Paused()) return;
    View().Toggle();
}

OddsView &OddsWindow::View() {
    if (!FView) FView = std::make_unique<OddsView>(FForm, FHost, FTable.data());
    return *FView;
}
