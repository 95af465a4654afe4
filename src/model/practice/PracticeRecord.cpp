// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeRecord.h"

#include "PracticeGrade.h"
#include "files/LineFields.h"
#include "platform/SafeFile.h"
#include "text/Texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace practice {

namespace {

// Turns the list of shoe summaries into text and back, and puts the same numbers into words or
// separated values for the player. Saving formats the whole list and hands it to the file layer in
// one piece. Loading reads the bytes, parses them strictly and sorts each failure into a status.
// FormatRecord and ParseRecord share one field order, so a change to one needs the same change in
// the other and a new kVersion. The texts for people go through the language, while the record
// itself does not depend on it.
constexpr std::string_view kHeader = "Vornak Black Jack practice record";
constexpr std::string_view kVersion = "1";
// A decision can cost at most every hand of a box doubled, lost instead of won: 2 x 2 x 4 bets.
constexpr double kMostCostPerDecision = 100.0 * 2 * 2 * odds::kMaxHands;
// Past any shoe: a shoe of nine decks has under 500 cards, so fewer hands and decisions.
constexpr int kMostPerShoe = 10000;
constexpr double kMostSeconds = 1e9;
// Dates from 1970 to the year 9999.
constexpr std::int64_t kLastDate = 253402300799;

// The shortest digits that read back as exactly the same double, with a point in every locale, so
// a saved sum does not drift over repeated loads and saves. 64 characters are more than the
// shortest form of a double needs.
std::string Number(double value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}


} // namespace

// One line a shoe: date, hands, decisions, mistakes, lost against the best and against basic
// strategy (% of the bet, summed), checks right, checks wrong, bets' cost, seconds, result.
std::string FormatRecord(const std::vector<TPracticeSummary> &shoes) {
    // Number keeps the reals exact, and single spaces part the fields. The list is written as it
    // comes, without a cap: the caller keeps it within kMostShoes, since ParseRecord refuses a
    // longer one whole.
    std::string out = std::string(kHeader) + "\n" + std::string(kVersion) + "\n";
    for (const TPracticeSummary &s : shoes) {
        out += std::to_string(s.Date) + " " + std::to_string(s.Hands) + " " + std::to_string(s.Decisions) +
               " " + std::to_string(s.Mistakes) + " " + Number(s.LostBest) + " " + Number(s.LostBasic) + " " +
               std::to_string(s.ChecksRight) + " " + std::to_string(s.ChecksWrong) + " " +
               Number(s.BetsCost) + " " + Number(s.Seconds) + " " + Number(s.Result) + "\n";
    }
    return out;
}

// Takes the text a line at a time off the front and gives up at the first line that does not fit,
// so the caller gets all the shoes or none. Header and version alone make a valid record with no
// shoes.
std::optional<std::vector<TPracticeSummary>> ParseRecord(std::string_view text) {
    std::vector<TPracticeSummary> shoes;
    int line = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt; // every line ends: a cut file is damaged
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++line;
        if (line == 1) {
            // Compared whole, so a carriage return before the line's end is enough to refuse the
            // text.
            if (raw != kHeader) return std::nullopt;
            continue;
        }
        if (line == 2) {
            if (raw != kVersion) return std::nullopt;
            continue;
        }
        // Tested before the line is read: 50000 shoes pass, and one line more refuses the whole
        // text.
        if (shoes.size() >= kMostShoes) return std::nullopt;
        TLineFields f(raw);
        TPracticeSummary s;
        const double mostCost = kMostCostPerDecision * kMostPerShoe;
        const double mostMoney = 1e6 * odds::kMostAmount;
        // The order matters: Decisions must be read before it can bound Mistakes and LostBest.
        // With 50 decisions at most 50 mistakes pass, and with none both must be 0. LostBasic and
        // Result run below zero too, as a player may do better than basic strategy or lose money.
        // AtEnd refuses a line with fields left over.
        if (!f.Whole<std::int64_t>(s.Date, 0, kLastDate) || !f.Whole(s.Hands, 0, kMostPerShoe) ||
            !f.Whole(s.Decisions, 0, kMostPerShoe) || !f.Whole(s.Mistakes, 0, s.Decisions) ||
            !f.Real(s.LostBest, 0, kMostCostPerDecision * s.Decisions) ||
            !f.Real(s.LostBasic, -mostCost, mostCost) || !f.Whole(s.ChecksRight, 0, kMostPerShoe) ||
            !f.Whole(s.ChecksWrong, 0, kMostPerShoe) || !f.Real(s.BetsCost, 0, mostMoney) ||
            !f.Real(s.Seconds, 0, kMostSeconds) || !f.Real(s.Result, -mostMoney, mostMoney) || !f.AtEnd())
            return std::nullopt;
        shoes.push_back(s);
    }
    // An empty text, or a header with no version after it, never enters the loop's shoe part and
    // is refused here.
    if (line < 2) return std::nullopt;
    return shoes;
}

// Moves a file aside only when it was read in full and did not parse. In every other failure the
// file stays where it is and only the status tells of it.
TRecordFile LoadRecord(const std::string &path) {
    TRecordFile file;
    std::error_code ec;
    // With the error code given nothing is thrown: when the question itself fails the answer is
    // false, and the read below finds the status.
    if (std::filesystem::is_directory(safefile::PathOf(path), ec)) {
        file.Status = TRecordStatus::NotAFile;
        return file;
    }
    const safefile::ReadResult read = safefile::ReadSmallFile(path, kRecordMaxBytes);
    switch (read.status) {
    case safefile::ReadStatus::Ok:
        break;
    case safefile::ReadStatus::Missing:
        file.Status = TRecordStatus::Missing;
        return file;
    case safefile::ReadStatus::NotRegular:
        file.Status = TRecordStatus::NotAFile;
        return file;
    case safefile::ReadStatus::TooLarge:
        file.Status = TRecordStatus::TooLarge;
        return file;
    case safefile::ReadStatus::Error:
        file.Status = TRecordStatus::Unreadable;
        file.Error = read.error;
        return file;
    }
    std::optional<std::vector<TPracticeSummary>> shoes = ParseRecord(read.bytes);
    if (!shoes) {
        // Kept for the user to look at; the next shoe starts a new record in its place.
        file.Status = TRecordStatus::KeptAside;
        // Error is filled by the move itself here, not by the read, which went well.
        file.KeptAs = safefile::KeepAside(path, &file.Error);
        return file;
    }
    file.Status = TRecordStatus::Loaded;
    file.Shoes = std::move(*shoes);
    return file;
}

// The whole record is rewritten for each save, so the caller passes every shoe, the earlier ones
// too, and not just the newest.
std::string SaveRecord(const std::string &path, const std::vector<TPracticeSummary> &shoes, int *error) {
    return safefile::WriteWhole(path, FormatRecord(shoes), error);
}

// The losses are given per 100 hands and the time per decision, not as the sums the record holds,
// so shoes of different length can be compared. The money result is not among the values.
std::string SummaryText(const TPracticeSummary &s, int lang) {
    return Say(TText::PracticeSummary, lang,
               {{"hands", std::to_string(s.Hands)},
                {"decisions", std::to_string(s.Decisions)},
                {"mistakes", std::to_string(s.Mistakes)},
                {"best", Decimal(s.LostBestPer100(), 2, lang)},
                {"basic", Decimal(s.LostBasicPer100(), 2, lang)},
                {"right", std::to_string(s.ChecksRight)},
                {"wrong", std::to_string(s.ChecksWrong)},
                {"bets", Decimal(s.BetsCost, 2, lang)},
                {"seconds", Decimal(s.SecondsPerDecision(), 1, lang)}});
}

// Worked through for 2026-12-18 04:55: 20805 whole days, and 17700 seconds left over for the time
// of day. The divisions cut toward zero, so the seconds must not be negative; ParseRecord lets no
// such date in.
std::string DateText(std::int64_t seconds) {
    // Days to the civil date (Howard Hinnant's algorithm), so no locale or time zone is consulted.
    const std::int64_t days = seconds / 86400, rest = seconds % 86400;
    // Counts days from 1 March of year 0, so that a leap day falls at the end of its year: 20805
    // becomes 740273.
    const std::int64_t z = days + 719468;
    // The calendar repeats every 146097 days, which are 400 years: era 5, with day 9788 within it.
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365: (9788 - 6) / 365 gives year
    // 26 of the era, and day 292 of that year follows.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March, 0 to 11: (5 * 292 + 2) / 153 is 9, which is December, and the day
    // comes out as 292 - 275 + 1 = 18.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March year before, so they add one: 1 February 1970 comes
    // out as 1969 + 1.
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest % 3600 / 60));
    return text;
}

// Rows follow the order of the header array, so a column is added in both places. An empty record
// gives the header alone.
std::string RecordCsv(const std::vector<TPracticeSummary> &shoes, int lang) {
    const char separator = lang == kRussian ? ';' : ',';
    // Quotes a text only where it holds a separator, a comma, a quote or a line break, and doubles
    // the quotes inside: a"b becomes "a""b".
    auto field = [&](const std::string &text) {
        if (text.find_first_of(std::string(1, separator) + ",\"\n") == std::string::npos) return text;
        std::string quoted = "\"";
        for (const char c : text)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        return quoted + "\"";
    };
    auto fixed = [&](double value, int places) { return Decimal(value, places, lang); };
    const TText header[] = {TText::PracticeColDate,        TText::PracticeColHands,
                            TText::PracticeColDecisions,   TText::PracticeColMistakes,
                            TText::PracticeColLostPer100,  TText::PracticeColLostPerDecision,
                            TText::PracticeColBasicPer100, TText::PracticeColBasicPerDecision,
                            TText::PracticeColChecksRight, TText::PracticeColChecksWrong,
                            TText::PracticeColBetsCost,    TText::PracticeColSeconds};
    std::string out;
    for (size_t i = 0; i < std::size(header); ++i)
        out += (i ? std::string(1, separator) : std::string()) + field(Say(header[i], lang));
    out += "\r\n";
    for (const TPracticeSummary &s : shoes) {
        // These go out unquoted, being only digits and their marks; the semicolon keeps a Russian
        // decimal comma from splitting a number in two.
        const std::string fields[] = {DateText(s.Date),
                                      std::to_string(s.Hands),
                                      std::to_string(s.Decisions),
                                      std::to_string(s.Mistakes),
                                      fixed(s.LostBestPer100(), 2),
                                      fixed(s.LostBestPerDecision(), 3),
                                      fixed(s.LostBasicPer100(), 2),
                                      fixed(s.LostBasicPerDecision(), 3),
                                      std::to_string(s.ChecksRight),
                                      std::to_string(s.ChecksWrong),
                                      fixed(s.BetsCost, 2),
                                      fixed(s.SecondsPerDecision(), 1)};
        for (size_t i = 0; i < std::size(fields); ++i)
            out += (i ? std::string(1, separator) : std::string()) + fields[i];
        out += "\r\n";
    }
    return out;
}

} // namespace practice
