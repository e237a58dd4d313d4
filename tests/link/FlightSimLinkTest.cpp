/*
 * Runs a link against a simulated engine and checks what gets across in both directions. Request
 * and Write calls merely queue items; nothing moves until ProcessAndDecode hands the batch to the
 * engine, after which own() and the traffic queries show the decoded values. Test and link share
 * the engine, so a test changes its model, runs one exchange and compares the two sides. The
 * memory layout is settled earlier than the connection, in the constructor.
 */
#include "link/FlightSimLink.h"

#include "EngineTransport.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::Engine;
using test::TransportTo;

// The values are uneven and partly negative so that a lost sign or fraction shows up. Paused
// starts as true because raw words start at zero, which would pass for a correct false.
fsim::FlightModelSettings Settings() {
    fsim::FlightModelSettings settings;
    settings.latitude = -33.9461;
    settings.longitude = 151.1772;
    settings.heading = 345.5;
    settings.altitude = 4500;
    settings.groundSpeed = 135;
    settings.magVar = -12.5;
    settings.trafficSlots = 5;
    settings.paused = true;
    return settings;
}

// Latitude is asked for first, which puts it at the head of the batch. The chain stops at the
// first refused request, and a failed ASSERT here leaves this helper but not the calling test.
void RequestOwn(CFlightSimLink& link) {
    ASSERT_TRUE(link.RequestLatitude() && link.RequestLongitude() && link.RequestAltitude() &&
                link.RequestHeading() && link.RequestMagVar() && link.RequestGroundSpeed() &&
                link.RequestPause());
}

// The magnetic variation is held in 16 bits for the full circle, so it may be off by one step, 360
// / 65536 or about 0.0055 degrees. Position is held far finer.
void ExpectOwn(const OwnAircraftValues& own, const OwnAircraftValues& expected) {
    EXPECT_NEAR(own.latitude, expected.latitude, 1e-9);
    EXPECT_NEAR(own.longitude, expected.longitude, 1e-9);
    EXPECT_NEAR(own.altitude, expected.altitude, 1e-6);
    EXPECT_NEAR(own.heading, expected.heading, 1e-6);
    EXPECT_NEAR(own.magVar, expected.magVar, 360.0 / 65536);
    EXPECT_NEAR(own.groundSpeed, expected.groundSpeed, 1e-3);
    EXPECT_EQ(own.paused, expected.paused);
}

TEST(CFlightSimLink, DecodesTheOwnAircraftInEitherLayout) {
    for (bool fs6 : {false, true}) {
        auto engine = std::make_shared<Engine>(Settings(), fs6);
        CFlightSimLink link(TransportTo(engine));
        EXPECT_EQ(link.UsesFs6Layout(), fs6);
        ASSERT_TRUE(link.Connect());
        RequestOwn(link);
        ASSERT_TRUE(link.ProcessAndDecode());
        ExpectOwn(link.own(), engine->model.own);
        ASSERT_EQ(engine->processed.size(), 1u);
        EXPECT_EQ(engine->processed[0].items()[0].offset, fs6 ? 0x05A8u : 0x0560u) << fs6;
    }
}

TEST(CFlightSimLink, TheLayoutIsChosenOnceWhenTheLinkIsMade) {
    auto engine = std::make_shared<Engine>(Settings(), false);
    CFlightSimLink link(TransportTo(engine));
    // Switched after the constructor but before Connect, so a link that chose its layout on
    // connecting would report true below.
    engine->fs6 = true;
    ASSERT_TRUE(link.Connect());
    EXPECT_FALSE(link.UsesFs6Layout());
    engine->running = false;
    CFlightSimLink nothingThere(TransportTo(engine));
    EXPECT_FALSE(nothingThere.UsesFs6Layout()) << "no simulator: the default layout";
    EXPECT_FALSE(nothingThere.Connect());
}

TEST(CFlightSimLink, EveryRawWordIsDecodedAndAFailedProcessChangesNothing) {
    auto engine = std::make_shared<Engine>(Settings());
    CFlightSimLink link(TransportTo(engine));
    ASSERT_TRUE(link.Connect());
    EXPECT_EQ(link.own().latitude, 0) << "raw words start at zero";

    ASSERT_TRUE(link.RequestLatitude());
    ASSERT_TRUE(link.ProcessAndDecode());
    const double latitude = link.own().latitude;
    EXPECT_NEAR(latitude, -33.9461, 1e-9);
    EXPECT_EQ(link.own().longitude, 0) << "not requested yet";

    // Both coordinates move in the model but just longitude is requested, so latitude must stay at
    // -33.9461 rather than become 10.
    engine->model.own.latitude = 10;
    engine->model.own.longitude = 20;
    ASSERT_TRUE(link.RequestLongitude());
    ASSERT_TRUE(link.ProcessAndDecode());
    EXPECT_EQ(link.own().latitude, latitude) << "an unrequested word keeps its last value";
    EXPECT_NEAR(link.own().longitude, 20, 1e-9);

    engine->model.own.longitude = 30;
    // The set holds the numbers of the Process calls that are to fail, so one past the count so
    // far picks the next exchange.
    engine->failingProcesses.insert(engine->processCalls + 1);
    RequestOwn(link);
    EXPECT_FALSE(link.ProcessAndDecode());
    EXPECT_NEAR(link.own().longitude, 20, 1e-9) << "values stay as they were";
    EXPECT_EQ(link.own().latitude, latitude);
    // No request is made before this call. If the failed batch were still queued, longitude would
    // now read 30 and not 20.
    EXPECT_TRUE(link.ProcessAndDecode()) << "the failed batch is not sent again";
    EXPECT_NEAR(link.own().longitude, 20, 1e-9);
}

TEST(CFlightSimLink, WritesReachTheSimulatorInEitherLayout) {
    for (bool fs6 : {false, true}) {
        auto engine = std::make_shared<Engine>(Settings(), fs6);
        CFlightSimLink link(TransportTo(engine));
        ASSERT_TRUE(link.Connect());
        ASSERT_TRUE(link.WriteLatitude(51.4775) && link.WriteLongitude(-0.4614) &&
                    link.WritePause(false) && link.WriteApMaster() && link.WriteApHeadingHold() &&
                    link.WriteApHeading(123.7) && link.WriteApAltitudeHold() &&
                    link.WriteApAltitude(5000.9));
        ASSERT_TRUE(link.ProcessAndDecode());
        const fsim::FlightModel& model = engine->model;
        EXPECT_NEAR(model.own.latitude, 51.4775, 1e-9) << fs6;
        EXPECT_NEAR(model.own.longitude, -0.4614, 1e-9) << fs6;
        EXPECT_FALSE(model.own.paused);
        EXPECT_TRUE(model.autopilot.master && model.autopilot.headingHold &&
                    model.autopilot.altitudeHold)
            << fs6;
        // 123.7 loses its fraction before it is encoded, and the 16-bit word then lands slightly
        // under 123, hence the tolerance of 0.01.
        EXPECT_NEAR(model.autopilot.heading, 123.0, 0.01) << "whole degrees";
        EXPECT_NEAR(model.autopilot.altitude, 5000.0, 0.001) << "whole feet";
    }
}

TEST(CFlightSimLink, MessagesInTheDefaultLayoutOnlyAndCutTo127Characters) {
    auto engine = std::make_shared<Engine>(Settings());
    CFlightSimLink link(TransportTo(engine));
    ASSERT_TRUE(link.Connect());
    ASSERT_TRUE(link.ShowMessage(std::string(200, 'm'), -5));
    ASSERT_TRUE(link.ProcessAndDecode());
    ASSERT_EQ(engine->messages.size(), 1u);
    // Of the 200 characters 127 are kept, since the terminating zero takes the last of the 128
    // bytes.
    EXPECT_EQ(engine->messages[0].text, std::string(127, 'm'));
    EXPECT_EQ(engine->messages[0].seconds, -5);
    const std::vector<BatchItem>& items = engine->processed[0].items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].offset, 0x32FAu) << "the time first";
    EXPECT_EQ(items[1].offset, 0x3380u);
    EXPECT_EQ(items[1].size, 128u) << "127 characters and the zero";

    auto fs6 = std::make_shared<Engine>(Settings(), true);
    CFlightSimLink old(TransportTo(fs6));
    ASSERT_TRUE(old.Connect());
    EXPECT_FALSE(old.ShowMessage("hello", -5));
    // An exchange with an empty batch still succeeds and is recorded, which lets the test look at
    // what was queued.
    ASSERT_TRUE(old.ProcessAndDecode());
    EXPECT_TRUE(fs6->processed[0].empty()) << "nothing queued with the FS6 offsets";
}

TEST(CFlightSimLink, TrafficNeedsVersion6AndReportsSlotsWhoseChangeByteMoved) {
    for (uint16_t version : {uint16_t{1}, uint16_t{5}}) {
        auto old = std::make_shared<Engine>(Settings(), false, version);
        CFlightSimLink link(TransportTo(old));
        ASSERT_TRUE(link.Connect());
        EXPECT_FALSE(link.RequestTraffic()) << version;
        ASSERT_TRUE(link.ProcessAndDecode());
        EXPECT_TRUE(old->processed[0].empty());
    }

    fsim::FlightModelSettings settings = Settings();
    settings.paused = false;
    auto engine = std::make_shared<Engine>(settings, false, 6);
    CFlightSimLink link(TransportTo(engine));
    EXPECT_FALSE(link.RequestTraffic()) << "not connected: no version";
    ASSERT_TRUE(link.Connect());
    // TrafficState fills magVar from the own aircraft's variation, so that has to be requested as
    // well; otherwise it would be decoded from a zero word.
    ASSERT_TRUE(link.RequestMagVar() && link.RequestTraffic());
    ASSERT_TRUE(link.ProcessAndDecode());
    ASSERT_EQ(link.TrafficSlotCount(), 5);
    for (int slot = 0; slot < 5; ++slot) {
        // Nothing was read before, so the first read counts as a change for each of the five
        // slots.
        EXPECT_TRUE(link.TrafficSlotChanged(slot)) << slot;
        const fsim::TrafficAircraft& expected = engine->model.traffic()[static_cast<size_t>(slot)];
        const AircraftState state = link.TrafficState(slot);
        EXPECT_NEAR(state.latitude, expected.latitude, 1e-5) << slot;
        EXPECT_NEAR(state.longitude, expected.longitude, 1e-4) << slot;
        EXPECT_NEAR(state.altitude, expected.altitude, 1e-3) << slot;
        EXPECT_NEAR(state.heading, expected.heading, 360.0 / 65536) << slot;
        EXPECT_EQ(state.groundSpeed, expected.knots) << slot;
        EXPECT_EQ(state.callsign, expected.callsign) << slot;
        EXPECT_NEAR(state.magVar, -12.5, 360.0 / 65536) << "the own aircraft's correction";
    }
    EXPECT_FALSE(link.TrafficSlotChanged(5)) << "beyond the slots in use nothing changes";
    EXPECT_FALSE(link.TrafficSlotChanged(-1));
    EXPECT_FALSE(link.TrafficSlotChanged(96));

    // A slot counts as changed when its change byte differs from the one in the previous read. The
    // model has not advanced, so both reads bring the same bytes.
    ASSERT_TRUE(link.RequestTraffic());
    ASSERT_TRUE(link.ProcessAndDecode());
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_FALSE(link.TrafficSlotChanged(slot)) << "no refresh in between: " << slot;

    engine->model.Advance(1.0);
    ASSERT_TRUE(link.RequestTraffic());
    ASSERT_TRUE(link.ProcessAndDecode());
    for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(link.TrafficSlotChanged(slot)) << slot;
}

TEST(CFlightSimLink, AFullBatchRefusesMore) {
    auto engine = std::make_shared<Engine>(Settings());
    CFlightSimLink link(TransportTo(engine));
    ASSERT_TRUE(link.Connect());
    // Each traffic request reads 0xF000 to the last slot, 3968 bytes: eight fit in 0x7F00.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(link.RequestTraffic()) << i;
    // Eight requests take 8 * 3968 = 31744 of the 32512 bytes in 0x7F00; a ninth would make 35712.
    // The refusal does not spoil the batch, which still goes through.
    EXPECT_FALSE(link.RequestTraffic());
    ASSERT_TRUE(link.ProcessAndDecode());
    EXPECT_TRUE(link.RequestTraffic()) << "the next batch starts empty";
}

} // namespace
} // namespace kiv
