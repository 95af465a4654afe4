// SPDX-License-Identifier: GPL-3.0-or-later
// The odds window's worker: results arrive only through the user-interface thread's queue, an
// obsolete job is stopped or never started and its result never arrives, an exception in the
// engine is an error result, and a destroyed service gives nothing more. The engine is a fake whose
// jobs wait at a gate the test opens, and name themselves by the count of aces in their shoe.
#include "exact/panels/RoundService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The user-interface thread's queue: work waits there until the test delivers it.
class QueuePoster : public IUiPoster {
  public:
    void Post(std::function<void()> work) override {
        const std::lock_guard lock(FMutex);
        FWork.push_back(std::move(work));
        FPosted.notify_all();
    }
    // Waits until `count` pieces of work are queued.
    bool WaitFor(size_t count) {
        std::unique_lock lock(FMutex);
        return FPosted.wait_for(lock, 10s, [&] { return FWork.size() >= count; });
    }
    void Deliver() {
        std::vector<std::function<void()>> work;
        {
            const std::lock_guard lock(FMutex);
            work.swap(FWork);
        }
        for (auto &w : work)
            w();
    }

  private:
    std::mutex FMutex;
    std::condition_variable FPosted;
    std::vector<std::function<void()>> FWork;
};

// Jobs named by their shoe's aces; 99 aces throw a standard exception, 98 something else.
class GatedEngine {
  public:
    TRoundEngine Engine() {
        TRoundEngine engine;
        engine.round = [this](const TRoundInput &input, const std::atomic<bool> *stop) {
            return Compute(input, stop);
        };
        engine.effects = [this](const TRoundInput &input, const std::atomic<bool> *stop) {
            std::optional<odds::Removal> removal;
            if (const auto round = Compute(input, stop)) removal = odds::Removal{round->value, 0, {}, {}, {}};
            return removal;
        };
        return engine;
    }
    void Open() {
        const std::lock_guard lock(FMutex);
        FOpen = true;
        FChanged.notify_all();
    }
    // Waits until the job named `name` runs.
    bool WaitStarted(int name) {
        std::unique_lock lock(FMutex);
        return FChanged.wait_for(lock, 10s, [&] { return std::count(Started.begin(), Started.end(), name) > 0; });
    }
    std::vector<int> StartedJobs() {
        const std::lock_guard lock(FMutex);
        return Started;
    }
    std::vector<int> StoppedJobs() {
        const std::lock_guard lock(FMutex);
        return Stopped;
    }

  private:
    std::optional<odds::RoundOdds> Compute(const TRoundInput &input, const std::atomic<bool> *stop) {
        const int name = input.shoe[1];
        std::unique_lock lock(FMutex);
        Started.push_back(name);
        FChanged.notify_all();
        // The real engine looks at its stop flag now and then; so does this one.
        while (!FOpen && !(stop && stop->load()))
            FChanged.wait_for(lock, 1ms);
        if (stop && stop->load()) {
            Stopped.push_back(name);
            return std::nullopt;
        }
        if (name == 99) throw std::runtime_error("no memory for the shoe");
        if (name == 98) throw 42;
        return odds::RoundOdds{static_cast<double>(name), 1};
    }

    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FOpen = false;
    std::vector<int> Started, Stopped;
};

TRoundInput Named(int name) {
    TRoundInput input;
    input.shoe[1] = name;
    return input;
}

struct Delivered {
    TRoundJob kind;
    int name;
    std::optional<double> value;
    std::string error;
    bool operator==(const Delivered &) const = default;
};

class RoundServiceTest : public ::testing::Test {
  protected:
    QueuePoster poster;
    GatedEngine engine;
    std::vector<Delivered> delivered;

    TRoundService::TDone Record(TRoundJob kind) {
        return [this, kind](const TRoundInput &input, const TRoundResult &result) {
            std::optional<double> value;
            if (result.round) value = result.round->value;
            if (result.effects) value = result.effects->value;
            delivered.push_back({kind, input.shoe[1], value, result.error});
        };
    }
};

TEST_F(RoundServiceTest, TheSynchronousServiceAnswersAtOnceAndTurnsExceptionsIntoErrors) {
    engine.Open();
    TRoundService service(engine.Engine());
    EXPECT_FALSE(service.Threaded());
    const struct {
        TRoundJob kind;
        int name;
        Delivered expected;
    } cases[] = {
        {TRoundJob::Round, 3, {TRoundJob::Round, 3, 3.0, ""}},
        {TRoundJob::Effects, 4, {TRoundJob::Effects, 4, 4.0, ""}},
        {TRoundJob::Top, 99, {TRoundJob::Top, 99, std::nullopt, "no memory for the shoe"}},
        {TRoundJob::History, 98, {TRoundJob::History, 98, std::nullopt, "?"}},
    };
    for (const auto &c : cases) {
        delivered.clear();
        service.Submit(c.kind, Named(c.name), Record(c.kind));
        ASSERT_EQ(delivered.size(), 1u) << c.name;
        EXPECT_EQ(delivered[0], c.expected) << c.name;
        EXPECT_TRUE(service.Idle());
    }
}

TEST_F(RoundServiceTest, ResultsArriveOnlyThroughThePosterAndAnExceptionIsAnErrorResult) {
    TRoundService service(poster, engine.Engine());
    service.Submit(TRoundJob::Round, Named(99), Record(TRoundJob::Round));
    service.Submit(TRoundJob::Top, Named(5), Record(TRoundJob::Top));
    EXPECT_FALSE(service.Idle());
    engine.Open();
    ASSERT_TRUE(poster.WaitFor(2));
    // Worked out, but not given until the user-interface thread takes it.
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(service.Idle());
    poster.Deliver();
    const std::vector<Delivered> expected = {{TRoundJob::Round, 99, std::nullopt, "no memory for the shoe"},
                                             {TRoundJob::Top, 5, 5.0, ""}};
    EXPECT_EQ(delivered, expected);
    EXPECT_TRUE(service.Idle());
    // The worker lives on after the exception.
    service.Submit(TRoundJob::Round, Named(6), Record(TRoundJob::Round));
    ASSERT_TRUE(poster.WaitFor(1));
    poster.Deliver();
    EXPECT_EQ(delivered.back(), (Delivered{TRoundJob::Round, 6, 6.0, ""}));
}

TEST_F(RoundServiceTest, ANewInputStopsTheRunningJobAndDropsTheQueuedOneOfItsKind) {
    TRoundService service(poster, engine.Engine());
    service.Submit(TRoundJob::Round, Named(1), Record(TRoundJob::Round));
    ASSERT_TRUE(engine.WaitStarted(1));
    // Queued behind the running one, and obsolete before it starts.
    service.Submit(TRoundJob::Top, Named(2), Record(TRoundJob::Top));
    service.Submit(TRoundJob::Top, Named(3), Record(TRoundJob::Top));
    // The running round is stopped by a newer round.
    service.Submit(TRoundJob::Round, Named(4), Record(TRoundJob::Round));
    ASSERT_TRUE(engine.WaitStarted(4));
    EXPECT_EQ(engine.StoppedJobs(), std::vector<int>{1});
    engine.Open();
    ASSERT_TRUE(poster.WaitFor(2));
    poster.Deliver();
    // The round goes before the top it was queued after.
    const std::vector<Delivered> expected = {{TRoundJob::Round, 4, 4.0, ""}, {TRoundJob::Top, 3, 3.0, ""}};
    EXPECT_EQ(delivered, expected);
    EXPECT_EQ(engine.StartedJobs(), (std::vector<int>{1, 4, 3}));
    EXPECT_TRUE(service.Idle());
}

TEST_F(RoundServiceTest, HistoryJobsWaitForEachOtherAndANewShoeCancelsThemAll) {
    TRoundService service(poster, engine.Engine());
    engine.Open();
    for (int name : {1, 2, 3})
        service.Submit(TRoundJob::History, Named(name), Record(TRoundJob::History));
    ASSERT_TRUE(poster.WaitFor(3));
    poster.Deliver();
    const std::vector<Delivered> all = {{TRoundJob::History, 1, 1.0, ""},
                                        {TRoundJob::History, 2, 2.0, ""},
                                        {TRoundJob::History, 3, 3.0, ""}};
    EXPECT_EQ(delivered, all);

    // Worked out but not yet given when the shoe changes: dropped on the way, with the round's
    // result still given.
    delivered.clear();
    service.Submit(TRoundJob::History, Named(7), Record(TRoundJob::History));
    service.Submit(TRoundJob::Round, Named(8), Record(TRoundJob::Round));
    ASSERT_TRUE(poster.WaitFor(2));
    service.Cancel(TRoundJob::History);
    poster.Deliver();
    EXPECT_EQ(delivered, (std::vector<Delivered>{{TRoundJob::Round, 8, 8.0, ""}}));
    EXPECT_TRUE(service.Idle());
}

TEST_F(RoundServiceTest, CancelStopsTheRunningHistoryJobAndDropsTheQueuedOnes) {
    TRoundService service(poster, engine.Engine());
    for (int name : {1, 2, 3})
        service.Submit(TRoundJob::History, Named(name), Record(TRoundJob::History));
    ASSERT_TRUE(engine.WaitStarted(1));
    service.Cancel(TRoundJob::History);
    service.Submit(TRoundJob::History, Named(4), Record(TRoundJob::History));
    ASSERT_TRUE(engine.WaitStarted(4));
    engine.Open();
    ASSERT_TRUE(poster.WaitFor(1));
    poster.Deliver();
    EXPECT_EQ(delivered, (std::vector<Delivered>{{TRoundJob::History, 4, 4.0, ""}}));
    EXPECT_EQ(engine.StartedJobs(), (std::vector<int>{1, 4}));
    EXPECT_EQ(engine.StoppedJobs(), std::vector<int>{1});
}

TEST_F(RoundServiceTest, AfterShutdownNoResultArrives) {
    bool called = false;
    {
        TRoundService service(poster, engine.Engine());
        service.Submit(TRoundJob::Round, Named(1), [&](const TRoundInput &, const TRoundResult &) { called = true; });
        ASSERT_TRUE(engine.WaitStarted(1));
        // A job still queued behind the running one.
        service.Submit(TRoundJob::Effects, Named(2), [&](const TRoundInput &, const TRoundResult &) { called = true; });
        // The destructor stops the running job and joins the worker, which would otherwise wait
        // at the gate for ever.
    }
    EXPECT_EQ(engine.StoppedJobs(), std::vector<int>{1});
    EXPECT_EQ(engine.StartedJobs(), std::vector<int>{1});
    poster.Deliver();
    EXPECT_FALSE(called);

    // A result posted before the end and delivered after it is thrown away.
    engine.Open();
    {
        TRoundService service(poster, engine.Engine());
        service.Submit(TRoundJob::Round, Named(3), [&](const TRoundInput &, const TRoundResult &) { called = true; });
        ASSERT_TRUE(poster.WaitFor(1));
    }
    poster.Deliver();
    EXPECT_FALSE(called);
}

} // namespace
