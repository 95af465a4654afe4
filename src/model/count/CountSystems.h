// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card counting systems players train on, as data: each one's tags, ace to ten, and the rules
// its user keeps the count by. Plain C++, no toolkit: the counter panel, the table.rules file and
// the odds window's figures all read the same table.
//
// Tags are kept in halves (a tag of +1 is 2 here) so that Wong Halves and a user's own half-point
// tags add up exactly.
#include "cards/Cards.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace count {

enum class TSystem { HiLo, KO, HiOpt1, HiOpt2, Omega2, Zen, Halves, Custom };
constexpr int kSystems = 8;

// Tags in halves per card value: [1] the ace, [2]..[9] the pips, [10] every ten-valued card; [0]
// is unused.
using THalfTags = std::array<int, 11>;

// Hi-Lo's tags in half points.
constexpr THalfTags HiLoHalves() {
    THalfTags tags{};
    for (int v = 1; v <= 10; ++v)
        tags[static_cast<std::size_t>(v)] = 2 * kHiLoTags[v];
    return tags;
}

struct TSystemInfo {
    TSystem System;
    std::string_view Key;  // as table.rules keeps it
    std::string_view Name; // as players know it, the same in every language
    THalfTags Tags;        // the user's own tags for Custom are kept elsewhere (see TCountChoice)
};

// Every system, in the order the rules panel offers them.
const std::array<TSystemInfo, kSystems> &Systems();
const TSystemInfo &InfoOf(TSystem system);
std::optional<TSystem> SystemOfKey(std::string_view key);

// The system a player counts with; Tags matter only for Custom.
struct TCountChoice {
    TSystem System = TSystem::HiLo;
    THalfTags CustomTags = HiLoHalves(); // Hi-Lo's until the user says otherwise
    bool operator==(const TCountChoice &) const = default;
};
THalfTags TagsOf(const TCountChoice &choice);
std::string NameOf(const TCountChoice &choice);

// The sum of the tags over one deck (four of each value, sixteen tens), in halves: zero for a
// balanced count, +8 (four points) for KO.
int DeckSumHalves(const THalfTags &tags);
inline bool Balanced(const THalfTags &tags) { return DeckSumHalves(tags) == 0; }
// A count that tags the ace 0 is kept with the aces counted apart.
inline bool AceNeutral(const THalfTags &tags) { return tags[1] == 0; }

// Where an unbalanced count starts, in halves: minus its imbalance for every deck past the first,
// so that the running count passes its pivot (four for KO) where the true count of a balanced
// count would be near +4 whatever the number of decks. Zero for a balanced count.
int InitialRunningHalves(const THalfTags &tags, int decks);
// KO's key count, the running count from which its user bets more, as its authors give it for one,
// two, six and eight decks; between those it is taken on the straight line and rounded towards zero,
// and past eight it goes down one a deck. Nothing for any other count.
std::optional<int> KeyCount(const TCountChoice &choice, int decks);

// A count's tags as table.rules keeps them ("-1,1,1,1,1,1,0,0,0,-1", halves as ".5") and back;
// nothing for a text that is not ten numbers that are whole or halves between -10 and 10.
std::string FormatTags(const THalfTags &tags);
std::optional<THalfTags> ParseTags(std::string_view text);
// A count in halves as a player reads it: "3", "-1.5".
std::string FormatHalves(int halves);

// The running count of a sequence of card values, in halves, from the count's initial running count.
int RunningHalves(const THalfTags &tags, int decks, const int *values, int n);

// The ace side count of an ace-neutral count: the aces left over (above zero) or short of what the
// cards seen leave on average (one in thirteen), and the running count with each ace over counted
// as a ten-valued card would be (its tag turned round), for betting.
double AcesOver(int acesSeen, int cardsSeen);
double AceAdjusted(const THalfTags &tags, int runningHalves, int acesSeen, int cardsSeen);

// The true count as the counter panel has always shown it: the running count divided by the decks
// not yet begun (the cards seen, jokers among them, start a new deck at every 52), truncated towards
// zero; 0 before any card and where no deck is left to divide by. Past nine decks' worth (only
// jokers take a shoe there) the ninth deck's divisor stays.
int TableTrueCount(int runningHalves, int decks, int cardsSeen);

// A count read off the cards out of the shoe ([1]..[10] per value, jokers not among them) and the
// cards seen (jokers among them): since it depends on those alone, a change of system recounts the
// shoe in progress as it stands.
struct TCountReading {
    int RunningHalves = 0;             // from the count's initial running count
    std::optional<int> TrueCount;      // balanced counts: as the panel shows it (TableTrueCount)
    std::optional<int> KeyCount;       // KO
    bool AceSide = false;              // an ace-neutral count: the three below mean something
    int AcesSeen = 0;
    double AcesOver = 0;               // aces left over (short when below zero)
    double Adjusted = 0;               // the running count with them, for betting
};
TCountReading ReadCount(const TCountChoice &choice, int decks, const std::array<int, 11> &out, int cardsSeen);

// How good a count is, by the effects of removing one card of each value from a full shoe (the
// change of the edge, [1]..[10]): the correlation of its tags with those effects over the thirteen
// ranks of a deck (a ten-valued effect weighs four times), as books quote it. Nothing where either
// side does not vary (every tag the same, say).
std::optional<double> Correlation(const THalfTags &tags, const std::array<double, 11> &effects);

// What a count knows of the edge: the straight line through the effects of removal against the
// tags (in points), fitted over the thirteen ranks as the correlation weighs them. A card of tag t
// is taken to move the edge by PerCard + PerPoint * t.
struct TLinearFit {
    double PerCard = 0;
    double PerPoint = 0;
};
std::optional<TLinearFit> FitToEffects(const THalfTags &tags, const std::array<double, 11> &effects);

// The count's own measure of the shoe: its running count less what cards of average make-up would
// have brought (the tags' mean per card times the cards out), in points. For a balanced count that
// is the running count; for an unbalanced one it is what its pivot stands for (KO's true count
// read through its pivot, (RC - 4) / decks left + 4, is this per deck left).
double CentredPoints(const THalfTags &tags, const std::array<int, 11> &out);

// The change of the edge from the full shoe that the count predicts for the cards out ([1]..[10])
// of a shoe of `decks`: PerPoint times the centred count per card left, times M - 1 for a shoe of
// M cards (taking s cards from a shoe of M moves its make-up (M - 1) / (M - s) times as far as the
// same s taken one by one from a full shoe). It depends on the count per card left alone: the
// line's PerCard, the mean of the effects, is left out, because a shoe of average make-up keeps
// the full shoe's proportions and so what a count can see of it, whatever its depth. The rise of
// the edge as such a shoe thins (the best play gains from any departure from average) is what the
// count cannot see. Nothing once the shoe is empty.
std::optional<double> PredictedChange(const TLinearFit &fit, const THalfTags &tags, int decks,
                                      const std::array<int, 11> &out);

} // namespace count
