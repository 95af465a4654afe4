// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of practice: one summary per shoe played, kept in the data folder beside the kept
// game, written whole and renamed into place, so that it survives restarts and kills. A damaged or
// foreign file is moved aside, never read in part nor written over.
#include "PracticeSession.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace practice {

constexpr const char *kPracticeRecordFile = "practice.record";
// Some 80 bytes a shoe: far more shoes than anyone plays.
constexpr std::size_t kRecordMaxBytes = 8 * 1024 * 1024;
constexpr std::size_t kMostShoes = 50000;

std::string FormatRecord(const std::vector<TPracticeSummary> &shoes);
// Nothing for a text that is not a record of this program's, or has any line it could not have
// written.
std::optional<std::vector<TPracticeSummary>> ParseRecord(std::string_view text);

enum class TRecordStatus {
    Loaded,
    Missing,   // no record yet: nothing to say
    KeptAside, // damaged or foreign: moved to KeptAs, and the record starts empty
    NotAFile,  // a folder, a device, a pipe: left alone
    TooLarge,  // left alone
    Unreadable,
};
struct TRecordFile {
    TRecordStatus Status = TRecordStatus::Missing;
    std::vector<TPracticeSummary> Shoes;
    std::string KeptAs; // KeptAside: where the damaged file went (empty when it could not be moved)
    int Error = 0;
};
TRecordFile LoadRecord(const std::string &path);
// Empty on success, else the system's reason.
std::string SaveRecord(const std::string &path, const std::vector<TPracticeSummary> &shoes,
                       int *error = nullptr);

// The record as separated values, a header in the language, numbers in its way: the date (UTC),
// hands, decisions, mistakes, value lost per 100 hands (bets) and per decision (% of the bet)
// against the best play and against basic strategy, count checks right and wrong, the bets' cost
// (units) and seconds per decision. Russian takes semicolons and decimal commas.
std::string RecordCsv(const std::vector<TPracticeSummary> &shoes, int lang);

// The summary shown as a shoe ends.
std::string SummaryText(const TPracticeSummary &summary, int lang);

// "2026-12-18 04:55" for seconds since 1970, UTC.
std::string DateText(std::int64_t seconds);

} // namespace practice
