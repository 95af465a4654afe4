// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The odds window's long computations (the next round's value, the edge off the top, the values of
// the shoe's history, the effects of removal, the count's index plays and playing efficiency) run here, away from the user-interface thread: one
// worker thread for all of them, so a busy table never starts more than one engine at a time.
//
// Guarantees:
// - An exception in a job becomes an error result; it never ends the program.
// - A new job of the round, the top, the effects or the plays makes the one of its kind obsolete: a queued one
//   is dropped, a running one has its stop flag raised, and neither result is ever given. History
//   jobs wait for each other; Cancel drops them all (a new shoe clears the history).
// - Results are given on the user-interface thread, through IUiPoster, in the order they end.
// - Once the service is destroyed no result is given: the destructor stops the running job, drops
//   the queued ones and joins the worker; a result posted before that is thrown away unseen.
// - The synchronous service runs every job at once on the caller's thread and gives its result
//   before Submit returns: forms are tested without threads.
#include "odds/Odds.h"
#include "odds/Removal.h"
#include "count/Plays.h"
#include "exact/ShoeHistory.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Runs work on the user-interface thread, later. The toolkit's layer implements it.
class IUiPoster {
  public:
    virtual ~IUiPoster() = default;
    // May be called from any thread.
    virtual void Post(std::function<void()> work) = 0;
};

enum class TRoundJob { Round, Top, History, Effects, Plays };
constexpr int kRoundJobs = 5;

// A job of the count's plays: the model of the full shoe's decisions when there is none yet, else
// a run of the playing efficiency's shoes for every count asked for.
struct TPlaysWork {
    std::shared_ptr<const count::TPlayModel> model;
    std::vector<count::THalfTags> counts;
    int first = 0, shoes = 0;
    double penetration = 0.75;
    std::uint64_t seed = 0;
};
struct TPlaysOutcome {
    std::shared_ptr<const count::TPlayModel> model; // a model job's
    count::TPlayStudy study;                        // a run's
};

struct TRoundResult {
    std::optional<odds::RoundOdds> round;  // the round, the top and the history's values
    std::optional<odds::Removal> effects;  // the effects of removal
    std::optional<TPlaysOutcome> plays;    // the count's plays
    std::string error;                     // not empty: the engine failed, and there is no value
};

// The engine's two computations; the tests put their own in.
struct TRoundEngine {
    std::function<std::optional<odds::RoundOdds>(const TRoundInput &, const std::atomic<bool> *stop)> round;
    std::function<std::optional<odds::Removal>(const TRoundInput &, const std::atomic<bool> *stop)> effects;
    // The input's shoe and rules are the full shoe's the model is made from.
    std::function<std::optional<TPlaysOutcome>(const TRoundInput &, const TPlaysWork &, const std::atomic<bool> *stop)>
        plays;
    static TRoundEngine Exact();
};

class TRoundService {
  public:
    using TDone = std::function<void(const TRoundInput &, const TRoundResult &)>;

    // The synchronous service.
    explicit TRoundService(TRoundEngine engine = TRoundEngine::Exact());
    // One worker thread, started with the first job; results go through `poster`, which must
    // outlive the service.
    explicit TRoundService(IUiPoster &poster, TRoundEngine engine = TRoundEngine::Exact());
    ~TRoundService();
    TRoundService(const TRoundService &) = delete;
    TRoundService &operator=(const TRoundService &) = delete;

    // On the user-interface thread only. A job of the plays takes its work along.
    void Submit(TRoundJob kind, const TRoundInput &input, TDone done,
                std::shared_ptr<const TPlaysWork> plays = nullptr);
    // Stops the running job of this kind and drops the queued ones; none of them gives a result.
    void Cancel(TRoundJob kind);
    // No job queued, running or with a result on its way.
    bool Idle() const;
    bool Threaded() const { return FPoster != nullptr; }

    // Runs one job with the exception barrier, on the calling thread.
    static TRoundResult Run(const TRoundEngine &engine, TRoundJob kind, const TRoundInput &input,
                            const std::atomic<bool> *stop, const TPlaysWork *plays = nullptr) noexcept;

  private:
    struct TJob {
        TRoundJob kind;
        TRoundInput input;
        TDone done;
        std::shared_ptr<std::atomic<bool>> stop;
        std::shared_ptr<const TPlaysWork> plays;
        unsigned generation = 0; // of its kind when it was submitted
    };
    // What a posted result needs to find out whether it still has a listener.
    struct TShared {
        std::atomic<bool> alive{true}; // false once the service is gone
        std::atomic<int> unfinished{0}; // queued, running or on the way to the user-interface thread
        // Raised for a kind whenever its jobs so far become obsolete: a result of an older one is
        // dropped, even one already on its way.
        std::atomic<unsigned> generation[kRoundJobs] = {};
    };
    void Obsolete(TRoundJob kind); // with FMutex held
    void Work();
    static bool Replaces(TRoundJob kind) { return kind != TRoundJob::History; }

    TRoundEngine FEngine;
    IUiPoster *FPoster = nullptr;
    std::shared_ptr<TShared> FShared = std::make_shared<TShared>();
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<TJob> FQueue;
    std::optional<TJob> FRunning; // its stop flag, to raise it; the job itself is the worker's
    bool FQuit = false;
    std::thread FWorker;
};
