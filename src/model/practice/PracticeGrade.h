// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A practice decision graded at once: the exact value of every move the rules allow for the hand
// at this shoe, the best of them, what the move chosen cost against it, and what the program's
// basic strategy would have done, so that a count's deviation is told apart from a plain mistake.
#include "BasicStrategy.h"
#include "odds/Bet.h"
#include "odds/Odds.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace practice {

// A hand to be played as the player sees it.
struct TDecision {
    std::vector<int> Cards; // card codes in the order dealt
    int Up = 0;             // the dealer's up card's code
    // The cards the player has not seen, by value: the shoe less every face-up card on the table,
    // this hand's and the up card among them.
    odds::Counts Unseen{};
    bool SplitBox = false;
    int HandsInBox = 1;
};

// The engine's question for the decision.
odds::Spot SpotOf(const TDecision &decision);

// The moves the table allows for the hand, by its rules alone (the engine agrees wherever it can
// value the hand).
std::array<bool, odds::kMoves> AllowedMoves(const TDecision &decision, const odds::Rules &rules);

// Basic strategy's move where the table allows it, else what it falls back to: a double not allowed
// is a hit, a surrender not allowed is played on (a pair of eights split, else by the total), a
// split not allowed is played by the total. Nothing where basic strategy has no word.
std::optional<odds::Move> BasicPlay(const TDecision &decision, const odds::Rules &rules);

struct TGrade {
    odds::Refusal Refusal = odds::Refusal::None; // the engine could not value the hand
    std::array<double, odds::kMoves> Value{};    // per initial bet, as the engine gives them
    std::array<bool, odds::kMoves> Allowed{};
    odds::Move Best = odds::kStand;
    odds::Move Chosen = odds::kStand;
    double Cost = 0; // the chosen move below the best, in % of the bet, never below zero
    std::optional<odds::Move> Basic;
    double BasicCost = 0; // basic strategy's move below the best, in % of the bet
    // Basic strategy's move is worth less than the best for this shoe: the best is a deviation.
    bool BasicDiffers = false;
    bool Graded() const { return Refusal == odds::Refusal::None; }
    bool Mistake() const { return Graded() && Cost > kNoCost; }
    // Below this a difference of values is rounding, not a worse move.
    static constexpr double kNoCost = 1e-9;
};

TGrade GradeMove(const TDecision &decision, odds::Move chosen, const odds::Rules &rules);

// Insurance of half the bet against an ace: its value per unit of the hand's bet, the best (take it
// when it is worth more than nothing) and the cost of the choice. Basic strategy never insures.
struct TInsuranceGrade {
    bool Graded = false;
    bool Taken = false;
    double Value = 0; // of taking it, per unit of the hand's bet
    bool BestTake = false;
    double Cost = 0;      // % of the bet
    double BasicCost = 0; // of declining it, % of the bet
};
TInsuranceGrade GradeInsurance(const odds::Counts &unseen, const odds::Rules &rules, bool taken);

// The bet against the bet suggested for the shoe as it stood before the deal, from the round's
// exact value: the units of expectation given up by betting less on a shoe with an edge, or more
// on one without (never below zero).
struct TBetGrade {
    double Bet = 0;
    double Suggested = 0; // 0: no bet suggested
    double Edge = 0;      // the round's value per unit
    double Cost = 0;      // units
};
TBetGrade GradeBet(double bet, const odds::RoundOdds &round, const odds::BetLimits &limits,
                   const odds::Rules &rules);

// The move's name in a language (text/Texts.h).
const char *MoveName(odds::Move move, int lang);
// The grade as the player reads it: "Stand: 0.84% of the bet below Hit", then, where basic strategy
// would have played otherwise than this shoe's best, a second line that says so.
std::string GradeText(const TGrade &grade, int lang);
// The insurance grade the same way, with "Insurance" and "No insurance" for the moves.
std::string InsuranceText(const TInsuranceGrade &grade, int lang);
// "Bet 2; suggested 10", and the expectation it gave up where it gave up any.
std::string BetText(const TBetGrade &grade, int lang);
// A number with `places` decimals in the language's way.
std::string Decimal(double value, int places, int lang);
// A percentage with two decimals in the language's way ("0.84", "0,84").
std::string Percent(double value, int lang);

} // namespace practice
