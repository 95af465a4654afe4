// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How well a count plays: the index plays it indicates at a table (the true count at which a
// decision's best move changes, as the count's straight line through the effects of removal on each
// move's value predicts it) and its playing efficiency, the share of what the best play for each
// shoe gains over basic strategy that those index plays capture.
//
// A decision is a dealt hand's first move, taken by its kind and total (a pair by its card) against
// the up card, as players learn them. Its value is the mean over the two-card hands of that kind
// and total, weighted by their chances in the shoe. Basic strategy is the best move of each
// decision from the full shoe; the best play for a shoe the best move of each decision from that
// shoe; the count's play the best move by the values its true count predicts.
#include "CountSystems.h"
#include "odds/Types.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace count {

enum class THandKind { Hard, Soft, Pair };
struct TDecision {
    THandKind Kind = THandKind::Hard;
    int Total = 0; // a pair: its card's value (1 for aces)
    int Up = 0;
    bool operator==(const TDecision &) const = default;
};
// The decision of the two-card hand a, b (1..10, not a natural) against `up`.
TDecision DecisionOf(int a, int b, int up);

// A full shoe's decisions: each move's value and its effects of removal, and the insurance bet's.
struct TDecisionModel {
    TDecision Decision;
    std::array<bool, odds::kMoves> Allowed{};
    std::array<double, odds::kMoves> Value{}; // per hand of the decision, from the full shoe
    std::array<std::array<double, 11>, odds::kMoves> Effect{}; // of one card of [v] out on Value
    odds::Move Basic = odds::kStand;
};
struct TPlayModel {
    odds::Counts Full{};
    odds::Rules Rules;
    std::vector<TDecisionModel> Decisions;
    double Insurance = 0; // a unit insurance bet against an ace up
    std::array<double, 11> InsuranceEffect{};
};
// Eleven first-move sweeps of the full shoe (itself and less one card of each value). Nothing when
// the shoe is too small for a round or the flag was raised.
std::optional<TPlayModel> BuildPlayModel(const odds::Counts &full, const odds::Rules &rules,
                                         const std::atomic<bool> *cancel = nullptr);

// The true count a count's player reads: its centred count (CentredPoints) of the cards out per
// deck of the cards left.
double TrueCountOf(const THalfTags &tags, const std::array<int, 11> &out, int cardsLeft);

// An index play: from the index on (upwards for AtOrAbove, else downwards), the count's play for
// the decision is Move instead of From. Insurance has no From: it is taken from its index up.
struct TIndexPlay {
    bool Insurance = false;
    TDecision Decision;
    odds::Move From = odds::kStand, Move = odds::kStand;
    double Index = 0; // a true count, points per deck left
    bool AtOrAbove = true;
};
// The plays whose index lies within +-kIndexReach, insurance first, then by how near the index is
// to zero (the plays that change most often first).
constexpr double kIndexReach = 10;
std::vector<TIndexPlay> IndexPlays(const TPlayModel &model, const THalfTags &tags);

// The count's play for a decision at a true count.
odds::Move CountPlay(const TPlayModel &model, size_t decision, const std::array<double, odds::kMoves> &slope,
                     double trueCount);

struct TEfficiency {
    double Value = 0; // (count - basic) / (best - basic), summed over the shoes
    double Error = 0; // its standard error over the shoes
};
// What each shoe of a study gained over basic strategy per round: by the best play for that shoe,
// and by each count's play. Studies of other shoes of the same model add up.
struct TPlayStudy {
    std::vector<double> Best;
    std::vector<std::vector<double>> Gains; // per count, per shoe
    void Add(const TPlayStudy &more);
    int Shoes() const { return static_cast<int>(Best.size()); }
    double Gain() const; // the best play's mean gain per round
    TEfficiency Efficiency(size_t count) const;
};
// Shoes number first to first + shoes - 1: each shuffled from the seed and its number and dealt to
// a depth drawn evenly from none to the penetration's share of the shoe, so that a seed and a number
// give the same shoe wherever it is worked out. Nothing when the flag was raised.
std::optional<TPlayStudy> StudyPlay(const TPlayModel &model, const std::vector<THalfTags> &counts, int first,
                                    int shoes, double penetration, std::uint64_t seed,
                                    const std::atomic<bool> *cancel = nullptr);

} // namespace count
