// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls of the dialogs beyond the basic set: the colour grid and the up-down of the options
// dialog, and the item-less pop-up menu that serves the edit window as its right-click trigger.
#include "Colors.h"
#include "Controls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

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

// A step of 1, 2 or 5 times a power of ten, at least `least`, that cuts `span` into at most `parts`:
// ticks and grid lines on round numbers whatever the range.
inline double RoundStep(double span, int parts, double least = 0) {
    const double raw = span / parts;
    // Nothing to cut: an empty span, or one past any number (infinite, not a number).
    if (!(raw > least) || !std::isfinite(raw)) return least;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= raw * (1 - 1e-9)) return factor * power;
    return 10 * power;
}

// An axis as a chart can draw it, whatever numbers it was given: ends that are numbers (an infinite
// one at the farthest a chart tells apart, NaN at 0) and ticks, when it has them (Step > 0), on at
// most `parts` whole steps of the span. The ticks fall on the given step, or on a round multiple of
// it where its steps would be more than `parts`, so that two axes of as many steps take the same
// multiple and their ticks stay level; without a step, on a round step. A span too small for its
// ends' numbers to tell ticks apart gets none: a drawing that steps through it would never end.
struct TAxisTicks {
    double Min = 0, Max = 1, Step = 0;
};
inline TAxisTicks DrawableAxis(double min, double max, double step, int parts) {
    constexpr double kFarthest = 1e300;
    const auto number = [=](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -kFarthest, kFarthest); };
    TAxisTicks axis{number(min), number(max), 0};
    parts = std::max(parts, 1);
    const double span = axis.Max - axis.Min;
    if (!(span > 0) || span < 1e-9 * std::max(std::abs(axis.Min), std::abs(axis.Max))) return axis;
    double tick = 0;
    const double steps = span / step;
    if (step > 0 && std::isfinite(step) && steps < 1e15)
        for (double power = 1; tick == 0 && power <= 1e15; power *= 10)
            for (const double factor : {1.0, 2.0, 5.0})
                if (steps / (factor * power) <= parts * (1 + 1e-9)) {
                    tick = factor * power * step;
                    break;
                }
    if (tick == 0) tick = RoundStep(span, parts);
    if (tick > 0 && std::isfinite(tick) && span / tick <= parts * (1 + 1e-6)) axis.Step = tick;
    return axis;
}

// A line chart of a few series against a shared x axis and one or two y axes. The form sets the
// axes' ranges and titles; the view draws what it is given and nothing else. Revision changes with
// every change, so a view redraws only when something changed.
class TChart : public TControl {
  public:
    using TControl::TControl;
    struct TPoint {
        double X = 0, Y = 0;
        bool operator==(const TPoint &) const = default;
    };
    // How a line is drawn, in the legend too: lines of one colour are still told apart.
    enum class TDash { Solid, Dashed, Dotted };
    struct TSeries {
        std::string Name; // shown in the legend
        TColor Color = clNavy;
        bool RightAxis = false; // against the right y axis, else the left one
        TDash Dash = TDash::Solid;
        bool Markers = true; // each point drawn as a dot too
        std::vector<TPoint> Points;
        bool operator==(const TSeries &) const = default;
    };
    struct TAxis {
        std::string Title;
        double Min = 0, Max = 1;
        // The ticks fall on multiples of this (or of a round multiple of it, where labels would
        // crowd), so that two axes cut into the same number of steps share their grid; 0 leaves
        // the step to the view.
        double Step = 0;
        bool operator==(const TAxis &) const = default;
    };
    TAxis X, Left, Right;
    bool HasRight = false;
    TColor Background = clWhite, Text = clBlack; // the plot area's own colours
    std::vector<TSeries> Series;
    int Revision = 0;

    // Takes the axes, colours and series of `next`; the revision moves only where any of them
    // changed, so that the view redraws nothing that is the same.
    void ShowContent(TChart &&next) {
        if (next.X == X && next.Left == Left && next.Right == Right && next.HasRight == HasRight &&
            next.Background == Background && next.Text == Text && next.Series == Series)
            return;
        X = next.X;
        Left = next.Left;
        Right = next.Right;
        HasRight = next.HasRight;
        Background = next.Background;
        Text = next.Text;
        Series = std::move(next.Series);
        ++Revision;
    }
};
