// SPDX-License-Identifier: GPL-3.0-or-later
#include "Controls.h"
#include "Host.h"

// Switches radio buttons and loads pictures, storing the new state before a click handler runs or
// an error is thrown.
void TRadioButton::SetChecked(bool value) {
    if (value == FChecked) return;
    FChecked = value;
    if (!value) return;
    if (Group)
        for (TRadioButton *other : *Group)
            if (other != this) other->FChecked = false;
    // Runs after the group is cleared, so the handler never sees two buttons checked.
    if (OnClick) OnClick(this);
}

void TImage::LoadFromFile(IHost &host, const std::string &file) {
    FPictureFile = file;
    FMissing = !host.LoadPicture(file);
    // The name and FMissing outlast the throw, so HasPicture and PictureMissing both hold.
    if (FMissing) {
        const std::string failure = host.PictureFailure(file);
        if (!failure.empty()) throw EFOpenError(failure);
        throw EFOpenError("Cannot open file \"" + file + "\". The picture file is missing or unreadable.");
    }
}
