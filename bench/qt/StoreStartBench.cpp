// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start on the offscreen platform, windows made and shown and the first paint done,
// in a folder without a kept game and in one whose kept game holds a whole 6-deck shoe (the
// question answered Yes as soon as it shows).
#include "KeptShoe.h"
#include "qt/QtApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString gWithout, gWith; // the two working folders

void AnswerYes(QWidget &modal) {
    if (auto *box = qobject_cast<QMessageBox *>(&modal))
        if (QAbstractButton *yes = box->button(QMessageBox::Yes)) {
            yes->click();
            return;
        }
    modal.close();
}

// One start, timed until the window is painted; its end (which waits for a write still under
// way) is not.
int StartOnce(benchmark::State &state) {
    auto app = std::make_unique<QtApp>();
    app->Host.ModalShown = AnswerYes;
    app->Show();
    app->MainWindow->repaint();
    const int cards = app->App.MainForm.FCardsSeen;
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
    return cards;
}

void BM_StartWithoutKeptGame(benchmark::State &state) {
    QDir::setCurrent(gWithout);
    int cards = -1;
    for (auto _ : state) {
        QFile::remove("table.vbj");
        cards = StartOnce(state);
    }
    state.counters["cards"] = cards;
}
BENCHMARK(BM_StartWithoutKeptGame)->Unit(benchmark::kMillisecond);

void BM_StartWithWholeShoeKept(benchmark::State &state) {
    QDir::setCurrent(gWith);
    int cards = -1;
    for (auto _ : state)
        cards = StartOnce(state);
    state.counters["cards"] = cards;
}
BENCHMARK(BM_StartWithWholeShoeKept)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("VBJ_CARDS_DIR"))
        qputenv("VBJ_CARDS_DIR",
                QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
    PrepareApplication();
    QTemporaryDir without, with;
    gWithout = without.path();
    gWith = with.path();
    QDir::setCurrent(gWith);
    KeepPlayedShoe(6 * 52, false);
    QFile::copy(gWith + "/option.vnk", gWithout + "/option.vnk");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
