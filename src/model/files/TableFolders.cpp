// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableFolders.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "text/Texts.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using safefile::PathOf;
using safefile::Utf8Of;

namespace {

bool SameFolder(const std::string &a, const std::string &b) {
    std::error_code ec;
    // This sees through links and different spellings of one folder. Where it reports an error, as
    // when neither folder exists yet, the resolved paths are compared instead.
    const bool same = fs::equivalent(PathOf(a), PathOf(b), ec);
    return ec ? fs::weakly_canonical(PathOf(a), ec) == fs::weakly_canonical(PathOf(b), ec) : same;
}

// An empty folder leaves the bare name, which then means the working folder.
std::string In(const std::string &folder, const std::string &name) {
    return Utf8Of(PathOf(folder) / PathOf(name));
}

// A fresh TTableFiles holds the plain file names, and each is replaced by its full path. Passing
// one folder twice keeps all three files together.
TTableFiles FilesIn(const std::string &settings, const std::string &state) {
    TTableFiles files;
    files.Options = In(settings, files.Options);
    files.Rules = In(settings, files.Rules);
    files.Table = In(state, files.Table);
    return files;
}

// Renamed, or copied and removed where the two folders lie on different file systems.
bool Move(const fs::path &from, const fs::path &to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Only a move between file systems is worth a copy; after another error the file stays where
    // it is.
    if (ec != std::errc::cross_device_link) return false;
    // With copy_options::none an existing target is an error and is not overwritten.
    if (!fs::copy_file(from, to, fs::copy_options::none, ec)) return false;
    // The copy is already in place, so the move counts as done even if the old file cannot be
    // removed. MoveFromHome then skips the leftover at a later start, because the target exists.
    fs::remove(from, ec);
    return true;
}

} // namespace

TFolderChoice ChooseTableFolders(const TFolderInputs &inputs) {
    TFolderChoice choice;
    std::error_code ec;
    if (inputs.Dir) {
        choice.where = TFolderChoice::Where::CommandLine;
        fs::create_directories(PathOf(*inputs.Dir), ec);
        choice.files = FilesIn(*inputs.Dir, *inputs.Dir);
        // A folder named for the table is one the user may well be starting afresh.
        choice.files.FirstStartLang = inputs.DesktopLang;
        choice.lockFolder = *inputs.Dir;
        choice.folders = {*inputs.Dir};
        return choice;
    }
    // symlink_status does not follow a link, so even a link that leads nowhere counts as an
    // options file here.
    const bool holdsOptions =
        fs::exists(fs::symlink_status(PathOf(inputs.WorkingFolder) / TTableFiles().Options, ec));
    if (holdsOptions && !SameFolder(inputs.WorkingFolder, inputs.HomeFolder)) {
        // The plain names, as the program always had them.
        choice.where = TFolderChoice::Where::WorkingFolder;
        // This and the plain names are relative, so they hold only while the process stays in this
        // working folder.
        choice.lockFolder = ".";
        choice.folders = {"."};
        return choice;
    }
    choice.where = TFolderChoice::Where::UserFolders;
    const std::string settings = In(inputs.ConfigFolder, kUserFolderName);
    const std::string state = In(inputs.DataFolder, kUserFolderName);
    // Both folders are made before SameFolder compares them below, so that it normally has two
    // existing folders to look at.
    fs::create_directories(PathOf(settings), ec);
    fs::create_directories(PathOf(state), ec);
    choice.files = FilesIn(settings, state);
    choice.files.FirstStartLang = inputs.DesktopLang;
    choice.lockFolder = state;
    choice.folders = {settings};
    // Where settings and data share one folder, it is listed once.
    if (!SameFolder(settings, state)) choice.folders.push_back(state);
    return choice;
}

std::vector<std::string> MoveFromHome(const std::string &home, const TFolderChoice &choice) {
    std::vector<std::string> moved;
    // An empty home would turn the names below into files of the working folder. The target
    // folders are those ChooseTableFolders has made, so it has to run first.
    if (choice.where != TFolderChoice::Where::UserFolders || home.empty()) return moved;
    const TTableFiles plain;
    const std::pair<std::string, std::string> files[] = {
        {plain.Options, choice.files.Options},
        {plain.Rules, choice.files.Rules},
        {plain.Table, choice.files.Table},
    };
    for (const auto &[name, to] : files) {
        std::error_code ec;
        const fs::path from = PathOf(home) / name;
        // Regular files only: a link or a pipe there is the user's own arrangement.
        if (!fs::is_regular_file(fs::symlink_status(from, ec))) continue;
        // Whatever already has the target's name wins, even a dangling link. The check is needed
        // because a rename can replace an existing file.
        if (fs::exists(fs::symlink_status(PathOf(to), ec))) continue;
        if (Move(from, PathOf(to))) moved.push_back(name);
    }
    return moved;
}

// The last --dir wins, so "--dir a --dir=b" gives "b", but one without a path discards an earlier
// good one. Other arguments are passed over. An empty result with *bad false means that no folder
// was given.
std::optional<std::string> DirArgument(const std::vector<std::string> &args, bool *bad) {
    if (bad) *bad = false;
    std::optional<std::string> dir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                if (bad) *bad = true;
                return std::nullopt;
            }
            // The next argument is taken as the path whatever it looks like, and the step past it
            // keeps it from being read as an option.
            dir = args[++i];
        } else if (args[i].rfind("--dir=", 0) == 0) {
            dir = args[i].substr(6);
            if (dir->empty()) {
                if (bad) *bad = true;
                return std::nullopt;
            }
        }
    }
    return dir;
}

// The character after "ru" must end the language part, so "run" gives 1, as does an empty name.
// The comparison is case-sensitive: "RU" gives 1 too.
int LanguageOfLocale(const std::string &name) {
    return name.size() >= 2 && name.compare(0, 2, "ru") == 0 &&
                   (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.')
               ? 0
               : 1;
}

std::string OtherWindowText(int lang, const std::string &folder) {
    return Say(TText::OtherWindow, lang, {{"folder", folder}});
}

std::string LockKeptAsideText(int lang, const std::string &lockFile, const std::string &aside) {
    return Say(TText::LockKeptAside, lang, {{"file", lockFile}, {"aside", aside}});
}

std::string LockBlockedText(int lang, const std::string &folder, const std::string &lockFile, int error) {
    return FileErrorMessage(TText::LockBlocked, lang, error, {{"folder", folder}, {"file", lockFile}});
}
