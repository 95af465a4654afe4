// SPDX-License-Identifier: GPL-3.0-or-later
// The user's files stay the user's: the three files the program writes (the options, the table's
// rules, the kept game) are written through a link only to a regular file, never over a device, a
// pipe or a link to nothing; a damaged or unreadable one goes aside byte for byte before anything
// is written in its place; one folder is held by one running program at a time.
#include "StoreFixture.h"
#include "platform/FolderLock.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "table/OptionsFile.h"
#include "exact/OddsForm.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What lies under a name, without following a link.
std::string KindOf(const std::string &name) {
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) return "nothing";
    if (S_ISLNK(st.st_mode)) return "link";
    if (S_ISFIFO(st.st_mode)) return "pipe";
    if (S_ISCHR(st.st_mode)) return "device";
    if (S_ISREG(st.st_mode)) return "file";
    return "other";
}

// The three files, each with a change that makes the program write it.
enum class Which { Options, Rules, Table };
const std::pair<Which, const char *> kFiles[] = {
    {Which::Options, "option.vnk"},
    {Which::Rules, "table.rules"},
    {Which::Table, "table.vbj"},
};

class UserFilesTest : public KeptTableTest {
  protected:
    std::unique_ptr<TOddsForm> odds;

    void Start(std::deque<bool> answers = {}) {
        odds.reset();
        KeptTableTest::Start(std::move(answers));
        odds = std::make_unique<TOddsForm>(F());
        odds->LoadRules();
    }

    // A change to the file, and what the view does after it (the options are written at exit).
    void Change(Which which) {
        switch (which) {
        case Which::Options:
            F().FDecks = 4;
            F().FormClose();
            break;
        case Which::Rules:
            odds->RulesPanel.Box(&odds::Rules::HitSoft17).Click();
            break;
        case Which::Table:
            Enter(0, 5);
            Keep();
            break;
        }
    }

    // What the file holds after that change.
    std::string Written(Which which) {
        switch (which) {
        case Which::Options: {
            TOptionsRecord options;
            options.Decks = 4;
            return FormatOptions(options);
        }
        case Which::Rules:
            return FormatTableRules(odds->Rules());
        case Which::Table:
            return Store().Snapshot();
        }
        return {};
    }

    // A good file of each kind, which the program reads without a word.
    std::string Good(Which which) {
        switch (which) {
        case Which::Options:
            return FormatOptions({});
        case Which::Rules:
            return FormatTableRules({});
        case Which::Table:
            return FreshTable;
        }
        return {};
    }

    void SetUp() override {
        // The bytes of a fresh table, kept before any test file is made.
        WriteOptions(6, 1);
        Start();
        FreshTable = Store().Snapshot();
        fs::remove("option.vnk");
    }

    std::string FreshTable;
};

struct LinkCase {
    const char *what;
    // Makes the target under real/ and returns its name, or empty when this system cannot.
    std::function<std::string(const std::string &good)> make;
    bool link; // else the target itself takes the file's place
};

const LinkCase kLinkCases[] = {
    {"a link to a regular file",
     [](const std::string &good) {
         WriteFile("real/file", good);
         return std::string("real/file");
     },
     true},
    // A private device node: the same kind of file as /dev/null, none of the machine's own.
    {"a link to a device",
     [](const std::string &) {
         return mknod("real/device", S_IFCHR | 0600, makedev(1, 3)) == 0 ? std::string("real/device")
                                                                         : std::string();
     },
     true},
    {"a link to a pipe",
     [](const std::string &) { return mkfifo("real/pipe", 0600) == 0 ? std::string("real/pipe") : std::string(); },
     true},
    {"a link to nothing", [](const std::string &) { return std::string("real/none"); }, true},
    {"a pipe in the file's place",
     [](const std::string &) { return mkfifo("real/pipe", 0600) == 0 ? std::string("real/pipe") : std::string(); },
     false},
};

TEST_F(UserFilesTest, ALinkIsWrittenThroughOnlyToARegularFileAndNothingElseIsReplaced) {
    int skipped = 0;
    for (const auto &[which, name] : kFiles) {
        for (const LinkCase &c : kLinkCases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            fs::remove_all("real");
            for (const char *file : {"option.vnk", "table.rules", "table.vbj", "table.vbj.damaged"})
                fs::remove(file);
            fs::create_directory("real");
            if (which != Which::Options) WriteOptions(6, 1);
            const std::string target = c.make(Good(which));
            if (target.empty()) {
                ++skipped; // a device node needs the right to make one
                continue;
            }
            if (c.link)
                fs::create_symlink(fs::absolute(target), name);
            else
                fs::rename(target, name);
            const std::string placed = c.link ? target : std::string(name);
            const std::string kind = KindOf(placed);

            Start();
            Change(which);

            // The kept game moves what it cannot read out of its way, the link itself or the pipe.
            const bool movedAside = which == Which::Table && kind != "file" && kind != "nothing";
            EXPECT_EQ(KindOf(movedAside && !c.link ? "table.vbj.damaged" : placed), kind)
                << "the target stays what it was";
            if (kind == "file") {
                EXPECT_EQ(ReadFile(placed), Written(which));
                EXPECT_EQ(KindOf(name), "link") << "the link stays a link";
                EXPECT_TRUE(host->messages.empty() && host->errors.empty());
            } else if (movedAside) {
                // ... and keeps the game in a file of its own.
                EXPECT_EQ(KindOf("table.vbj.damaged"), c.link ? "link" : kind);
                EXPECT_EQ(ReadFile("table.vbj"), Written(which));
            } else {
                // Nothing is written: the user hears why.
                const int error = kind == "nothing" ? safefile::kDanglingLink : safefile::kNotRegularFile;
                ASSERT_EQ(host->errors.size(), 1u);
                EXPECT_NE(host->errors[0].find(FileErrorText(error, F().FLang)), std::string::npos)
                    << host->errors[0];
                EXPECT_EQ(KindOf(name), c.link ? "link" : kind);
            }
            EXPECT_TRUE(fs::is_empty("real") || kind != "nothing") << "nothing made at a link's end";
        }
    }
    if (skipped > 0 && geteuid() == 0) ADD_FAILURE() << "root could not make a device node";
}

// Runs `work` in a child process, as the user nobody when the tests run as root: root may read and
// rename anything, a user may not. The child's exit code.
int AsUser(const std::function<int()> &work) {
    std::fflush(nullptr);
    const bool root = geteuid() == 0;
    const pid_t child = fork();
    if (child == 0) {
        if (root && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(100);
        std::_Exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// The same in a child that may not read `file`, in a folder of the test's own where it may work.
int WithoutReading(const fs::path &folder, const std::string &file, const std::function<int()> &work) {
    const bool root = geteuid() == 0;
    if (root) fs::permissions(folder, fs::perms::all);
    fs::permissions(file, root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
    const int code = AsUser(work);
    if (root) fs::permissions(folder, fs::perms::owner_all);
    return code;
}

// A message, printed by the child so that a failure shows it.
int Expect(bool ok, const std::vector<std::string> &shown) {
    for (const std::string &text : shown)
        std::fprintf(stderr, "shown: %s\n", text.c_str());
    return ok ? 0 : 1;
}

bool Has(const std::vector<std::string> &texts, const std::string &part) {
    for (const std::string &text : texts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(UserFilesTest, ADamagedOrUnreadableFileIsKeptAsideByteForByte) {
    const std::string rulesHead = "Vornak Black Jack table rules\n";
    struct Case {
        Which which;
        const char *name;
        std::string bytes;
        bool unreadable;
    };
    std::string flipped = FreshTable;
    flipped[flipped.size() / 2] ^= 0x04;
    const Case cases[] = {
        {Which::Options, "option.vnk", "Shoe=A\r\nnot options\r\n", false},
        {Which::Options, "option.vnk", FormatOptions({3, false, true, false, true, false, 1, clBlue, clWhite}),
         true},
        // The lines a later program wrote are kept also after the damaged line.
        {Which::Rules, "table.rules",
         rulesHead + "# mine\nchip-colour=5\nmax-hands=9\nbankroll=1000\nlater-key=x\n", false},
        {Which::Rules, "table.rules", FormatTableRules({}), true},
        {Which::Table, "table.vbj", flipped, false},
        {Which::Table, "table.vbj", FreshTable, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.unreadable ? ", unreadable" : ", damaged"));
        for (const char *file : {"option.vnk", "table.rules", "table.vbj"})
            fs::remove(file);
        for (const auto &entry : fs::directory_iterator("."))
            if (entry.path().string().find(".damaged") != std::string::npos) fs::remove(entry.path());
        if (c.which != Which::Options) WriteOptions(6, 1);
        WriteFile(c.name, c.bytes);
        const std::string aside = std::string(c.name) + ".damaged";

        auto run = [&] {
            Start();
            Change(c.which);
            std::vector<std::string> shown = host->messages;
            shown.insert(shown.end(), host->errors.begin(), host->errors.end());
            // The message says where the file went, and, for a file that may not be read, why
            // in the table's language: never that it is missing.
            bool ok = host->messages.size() == 1 && Has(shown, "\"" + aside + "\"") && host->errors.empty() &&
                      !Has(shown, "not exist") && !Has(shown, "Отсутствует");
            if (c.unreadable) ok = ok && (Has(shown, FileErrorText(EACCES, 0)) || Has(shown, FileErrorText(EACCES, 1)));
            // The new file is written in its place.
            ok = ok && ReadFile(c.name) == Written(c.which);
            return Expect(ok, shown);
        };
        // The child has none of this process's threads: no writer may be left to join there.
        odds.reset();
        app.reset();
        const int code = c.unreadable ? WithoutReading(folder.Path(), c.name, [&] {
            const int result = run();
            app.reset(); // the writer's last state on the disk before the child ends
            return result;
        })
                                      : run();
        EXPECT_EQ(code, 0);
        if (c.unreadable) fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(ReadFile(aside), c.bytes) << "kept aside byte for byte";
        if (c.which == Which::Rules && !c.unreadable) {
            // The next run reads the rules file written after the damaged one with the user's lines.
            const std::string kept = ReadFile("table.rules");
            for (const char *line : {"# mine\n", "chip-colour=5\n", "later-key=x\n"})
                EXPECT_NE(kept.find(line), std::string::npos) << line << kept;
        }
    }
}

TEST_F(UserFilesTest, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // A folder the user may read but not change, inside the test's own one he may enter.
    fs::create_directory("fixed");
    WriteFile("fixed/option.vnk", "damaged");
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions("fixed", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    app.reset();
    const int code = AsUser([this] {
        fs::current_path("fixed");
        Start();
        // Told in the defaults' language, which the table speaks without its options.
        bool ok = host->messages.size() == 1 && Has(host->messages, FileErrorText(EACCES, 1));
        F().FormClose();
        // Not even tried: a failed write would have said so.
        ok = ok && host->errors.empty() && ReadFile("option.vnk") == "damaged";
        return Expect(ok, host->messages);
    });
    fs::permissions("fixed", fs::perms::owner_all);
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile("fixed/option.vnk"), "damaged");
}

TEST(FolderLock, OneHolderAtATimeAndAStaleLockIsTakenOver) {
    TempFolder folder;
    TFolderLock first, second;
    ASSERT_EQ(first.Take("."), TFolderLock::Result::Taken);
    EXPECT_EQ(second.Take("."), TFolderLock::Result::Held);
    EXPECT_FALSE(second.Holding());
    first.Release();
    EXPECT_FALSE(fs::exists(TFolderLock::kFileName)) << "given back, the lock leaves nothing behind";
    ASSERT_EQ(second.Take("."), TFolderLock::Result::Taken);
    second.Release();

    // A process that dies holding the folder leaves its lock file; the next one takes it over.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        TFolderLock crashed;
        std::_Exit(crashed.Take(".") == TFolderLock::Result::Taken ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(TFolderLock::kFileName));
    EXPECT_EQ(first.Take("."), TFolderLock::Result::Taken);

    // A folder the lock cannot be made in holds no lock at all.
    TFolderLock nowhere;
    int error = 0;
    EXPECT_EQ(nowhere.Take("no-such-folder", &error), TFolderLock::Result::Failed);
    EXPECT_EQ(error, ENOENT);
}

TEST(LeftoverTemporaries, OnlyTheWritersOwnAreRemoved) {
    TempFolder folder;
    const std::vector<std::string> leftovers = {"option.vnk.tmp4242", "table.vbj.tmp17", "table.rules.tmp9"};
    const std::vector<std::string> kept = {"table.vbj",        "table.vbj.tmpx", "notes.tmp12",
                                           "table.vbj.damaged", "option.vnk.tmp", "table.vbj.tmp1.bak"};
    for (const std::string &name : leftovers)
        WriteFile(name, "half");
    for (const std::string &name : kept)
        WriteFile(name, "mine");
    fs::create_directory("table.rules.tmp5"); // not a file the writer makes
    safefile::RemoveLeftoverTemporaries(".", {"option.vnk", "sub/table.rules", "table.vbj"});
    for (const std::string &name : leftovers)
        EXPECT_FALSE(fs::exists(name)) << name;
    for (const std::string &name : kept)
        EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory("table.rules.tmp5"));
}

} // namespace
