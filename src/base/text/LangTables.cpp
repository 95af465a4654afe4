// SPDX-License-Identifier: GPL-3.0-or-later
#include "LangTables.h"
#include "text/Texts.h"

#include <cstddef>

namespace {

// Flattens a run of 40 catalog texts into 80 strings, Russian and English in turn, for code that
// reads them by number. The run is found by arithmetic on TText, so the order of that enumeration
// matters here, and the assertions stop the build when its ends or the two named pairs shift.
constexpr int kFirst = static_cast<int>(TText::NewGame);
// The last text lying 39 after the first makes 40 texts, which at two languages each fill the 80
// entries exactly.
static_assert(static_cast<int>(TText::ExactOdds) - kFirst == 39,
              "the main window's 40 texts, in their order");
static_assert(static_cast<int>(TText::Game) - kFirst == ltGame &&
              static_cast<int>(TText::TakeCard) - kFirst == ltTakeCard);

std::array<const char *, 80> Pairs() {
    std::array<const char *, 80> pairs{};
    // Halving the index gives the pair and the remainder the language: i = 33 gives pair 16, which
    // is ltGame, and language 1, English.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = Say(static_cast<TText>(kFirst + static_cast<int>(i / 2)), static_cast<int>(i % 2));
    return pairs;
}

} // namespace

// Filled by a function call at program start, so the initialisers of globals in other source files
// must not count on its contents.
const std::array<const char *, 80> LangText = Pairs();
