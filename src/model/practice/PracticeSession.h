// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A practice shoe played from the first bet to its summary, headless: a form drives it by the
// player's keys and shows each dealt card as it comes, at the speed the player set.
//
// The round goes: Bet (PlaceBet) -> Dealing (DealNext until it gives nothing) -> Insurance when
// the dealer shows an ace at a hole-card table (Insure, box by box) -> Play (Play, hand by hand,
// each move graded at once) -> Dealing (the dealer's cards) -> CountCheck now and then
// (AnswerCount) -> Bet again, or ShoeOver once the cut card has come out.
#include "CountCheck.h"
#include "PracticeDealer.h"
#include "PracticeGrade.h"
#include "PracticeShoe.h"
#include "count/CountSystems.h"
#include "odds/Bet.h"
#include "odds/Types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace practice {

struct TPracticeSettings {
    odds::Rules Rules;
    int Decks = 6;
    double Penetration = kDefaultPenetration;
    bool Burn = true;
    count::TCountChoice Count;
    std::vector<int> Boxes{1}; // the table's box numbers the player plays, in dealing order
    int CheckDeals = kDefaultCheckDeals;
    std::uint64_t Seed = 1;
    std::optional<odds::BetLimits> Limits; // bets are graded once the player has set them
};

// The practice settings of the table's file, at the table's engine rules (which take the options'
// doubles and surrender besides the file's rules), its decks and a seed.
TPracticeSettings SettingsFrom(const TTableRules &file, const odds::Rules &rules, int decks,
                               std::uint64_t seed);

enum class TPhase { Bet, Dealing, Insurance, Play, CountCheck, ShoeOver };

// One card as it leaves the shoe (or a face-down card turned over), and where it goes: the dealer,
// or a hand of a box. A view shows these one by one; the table model takes them as they come.
struct TDealtCard {
    int Code = 0;          // cards/Cards.h; 0 for the burnt card, which nobody sees
    bool Burn = false;     // the card burnt at the start of the shoe
    bool Dealer = false;   // to the dealer (Box and Hand 0)
    int Box = 0;           // the table's box number
    int Hand = 0;          // the hand in the box, from 0 (hands 1.. come from splits)
    bool FaceDown = false; // the dealer's hole card as dealt
    bool Turned = false;   // the hole card turned over: no new card, the same one shown
    bool operator==(const TDealtCard &) const = default;
};

struct TBoxPlay {
    int Number = 0;
    std::vector<TPlayerHand> Hands;
    bool Insured = false;
    std::vector<double> Results; // per hand once the round is settled, units
    double InsuranceResult = 0;
};

// A decision of the shoe as graded, for the record and the tests.
struct TDecisionLog {
    TDecision Decision;
    TGrade Grade;
    double Seconds = 0;
};

struct TPracticeSummary {
    int Hands = 0;     // a box dealt in a round is one hand, however often it is split
    int Decisions = 0; // graded ones: moves and insurance
    int Mistakes = 0;
    double LostBest = 0;  // against the best play, % of the bet summed over the decisions
    double LostBasic = 0; // against basic strategy (below zero where the deviations gained)
    int ChecksRight = 0, ChecksWrong = 0;
    double BetsCost = 0;   // units of expectation given up by the bets
    double Seconds = 0;    // spent on the graded decisions
    double Result = 0;     // won or lost over the shoe, units
    std::int64_t Date = 0; // when the shoe ended, seconds since 1970 (UTC)
    bool operator==(const TPracticeSummary &) const = default;
    // Per 100 hands in bets, per decision in % of the bet; 0 where there is nothing to divide by.
    double LostBestPer100() const { return Hands ? LostBest / Hands : 0; }
    double LostBasicPer100() const { return Hands ? LostBasic / Hands : 0; }
    double LostBestPerDecision() const { return Decisions ? LostBest / Decisions : 0; }
    double LostBasicPerDecision() const { return Decisions ? LostBasic / Decisions : 0; }
    double SecondsPerDecision() const { return Decisions ? Seconds / Decisions : 0; }
};

class TPracticeSession {
  public:
    explicit TPracticeSession(const TPracticeSettings &settings);

    TPhase Phase() const { return FPhase; }
    const TPracticeSettings &Settings() const { return FSettings; }
    const TPracticeShoe &Shoe() const { return FShoe; }

    // Bet: units above zero; false (and nothing done) otherwise or out of the phase. Enter keeps
    // the last bet: PlaceBet(LastBet()).
    bool PlaceBet(double units);
    double LastBet() const { return FLastBet; }
    // The cards unseen as the round's bet was placed: the shoe its bet is graded for. The round's
    // value takes the engine a while, so the caller works it out aside and hands it in.
    const odds::Counts &ShoeBeforeDeal() const { return FBeforeDeal; }
    std::optional<TBetGrade> GradeRoundBet(int round, const odds::RoundOdds &value);
    int Round() const { return FRound; } // from 1, the round in play or last played

    // Dealing: the next card, or nothing once the phase asks the player (or the shoe is over).
    std::optional<TDealtCard> DealNext();
    // Every card of the round in play (or the last one) as DealNext gave it, the burnt card first
    // in a shoe's first round: what a table that missed some cards needs to catch up.
    const std::vector<TDealtCard> &RoundCards() const { return FRoundCards; }

    // Insurance and play: the box and hand the player acts on.
    int CurrentBox() const;  // the table's box number
    int CurrentHand() const; // from 0
    std::optional<TInsuranceGrade> Insure(bool take, double seconds = 0);
    TDecision CurrentDecision() const;
    std::array<bool, odds::kMoves> Allowed() const;
    // The move graded, then made; nothing when the move is not allowed here.
    std::optional<TGrade> Play(odds::Move move, double seconds = 0);

    // Count checks.
    const TCountQuestion &Question() const { return FQuestion; }
    std::optional<TCountGrade> AnswerCount(const TCountAnswer &answer);

    // The round on the table.
    const std::vector<TBoxPlay> &Boxes() const { return FBoxes; }
    const std::vector<int> &DealerCards() const { return FDealer; }
    const std::vector<TDecisionLog> &Decisions() const { return FLog; }
    // The shoe ran out during a round (a short shoe with many boxes): that round is void.
    bool RanOut() const { return FRanOut; }

    // The summary so far; whole once the phase is ShoeOver. The date is the caller's.
    TPracticeSummary Summary(std::int64_t date = 0) const;

  private:
    enum class TStage { Initial, Peek, Hands, DealerTurn, Done };
    std::optional<int> Draw(bool faceDown = false);
    std::optional<TDealtCard> Step();
    void StartPlay();
    bool NextHandNeedsPlayer(std::optional<TDealtCard> &card);
    bool AnyLive() const;
    void Settle();
    void EndRound();

    TPracticeSettings FSettings;
    TPracticeShoe FShoe;
    TCountScheduler FScheduler;
    TPhase FPhase = TPhase::Bet;
    TStage FStage = TStage::Done;
    bool FBurnShown = false;
    double FLastBet = 1;
    int FRound = 0;
    odds::Counts FBeforeDeal{};
    std::vector<double> FRoundBets;                   // per round
    std::vector<std::optional<TBetGrade>> FBetGrades; // per round
    std::vector<TBoxPlay> FBoxes;
    std::vector<int> FDealer;
    int FHoleCode = 0;
    bool FHoleDown = false;
    int FInitialAt = 0; // the next card of the first two rounds of cards
    int FBoxAt = 0, FHandAt = 0;
    bool FRanOut = false;
    bool FPendingCard = false; // the hand in play has hit or doubled and waits for its card
    bool FShoeEnding = false;  // the round ended past the cut card: the shoe ends after its check
    TCountQuestion FQuestion;
    std::vector<TDecisionLog> FLog;
    std::vector<TDealtCard> FRoundCards;
    TPracticeSummary FSum;
};

} // namespace practice
