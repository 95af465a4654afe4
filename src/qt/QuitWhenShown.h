// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For measuring the cost of a start: ends the program once its first window or question is on the
// screen, whichever comes first, as if every open box had been closed without an answer.
#include <QObject>

class QuitWhenShown : public QObject {
  public:
    // Watches every window of the application from now on. Needs a QApplication.
    QuitWhenShown();
    ~QuitWhenShown() override;

    // True once a window was on the screen and the program was told to end: the caller then skips
    // the main event loop, which would otherwise start again and wait for ever.
    bool Done() const { return FDone; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool FDone = false;
};
