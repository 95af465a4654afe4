// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its files: the folder of the command line, the working folder the user
// keeps a table in, or the user's own folders, with the files a desktop start left in the home
// folder moved there once. And paths with any letters, on every system.
#include "ScriptedHost.h"
#include "TempFolder.h"
#include "app/App.h"
#include "platform/FolderLock.h"
#include "platform/SafeFile.h"
#include "files/TableFolders.h"
#include "text/FileErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using safefile::PathOf;
using safefile::Utf8Of;

namespace {

class TableFoldersTest : public ::testing::Test {
  protected:
    TempFolder folder;
    TFolderInputs inputs;

    void SetUp() override {
        for (const char *name : {"home", "work", "config", "data"})
            fs::create_directory(name);
        inputs.WorkingFolder = Abs("work");
        inputs.HomeFolder = Abs("home");
        inputs.ConfigFolder = Abs("config");
        inputs.DataFolder = Abs("data");
        inputs.DesktopLang = 0;
    }

    // Paths as the system writes them, whichever separator each part came with.
    std::string Abs(const std::string &name) const { return Normal(Utf8Of(folder.Path() / PathOf(name))); }
    static std::string Normal(const std::string &path) { return Utf8Of(PathOf(path).lexically_normal()); }
};

TEST_F(TableFoldersTest, TheCommandLineFirstThenAWorkingFolderWithOptionsThenTheUsersFolders) {
    // No options file in the working folder: the user's folders, made on the way.
    TFolderChoice choice = ChooseTableFolders(inputs);
    EXPECT_EQ(choice.where, TFolderChoice::Where::UserFolders);
    EXPECT_EQ(Normal(choice.files.Options), Abs("config/vornak-blackjack/option.vnk"));
    EXPECT_EQ(Normal(choice.files.Rules), Abs("config/vornak-blackjack/table.rules"));
    EXPECT_EQ(Normal(choice.files.Table), Abs("data/vornak-blackjack/table.vbj"));
    EXPECT_EQ(choice.files.FirstStartLang, 0) << "a first start speaks the desktop's language";
    EXPECT_EQ(Normal(choice.lockFolder), Abs("data/vornak-blackjack"));
    EXPECT_TRUE(fs::is_directory("config/vornak-blackjack"));
    EXPECT_TRUE(fs::is_directory("data/vornak-blackjack"));

    // An options file in the working folder: the table the user keeps there, by plain names.
    WriteFile("work/option.vnk", "");
    choice = ChooseTableFolders(inputs);
    EXPECT_EQ(choice.where, TFolderChoice::Where::WorkingFolder);
    EXPECT_EQ(choice.files.Options, "option.vnk");
    EXPECT_EQ(choice.files.Table, "table.vbj");
    EXPECT_FALSE(choice.files.FirstStartLang) << "a missing file there is reported, as it always was";

    // Not in the home folder, where a desktop starts every program.
    inputs.WorkingFolder = inputs.HomeFolder;
    WriteFile("home/option.vnk", "");
    EXPECT_EQ(ChooseTableFolders(inputs).where, TFolderChoice::Where::UserFolders);

    // The command line over both; its folder is made when it is not there.
    inputs.WorkingFolder = Abs("work");
    inputs.Dir = Abs("given/table");
    choice = ChooseTableFolders(inputs);
    EXPECT_EQ(choice.where, TFolderChoice::Where::CommandLine);
    EXPECT_EQ(Normal(choice.files.Options), Abs("given/table/option.vnk"));
    EXPECT_EQ(Normal(choice.files.Table), Abs("given/table/table.vbj"));
    EXPECT_EQ(Normal(choice.lockFolder), Abs("given/table"));
    EXPECT_TRUE(fs::is_directory("given/table"));
}

TEST_F(TableFoldersTest, FilesInTheHomeFolderMoveToTheUsersFoldersOnce) {
    WriteFile("home/option.vnk", "options");
    WriteFile("home/table.rules", "rules");
    WriteFile("home/table.vbj", "game");
    WriteFile("home/notes.txt", "mine");
    inputs.WorkingFolder = inputs.HomeFolder;
    const TFolderChoice choice = ChooseTableFolders(inputs);
    // The rules were moved already by an earlier start: that file is not replaced.
    WriteFile(choice.files.Rules, "newer rules");

    EXPECT_EQ(MoveFromHome(inputs.HomeFolder, choice), (std::vector<std::string>{"option.vnk", "table.vbj"}));
    EXPECT_EQ(ReadFile(choice.files.Options), "options");
    EXPECT_EQ(ReadFile(choice.files.Table), "game");
    EXPECT_EQ(ReadFile(choice.files.Rules), "newer rules");
    EXPECT_FALSE(fs::exists("home/option.vnk"));
    EXPECT_FALSE(fs::exists("home/table.vbj"));
    EXPECT_EQ(ReadFile("home/table.rules"), "rules");
    EXPECT_EQ(ReadFile("home/notes.txt"), "mine");

    // Nothing moves for a table kept in the working folder or named on the command line.
    WriteFile("home/option.vnk", "again");
    inputs.Dir = Abs("given");
    EXPECT_TRUE(MoveFromHome(inputs.HomeFolder, ChooseTableFolders(inputs)).empty());
    EXPECT_EQ(ReadFile("home/option.vnk"), "again");
}

TEST_F(TableFoldersTest, AFirstStartInTheUsersFoldersIsQuietAndSpeaksTheDesktopsLanguage) {
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        inputs.DesktopLang = lang;
        const TFolderChoice choice = ChooseTableFolders(inputs);
        fs::remove(PathOf(choice.files.Options));
        ScriptedHost host;
        {
            TBlackJackApp app(host, choice.files);
            app.MainForm.FormShow();
            EXPECT_TRUE(host.messages.empty()) << host.messages.front();
            EXPECT_EQ(app.MainForm.FLang, lang);
            EXPECT_EQ(app.MainForm.N1.Caption, lang == 0 ? "&Игра" : "G&ame");
            app.MainForm.FormClose();
        }
        // The options are written where they belong, in the language the table spoke.
        EXPECT_NE(ReadFile(Utf8Of(PathOf(choice.files.Options))).find("lng=" + std::to_string(lang)),
                  std::string::npos);
    }
    // Where the user keeps the files himself, a missing options file is reported, in the language
    // of the defaults the table then speaks.
    ScriptedHost host;
    TBlackJackApp app(host);
    app.MainForm.FormShow();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Options file is not exist!"});
    EXPECT_EQ(app.MainForm.N1.Caption, "G&ame");
}

// The message about an options file that cannot be used is the start's first, and speaks the
// language the table speaks after it: the desktop's in the user's own folders, else the defaults'.
TEST_F(TableFoldersTest, AnOptionsFileThatCannotBeUsedIsToldInTheTablesLanguage) {
    const struct {
        const char *name;
        std::function<void(const std::string &)> make;
        const char *russian, *english;
    } files[] = {
        {"damaged", [](const std::string &path) { WriteFile(path, "nonsense"); },
         "Файл настроек был поврежден или изменен!", "Options file is damage or change!"},
        {"a folder", [](const std::string &path) { fs::create_directory(path); }, "Отсутствует файл настроек!",
         "Options file is not exist!"},
    };
    for (const auto &file : files)
        for (const bool own : {true, false})
            for (const int desktop : {0, 1}) {
                SCOPED_TRACE(std::string(file.name) + (own ? ", own folders" : ", working folder") +
                             ", desktop " + std::to_string(desktop));
                inputs.DesktopLang = desktop;
                TTableFiles files;
                if (own) files = ChooseTableFolders(inputs).files;
                fs::remove_all(PathOf(files.Options));
                file.make(files.Options);
                const int lang = own ? desktop : 1;
                ScriptedHost host;
                TBlackJackApp app(host, files);
                app.MainForm.FormShow();
                // A folder in its place is a file never read; in the own folders that is a first start.
                if (own && std::string(file.name) == "a folder") {
                    EXPECT_TRUE(host.messages.empty());
                } else {
                    ASSERT_FALSE(host.messages.empty());
                    EXPECT_EQ(host.messages.front().rfind(lang == 0 ? file.russian : file.english, 0), 0u)
                        << host.messages.front();
                }
                EXPECT_EQ(app.MainForm.FLang, lang);
                EXPECT_EQ(app.MainForm.N1.Caption, lang == 0 ? "&Игра" : "G&ame");
                fs::remove_all(PathOf(files.Options));
                fs::remove_all(PathOf(files.Options + ".damaged"));
            }
}

#ifndef _WIN32 // pipes, devices and links as POSIX makes them
// Whatever lies at the lock's name and cannot be locked would let every window think itself alone:
// it goes aside like a damaged file, the lock is taken, and a second window finds the table open.
TEST(FolderLock, WhatCannotBeLockedGoesAsideAndTheLockHolds) {
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"a folder",
         [] {
             fs::create_directory(TFolderLock::kFileName);
             WriteFile(std::string(TFolderLock::kFileName) + "/inside", "kept");
         }},
        {"a pipe", [] { ASSERT_EQ(mkfifo(TFolderLock::kFileName, 0600), 0); }},
        {"a device", [] { PrivateDevice(TFolderLock::kFileName); }},
        {"a link to nothing", [] { fs::create_symlink("gone", TFolderLock::kFileName); }},
        {"a link to a file",
         [] {
             WriteFile("elsewhere", "kept");
             fs::create_symlink("elsewhere", TFolderLock::kFileName);
         }},
    };
    for (const auto &[name, make] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        make();
        const fs::file_type kind = fs::symlink_status(TFolderLock::kFileName).type();
        TFolderLock first, second;
        std::string aside;
        int error = -1;
        ASSERT_EQ(first.Take(".", &error, &aside), TFolderLock::Result::Taken);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(fs::path(aside).filename(), std::string(TFolderLock::kFileName) + ".damaged");
        EXPECT_EQ(fs::symlink_status(aside).type(), kind) << "moved as it was";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(TFolderLock::kFileName)));
        if (kind == fs::file_type::directory) {
            EXPECT_EQ(ReadFile(aside + "/inside"), "kept");
        }
        if (fs::exists("elsewhere")) {
            EXPECT_EQ(ReadFile("elsewhere"), "kept") << "a link's file is no business of the lock";
        }

        aside = "untouched";
        EXPECT_EQ(second.Take(".", &error, &aside), TFolderLock::Result::Held);
        EXPECT_EQ(aside, "");
        first.Release();
        EXPECT_EQ(second.Take("."), TFolderLock::Result::Taken);
    }
}

// When it cannot go aside, no window starts on the folder, and it stays as it was.
TEST(FolderLock, WhatCannotGoAsideStopsTheStartAndSaysWhy) {
    TempFolder folder;
    const std::string lock = TFolderLock::kFileName;
    WriteFile(lock + ".damaged", "");
    for (int n = 2; n <= 100; ++n)
        WriteFile(lock + ".damaged-" + std::to_string(n), "");
    ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
    TFolderLock window;
    std::string aside;
    int error = 0;
    EXPECT_EQ(window.Take(".", &error, &aside), TFolderLock::Result::Blocked);
    EXPECT_FALSE(window.Holding());
    EXPECT_EQ(error, safefile::kNoFreeName);
    EXPECT_EQ(aside, "");
    EXPECT_EQ(fs::symlink_status(lock).type(), fs::file_type::fifo);

    for (const int lang : {0, 1}) {
        const std::string text = LockBlockedText(lang, "/tables/mine", "table.lock", error);
        EXPECT_NE(text.find("\"/tables/mine\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"table.lock\""), std::string::npos) << text;
        EXPECT_NE(text.find(FileErrorText(safefile::kNoFreeName, lang)), std::string::npos) << text;
        EXPECT_NE(text.find(lang == 0 ? "открыть нельзя" : "cannot be opened"), std::string::npos) << text;
        const std::string moved = LockKeptAsideText(lang, "/t/table.lock", "/t/table.lock.damaged");
        EXPECT_NE(moved.find("\"/t/table.lock.damaged\""), std::string::npos) << moved;
        EXPECT_NE(moved.find(lang == 0 ? "сохранено под именем" : "It is kept as"), std::string::npos) << moved;
    }
}
#endif

TEST(TableFolders, CommandLineAndDesktopLanguage) {
    bool bad = false;
    EXPECT_EQ(DirArgument({"--dir", "/x y"}, &bad), "/x y");
    EXPECT_FALSE(bad);
    EXPECT_EQ(DirArgument({"-style", "fusion", "--dir=/t"}, &bad), "/t");
    EXPECT_EQ(DirArgument({}, &bad), std::nullopt);
    EXPECT_FALSE(bad);
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--dir"}, {"--dir", ""}, {"--dir="}}) {
        EXPECT_EQ(DirArgument(args, &bad), std::nullopt);
        EXPECT_TRUE(bad) << args[0];
    }
    for (const char *russian : {"ru", "ru_RU", "ru_UA", "ru-RU", "ru_RU.UTF-8"})
        EXPECT_EQ(LanguageOfLocale(russian), 0) << russian;
    for (const char *other : {"en_US", "de_DE", "C", "", "rue", "uk_UA"})
        EXPECT_EQ(LanguageOfLocale(other), 1) << other;
}

// A Russian user name puts every folder of his in a path of Cyrillic letters: each of the
// program's own file operations must find its file there, on Windows too.
TEST(TableFolders, FilesInAFolderOfCyrillicLetters) {
    TempFolder folder;
    const std::string where = Utf8Of(folder.Path()) + "/Стол Игрока";
    ASSERT_TRUE(fs::create_directory(PathOf(where)));
    const std::string file = where + "/option.vnk";

    EXPECT_EQ(safefile::WriteWhole(file, "first"), "");
    EXPECT_EQ(safefile::WriteWhole(file, "second"), "") << "written over through its temporary file";
    const safefile::ReadResult read = safefile::ReadSmallFile(file, 100);
    EXPECT_EQ(read.status, safefile::ReadStatus::Ok);
    EXPECT_EQ(read.bytes, "second");

    const std::string aside = safefile::KeepAside(file);
    EXPECT_EQ(aside, file + ".damaged");
    EXPECT_EQ(safefile::ReadSmallFile(aside, 100).bytes, "second");
    EXPECT_EQ(safefile::ReadSmallFile(file, 100).status, safefile::ReadStatus::Missing);

    WriteFile("x", "");
    fs::copy_file("x", PathOf(where + "/table.vbj.tmp"));
    fs::copy_file("x", PathOf(where + "/table.vbj.tmp99"));
    safefile::RemoveLeftoverTemporaries(where, {"table.vbj"});
    int left = 0;
    for (const auto &entry : fs::directory_iterator(PathOf(where)))
        left += Utf8Of(entry.path().filename()).rfind("table.vbj.tmp", 0) == 0;
    EXPECT_EQ(left, 1) << "the other system's temporary name stays";

    TFolderLock lock, second;
    EXPECT_EQ(lock.Take(where), TFolderLock::Result::Taken);
    EXPECT_EQ(second.Take(where), TFolderLock::Result::Held);

    TFolderInputs inputs;
    inputs.Dir = where + "/Мой стол";
    const TFolderChoice choice = ChooseTableFolders(inputs);
    EXPECT_EQ(safefile::WriteWhole(choice.files.Table, "game"), "");
    EXPECT_EQ(safefile::ReadSmallFile(choice.files.Table, 100).bytes, "game");
}

} // namespace
