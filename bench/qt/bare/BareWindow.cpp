// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt Widgets window and nothing else, the yardstick for the program's start: made, shown and
// ended by the same switch as the program (VBJ_QUIT_AFTER_START), once it is on the screen.
#include "qt/QuitWhenShown.h"

#include <QApplication>
#include <QWidget>

#include <optional>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    std::optional<QuitWhenShown> quitWhenShown;
    if (qEnvironmentVariableIsSet("VBJ_QUIT_AFTER_START")) quitWhenShown.emplace();
    QWidget window;
    window.resize(640, 480);
    window.show();
    if (!quitWhenShown || !quitWhenShown->Done()) QApplication::exec();
    return 0;
}
