// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' picture of the whole table at one moment: the main window's table fields and
// everything its window shows.
// Putting a snapshot back leaves the table exactly as it was when the snapshot was taken.
#include "table/MainForm.h"
#include "platform/FormState.h"

#include <cstring>

struct TTableSnapshot {
    TTableState Table;
    bool TimerEnabled = false;
    TFormState Window;
    bool operator==(const TTableSnapshot &) const = default;

    // Without the window, only the table's fields are taken (enough for SameTable).
    static TTableSnapshot Of(const TMainForm &form, bool withWindow = true);
    void ApplyTo(TMainForm &form) const;
    // The same cards, counts and rules (where the entry stands and what the window shows aside).
    bool Empty() const;
    bool SameTable(const TTableSnapshot &other) const;
};

inline TTableSnapshot TTableSnapshot::Of(const TMainForm &f, bool withWindow) {
    TTableSnapshot s;
    s.Table = f;
    s.TimerEnabled = f.Timer.Enabled;
    if (withWindow) s.Window = TFormState::Of(f);
    return s;
}

inline void TTableSnapshot::ApplyTo(TMainForm &f) const {
    static_cast<TTableState &>(f) = Table;
    f.Timer.Enabled = TimerEnabled;
    Window.ApplyTo(f);
}

inline bool TTableSnapshot::Empty() const {
    for (int s = 1; s <= kSlots; ++s)
        if (Table.FDealer[s] != 0) return false;
    for (int b = 1; b <= kBoxes; ++b)
        if (Table.FHands[b][1][1] != 0) return false;
    return true;
}

inline bool TTableSnapshot::SameTable(const TTableSnapshot &o) const {
    bool same = true;
    ForEachTableField([&](const auto &field) {
        const auto &mine = Table.*field.member;
        if (!field.entry) same = same && std::memcmp(&mine, &(o.Table.*field.member), sizeof mine) == 0;
    });
    return same;
}
