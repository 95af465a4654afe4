// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountSystems.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace count {

namespace {

// Card values ace..ten: the tags as the systems' authors publish them, doubled.
constexpr std::array<TSystemInfo, kSystems> kSystemTable{{
    {TSystem::HiLo, "hi-lo", "Hi-Lo", HiLoHalves()},
    {TSystem::KO, "ko", "KO", {0, -2, 2, 2, 2, 2, 2, 2, 0, 0, -2}},
    {TSystem::HiOpt1, "hi-opt-1", "Hi-Opt I", {0, 0, 0, 2, 2, 2, 2, 0, 0, 0, -2}},
    {TSystem::HiOpt2, "hi-opt-2", "Hi-Opt II", {0, 0, 2, 2, 4, 4, 2, 2, 0, 0, -4}},
    {TSystem::Omega2, "omega-2", "Omega II", {0, 0, 2, 2, 4, 4, 4, 2, 0, -2, -4}},
    {TSystem::Zen, "zen", "Zen", {0, -2, 2, 2, 4, 4, 4, 2, 0, 0, -4}},
    {TSystem::Halves, "halves", "Wong Halves", {0, -2, 1, 2, 2, 3, 2, 1, 0, -1, -2}},
    {TSystem::Custom, "custom", "", {}},
}};

constexpr int kMaxTagHalves = 20; // a tag of ten points either way is far past any count's

} // namespace

const std::array<TSystemInfo, kSystems> &Systems() { return kSystemTable; }

// The enum value is the row number, so the table's rows must keep the order of TSystem. Custom's
// row has no name and no tags; TagsOf and NameOf turn to the choice itself for it.
const TSystemInfo &InfoOf(TSystem system) { return kSystemTable[static_cast<size_t>(system)]; }

// The match is exact, capitals included, and "custom" is found like the others.
std::optional<TSystem> SystemOfKey(std::string_view key) {
    for (const TSystemInfo &info : kSystemTable)
        if (info.Key == key) return info.System;
    return std::nullopt;
}

THalfTags TagsOf(const TCountChoice &choice) {
    return choice.System == TSystem::Custom ? choice.CustomTags : InfoOf(choice.System).Tags;
}

std::string NameOf(const TCountChoice &choice) {
    if (choice.System == TSystem::Custom) return FormatTags(choice.CustomTags);
    return std::string(InfoOf(choice.System).Name);
}

// Works in halves throughout: for KO the ace gives -8, the six values 2 to 7 give 48 and the tens
// -32, which leaves 8.
int DeckSumHalves(const THalfTags &tags) {
    int sum = 0;
    for (int v = 1; v <= 9; ++v)
        sum += 4 * tags[v];
    return sum + 16 * tags[10];
}

int InitialRunningHalves(const THalfTags &tags, int decks) {
    // The max keeps zero decks from turning the sign round. KO with six decks starts at -8 * 5 =
    // -40 halves, which is -20 points.
    return -DeckSumHalves(tags) * std::max(0, decks - 1);
}

std::optional<int> KeyCount(const TCountChoice &choice, int decks) {
    if (choice.System != TSystem::KO || decks < 1) return std::nullopt;
    struct Point {
        int decks, key;
    };
    // Must stay in rising order of decks, since each neighbouring pair is one segment of the line.
    constexpr Point kPublished[] = {{1, 2}, {2, 1}, {6, -4}, {8, -6}};
    if (decks >= 8) return -6 - (decks - 8);
    for (size_t i = 0; i + 1 < std::size(kPublished); ++i) {
        const Point a = kPublished[i], b = kPublished[i + 1];
        // A deck count on a shared end is taken by the earlier segment; both segments give the
        // same key there.
        if (decks < a.decks || decks > b.decks) continue;
        // Integer division rounds towards zero, as the comment in the header says.
        return a.key + (b.key - a.key) * (decks - a.decks) / (b.decks - a.decks);
    }
    return std::nullopt;
}

std::string FormatHalves(int halves) {
    std::string text = std::to_string(halves / 2);
    if (halves % 2 != 0) {
        // -1 / 2 is 0, which prints without its sign, so -1 alone needs the minus put back to give
        // "-0.5". From -3 down the whole part carries it.
        if (halves < 0 && halves > -2) text = "-0";
        text += ".5";
    }
    return text;
}

std::string FormatTags(const THalfTags &tags) {
    std::string text;
    for (int v = 1; v <= 10; ++v)
        text += (v == 1 ? "" : ",") + FormatHalves(tags[v]);
    return text;
}

std::optional<THalfTags> ParseTags(std::string_view text) {
    THalfTags tags{};
    for (int v = 1; v <= 10; ++v) {
        const size_t comma = text.find(',');
        // The first nine items must end in a comma and the tenth must not, so both a short and a
        // long list are refused.
        if ((comma == std::string_view::npos) != (v == 10)) return std::nullopt;
        std::string_view item = text.substr(0, comma);
        text = v == 10 ? std::string_view() : text.substr(comma + 1);
        bool negative = false;
        // The sign is taken off by hand because "-0.5" has a whole part of 0, which could not
        // carry it, and because from_chars does not accept a plus.
        if (!item.empty() && item.front() == '-') {
            negative = true;
            item.remove_prefix(1);
        } else if (!item.empty() && item.front() == '+') {
            item.remove_prefix(1);
        }
        bool half = false;
        // The size test asks for something before the point: a bare ".5" keeps its point and fails
        // as a number below.
        if (item.size() > 2 && item.substr(item.size() - 2) == ".5") {
            half = true;
            item.remove_suffix(2);
        } else if (item.size() > 2 && item.substr(item.size() - 2) == ".0") {
            item.remove_suffix(2);
        }
        int whole = 0;
        const auto [at, ec] = std::from_chars(item.data(), item.data() + item.size(), whole);
        // The end pointer must reach the end of the item, so blanks and stray characters are
        // refused. from_chars reads a minus of its own, hence the test below zero for texts such
        // as "--3". Bounding the whole part here also keeps the doubling below from overflowing.
        if (item.empty() || ec != std::errc() || at != item.data() + item.size() || whole < 0 ||
            whole > kMaxTagHalves / 2)
            return std::nullopt;
        const int halves = 2 * whole + (half ? 1 : 0);
        // Catches 10.5, whose whole part passes the test above.
        if (halves > kMaxTagHalves) return std::nullopt;
        tags[v] = negative ? -halves : halves;
    }
    return tags;
}

int RunningHalves(const THalfTags &tags, int decks, const int *values, int n) {
    int running = InitialRunningHalves(tags, decks);
    for (int i = 0; i < n; ++i)
        if (values[i] >= 1 && values[i] <= 10) running += tags[values[i]];
    return running;
}

double AcesOver(int acesSeen, int cardsSeen) { return cardsSeen / 13.0 - acesSeen; }

double AceAdjusted(const THalfTags &tags, int runningHalves, int acesSeen, int cardsSeen) {
    return (runningHalves - tags[10] * AcesOver(acesSeen, cardsSeen)) / 2.0;
}

int TableTrueCount(int runningHalves, int decks, int cardsSeen) {
    if (cardsSeen <= 0) return 0;
    // Less one, so that the 52nd card still belongs to the first deck and the 53rd opens the
    // second.
    const int band = std::min((cardsSeen - 1) / 52, 8);
    const int divisor = decks - band;
    // One division turns halves into points and truncates once. With six decks, 60 cards seen and
    // 20 halves, the divisor is 5 and the result 20 / 10 = 2.
    return divisor == 0 ? 0 : runningHalves / (2 * divisor);
}

TCountReading ReadCount(const TCountChoice &choice, int decks, const std::array<int, 11> &out, int cardsSeen) {
    const THalfTags tags = TagsOf(choice);
    TCountReading reading;
    reading.RunningHalves = InitialRunningHalves(tags, decks);
    // Counted from the values alone, without jokers, because the ace side count expects one ace in
    // thirteen of these cards; the true count below uses cardsSeen instead.
    int seen = 0;
    for (int v = 1; v <= 10; ++v) {
        reading.RunningHalves += tags[v] * out[v];
        seen += out[v];
    }
    if (Balanced(tags)) reading.TrueCount = TableTrueCount(reading.RunningHalves, decks, cardsSeen);
    reading.KeyCount = KeyCount(choice, decks);
    reading.AceSide = AceNeutral(tags);
    if (reading.AceSide) {
        reading.AcesSeen = out[1];
        reading.AcesOver = AcesOver(out[1], seen);
        reading.Adjusted = AceAdjusted(tags, reading.RunningHalves, out[1], seen);
    }
    return reading;
}

// Tags stay in halves here, since a correlation does not change with the scale of either side.
std::optional<double> Correlation(const THalfTags &tags, const std::array<double, 11> &effects) {
    // Thirteen ranks: one of each value below ten, four ten-valued ones.
    auto weight = [](int v) { return v == 10 ? 4.0 : 1.0; };
    double meanTag = 0, meanEffect = 0;
    for (int v = 1; v <= 10; ++v) {
        meanTag += weight(v) * tags[v] / 13.0;
        meanEffect += weight(v) * effects[v] / 13.0;
    }
    double cov = 0, varTag = 0, varEffect = 0;
    for (int v = 1; v <= 10; ++v) {
        const double t = tags[v] - meanTag, e = effects[v] - meanEffect;
        cov += weight(v) * t * e;
        varTag += weight(v) * t * t;
        varEffect += weight(v) * e * e;
    }
    // Written as a negated comparison so that a NaN is refused too.
    if (!(varTag > 0) || !(varEffect > 0)) return std::nullopt;
    return cov / std::sqrt(varTag * varEffect);
}

std::optional<TLinearFit> FitToEffects(const THalfTags &tags, const std::array<double, 11> &effects) {
    auto weight = [](int v) { return v == 10 ? 4.0 : 1.0; };
    double meanTag = 0, meanEffect = 0;
    for (int v = 1; v <= 10; ++v) {
        // Unlike in Correlation, the scale matters: tags are halved to points so that PerPoint is
        // the slope per point, not per half.
        meanTag += weight(v) * tags[v] / 2.0 / 13.0;
        meanEffect += weight(v) * effects[v] / 13.0;
    }
    double cov = 0, varTag = 0;
    for (int v = 1; v <= 10; ++v) {
        const double t = tags[v] / 2.0 - meanTag;
        cov += weight(v) * t * (effects[v] - meanEffect);
        varTag += weight(v) * t * t;
    }
    if (!(varTag > 0)) return std::nullopt;
    TLinearFit fit;
    fit.PerPoint = cov / varTag;
    // The fitted line passes through the two means.
    fit.PerCard = meanEffect - fit.PerPoint * meanTag;
    return fit;
}

double CentredPoints(const THalfTags &tags, const std::array<int, 11> &out) {
    int seen = 0, halves = 0;
    for (int v = 1; v <= 10; ++v) {
        seen += out[v];
        halves += tags[v] * out[v];
    }
    // Works from the cards out, not from a running count, so the initial count plays no part. One
    // whole deck out under KO gives 8 - 52 * 8 / 52 = 0.
    return (halves - seen * DeckSumHalves(tags) / 52.0) / 2.0;
}

std::optional<double> PredictedChange(const TLinearFit &fit, const THalfTags &tags, int decks,
                                      const std::array<int, 11> &out) {
    const int full = 52 * decks;
    int seen = 0;
    for (int v = 1; v <= 10; ++v)
        seen += out[v];
    // Rules out a division by zero or by a negative number of cards left, and a deck count of zero
    // or less.
    if (seen >= full || full <= 1) return std::nullopt;
    // With six decks, 52 cards out and 5 centred points, this is 311 * 5 / 260, about 5.98 times
    // PerPoint.
    return (full - 1.0) * fit.PerPoint * CentredPoints(tags, out) / (full - seen);
}

} // namespace count
