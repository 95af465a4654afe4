// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Count checks: at moments the player cannot foresee, and always at the shoe's end, the practice
// table asks for the running count (and the true count where the system has one) and grades the
// answer against the exact count of the cards seen.
#include "PracticeShoe.h"
#include "count/CountSystems.h"

#include <cstdint>
#include <optional>
#include <string>

namespace practice {

// Decides after each deal whether to ask: each deal alike with a chance of one in `meanDeals`, so
// the deals between checks average meanDeals and the next check cannot be told from the last.
class TCountScheduler {
  public:
    TCountScheduler(std::uint64_t seed, int meanDeals);
    bool AskAfterDeal();

  private:
    TRandom FRandom;
    int FMean;
};

constexpr int kDefaultCheckDeals = 4;

struct TCountQuestion {
    count::TCountReading Exact; // the count of every card seen, by the chosen system
    bool AskTrue = false;       // the system has a true count
};
// `seen` holds the cards seen by value, `cardsSeen` their number.
TCountQuestion AskCount(const count::TCountChoice &choice, int decks, const odds::Counts &seen,
                        int cardsSeen);

struct TCountAnswer {
    int RunningHalves = 0; // the player's running count, in halves (count/CountSystems.h)
    std::optional<int> TrueCount;
};
struct TCountGrade {
    bool RunningRight = false;
    bool TrueRight = true; // right where none was asked
    bool Right() const { return RunningRight && TrueRight; }
};
TCountGrade GradeCount(const TCountQuestion &question, const TCountAnswer &answer);

// "Right: 3" or "Wrong: 3, not 2", the true count after a slash where one was asked.
std::string CountText(const TCountQuestion &question, const TCountAnswer &answer, int lang);

} // namespace practice
