// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoundService.h"

#include <algorithm>
#include <exception>

// Runs the odds jobs at once on the caller's thread or, given a poster, one at a time on a worker.
// Submit queues a job, Work takes the one whose kind comes first, Run calls the engine and turns
// exceptions into errors, and a posted callback decides at the last moment whether the result is
// still wanted. FMutex guards the queue, the running job and FQuit; the atomics in FShared are
// kept alive by the callbacks, even past the service. Exact binds the jobs to the real engine.
TRoundEngine TRoundEngine::Exact() {
    TRoundEngine engine;
    engine.round = [](const TRoundInput &input, const std::atomic<bool> *stop) {
        return odds::NextRound(input.shoe, input.rules, stop);
    };
    engine.effects = [](const TRoundInput &input, const std::atomic<bool> *stop) {
        return odds::EffectsOfRemoval(input.shoe, input.rules, stop);
    };
    engine.plays = [](const TRoundInput &input, const TPlaysWork &work,
                      const std::atomic<bool> *stop) -> std::optional<TPlaysOutcome> {
        TPlaysOutcome outcome;
        // Two kinds of work share this function: without a model the job only builds one and
        // returns it, and a later job that carries the model runs the study.
        if (!work.model) {
            std::optional<count::TPlayModel> model = count::BuildPlayModel(input.shoe, input.rules, stop);
            if (!model) return std::nullopt;
            outcome.model = std::make_shared<const count::TPlayModel>(std::move(*model));
            return outcome;
        }
        std::optional<count::TPlayStudy> study =
            count::StudyPlay(*work.model, work.counts, work.first, work.shoes, work.penetration, work.seed, stop);
        if (!study) return std::nullopt;
        outcome.study = std::move(*study);
        return outcome;
    };
    return engine;
}

TRoundService::TRoundService(TRoundEngine engine) : FEngine(std::move(engine)) {}

TRoundService::TRoundService(IUiPoster &poster, TRoundEngine engine)
    : FEngine(std::move(engine)), FPoster(&poster) {}

TRoundService::~TRoundService() {
    // A callback already posted may run when this object is gone; it reads `alive` from the shared
    // block it holds, not from the service.
    FShared->alive = false;
    {
        const std::lock_guard lock(FMutex);
        FQuit = true;
        FShared->unfinished -= static_cast<int>(FQueue.size());
        FQueue.clear();
        if (FRunning) FRunning->stop->store(true);
    }
    FWake.notify_all();
    // Joined with the lock released: the worker needs FMutex to clear FRunning after its job, and
    // would wait forever if it were held here.
    if (FWorker.joinable()) FWorker.join();
}

TRoundResult TRoundService::Run(const TRoundEngine &engine, TRoundJob kind, const TRoundInput &input,
                                const std::atomic<bool> *stop, const TPlaysWork *plays) noexcept {
    TRoundResult result;
    try {
        if (kind == TRoundJob::Plays) {
            // An engine without the plays (a test's) has nothing to say about them.
            if (engine.plays && plays) result.plays = engine.plays(input, *plays, stop);
        } else if (kind == TRoundJob::Effects)
            result.effects = engine.effects(input, stop);
        else
            result.round = engine.round(input, stop);
    } catch (const std::exception &e) {
        // Whatever was stored before the throw is dropped, so an error never comes with a value.
        result = {};
        result.error = e.what();
        // An error is told by its words; one without any still says that there was one.
        if (result.error.empty()) result.error = "?";
    } catch (...) {
        result = {};
        result.error = "?";
    }
    return result;
}

// A job can be in three places: a queued one is erased, the running one has its flag raised, and a
// posted result is caught by its generation. With two history jobs queued and the generation at 4,
// the count falls by two and a callback that carries 4 no longer matches 5.
void TRoundService::Obsolete(TRoundJob kind) {
    ++FShared->generation[static_cast<int>(kind)];
    const auto obsolete = [kind](const TJob &job) { return job.kind == kind; };
    const auto dropped = std::remove_if(FQueue.begin(), FQueue.end(), obsolete);
    FShared->unfinished -= static_cast<int>(FQueue.end() - dropped);
    FQueue.erase(dropped, FQueue.end());
    if (FRunning && FRunning->kind == kind) FRunning->stop->store(true);
}

void TRoundService::Submit(TRoundJob kind, const TRoundInput &input, TDone done,
                           std::shared_ptr<const TPlaysWork> plays) {
    // Without a poster nothing is queued or counted, so Idle stays true, and the engine gets a
    // null stop flag.
    if (!FPoster) {
        const TRoundResult result = Run(FEngine, kind, input, nullptr, plays.get());
        if (done) done(input, result);
        return;
    }
    {
        const std::lock_guard lock(FMutex);
        // The worker starts with the first job: a table that never asks for the odds has no thread
        // waiting beside it.
        if (!FWorker.joinable()) FWorker = std::thread([this] { Work(); });
        // Must come before the new job is queued and its generation read; the other way round the
        // job would make itself obsolete.
        if (Replaces(kind)) Obsolete(kind);
        ++FShared->unfinished;
        FQueue.push_back({kind, input, std::move(done), std::make_shared<std::atomic<bool>>(false),
                          std::move(plays), FShared->generation[static_cast<int>(kind)].load()});
    }
    FWake.notify_one();
}

void TRoundService::Cancel(TRoundJob kind) {
    if (!FPoster) return;
    const std::lock_guard lock(FMutex);
    Obsolete(kind);
}

bool TRoundService::Idle() const {
    return FShared->unfinished.load() == 0;
}

void TRoundService::Work() {
    for (;;) {
        TJob job;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, [this] { return FQuit || !FQueue.empty(); });
            if (FQuit) return;
            // What the user looks at first: the round, then the top, the history, the effects and
            // the plays last.
            const auto next = std::min_element(FQueue.begin(), FQueue.end(), [](const TJob &a, const TJob &b) {
                return static_cast<int>(a.kind) < static_cast<int>(b.kind);
            });
            // Among equal kinds min_element gives the first, so history jobs run in the order they
            // were submitted.
            job = std::move(*next);
            FQueue.erase(next);
            // The flag is shared, not copied: raising it through FRunning reaches the engine that
            // holds the job's pointer.
            FRunning = TJob{job.kind, {}, {}, job.stop, nullptr, job.generation};
        }
        // Run without the lock, so that Submit and Cancel need not wait for the engine.
        TRoundResult result = Run(FEngine, job.kind, job.input, job.stop.get(), job.plays.get());
        {
            const std::lock_guard lock(FMutex);
            FRunning.reset();
        }
        // A stopped job's result is for an input that is gone.
        if (job.stop->load()) {
            // No callback will follow to lower the count, and without this Idle would never be
            // true again.
            --FShared->unfinished;
            continue;
        }
        // The callback holds the shared block and the job itself and no `this`, since the service
        // may be destroyed before it runs.
        FPoster->Post([shared = FShared, job = std::move(job), result = std::move(result)] {
            // Lowered before the test, so that a result thrown away counts as finished too.
            --shared->unfinished;
            // Gone, or made obsolete while the result was on its way.
            if (!shared->alive || job.generation != shared->generation[static_cast<int>(job.kind)].load()) return;
            if (job.done) job.done(job.input, result);
        });
    }
}
