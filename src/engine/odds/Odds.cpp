// SPDX-License-Identifier: GPL-3.0-or-later
#include "Odds.h"

#include "Solver.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace odds {

namespace {

// One solver a thread, kept for the next question (see Solver::Reset).
Solver &SolverFor(const Counts &base, const Rules &rules) {
    thread_local Solver solver(Counts{}, Rules{});
    solver.Reset(base, rules);
    return solver;
}

// A second thread kept for the whole run, with a solver of its own whose memory stays warm from one
// round to the next; it serves one caller at a time, and a caller who finds it busy works alone.
class Helper {
  public:
    static Helper &Instance() {
        static Helper helper;
        return helper;
    }
    // Hands the work to the thread; false when another caller has it (or there is no thread).
    bool TryRun(std::function<void()> work) {
        std::lock_guard lock(FMutex);
        if (!FThread.joinable() || FBusy) return false;
        FBusy = true;
        FDone = false;
        FError = nullptr;
        FWork = std::move(work);
        FChanged.notify_all();
        return true;
    }
    // Waits for the work handed over; an exception it raised comes out here.
    void Wait() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FDone; });
        FBusy = false;
        if (FError) std::rethrow_exception(std::exchange(FError, nullptr));
    }

  private:
    Helper() {
        try {
            FThread = std::thread([this] { Loop(); });
        } catch (const std::system_error &) {
            // No second thread: every round is worked out by its caller alone.
        }
    }
    ~Helper() {
        {
            std::lock_guard lock(FMutex);
            FQuit = true;
            FChanged.notify_all();
        }
        if (FThread.joinable()) FThread.join();
    }
    void Loop() {
        std::unique_lock lock(FMutex);
        for (;;) {
            FChanged.wait(lock, [this] { return FQuit || FWork; });
            if (FQuit) return;
            std::function<void()> work = std::move(FWork);
            FWork = nullptr;
            lock.unlock();
            std::exception_ptr error;
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            FError = error;
            FDone = true;
            FChanged.notify_all();
        }
    }

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::function<void()> FWork;
    std::exception_ptr FError;
    bool FBusy = false, FDone = false, FQuit = false;
    std::thread FThread;
};

} // namespace

HandOdds EvaluateHand(const Spot &spot, const Rules &rules) {
    HandOdds result;
    if (spot.up < 1 || spot.up > 10) {
        result.refusal = Refusal::BadCard;
        return result;
    }
    Counts base = spot.shoe;
    Hand hand;
    for (int card : spot.cards) {
        if (card < 1 || card > 10) {
            result.refusal = Refusal::BadCard;
            return result;
        }
        hand = hand.With(card);
        ++base[static_cast<size_t>(card)];
    }
    if (hand.Cards() < 2) {
        result.refusal = Refusal::TooFewCards;
        return result;
    }
    if (hand.Hard() > 21) {
        result.refusal = Refusal::Bust;
        return result;
    }

    Solver &solver = SolverFor(base, rules);
    const bool splitAces = spot.splitBox && spot.cards.front() == 1;
    const int pair = hand.PairValue();
    const int handsInBox = std::max(1, spot.handsInBox);
    const bool canSplit = pair > 0 && handsInBox < rules.MaxHands && (!splitAces || rules.ResplitAces);
    const int needed = MaxDraws(spot.shoe, hand.Hard(), 21) + MaxDraws(spot.shoe, spot.up, 17);
    if (CountCards(spot.shoe) < needed) {
        result.refusal = Refusal::ShoeTooSmall;
        return result;
    }

    const Solver::Context deal = solver.Deal(spot.up, false);
    solver.Prefetch(deal, hand);
    if (canSplit) solver.PrefetchSplit(deal, pair, handsInBox + 1);
    solver.PriceQueued();
    result.natural = !spot.splitBox && hand.Cards() == 2 && hand.Total() == 21;
    auto offer = [&](Move m, double v) {
        result.allowed[m] = true;
        result.value[m] = v;
    };
    offer(kStand, result.natural ? solver.Natural(deal, hand) : solver.Stand(deal, hand));
    if (!result.natural && hand.Total() < 21) {
        // A hand of split aces takes no card; it may only be split again.
        if (!splitAces) {
            offer(kHit, solver.Hit(deal, hand));
            if (solver.CanDouble(hand, spot.splitBox)) offer(kDouble, solver.Double(deal, hand));
        }
        if (canSplit) {
            // A split the cards left might not cover is not valued (and not offered).
            const Solver::SplitValue split = solver.SplitValues(deal, pair, handsInBox + 1);
            if (split.play != SplitPlay::None) {
                offer(kSplit, split.value);
                result.splitPlay = split.play;
                result.splitFirstHands = handsInBox + 1;
                result.splitHands = split.limit;
                const auto &played = split.byLimit[split.play == SplitPlay::SharedCards ? 1 : 0];
                for (int k = result.splitFirstHands; k <= kMaxHands; ++k)
                    if (played[static_cast<size_t>(k)] > -std::numeric_limits<double>::infinity()) {
                        result.splitMostHands = k;
                        result.splitAtMost = played[static_cast<size_t>(k)];
                    }
            }
        }
        if (!spot.splitBox && hand.Cards() == 2 && solver.CanSurrender(spot.up))
            offer(kSurrender, solver.Surrender(deal, hand));
    }

    if (rules.HoleCard) {
        const double noBlackjack = solver.NoBlackjack(deal, hand);
        if (noBlackjack > 0) {
            for (double &v : result.value)
                v /= noBlackjack;
            result.splitAtMost /= noBlackjack;
        }
    }
    for (int m = 0; m < kMoves; ++m)
        if (result.allowed[m] && result.value[m] > result.value[result.best])
            result.best = static_cast<Move>(m);
    return result;
}

DealerOdds DealerOutcomes(const Counts &shoe, int up) {
    return DealerOutcomes(shoe, up, Rules{});
}

DealerOdds DealerOutcomes(const Counts &shoe, int up, const Rules &rules) {
    DealerOdds result;
    if (up < 1 || up > 10) return result;
    if (CountCards(shoe) < MaxDraws(shoe, up, 17)) return result;
    result.ok = true;
    result.chance = DealerTable::For(up, rules.HitSoft17).Outcomes(shoe);
    const double blackjack = result.chance[kDealerBlackjack];
    result.insurance = 2 * blackjack - (1 - blackjack);
    result.afterCheck = result.chance;
    if (rules.HoleCard && blackjack > 0) {
        result.afterCheck[kDealerBlackjack] = 0;
        if (blackjack < 1)
            for (double &p : result.afterCheck)
                p /= 1 - blackjack;
    }
    return result;
}

std::optional<double> NextRoundValue(const Counts &shoe, const Rules &rules,
                                     const std::atomic<bool> *cancel) {
    const std::optional<RoundOdds> round = NextRound(shoe, rules, cancel);
    if (!round) return std::nullopt;
    return round->value;
}

std::optional<RoundOdds> NextRound(const Counts &shoe, const Rules &rules, const std::atomic<bool> *cancel) {
    // Every up card is a round of its own (its keys share nothing): half of them go to a second
    // thread where the machine has a second core. Its parts add up to the very same sum.
    static const bool twoCores = std::thread::hardware_concurrency() >= 2;
    constexpr unsigned kOdd = 1U << 1 | 1U << 3 | 1U << 5 | 1U << 7 | 1U << 9;
    std::optional<Solver::RoundParts> other;
    Helper &helper = Helper::Instance();
    if (!twoCores || !helper.TryRun([&] { other = SolverFor(shoe, rules).RoundPart(kOdd, cancel); }))
        return SolverFor(shoe, rules).Round(cancel);
    std::optional<Solver::RoundParts> mine;
    try {
        mine = SolverFor(shoe, rules).RoundPart(Solver::kEveryUpCard & ~kOdd, cancel);
    } catch (...) {
        helper.Wait(); // its work refers to this frame
        throw;
    }
    helper.Wait();
    if (!mine || !other) return std::nullopt;
    Solver::RoundParts parts = *mine;
    for (int up = 1; up <= 9; up += 2) {
        parts.value[static_cast<size_t>(up)] = other->value[static_cast<size_t>(up)];
        parts.moment[static_cast<size_t>(up)] = other->moment[static_cast<size_t>(up)];
    }
    return Solver::Sum(parts);
}

} // namespace odds
