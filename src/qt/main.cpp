// SPDX-License-Identifier: GPL-3.0-or-later
// Vornak Black Jack: start-up.
#include "DataFolders.h"
#include "QtApp.h"
#include "QuitWhenShown.h"
#include "platform/FolderLock.h"
#include "platform/SafeFile.h"
#include "files/OptionsFormat.h"
#include "files/TableFolders.h"
#include "practice/PracticeRecord.h"
#include "text/Texts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The exit code when no display can be opened, so that a script or a desktop entry can tell it.
constexpr int kNoDisplayExit = 3;
// The exit codes of a window that finds its folder's table open in another one, and of a command
// line that names no folder after --dir.
constexpr int kTableOpenExit = 4;
constexpr int kBadArgumentsExit = 2;
// The exit code of a window that cannot tell whether another one runs on its folder: something at
// the lock's name can be neither locked nor moved aside.
constexpr int kLockBlockedExit = 5;

// Where the files are, chosen before anything is read.
TTableFiles gFiles;

// The language of the table: the options file's, else the desktop's at a first start in the
// user's folders, else the defaults' (English). Nothing else of the file is taken, and it is read
// only as far as the options reader would.
int StartLanguage() {
    TLineBuffer memo;
    if (!memo.LoadFromFile(gFiles.Options)) return gFiles.FirstStartLang.value_or(1);
    const std::optional<TOptionsRecord> options = ParseOptions(memo.Text());
    return options ? options->Lang : 1;
}

// Which display Qt tried, as its platform plugins find it.
std::string DisplayTried(int lang) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("wayland")) {
        const QByteArray display = qgetenv("WAYLAND_DISPLAY");
        return "\"" + (display.isEmpty() ? std::string("wayland-0") : display.toStdString()) +
               "\" (WAYLAND_DISPLAY)";
    }
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return Say(TText::OfPlatform, lang) + std::string("\"") + platform.toStdString() + "\"";
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return Say(TText::DisplayEmpty, lang);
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
    std::fprintf(stderr, "%s%s.\n", Say(TText::NoDisplay, lang), DisplayTried(lang).c_str());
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

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    bool badArguments = false;
    DirArgument(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), &badArguments);
    if (badArguments) {
        std::fprintf(stderr, "vornak-blackjack [--dir FOLDER]\n");
        return kBadArgumentsExit;
    }
    const TFolderChoice folders = ChooseFolders(arguments);
    gFiles = folders.files;

    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessages);
    QApplication application(argc, argv);
    ReleaseStartMessages(previous);

    PrepareApplication();
    // For measuring the cost of a start: the program ends once its first window or question is
    // on the screen, and still gives its folder back on the way out.
    std::optional<QuitWhenShown> quitWhenShown;
    if (qEnvironmentVariableIsSet("VBJ_QUIT_AFTER_START")) quitWhenShown.emplace();

    // One table per folder: a second window leaves the first one's files alone and ends.
    TFolderLock lock;
    int lockError = 0;
    std::string lockAside;
    const TFolderLock::Result locked = lock.Take(folders.lockFolder, &lockError, &lockAside);
    // Names as the user finds them: whole, with the system's separators.
    const auto shown = [](const QString &path) {
        return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())).toStdString();
    };
    const auto shownFolder = [&] { return shown(QString::fromStdString(folders.lockFolder)); };
    if (locked == TFolderLock::Result::Held) {
        QtHost().ShowMessage(OtherWindowText(StartLanguage(), shownFolder()));
        return kTableOpenExit;
    }
    if (locked == TFolderLock::Result::Blocked) {
        QtHost().ShowMessage(LockBlockedText(StartLanguage(), shownFolder(), TFolderLock::kFileName, lockError));
        return kLockBlockedExit;
    }
    if (!lockAside.empty()) {
        const QString lockFile = QDir(QString::fromStdString(folders.lockFolder)).filePath(TFolderLock::kFileName);
        QtHost().ShowMessage(
            LockKeptAsideText(StartLanguage(), shown(lockFile), shown(QString::fromStdString(lockAside))));
    }
    // Only the holder of the folder may clear what a crash left in it.
    if (lock.Holding())
        for (const std::string &folder : folders.folders)
            safefile::RemoveLeftoverTemporaries(folder, {gFiles.Options, gFiles.Rules, gFiles.Table,
                                                         practice::kPracticeRecordFile});
    MoveFromHome(QDir::homePath().toStdString(), folders);

    std::unique_ptr<QtApp> program;
    try {
        program = std::make_unique<QtApp>(gFiles);
        program->Show();
    } catch (const std::exception &e) {
        // An error while the windows are being made ends the program, after the error box.
        QtHost().ShowError(e.what());
        return 1;
    } catch (...) {
        QtHost().ShowError("");
        return 1;
    }
    // A question asked while the window was being shown may already have ended the start.
    if (!quitWhenShown || !quitWhenShown->Done()) QApplication::exec();
    // The kept game's last write is done before the folder is given back.
    program.reset();
    return 0;
}
