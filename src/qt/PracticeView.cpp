// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeView.h"

#include "KeyInput.h"
#include "exact/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {

TScreenRect ToRect(const QRect &r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

PracticeView::PracticeView(TPracticeForm &form, QtHost &host, QWidget *table)
    : QWidget(table, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      FForm(form), FHost(host), FTable(table), FClient(new QWidget(this)) {
    setObjectName(QString::fromStdString(form.Name));
    // Showing the window leaves the keyboard on the table, where the practice's keys are taken.
    setAttribute(Qt::WA_ShowWithoutActivating);
    FClient->setObjectName("client");
    FClient->setFixedSize(form.ClientWidth, form.ClientHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClient);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
    const QScreen *screen = FTable->screen();
    if (!screen) return;
    const QRect table = FTable->frameGeometry();
    const QRect inner = FTable->geometry();
    const int width = FForm.ClientWidth + (table.width() - inner.width());
    const int height = FForm.ClientHeight + (table.height() - inner.height());
    // The boxes and the dealer's row, within the table's frame: never covered.
    std::optional<TScreenRect> kept;
    if (const QWidget *area = FTable->findChild<QWidget *>("GroupBox2")) {
        const QPoint at = area->mapTo(FTable, QPoint(0, 0)) + (inner.topLeft() - table.topLeft());
        kept = TScreenRect{at.x(), at.y(), area->width(), area->height()};
    }
    const TOddsPlacement p =
        PlaceOddsWindow(ToRect(screen->availableGeometry()), ToRect(table), width, height, std::nullopt, 8, kept);
    if (!(p.Table == ToRect(table))) FTable->move(p.Table.Left, p.Table.Top);
    move(p.Odds.Left, p.Odds.Top);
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
