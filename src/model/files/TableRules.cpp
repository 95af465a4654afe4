// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableRules.h"
#include "TableRuleList.h"

#include "platform/SafeFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>

namespace {

constexpr std::string_view kHeader = "Vornak Black Jack table rules";

using tablerule::WellFormedKey;

// The rules of play are kTableRuleList's; these are the file's other settings.
constexpr std::string_view kOddsWindow = "odds-window";
constexpr std::string_view kOddsPage = "odds-page";
// Far past any screen's pixels, near enough that a corner plus a window's size is still a number.
constexpr int kMostScreenPixel = 1000000;
constexpr std::string_view kEntryOrder = "entry-order";
constexpr std::string_view kBoxesInPlay = "boxes-in-play";
constexpr int kTableBoxes = 5;
constexpr std::string_view kCountSystem = "count-system";
constexpr std::string_view kCountTags = "count-tags";
constexpr std::string_view kPenetration = "penetration";
constexpr std::string_view kBurnCard = "burn-card";
constexpr std::string_view kDealSpeed = "deal-speed";
constexpr std::string_view kCountChecks = "count-check-deals";
// The bet's settings: all of them or none.
struct Amount {
    std::string_view key;
    double odds::BetLimits::*field;
};
constexpr Amount kBet[] = {
    {"bankroll", &odds::BetLimits::bankroll},     {"table-minimum", &odds::BetLimits::minimum},
    {"table-maximum", &odds::BetLimits::maximum}, {"bet-unit", &odds::BetLimits::unit},
    {"kelly-fraction", &odds::BetLimits::fraction},
};
// Every key the writer writes but the rules': one left out here would be kept from a damaged file as
// a line of a later program's and written back after the program's own, twice.
constexpr std::string_view kOwnKeys[] = {kEntryOrder, kBoxesInPlay, kCountSystem, kCountTags, kOddsWindow,
                                         kOddsPage,   kPenetration, kBurnCard,    kDealSpeed, kCountChecks};

constexpr bool KeysOfRulesAreTheirOwn() {
    for (const TTableRule &rule : kTableRuleList) {
        for (const std::string_view own : kOwnKeys)
            if (rule.Key == own) return false;
        for (const Amount &a : kBet)
            if (rule.Key == a.key) return false;
    }
    return true;
}
static_assert(KeysOfRulesAreTheirOwn(), "a rule's key is no other setting's");

const TTableRule *RuleOfKey(std::string_view key) {
    for (const TTableRule &rule : kTableRuleList)
        if (key == rule.Key) return &rule;
    return nullptr;
}

std::string RuleValue(const TTableRule &rule, const odds::Rules &game) {
    if (IsFlag(rule)) return std::string(game.*rule.Flag ? rule.Yes : rule.No);
    return std::to_string(game.*rule.Number);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view text, int &value) {
    const char *end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end && !text.empty();
}

// Text that a later program may have written: UTF-8 without control characters but the tab.
bool PlainText(std::string_view line) {
    for (size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i++]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) return false;
            continue;
        }
        const int more = c >= 0xC2 && c <= 0xDF   ? 1
                         : c >= 0xE0 && c <= 0xEF ? 2
                         : c >= 0xF0 && c <= 0xF4 ? 3
                                                  : 0;
        if (more == 0 || line.size() - i < static_cast<size_t>(more)) return false;
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        const auto second = static_cast<unsigned char>(line[i]);
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second >= 0xA0) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second >= 0x90))
            return false;
        for (int k = 0; k < more; ++k)
            if ((static_cast<unsigned char>(line[i++]) & 0xC0) != 0x80) return false;
    }
    return true;
}

bool KnownKey(std::string_view key) {
    if (RuleOfKey(key)) return true;
    for (const Amount &a : kBet)
        if (key == a.key) return true;
    for (const std::string_view own : kOwnKeys)
        if (key == own) return true;
    return false;
}

// A rule's value as the file has it: one of its two words, or one of its numbers.
bool ReadRule(const TTableRule &rule, std::string_view value, odds::Rules &game) {
    if (IsFlag(rule)) {
        if (value != rule.Yes && value != rule.No) return false;
        game.*rule.Flag = value == rule.Yes;
        return true;
    }
    int number = 0;
    if (!ParseInt(value, number) || number < rule.Least || number > rule.Most) return false;
    game.*rule.Number = number;
    return true;
}

bool ParseAmount(std::string_view text, double &value) {
    const char *end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end && !text.empty() && std::isfinite(value);
}

} // namespace

std::string FormatAmount(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string FormatTableRules(const TTableRules &rules) {
    std::string text(kHeader);
    text += '\n';
    // Every rule of play, whatever its value.
    for (const std::size_t i : kFileOrder)
        text += std::string(kTableRuleList[i].Key) + "=" + RuleValue(kTableRuleList[i], rules.Game) + "\n";
    // Written once the user has chosen, so that the file of the standard choices stays as it was.
    const TTableRules standard;
    if (rules.DealingOrder != standard.DealingOrder || rules.BoxesInPlay != standard.BoxesInPlay) {
        text += std::string(kEntryOrder) + "=" + (rules.DealingOrder ? "dealing" : "box") + "\n";
        std::string boxes;
        for (const int box : rules.BoxesInPlay)
            boxes += (boxes.empty() ? "" : ",") + std::to_string(box);
        text += std::string(kBoxesInPlay) + "=" + boxes + "\n";
    }
    // Likewise the count: a file of a Hi-Lo player stays as it was.
    if (rules.Count != standard.Count) {
        text += std::string(kCountSystem) + "=" + std::string(count::InfoOf(rules.Count.System).Key) + "\n";
        if (rules.Count.CustomTags != standard.Count.CustomTags)
            text += std::string(kCountTags) + "=" + count::FormatTags(rules.Count.CustomTags) + "\n";
    }
    if (rules.OddsWindow)
        text += std::string(kOddsWindow) + "=" + std::to_string(rules.OddsWindow->X) + "," +
                std::to_string(rules.OddsWindow->Y) + "\n";
    if (rules.OddsChartPage) text += std::string(kOddsPage) + "=chart\n";
    // The practice settings too, once the user has changed them.
    if (rules.Penetration != standard.Penetration)
        text += std::string(kPenetration) + "=" + FormatAmount(rules.Penetration) + "\n";
    if (rules.BurnCard != standard.BurnCard) text += std::string(kBurnCard) + "=" + (rules.BurnCard ? "yes" : "no") + "\n";
    if (rules.DealSpeed != standard.DealSpeed)
        text += std::string(kDealSpeed) + "=" + FormatAmount(rules.DealSpeed) + "\n";
    if (rules.CheckDeals != standard.CheckDeals)
        text += std::string(kCountChecks) + "=" + std::to_string(rules.CheckDeals) + "\n";
    if (rules.Bet)
        for (const Amount &a : kBet)
            text += std::string(a.key) + "=" + FormatAmount((*rules.Bet).*a.field) + "\n";
    for (const std::string &line : rules.Other)
        text += line + "\n";
    return text;
}

TRulesParse ParseTableRules(std::string_view text) {
    TRulesParse result;
    TTableRules rules;
    std::set<std::string, std::less<>> seen;
    int number = 0;
    bool header = false;
    odds::BetLimits bet;
    int betKeys = 0, firstBetLine = 0;
    // After the first wrong line the whole file is looked through again for lines to keep: the
    // comments, and one line of each setting this program does not know, so that the file written
    // in its place reads whole.
    const std::string_view whole = text;
    auto bad = [&] {
        result.BadLine = number;
        result.Other.clear();
        std::set<std::string, std::less<>> kept;
        for (std::string_view rest = whole; !rest.empty();) {
            const size_t end = rest.find('\n');
            const std::string_view raw = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            const std::string_view line = Trim(raw);
            if (line.empty() || !PlainText(raw)) continue;
            const size_t equals = line.find('=');
            const std::string_view key = Trim(line.substr(0, equals));
            if (line.front() == '#' || (equals != std::string_view::npos && WellFormedKey(key) && !KnownKey(key) &&
                                        kept.insert(std::string(key)).second))
                result.Other.emplace_back(line);
        }
        return result;
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string_view line = Trim(raw);
        if (!PlainText(raw)) return bad();
        if (!header) {
            // An editor may have put a byte order mark in front. Without its first line the file
            // is no rules file, and nothing of it is kept.
            if (line != kHeader && line != "\xEF\xBB\xBF" + std::string(kHeader)) {
                result.BadLine = number;
                return result;
            }
            header = true;
            continue;
        }
        if (line.empty()) continue;
        if (line.front() == '#') {
            rules.Other.emplace_back(line);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return bad();
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (!WellFormedKey(key)) return bad();
        // One value per setting: a file with two cannot say which one the user meant.
        if (!seen.insert(std::string(key)).second) return bad();

        if (const TTableRule *rule = RuleOfKey(key)) {
            if (!ReadRule(*rule, value, rules.Game)) return bad();
        } else if (const auto a = std::find_if(std::begin(kBet), std::end(kBet),
                                                [key](const Amount &x) { return x.key == key; });
                   a != std::end(kBet)) {
            if (!ParseAmount(value, bet.*a->field)) return bad();
            if (betKeys++ == 0) firstBetLine = number;
        } else if (key == kEntryOrder) {
            if (value != "dealing" && value != "box") return bad();
            rules.DealingOrder = value == "dealing";
        } else if (key == kBoxesInPlay) {
            // Box numbers separated by commas, each once, in any order; they are kept in order.
            bool in[kTableBoxes + 1] = {};
            std::string_view rest = value;
            while (true) {
                const size_t comma = rest.find(',');
                int box = 0;
                if (!ParseInt(Trim(rest.substr(0, comma)), box) || box < 1 || box > kTableBoxes || in[box])
                    return bad();
                in[box] = true;
                if (comma == std::string_view::npos) break;
                rest = rest.substr(comma + 1);
            }
            rules.BoxesInPlay.clear();
            for (int box = 1; box <= kTableBoxes; ++box)
                if (in[box]) rules.BoxesInPlay.push_back(box);
        } else if (key == kCountSystem) {
            const std::optional<count::TSystem> system = count::SystemOfKey(value);
            if (!system) return bad();
            rules.Count.System = *system;
        } else if (key == kCountTags) {
            const std::optional<count::THalfTags> tags = count::ParseTags(value);
            if (!tags) return bad();
            rules.Count.CustomTags = *tags;
        } else if (key == kOddsWindow) {
            const size_t comma = value.find(',');
            TScreenPoint at;
            if (comma == std::string_view::npos || !ParseInt(Trim(value.substr(0, comma)), at.X) ||
                !ParseInt(Trim(value.substr(comma + 1)), at.Y) || at.X < -kMostScreenPixel ||
                at.X > kMostScreenPixel || at.Y < -kMostScreenPixel || at.Y > kMostScreenPixel)
                return bad();
            rules.OddsWindow = at;
        } else if (key == kOddsPage) {
            if (value != "rules" && value != "chart") return bad();
            rules.OddsChartPage = value == "chart";
        } else if (key == kPenetration) {
            double share = 0;
            if (!ParseAmount(value, share) || share < kLeastPenetration || share > kMostPenetration) return bad();
            rules.Penetration = share;
        } else if (key == kBurnCard) {
            if (value != "yes" && value != "no") return bad();
            rules.BurnCard = value == "yes";
        } else if (key == kDealSpeed) {
            double speed = 0;
            if (!ParseAmount(value, speed) || speed < kLeastDealSpeed || speed > kMostDealSpeed) return bad();
            rules.DealSpeed = speed;
        } else if (key == kCountChecks) {
            int deals = 0;
            if (!ParseInt(value, deals) || deals < kLeastCheckDeals || deals > kMostCheckDeals) return bad();
            rules.CheckDeals = deals;
        } else {
            rules.Other.emplace_back(line);
        }
    }
    if (!header) {
        result.BadLine = 1;
        return result;
    }
    if (betKeys > 0) {
        // Half a bet setting, or limits that say nothing sensible, cannot be used.
        if (betKeys != static_cast<int>(std::size(kBet)) || !odds::ValidLimits(bet)) {
            result.BadLine = firstBetLine;
            result.Other = rules.Other;
            return result;
        }
        rules.Bet = bet;
    }
    result.Rules = std::move(rules);
    return result;
}

TRulesFile LoadTableRules(const std::string &path) {
    TRulesFile file;
    std::error_code ec;
    // The small-file reader takes a folder for a missing file; here it is one the user must hear
    // of, since no rules can ever be kept under that name.
    if (std::filesystem::is_directory(safefile::PathOf(path), ec)) {
        file.Status = TRulesFileStatus::NotAFile;
        return file;
    }
    const safefile::ReadResult read = safefile::ReadSmallFile(path, kTableRulesMaxBytes);
    switch (read.status) {
    case safefile::ReadStatus::Ok:
        break;
    case safefile::ReadStatus::Missing:
        file.Status = TRulesFileStatus::Missing;
        return file;
    case safefile::ReadStatus::NotRegular:
        file.Status = TRulesFileStatus::NotAFile;
        return file;
    case safefile::ReadStatus::TooLarge:
        file.Status = TRulesFileStatus::TooLarge;
        return file;
    case safefile::ReadStatus::Error:
        file.Status = TRulesFileStatus::Unreadable;
        file.Error = read.error;
        return file;
    }
    TRulesParse parsed = ParseTableRules(read.bytes);
    if (!parsed.Rules) {
        file.Status = TRulesFileStatus::Damaged;
        file.BadLine = parsed.BadLine;
        file.Rules.Other = std::move(parsed.Other);
        return file;
    }
    file.Status = TRulesFileStatus::Loaded;
    file.Rules = std::move(*parsed.Rules);
    return file;
}

std::string SaveTableRules(const std::string &path, const TTableRules &rules, int *error) {
    return safefile::WriteWhole(path, FormatTableRules(rules), error);
}
