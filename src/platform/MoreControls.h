#pragma once
// Controls of the dialogs beyond the basic set: the colour grid and the up-down of the options
// dialog, and the item-less pop-up menu that serves the edit window as its right-click trigger.
#include "Colors.h"
#include "Controls.h"

#include <array>
#include <string>

enum class TMouseButton { Left, Right, Middle };

// The sixteen standard colours as a 4 x 4 grid, row by row. It keeps two picks, a foreground and
// a background colour, each an index into the grid; NoPick marks nothing. The primary button
// picks the foreground, any other button the background.
class TColorGrid : public TControl {
  public:
    using TControl::TControl;
    static constexpr int NoPick = 16;
    static constexpr std::array<TColor, 16> Palette = {
        clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
        clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite,
    };

    int ForegroundIndex() const { return FForegroundIndex; }
    int BackgroundIndex() const { return FBackgroundIndex; }
    TColor ForegroundColor() const { return Palette.at(static_cast<size_t>(FForegroundIndex)); }
    TColor BackgroundColor() const { return Palette.at(static_cast<size_t>(FBackgroundIndex)); }

    // A user's press on a cell (also each cell passed over while the button is held). Only a real
    // change of a pick raises OnChange.
    void Pick(int index, TMouseButton button) {
        if (!Enabled || !Visible || index < 0 || index >= NoPick) return;
        int &pick = button == TMouseButton::Left ? FForegroundIndex : FBackgroundIndex;
        if (pick == index) return;
        pick = index;
        if (OnChange) OnChange(this);
    }
    TNotifyEvent OnChange;

  private:
    int FForegroundIndex = NoPick;
    int FBackgroundIndex = NoPick;
};

// Arrows beside an edit that step a number between Min and Max and write it into the edit.
class TUpDown : public TControl {
  public:
    using TControl::TControl;
    enum class TButtonKind { Next, Prev }; // Next counts up
    int Min = 0, Max = 100;
    bool Wrap = false;
    TEdit *Associate = nullptr;

    int Position() const { return FPosition; }
    // Also writes the edit, whose change handler then runs if its text changes.
    void SetPosition(int value) {
        FPosition = value < Min ? Min : (value > Max ? Max : value);
        if (Associate) Associate->SetText(std::to_string(FPosition));
    }
    // A user's click on one of the arrows; at either end the number stays unless Wrap is set.
    void Click(TButtonKind button) {
        if (!Enabled || !Visible) return;
        int next = FPosition + (button == TButtonKind::Next ? 1 : -1);
        if (next > Max) next = Wrap ? Min : Max;
        if (next < Min) next = Wrap ? Max : Min;
        if (next != FPosition) SetPosition(next);
    }

  private:
    int FPosition = 0;
};

// A pop-up menu without items: its opening is all that matters.
class TPopupMenu : public TObject {
  public:
    using TObject::TObject;
    TNotifyEvent OnPopup;
    void Popup() {
        if (OnPopup) OnPopup(this);
    }
};
