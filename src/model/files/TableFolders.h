// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which folder the program keeps its files in, chosen once at start:
//  1. the folder given on the command line (--dir PATH);
//  2. else the working folder, when it holds option.vnk and is not the home folder: the user keeps
//     a table of his own there, as the program always did;
//  3. else the user's own folders by the desktop's conventions: the options and the rules in the
//     configuration folder, the kept game in the data folder, each under "vornak-blackjack". The
//     files a desktop start left loose in the home folder move there at the first start.
#include "platform/TableFiles.h"

#include <optional>
#include <string>
#include <vector>

constexpr const char *kUserFolderName = "vornak-blackjack";

struct TFolderInputs {
    std::optional<std::string> Dir; // --dir
    std::string WorkingFolder, HomeFolder;
    // The desktop's folders for settings and for data (QStandardPaths' generic locations).
    std::string ConfigFolder, DataFolder;
    int DesktopLang = 1; // 0 Russian, 1 English
};

struct TFolderChoice {
    enum class Where { CommandLine, WorkingFolder, UserFolders };
    Where where = Where::WorkingFolder;
    TTableFiles files;
    // The folder of the kept game, which the lock guards; every folder a file lives in.
    std::string lockFolder;
    std::vector<std::string> folders;
};

// Decides, and makes the folders that do not exist yet (an error there shows at the first write).
TFolderChoice ChooseTableFolders(const TFolderInputs &inputs);

// The three files from the home folder into the user's folders, each unless one of its name is
// there already. A file that cannot be moved stays where it is. The names of the files moved.
std::vector<std::string> MoveFromHome(const std::string &home, const TFolderChoice &choice);

// The folder given by "--dir PATH" or "--dir=PATH"; *bad is set when --dir has no path.
std::optional<std::string> DirArgument(const std::vector<std::string> &args, bool *bad = nullptr);

// 0 (Russian) for a Russian locale name ("ru", "ru_RU", "ru-UA.UTF-8"), else 1 (English).
int LanguageOfLocale(const std::string &name);

// Told to a second window started on a folder whose table is open in another one; it then ends.
std::string OtherWindowText(int lang, const std::string &folder);
// Told when something that cannot be locked lay at the lock's name and was moved aside to `aside`.
std::string LockKeptAsideText(int lang, const std::string &lockFile, const std::string &aside);
// Told when it could not be moved aside (for `error`); the window then ends.
std::string LockBlockedText(int lang, const std::string &folder, const std::string &lockFile, int error);
