// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the table that the odds window's panel sets, as data: for each one the member of the
// engine's rules it is, its line in table.rules, and its words on the panel and in the rules line.
// The file's reader and writer, the panel and the rules line all go through this list; a rule's
// default is its member's in odds::Rules.
//
// A rule is either said yes or no (Flag, with the file's two words for it) or a number from Least to
// Most (Number), each number a choice of its own on the panel. The list's order is the rules
// line's. The file writes the yes-or-no rules first, then the numbers (kFileOrder), and the panel
// shows them in that order too, but for a rule that applies only under others (Applies): the panel
// shows it last, where its hiding leaves no gap, and the rules line names it after the options
// dialog's rules.
#include "odds/Types.h"
#include "text/Texts.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

struct TTableRule {
    // The panel's controls are named after it ("HoleCardBox"; "HandsLabel", "Hands2" ...), which is
    // how the view and its tests find them.
    std::string_view Name;
    std::string_view Key; // its line in table.rules: Key=value
    bool odds::Rules::*Flag = nullptr;
    std::string_view No = {}, Yes = {}; // the file's words for a yes-or-no rule
    int odds::Rules::*Number = nullptr;
    int Least = 0, Most = 0;
    TText Caption = TText::Count; // the check box's, or the label's before the numbers
    // The rules line's words: for a yes-or-no rule each way, for a number with the number as {n}.
    TText LineNo = TText::Count, LineYes = TText::Count, LineNumber = TText::Count;
    // Where it applies only under other rules (the options dialog's among them): elsewhere the panel
    // hides it and the rules line leaves it out.
    bool (*Applies)(const odds::Rules &) = nullptr;
};

inline constexpr TTableRule kTableRuleList[] = {
    {.Name = "HitSoft17",
     .Key = "dealer-soft-17",
     .Flag = &odds::Rules::HitSoft17,
     .No = "stands",
     .Yes = "hits",
     .Caption = TText::OddsHitSoft17Box,
     .LineNo = TText::OddsStandsOn17,
     .LineYes = TText::OddsHitsSoft17},
    {.Name = "SixToFive",
     .Key = "blackjack-pays",
     .Flag = &odds::Rules::SixToFive,
     .No = "3:2",
     .Yes = "6:5",
     .Caption = TText::OddsSixToFiveBox,
     .LineNo = TText::OddsThreeToTwo,
     .LineYes = TText::OddsSixToFive},
    {.Name = "HoleCard",
     .Key = "hole-card",
     .Flag = &odds::Rules::HoleCard,
     .No = "none",
     .Yes = "peek",
     .Caption = TText::OddsHoleCardBox,
     .LineNo = TText::OddsNoHoleCard,
     .LineYes = TText::OddsHoleCard},
    {.Name = "DoubleAfterSplit",
     .Key = "double-after-split",
     .Flag = &odds::Rules::DoubleAfterSplit,
     .No = "no",
     .Yes = "yes",
     .Caption = TText::OddsDoubleAfterSplitBox,
     .LineNo = TText::OddsNoDoubleAfterSplit,
     .LineYes = TText::OddsDoubleAfterSplit},
    {.Name = "Hands",
     .Key = "max-hands",
     .Number = &odds::Rules::MaxHands,
     .Least = 2,
     .Most = 4,
     .Caption = TText::OddsHandsLabel,
     .LineNumber = TText::OddsSplitUpTo},
    {.Name = "ResplitAces",
     .Key = "resplit-aces",
     .Flag = &odds::Rules::ResplitAces,
     .No = "no",
     .Yes = "yes",
     .Caption = TText::OddsResplitAcesBox,
     .LineNo = TText::OddsAcesNotResplit,
     .LineYes = TText::OddsAcesResplit},
    // With a hole card the dealer's blackjack is known before anyone surrenders, and without
    // surrender nobody does.
    {.Name = "KeepsHalf",
     .Key = "surrender-keeps-half",
     .Flag = &odds::Rules::SurrenderKeepsHalf,
     .No = "no",
     .Yes = "yes",
     .Caption = TText::OddsKeepsHalfBox,
     .LineNo = TText::OddsLosesAll,
     .LineYes = TText::OddsKeepsHalf,
     .Applies = [](const odds::Rules &r) { return r.Surrender && !r.HoleCard; }},
};
inline constexpr std::size_t kTableRuleCount = std::size(kTableRuleList);

constexpr bool IsFlag(const TTableRule &rule) {
    return rule.Flag != nullptr;
}
constexpr bool AppliesUnder(const TTableRule &rule, const odds::Rules &rules) {
    return !rule.Applies || rule.Applies(rules);
}

// The rules' places in the list, in the order table.rules writes them: the yes-or-no rules, then
// the numbers.
inline constexpr std::array<std::size_t, kTableRuleCount> kFileOrder = [] {
    std::array<std::size_t, kTableRuleCount> order{};
    std::size_t at = 0;
    for (const bool flags : {true, false})
        for (std::size_t i = 0; i < kTableRuleCount; ++i)
            if (IsFlag(kTableRuleList[i]) == flags) order[at++] = i;
    return order;
}();

namespace tablerule {

// A key of table.rules, this program's or a later one's: lower-case words joined by hyphens.
constexpr bool WellFormedKey(std::string_view key) {
    if (key.empty()) return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// A value the file can tell from the other and read back: no blank, no '=' and no space at either end.
constexpr bool FileWord(std::string_view word) {
    return !word.empty() && word.find('=') == std::string_view::npos && word.front() != ' ' &&
           word.back() != ' ';
}

constexpr bool Declared(const TTableRule &rule) {
    if (rule.Name.empty() || !WellFormedKey(rule.Key) || rule.Caption == TText::Count) return false;
    if (IsFlag(rule))
        return rule.Number == nullptr && FileWord(rule.No) && FileWord(rule.Yes) && rule.No != rule.Yes &&
               rule.LineNo != TText::Count && rule.LineYes != TText::Count;
    const int standard = odds::Rules{}.*rule.Number;
    return rule.Number != nullptr && rule.Least >= 0 && rule.Least < rule.Most && standard >= rule.Least &&
           standard <= rule.Most && rule.LineNumber != TText::Count;
}

constexpr bool ListIsSound() {
    for (std::size_t i = 0; i < kTableRuleCount; ++i) {
        if (!Declared(kTableRuleList[i])) return false;
        for (std::size_t j = 0; j < i; ++j) {
            const TTableRule &a = kTableRuleList[i], &b = kTableRuleList[j];
            if (a.Name == b.Name || a.Key == b.Key || (IsFlag(a) && a.Flag == b.Flag) ||
                (!IsFlag(a) && a.Number == b.Number))
                return false;
        }
    }
    return true;
}

} // namespace tablerule

static_assert(tablerule::ListIsSound(), "every rule has a name, a key, its file's words and its texts, once; "
                                        "a number's default is one of its choices");
