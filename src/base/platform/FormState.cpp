// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormState.h"

#include <algorithm>
#include <cstdint>

namespace {

enum Kind : std::uint8_t { kPlain, kRadio, kCheck, kImage, kTrack, kGrid, kEdit };

Kind KindOf(const TControl *c) {
    if (dynamic_cast<const TRadioButton *>(c)) return kRadio;
    if (dynamic_cast<const TCheckBox *>(c)) return kCheck;
    if (dynamic_cast<const TImage *>(c)) return kImage;
    if (dynamic_cast<const TTrackBar *>(c)) return kTrack;
    if (dynamic_cast<const TStringGrid *>(c)) return kGrid;
    if (dynamic_cast<const TEdit *>(c)) return kEdit;
    return kPlain;
}

// A window's controls do not change their types: their kinds are worked out once per form.
const std::vector<std::uint8_t> &KindsOf(const TForm &form) {
    std::vector<std::uint8_t> &kinds = form.StateKinds;
    if (kinds.size() != form.Controls.size()) {
        kinds.clear();
        for (const TControl *c : form.Controls)
            kinds.push_back(KindOf(c));
    }
    return kinds;
}

template <class F> void ForEachItem(const std::vector<TMenuItem *> &items, F &&f) {
    for (TMenuItem *item : items) {
        f(*item);
        ForEachItem(item->Items, f);
    }
}

} // namespace

TFormState TFormState::Of(const TForm &form) {
    TFormState state;
    state.Caption = form.Caption;
    state.Color = form.Color;
    state.Font = form.Font;
    const std::vector<std::uint8_t> &kinds = KindsOf(form);
    state.Controls.resize(form.Controls.size());
    for (size_t i = 0; i < form.Controls.size(); ++i) {
        const TControl *c = form.Controls[i];
        TControlState &s = state.Controls[i];
        s.Visible = c->Visible;
        s.Enabled = c->Enabled;
        s.Caption = c->Caption;
        s.Hint = c->Hint;
        s.Font = c->Font;
        s.Color = c->Color;
        s.Cursor = c->Cursor;
        switch (kinds[i]) {
        case kRadio:
            s.Checked = static_cast<const TRadioButton *>(c)->Checked();
            break;
        case kCheck:
            s.Checked = static_cast<const TCheckBox *>(c)->Checked();
            break;
        case kImage: {
            auto *image = static_cast<const TImage *>(c);
            s.Picture = image->PictureFile();
            s.PictureMissing = image->PictureMissing();
            break;
        }
        case kTrack:
            s.Position = static_cast<const TTrackBar *>(c)->Position();
            break;
        case kGrid: {
            auto *grid = static_cast<const TStringGrid *>(c);
            for (int r = 0; r < grid->RowCount; ++r)
                for (int col = 0; col < grid->ColCount; ++col)
                    s.Cells.push_back(grid->Cells(col, r));
            break;
        }
        case kEdit:
            s.Text = static_cast<const TEdit *>(c)->Text();
            break;
        default:
            break;
        }
    }
    ForEachItem(form.Menu, [&](const TMenuItem &item) {
        state.Menu.push_back({item.Caption, item.Enabled, item.Checked, item.Visible});
    });
    return state;
}

void TFormState::ApplyTo(TForm &form) const {
    form.Caption = Caption;
    form.Color = Color;
    form.Font = Font;
    const std::vector<std::uint8_t> &kinds = KindsOf(form);
    const size_t n = std::min(Controls.size(), form.Controls.size());
    for (size_t i = 0; i < n; ++i) {
        TControl *c = form.Controls[i];
        const TControlState &s = Controls[i];
        c->Visible = s.Visible;
        c->Enabled = s.Enabled;
        c->Caption = s.Caption;
        c->Hint = s.Hint;
        c->Font = s.Font;
        c->Color = s.Color;
        c->Cursor = s.Cursor;
        switch (kinds[i]) {
        case kRadio:
            static_cast<TRadioButton *>(c)->RestoreChecked(s.Checked);
            break;
        case kCheck:
            static_cast<TCheckBox *>(c)->RestoreChecked(s.Checked);
            break;
        case kImage:
            static_cast<TImage *>(c)->Restore(s.Picture, s.PictureMissing);
            break;
        case kTrack:
            static_cast<TTrackBar *>(c)->SetPosition(s.Position);
            break;
        case kGrid: {
            auto *grid = static_cast<TStringGrid *>(c);
            size_t k = 0;
            for (int r = 0; r < grid->RowCount; ++r)
                for (int col = 0; col < grid->ColCount && k < s.Cells.size(); ++col)
                    grid->Cells(col, r) = s.Cells[k++];
            break;
        }
        case kEdit: {
            auto *edit = static_cast<TEdit *>(c);
            // The edit's change handler is the logic's; a restore only puts the text back.
            const TNotifyEvent handler = std::move(edit->OnChange);
            edit->OnChange = nullptr;
            edit->SetText(s.Text);
            edit->OnChange = handler;
            break;
        }
        default:
            break;
        }
    }
    size_t k = 0;
    ForEachItem(form.Menu, [&](TMenuItem &item) {
        if (k >= Menu.size()) return;
        const TMenuState &m = Menu[k++];
        item.Caption = m.Caption;
        item.Enabled = m.Enabled;
        item.Checked = m.Checked;
        item.Visible = m.Visible;
    });
}
