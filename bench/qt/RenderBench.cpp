// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of bringing the main window in line with its form after a change of state, as happens
// after every click and every timer tick.
#include "qt/QtApp.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QtApp *program = nullptr;

// What one card for the dealer changes on screen: prompt, colours, a picture, grid cells, the
// count, the gauge, the buttons and menu items that open and close. Alternates between two states
// so that every iteration really changes them.
void ChangeState(bool odd) {
    TMainForm &form = program->App.MainForm;
    form.Prompt.Caption = odd ? "Add cards in your boxes" : "Add dealer's card";
    form.Prompt.Font.Color = odd ? clRed : clNavy;
    form.SG.Cells(1, 2) = odd ? "   95" : "   96";
    form.SG.Cells(2, 2) = odd ? "   1" : "   0";
    form.MainS.Caption = odd ? "-1" : "0";
    form.TrackBar1.SetPosition(odd ? -1 : 0);
    form.AddD.Enabled = !odd;
    form.FAddItems[0]->Enabled = !odd;
    for (int b = 1; b <= kBoxes; ++b) {
        form.FAddButtons[b]->Enabled = odd;
        form.FAddItems[b]->Enabled = odd;
    }
    form.Edit1.Enabled = odd;
    if (odd)
        form.DealerImage[1].LoadFromFile(program->Host, "cards//k.bmp");
    else
        form.DealerImage[1].Clear();
}

void BM_RenderAfterCardEntry(benchmark::State &state) {
    bool odd = false;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeState(odd = !odd);
        state.ResumeTiming();
        program->Host.RenderAll();
    }
}
BENCHMARK(BM_RenderAfterCardEntry)->Unit(benchmark::kMicrosecond);

// A timer tick with nothing to change: the whole walk over the controls finds nothing to do.
void BM_RenderUnchanged(benchmark::State &state) {
    for (auto _ : state)
        program->Host.RenderAll();
}
BENCHMARK(BM_RenderUnchanged)->Unit(benchmark::kMicrosecond);

// The language switch: every caption of the window and of the menu changes at once.
void BM_RenderAfterLanguageSwitch(benchmark::State &state) {
    TMainForm &form = program->App.MainForm;
    bool russian = false;
    for (auto _ : state) {
        state.PauseTiming();
        russian = !russian;
        form.EngClick(russian ? static_cast<TObject *>(&form.Rus) : &form.Eng);
        state.ResumeTiming();
        program->Host.RenderAll();
    }
}
BENCHMARK(BM_RenderAfterLanguageSwitch)->Unit(benchmark::kMicrosecond);

// The render and the painting it causes, as the user waits for it.
void BM_RenderAndPaintAfterCardEntry(benchmark::State &state) {
    bool odd = false;
    for (auto _ : state) {
        state.PauseTiming();
        ChangeState(odd = !odd);
        state.ResumeTiming();
        program->Host.RenderAll();
        program->MainWindow->repaint();
    }
}
BENCHMARK(BM_RenderAndPaintAfterCardEntry)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures are drawn into <build>/cards; the benchmark lives in <build>/bench.
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("VBJ_CARDS_DIR"))
        qputenv("VBJ_CARDS_DIR",
                QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
    // The program reads and writes its options file in the working folder: give it a scratch one.
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    PrepareApplication();

    QtApp app;
    program = &app;
    // Message boxes at start (no options file yet) are closed at once.
    app.Host.ModalShown = [](QWidget &modal) { modal.close(); };
    app.Show();
    QCoreApplication::processEvents();
    app.App.MainForm.Timer.Enabled = false; // no ticks between the measurements

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program = nullptr;
    return 0;
}
