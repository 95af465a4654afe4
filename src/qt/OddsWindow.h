// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact-odds window's place in the program from the start. The shoe's history, its values, the
// rules file and the bet live in TOddsForm, which follows the table whether the window was ever
// opened or not; the window itself (its widgets, the chart and Qt Charts with it) is made the first
// time the user opens it, and stays until the end.
#include "QtHost.h"
#include "exact/OddsForm.h"
#include "exact/panels/RoundService.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class OddsView;

// Hands work to the user-interface thread's event loop.
class QtUiPoster : public IUiPoster {
  public:
    void Post(std::function<void()> work) override;

  private:
    QObject FContext; // lives on the user-interface thread; work queued for it is dropped with it
};

class OddsWindow : public IView {
  public:
    OddsWindow(TOddsForm &form, QtHost &host, QWidget *table);
    ~OddsWindow() override;
    OddsWindow(const OddsWindow &) = delete;
    OddsWindow &operator=(const OddsWindow &) = delete;

    // After every event, and after every result of the round service.
    void Render() override;
    // Game > Exact odds (F3): opens the window, or closes it when it is open.
    void Toggle();
    // The window, made now if it was never opened.
    OddsView &View();
    // Null until the user first opens it.
    OddsView *Made() const { return FView.get(); }
    // While this holds (a practice shoe on the table) the window is hidden and follows nothing: its
    // values would give the practice's answers away, and the table is not the live one. It comes
    // back as it was once this no longer holds.
    std::function<bool()> Paused;

  private:
    TOddsForm &FForm;
    QtHost &FHost;
    QPointer<QWidget> FTable;
    std::unique_ptr<OddsView> FView;
    bool FReopen = false; // shown when the pause began
};
