/*
 * Checks how a worker thread is started, waited for and abandoned. JoinWithin waits for a limited
 * time; if the worker is still busy it is let go and runs on by itself. Data used by a worker that
 * may be let go must therefore be owned jointly with it.
 */
#include "platform/WorkerThread.h"

#include <atomic>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace std::chrono_literals;

TEST(WorkerThread, AnEndedWorkerIsJoined) {
    WorkerThread worker;
    EXPECT_FALSE(worker.Running());
    EXPECT_TRUE(worker.JoinWithin(0ms)) << "none started";
    std::atomic<bool> ran{false};
    // Capturing a local by reference relies on the join below succeeding.
    worker.Start([&] { ran = true; });
    EXPECT_TRUE(worker.JoinWithin(10s));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(worker.Running());
}

TEST(WorkerThread, AWorkerThatOverstaysIsLetGoAndFinishesOnItsOwn) {
    struct Shared {
        std::atomic<bool> release{false};
        std::atomic<bool> finished{false};
    };
    // The worker outlives the block and its WorkerThread, so it holds its own share of the flags.
    auto shared = std::make_shared<Shared>();
    {
        WorkerThread worker;
        worker.Start([shared] {
            while (!shared->release) std::this_thread::sleep_for(1ms);
            shared->finished = true;
        });
        EXPECT_TRUE(worker.Running());
        const auto begun = std::chrono::steady_clock::now();
        EXPECT_FALSE(worker.JoinWithin(30ms));
        // The bound is far above the 30 ms asked for, so a busy machine does not fail the test.
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 5s);
        EXPECT_FALSE(worker.Running()) << "no longer ours";
    }
    shared->release = true;
    // Polls for at least five seconds, because a worker that was let go can no longer be joined.
    for (int i = 0; i < 5000 && !shared->finished; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(shared->finished);
}

TEST(WorkerThread, StartWaitsForThePreviousWorker) {
    WorkerThread worker;
    std::atomic<int> order{0};
    std::atomic<int> firstEndedAt{-1}, secondBeganAt{-1};
    worker.Start([&] {
        std::this_thread::sleep_for(30ms);
        firstEndedAt = order++;
    });
    // The second worker may begin only after the first has taken 0 from the counter, and so it
    // gets 1.
    worker.Start([&] { secondBeganAt = order++; }, 10s);
    EXPECT_TRUE(worker.JoinWithin(10s));
    EXPECT_EQ(firstEndedAt, 0);
    EXPECT_EQ(secondBeganAt, 1);
}

TEST(WorkerThread, DestroyingItWithAWorkerRunningDoesNotEndTheProcess) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    {
        // Destroying a std::thread that is still joinable would call std::terminate and end the
        // whole test program.
        WorkerThread worker;
        worker.Start([release, done] {
            while (!*release) std::this_thread::sleep_for(1ms);
            *done = true;
        });
    }
    *release = true;
    for (int i = 0; i < 5000 && !*done; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(*done);
}

} // namespace
} // namespace kiv
