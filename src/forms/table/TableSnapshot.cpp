// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableSnapshot.h"

#include <cstring>

// Copies the form's table fields and timer state, plus the window on request, so they can later be
// written back or compared.
TTableSnapshot TTableSnapshot::Of(const TMainForm &f, bool withWindow) {
    TTableSnapshot s;
    s.Table = f;
    s.TimerEnabled = f.Timer.Enabled;
    if (withWindow) s.Window = TFormState::Of(f);
    return s;
}

void TTableSnapshot::ApplyTo(TMainForm &f) const {
    // The cast limits the assignment to the form's table fields; the timer and window follow
    // separately.
    static_cast<TTableState &>(f) = Table;
    f.Timer.Enabled = TimerEnabled;
    Window.ApplyTo(f);
}

bool TTableSnapshot::Empty() const {
    for (int s = 1; s <= kSlots; ++s)
        if (Table.FDealer[s] != 0) return false;
    for (int b = 1; b <= kBoxes; ++b)
        if (Table.FHands[b][1][1] != 0) return false;
    return true;
}

bool TTableSnapshot::SameTable(const TTableSnapshot &o) const {
    bool same = true;
    ForEachTableField([&](const auto &field) {
        const auto &mine = Table.*field.member;
        // Fields flagged as entry are skipped; the others must match byte for byte.
        if (!field.entry) same = same && std::memcmp(&mine, &(o.Table.*field.member), sizeof mine) == 0;
    });
    return same;
}
