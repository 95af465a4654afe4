// SPDX-License-Identifier: GPL-3.0-or-later
#include "Contrast.h"

#include <cmath>
#include <iterator>

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr TColor MakeColor(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

} // namespace

TColor Mix(TColor from, TColor to, double t) {
    auto channel = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return MakeColor(channel(ColorRed(from), ColorRed(to)), channel(ColorGreen(from), ColorGreen(to)),
                     channel(ColorBlue(from), ColorBlue(to)));
}

namespace {

// Too near the text to tell a mark from it at a glance.
bool LooksLike(TColor a, TColor b) {
    const int dr = ColorRed(a) - ColorRed(b), dg = ColorGreen(a) - ColorGreen(b),
              db = ColorBlue(a) - ColorBlue(b);
    return dr * dr + dg * dg + db * db < 80 * 80;
}

} // namespace

double RelativeLuminance(TColor color) {
    return 0.2126 * Linear(ColorRed(color)) + 0.7152 * Linear(ColorGreen(color)) +
           0.0722 * Linear(ColorBlue(color));
}

double ContrastRatio(TColor a, TColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

TColor ReadableTextColor(TColor background, TColor wanted) {
    if (ContrastRatio(wanted, background) >= kReadableContrast) return wanted;
    return ContrastRatio(clBlack, background) >= ContrastRatio(clWhite, background) ? clBlack : clWhite;
}

TColor MarkColor(TColor background, TColor text) {
    // In the order they are wanted: red as the marks always were, then the other warm hues, and
    // blue last for the middle greys and reds where nothing warm reads unless nearly black.
    static constexpr TColor hues[] = {clRed, clYellow, MakeColor(255, 140, 0), clFuchsia, clBlue};
    const TColor extreme =
        ContrastRatio(clBlack, background) >= ContrastRatio(clWhite, background) ? clBlack : clWhite;
    constexpr int kSteps = 64;
    // A hue is taken as it is, or a little paler or darker, before any hue that needs more.
    constexpr int kSlight = kSteps / 2;
    auto distance = [](TColor a, TColor b) {
        const int dr = ColorRed(a) - ColorRed(b), dg = ColorGreen(a) - ColorGreen(b),
                  db = ColorBlue(a) - ColorBlue(b);
        return dr * dr + dg * dg + db * db;
    };

    // Each hue brought just far enough towards black or white to read.
    struct Candidate {
        TColor color;
        int step;
    };
    Candidate candidates[std::size(hues)];
    for (size_t h = 0; h < std::size(hues); ++h) {
        int step = 0;
        while (step < kSteps &&
               ContrastRatio(Mix(hues[h], extreme, double(step) / kSteps), background) < kReadableContrast)
            ++step;
        candidates[h] = {Mix(hues[h], extreme, double(step) / kSteps), step};
    }
    for (const Candidate &c : candidates)
        if (c.step <= kSlight && !LooksLike(c.color, text)) return c.color;
    const Candidate *best = nullptr;
    for (const Candidate &c : candidates)
        if (!LooksLike(c.color, text) && (!best || c.step < best->step)) best = &c;
    if (best) return best->color;
    // On the middle greys only near-black reads: the hue that keeps furthest from the text.
    for (const Candidate &c : candidates)
        if (!best || distance(c.color, text) > distance(best->color, text)) best = &c;
    return best->color;
}

TColor FrameColorOn(TColor background) {
    if (ContrastRatio(clYellow, background) >= 3.0) return clYellow;
    return ContrastRatio(clBlack, background) >= ContrastRatio(clWhite, background) ? clBlack : clWhite;
}
