/*
 * Runs the link's thread against a flight model and checks what lands in the list of incoming
 * aircraft, how the connection flag changes and what the view is told. The fixture's tests use an
 * engine inside this process; the last test goes through a real server over loopback. The usual
 * path is to shape the engine, start the controller, wait for whole cycles to pass and then
 * examine a copy of the list. The link keeps running meanwhile, so changes to the engine after the
 * start are made under its mutex.
 */
#include "link/LinkThread.h"

#include "LinkFixtures.h"
#include "geo/GeoConstants.h"
#include "link/LinkController.h"
#include "link/LinkFlags.h"
#include "link/NetworkTransport.h"
#include "link/sim/FsimServer.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Engine;
using test::RecordingView;
using test::Snapshot;
using test::WaitCycles;
using test::WaitUntil;

// Three traffic slots and the own aircraft make the four entries that the tests wait for.
fsim::FlightModelSettings Model() {
    fsim::FlightModelSettings settings;
    settings.latitude = 51.4775;
    settings.longitude = -0.4614;
    settings.heading = 270;
    settings.altitude = 4500;
    settings.groundSpeed = 120;
    settings.magVar = -2.5;
    settings.trafficSlots = 3;
    return settings;
}

LinkSettings Settings(bool showAi = true) {
    LinkSettings settings;
    // Zero asks for no pause, which leaves the shortest cycle as the wait: 20 ms with
    // QuickTimings.
    settings.linkUpdateTime = 0;
    settings.showAiAircraft = showAi;
    settings.callsign = "G-KIVA";
    return settings;
}

// A controller over an engine, its link started as the first paint starts it.
class LinkThreadTest : public ::testing::Test {
protected:
    // These flags belong to the whole process. A true value left by an earlier test would let a
    // wait for the connection pass before this test's link had connected.
    LinkThreadTest() {
        g_linkEnabled = false;
        g_simConnected = false;
    }

    // Kept apart from the constructor so that a test can stop the engine or change its traffic
    // before the first cycle.
    void Start(const LinkSettings& settings = Settings()) {
        controller.StartUp(settings);
        controller.FirstPaintCompleted();
    }

    std::shared_ptr<Engine> engine = std::make_shared<Engine>(Model());
    std::atomic<int> transportsMade{0};
    std::shared_ptr<AircraftLists> lists = std::make_shared<AircraftLists>();
    RecordingView view;
    // Declared last and so destroyed first: the controller holds a reference to the view and a
    // factory that captures this, and both must outlive it.
    LinkController controller{view,
                              [this] {
                                  ++transportsMade;
                                  return test::TransportTo(engine);
                              },
                              test::QuickTimings(), lists};
};

// The result points into the vector passed in and is valid only as long as that vector; null when
// no entry has the source.
const AircraftEntry* Find(const std::vector<AircraftEntry>& entries, const SourceAddress& source) {
    for (const AircraftEntry& entry : entries)
        if (entry.source == source) return &entry;
    return nullptr;
}

void ExpectOwn(const AircraftEntry& entry, const OwnAircraftValues& expected) {
    EXPECT_NEAR(entry.state.latitude, expected.latitude, 1e-9);
    EXPECT_NEAR(entry.state.longitude, expected.longitude, 1e-9);
    EXPECT_NEAR(entry.state.heading, expected.heading, 1e-6);
    EXPECT_NEAR(entry.state.altitude, expected.altitude, 1e-3);
    EXPECT_NEAR(entry.state.groundSpeed, expected.groundSpeed, 1e-3);
    // One step of a circle cut into 65536 parts, about 0.0055 degrees. The model's -2.5 degrees
    // are -455.11 steps, so a whole number of steps can only come close.
    EXPECT_NEAR(entry.state.magVar, expected.magVar, 360.0 / 65536);
    EXPECT_EQ(entry.lastDrawn, 0);
}

// Traffic is compared more loosely than the own aircraft: positions to 1e-4 degrees instead of
// 1e-9, and speed to a knot. The callsign is expected cut to 18 characters; a shorter one is
// compared whole.
void ExpectTraffic(const AircraftEntry& entry, const TrafficSlot& expected, double magVar) {
    EXPECT_NEAR(entry.state.latitude, expected.latitude, 1e-4);
    EXPECT_NEAR(entry.state.longitude, expected.longitude, 1e-4);
    EXPECT_NEAR(entry.state.altitude, expected.altitude, 1e-2);
    EXPECT_NEAR(entry.state.heading, expected.heading, 360.0 / 65536);
    EXPECT_NEAR(entry.state.groundSpeed, expected.knots, 1.0);
    EXPECT_NEAR(entry.state.magVar, magVar, 360.0 / 65536) << "the own aircraft's correction";
    EXPECT_EQ(entry.state.callsign, expected.callsign.substr(0, 18));
}

TEST_F(LinkThreadTest, OwnAircraftAndTrafficReachTheIncomingListDecoded) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*lists).size() == 4; }));
    EXPECT_TRUE(g_simConnected);
    const std::vector<AircraftEntry> incoming = Snapshot(*lists);
    std::unique_lock lock(engine->mutex);
    // Copied under the lock, which is released at once so that the link is not held up. Comparing
    // it with the list taken just before works only because the model stands still in between.
    const fsim::FlightModel model = engine->model;
    lock.unlock();

    const AircraftEntry* own = Find(incoming, OwnAircraftSource());
    ASSERT_NE(own, nullptr);
    ExpectOwn(*own, model.own);
    EXPECT_EQ(own->state.callsign, "G-KIVA");
    const OwnPosition position = controller.ownPosition();
    EXPECT_NEAR(position.latitude, model.own.latitude, 1e-9);
    EXPECT_NEAR(position.longitude, model.own.longitude, 1e-9);

    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const AircraftEntry* traffic = Find(incoming, TrafficSource(slot));
        ASSERT_NE(traffic, nullptr);
        ExpectTraffic(*traffic, model.traffic()[static_cast<size_t>(slot)], model.own.magVar);
        EXPECT_FALSE(traffic->state.callsign.empty());
    }
}

TEST_F(LinkThreadTest, ASlotOffTheGlobeNeverReachesTheIncomingList) {
    {
        std::lock_guard lock(engine->mutex);
        // Three copies of a good slot, each with one value changed. The third stays on the globe
        // and shows that a bad slot is dropped alone, without taking its neighbours along.
        std::vector<TrafficSlot> slots(3, engine->model.traffic()[0]);
        slots[0].longitude = 4.4e16;
        slots[1].latitude = -95;
        slots[2].latitude = 12.5;
        engine->model.SetTraffic(slots);
    }
    Start();
    // The bad slots are absent from an empty list too, so full cycles must pass before their
    // absence means anything.
    ASSERT_TRUE(WaitCycles(*engine, 2));
    const std::vector<AircraftEntry> incoming = Snapshot(*lists);
    EXPECT_EQ(Find(incoming, TrafficSource(0)), nullptr);
    EXPECT_EQ(Find(incoming, TrafficSource(1)), nullptr);
    ASSERT_NE(Find(incoming, TrafficSource(2)), nullptr);
    EXPECT_NEAR(Find(incoming, TrafficSource(2))->state.latitude, 12.5, 1e-5);
    EXPECT_NE(Find(incoming, OwnAircraftSource()), nullptr);
}

TEST_F(LinkThreadTest, ASlotWhoseChangeByteStaysIsNotAddedAgain) {
    Start();
    ASSERT_TRUE(WaitCycles(*engine, 1));
    ASSERT_EQ(Snapshot(*lists).size(), 4u);
    // Emptying the list does not make the link forget the change bytes it has seen. Only a new
    // byte brings a slot back, whereas the own aircraft is added in every cycle.
    test::ClearIncoming(*lists);
    ASSERT_TRUE(WaitCycles(*engine, 2));
    std::vector<AircraftEntry> incoming = Snapshot(*lists);
    ASSERT_EQ(incoming.size(), 1u) << "only the own aircraft, every cycle";
    EXPECT_EQ(incoming[0].source, OwnAircraftSource());

    {
        std::lock_guard lock(engine->mutex);
        engine->model.Advance(1); // a refresh of the traffic bumps every change byte
    }
    ASSERT_TRUE(WaitCycles(*engine, 1));
    EXPECT_EQ(Snapshot(*lists).size(), 4u);
}

TEST_F(LinkThreadTest, WithoutAiTrafficOnlyTheOwnAircraftIsPolled) {
    Start(Settings(false));
    ASSERT_TRUE(WaitCycles(*engine, 2));
    const std::vector<AircraftEntry> incoming = Snapshot(*lists);
    ASSERT_EQ(incoming.size(), 1u);
    EXPECT_EQ(incoming[0].source, OwnAircraftSource());
    // The link is still running and may add to the processed batches, so the lock is held for the
    // whole search.
    std::lock_guard lock(engine->mutex);
    for (const SimBatch& batch : engine->processed)
        for (const BatchItem& item : batch.items())
            EXPECT_NE(item.offset, fsuipc::kTrafficHeaderOffset);
}

TEST_F(LinkThreadTest, WithoutASimulatorItRetriesSilentlyUntilOneAnswers) {
    {
        std::lock_guard lock(engine->mutex);
        engine->running = false;
    }
    Start();
    // The opens are counted even when they are refused, so three of them mean two retries.
    ASSERT_TRUE(WaitUntil([&] { return test::OpenCalls(*engine) >= 3; })) << "retried";
    EXPECT_FALSE(g_simConnected);
    EXPECT_TRUE(Snapshot(*lists).empty());
    EXPECT_EQ(transportsMade, 1) << "one link object for the thread's life";

    {
        std::lock_guard lock(engine->mutex);
        engine->running = true;
    }
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*lists).size() == 4; }));
    EXPECT_TRUE(WaitUntil([] { return g_simConnected.load(); }));

    {
        std::lock_guard lock(engine->mutex);
        engine->running = false;
    }
    EXPECT_TRUE(WaitUntil([] { return !g_simConnected; })) << "cleared when the simulator goes";
}

TEST_F(LinkThreadTest, AFailedExchangeSkipsTheCycle) {
    {
        std::lock_guard lock(engine->mutex);
        // The keys are call numbers, and there are far more than the test can use up. The engine
        // itself stays running, so the link still connects and only its exchanges fail.
        for (int call = 1; call <= 100000; ++call) engine->failingProcesses.insert(call);
    }
    Start();
    ASSERT_TRUE(WaitCycles(*engine, 3));
    EXPECT_TRUE(Snapshot(*lists).empty());
    // Zero is the position's starting value, as no exchange has succeeded yet.
    EXPECT_EQ(controller.ownPosition().latitude, 0) << "the position stays as it was";
    {
        std::lock_guard lock(engine->mutex);
        engine->failingProcesses.clear();
    }
    EXPECT_TRUE(WaitUntil([&] { return Snapshot(*lists).size() == 4; }));
}

TEST_F(LinkThreadTest, ASimulatorGoneInMidCycleKeepsWhatItHadAnswered) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*lists).size() == 4; }));
    const std::vector<AircraftEntry> before = Snapshot(*lists);
    fsim::FlightModel moved(Model());
    {
        // The move and the stop are set under one lock. If a whole cycle fitted between them, its
        // traffic batch would deliver the moved slots and the comparison with the old positions
        // below would fail.
        std::lock_guard lock(engine->mutex);
        engine->model.Advance(60); // everyone moves a minute on
        moved = engine->model;
        engine->stopAfterOwnBatch = true;
    }
    // The own aircraft's batch of that cycle is answered, its traffic batch is not.
    ASSERT_TRUE(WaitUntil([] { return !g_simConnected; })) << "the link notices";
    const std::vector<AircraftEntry> after = Snapshot(*lists);
    ASSERT_EQ(after.size(), 4u);
    const AircraftEntry* own = Find(after, OwnAircraftSource());
    ASSERT_NE(own, nullptr);
    ExpectOwn(*own, moved.own);
    EXPECT_NEAR(controller.ownPosition().latitude, moved.own.latitude, 1e-9);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const AircraftEntry* was = Find(before, TrafficSource(slot));
        const AircraftEntry* is = Find(after, TrafficSource(slot));
        ASSERT_TRUE(was != nullptr && is != nullptr);
        // Compared exactly, not within a tolerance, because the entry should be the very one
        // decoded before the stop.
        EXPECT_EQ(is->state.latitude, was->state.latitude)
            << "the unanswered batch changed nothing";
        EXPECT_EQ(is->state.longitude, was->state.longitude);
    }
    // Back again, the traffic catches up.
    {
        std::lock_guard lock(engine->mutex);
        engine->running = true;
    }
    // Waits for a changed latitude, not for four entries, since the old entries never left the
    // list. The earlier entry can be dereferenced because the loop above has checked it.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<AircraftEntry> now = Snapshot(*lists);
        const AircraftEntry* first = Find(now, TrafficSource(0));
        return first != nullptr &&
               first->state.latitude != Find(before, TrafficSource(0))->state.latitude;
    }));
    // The temporary copy lives until the end of this statement, so the pointer into it is valid
    // during the call.
    ExpectTraffic(*Find(Snapshot(*lists), TrafficSource(0)), moved.traffic()[0], moved.own.magVar);
}

TEST_F(LinkThreadTest, NearThePlanLineFlyToIsToldToMoveOn) {
    Start(Settings(false));
    const double nm = kMetresPerNm / kMetresPerDegree; // degrees of latitude
    std::unique_lock lock(engine->mutex);
    const OwnAircraftValues own = engine->model.own; // 120 kt: 1.2 nm in 36 s
    lock.unlock();
    struct Case {
        bool active;
        int line, planLines;
        double awayNm;
        bool posts;
    };
    // At 120 knots the limit is 1.2 nm: 1.0 and 1.1 are inside it, 1.5 is not. The other rows are
    // close enough but have nothing to move on to: the last line, no line, the map center, fly-to
    // switched off and an empty plan.
    for (const Case c :
         {Case{true, 1, 3, 1.0, true}, Case{true, 2, 3, 1.1, true}, Case{true, 1, 3, 1.5, false},
          Case{true, 3, 3, 0.1, false}, Case{true, 0, 3, 0.1, false}, Case{true, -1, 3, 0.1, false},
          Case{false, 1, 3, 0.1, false}, Case{true, 1, 0, 0.1, false}}) {
        SCOPED_TRACE(testing::Message() << c.line << "/" << c.planLines << " at " << c.awayNm);
        // The target is moved along the meridian, so the distance is the latitude difference alone
        // and needs no cosine.
        controller.SetFlyToProgress(
            {c.active, c.line, c.planLines, own.latitude + c.awayNm * nm, own.longitude});
        // If 10 opens have been counted, this waits for the 12th: cycle 10 may have begun with the
        // old progress, but cycle 11 ran entirely on the new one. Only then are the old posts
        // cleared.
        ASSERT_TRUE(WaitCycles(*engine, 1)); // no cycle still on the old progress
        view.ClearLines();
        ASSERT_TRUE(WaitCycles(*engine, 2));
        const std::vector<int> lines = view.lines();
        if (c.posts) {
            ASSERT_GE(lines.size(), 2u) << "once per cycle";
            // The post carries the line being left, not the next one.
            EXPECT_EQ(lines[0], c.line);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST(LinkCycleWait, AtLeastTheShortestCycle) {
    struct Case {
        double seconds;
        int expected;
    };
    // Fractions of a millisecond are dropped, so 1.2345 s gives 1234. The top is one hour: 1e12 s
    // would be 1e15 ms, far beyond an int. Negative values and NaN give the shortest cycle.
    for (auto [seconds, expected] :
         {Case{0, 1000}, Case{0.5, 1000}, Case{1.2345, 1234}, Case{5, 5000}, Case{3600, 3600000},
          Case{1e12, 3600000}, Case{-3, 1000}, Case{std::nan(""), 1000}})
        EXPECT_EQ(LinkCycleWaitMs(seconds, 1000), expected) << seconds;
}

// The server on its own thread, as kiv-fsim runs it, on a loopback port of the system's choosing.
class RunningFsim {
public:
    explicit RunningFsim(const fsim::FsimSettings& settings)
        : server_(settings, [](const std::string&) {}) {
        std::string error;
        // Port 0 lets the system choose. Listening comes before the thread starts, so the port is
        // known once the constructor returns, and a failure throws while there is no thread to
        // join.
        if (!server_.Listen("127.0.0.1", 0, error)) throw std::runtime_error(error);
        thread_ = std::thread([this] { server_.Run(stop_); });
    }
    ~RunningFsim() {
        // The flag has to be set before the join, or Run would not return. A std::thread destroyed
        // while still joinable ends the program.
        stop_ = true;
        thread_.join();
    }
    SimEndpoint endpoint() const { return {"127.0.0.1", server_.port()}; }

private:
    fsim::FsimServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(LinkThreadOverTheNetwork, KivFsimsAircraftReachTheIncomingList) {
    g_linkEnabled = false;
    fsim::FsimSettings fsim;
    fsim.model = Model();
    fsim.model.paused = true; // nothing moves, so the values can be compared
    // Made before the controller and so destroyed after it: the link is gone before its server
    // stops.
    const RunningFsim server(fsim);
    const SimEndpoint endpoint = server.endpoint();
    auto lists = std::make_shared<AircraftLists>();
    RecordingView view;
    LinkController controller(
        view, [endpoint] { return std::make_unique<NetworkTransport>(endpoint); },
        test::QuickTimings(), lists);
    controller.StartUp(Settings());
    controller.FirstPaintCompleted();
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*lists).size() == 4; }));

    // A second model made from the same settings. It equals the server's because that one is
    // paused.
    const fsim::FlightModel expected(fsim.model);
    const std::vector<AircraftEntry> incoming = Snapshot(*lists);
    const AircraftEntry* own = Find(incoming, OwnAircraftSource());
    ASSERT_NE(own, nullptr);
    ExpectOwn(*own, expected.own);
    for (int slot = 0; slot < 3; ++slot) {
        const AircraftEntry* traffic = Find(incoming, TrafficSource(slot));
        ASSERT_NE(traffic, nullptr) << slot;
        ExpectTraffic(*traffic, expected.traffic()[static_cast<size_t>(slot)], expected.own.magVar);
    }
    // Shut down by hand, not by the destructor, so that the cleared flag can still be checked.
    controller.Shutdown();
    EXPECT_FALSE(g_simConnected);
}

} // namespace
} // namespace kiv
