// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kept game for the start benchmarks: cards of a shuffled 6-deck shoe played through the table's
// forms in the current folder, as the card picker would hand them over, then kept on disk.
#include "state/TableModel.h"
#include "qt/QtApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

// With `values`, the shoe's history is kept with the value of every deal worked out, as a player's
// is by the time the next cards come; without, as a program ended right after the last card leaves it.
inline bool KeepPlayedShoe(int cards, bool values) {
    QtApp app;
    app.Host.ModalShown = [](QWidget &modal) { modal.close(); };
    app.Show();
    TMainForm &form = app.App.MainForm;
    form.FJoker = false;
    std::vector<int> shoe;
    for (int d = 0; d < 6; ++d)
        for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14})
            for (int suit = 0; suit < 4; ++suit)
                shoe.push_back(code);
    std::shuffle(shoe.begin(), shoe.end(), std::mt19937(2026));
    shoe.resize(std::min<size_t>(shoe.size(), static_cast<size_t>(cards)));
    // The dealer's card first and last of a round, the boxes' in between.
    size_t i = 0;
    while (i < shoe.size()) {
        for (int step = 0; step < 12 && i < shoe.size(); ++step, ++i) {
            const int box = step == 0 || step == 11 ? 0 : 1 + (step - 1) % kBoxes;
            form.BeginEntry(box);
            form.FLastCard = shoe[i];
            form.FinishEntry();
        }
        if (i < shoe.size()) form.NextClick(&form.Next);
    }
    const auto computed = [&] {
        const std::vector<TShoePoint> &points = app.OddsForm->History().Points();
        return std::all_of(points.begin(), points.end(), [](const TShoePoint &p) { return p.Computed; });
    };
    // False when the values were wanted and not all worked out.
    QElapsedTimer waited;
    waited.start();
    while (values && !computed()) {
        if (waited.elapsed() > 300000) {
            std::fprintf(stderr, "the shoe's history was not worked out in five minutes\n");
            break;
        }
        // Hands the service whatever the history still waits for, and takes its results.
        app.Odds->Render();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    form.SaveOptions("option.vnk");
    app.App.Store.Keep();
    app.App.Store.Flush();
    return !values || computed();
}
