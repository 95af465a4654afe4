// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the table the player sits at that the options dialog does not set, and the small
// file that keeps them beside the options file.
//
// The file is text: a first line naming it, then one "key=value" line per setting. A key that is
// missing takes its default, and a line this program does not know is kept as it stands and
// written back, so that a later program can add settings of its own (the bet, say) without an
// older one destroying them, and a file from an older program still reads.
#include "count/CountSystems.h"
#include "odds/Bet.h"
#include "odds/Types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TScreenPoint {
    int X = 0, Y = 0;
    bool operator==(const TScreenPoint &) const = default;
};

struct TTableRules {
    // The rules of play of kTableRuleList (TableRuleList.h). The options dialog's (doubling and
    // surrender) are the options file's: they are not kept here and stay at their defaults.
    odds::Rules Game;
    // The player's bankroll, the table's limits, his chip and his fraction of Kelly, once he has
    // set them.
    std::optional<odds::BetLimits> Bet;
    // How the user enters a deal from the keys: in the order it is dealt, or box by box; and the
    // boxes in play, in order (numbers 1 to 5).
    bool DealingOrder = false;
    std::vector<int> BoxesInPlay{1, 2, 3, 4, 5};
    // The count the player keeps, and his own tags once he has typed them.
    count::TCountChoice Count;
    // Where the user left the odds window (its frame's top left corner), once he has moved it.
    std::optional<TScreenPoint> OddsWindow;
    // What the odds window's lower part shows: the rules (false) or the shoe's chart.
    bool OddsChartPage = false;
    // The practice shoe: the share of the shoe dealt before the cut card, whether the dealer burns
    // the first card of a shoe, the cards dealt a second, and the deals between count checks on
    // average.
    double Penetration = 0.75;
    bool BurnCard = true;
    double DealSpeed = 2;
    int CheckDeals = 4;
    // Lines of settings this program does not know, in their order.
    std::vector<std::string> Other;
    bool operator==(const TTableRules &) const = default;
};

// The practice settings the file takes.
constexpr double kLeastPenetration = 0.25, kMostPenetration = 0.95;
constexpr double kLeastDealSpeed = 0.5, kMostDealSpeed = 50;
constexpr int kLeastCheckDeals = 1, kMostCheckDeals = 100;

// Beside the options file, in the folder the program is started from.
constexpr const char *kTableRulesFile = "table.rules";
// Far above any file this program writes; a larger one is not read.
constexpr std::size_t kTableRulesMaxBytes = 64 * 1024;

std::string FormatTableRules(const TTableRules &rules);
// An amount as the file keeps it: the shortest text that reads back to the same number.
std::string FormatAmount(double value);

// The rules of a file's text, or the number (from 1) of the first line that is not right. Even then
// the lines of settings this program does not know are gathered from the whole file (Other), so
// that a damaged line costs the user nothing a later program kept there.
struct TRulesParse {
    std::optional<TTableRules> Rules;
    int BadLine = 0;
    std::vector<std::string> Other;
};
TRulesParse ParseTableRules(std::string_view text);

enum class TRulesFileStatus {
    Loaded,
    Missing,  // no file yet: the defaults, and nothing to say
    Damaged,  // a file that is not a rules file, or has a wrong line (BadLine)
    NotAFile, // a folder, a device, a pipe
    TooLarge,
    Unreadable, // rights or I/O (Error)
};
struct TRulesFile {
    TRulesFileStatus Status = TRulesFileStatus::Missing;
    TTableRules Rules; // the defaults unless Loaded, with the unknown lines of a damaged file
    int BadLine = 0;
    int Error = 0; // the system's error number for Unreadable
};
TRulesFile LoadTableRules(const std::string &path);

// Replaces the file whole, so a failed write leaves the old one. Empty on success, else the
// system's reason, and its error number in *error when asked for.
std::string SaveTableRules(const std::string &path, const TTableRules &rules, int *error = nullptr);
