// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: a fixed client area below a menu bar built from the form's menu tree, and the
// form's timer. Every menu command, button and timer tick goes to the form and is followed by a
// render of every open window.
#include "FormView.h"
#include "QtHost.h"

#include <QMainWindow>
#include <QTimer>

#include <string>
#include <vector>

class QAction;

class MainWindowView : public QMainWindow, public IView {
  public:
    // timer may be null for a form without one.
    MainWindowView(TForm &form, TTimer *timer, QtHost &host);
    ~MainWindowView() override;

    void Render() override;
    FormView &View() { return *FView; }
    QWidget &Client() const { return *FClient; }
    // The action of a menu item (for a submenu, the action that opens it).
    QAction *ActionOf(const TMenuItem &item) const;
    QTimer &Timer() { return FTimer; }
    // Places the window in the middle of the screen it is on.
    void CentreOnScreen();

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    struct MenuBinding {
        TMenuItem *item;
        QAction *action;
        // As the action shows them; a new action shows its caption, enabled and shown.
        std::string caption;
        bool enabled = true, visible = true;
    };
    void AddItems(QMenu &menu, const std::vector<TMenuItem *> &items);
    QAction *Bind(TMenuItem &item, QAction *action);

    TForm &FForm;
    TTimer *FTimerModel;
    QtHost &FHost;
    QWidget *FClient;
    std::unique_ptr<FormView> FView;
    std::vector<MenuBinding> FMenu;
    QTimer FTimer;
    std::string FCaption;
    bool FCaptionSet = false;
    bool FShown = false, FClosed = false;
};
