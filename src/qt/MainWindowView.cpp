// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowView.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

MainWindowView::MainWindowView(TForm &form, TTimer *timer, QtHost &host)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                               Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      FForm(form), FTimerModel(timer), FHost(host), FClient(new QWidget(this)) {
    setObjectName(QString::fromStdString(form.Name));
    FClient->setObjectName("client");
    // The table itself holds the keyboard at start, its target framed on it: no button waits
    // unseen for a Space, and a button shows its frame once Tab or a click gives it the focus.
    FClient->setFocusPolicy(Qt::StrongFocus);
    FClient->setFixedSize(form.ClientWidth, form.ClientHeight);
    setCentralWidget(FClient);
    // The table's empty card places, its hidden radio buttons and marks get their widgets when
    // they are first shown: a start makes and polishes only what it shows.
    FView = std::make_unique<FormView>(form, host, *FClient, FormView::TMaking::WhenShown);

    for (TMenuItem *item : form.Menu) {
        if (item->Items.empty()) {
            // A top-level item without a submenu acts at once when chosen.
            Bind(*item, menuBar()->addAction(QString::fromStdString(item->Caption)));
        } else {
            QMenu *menu = menuBar()->addMenu(QString::fromStdString(item->Caption));
            Bind(*item, menu->menuAction());
            AddItems(*menu, item->Items);
        }
    }
    // The window keeps the size of its client area plus the menu bar; the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QObject::connect(&FTimer, &QTimer::timeout, this, [this] {
        FHost.Run([this] {
            if (FTimerModel && FTimerModel->OnTimer) FTimerModel->OnTimer(FTimerModel);
        });
    });
    host.SetMainView(this, this);
    Render();
}

MainWindowView::~MainWindowView() {
    FHost.SetMainView(nullptr, nullptr);
}

void MainWindowView::AddItems(QMenu &menu, const std::vector<TMenuItem *> &items) {
    for (TMenuItem *item : items) {
        if (item->IsSeparator()) {
            Bind(*item, menu.addSeparator());
        } else if (!item->Items.empty()) {
            QMenu *submenu = menu.addMenu(QString::fromStdString(item->Caption));
            Bind(*item, submenu->menuAction());
            AddItems(*submenu, item->Items);
        } else {
            Bind(*item, menu.addAction(QString::fromStdString(item->Caption)));
        }
    }
}

QAction *MainWindowView::Bind(TMenuItem &item, QAction *action) {
    action->setObjectName(QString::fromStdString(item.Name));
    if (!item.ShortCut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(item.ShortCut)));
    if (!item.IsSeparator() && item.Items.empty())
        QObject::connect(action, &QAction::triggered, this,
                         [this, &item] { FHost.Run([&item] { item.Click(); }); });
    // Made with its caption, enabled and shown, as a new action is.
    FMenu.push_back({&item, action, item.Caption});
    return action;
}

QAction *MainWindowView::ActionOf(const TMenuItem &item) const {
    for (const MenuBinding &binding : FMenu)
        if (binding.item == &item) return binding.action;
    return nullptr;
}

void MainWindowView::Render() {
    if (!FCaptionSet || FForm.Caption != FCaption) {
        FCaptionSet = true;
        setWindowTitle(QString::fromStdString(FCaption = FForm.Caption));
    }
    FView->Render();

    for (MenuBinding &b : FMenu) {
        const TMenuItem &item = *b.item;
        if (item.Caption != b.caption) {
            b.caption = item.Caption;
            if (!item.IsSeparator()) b.action->setText(QString::fromStdString(b.caption));
        }
        if (item.Enabled != b.enabled) b.action->setEnabled(b.enabled = item.Enabled);
        if (item.Visible != b.visible) b.action->setVisible(b.visible = item.Visible);
        // Once an item has carried the mark it keeps room for it; the mark itself is the logic's,
        // whatever Qt did to it on the click.
        if (item.Checked && !b.action->isCheckable()) b.action->setCheckable(true);
        if (b.action->isCheckable() && b.action->isChecked() != item.Checked)
            b.action->setChecked(item.Checked);
    }

    if (FTimerModel) {
        if (FTimer.interval() != FTimerModel->Interval) FTimer.setInterval(FTimerModel->Interval);
        const bool run = FTimerModel->Enabled && !FClosed;
        if (run != FTimer.isActive()) {
            if (run)
                FTimer.start();
            else
                FTimer.stop();
        }
    }

    if (FForm.CloseRequested && !FClosed) close();
}

void MainWindowView::CentreOnScreen() {
    adjustSize();
    if (QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void MainWindowView::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (FShown) return;
    FShown = true;
    FClient->setFocus(Qt::OtherFocusReason);
    FHost.Run([this] { FForm.FormShow(); });
}

void MainWindowView::closeEvent(QCloseEvent *event) {
    if (!FClosed) {
        FClosed = true;
        FTimer.stop();
        FHost.Run([this] { FForm.FormClose(); });
    }
    event->accept();
}
