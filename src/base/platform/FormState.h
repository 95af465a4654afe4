// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything a window shows, taken as plain values: each control's caption, colours, flags,
// picture, cells and position, and each menu item's caption and flags. A state taken and put back
// leaves the window exactly as it was, without running a handler. The undo snapshot and the kept
// game both take a control's state through TControlState, so the two keep the same kinds alike.
#include "Controls.h"

#include <cstdint>
#include <string>
#include <vector>

// The kinds of control that have state of their own beyond the common properties.
enum class TControlKind : std::uint8_t { Plain, Radio, Check, Image, Track, Grid, Edit };

TControlKind ControlKindOf(const TControl &control);

struct TControlState {
    bool Visible = true, Enabled = true;
    std::string Caption, Hint;
    TFont Font;
    TColor Color = 0;
    TCursor Cursor = TCursor::Default;
    bool Checked = false;         // radio button, check box
    std::string Picture;          // image
    bool PictureMissing = false;  // image
    int Position = 0;             // track bar
    std::vector<std::string> Cells; // string grid, row by row
    std::string Text;             // edit
    bool operator==(const TControlState &) const = default;

    // `kind` is the control's (ControlKindOf).
    static TControlState Of(const TControl &control, TControlKind kind);
    void ApplyTo(TControl &control, TControlKind kind) const;
};

struct TMenuState {
    std::string Caption;
    bool Enabled = true, Checked = false, Visible = true;
    bool operator==(const TMenuState &) const = default;

    static TMenuState Of(const TMenuItem &item);
    void ApplyTo(TMenuItem &item) const;
};

// Every item of a menu tree, depth first.
template <class Item, class F> void ForEachMenuItem(const std::vector<Item *> &items, F &&visit) {
    for (Item *item : items) {
        visit(*item);
        ForEachMenuItem(item->Items, visit);
    }
}

struct TFormState {
    std::string Caption;
    TColor Color = 0;
    TFont Font;
    std::vector<TControlState> Controls; // in the order of TForm::Controls
    std::vector<TMenuState> Menu;        // the menu tree, depth first
    bool operator==(const TFormState &) const = default;

    static TFormState Of(const TForm &form);
    // The form must be the one the state was taken of (same controls, same menu).
    void ApplyTo(TForm &form) const;
};
