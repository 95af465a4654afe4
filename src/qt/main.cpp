// SPDX-License-Identifier: GPL-3.0-or-later
// Vornak Black Jack: start-up.
#include "QtApp.h"
#include "platform/SafeFile.h"
#include "settings/OptionsFormat.h"

#include <QApplication>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The exit code when no display can be opened, so that a script or a desktop entry can tell it.
constexpr int kNoDisplayExit = 3;

const std::array<const char *, 6> NoDisplayText = {
    "Vornak Black Jack не может запуститься: не удаётся открыть дисплей ", // + where
    "Vornak Black Jack cannot start: cannot open the display ",
    "(переменная DISPLAY пуста)",
    "(DISPLAY is empty)",
    "платформы ",
    "of the platform ",
};

// The language of the table: the options file's, else the defaults' (English). Nothing else of
// the file is taken, and it is read only as far as the options reader would.
int StartLanguage() {
    TLineBuffer memo;
    if (!memo.LoadFromFile("option.vnk")) return 1;
    const std::optional<TOptionsRecord> options = ParseOptions(memo.Text());
    return options ? options->Lang : 1;
}

// Which display Qt tried, as its platform plugins find it.
std::string DisplayTried(int lang) {
    auto say = [lang](int pair) {
        return std::string(NoDisplayText.at(static_cast<size_t>(2 * pair + lang)));
    };
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("wayland")) {
        const QByteArray display = qgetenv("WAYLAND_DISPLAY");
        return "\"" + (display.isEmpty() ? std::string("wayland-0") : display.toStdString()) +
               "\" (WAYLAND_DISPLAY)";
    }
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return say(2) + "\"" + platform.toStdString() + "\"";
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return say(1);
    return "\"" + display.toStdString() + "\" (DISPLAY)";
}

// Qt's messages while the application object is made are held back: when no platform can be
// started, our line goes first, then what Qt said of the display, without its closing advice to
// reinstall the program.
std::vector<std::pair<QtMsgType, QString>> gHeld;

void HoldStartMessages(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (type != QtFatalMsg) {
        const QString category = context.category && qstrcmp(context.category, "default") != 0
                                     ? QString::fromLatin1(context.category) + ": "
                                     : QString();
        gHeld.emplace_back(type, category + text);
        return;
    }
    const int lang = StartLanguage();
    std::fprintf(stderr, "%s%s.\n", NoDisplayText.at(static_cast<size_t>(lang)), DisplayTried(lang).c_str());
    for (const auto &[held, line] : gHeld)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kNoDisplayExit);
}

void ReleaseStartMessages(QtMessageHandler previous) {
    qInstallMessageHandler(previous);
    for (const auto &[type, text] : gHeld)
        qt_message_output(type, QMessageLogContext(), text);
    gHeld.clear();
}

} // namespace

int main(int argc, char **argv) {
    // A write past the file size limit fails and is reported instead of ending the program.
    safefile::IgnoreFileSizeSignal();

    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessages);
    QApplication application(argc, argv);
    ReleaseStartMessages(previous);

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
