/*
 * Checks an event that a successful wait closes again: a signal is kept until one wait takes it,
 * wakes a thread already waiting, and releases one waiter at most. The threaded tests use generous
 * time limits so that a slow machine does not fail them.
 */
#include "platform/AutoResetEvent.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace kiv {
namespace {

using namespace std::chrono_literals;

TEST(AutoResetEvent, ASignalLetsOneWaitThroughAndIsKeptUntilThen) {
    AutoResetEvent event;
    EXPECT_FALSE(event.WaitFor(0ms));
    EXPECT_FALSE(event.WaitFor(5ms));
    event.Signal();
    event.Signal(); // not counted twice
    EXPECT_TRUE(event.WaitFor(0ms));
    EXPECT_FALSE(event.WaitFor(0ms)) << "closed again by the wait";
    event.Signal();
    EXPECT_TRUE(event.WaitFor(-5ms)) << "a negative limit only looks";
}

TEST(AutoResetEvent, ASignalWakesAWaiterAtOnce) {
    AutoResetEvent event;
    // The delay lets the main thread get into its wait before the signal comes.
    std::thread signaller([&] {
        std::this_thread::sleep_for(20ms);
        event.Signal();
    });
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_TRUE(event.WaitFor(std::chrono::milliseconds(60000)));
    // Far below the 60 s limit, so a wait that sleeps its time out fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 10s);
    signaller.join();
}

TEST(AutoResetEvent, OneSignalReleasesOneOfTwoWaiters) {
    AutoResetEvent event;
    std::atomic<int> released{0};
    auto wait = [&] {
        // The waiter that gets no signal returns after 300 ms, so both joins finish.
        if (event.WaitFor(300ms)) ++released;
    };
    std::thread first(wait), second(wait);
    std::this_thread::sleep_for(50ms);
    event.Signal();
    first.join();
    second.join();
    EXPECT_EQ(released, 1);
}

} // namespace
} // namespace kiv
