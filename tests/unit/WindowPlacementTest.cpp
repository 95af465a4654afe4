// SPDX-License-Identifier: GPL-3.0-or-later
// Where the odds window opens on screens of every common size: never over the table while the
// screen has room for both, always whole on the screen.
#include "exact/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// The main window's frame and the odds window's, as the window system draws them.
constexpr int kTableW = 776, kTableH = 508;
// Side by side with the gap of 8 passed below, the two frames need 776 + 8 + 416 = 1200 across;
// one above the other they need 508 + 8 + 640 = 1156 down. The expected places in the cases follow
// from these sums, so another frame size means working them out again.
constexpr int kOddsW = 416, kOddsH = 640;
// The boxes and the dealer's row within the table's frame, under its title and menu bars.
constexpr TScreenRect kKept{16, 54, 569, 449};

// The screen's own corner is added, so a screen that doesn't start at 0 works too: on one from
// 1920, 1280 wide, the table's left is 1920 + (1280 - 776) / 2 = 2172.
TScreenRect Centred(const TScreenRect &screen) {
    return {screen.Left + (screen.Width - kTableW) / 2, screen.Top + (screen.Height - kTableH) / 2, kTableW,
            kTableH};
}

// Each case gives exact places worked out by hand, and the loop at the end also checks the
// geometry apart from them, so a wrong number in a case can't pass on its own.
TEST(WindowPlacement, BesideTheTableOnEveryScreen) {
    struct Case {
        const char *name;
        // The table as it stands before the placing; it may lie partly off the screen, as the one
        // at -50 does.
        TScreenRect screen, table;
        // The top left corner the user last gave the odds window, or empty. It holds only where
        // the whole window fits clear: on the wide screen 40 ends at 456, before the table at 572,
        // but 1700 would end at 2116, past 1920.
        std::optional<TScreenPoint> userPlace;
        // The table moves only when it must: in the middle of 1280 it would need 252 + 776 + 8 +
        // 416 = 1452, so it goes left to 80 and the odds window takes 864 to 1280.
        TScreenRect odds, tableAfter;
        bool covers = false;
        // Counted from the table's corner, not the screen's. Empty stands for the whole frame.
        std::optional<TScreenRect> kept = {};
        // Can be true without a kept part, since any overlap with the table then counts.
        bool coversKept = false;
    };
    const TScreenRect hd{0, 0, 1920, 1040}, sxga{0, 0, 1280, 1024}, wxga{0, 0, 1366, 738};
    const TScreenRect retina{0, 0, 1280, 690}; // 2560 by 1440 at twice the scale, a panel taken off
    const TScreenRect second{1920, 0, 1280, 1024};
    // 1024 is under 1200 and 738 under 1156, so the frames must overlap here; 1080 is too narrow
    // as well, but 1890 leaves room below the table.
    const TScreenRect xga{0, 0, 1024, 738}, portrait{0, 0, 1080, 1890};
    const Case cases[] = {
        {"wide screen, table in the middle", hd, Centred(hd), {}, {1356, 266, kOddsW, kOddsH}, Centred(hd)},
        {"wide screen, table at the right edge",
         hd,
         {1144, 100, kTableW, kTableH},
         {},
         {720, 100, kOddsW, kOddsH},
         {1144, 100, kTableW, kTableH}},
        {"1280 by 1024, table in the middle: it moves left",
         sxga,
         Centred(sxga),
         {},
         {864, 258, kOddsW, kOddsH},
         {80, 258, kTableW, kTableH}},
        {"1366 by 768: the odds window rises to stay whole",
         wxga,
         Centred(wxga),
         {},
         {950, 98, kOddsW, kOddsH},
         {166, 115, kTableW, kTableH}},
        {"twice the scale on 2560",
         retina,
         Centred(retina),
         {},
         {864, 50, kOddsW, kOddsH},
         {80, 91, kTableW, kTableH}},
        {"table near the left edge of a narrow room: it moves a little left",
         sxga,
         {100, 0, kTableW, kTableH},
         {},
         {864, 0, kOddsW, kOddsH},
         {80, 0, kTableW, kTableH}},
        {"table right of the middle of a narrow room: it moves right",
         sxga,
         {400, 10, kTableW, kTableH},
         {},
         {0, 10, kOddsW, kOddsH},
         {424, 10, kTableW, kTableH}},
        {"a second screen to the right of the first",
         second,
         Centred(second),
         {},
         {1920 + 864, 258, kOddsW, kOddsH},
         {1920 + 80, 258, kTableW, kTableH}},
        {"where the user left it",
         hd,
         Centred(hd),
         TScreenPoint{40, 30},
         {40, 30, kOddsW, kOddsH},
         Centred(hd)},
        {"the user's place now under the table",
         hd,
         Centred(hd),
         TScreenPoint{700, 300},
         {1356, 266, kOddsW, kOddsH},
         Centred(hd)},
        {"the user's place on a screen that is gone",
         hd,
         Centred(hd),
         TScreenPoint{2500, 30},
         {1356, 266, kOddsW, kOddsH},
         Centred(hd)},
        {"the user's place half off the screen",
         hd,
         Centred(hd),
         TScreenPoint{1700, 30},
         {1356, 266, kOddsW, kOddsH},
         Centred(hd)},
        {"a tall screen: one above the other",
         portrait,
         Centred(portrait),
         {},
         {152, 1207, kOddsW, kOddsH},
         Centred(portrait)},
        {"1024 wide: no room for both, the odds window at the side with more room",
         xga,
         {0, 0, kTableW, kTableH},
         {},
         {608, 0, kOddsW, kOddsH},
         {0, 0, kTableW, kTableH},
         true,
         {},
         true},
        // Told what must stay clear, the odds window covers only the shoe's panel.
        {"1024 by 768, table in the middle: it moves left, its boxes clear",
         xga,
         Centred(xga),
         {},
         {608, 98, kOddsW, kOddsH},
         {15, 115, kTableW, kTableH},
         true,
         kKept},
        {"1024 by 768, table at the left edge: it stays",
         xga,
         {0, 40, kTableW, kTableH},
         {},
         {608, 40, kOddsW, kOddsH},
         {0, 40, kTableW, kTableH},
         true,
         kKept},
        {"1024 by 768, table half off the screen: back on it",
         xga,
         {-50, 300, kTableW, kTableH},
         {},
         {608, 98, kOddsW, kOddsH},
         {0, 230, kTableW, kTableH},
         true,
         kKept},
        {"1024 by 768, the user's place clear of the boxes",
         xga,
         {0, 0, kTableW, kTableH},
         TScreenPoint{600, 20},
         {600, 20, kOddsW, kOddsH},
         {0, 0, kTableW, kTableH},
         true,
         kKept},
        {"1024 by 768, the user's place over the boxes",
         xga,
         {0, 0, kTableW, kTableH},
         TScreenPoint{300, 20},
         {608, 0, kOddsW, kOddsH},
         {0, 0, kTableW, kTableH},
         true,
         kKept},
        // A table whose kept part is on its right: the odds window goes left.
        {"kept part on the right",
         xga,
         {200, 0, kTableW, kTableH},
         {},
         {0, 0, kOddsW, kOddsH},
         {224, 0, kTableW, kTableH},
         true,
         TScreenRect{200, 0, 576, kTableH}},
        {"1024 by 768 with room beside the table: the kept part changes nothing",
         TScreenRect{0, 0, 1280, 738},
         {0, 0, kTableW, kTableH},
         {},
         {784, 0, kOddsW, kOddsH},
         {0, 0, kTableW, kTableH},
         false,
         kKept},
        {"800 wide: nothing keeps the boxes clear",
         TScreenRect{0, 0, 800, 738},
         {12, 0, kTableW, kTableH},
         {},
         {384, 0, kOddsW, kOddsH},
         {12, 0, kTableW, kTableH},
         true,
         kKept,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The 8 is the gap between the frames: a table ending at 572 + 776 = 1348 puts the odds
        // window at 1356.
        const TOddsPlacement p = PlaceOddsWindow(c.screen, c.table, kOddsW, kOddsH, c.userPlace, 8, c.kept);
        EXPECT_EQ(p.Odds, c.odds) << p.Odds.Left << "," << p.Odds.Top;
        EXPECT_EQ(p.Table, c.tableAfter) << p.Table.Left << "," << p.Table.Top;
        EXPECT_EQ(p.Covers, c.covers);
        EXPECT_EQ(p.CoversKept, c.coversKept);
        const TScreenRect kept = c.kept.value_or(TScreenRect{0, 0, kTableW, kTableH});
        // Shifted by the table's new place, not its old one. Moved from 124 to 15, its boxes end
        // at 15 + 16 + 569 = 600, clear of the odds window at 608; from 124 they would reach 709.
        EXPECT_EQ(p.Odds.Intersects({p.Table.Left + kept.Left, p.Table.Top + kept.Top, kept.Width, kept.Height}),
                  c.coversKept);
        EXPECT_TRUE(c.screen.Contains(p.Odds));
        EXPECT_TRUE(c.screen.Contains(p.Table));
        // Measured on the returned frames, so the flag and the places must agree. A table at 15
        // ends at 791 and overlaps an odds window at 608, even though its boxes are clear.
        EXPECT_EQ(p.Odds.Intersects(p.Table), c.covers);
    }
}

} // namespace
