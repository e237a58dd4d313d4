// The map window's link against the simulator substitute served in-process
// on loopback: aircraft and traffic on the overlay, Move To, Fly To Map
// Center, the link options, the popups, the ageing of silent aircraft and an
// overlay that is never stale (drawn again at once on a new map image, the
// simulator's aircraft gone with the link).

#include "app/link/LinkUi.h"

#include "AppFixture.h"
#include "app/mapview/MapState.h"
#include "app/shell/CommandIds.h"
#include "link/AircraftLists.h"
#include "link/FlightSimLink.h"
#include "link/LinkFlags.h"
#include "link/flightgear/MakeSimTransport.h"
#include "link/sim/FsimServer.h"
#include "plan/PlanTable.h"
#include "platform/ProfileFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <atomic>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

namespace kiv::test {
namespace {

constexpr double kLat = 47.45;
constexpr double kLon = -122.31;

// kiv-fsim's server on a loopback port of its own, for the test's life.
class InProcessFsim {
public:
    // The callback appends to console_ from the server's thread while tests read it from theirs,
    // so both sides take mutex_.
    explicit InProcessFsim(fsim::FlightModelSettings model) {
        fsim::FsimSettings settings;
        settings.model = model;
        server_ = std::make_unique<fsim::FsimServer>(settings, [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            console_ += line + "\n";
        });
        std::string error;
        // Port 0 lets the system choose a free port, which port() then reports. Listening starts
        // before the thread does, so a client can connect as soon as the constructor has returned.
        EXPECT_TRUE(server_->Listen("127.0.0.1", 0, error)) << error;
        thread_ = std::thread([this] { server_->Run(stop_); });
    }
    // The thread has to end before the members go: it uses server_, stop_, mutex_ and console_,
    // and destroying a std::thread that is still joinable terminates the program.
    ~InProcessFsim() {
        stop_ = true;
        thread_.join();
    }
    uint16_t port() const { return server_->port(); }
    // Hands out a copy made under the lock, since the server may append more at once.
    std::string console() const {
        std::lock_guard lock(mutex_);
        return console_;
    }
    // The own aircraft as a fresh connection reads it.
    OwnAircraftValues Read() const {
        // Goes through a connection of its own, so the values come from the simulator and not from
        // what the program under test believes. The three requests must be made before
        // ProcessAndDecode, which fetches and decodes their answers.
        CFlightSimLink link(MakeSimTransport({"127.0.0.1", port(), SimulatorKind::Fsim}));
        EXPECT_TRUE(link.Connect());
        link.RequestLatitude();
        link.RequestLongitude();
        link.RequestPause();
        EXPECT_TRUE(link.ProcessAndDecode());
        link.Disconnect();
        return link.own();
    }

private:
    std::unique_ptr<fsim::FsimServer> server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Mutable because console() is const and still has to lock.
    mutable std::mutex mutex_;
    std::string console_;
};

// The aircraft starts at the common test position and flies east, heading 90; the symbol drawn on
// the map depends on that heading.
fsim::FlightModelSettings Model(int traffic, bool paused) {
    fsim::FlightModelSettings model;
    model.latitude = kLat;
    model.longitude = kLon;
    model.heading = 90;
    model.trafficSlots = traffic;
    model.paused = paused;
    return model;
}

class LinkUiTest : public AppFixture {
protected:
    // kiv.ini names the simulator; the link cycles every second.
    void Configure(uint16_t port, bool link = true) {
        // Has to run before Start, which reads these settings. Tests that need no simulator pass
        // port 1 and usually switch the link off.
        ProfileFile ini(home.File("kiv.ini"));
        ini.WriteString("View", "simulator", "fsim");
        ini.WriteString("View", "simHost", "127.0.0.1");
        ini.WriteString("View", "simPort", std::to_string(port));
        ini.WriteString("View", "linkUpdateTime", "0");
        ini.WriteString("View", "linkFlyUpdateTime", "0");
        ini.WriteString("View", "Link", link ? "1" : "0");
    }
    // The first drawing fits the view to the data and would undo an earlier CenterAt, so it is
    // awaited before the map is centered.
    void StartAt(double lat, double lon) {
        ASSERT_TRUE(Start());
        WaitForFirstDrawing();
        app->mapState().viewport.CenterAt(lat, lon);
    }
    LinkUi& link() { return app->linkUi(); }
    std::vector<AircraftEntry> Shown() {
        // The lock is held while the shared list is copied; the caller can then use the copy
        // without it.
        const MapLockHold hold;
        const AircraftList& list = ProcessAircraftLists()->Shown(hold);
        return {list.begin(), list.end()};
    }
    // Aircraft are told apart by source and not by callsign, which two of them may share.
    static bool Has(const std::vector<AircraftEntry>& list, const SourceAddress& source) {
        for (const AircraftEntry& entry : list)
            if (entry.source == source) return true;
        return false;
    }
    static AircraftEntry Peer(double lat, double lon, uint32_t address = 0x7F000002) {
        AircraftEntry peer;
        peer.state.latitude = lat;
        peer.state.longitude = lon;
        peer.state.groundSpeed = 200;
        peer.state.heading = 90;
        SetCallsign(peer.state, "PEER");
        peer.source = NetworkSource(address, 47747);
        return peer;
    }
    // Light blue pixels of the window within the symbol's reach of `at`.
    int BlueNear(WindowPoint at) {
        // Grabbing the view paints it as the user would see it, overlay included. The square is 31
        // pixels wide and high, and points beyond the window's edge are skipped.
        const QImage pixels = app->view().grab().toImage();
        int blue = 0;
        for (int dy = -15; dy <= 15; ++dy)
            for (int dx = -15; dx <= 15; ++dx) {
                const QPoint p(at.x + dx, at.y + dy);
                if (pixels.valid(p) && pixels.pixelColor(p) == QColor(192, 192, 255)) ++blue;
            }
        return blue;
    }
    std::string Ini(const char* key) {
        return ProfileFile(home.File("kiv.ini")).GetString("View", key, "<none>");
    }
};

TEST_F(LinkUiTest, OwnAircraftAndTrafficReachTheOverlayAndShowOnTheMap) {
    // With three traffic slots the numbers run from 0 to 2, and the wait below looks for the first
    // and the last of them.
    InProcessFsim sim(Model(3, false));
    Configure(sim.port());
    StartAt(kLat, kLon);
    // qWaitFor keeps the event loop running, which the program needs to take over what the link
    // has received.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<AircraftEntry> shown = Shown();
            return Has(shown, OwnAircraftSource()) && Has(shown, TrafficSource(0)) &&
                   Has(shown, TrafficSource(2));
        },
        15000))
        << "shown: " << Shown().size();
    const std::vector<AircraftEntry> shown = Shown();
    for (const AircraftEntry& entry : shown)
        if (entry.source == OwnAircraftSource()) {
            // The aircraft has flown on since the start, so its position is compared with some
            // room.
            EXPECT_NEAR(entry.state.latitude, kLat, 0.05);
            EXPECT_NEAR(entry.state.longitude, kLon, 0.05);
        }
    const AircraftOverlay& overlay = link().overlay();
    ASSERT_EQ(overlay.pictures().size(), shown.size());

    // The own aircraft flies east: its symbol's wings are a vertical line in
    // light blue through its window point.
    const WindowPoint at = app->mapState().viewport.LatLonToWindow(kLon, kLat);
    const QImage pixels = app->view().grab().toImage();
    int blue = 0;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -20; dx <= 20; ++dx) {
            const QPoint p(at.x + dx, at.y + dy);
            if (pixels.valid(p) && pixels.pixelColor(p) == QColor(192, 192, 255)) ++blue;
        }
    EXPECT_GT(blue, 20);
}

TEST_F(LinkUiTest, MoveToPutsTheAircraftAtTheMapCenterAndKeepsThePauseAsItWas) {
    // A move may have to pause and resume the simulator, so both starting states are tried.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        InProcessFsim sim(Model(0, paused));
        Configure(sim.port(), false);
        // The second round needs a fresh program, because its simulator listens on another port
        // and kiv.ini has been rewritten for it.
        app = std::make_unique<CKivApp>();
        // One degree north and two degrees west of the aircraft, so a move that did nothing could
        // not pass.
        StartAt(kLat + 1, kLon - 2);
        const Viewport& v = app->mapState().viewport;
        const double centerLat = (v.viewNorth + v.viewSouth) / 2;
        const double centerLon = (v.viewEast + v.viewWest) / 2;
        ASSERT_TRUE(frame().commands().Run(cmd::kMoveTo));
        const OwnAircraftValues own = sim.Read();
        EXPECT_NEAR(own.latitude, centerLat, 0.01);
        EXPECT_NEAR(own.longitude, centerLon, 0.01);
        EXPECT_EQ(own.paused, paused);
        const std::string console = sim.console();
        EXPECT_NE(console.find("moved to"), std::string::npos) << console;
        EXPECT_NE(console.find("Kiv moved the aircraft"), std::string::npos) << console;
        // A simulator that began paused must never have logged "running", so even a short resume
        // during the move would be noticed.
        EXPECT_EQ(console.find("running") != std::string::npos, !paused) << console;
    }
}

TEST_F(LinkUiTest, FlyToMapCenterWritesTheAutopilotAndTogglesItsCheckMark) {
    InProcessFsim sim(Model(0, false));
    Configure(sim.port());
    // North of the aircraft: the heading to fly is about 0.
    StartAt(kLat + 2, kLon);
    CommandTable& commands = frame().commands();
    ASSERT_TRUE(commands.Run(cmd::kFlyToMapCenter));
    EXPECT_EQ(commands.Query(cmd::kFlyToMapCenter).checked, std::optional<bool>(true));
    // The command itself just gives the order. The autopilot is written from the link's cycles, so
    // the console has to be watched for a while.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sim.console().find("autopilot master on") != std::string::npos; }, 10000))
        << sim.console();
    const std::string console = sim.console();
    EXPECT_NE(console.find("heading hold on"), std::string::npos) << console;
    // The own aircraft on the map says how far it has to go: 120 nm at 120 kt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link().overlay().flyToLabel().has_value(); }, 15000));
    const std::string label = *link().overlay().flyToLabel();
    // Two degrees of latitude are 120 nm. The pattern takes 110.0 to 129.9 nm and a time below two
    // hours, which leaves room for the flight during the test.
    EXPECT_TRUE(
        std::regex_match(label, std::regex(R"(FlyTo: 1[12]\d\.\d nm,  ETA: [01]:\d\d\.\d)")))
        << label;
    // The same command switches Fly-To off again, and the pilot is inactive as soon as it returns.
    ASSERT_TRUE(commands.Run(cmd::kFlyToMapCenter));
    EXPECT_EQ(commands.Query(cmd::kFlyToMapCenter).checked, std::optional<bool>(false));
    EXPECT_FALSE(link().pilot().active());
}

TEST_F(LinkUiTest, LinkToggleFollowsItsCheckMarkAndKivIni) {
    // Nothing has to answer on this port: the check mark, the key in kiv.ini and the flag follow
    // the command even without a connection.
    Configure(1, true);
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    CommandTable& commands = frame().commands();
    EXPECT_EQ(commands.Query(cmd::kLink).checked, std::optional<bool>(true));
    ASSERT_TRUE(commands.Run(cmd::kLink));
    EXPECT_EQ(commands.Query(cmd::kLink).checked, std::optional<bool>(false));
    EXPECT_EQ(Ini("Link"), "0");
    ASSERT_TRUE(commands.Run(cmd::kLink));
    EXPECT_EQ(Ini("Link"), "1");
    EXPECT_TRUE(g_linkEnabled.load());
}

TEST_F(LinkUiTest, OptionsDialogWritesEveryKeyAndTheSimulator) {
    Configure(1, false);
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    // Runs inside the modal dialog, while Run(kLinkOptions) below is still waiting for it to
    // close.
    modals.Then([](QWidget* dialog) {
        auto field = [&](const char* name) { return dialog->findChild<QLineEdit*>(name); };
        auto box = [&](const char* name) { return dialog->findChild<QCheckBox*>(name); };
        field("linkUpdateTime")->setText("2.5");
        field("linkFlyUpdateTime")->setText("7");
        for (const char* name : {"linkFlyMaster", "linkFlySetMode", "linkFlySetValue",
                                 "linkFlyAltMode", "linkFlyAltValue", "showAiAircraft"})
            box(name)->setChecked(false);
        box("enableNetwork")->setChecked(false);
        // These are 30 characters, the 26 letters and 0123. The callsign is saved with 29, so the
        // final 3 is lost.
        field("callsign")->setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
        // The third entry of the list is saved as "flightgear".
        dialog->findChild<QComboBox*>("simulator")->setCurrentIndex(2);
        field("simHost")->setText("127.0.0.2");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_TRUE(frame().commands().Run(cmd::kLinkOptions));
    EXPECT_TRUE(modals.allHandled());
    // Times are written with six decimals, whatever was typed.
    EXPECT_EQ(Ini("linkUpdateTime"), "2.500000");
    EXPECT_EQ(Ini("linkFlyUpdateTime"), "7.000000");
    for (const char* key : {"linkFlyMaster", "linkFlySetMode", "linkFlySetValue", "linkFlyAltMode",
                            "linkFlyAltValue", "showAiAircraft", "enableNetwork"})
        EXPECT_EQ(Ini(key), "0") << key;
    EXPECT_EQ(Ini("callsign"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
    EXPECT_EQ(Ini("simulator"), "flightgear");
    EXPECT_EQ(Ini("simHost"), "127.0.0.2");
    // A port of the user's own stays when the kind changes.
    EXPECT_EQ(Ini("simPort"), "1");
    // The running controller has taken over the new values as well, so they apply without a
    // restart.
    EXPECT_EQ(link().controller().settings().linkUpdateTime, 2.5);
    EXPECT_FALSE(link().controller().settings().linkFlyMaster);
}

TEST_F(LinkUiTest, BadTimeIsRefusedAndNothingIsWritten) {
    Configure(1, false);
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    QString refused;
    modals.Then([](QWidget* dialog) {
        // One second above the limit of 3600 that the message names.
        dialog->findChild<QLineEdit*>("linkUpdateTime")->setText("3601");
        // Queued, so that this handler has returned before accept() runs and opens the message
        // box, which the next handler answers.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    modals.Then(PressOk(&refused));
    // The refusal leaves the options dialog open, so it has to be closed here for Run to return.
    modals.Then([](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject"); });
    ASSERT_TRUE(frame().commands().Run(cmd::kLinkOptions));
    EXPECT_TRUE(modals.allHandled());
    EXPECT_TRUE(refused.contains("3600")) << refused.toStdString();
    EXPECT_EQ(link().controller().settings().linkUpdateTime, 0);
}

TEST_F(LinkUiTest, AnAircraftNotUpdatedFor30SecondsLeavesTheMap) {
    Configure(1, false);
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    // A clock set by hand replaces the real one, so the 30 seconds pass without waiting.
    int64_t now = 1000;
    link().wallSeconds = [&now] { return now; };
    AircraftEntry peer;
    peer.state.latitude = 1;
    peer.state.longitude = 2;
    SetCallsign(peer.state, "PEER");
    peer.source = NetworkSource(0x7F000002, 47747);
    ASSERT_TRUE(ProcessAircraftLists()->AddIncoming(peer));
    // AddIncoming just hands the aircraft over; AircraftUpdate takes it into the shown list and
    // draws the overlay from that.
    link().AircraftUpdate();
    ASSERT_TRUE(Has(Shown(), peer.source));
    ASSERT_EQ(link().overlay().pictures().size(), 1u);
    EXPECT_EQ(link().overlay().pictures()[0].nameLabel, std::optional<std::string>("PEER"));
    // The limit itself still counts as fresh: heard of at 1000, the aircraft stays at 1030, when
    // it is 30 s old, and leaves at 1031.
    now = 1030;
    link().AircraftUpdate();
    EXPECT_TRUE(Has(Shown(), peer.source));
    now = 1031;
    link().AircraftUpdate();
    EXPECT_FALSE(Has(Shown(), peer.source));
    EXPECT_TRUE(link().overlay().pictures().empty());
}

// No simulator and no network: no display tick comes. A new map image (zoom,
// pan, any redraw) has the aircraft on it as soon as it is shown.
TEST_F(LinkUiTest, ANewMapImageShowsTheAircraftAtOnceWhereTheyWereLastHeardOf) {
    Configure(1, false);
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    Viewport& view = app->mapState().viewport;
    view.CenterAt(10, 20);
    // The redraw asked for by CenterAt must be over, or its drawing could be taken for that of the
    // first change below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.redrawRequested; }, 5000));
    ASSERT_TRUE(ProcessAircraftLists()->AddIncoming(Peer(10.5, 20.5)));
    link().AircraftUpdate();
    ASSERT_EQ(link().overlay().pictures().size(), 1u);

    // What the overlay held at the moment a drawing ended, noted at once so that a later update
    // cannot hide an empty or outdated overlay.
    struct Seen {
        size_t pictures = 0;
        int x = 0, y = 0;
    };
    std::vector<Seen> seen;
    // After the link's own handler of the same signal.
    QObject::connect(&app->view(), &CKivView::drawingEnded, &app->view(), [&](bool completed) {
        if (!completed) return;
        const auto& pictures = link().overlay().pictures();
        seen.push_back({pictures.size(), pictures.empty() ? 0 : pictures[0].x,
                        pictures.empty() ? 0 : pictures[0].y});
    });
    for (const char* change : {"zoom", "pan", "redraw"}) {
        SCOPED_TRACE(change);
        seen.clear();
        if (std::string(change) == "zoom") view.ZoomIn();
        if (std::string(change) == "pan") view.CenterAt(10.3, 20.2);
        if (std::string(change) == "redraw") app->mapState().Redraw();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }, 5000));
        // Worked out with the changed viewport: a picture left at its place from the old image
        // would not match.
        const WindowPoint at = view.LatLonToWindow(20.5, 10.5);
        ASSERT_TRUE(at.visible);
        // Looks at the first finished drawing after the change, since the overlay has to be right
        // from that one on.
        EXPECT_EQ(seen[0].pictures, 1u);
        EXPECT_EQ(seen[0].x, at.x);
        EXPECT_EQ(seen[0].y, at.y);
        EXPECT_GT(BlueNear(at), 20) << "on the window";
        // Peer(0, 0) is built just for its source, which does not depend on the position.
        EXPECT_TRUE(Has(Shown(), Peer(0, 0).source));
    }
}

// Without ticks the ageing still runs: an aircraft gone silent leaves the
// map 30 s after it was last drawn, not never.
TEST_F(LinkUiTest, WithoutDisplayTicksASilentAircraftStillLeavesAfter30Seconds) {
    Configure(1, false);
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    std::atomic<int64_t> now{1000};
    link().wallSeconds = [&now] { return now.load(); };
    const AircraftEntry peer = Peer(1, 2);
    ASSERT_TRUE(ProcessAircraftLists()->AddIncoming(peer));
    link().AircraftUpdate();
    ASSERT_EQ(link().overlay().pictures().size(), 1u);
    now = 1030;
    // Gives the ageing time to run at exactly 30 s, which must not remove the aircraft yet.
    QTest::qWait(1500);
    EXPECT_TRUE(Has(Shown(), peer.source)) << "30 s are not over";
    now = 1031;
    // AircraftUpdate is not called here: the aircraft has to go by itself while the event loop
    // runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Has(Shown(), peer.source); }, 3000));
    EXPECT_TRUE(link().overlay().pictures().empty());
}

// Link off: the own aircraft and the AI traffic leave the map at once and do
// not come back with the link thread's last cycle; other copies' stay.
TEST_F(LinkUiTest, LinkOffTakesTheSimulatorsAircraftOffTheMap) {
    InProcessFsim sim(Model(2, false));
    Configure(sim.port());
    StartAt(kLat, kLon);
    const AircraftEntry peer = Peer(kLat - 30, kLon + 60); // far from the others on the map
    ASSERT_TRUE(ProcessAircraftLists()->AddIncoming(peer));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<AircraftEntry> shown = Shown();
            return Has(shown, OwnAircraftSource()) && Has(shown, TrafficSource(1)) &&
                   Has(shown, peer.source);
        },
        15000));
    const WindowPoint own = app->mapState().viewport.LatLonToWindow(kLon, kLat);
    // Proves that the symbol was painted here, so that finding no blue pixels at the end means it
    // was removed.
    ASSERT_GT(BlueNear(own), 20);

    ASSERT_TRUE(frame().commands().Run(cmd::kLink));
    // Checks the shown list and the overlay together, as the one could be emptied while the other
    // still draws the old aircraft.
    auto onlyThePeer = [&] {
        const std::vector<AircraftEntry> shown = Shown();
        const auto& pictures = link().overlay().pictures();
        return shown.size() == 1 && Has(shown, peer.source) && pictures.size() == 1 &&
               pictures[0].nameLabel == std::optional<std::string>("PEER");
    };
    // Nothing is waited for after the command, so the aircraft must be gone by the time it
    // returns.
    EXPECT_TRUE(onlyThePeer()) << "at once";
    // A few link cycles later: the link thread has ended, nothing came back.
    QTest::qWait(2500);
    EXPECT_FALSE(link().controller().LinkThreadRunning());
    EXPECT_TRUE(onlyThePeer());
    EXPECT_EQ(BlueNear(own), 0);
}

TEST_F(LinkUiTest, FollowPopupListsPeersApartAndFollowsTheChosenOne) {
    Configure(1, false);
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    AircraftEntry a;
    SetCallsign(a.state, "TWIN");
    a.source = NetworkSource(0x7F000002, 47747);
    // The same callsign from another address: the popup has to list both, and choosing one must
    // not select the other.
    AircraftEntry b = a;
    b.source = NetworkSource(0x7F000003, 47747);
    // The default entry gets no line of its own: after None and Local the popup lists just the two
    // peers.
    AircraftEntry own;
    ASSERT_TRUE(ProcessAircraftLists()->AddIncoming(a));
    ASSERT_TRUE(ProcessAircraftLists()->AddIncoming(b));
    ASSERT_TRUE(ProcessAircraftLists()->AddIncoming(own));
    QMenu* popup = ShowPopup(cmd::kFollowNone);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Texts(popup), (QStringList{"&None", "&Local", "TWIN", "TWIN"}));
    EXPECT_TRUE(popup->actions()[0]->isChecked());
    // The fourth item is the second TWIN, so the target must be the source of b and not that of a.
    popup->actions()[3]->trigger();
    ASSERT_TRUE(link().followTarget().has_value());
    EXPECT_EQ(*link().followTarget(), b.source);
    frame().commands().Run(cmd::kFollowLocal);
    EXPECT_EQ(*link().followTarget(), OwnAircraftSource());

    // A followed aircraft outside the window centers the map on it.
    frame().commands().Run(kFollowAircraftCommand + 1);
    Viewport& view = app->mapState().viewport;
    // Zoomed in this far, a window centered on 40S 100E does not reach 30N 10E, where the followed
    // aircraft is about to appear.
    for (int i = 0; i < 6; ++i) view.ZoomIn();
    view.CenterAt(-40, 100);
    ASSERT_FALSE(view.LatLonToWindow(10, 30).visible);
    // Copied from b to keep its source: the followed aircraft moves and no new one is added.
    AircraftEntry moved = b;
    moved.state.latitude = 30;
    moved.state.longitude = 10;
    ASSERT_TRUE(ProcessAircraftLists()->AddIncoming(moved));
    link().AircraftUpdate();
    EXPECT_TRUE(view.LatLonToWindow(10, 30).visible);
    EXPECT_NEAR((view.viewNorth + view.viewSouth) / 2, 30, 1);
}

// Plan lines and followed aircraft share one space of command ids. Each line tried must give an id
// of its own that leads back to the same line and lies outside the aircraft's range.
TEST(LinkUiCommandIds, PlanLinesNeverCollideWithTheAircraftForLongPlans) {
    std::set<int> ids;
    for (int line = 1; line < kFlyToLongPlanLines; ++line) {
        const int id = FlyToLineCommandId(line);
        EXPECT_EQ(FlyToLineOfCommand(id), line);
        // insert reports false for an id that an earlier line already has.
        EXPECT_TRUE(ids.insert(id).second) << line;
        EXPECT_FALSE(id >= kFollowAircraftCommand &&
                     id < kFollowAircraftCommand + kFollowAircraftCount)
            << line;
    }
    // The other direction: an aircraft's id must decode to 0, which stands for no plan line, since
    // the lines count from 1.
    for (int id = kFollowAircraftCommand; id < kFollowAircraftCommand + kFollowAircraftCount; ++id)
        EXPECT_EQ(FlyToLineOfCommand(id), 0) << id;
}

TEST_F(LinkUiTest, FlyToPopupHasOneItemPerPlanLine) {
    Configure(1, false);
    ASSERT_TRUE(Start());
    WaitForFirstDrawing();
    PlanTable table;
    table.legs.resize(120);
    for (size_t i = 0; i < table.legs.size(); ++i) {
        table.legs[i].kind = kTopOfClimbRow;
        table.legs[i].latitude = static_cast<double>(i) / 10;
    }
    // The program keeps a plain pointer to this local table, so it is taken back at the end of the
    // test, before the table goes.
    app->mapState().plan.planWindow = &table;
    QMenu* popup = ShowPopup(cmd::kFlyToNone);
    ASSERT_NE(popup, nullptr);
    const QList<QAction*> items = popup->actions();
    // Two items come before the lines: the one that switches Fly-To off and a separator.
    ASSERT_EQ(items.size(), 2 + 120);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_FALSE(items[0]->isEnabled()); // Fly-To is off
    EXPECT_EQ(CommandIdOf(items[2 + 99]), FlyToLineCommandId(100));
    // Not connected to a simulator: the lines are disabled.
    EXPECT_FALSE(items[2]->isEnabled());
    app->mapState().plan.planWindow = nullptr;
}

// A plan of three VORs, the first where the aircraft is, the others a degree
// and two north; the map window's drawing fills the open window's table.
class PlanLines {
public:
    // The document must hold the records and planRoute their indexes before RefreshPlanList can
    // build the table from both. The table is then announced as the open plan window.
    PlanLines(CKivDoc& doc, MapState& state) : state_(state) {
        for (int i = 0; i < 3; ++i) {
            // V0 lies at the aircraft's starting point, V1 one degree north of it and V2 two
            // degrees.
            doc.AddRecord(NavaidType::Vor, kLat + i, kLon, 0, 113.0 + i, "V" + std::to_string(i),
                          "VOR", 0, 0, 0, "test.bgl");
            const int index = static_cast<int>(doc.records.size()) - 1;
            doc.IndexNewRecord(index);
            state.plan.planRoute.push_back(index);
        }
        table.RefreshPlanList(doc, state.plan);
        state.plan.planWindow = &table;
    }
    // Takes back the pointer to the table before the table is destroyed, so this object has to go
    // before the map state does.
    ~PlanLines() { state_.plan.planWindow = nullptr; }
    PlanTable table;

private:
    MapState& state_;
};

// Within 36 s of flight of the line flown to, the link moves Fly-To on to the
// next one; the far line is kept.
TEST_F(LinkUiTest, FlyToAPlanLineMovesOnToTheNextWhenTheAircraftIsNear) {
    InProcessFsim sim(Model(0, false));
    Configure(sim.port());
    StartAt(kLat, kLon);
    PlanLines plan(doc(), app->mapState());
    ASSERT_GE(plan.table.RowCount(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return link().simConnected(); }, 15000));
    link().flyToLine(1);
    EXPECT_TRUE(link().pilot().active());
    ASSERT_TRUE(QTest::qWaitFor([&] { return link().pilot().order().line == 2; }, 15000))
        << "still at line " << link().pilot().order().line;
    const PlanLeg& second = plan.table.legs[1];
    EXPECT_DOUBLE_EQ(link().pilot().order().targetLatitude, second.latitude);
    QTest::qWait(1500); // a few more link cycles: line 2 lies miles away
    EXPECT_EQ(link().pilot().order().line, 2);
    // Ends the steering while the plan and the simulator, both locals of this test, still exist.
    link().stopFlyTo();
}

// Without the link nobody watches the aircraft near its line: Fly-To stays.
TEST_F(LinkUiTest, WithTheLinkOffFlyToAPlanLineNeverMovesOn) {
    InProcessFsim sim(Model(0, false));
    Configure(sim.port(), false);
    StartAt(kLat, kLon);
    PlanLines plan(doc(), app->mapState());
    link().flyToLine(1);
    // Waiting for the autopilot proves that Fly-To has been at work with the simulator, so the
    // unchanged line below is not due to a missing connection.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sim.console().find("heading hold on") != std::string::npos; }, 10000))
        << "Fly-To steers all the same: " << sim.console();
    QTest::qWait(1500);
    EXPECT_EQ(link().pilot().order().line, 1);
    link().stopFlyTo();
}

} // namespace
} // namespace kiv::test
