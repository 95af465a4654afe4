// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One text of the catalog: its name and its two languages. Each group of texts is an array of
// these in a header of its own, joined into one table in Texts.cpp.
#include "Texts.h"

struct TEntry {
    TText key = TText::Count;
    const char *russian = nullptr;
    const char *english = nullptr;
};
