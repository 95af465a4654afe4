// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice window on screen: a window beside the table, placed like the odds window so that it
// covers none of the boxes or the dealer's row, that shows TPracticeForm while a practice shoe is on
// the table and is hidden otherwise. Its timer deals the cards at the speed the practice sets.
//
// The keyboard stays the table's, whose keys go to the practice while it runs (KeyInput.h); a key
// pressed while this window has the focus goes to the practice too. Closing the window leaves the
// practice, asking first in the middle of a shoe; closing the table leaves it without asking.
#include "FormView.h"
#include "QtHost.h"
#include "practice/PracticeForm.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

class PracticeView : public QWidget {
  public:
    PracticeView(TPracticeForm &form, QtHost &host, QWidget *table);
    ~PracticeView() override;

    // Brings the window in line with the form: shown beside the table while the practice runs,
    // hidden once it ends, its widgets and its timer as the form has them.
    void Follow();
    FormView &View() { return *FView; }
    QTimer &Timer() { return FTimer; }

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void Place();

    TPracticeForm &FForm;
    QtHost &FHost;
    QPointer<QWidget> FTable;
    QWidget *FClient;
    std::unique_ptr<FormView> FView;
    QTimer FTimer;
    std::string FCaption;
};

// The practice window's place in the program: made with the first practice shoe (its chart with it),
// rendered after every event, and the table's closing leaves the practice first.
class PracticeWindow : public QObject, public IView {
  public:
    PracticeWindow(TPracticeForm &form, QtHost &host, QWidget *table);
    ~PracticeWindow() override;
    PracticeWindow(const PracticeWindow &) = delete;
    PracticeWindow &operator=(const PracticeWindow &) = delete;

    void Render() override;
    // Null until the first practice shoe.
    PracticeView *Made() const { return FView.get(); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TPracticeForm &FForm;
    QtHost &FHost;
    QPointer<QWidget> FTable;
    std::unique_ptr<PracticeView> FView;
};
