// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program on Qt: the host, the windows of the table logic and their views.
#include "KeyInput.h"
#include "MainWindowView.h"
#include "OddsWindow.h"
#include "PracticeView.h"
#include "QtHost.h"
#include "ToolkitLanguage.h"
#include "app/App.h"

#include <memory>

class QtApp {
  public:
    // Needs a QApplication. Creates the windows in their order; errors from doing so propagate.
    explicit QtApp(const TTableFiles &files = {});
    ~QtApp();

    // Centres the main window on the screen and shows it; its FormShow runs then.
    void Show();

    // Before the table, so Qt's words follow its language for as long as it lives.
    ToolkitLanguage QtWords;
    QtHost Host;
    TBlackJackApp App;
    std::unique_ptr<MainWindowView> MainWindow;
    // The round service's results come back through it; it outlives the form and its service.
    QtUiPoster Poster;
    // Declared after the main window, so it goes first.
    std::unique_ptr<TOddsForm> OddsForm;
    std::unique_ptr<OddsWindow> Odds;
    std::unique_ptr<PracticeWindow> Practice;
    std::unique_ptr<TableKeyFilter> Keys;
};

// The application-wide look: Fusion style, program name and icon. Call once after QApplication.
void PrepareApplication();
