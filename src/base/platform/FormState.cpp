// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormState.h"

#include <algorithm>

// Copies what a form shows into plain values and writes such a copy back. TFormState::Of works out
// each control's kind once, keeps the kinds in the form's StateKinds, and lets TControlState::Of
// read the common properties plus the fields of that kind; menu items are then taken in tree
// order. ApplyTo walks the form in the same order, so values find their control or menu item by
// position alone, with no name stored.
TControlKind ControlKindOf(const TControl &control) {
    const TControl *c = &control;
    if (dynamic_cast<const TRadioButton *>(c)) return TControlKind::Radio;
    if (dynamic_cast<const TCheckBox *>(c)) return TControlKind::Check;
    if (dynamic_cast<const TImage *>(c)) return TControlKind::Image;
    if (dynamic_cast<const TTrackBar *>(c)) return TControlKind::Track;
    if (dynamic_cast<const TStringGrid *>(c)) return TControlKind::Grid;
    if (dynamic_cast<const TEdit *>(c)) return TControlKind::Edit;
    return TControlKind::Plain;
}

namespace {

// A window's controls do not change their types: their kinds are worked out once per form.
const std::vector<std::uint8_t> &KindsOf(const TForm &form) {
    std::vector<std::uint8_t> &kinds = form.StateKinds;
    // Only the count is compared: a control swapped for one of another type would keep the old
    // kind, and the static_casts below rely on it.
    if (kinds.size() != form.Controls.size()) {
        kinds.clear();
        for (const TControl *c : form.Controls)
            kinds.push_back(static_cast<std::uint8_t>(ControlKindOf(*c)));
    }
    return kinds;
}

} // namespace

// The casts are unchecked, so a kind that is not the control's own is undefined behaviour. Fields
// of other kinds keep their defaults, which lets two states be compared whole.
TControlState TControlState::Of(const TControl &c, TControlKind kind) {
    TControlState s;
    s.Visible = c.Visible;
    s.Enabled = c.Enabled;
    s.Caption = c.Caption;
    s.Hint = c.Hint;
    s.Font = c.Font;
    s.Color = c.Color;
    s.Cursor = c.Cursor;
    switch (kind) {
    case TControlKind::Radio:
        s.Checked = static_cast<const TRadioButton &>(c).Checked();
        break;
    case TControlKind::Check:
        s.Checked = static_cast<const TCheckBox &>(c).Checked();
        break;
    case TControlKind::Image: {
        const auto &image = static_cast<const TImage &>(c);
        s.Picture = image.PictureFile();
        s.PictureMissing = image.PictureMissing();
        break;
    }
    case TControlKind::Track:
        s.Position = static_cast<const TTrackBar &>(c).Position();
        break;
    case TControlKind::Grid: {
        const auto &grid = static_cast<const TStringGrid &>(c);
        // With 3 columns, the cell at column 1 of row 1 becomes Cells[4]. The grid's size is not
        // stored.
        for (int r = 0; r < grid.RowCount; ++r)
            for (int col = 0; col < grid.ColCount; ++col)
                s.Cells.push_back(grid.Cells(col, r));
        break;
    }
    case TControlKind::Edit:
        s.Text = static_cast<const TEdit &>(c).Text();
        break;
    // TUpDown, TColorGrid and TChart derive straight from TControl and end here, with only the
    // common properties taken.
    case TControlKind::Plain:
        break;
    }
    return s;
}

void TControlState::ApplyTo(TControl &c, TControlKind kind) const {
    c.Visible = Visible;
    c.Enabled = Enabled;
    c.Caption = Caption;
    c.Hint = Hint;
    c.Font = Font;
    c.Color = Color;
    c.Cursor = Cursor;
    switch (kind) {
    case TControlKind::Radio:
        static_cast<TRadioButton &>(c).RestoreChecked(Checked);
        break;
    case TControlKind::Check:
        static_cast<TCheckBox &>(c).RestoreChecked(Checked);
        break;
    case TControlKind::Image:
        static_cast<TImage &>(c).Restore(Picture, PictureMissing);
        break;
    case TControlKind::Track:
        static_cast<TTrackBar &>(c).SetPosition(Position);
        break;
    case TControlKind::Grid: {
        auto &grid = static_cast<TStringGrid &>(c);
        size_t k = 0;
        // Uses the grid's present size: cells beyond the stored ones keep their text, and a
        // changed column count shifts the rest. Six values from 2 rows of 3, put into 3 rows of 2,
        // place the fourth at row 1, column 1.
        for (int r = 0; r < grid.RowCount; ++r)
            for (int col = 0; col < grid.ColCount && k < Cells.size(); ++col)
                grid.Cells(col, r) = Cells[k++];
        break;
    }
    case TControlKind::Edit: {
        auto &edit = static_cast<TEdit &>(c);
        // The edit's change handler is the logic's; a restore only puts the text back.
        const TNotifyEvent handler = std::move(edit.OnChange);
        // Moving from the handler need not leave it empty, so it is cleared before SetText can
        // call it.
        edit.OnChange = nullptr;
        edit.SetText(Text);
        edit.OnChange = handler;
        break;
    }
    case TControlKind::Plain:
        break;
    }
}

TMenuState TMenuState::Of(const TMenuItem &item) {
    // The values follow TMenuState's field order; three are bools, so a reordering there would
    // compile and mix them up.
    return {item.Caption, item.Enabled, item.Checked, item.Visible};
}

void TMenuState::ApplyTo(TMenuItem &item) const {
    item.Caption = Caption;
    item.Enabled = Enabled;
    item.Checked = Checked;
    item.Visible = Visible;
}

TFormState TFormState::Of(const TForm &form) {
    TFormState state;
    state.Caption = form.Caption;
    state.Color = form.Color;
    state.Font = form.Font;
    const std::vector<std::uint8_t> &kinds = KindsOf(form);
    state.Controls.reserve(form.Controls.size());
    for (size_t i = 0; i < form.Controls.size(); ++i)
        state.Controls.push_back(TControlState::Of(*form.Controls[i], static_cast<TControlKind>(kinds[i])));
    ForEachMenuItem(form.Menu, [&](const TMenuItem &item) { state.Menu.push_back(TMenuState::Of(item)); });
    return state;
}

void TFormState::ApplyTo(TForm &form) const {
    form.Caption = Caption;
    form.Color = Color;
    form.Font = Font;
    const std::vector<std::uint8_t> &kinds = KindsOf(form);
    // Extra controls on either side are left out; kinds is as long as form.Controls, so kinds[i]
    // stays in range.
    const size_t n = std::min(Controls.size(), form.Controls.size());
    for (size_t i = 0; i < n; ++i)
        Controls[i].ApplyTo(*form.Controls[i], static_cast<TControlKind>(kinds[i]));
    // Counts across the whole tree, submenus included, to match the flat list that Of built.
    size_t k = 0;
    ForEachMenuItem(form.Menu, [&](TMenuItem &item) {
        if (k < Menu.size()) Menu[k++].ApplyTo(item);
    });
}
