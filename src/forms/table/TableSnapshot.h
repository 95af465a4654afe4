// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole table at one moment: the main window's table fields and everything its window shows.
// Putting a snapshot back leaves the table exactly as it was when the snapshot was taken.
#include "MainForm.h"
#include "platform/FormState.h"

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
