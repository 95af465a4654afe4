// SPDX-License-Identifier: GPL-3.0-or-later
#include "OddsView.h"

#include "BesideTable.h"
#include "odds/Odds.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

OddsView::OddsView(TOddsForm &form, QtHost &host, QWidget *table)
    : QWidget(table, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      FForm(form), FHost(host), FTable(table), FClient(MakeClientBeside(*this, form)) {
    FForm.Refresh();
    FView = std::make_unique<FormView>(form, host, *FClient);
    // No widget here keeps keys for itself (a focused radio button would eat the arrows and a
    // check box the space): every key reaches keyPressEvent, and the panel works by its access keys.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);

    if (FTable) {
        // The panel's access keys also work while the table has the keyboard.
        for (TControl *control : FForm.KeyedControls()) {
            auto *shortcut = new QShortcut(FTable);
            shortcut->setEnabled(false);
            QObject::connect(shortcut, &QShortcut::activated, this, [this, control] {
                auto *button = qobject_cast<QAbstractButton *>(FView->WidgetOf(*control));
                if (isVisible() && button && button->isVisible() && button->isEnabled()) button->click();
            });
            FAccessKeys.push_back({control, shortcut, {}});
        }
        FTable->installEventFilter(this);
    }
    SyncAccessKeys();
}

OddsView::~OddsView() {
    for (AccessKey &key : FAccessKeys)
        delete key.shortcut;
}

void OddsView::Follow() {
    FForm.Refresh();
    if (FForm.Caption != FCaption) setWindowTitle(QString::fromStdString(FCaption = FForm.Caption));
    FView->Render();
    FForm.StartWanted(true);
    SyncAccessKeys();
}

void OddsView::SyncAccessKeys() {
    for (AccessKey &key : FAccessKeys) {
        if (key.control->Caption != key.caption) {
            key.caption = key.control->Caption;
            key.shortcut->setKey(QKeySequence::mnemonic(QString::fromStdString(key.caption)));
        }
        key.shortcut->setEnabled(isVisible() && key.control->Visible && key.control->Enabled);
    }
}

void OddsView::ShowBeside() {
    Follow();
    if (!isVisible() && FTable) Place();
    show();
    raise();
    // A window system that activates every new window anyway is told to give the table back.
    if (FTable) FTable->activateWindow();
}

void OddsView::Toggle() {
    if (isVisible())
        close();
    else
        ShowBeside();
}

void OddsView::Place() {
    PlaceBesideTable(*this, *FTable, FForm, FForm.UserPlace(), FForm.MainForm.GroupBox2.Name);
    FPlacedAt = pos();
}

// A place the user chose, not the one the window was given, is kept for the next time.
void OddsView::RememberPlace() {
    if (FPlacedAt && pos() != *FPlacedAt) {
        FHost.Run([this] { FForm.RememberPlace({x(), y()}); });
        FPlacedAt = pos();
    }
}

void OddsView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    SyncAccessKeys();
}

void OddsView::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    RememberPlace();
    SyncAccessKeys();
}

void OddsView::closeEvent(QCloseEvent *event) {
    event->accept();
}

bool OddsView::eventFilter(QObject *watched, QEvent *event) {
    // The program ends with the table's window; the odds window's place is kept before that.
    if (watched == FTable && event->type() == QEvent::Close && isVisible()) RememberPlace();
    return QWidget::eventFilter(watched, event);
}

void OddsView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ForwardToTable(event);
}

// A key the table would have acted on had it had the keyboard: it goes where the table would have
// taken it, and the keyboard goes back to the table.
void OddsView::ForwardToTable(QKeyEvent *event) {
    if (!FTable) return;
    switch (event->key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Meta:
        return; // a modifier alone: the key it comes with is what counts
    default:
        break;
    }
    FTable->activateWindow();
    const QKeySequence pressed(event->keyCombination());
    // A key typed with Shift, such as "*", is bound without it, and a keypad key as the plain one.
    QList<QKeySequence> alike{pressed};
    Qt::KeyboardModifiers plain = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() < Qt::Key_A || event->key() > Qt::Key_Z) plain &= ~Qt::ShiftModifier;
    if (plain != event->modifiers()) alike << QKeySequence(QKeyCombination(plain, Qt::Key(event->key())));
    auto bound = [&alike](const QList<QKeySequence> &keys) {
        return std::any_of(alike.begin(), alike.end(),
                           [&keys](const QKeySequence &k) { return keys.contains(k); });
    };

    // The menus' access keys open their menu; a top-level command acts at once.
    if (auto *bar = FTable->findChild<QMenuBar *>()) {
        for (QAction *action : bar->actions()) {
            if (!action->isVisible() || !action->isEnabled() || action->isSeparator()) continue;
            if (QKeySequence::mnemonic(action->text()) != pressed) continue;
            if (action->menu())
                bar->setActiveAction(action);
            else
                action->trigger();
            return;
        }
    }
    for (QAction *action : FTable->findChildren<QAction *>()) {
        if (action->isEnabled() && bound(action->shortcuts())) {
            action->trigger();
            return;
        }
    }
    for (QShortcut *shortcut : FTable->findChildren<QShortcut *>()) {
        const bool own = std::any_of(FAccessKeys.begin(), FAccessKeys.end(),
                                     [shortcut](const AccessKey &key) { return key.shortcut == shortcut; });
        if (!own && shortcut->isEnabled() && bound(shortcut->keys())) {
            emit shortcut->activated();
            return;
        }
    }
    // The access keys of the table's own buttons.
    for (QAbstractButton *button : FTable->findChildren<QAbstractButton *>()) {
        if (button->window() == FTable && button->isVisible() && button->isEnabled() &&
            !button->text().isEmpty() && QKeySequence::mnemonic(button->text()) == pressed) {
            button->animateClick();
            return;
        }
    }
    QWidget *target = FTable->focusWidget() ? FTable->focusWidget() : FTable.data();
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<quint16>(event->count()));
    QCoreApplication::sendEvent(target, &copy);
}
