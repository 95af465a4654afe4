// SPDX-License-Identifier: GPL-3.0-or-later
// Files the user or the folder supplies that a reader must not trust: a link to a device, a named
// pipe, a folder, an empty, a huge and a cut file, as the options file at start and through Options >
// Load, and as the kept game at start. Each is refused with its message, without hanging (every case
// runs against a deadline) and without a byte written over a good file. A save that fails at any
// byte leaves the old file as it was.
#include "StoreFixture.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "text/Texts.h"
#include "table/OptionsFile.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Ends the whole test program when a case takes longer than it may: a reader that hangs on a pipe
// or reads /dev/zero for ever would otherwise hang the test run.
class Deadline {
  public:
    Deadline(std::chrono::seconds limit, std::string what) : FWhat(std::move(what)) {
        FThread = std::thread([this, limit] {
            std::unique_lock lock(FMutex);
            if (!FDone.wait_for(lock, limit, [this] { return FFinished; })) {
                std::fprintf(stderr, "deadline passed: %s\n", FWhat.c_str());
                std::_Exit(3);
            }
        });
    }
    ~Deadline() {
        {
            std::lock_guard lock(FMutex);
            FFinished = true;
        }
        FDone.notify_all();
        FThread.join();
    }

  private:
    std::string FWhat;
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FFinished = false;
    std::thread FThread;
};

constexpr std::chrono::seconds kLimit{30};

struct BadFile {
    const char *what;
    std::function<void(const std::string &)> make;
    bool folder;  // the options reader takes a folder for a missing file
    bool regular; // a regular file, which goes aside when it cannot be used
};

std::vector<BadFile> BadFiles(const std::string &goodBytes) {
    return {
        {"a link to a zero device",
         [](const std::string &name) { fs::create_symlink(PrivateDevice(name + ".zero", 5), name); }, false, false},
        {"a link to a random device",
         [](const std::string &name) { fs::create_symlink(PrivateDevice(name + ".random", 9), name); }, false,
         false},
        {"a named pipe", [](const std::string &name) { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }, false,
         false},
        {"a folder", [](const std::string &name) { fs::create_directory(name); }, true, false},
        {"an empty file", [](const std::string &name) { WriteFile(name, ""); }, false, true},
        {"a huge file",
         [](const std::string &name) {
             WriteFile(name, "");
             fs::resize_file(name, std::uintmax_t{4} << 30); // sparse: no disk used
         },
         false, true},
        {"a cut file", [goodBytes](const std::string &name) { WriteFile(name, goodBytes.substr(0, 50)); },
         false, true},
    };
}

// What a bad file is once the reader is done: it is not changed, whatever it is.
std::string Describe(const std::string &name) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(name, ec);
    if (fs::is_symlink(link)) return "link to " + fs::read_symlink(name).string();
    if (fs::is_fifo(link)) return "pipe";
    if (fs::is_directory(link)) return "folder";
    if (!fs::exists(link)) return "nothing";
    return "file of " + std::to_string(fs::file_size(name)) + " bytes";
}

using BadFilesTest = KeptTableTest;

TEST_F(BadFilesTest, SmallFileReaderTakesUpToItsLimitAndNotAByteMore) {
    WriteFile("at.txt", std::string(100, 'x'));
    WriteFile("over.txt", std::string(101, 'x'));
    WriteFile("empty.txt", "");
    EXPECT_EQ(safefile::ReadSmallFile("at.txt", 100).bytes, std::string(100, 'x'));
    EXPECT_EQ(safefile::ReadSmallFile("over.txt", 100).status, safefile::ReadStatus::TooLarge);
    const safefile::ReadResult empty = safefile::ReadSmallFile("empty.txt", 100);
    EXPECT_EQ(empty.status, safefile::ReadStatus::Ok);
    EXPECT_EQ(empty.bytes, "");
    // A file that tells no size until it is read is read all the same.
    const safefile::ReadResult status = safefile::ReadSmallFile("/proc/self/status", 1 << 20);
    EXPECT_EQ(status.status, safefile::ReadStatus::Ok);
    EXPECT_NE(status.bytes.find("Pid:"), std::string::npos);
    EXPECT_EQ(safefile::ReadSmallFile("/proc/self/status", 10).status, safefile::ReadStatus::TooLarge);
    EXPECT_EQ(safefile::ReadSmallFile("absent.txt", 100).status, safefile::ReadStatus::Missing);
}

TEST_F(BadFilesTest, OptionsFileAtStartAndThroughLoad) {
    const std::string good = FormatOptions({3, false, true, false, true, false, 0, clBlue, clWhite});
    for (const BadFile &bad : BadFiles(good)) {
        SCOPED_TRACE(bad.what);
        // At start.
        {
            Deadline deadline(kLimit, std::string("options at start: ") + bad.what);
            bad.make("option.vnk");
            const std::string before = Describe("option.vnk");
            Start();
            ASSERT_EQ(host->messages.size(), 1u);
            ExpectFreshShoe(6);
            EXPECT_EQ(F().FLang, 1) << "the defaults";
            // Told in the defaults' language, which the table speaks from then on.
            if (bad.folder) {
                EXPECT_EQ(host->messages[0], "Options file is not exist!");
            } else if (bad.regular) {
                // A file of the user's goes aside before the exit writes the options.
                EXPECT_EQ(host->messages[0], "Options file is damage or change!\n"
                                             "The file is kept as \"option.vnk.damaged\".");
                EXPECT_EQ(Describe("option.vnk.damaged"), before);
                EXPECT_EQ(Describe("option.vnk"), "nothing");
                fs::remove("option.vnk.damaged");
            } else {
                // A device or a pipe stays where it is, and the exit writes nothing over it.
                EXPECT_EQ(host->messages[0], "Options file is damage or change!");
                EXPECT_EQ(Describe("option.vnk"), before);
                F().FormClose();
                EXPECT_EQ(Describe("option.vnk"), before);
                ASSERT_EQ(host->errors.size(), 1u);
                EXPECT_NE(host->errors[0].find(FileErrorText(safefile::kNotRegularFile, 1)), std::string::npos)
                    << host->errors[0];
            }
            fs::remove_all("option.vnk");
        }
        // Through Options > Load, beside a good option.vnk that nothing may touch.
        {
            Deadline deadline(kLimit, std::string("options through Load: ") + bad.what);
            WriteFile("option.vnk", good);
            Start();
            Enter(0, 5);
            bad.make("bad.vnk");
            const std::string before = Describe("bad.vnk");
            host->answers.push_back(true);
            host->fileAnswers.push_back({{}, {}, {}, "bad.vnk"});
            F().N16.Click();
            ASSERT_EQ(host->messages.size(), 1u);
            EXPECT_EQ(host->messages[0],
                      bad.folder ? "Отсутствует файл настроек!" : "Файл настроек был поврежден или изменен!");
            // Nothing changes: neither the options nor the card on the table.
            EXPECT_EQ(F().FCardsSeen, 1);
            EXPECT_EQ(F().FDecks, 3);
            EXPECT_EQ(F().FLang, 0);
            EXPECT_EQ(ReadFile("option.vnk"), good);
            EXPECT_EQ(Describe("bad.vnk"), before);
            fs::remove_all("bad.vnk");
            fs::remove("option.vnk");
        }
    }
}

TEST_F(BadFilesTest, KeptGameAtStart) {
    WriteOptions(6, 1);
    Start();
    PlayThreeCards();
    const std::string good = Store().Snapshot();
    for (const BadFile &bad : BadFiles(good)) {
        SCOPED_TRACE(bad.what);
        Deadline deadline(kLimit, std::string("kept game at start: ") + bad.what);
        bad.make("table.vbj");
        const std::string before = Describe("table.vbj");
        Start();
        EXPECT_TRUE(host->questions.empty());
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_NE(host->messages[0].find("table.vbj.damaged"), std::string::npos) << host->messages[0];
        ExpectFreshShoe(6);
        // Set aside as it was: the link, the pipe, the folder or the file itself.
        EXPECT_EQ(Describe("table.vbj.damaged"), before);
        EXPECT_EQ(Describe("table.vbj"), "nothing");
        Keep();
        EXPECT_EQ(ReadFile("table.vbj"), Store().Snapshot());
        fs::remove_all("table.vbj.damaged");
        fs::remove("table.vbj");
    }
}

// Runs `work` in a child process whose files may grow to `limit` bytes at most; its exit code.
int WithFileSizeLimit(rlim_t limit, const std::function<int()> &work) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        safefile::IgnoreFileSizeSignal();
        const rlimit cap{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0) std::_Exit(100);
        std::_Exit(work());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool OnlyTheTargetIn(const fs::path &folder, const std::set<std::string> &names) {
    std::set<std::string> found;
    for (const auto &entry : fs::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    return found == names;
}

TEST_F(BadFilesTest, OptionsSaveThatFailsAtAnyByteLeavesTheOldFileAsItWas) {
    const std::string old = FormatOptions({3, false, true, false, true, false, 0, clBlue, clWhite});
    WriteFile("option.vnk", old);
    Start();
    F().Eng.Click();
    F().FDecks = 8;
    const std::string fresh = FormatOptions({8, false, true, false, true, false, 1, clBlue, clWhite});
    ASSERT_EQ(fresh.size(), old.size());
    for (size_t limit = 0; limit <= fresh.size(); ++limit) {
        SCOPED_TRACE(limit);
        const int code = WithFileSizeLimit(limit, [this] {
            const bool saved = TrySaveOptions(F(), "option.vnk");
            if (saved) return host->errors.empty() ? 0 : 1;
            return host->errors ==
                           std::vector<std::string>{"Cannot save the options to the file \"option.vnk\".\n" +
                                                    FileErrorText(EFBIG, 1) + "."}
                       ? 10
                       : 11;
        });
        if (limit < fresh.size()) {
            EXPECT_EQ(code, 10) << "the failure is told, with its reason";
            EXPECT_EQ(ReadFile("option.vnk"), old);
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(ReadFile("option.vnk"), fresh);
        }
        EXPECT_TRUE(OnlyTheTargetIn(folder.Path(), {"option.vnk"})) << "no temporary file is left";
        WriteFile("option.vnk", old);
    }
}

TEST_F(BadFilesTest, KeptGameWriteThatFailsAtAnyByteLeavesTheOldFileAsItWas) {
    WriteOptions(6, 1);
    Start();
    Enter(0, 5);
    Keep();
    const std::string old = ReadFile("table.vbj");
    // A fresh start has no writer thread yet: the child starts its own.
    Start({true});
    Enter(1, 7);
    const std::string fresh = Store().Snapshot();
    for (size_t limit = 0; limit <= fresh.size(); limit += limit + 64 < fresh.size() ? 97 : 1) {
        SCOPED_TRACE(limit);
        const int code = WithFileSizeLimit(limit, [this] {
            Keep();
            return host->errors.size() == 1 &&
                           host->errors[0].find(FileErrorText(EFBIG, 1)) != std::string::npos
                       ? 10
                   : host->errors.empty() ? 0
                                          : 11;
        });
        if (limit < fresh.size()) {
            EXPECT_EQ(code, 10);
            EXPECT_EQ(ReadFile("table.vbj"), old);
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(ReadFile("table.vbj"), fresh);
            WriteFile("table.vbj", old);
        }
        EXPECT_TRUE(OnlyTheTargetIn(folder.Path(), {"option.vnk", "table.vbj"}));
    }
}

// A change added to the kept game that fails at any byte (a full disk) leaves the file as it was
// before it: the game up to the last change, read back whole, and the next event writes it whole.
TEST_F(BadFilesTest, KeptChangeThatFailsAtAnyByteLeavesTheGameBeforeIt) {
    WriteOptions(6, 1);
    Start();
    Enter(0, 5);
    Keep();
    // A fresh start has no writer thread yet: the child starts its own.
    Start({true});
    // In the child: a card written whole (the first write of a run), then one added as a change
    // with room for `room` bytes of it. Its exit code says what it found.
    auto child = [this](size_t room) {
        // Room enough for the first write; the soft limit is lowered for the change alone.
        return WithFileSizeLimit(rlim_t{64} << 20, [this, room] {
            Enter(1, 7);
            app->Undo.Commit();
            Keep();
            const std::string whole = ReadFile("table.vbj");
            if (!host->errors.empty() || store::DecodeStore(whole).error != store::TDecodeError::None) return 20;
            const rlimit cap{whole.size() + room, rlim_t{64} << 20};
            if (setrlimit(RLIMIT_FSIZE, &cap) != 0) return 21;
            Enter(1, 8);
            app->Undo.Commit();
            Keep();
            const std::string after = ReadFile("table.vbj");
            const store::TDecoded kept = store::DecodeKeptState(after);
            if (kept.error != store::TDecodeError::None) return 22;
            if (host->errors.empty()) {
                // Added whole: the file holds the game with both cards.
                return after.size() > whole.size() && store::EncodeStore(kept.sections) == Store().Snapshot() ? 0 : 23;
            }
            if (host->errors.size() != 1 || host->errors[0].find(FileErrorText(EFBIG, 1)) == std::string::npos) return 24;
            // Cut off again: the file is the whole state before, byte for byte.
            if (after != whole) return 25;
            // The next event writes the whole game, the failed change in it.
            const rlimit room{rlim_t{64} << 20, rlim_t{64} << 20};
            if (setrlimit(RLIMIT_FSIZE, &room) != 0) return 21;
            Keep();
            return ReadFile("table.vbj") == Store().Snapshot() ? 10 : 26;
        });
    };
    size_t room = 0;
    int code = 10;
    for (; code == 10 && room < 64 << 10; room += room < 64 ? 1 : 61) {
        SCOPED_TRACE(room);
        code = child(room);
        EXPECT_TRUE(code == 10 || code == 0) << code;
        EXPECT_TRUE(OnlyTheTargetIn(folder.Path(), {"option.vnk", "table.vbj"}));
    }
    EXPECT_EQ(code, 0) << "the change never fitted";
    EXPECT_GT(room, 64U) << "a change of a card takes more than a few bytes";
}

TEST_F(BadFilesTest, OptionsSaveErrorSpeaksOneLanguage) {
    WriteOptions(6, 0);
    Start();
    TrySaveOptions(F(), "missing-folder/x.vnk");
    F().Eng.Click();
    TrySaveOptions(F(), "missing-folder/x.vnk");
    EXPECT_EQ(host->errors, (std::vector<std::string>{
                                "Не удалось сохранить настройки в файл \"missing-folder/x.vnk\".\n"
                                "Нет такого файла или папки.",
                                "Cannot save the options to the file \"missing-folder/x.vnk\".\n"
                                "No such file or folder.",
                            }));
}

} // namespace
