// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeView.h"

#include "BesideTable.h"
#include "KeyInput.h"

#include <QCloseEvent>
#include <QKeyEvent>

PracticeView::PracticeView(TPracticeForm &form, QtHost &host, QWidget *table)
    : QWidget(table, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      // Shown, it leaves the keyboard on the table, where the practice's keys are taken.
      FForm(form), FHost(host), FTable(table), FClient(MakeClientBeside(*this, form)) {
    FView = std::make_unique<FormView>(form, host, *FClient);
    // No widget keeps keys for itself: every key reaches keyPressEvent and so the practice.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    QObject::connect(&FTimer, &QTimer::timeout, this, [this] {
        FHost.Run([this] {
            if (FForm.DealTimer.Enabled && FForm.DealTimer.OnTimer) FForm.DealTimer.OnTimer(&FForm.DealTimer);
        });
    });
}

PracticeView::~PracticeView() = default;

void PracticeView::Follow() {
    if (!FForm.Active()) {
        FTimer.stop();
        if (isVisible()) hide();
        return;
    }
    if (FForm.Caption != FCaption) setWindowTitle(QString::fromStdString(FCaption = FForm.Caption));
    FView->Render();
    if (FTimer.interval() != FForm.DealTimer.Interval) FTimer.setInterval(FForm.DealTimer.Interval);
    if (FForm.DealTimer.Enabled != FTimer.isActive()) {
        if (FForm.DealTimer.Enabled)
            FTimer.start();
        else
            FTimer.stop();
    }
    if (!isVisible()) {
        if (FTable) Place();
        show();
        raise();
        if (FTable) FTable->activateWindow();
    }
}

void PracticeView::Place() {
    PlaceBesideTable(*this, *FTable, FForm, std::nullopt, FForm.TableAreaName());
}

void PracticeView::keyPressEvent(QKeyEvent *event) {
    const std::optional<TPracticeForm::TStroke> stroke = PracticeStrokeOf(*event);
    bool taken = false;
    if (stroke) FHost.Run([&] { taken = FForm.Press(*stroke); });
    if (!taken) QWidget::keyPressEvent(event);
}

void PracticeView::closeEvent(QCloseEvent *event) {
    // The window goes when the practice ends, which may ask first.
    event->ignore();
    FHost.Run([this] { FForm.Leave(true); });
}

PracticeWindow::PracticeWindow(TPracticeForm &form, QtHost &host, QWidget *table)
    : FForm(form), FHost(host), FTable(table) {
    FHost.AddView(this);
    if (FTable) FTable->installEventFilter(this);
}

PracticeWindow::~PracticeWindow() {
    FHost.RemoveView(this);
}

void PracticeWindow::Render() {
    if (!FView && !FForm.Active()) return;
    if (!FView) FView = std::make_unique<PracticeView>(FForm, FHost, FTable.data());
    FView->Follow();
}

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event) {
    // The program ends with the table: the practice gives the table back first, its shoe so far kept.
    if (watched == FTable && event->type() == QEvent::Close && FForm.Active())
        FHost.Run([this] { FForm.Leave(false); });
    return QObject::eventFilter(watched, event);
}
