// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact-odds window on screen: a non-modal window beside the table that shows TOddsForm and
// follows every change of the table. The next round's value and the edge off the top are computed
// by the form's round service; the view only shows what arrives.
//
// The keyboard stays the table's: opening the window leaves the table active, its widgets take no
// focus, and a key the window does not use itself (Esc closes it, Alt with a letter of its panel
// sets a rule) goes on to the table: to the menu bar's access keys, to the table's shortcuts, else
// to the table's focus widget. The panel's access keys work from the table too.
//
// It is made the first time the user opens it (see OddsWindow.h).
#include "FormView.h"
#include "QtHost.h"
#include "exact/OddsForm.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QShortcut;

class OddsView : public QWidget {
  public:
    // table is the main window, which the odds window stands beside and belongs to.
    OddsView(TOddsForm &form, QtHost &host, QWidget *table);
    ~OddsView() override;

    // Reads the table again, brings the widgets in line and starts the computations whose input
    // has changed. Cheap when nothing changed.
    void Follow();
    // Shows the window beside the table (or brings it forward) and renders it.
    void ShowBeside();
    // F3: opens the window, or closes it when it is open.
    void Toggle();

    FormView &View() { return *FView; }
    // Computations of the next round started so far, for the tests.
    int RoundsStarted() const { return FForm.RoundsStarted(); }

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct AccessKey {
        TControl *control;
        QShortcut *shortcut;
        std::string caption;
    };
    void Place();
    void RememberPlace();
    void SyncAccessKeys();
    void ForwardToTable(QKeyEvent *event);

    TOddsForm &FForm;
    QtHost &FHost;
    QPointer<QWidget> FTable;
    QWidget *FClient;
    std::unique_ptr<FormView> FView;
    std::vector<AccessKey> FAccessKeys;
    std::string FCaption;
    std::optional<QPoint> FPlacedAt; // where the window was put, to tell the user's moves from it
};
