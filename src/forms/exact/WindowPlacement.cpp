// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <algorithm>

namespace {

// v moved into [low, high]; the low end wins when the range is empty.
int Clamp(int v, int low, int high) {
    return std::max(low, std::min(v, high));
}

} // namespace

TOddsPlacement PlaceOddsWindow(const TScreenRect &screen, const TScreenRect &table, int width, int height,
                               const std::optional<TScreenPoint> &userPlace, int gap,
                               const std::optional<TScreenRect> &kept) {
    TOddsPlacement p;
    p.Table = table;
    p.Odds = {0, 0, width, height};
    // The part of the table never to be covered, within its frame.
    const TScreenRect keep = kept ? *kept : TScreenRect{0, 0, table.Width, table.Height};
    const auto keptOf = [&keep](const TScreenRect &t) {
        return TScreenRect{t.Left + keep.Left, t.Top + keep.Top, keep.Width, keep.Height};
    };
    const bool roomForBoth = table.Width + gap + width <= screen.Width || table.Height + gap + height <= screen.Height;

    if (userPlace) {
        const TScreenRect there{userPlace->X, userPlace->Y, width, height};
        if (screen.Contains(there) && !there.Intersects(roomForBoth ? table : keptOf(table))) {
            p.Odds = there;
            p.Covers = there.Intersects(table);
            return p;
        }
    }

    const int top = Clamp(table.Top, screen.Top, screen.Bottom() - height);
    if (table.Right() + gap + width <= screen.Right()) {
        p.Odds = {table.Right() + gap, top, width, height};
        return p;
    }
    if (table.Left - gap - width >= screen.Left) {
        p.Odds = {table.Left - gap - width, top, width, height};
        return p;
    }

    // Side by side when the screen is wide enough: the table moves as little as it must.
    if (table.Width + gap + width <= screen.Width) {
        const int leftForRight = screen.Right() - width - gap - table.Width; // the table's place, odds right
        const int leftForLeft = screen.Left + width + gap;                   // odds left
        // The odds window goes to the side with more room (the right one for a centred table, so
        // that a pixel of rounding does not send it to the left), and the table moves away from it.
        const bool oddsRight = table.Left - screen.Left <= screen.Right() - table.Right() + gap;
        p.Table.Left = oddsRight ? std::min(table.Left, leftForRight) : std::max(table.Left, leftForLeft);
        p.Table.Top = Clamp(table.Top, screen.Top, screen.Bottom() - table.Height);
        const int level = Clamp(p.Table.Top, screen.Top, screen.Bottom() - height);
        p.Odds = {oddsRight ? p.Table.Right() + gap : p.Table.Left - gap - width, level, width, height};
        return p;
    }

    // One above the other when it is tall enough, the odds window level with the table's left.
    const int left = Clamp(table.Left, screen.Left, screen.Right() - width);
    if (table.Height + gap + height <= screen.Height) {
        if (table.Bottom() + gap + height <= screen.Bottom()) {
            p.Odds = {left, table.Bottom() + gap, width, height};
        } else if (table.Top - gap - height >= screen.Top) {
            p.Odds = {left, table.Top - gap - height, width, height};
        } else {
            p.Table.Top = screen.Bottom() - height - gap - table.Height;
            p.Odds = {left, p.Table.Bottom() + gap, width, height};
        }
        return p;
    }

    // No room for both: at the screen's edge over the table's side part, the table moving away
    // just as far as keeps its boxes and the dealer's row clear.
    const bool overRight = keep.Right() + gap + width <= screen.Width;
    const bool overLeft = table.Width - keep.Left + gap + width <= screen.Width;
    if (overRight || overLeft) {
        p.Table.Left = overRight ? std::min(table.Left, screen.Right() - width - gap - keep.Right())
                                 : std::max(table.Left, screen.Left + width + gap - keep.Left);
        p.Table.Left = Clamp(p.Table.Left, screen.Left, screen.Right() - table.Width);
        p.Table.Top = Clamp(table.Top, screen.Top, screen.Bottom() - table.Height);
        const int level = Clamp(p.Table.Top, screen.Top, screen.Bottom() - height);
        p.Odds = {overRight ? screen.Right() - width : screen.Left, level, width, height};
        p.Covers = p.Odds.Intersects(p.Table);
        p.CoversKept = p.Odds.Intersects(keptOf(p.Table));
        return p;
    }

    // Else whole on the screen, at the side of the table with more room.
    const bool right = screen.Right() - table.Right() >= table.Left - screen.Left;
    p.Odds = {right ? screen.Right() - width : screen.Left, top, width, height};
    p.Odds.Left = Clamp(p.Odds.Left, screen.Left, screen.Right() - width);
    p.Covers = p.Odds.Intersects(p.Table);
    p.CoversKept = p.Odds.Intersects(keptOf(p.Table));
    return p;
}
