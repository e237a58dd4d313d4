/*
 * Checks when the tick thread posts aircraft updates to the view. The tests replace its wall clock
 * with an atomic number and set g_simConnected themselves, so seconds pass only when a test says
 * so. UpdatesAt moves the clock, waits until the tick has read it several times and returns the
 * total of posts so far; the tests compare these running totals.
 */
#include "link/LinkTickThread.h"

#include "LinkFixtures.h"
#include "link/LinkController.h"
#include "link/LinkFlags.h"
#include "support/TempDir.h"

#include <atomic>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::RecordingView;
using test::WaitUntil;

// The tick on a clock the test sets, with no link thread: the test plays the
// connection flag itself.
class LinkTickThreadTest : public ::testing::Test {
protected:
    LinkTickThreadTest() {
        g_linkEnabled = false;
        g_simConnected = false;
    }
    // Shutdown comes first, while the clock and its counter still exist, because the tick reads
    // both through the captured this.
    ~LinkTickThreadTest() override {
        controller.Shutdown();
        g_simConnected = false;
    }

    LinkTimings Timings() {
        LinkTimings timings = test::QuickTimings();
        // Counting the reads lets a test know that the tick has looked at a new time, without
        // guessing how long to sleep.
        timings.wallSeconds = [this] {
            ++clockReads;
            return now.load();
        };
        return timings;
    }

    void Start(double linkUpdateTime) {
        LinkSettings settings;
        settings.link = false;
        settings.linkUpdateTime = linkUpdateTime;
        controller.StartUp(settings);
    }

    // The tick's count of posts once it has looked at `seconds` a few times.
    int UpdatesAt(int64_t seconds) {
        now = seconds;
        // By the third read the tick has finished acting on the earlier ones, so a post due at
        // this second is already counted.
        const int reads = clockReads + 3;
        EXPECT_TRUE(WaitUntil([&] { return clockReads >= reads; }));
        return view.updates();
    }

    std::atomic<int64_t> now{100};
    std::atomic<int> clockReads{0};
    std::shared_ptr<AircraftLists> lists = std::make_shared<AircraftLists>();
    RecordingView view;
    LinkController controller{view, [] { return std::unique_ptr<SimTransport>(); }, Timings(),
                              lists};
};

TEST_F(LinkTickThreadTest, PostsOncePerUpdateTimeWhileConnected) {
    Start(5);
    EXPECT_EQ(UpdatesAt(100), 0) << "nothing while neither simulator nor network";
    g_simConnected = true;
    EXPECT_EQ(UpdatesAt(100), 1);
    struct Step {
        int64_t seconds;
        int updates;
    };
    // More than the update time has to pass since the last post. After the one at 100, 105 is
    // exactly 5 s later and posts nothing, but 106 does; from there 111 is too early and 112
    // posts.
    for (auto [seconds, updates] :
         {Step{101, 1}, Step{105, 1}, Step{106, 2}, Step{107, 2}, Step{111, 2}, Step{112, 3}})
        EXPECT_EQ(UpdatesAt(seconds), updates) << seconds;
    g_simConnected = false;
    EXPECT_EQ(UpdatesAt(200), 3);
}

TEST_F(LinkTickThreadTest, BelowOneSecondItPostsEverySecond) {
    Start(0);
    g_simConnected = true;
    test::TempDir folder;
    ProfileFile profile(folder.File("kiv.ini"));
    for (const double seconds : {0.0, 0.9}) {
        SCOPED_TRACE(seconds);
        LinkSettings settings = controller.settings();
        settings.linkUpdateTime = seconds;
        controller.ApplyOptions(settings, profile); // the running tick takes it up
        // Moving on one second first gives a count taken under the new setting, from which the
        // next steps are measured.
        const int before = UpdatesAt(now + 1);
        EXPECT_EQ(UpdatesAt(now), before) << "once within one second";
        EXPECT_EQ(UpdatesAt(now + 1), before + 1);
        EXPECT_EQ(UpdatesAt(now + 1), before + 2);
    }
}

TEST_F(LinkTickThreadTest, ARunningNetworkKeepsItPostingWithoutASimulator) {
    LinkSettings settings;
    settings.link = false;
    settings.linkUpdateTime = 0;
    settings.enableNetwork = true;
    settings.networkAddress = "127.0.0.1";
    settings.networkPort = test::FreeUdpPort();
    controller.StartUp(settings);
    ASSERT_TRUE(controller.NetworkRunning());
    EXPECT_EQ(UpdatesAt(101), 1);
    EXPECT_EQ(UpdatesAt(102), 2);
}

TEST_F(LinkTickThreadTest, StopsPromptlyAtShutDown) {
    Start(0);
    g_simConnected = true;
    ASSERT_GE(UpdatesAt(101), 1);
    const auto begun = std::chrono::steady_clock::now();
    controller.Shutdown();
    // The limit for stopping the tick is 2000 ms in QuickTimings, so finishing within 1 s shows
    // that the thread ended by itself and the limit was not used up.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(1));
    const int updates = view.updates();
    // A jump to 500 would make a post due, and 30 ms cover several polls of 2 ms, so a tick still
    // running would show up in the count.
    now = 500;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(view.updates(), updates) << "no tick after shut-down";
}

} // namespace
} // namespace kiv
