// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a practice shoe to its end as a headless player would: every card dealt as it comes, the
// bets, moves and count answers chosen by the caller.
#include "practice/PracticeSession.h"

#include <functional>
#include <stdexcept>

namespace practice_test {

using namespace practice;

struct TPlayer {
    std::function<odds::Move(const TDecision &, const std::array<bool, odds::kMoves> &)> Move;
    std::function<bool(const TPracticeSession &)> Insure = [](const TPracticeSession &) { return false; };
    std::function<TCountAnswer(const TPracticeSession &)> Count = [](const TPracticeSession &s) {
        return TCountAnswer{s.Question().Exact.RunningHalves, s.Question().Exact.TrueCount};
    };
    std::function<void(const TDealtCard &)> Card = [](const TDealtCard &) {};
    std::function<void(const TPracticeSession &)> RoundOver = [](const TPracticeSession &) {};
    std::function<double(const TPracticeSession &)> Bet = [](const TPracticeSession &) { return 1.0; };
    double Seconds = 0; // taken over every decision
};

// The first allowed move of basic strategy's liking, else stand: a player who plays fast.
inline odds::Move BasicPlayer(const TDecision &d, const std::array<bool, odds::kMoves> &allowed,
                              const odds::Rules &rules) {
    const std::optional<odds::Move> basic = BasicPlay(d, rules);
    return basic && allowed[*basic] ? *basic : odds::kStand;
}

// Plays until the shoe is over; the number of rounds played. Throws on a session that stops
// answering, so a fault shows as a failed test, not a hang.
inline int PlayShoe(TPracticeSession &s, const TPlayer &player, int mostRounds = 10000) {
    int rounds = 0;
    for (int steps = 0; s.Phase() != TPhase::ShoeOver; ++steps) {
        if (steps > 1000000) throw std::runtime_error("the session never ends its shoe");
        switch (s.Phase()) {
        case TPhase::Bet:
            if (rounds++ >= mostRounds) return rounds - 1;
            if (!s.PlaceBet(player.Bet(s))) throw std::runtime_error("bet refused");
            break;
        case TPhase::Dealing:
            if (const auto card = s.DealNext()) player.Card(*card);
            if (s.Phase() == TPhase::Bet || s.Phase() == TPhase::CountCheck || s.Phase() == TPhase::ShoeOver)
                player.RoundOver(s);
            break;
        case TPhase::Insurance:
            if (!s.Insure(player.Insure(s), player.Seconds)) throw std::runtime_error("insurance refused");
            break;
        case TPhase::Play:
            if (!s.Play(player.Move(s.CurrentDecision(), s.Allowed()), player.Seconds))
                throw std::runtime_error("move refused");
            break;
        case TPhase::CountCheck:
            if (!s.AnswerCount(player.Count(s))) throw std::runtime_error("answer refused");
            break;
        case TPhase::ShoeOver:
            break;
        }
    }
    return rounds;
}

} // namespace practice_test
