// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's texts of the catalog (text/Texts.h) as Russian/English pairs by number, for
// the odds window that still reads them so: entry 2p is the Russian text of pair p, entry 2p + 1
// the English. Pair p is the catalog's text TText::NewGame + p. Goes once the odds window asks
// the catalog by name.
#include <array>

extern const std::array<const char *, 80> LangText;

enum LangTextPair { ltNewGame = 0, ltGame = 16, ltTakeCard = 29 };
