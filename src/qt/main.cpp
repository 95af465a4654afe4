// Vornak Black Jack: start-up.
#include "QtApp.h"

#include <QApplication>

#include <exception>
#include <memory>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    PrepareApplication();
    std::unique_ptr<QtApp> program;
    try {
        program = std::make_unique<QtApp>();
        program->Show();
    } catch (const std::exception &e) {
        // An error while the windows are being made ends the program, after the error box.
        QtHost().ShowError(e.what());
        return 1;
    } catch (...) {
        QtHost().ShowError("");
        return 1;
    }
    QApplication::exec();
    return 0;
}
