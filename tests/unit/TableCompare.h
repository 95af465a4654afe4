// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two tables compared field by field and control by control, written apart from the store's own
// code, so that a field or a property the store forgets shows up as a difference. Only the prompt's
// flashing (its font colour, the timer, the tick count) may differ.
#include "table/MainForm.h"
#include "platform/MoreControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tablecompare {

// The checks are EXPECT and not ASSERT, so one run reports each property that differs; what names
// the owner of the font in the failure text.
inline void ExpectSameFont(const TFont &a, const TFont &b, const std::string &what) {
    EXPECT_EQ(a.Name, b.Name) << what;
    EXPECT_EQ(a.Size, b.Size) << what;
    EXPECT_EQ(a.Color, b.Color) << what;
    EXPECT_EQ(a.Bold, b.Bold) << what;
    EXPECT_EQ(a.Underline, b.Underline) << what;
}

// The properties every TControl has come first, then those of the concrete type. The type is
// probed on a with a pointer cast that may give null, while b is cast by reference: a b of another
// type throws std::bad_cast, which fails the test instead of skipping the check.
inline void ExpectSameControl(const TControl &a, const TControl &b, bool flashing) {
    const std::string &what = a.Name;
    // With different names the two are not the same control, so the rest would be noise. ASSERT
    // leaves only this function; the caller's loop goes on to the next pair.
    ASSERT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Visible, b.Visible) << what;
    EXPECT_EQ(a.Enabled, b.Enabled) << what;
    EXPECT_EQ(a.Caption, b.Caption) << what;
    EXPECT_EQ(a.Color, b.Color) << what;
    EXPECT_EQ(a.ParentColor, b.ParentColor) << what;
    EXPECT_EQ(a.ParentFont, b.ParentFont) << what;
    EXPECT_EQ(a.Hint, b.Hint) << what;
    EXPECT_TRUE(a.Cursor == b.Cursor) << what;
    EXPECT_EQ(a.Left, b.Left) << what;
    EXPECT_EQ(a.Top, b.Top) << what;
    EXPECT_EQ(a.Width, b.Width) << what;
    EXPECT_EQ(a.Height, b.Height) << what;
    // The colour is levelled on copies, since the controls are const; name, size, bold and
    // underline must still agree.
    if (flashing) {
        TFont fa = a.Font, fb = b.Font;
        fa.Color = fb.Color = 0;
        ExpectSameFont(fa, fb, what);
    } else {
        ExpectSameFont(a.Font, b.Font, what);
    }
    // These are separate ifs and not an else chain, so a control that matches more than one type
    // gets the checks of each.
    if (auto *image = dynamic_cast<const TImage *>(&a)) {
        auto &other = dynamic_cast<const TImage &>(b);
        EXPECT_EQ(image->PictureFile(), other.PictureFile()) << what;
        EXPECT_EQ(image->PictureMissing(), other.PictureMissing()) << what;
    }
    if (auto *radio = dynamic_cast<const TRadioButton *>(&a)) {
        EXPECT_EQ(radio->Checked(), dynamic_cast<const TRadioButton &>(b).Checked()) << what;
    }
    if (auto *check = dynamic_cast<const TCheckBox *>(&a)) {
        EXPECT_EQ(check->Checked(), dynamic_cast<const TCheckBox &>(b).Checked()) << what;
    }
    // Cells takes the column first, so a label ending in "2,1" means column 2, row 1.
    if (auto *grid = dynamic_cast<const TStringGrid *>(&a)) {
        auto &other = dynamic_cast<const TStringGrid &>(b);
        for (int r = 0; r < grid->RowCount; ++r)
            for (int c = 0; c < grid->ColCount; ++c)
                EXPECT_EQ(grid->Cells(c, r), other.Cells(c, r)) << what << " " << c << "," << r;
    }
    if (auto *bar = dynamic_cast<const TTrackBar *>(&a)) {
        EXPECT_EQ(bar->Position(), dynamic_cast<const TTrackBar &>(b).Position()) << what;
    }
    if (auto *button = dynamic_cast<const TButton *>(&a)) {
        EXPECT_EQ(button->Glyph, dynamic_cast<const TButton &>(b).Glyph) << what;
    }
}

// Items are paired by position, so the sizes must agree before b is indexed. The recursion into
// Items ends at an item with an empty list.
inline void ExpectSameMenu(const std::vector<TMenuItem *> &a, const std::vector<TMenuItem *> &b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string &what = a[i]->Name;
        EXPECT_EQ(a[i]->Name, b[i]->Name);
        EXPECT_EQ(a[i]->Caption, b[i]->Caption) << what;
        EXPECT_EQ(a[i]->ShortCut, b[i]->ShortCut) << what;
        EXPECT_EQ(a[i]->Enabled, b[i]->Enabled) << what;
        EXPECT_EQ(a[i]->Checked, b[i]->Checked) << what;
        EXPECT_EQ(a[i]->Visible, b[i]->Visible) << what;
        ExpectSameMenu(a[i]->Items, b[i]->Items);
    }
}

// Taking the arrays by reference keeps their length: N is deduced from both, so rows of unequal
// length do not compile.
template <size_t N> void ExpectSameRow(const int (&a)[N], const int (&b)[N], const std::string &what) {
    for (size_t i = 0; i < N; ++i)
        EXPECT_EQ(a[i], b[i]) << what << "[" << i << "]";
}

// Table state is compared first, then the window drawn from it. Fields such as FOpenHands and
// FTold are not looked at here; tests that need them also compare the TTableState parts with ==.
inline void ExpectSameTable(const TMainForm &a, const TMainForm &b) {
    // Both bounds are inclusive and start at 0, so a stray value in the unused box 0 or hand 0
    // shows up too. A differing third entry of box 1, hand 1 is reported as FHands[1][1][2].
    for (int box = 0; box <= kBoxes; ++box)
        for (int hand = 0; hand <= kHands; ++hand)
            ExpectSameRow(a.FHands[box][hand], b.FHands[box][hand],
                          "FHands[" + std::to_string(box) + "][" + std::to_string(hand) + "]");
    ExpectSameRow(a.FDealer, b.FDealer, "FDealer");
    ExpectSameRow(a.FShoe, b.FShoe, "FShoe");
    ExpectSameRow(a.FOut, b.FOut, "FOut");
    ExpectSameRow(a.FTenRanks, b.FTenRanks, "FTenRanks");
    EXPECT_EQ(a.FDecks, b.FDecks);
    EXPECT_EQ(a.FSurrender, b.FSurrender);
    EXPECT_EQ(a.FJoker, b.FJoker);
    EXPECT_EQ(a.FSurrenderAce, b.FSurrenderAce);
    EXPECT_EQ(a.FDoubleAny, b.FDoubleAny);
    EXPECT_EQ(a.FFlashPrompt, b.FFlashPrompt);
    EXPECT_EQ(a.FCurBox, b.FCurBox);
    EXPECT_EQ(a.FLastCard, b.FLastCard);
    EXPECT_EQ(a.FCurHand, b.FCurHand);
    EXPECT_EQ(a.FRunCount, b.FRunCount);
    EXPECT_EQ(a.FCardsSeen, b.FCardsSeen);
    EXPECT_EQ(a.FLang, b.FLang);
    EXPECT_EQ(a.Caption, b.Caption);
    EXPECT_EQ(a.Color, b.Color);
    ExpectSameFont(a.Font, b.Font, "form");
    // Only the interval is compared; whether the timer is running belongs to the flashing.
    EXPECT_EQ(a.Timer.Interval, b.Timer.Interval);

    // Controls are paired by index, so both forms must list them in the same order. The prompt is
    // recognised by its address in a, which limits the colour exception to that one control.
    ASSERT_EQ(a.Controls.size(), b.Controls.size());
    for (size_t i = 0; i < a.Controls.size(); ++i)
        ExpectSameControl(*a.Controls[i], *b.Controls[i], a.Controls[i] == &a.Prompt);
    ExpectSameMenu(a.Menu, b.Menu);
}

} // namespace tablecompare
