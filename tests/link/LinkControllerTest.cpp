/*
 * Checks when the link thread, the network and Fly-To start and stop as the controller is taken
 * through start-up, first paint, commands, options and shutdown. The link thread reads the
 * simulated engine and publishes aircraft to shared lists, from which the tests take snapshots
 * while polling with WaitUntil. Counting the transports made shows how many link threads there
 * have been. The flags g_linkEnabled and g_simConnected are global and outlive a controller, so
 * the fixture resets them before each test.
 */
#include "link/LinkController.h"

#include "LinkFixtures.h"
#include "link/LinkFlags.h"
#include "support/TempDir.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Engine;
using test::RecordingView;
using test::Snapshot;
using test::TempDir;
using test::WaitUntil;

// Two traffic slots and the own aircraft make the three list entries that some tests wait for.
fsim::FlightModelSettings Model() {
    fsim::FlightModelSettings settings;
    settings.trafficSlots = 2;
    return settings;
}

// A zero update time leaves just the minimum cycle from LinkTimings as the wait.
LinkSettings Quick() {
    LinkSettings settings;
    settings.linkUpdateTime = 0;
    return settings;
}

class LinkControllerTest : public ::testing::Test {
protected:
    LinkControllerTest() {
        g_linkEnabled = false;
        g_simConnected = false;
    }

    // The factory captures the fixture, which outlives the controller since the tests keep that as
    // a local. It is called once for each link thread, so transportsMade counts threads; the
    // counter is atomic because it is polled while they run.
    LinkController Make(LinkTimings timings = test::QuickTimings()) {
        return LinkController(
            view,
            [this] {
                ++transportsMade;
                return test::TransportTo(engine);
            },
            std::move(timings), lists);
    }

    std::shared_ptr<Engine> engine = std::make_shared<Engine>(Model());
    std::atomic<int> transportsMade{0};
    std::shared_ptr<AircraftLists> lists = std::make_shared<AircraftLists>();
    RecordingView view;
    TempDir folder;
    ProfileFile profile{folder.File("kiv.ini")};
};

TEST_F(LinkControllerTest, TheLinkThreadStartsAtTheEndOfTheFirstPaintWhenLinkIsOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        transportsMade = 0;
        LinkController controller = Make();
        LinkSettings settings = Quick();
        settings.link = on;
        controller.StartUp(settings);
        EXPECT_EQ(controller.LinkEnabled(), on);
        EXPECT_FALSE(controller.LinkThreadRunning()) << "not before the first paint is done";
        controller.FirstPaintCompleted();
        // A repeated call must not start a second thread beside the first.
        controller.FirstPaintCompleted();
        EXPECT_EQ(controller.LinkThreadRunning(), on);
        if (on) {
            EXPECT_TRUE(WaitUntil([&] { return transportsMade == 1; }));
        }
        // Gives a surplus thread time to make its transport; without the pause the count could be
        // read too early.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(transportsMade, on ? 1 : 0) << "one thread at a time";
    }
}

TEST_F(LinkControllerTest, OffAndOnWithinOneCycleLeavesOneLinkThread) {
    LinkTimings timings = test::QuickTimings();
    // The off and on below fall into one wait, even on a machine busy with builds.
    timings.minCycleMs = 1500;
    LinkController controller = Make(timings);
    controller.StartUp(Quick());
    controller.FirstPaintCompleted();
    ASSERT_TRUE(WaitUntil([&] { return test::OpenCalls(*engine) >= 1; }));

    // The result is true for off and for on alike, so it does not tell the new state;
    // LinkEnabled() does.
    EXPECT_TRUE(controller.ToggleLink(profile));
    EXPECT_FALSE(controller.LinkEnabled());
    EXPECT_EQ(profile.GetString("View", "Link", ""), "0");
    EXPECT_TRUE(controller.ToggleLink(profile));
    EXPECT_TRUE(controller.LinkEnabled());
    EXPECT_EQ(profile.GetString("View", "Link", ""), "1");
    EXPECT_TRUE(test::WaitCycles(*engine, 1)) << "the thread carries on";
    EXPECT_TRUE(controller.LinkThreadRunning());
    // The thread looks at the switch after its wait and finds it on again, so it never ended and
    // no second transport was made.
    EXPECT_EQ(transportsMade, 1);

    controller.ToggleLink(profile);
    ASSERT_TRUE(WaitUntil([&] { return !controller.LinkThreadRunning(); }))
        << "ends after its wait";
    EXPECT_FALSE(g_simConnected);
    controller.ToggleLink(profile);
    EXPECT_TRUE(controller.LinkThreadRunning());
    EXPECT_TRUE(WaitUntil([&] { return transportsMade == 2; })) << "a new thread";
    EXPECT_TRUE(controller.settings().link);
}

TEST_F(LinkControllerTest, TheLinkCommandWorksBeforeAnyPaint) {
    LinkController controller = Make();
    LinkSettings settings = Quick();
    settings.link = false;
    controller.StartUp(settings);
    // FirstPaintCompleted is not called in this test, so the toggle itself has to start the
    // thread.
    controller.ToggleLink(profile);
    EXPECT_TRUE(controller.LinkThreadRunning());
    EXPECT_TRUE(WaitUntil([&] { return Snapshot(*lists).size() == 3; }));
}

TEST_F(LinkControllerTest, OptionsAreKeptWrittenAndAppliedAtOnce) {
    // Stands in for the Fly-To side and counts its wake-ups. It is declared before the controller,
    // which is given its address, and so is destroyed after it.
    struct RecordingFlyTo final : FlyToControl {
        void ClearActive() override {}
        void Wake() override { ++wakes; }
        void WaitForEnd() override {}
        int wakes = 0;
    } flyTo;
    LinkController controller = Make();
    controller.SetFlyToControl(&flyTo);
    controller.StartUp(Quick());
    controller.FirstPaintCompleted();

    LinkSettings chosen;
    chosen.link = false; // not the dialog's to change
    chosen.linkUpdateTime = 2.5;
    chosen.linkFlyUpdateTime = 0.25;
    chosen.linkFlyAltValue = false;
    chosen.showAiAircraft = false;
    chosen.callsign = "N12345";
    chosen.enableNetwork = true;
    chosen.networkAddress = test::kLoopbackBroadcast;
    chosen.networkPort = test::FreeUdpPort();
    EXPECT_TRUE(controller.ApplyOptions(chosen, profile));
    // Each ApplyOptions wakes Fly-To once, as a thread in the middle of a wait would otherwise
    // notice a new interval late.
    EXPECT_EQ(flyTo.wakes, 1);
    EXPECT_TRUE(controller.NetworkRunning());
    EXPECT_TRUE(controller.LinkEnabled());
    EXPECT_EQ(controller.settings().callsign, "N12345");

    LinkSettings expected = chosen;
    // chosen has the link off, but ApplyOptions leaves the switch as it was, which is on, and the
    // saved file must agree with that.
    expected.link = true;
    // A second ProfileFile on the same path reads what was written to disk rather than what the
    // first object holds.
    const LinkSettings saved = ReadLinkSettings(ProfileFile(profile.path()));
    EXPECT_EQ(saved.link, expected.link);
    EXPECT_EQ(saved.linkUpdateTime, expected.linkUpdateTime);
    EXPECT_EQ(saved.linkFlyUpdateTime, expected.linkFlyUpdateTime);
    EXPECT_EQ(saved.linkFlyAltValue, expected.linkFlyAltValue);
    EXPECT_EQ(saved.showAiAircraft, expected.showAiAircraft);
    EXPECT_EQ(saved.enableNetwork, expected.enableNetwork);
    EXPECT_EQ(saved.callsign, expected.callsign);
    EXPECT_EQ(saved.networkPort, expected.networkPort);

    // The next cycles carry the new callsign and no traffic.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<AircraftEntry> incoming = Snapshot(*lists);
            const AircraftEntry* own = nullptr;
            for (const AircraftEntry& entry : incoming)
                if (entry.source == OwnAircraftSource()) own = &entry;
            return own != nullptr && own->state.callsign == "N12345";
        },
        10000));

    chosen.enableNetwork = false;
    controller.ApplyOptions(chosen, profile);
    EXPECT_FALSE(controller.NetworkRunning());
    EXPECT_EQ(flyTo.wakes, 2);
}

TEST_F(LinkControllerTest, TheOwnAircraftGoesToOtherCopiesButIsNotShownTwice) {
    const uint16_t port = test::FreeUdpPort();
    auto peerLists = std::make_shared<AircraftLists>();
    NetworkSharing peer(peerLists);
    // Started first, so the peer is already listening when the controller sends its first
    // datagram.
    ASSERT_TRUE(peer.StartNetwork(test::kLoopbackBroadcast, port));

    LinkController controller = Make();
    LinkSettings settings = Quick();
    // Without traffic the own aircraft is the one entry to expect, both here and at the peer.
    settings.showAiAircraft = false;
    settings.callsign = "KIV-A";
    settings.enableNetwork = true;
    settings.networkAddress = test::kLoopbackBroadcast;
    settings.networkPort = port;
    controller.StartUp(settings);
    controller.FirstPaintCompleted();
    ASSERT_TRUE(controller.NetworkRunning());

    ASSERT_TRUE(WaitUntil([&] { return !Snapshot(*peerLists).empty(); }));
    const AircraftEntry received = Snapshot(*peerLists)[0];
    EXPECT_EQ(received.state.callsign, "KIV-A");
    EXPECT_TRUE(IsNetworkSource(received.source));
    EXPECT_EQ(DottedAddress(received.source), "127.0.0.1");
    const std::optional<Ipv4Endpoint> sender = controller.network().SenderEndpoint();
    ASSERT_TRUE(sender);
    // The source is made up of address and sending port, so two copies on one machine can be told
    // apart.
    EXPECT_EQ(received.source, NetworkSource(0x7F000001, sender->port));
    // Held just for the read. The cycles awaited below need the same mutex, so keeping it would
    // stall them.
    std::unique_lock lock(engine->mutex);
    EXPECT_NEAR(received.state.latitude, engine->model.own.latitude, 1e-9);
    lock.unlock();

    // Further cycles give the controller's own datagrams time to come back. A single entry
    // afterwards means that they were recognised and not added beside the own aircraft.
    ASSERT_TRUE(test::WaitCycles(*engine, 3));
    const std::vector<AircraftEntry> own = Snapshot(*lists);
    ASSERT_EQ(own.size(), 1u) << "its own datagrams are dropped";
    EXPECT_EQ(own[0].source, OwnAircraftSource());
}

TEST_F(LinkControllerTest, ShutDownStopsEverythingInOrderWithoutWaitingOutACycle) {
    struct Seen {
        bool linkEnabled, linkThread, network;
        size_t incoming;
    };
    struct RecordingFlyTo final : FlyToControl {
        void ClearActive() override { Record("clear"); }
        void Wake() override { Record("wake"); }
        void WaitForEnd() override { Record("wait"); }
        void Record(const char* step) {
            steps.push_back(step);
            // Taken inside the callback, since the state after Shutdown would no longer show what
            // was stopped first.
            seen.push_back({g_linkEnabled, controller->LinkThreadRunning(),
                            controller->NetworkRunning(), Snapshot(*lists).size()});
        }
        LinkController* controller = nullptr;
        std::shared_ptr<AircraftLists> lists;
        std::vector<std::string> steps;
        std::vector<Seen> seen;
    } flyTo;

    LinkController controller = Make();
    flyTo.controller = &controller;
    flyTo.lists = lists;
    controller.SetFlyToControl(&flyTo);
    LinkSettings settings = Quick();
    settings.linkUpdateTime = 3600; // the thread sits in an hour's wait
    settings.enableNetwork = true;
    settings.networkAddress = test::kLoopbackBroadcast;
    settings.networkPort = test::FreeUdpPort();
    controller.StartUp(settings);
    controller.FirstPaintCompleted();
    ASSERT_TRUE(WaitUntil([&] { return Snapshot(*lists).size() == 3; }));

    const auto begun = std::chrono::steady_clock::now();
    controller.Shutdown();
    // Two seconds against a wait of 3600 shows that Shutdown interrupts the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
    EXPECT_EQ(flyTo.steps, (std::vector<std::string>{"clear", "wake", "wait"}));
    ASSERT_EQ(flyTo.seen.size(), 3u);
    // The switch goes off before ClearActive is called; the link thread, the network and the lists
    // follow between ClearActive and Wake.
    EXPECT_FALSE(flyTo.seen[0].linkEnabled);
    EXPECT_TRUE(flyTo.seen[0].linkThread) << "Fly-To is cleared before the link thread ends";
    EXPECT_TRUE(flyTo.seen[0].network);
    EXPECT_EQ(flyTo.seen[0].incoming, 3u);
    for (const Seen& later : {flyTo.seen[1], flyTo.seen[2]}) {
        EXPECT_FALSE(later.linkThread);
        EXPECT_FALSE(later.network);
        EXPECT_EQ(later.incoming, 0u) << "the lists are freed before Fly-To is woken";
    }
    EXPECT_FALSE(g_simConnected);
    controller.Shutdown(); // a second time does nothing
    EXPECT_EQ(flyTo.steps.size(), 3u);
}

// A transport whose exchanges can be held up, like a simulator that stops answering.
struct Gate {
    // Guards the fields below. The gate is owned jointly by test and transport, because a thread
    // that was let go can outlive the controller's shutdown.
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    // With the gate open, Process raises and lowers this under one lock, so a value above zero
    // seen from outside means that a call was held.
    int waiting = 0;
    bool destroyed = false;
};

class HeldTransport final : public SimTransport {
public:
    HeldTransport(std::unique_ptr<SimTransport> inner, std::shared_ptr<Gate> gate)
        : inner_(std::move(inner)), gate_(std::move(gate)) {}
    // Tells the test that the thread which was let go has finished with its transport.
    ~HeldTransport() override {
        std::lock_guard lock(gate_->mutex);
        gate_->destroyed = true;
        gate_->changed.notify_all();
    }
    bool FindFs6Window() override { return inner_->FindFs6Window(); }
    bool Open() override { return inner_->Open(); }
    uint16_t SimVersion() const override { return inner_->SimVersion(); }
    bool QueueRead(uint32_t offset, std::span<std::byte> destination) override {
        return inner_->QueueRead(offset, destination);
    }
    bool QueueWrite(uint32_t offset, std::span<const std::byte> data) override {
        return inner_->QueueWrite(offset, data);
    }
    bool Process() override {
        std::unique_lock lock(gate_->mutex);
        ++gate_->waiting;
        gate_->changed.notify_all();
        gate_->changed.wait(lock, [&] { return !gate_->closed; });
        --gate_->waiting;
        // Released first, so that the test can still work the gate during the inner exchange.
        lock.unlock();
        return inner_->Process();
    }
    void Close() override { inner_->Close(); }

private:
    std::unique_ptr<SimTransport> inner_;
    std::shared_ptr<Gate> gate_;
};

TEST_F(LinkControllerTest, ALinkThreadThatHangsIsLetGoAndNeverReachesTheViewAgain) {
    auto gate = std::make_shared<Gate>();
    LinkTimings timings = test::QuickTimings();
    // Shutdown waits this long for the link thread and then goes on without it.
    timings.linkStopLimitMs = 200;
    LinkController controller(
        view,
        [this, gate] { return std::make_unique<HeldTransport>(test::TransportTo(engine), gate); },
        timings, lists);
    LinkSettings settings = Quick();
    settings.showAiAircraft = false;
    controller.StartUp(settings);
    std::unique_lock engineLock(engine->mutex);
    const OwnAircraftValues own = engine->model.own;
    engineLock.unlock();
    controller.SetFlyToProgress({true, 1, 3, own.latitude, own.longitude}); // posts every cycle
    controller.FirstPaintCompleted();
    // One line must have arrived before the hang, or a count that stays the same later would prove
    // nothing.
    ASSERT_TRUE(WaitUntil([&] { return !view.lines().empty(); }));

    {
        std::unique_lock lock(gate->mutex);
        gate->closed = true;
        // wait_for gives up the mutex while it waits, which lets the thread enter Process and get
        // stuck there.
        ASSERT_TRUE(gate->changed.wait_for(lock, std::chrono::seconds(5),
                                           [&] { return gate->waiting > 0; }));
    }
    const auto begun = std::chrono::steady_clock::now();
    controller.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
    // Counted after Shutdown, so lines from the normal cycles are included and just a later one
    // would change the number.
    const size_t posted = view.lines().size();

    std::unique_lock lock(gate->mutex);
    gate->closed = false;
    gate->changed.notify_all();
    ASSERT_TRUE(gate->changed.wait_for(lock, std::chrono::seconds(5), [&] {
        return gate->destroyed;
    })) << "the thread let go finishes its cycle and ends";
    EXPECT_EQ(view.lines().size(), posted) << "nothing posted to a view that has gone";
    // The flag must stay down although the thread ran the rest of its cycle after Shutdown.
    EXPECT_FALSE(g_simConnected);
}

} // namespace
} // namespace kiv
