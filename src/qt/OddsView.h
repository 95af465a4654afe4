// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact-odds window on screen: a non-modal window beside the table that shows TOddsForm and
// follows every change of the table. The next round's value and the edge off the top are computed
// on worker threads; a newer input raises the stop flag of the older computation and its late
// result is dropped.
//
// The keyboard stays the table's: opening the window leaves the table active, its widgets take no
// focus, and a key the window does not use itself (Esc closes it, Alt with a letter of its panel
// sets a rule) goes on to the table: to the menu bar's access keys, to the table's shortcuts, else
// to the table's focus widget. The panel's access keys work from the table too.
//
// The shoe's history is followed, and its values computed, with the window closed as well.
#include "FormView.h"
#include "QtHost.h"
#include "exact/OddsForm.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class QShortcut;

class OddsView : public QWidget, public IView {
  public:
    // table is the main window, which the odds window stands beside and belongs to.
    OddsView(TOddsForm &form, QtHost &host, QWidget *table);
    ~OddsView() override;

    // Reads the table again, brings the widgets in line and starts the computations whose input
    // has changed. Cheap when nothing changed.
    void Render() override;
    // Shows the window beside the table (or brings it forward) and renders it.
    void ShowBeside();
    // F3: opens the window, or closes it when it is open.
    void Toggle();

    FormView &View() { return *FView; }
    // Computations started so far, for the tests.
    int RoundsStarted() const { return FStarted; }

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct Job {
        std::shared_ptr<std::atomic<bool>> stop;
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
        int kind = 0;
        TOddsForm::RoundInput input;
    };
    enum JobKind { kRound, kTop, kHistory, kEffects };
    struct AccessKey {
        TControl *control;
        QShortcut *shortcut;
        std::string caption;
    };
    void Follow();
    void StartJob(const TOddsForm::RoundInput &input, int kind);
    void StartEffectsWhenIdle();
    void Reap(bool all);
    void Place();
    void RememberPlace();
    void SyncAccessKeys();
    void ForwardToTable(QKeyEvent *event);

    TOddsForm &FForm;
    QtHost &FHost;
    QPointer<QWidget> FTable;
    QWidget *FClient;
    std::unique_ptr<FormView> FView;
    std::vector<Job> FJobs;
    std::vector<AccessKey> FAccessKeys;
    int FStarted = 0;
    std::string FCaption;
    std::optional<QPoint> FPlacedAt; // where the window was put, to tell the user's moves from it
};
