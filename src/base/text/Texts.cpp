// SPDX-License-Identifier: GPL-3.0-or-later
#include "Texts.h"
#include "DealTexts.h"
#include "FileTexts.h"
#include "FormTexts.h"
#include "OddsTexts.h"
#include "PracticeTexts.h"
#include "SameTexts.h"
#include "TableTexts.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

template <std::size_t... N> constexpr auto Join(const TEntry (&...groups)[N]) {
    std::array<TEntry, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy_n(groups, N, all.begin() + at), at += N), ...);
    return all;
}

// A new group of texts is added here, in the order its names have in TText.
constexpr auto kTexts = Join(kTableTexts, kFormTexts, kDealTexts, kFileTexts, kOddsTexts, kPracticeTexts, kSameTexts);

constexpr bool Complete() {
    if (kTexts.size() != static_cast<std::size_t>(TText::Count)) return false;
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (static_cast<std::size_t>(kTexts[i].key) != i || !kTexts[i].russian || !kTexts[i].english ||
            !kTexts[i].russian[0] || !kTexts[i].english[0])
            return false;
    return true;
}
static_assert(Complete(), "every text once, in the order of TText, in Russian and in English");

} // namespace

const char *Say(TText text, int lang) {
    const TEntry &entry = kTexts[static_cast<std::size_t>(text)];
    return lang == kRussian ? entry.russian : entry.english;
}

std::string Say(TText text, int lang, TFill values) {
    return Fill(Say(text, lang), values);
}

namespace {

// Every name is looked for in the text as it was written, never in a value already put in: a file
// name holding "{why}" stays as it is.
std::string FillFrom(std::string_view text, const TValue *first, const TValue *last) {
    std::string out;
    while (!text.empty()) {
        const size_t open = text.find('{');
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out += text.substr(0, open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        bool known = false;
        for (const TValue *v = first; v != last; ++v)
            if (v->first == name) {
                out += v->second;
                known = true;
            }
        if (!known) out += text.substr(open, close - open + 1);
        text.remove_prefix(close + 1);
    }
    out += text;
    return out;
}

} // namespace

std::string Fill(std::string_view text, TFill values) {
    return FillFrom(text, values.begin(), values.end());
}

std::string Fill(std::string_view text, const std::vector<TValue> &values) {
    return FillFrom(text, values.data(), values.data() + values.size());
}
