// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShoeHistory.h"

#include "files/LineFields.h"
#include "files/TableRules.h"
#include "state/TableState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Keeps a shoe's history as one point per finished deal, holding the cards left and the count at
// that moment, and fills in each point's round value and bet later. DealEnded appends a point,
// Wanted offers the oldest one without a result, Started marks it as being worked out, and Done
// stores the answer. FPoints and FPending are parallel lists matched by index, so they must grow,
// empty and be replaced together. CountAt, ChartCount and Csv read the points for display and
// export, while Save and Restore turn them into text and back.
constexpr std::string_view kVersion = "1";
// A six-deck shoe ends after some 60 deals; far more than any shoe can have is refused.
constexpr size_t kMostPoints = 2000;
// What the engine can give for a round, per initial bet: four split hands, each doubled, win or
// lose at most eight bets, and the square of that bounds the variance.
constexpr double kMostRoundResult = 2.0 * odds::kMaxHands;

// A kept point holds only what the table and the engine could have put there: any other number
// (an edge of 1e308, say) is a damaged file, and would stretch the chart past drawing.
bool Possible(const TShoePoint &p) {
    const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    if (!within(p.CardsDealt, 0, kCardsSeenLimit) || !within(p.RunningCount, -kRunCountLimit, kRunCountLimit) ||
        !within(p.TrueCount, -kRunCountLimit, kRunCountLimit))
        return false;
    // Written as a negated comparison so that a variance that is not a number is refused along
    // with a negative one. With four hands the limits are 8 for the value and 64 for the variance.
    if (p.Round && (std::abs(p.Round->value) > kMostRoundResult || !(p.Round->variance >= 0) ||
                    p.Round->variance > kMostRoundResult * kMostRoundResult))
        return false;
    // No bet is valid, but a bet of zero is not: Done stores a bet only when it is above zero.
    return !p.Bet || (*p.Bet > 0 && *p.Bet <= odds::kMostAmount);
}

// The next field: "-" for nothing, else a finite number.
bool RealOrNone(TLineFields &f, std::optional<double> &v) {
    const auto field = f.Next();
    if (!field) return false;
    // A dash succeeds with an empty value; false is kept for a missing or malformed field, so
    // callers must check the return value and not just v.
    if (*field == "-") {
        v.reset();
        return true;
    }
    double d = 0;
    if (!ParseReal(*field, d)) return false;
    v = d;
    return true;
}

} // namespace

void TShoeHistory::Clear() {
    FPoints.clear();
    FPending.clear();
}

void TShoeHistory::DealEnded(int cardsDealt, int runningCount, int trueCount, const odds::Counts &shoe,
                             const odds::Rules &rules) {
    // At the limit further deals are dropped and the earlier points stay. Restore applies the same
    // limit, so a full history can still be read back.
    if (FPoints.size() >= kMostPoints) return;
    TShoePoint p;
    p.CardsDealt = cardsDealt;
    p.RunningCount = runningCount;
    p.TrueCount = trueCount;
    p.Shoe = shoe;
    FPoints.push_back(p);
    // The rules in force at the deal are kept with the point, so a later change of rules does not
    // alter what it is computed under.
    FPending.push_back({rules, false});
}

std::optional<TRoundInput> TShoeHistory::Wanted(const odds::Rules &current) const {
    for (size_t i = 0; i < FPoints.size(); ++i) {
        if (FPoints[i].Computed) continue;
        if (FPending[i].running) return std::nullopt; // one at a time, oldest first
        // A restored point has no rules of its own until Started gives it some, so the current
        // ones stand in.
        return TRoundInput{FPoints[i].Shoe, FPending[i].rules.value_or(current)};
    }
    return std::nullopt;
}

// Points are found by their shoe, not by index, so points with equal shoes and rules are all
// marked here and all filled by one result.
void TShoeHistory::Started(const TRoundInput &input) {
    for (size_t i = 0; i < FPoints.size(); ++i)
        if (!FPoints[i].Computed && FPoints[i].Shoe == input.shoe) {
            // Fixes the rules of a restored point. Done skips points without rules, so Started has
            // to come before it for these.
            if (!FPending[i].rules) FPending[i].rules = input.rules;
            if (*FPending[i].rules == input.rules) FPending[i].running = true;
        }
}

bool TShoeHistory::Done(const TRoundInput &input, const std::optional<odds::RoundOdds> &round,
                        const std::optional<odds::BetLimits> &limits) {
    bool taken = false;
    for (size_t i = 0; i < FPoints.size(); ++i) {
        TShoePoint &p = FPoints[i];
        if (p.Computed || !(p.Shoe == input.shoe) || !FPending[i].rules || !(*FPending[i].rules == input.rules))
            continue;
        // Set even when round is empty, so a computation that gave no value is not asked for again
        // by Wanted.
        p.Computed = true;
        p.Round = round;
        if (round && limits && odds::ValidLimits(*limits)) {
            const odds::BetSuggestion s = odds::SuggestBet(round->value, round->variance, *limits, input.rules);
            if (s.bet > 0) p.Bet = s.bet; // some reasons are for suggesting no bet at all
            p.Reason = s.reason;
        }
        FPending[i].running = false;
        // Stays false when no waiting point matches, as for a result that arrives after Clear.
        taken = true;
    }
    return taken;
}

count::TCountReading TShoeHistory::CountAt(const TShoePoint &p, int decks) const {
    if (FCount.System == count::TSystem::HiLo) {
        count::TCountReading reading;
        // Counts are passed on in halves, so a running count of 3 becomes 6.
        reading.RunningHalves = 2 * p.RunningCount;
        reading.TrueCount = p.TrueCount;
        return reading;
    }
    const odds::Counts full = odds::FullShoe(decks);
    std::array<int, 11> out{};
    // Other counts are rebuilt from the cards missing from the shoe: with six decks, 20 fives left
    // out of 24 means 4 are out. The floor at zero covers a shoe holding more of a value than the
    // given decks would.
    for (int v = 1; v <= 10; ++v)
        out[static_cast<size_t>(v)] = std::max(0, full[static_cast<size_t>(v)] - p.Shoe[static_cast<size_t>(v)]);
    return count::ReadCount(FCount, decks, out, p.CardsDealt);
}

std::string CsvField(const std::string &text, TCsvStyle style) {
    // Commas, quotes and line breaks force quoting whatever the separator is. With a semicolon as
    // separator, a;"b" becomes "a;""b""".
    const std::string special = std::string(1, style.separator) + ",\"\n";
    if (text.find_first_of(special) == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

double TShoeHistory::ChartCount(const TShoePoint &p, int decks) const {
    const count::TCountReading reading = CountAt(p, decks);
    // A count without a true count is charted by its running count; dividing by 2.0 keeps the
    // half, so 5 halves give 2.5.
    return reading.TrueCount ? *reading.TrueCount : reading.RunningHalves / 2.0;
}

std::string TShoeHistory::Csv(const std::vector<std::string> &header, int decks, TCsvStyle style) const {
    const std::string separator(1, style.separator);
    // Every field quoted where it needs to be, so that a header with a separator stays one column.
    auto field = [&](const std::string &text) { return CsvField(text, style); };
    auto number = [&](std::string text) {
        for (char &c : text)
            if (c == '.') c = style.decimal;
        return text;
    };
    std::string out;
    for (size_t i = 0; i < header.size(); ++i)
        out += (i ? separator : "") + field(header[i]);
    out += "\r\n";
    int deal = 0;
    for (const TShoePoint &p : FPoints) {
        // Stays empty for a point without a value, which keeps the column in place. A value of
        // -0.005 is written as a percentage, -0.5000.
        char edge[32] = "";
        if (p.Round) std::snprintf(edge, sizeof edge, "%.4f", 100 * p.Round->value);
        const count::TCountReading reading = CountAt(p, decks);
        const std::string fields[] = {std::to_string(++deal),
                                      std::to_string(p.CardsDealt),
                                      number(count::FormatHalves(reading.RunningHalves)),
                                      reading.TrueCount ? std::to_string(*reading.TrueCount) : std::string(),
                                      number(edge),
                                      p.Bet ? number(FormatAmount(*p.Bet)) : std::string()};
        for (size_t i = 0; i < std::size(fields); ++i)
            out += (i ? separator : "") + fields[i];
        out += "\r\n";
    }
    return out;
}

// One line a point: cards dealt, running count, true count, the ten counts of the shoe, then
// whether it is computed, its value, its variance, the bet and the bet's reason ("-" for none).
void TShoeHistory::Save(std::string &out) const {
    // Text is appended to out, whose earlier content is kept. The rules and running marks in
    // FPending are not written.
    out += kVersion;
    out += '\n';
    for (const TShoePoint &p : FPoints) {
        out += std::to_string(p.CardsDealt) + " " + std::to_string(p.RunningCount) + " " +
               std::to_string(p.TrueCount);
        for (int v = 1; v <= 10; ++v)
            out += " " + std::to_string(p.Shoe[static_cast<size_t>(v)]);
        out += p.Computed ? " 1" : " 0";
        out += " " + (p.Round ? FormatAmount(p.Round->value) : std::string("-"));
        out += " " + (p.Round ? FormatAmount(p.Round->variance) : std::string("-"));
        out += " " + (p.Bet ? FormatAmount(*p.Bet) : std::string("-"));
        // The reason is stored as its number, so reordering the BetReason enumerators would change
        // the meaning of saved histories.
        out += " " + std::to_string(static_cast<int>(p.Reason));
        out += '\n';
    }
}

bool TShoeHistory::Restore(std::string_view bytes) {
    // Points are gathered here and moved into the history only after every line has passed, so a
    // refusal leaves the present history untouched.
    std::vector<TShoePoint> points;
    size_t at = 0;
    bool first = true;
    while (at < bytes.size()) {
        const size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) return false; // every line ends
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (first) {
            if (line != kVersion) return false;
            first = false;
            continue;
        }
        if (points.size() >= kMostPoints) return false;
        TLineFields f(line);
        TShoePoint p;
        int computed = 0, reason = 0;
        std::optional<double> value, variance, bet;
        if (!f.Whole(p.CardsDealt) || !f.Whole(p.RunningCount) || !f.Whole(p.TrueCount)) return false;
        for (int v = 1; v <= 10; ++v)
            if (!f.Whole(p.Shoe[static_cast<size_t>(v)]) || p.Shoe[static_cast<size_t>(v)] < 0) return false;
        if (!f.Whole(computed) || !RealOrNone(f, value) || !RealOrNone(f, variance) || !RealOrNone(f, bet) ||
            !f.Whole(reason) || !f.AtEnd())
            return false;
        if (!odds::PlayableCounts(p.Shoe)) return false;
        // Value and variance must be both present or both absent, as Save writes them. A reason
        // numbered above AtBankrollCap is refused, so adding one beyond it means raising this
        // bound.
        if (computed < 0 || computed > 1 || value.has_value() != variance.has_value() || reason < 0 ||
            reason > static_cast<int>(odds::BetReason::AtBankrollCap))
            return false;
        // Only a computed point may carry results. The reverse is allowed: computed without a
        // value is what Done leaves when there was no answer.
        if (!computed && (value || bet)) return false;
        p.Computed = computed == 1;
        if (value) p.Round = odds::RoundOdds{*value, *variance};
        p.Bet = bet;
        p.Reason = static_cast<odds::BetReason>(reason);
        if (!Possible(p)) return false;
        points.push_back(p);
    }
    // Empty input has no version line and is refused, while a version line alone restores an empty
    // history.
    if (first) return false;
    FPoints = std::move(points);
    // Nothing is running after a restore, so Wanted offers the uncomputed points afresh.
    FPending.assign(FPoints.size(), TPending{});
    return true;
}
