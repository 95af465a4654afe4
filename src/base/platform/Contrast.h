// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours that stay readable on whatever background the user gives the table: the contrast of
// two colours as the accessibility guidelines define it (1 to 21), and the choice of text and mark
// colours from the background.
#include "Colors.h"

// The least contrast of any text with its background: the guidelines' level for normal text.
constexpr double kReadableContrast = 4.5;

// The colour a share t (0..1) of the way from `from` to `to`.
TColor Mix(TColor from, TColor to, double t);

// From 0 for black to 1 for white, as the eye weighs the three channels.
double RelativeLuminance(TColor color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(TColor a, TColor b);

// The wanted text colour when it reads on the background, else black or white, whichever reads
// better (one of them always reaches 4.58).
TColor ReadableTextColor(TColor background, TColor wanted);

// A colour for marks that must stand out from the text beside them: a warm hue where one reads
// on the background, else the hue that needs the least darkening or lightening to read.
TColor MarkColor(TColor background, TColor text);

// The colour of the frame around what the keys act on: yellow where it reads well, else black or
// white, whichever reads better.
TColor FrameColorOn(TColor background);
