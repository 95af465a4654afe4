// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the odds window goes so that it never covers the table: the geometry alone, in the
// screen's logical pixels, so that a headless test can try any screen.
#include "files/TableRules.h"

#include <optional>

struct TScreenRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; } // one past the last column
    int Bottom() const { return Top + Height; }
    bool Contains(const TScreenRect &r) const {
        return r.Left >= Left && r.Top >= Top && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    bool Intersects(const TScreenRect &r) const {
        return r.Left < Right() && Left < r.Right() && r.Top < Bottom() && Top < r.Bottom();
    }
    bool operator==(const TScreenRect &) const = default;
};

struct TOddsPlacement {
    TScreenRect Odds;  // the odds window's frame
    TScreenRect Table; // the main window's frame, moved when there was no room beside it
    // The screen is too small for both side by side or one above the other: the odds window is
    // whole on the screen but covers part of the table.
    bool Covers = false;
    // Of that part, some of what the player must see: the boxes or the dealer's row.
    bool CoversKept = false;
};

// The odds window of the given frame size beside the table's frame on the screen's free area:
// where the user left it when that place is whole on the screen and clear of the table; else to
// the right of the table, else to its left, level with its top; else the table moves away from the
// side with more room just as far as lets both stand side by side; else one above the other.
// On a screen too small for any of these (1024 wide, say) the odds window may cover the part of the
// table outside `kept` (its place within the table's frame: the boxes and the dealer's row), at
// the screen's edge, the table moving away from it as far as that needs; a place the user left it
// is then good when it is clear of that part. Without `kept` the whole table is kept clear.
TOddsPlacement PlaceOddsWindow(const TScreenRect &screen, const TScreenRect &table, int width, int height,
                               const std::optional<TScreenPoint> &userPlace, int gap = 8,
                               const std::optional<TScreenRect> &kept = std::nullopt);
