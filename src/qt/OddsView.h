#pragma once
// The exact-odds window on screen: a non-modal window beside the table that shows TOddsForm and
// follows every change of the table. The next round's value is computed on a worker thread; a
// newer table state raises the stop flag of the older computation and its late result is dropped.
#include "FormView.h"
#include "QtHost.h"
#include "ui/OddsForm.h"

#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class OddsView : public QWidget, public IView {
  public:
    // table is the main window, which the odds window stands beside and belongs to.
    OddsView(TOddsForm &form, QtHost &host, QWidget *table);
    ~OddsView() override;

    // Reads the table again, brings the widgets in line and starts the next round's computation
    // when the shoe has changed. Cheap when nothing changed.
    void Render() override;
    // Shows the window to the right of the table (or brings it forward) and renders it.
    void ShowBeside();

    FormView &View() { return *FView; }
    // Computations started so far, for the tests.
    int RoundsStarted() const { return FStarted; }

  private:
    struct Job {
        std::shared_ptr<std::atomic<bool>> stop;
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    void Follow();
    void StartRound(const TOddsForm::RoundInput &input);
    void Reap(bool all);

    TOddsForm &FForm;
    QtHost &FHost;
    QWidget *FTable;
    QWidget *FClient;
    std::unique_ptr<FormView> FView;
    std::vector<Job> FJobs;
    int FStarted = 0;
    std::string FCaption;
};
