// SPDX-License-Identifier: GPL-3.0-or-later
// The CPU (user + system) a whole start of the program costs, from the birth of its process until
// its first window or question is on the screen and it has ended (VBJ_QUIT_AFTER_START), against the
// same of a bare Qt window. The two are run in turn, one of each an iteration, so that a machine
// shared with other work slows both alike; the figure to quote is the ratio counter, the program's
// CPU over the bare window's. The platform is the caller's QT_QPA_PLATFORM (offscreen when unset);
// run it under xvfb-run with QT_QPA_PLATFORM=xcb for an X screen. VBJ_START_PROGRAM names another
// build of the program to start instead of this build's (an older one, to compare).
#include "KeptShoe.h"
#include "qt/QtApp.h"
#include "store/TableStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char **environ;

namespace {

constexpr int kKeptCards = 276;

QString gEmpty, gKept, gHome; // the working folders: no kept game, a kept game, the children's home
QString gLog;                 // what the children print, kept out of the benchmark's report

// The CPU of one run of the command to its end, or nothing when it could not be run or did not end
// with exit code 0.
std::optional<double> ProcessCpuSeconds(const std::vector<std::string> &command) {
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        // The children keep nothing in the user's own folders.
        if (line.starts_with("HOME=") || line.starts_with("XDG_CONFIG_HOME=") || line.starts_with("XDG_DATA_HOME=") ||
            line.starts_with("VBJ_QUIT_AFTER_START="))
            continue;
        environment.push_back(line);
    }
    environment.push_back("HOME=" + gHome.toStdString());
    environment.push_back("VBJ_QUIT_AFTER_START=1");
    std::vector<char *> argv, envp;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    for (const std::string &line : environment)
        envp.push_back(const_cast<char *>(line.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = gLog.toStdString();
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The kept game's count of cards, as the state its file holds says it (its whole state with the
// changes after it), or -1.
int KeptCards(const QString &folder) {
    QFile file(folder + "/table.vbj");
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    const store::TDecoded kept = store::DecodeKeptState(std::string_view(bytes.constData(), bytes.size()));
    const auto table = std::find_if(kept.sections.begin(), kept.sections.end(),
                                    [](const store::TSection &section) { return section.name == "table"; });
    if (table == kept.sections.end()) return -1;
    const QByteArray field = "\nfield FCardsSeen ";
    const QByteArray state = "\n" + QByteArray::fromStdString(table->bytes);
    const qsizetype at = state.indexOf(field);
    return at < 0 ? -1 : state.mid(at + field.size(), state.indexOf('\n', at + 1) - at - field.size()).toInt();
}

void CompareStarts(benchmark::State &state, const QString &folder, bool keptGame) {
    const QByteArray other = qgetenv("VBJ_START_PROGRAM");
    const std::vector<std::string> program{other.isEmpty() ? std::string(VBJ_PROGRAM) : other.toStdString(), "--dir",
                                           folder.toStdString()};
    const std::vector<std::string> bare{VBJ_BARE_WINDOW};
    double programTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        // A start without a kept game leaves its empty table behind; the next one must find none.
        if (!keptGame) QFile::remove(folder + "/table.vbj");
        const std::optional<double> bareCpu = ProcessCpuSeconds(bare);
        const std::optional<double> programCpu = ProcessCpuSeconds(program);
        if (!bareCpu || !programCpu) {
            state.SkipWithError(!bareCpu ? "the bare window did not end cleanly" : "the program did not end cleanly");
            return;
        }
        state.SetIterationTime(*programCpu);
        programTotal += *programCpu;
        bareTotal += *bareCpu;
    }
    // The question before the kept game is closed unanswered, which leaves the shoe as it was: a
    // start that threw it away or read none would measure something else.
    if (keptGame && KeptCards(folder) != kKeptCards) {
        state.SkipWithError("the kept game was not there for every start");
        return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["program_ms"] = programTotal / runs * 1e3;
    state.counters["bare_ms"] = bareTotal / runs * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? programTotal / bareTotal : 0;
}

void BM_StartCpuWithoutKeptGame(benchmark::State &state) { CompareStarts(state, gEmpty, false); }
BENCHMARK(BM_StartCpuWithoutKeptGame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartCpuWithKeptGame(benchmark::State &state) { CompareStarts(state, gKept, true); }
BENCHMARK(BM_StartCpuWithKeptGame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir empty, kept, home;
    gEmpty = empty.path();
    gKept = kept.path();
    gHome = home.path();
    gLog = home.filePath("children.log");
    {
        // The kept game is written by the program's own windows, in a process of this one's.
        QApplication application(argc, argv);
        if (qEnvironmentVariableIsEmpty("VBJ_CARDS_DIR"))
            qputenv("VBJ_CARDS_DIR",
                    QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
        PrepareApplication();
        const QString saved = QDir::currentPath();
        QDir::setCurrent(gKept);
        const bool kept = KeepPlayedShoe(kKeptCards, true);
        QDir::setCurrent(saved);
        if (!kept) return 1;
        QFile::copy(gKept + "/option.vnk", gEmpty + "/option.vnk");
    }
    if (KeptCards(gKept) != kKeptCards) {
        std::fprintf(stderr, "the kept game holds %d cards, not %d\n", KeptCards(gKept), kKeptCards);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
