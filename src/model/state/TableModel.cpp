// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableModel.h"
#include "odds/Types.h"

namespace table {

void TakeCard(TTableState &t, int code) {
    ++t.FCardsSeen;
    if (const int value = ShoeValue(code)) {
        --t.FShoe[value];
        ++t.FOut[value];
        if (const int rank = TenRankIndex(code)) --t.FTenRanks[rank];
    }
    t.FRunCount += HiLoWeight(code);
}

void PutBack(TTableState &t, int code) {
    if (const int value = ShoeValue(code)) {
        ++t.FShoe[value];
        --t.FOut[value];
        if (const int rank = TenRankIndex(code)) ++t.FTenRanks[rank];
    }
    t.FRunCount -= HiLoWeight(code);
}

void ReplaceCard(TTableState &t, int old, int code) {
    PutBack(t, old);
    if (code == cdNone) return;
    TakeCard(t, code);
    --t.FCardsSeen;
}

void FillShoe(TTableState &t) {
    t.FRunCount = 0;
    t.FCardsSeen = 0;
    const odds::Counts full = odds::FullShoe(t.FDecks);
    for (int v = 1; v <= 10; ++v) {
        t.FShoe[v] = full[static_cast<std::size_t>(v)];
        t.FOut[v] = 0;
    }
    for (int k = 1; k <= 4; ++k)
        t.FTenRanks[k] = 4 * t.FDecks;
}

} // namespace table
