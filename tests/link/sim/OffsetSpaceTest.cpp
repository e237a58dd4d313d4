/*
 * Checks the block of memory through which clients see the flight model, in its default and its
 * Fs6 layout. Publish() copies the model into the space, and Serve() applies a batch of reads and
 * writes to the space, passes on what the model accepts and reports the outcome in BatchEffects.
 * The tests read the bytes back with the client-side decoders, so both directions of the encoding
 * have to agree. Most of them publish first, since a partial write builds on the bytes already
 * there.
 */
#include "link/sim/OffsetSpace.h"

#include "platform/ByteReader.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace kiv::fsim {
namespace {

using namespace fsuipc;

// Paused, so the pause word has a non-zero value to find. The longitude is negative and the
// latitude positive, which covers both signs of the fixed-point form.
FlightModelSettings Settings() {
    FlightModelSettings settings;
    settings.latitude = 51.4775;
    settings.longitude = -0.4614;
    settings.heading = 270;
    settings.altitude = 83;
    settings.groundSpeed = 0;
    settings.magVar = 1.5;
    settings.trafficSlots = 2;
    settings.paused = true;
    return settings;
}

// The fraction lies in the low four bytes and the whole part in the four above it. Both reads are
// dereferenced unchecked, so the offset must leave eight bytes inside the space.
Fixed64 FixedAt(const ByteReader& memory, uint32_t at) {
    return {*memory.u32(at), *memory.u32(at + 4)};
}

// Copies the value's bytes in the machine's own order, which is little-endian on the machines this
// is meant for. T has to be trivially copyable.
template <typename T> std::vector<std::byte> Le(T value) {
    std::vector<std::byte> out(sizeof(T));
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

TEST(OffsetSpace, PublishesEveryValueAtItsOffsetsInEitherLayout) {
    for (bool fs6 : {false, true}) {
        const FlightModel model(Settings());
        OffsetSpace space(fs6, 7);
        // Until this call the space holds nothing of the model; the checks below read what it
        // wrote.
        space.Publish(model);
        const ByteReader memory(space.bytes());
        const OffsetLayout& layout = fs6 ? kFs6Layout : kDefaultLayout;
        const OffsetLayout& other = fs6 ? kDefaultLayout : kFs6Layout;
        EXPECT_NEAR(DecodeLatitude(FixedAt(memory, layout.latitude)), 51.4775, 1e-9) << fs6;
        EXPECT_NEAR(DecodeLongitude(FixedAt(memory, layout.longitude)), -0.4614, 1e-9) << fs6;
        EXPECT_NEAR(DecodeAltitudeFeet(FixedAt(memory, layout.altitude)), 83, 1e-6);
        EXPECT_NEAR(DecodeHeading(*memory.u32(layout.heading)), 270, 1e-6);
        // A client looking in the wrong layout must find zeros, not a second copy of the position.
        EXPECT_EQ(*memory.u64(other.latitude), 0u) << "nothing at the other layout's offsets";
        EXPECT_NEAR(DecodeMagVar(*memory.u16(kMagVarOffset)), 1.5, 0.01);
        EXPECT_EQ(*memory.u16(kPauseOffset), 1);
        EXPECT_TRUE(AcceptServerVersions(*memory.u32(kServerVersionOffset),
                                         *memory.u32(kSimVersionOffset)));
        // The 7 given to the constructor comes back in the low half of the simulator version word.
        EXPECT_EQ(*memory.u32(kSimVersionOffset) & 0xFFFF, 7u);

        EXPECT_EQ(*memory.u16(kTrafficHeaderOffset + kTrafficCountAt), 2);
        // The change table has one byte for each slot. Index 1 is the second aircraft at its first
        // reading, 1; index 2 lies past the two slots in use and stays 0.
        EXPECT_EQ(*memory.u8(kTrafficHeaderOffset + kTrafficChangesAt + 1), 1);
        EXPECT_EQ(*memory.u8(kTrafficHeaderOffset + kTrafficChangesAt + 2), 0) << "unused slot";
        const uint32_t slot1 = kTrafficSlotsOffset + kTrafficSlotSize;
        const TrafficAircraft& second = model.traffic()[1];
        EXPECT_EQ(*memory.i32(slot1 + kSlotIdAt), second.id);
        // The slot stores a float, so the model's double is narrowed in the same way before
        // comparing.
        EXPECT_FLOAT_EQ(*memory.f32(slot1 + kSlotLatitudeAt), static_cast<float>(second.latitude));
        EXPECT_EQ(*memory.u16(slot1 + kSlotKnotsAt), second.knots);
        EXPECT_EQ(memory.text(slot1 + kSlotCallsignAt, kSlotCallsignSize), second.callsign);
    }
}

// Traffic from a simulator that says anything (FlightGear's tree): values
// beyond their fields saturate instead of wrapping or overflowing.
TEST(OffsetSpace, TrafficValuesBeyondTheirFieldsSaturate) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr float largest = std::numeric_limits<float>::max();
    struct Case {
        double knots, altitude, latitude;
        uint16_t slotKnots;
        float slotAltitude, slotLatitude;
    };
    // Converting a double that does not fit to an integer is undefined in C++, so the limits have
    // to be applied first: 80140 knots gives 65535 and -3 gives 0. An altitude of 1e300 stops at
    // the largest float, a NaN becomes 0 in each of the three fields, and 140.9 drops its fraction
    // to give 140.
    for (const Case& c :
         {Case{80140, 1e300, 45.25, 65535, largest, 45.25f}, Case{-3, -1e300, nan, 0, -largest, 0},
          Case{nan, nan, -89.5, 0, 0, -89.5f}, Case{140.9, 3500, 0, 140, 3500, 0}}) {
        FlightModel model(Settings());
        TrafficSlot slot;
        slot.knots = c.knots;
        slot.altitude = c.altitude;
        slot.latitude = c.latitude;
        // Replaces the two circling aircraft of the settings, so the values under test are in the
        // first slot.
        model.SetTraffic({slot});
        OffsetSpace space(false, 7);
        space.Publish(model);
        const ByteReader memory(space.bytes());
        SCOPED_TRACE(c.knots);
        EXPECT_EQ(*memory.u16(kTrafficSlotsOffset + kSlotKnotsAt), c.slotKnots);
        // Exact comparison works because 3500, 45.25 and 89.5 have exact float forms.
        EXPECT_EQ(*memory.f32(kTrafficSlotsOffset + kSlotAltitudeAt), c.slotAltitude);
        EXPECT_EQ(*memory.f32(kTrafficSlotsOffset + kSlotLatitudeAt), c.slotLatitude);
    }
}

TEST(OffsetSpace, WritesLandInOrderAndReachTheModel) {
    FlightModel model(Settings());
    OffsetSpace space(false, 7);
    space.Publish(model);
    // Kept from before the batch, because the expected latitude below is put together from this
    // fraction and the new whole word.
    const Fixed64 before = FixedAt(ByteReader(space.bytes()), kDefaultLayout.latitude);

    SimBatch batch;
    // Only the whole word of the latitude: the fraction already there stays.
    ASSERT_TRUE(batch.AddWrite(kDefaultLayout.latitude + 4, Le<int32_t>(-5000875)));
    ASSERT_TRUE(batch.AddRead(kDefaultLayout.latitude + 4, 4));
    ASSERT_TRUE(batch.AddWrite(kPauseOffset, Le<uint16_t>(0)));
    ASSERT_TRUE(batch.AddWrite(kDefaultLayout.heading, Le<uint32_t>(0)));
    BatchEffects effects;
    const std::vector<std::byte> reads = space.Serve(batch, model, effects);
    // The result holds only the data of reads, so the single read starts at index 0 although a
    // write came first in the batch.
    EXPECT_EQ(*ByteReader(reads).i32(0), -5000875) << "a read sees the write before it";
    // A write that cleared or rounded the four bytes it did not address would miss this value.
    EXPECT_DOUBLE_EQ(model.own.latitude,
                     DecodeLatitude({before.fraction, static_cast<uint32_t>(-5000875)}));
    EXPECT_LT(model.own.latitude, -45);
    EXPECT_TRUE(effects.positionWritten);
    EXPECT_FALSE(model.own.paused);
    EXPECT_TRUE(effects.pauseChanged);
    // The write to the heading is accepted as part of the batch but has no effect on the model.
    EXPECT_EQ(model.own.heading, 270) << "the heading belongs to the model";
    // Publishing again must show the model's 270, whatever the client's zero left in the space.
    space.Publish(model);
    EXPECT_NEAR(DecodeHeading(*ByteReader(space.bytes()).u32(kDefaultLayout.heading)), 270, 1e-6);

    BatchEffects again;
    SimBatch samePause;
    // The pause word is already 0 after the first batch. Writing the same value again is no
    // change, so a client that repeats it causes no second report.
    ASSERT_TRUE(samePause.AddWrite(kPauseOffset, Le<uint16_t>(0)));
    space.Serve(samePause, model, again);
    EXPECT_FALSE(again.pauseChanged);
}

TEST(OffsetSpace, MessagesTimeThenTextAtMost127Characters) {
    FlightModel model(Settings());
    OffsetSpace space(false, 7);
    space.Publish(model);
    SimBatch batch;
    // The time goes in ahead of the text, and both come out together in one message effect.
    ASSERT_TRUE(batch.AddWrite(kMessageTimeOffset, Le<int16_t>(-5)));
    const std::vector<std::byte> text(kMessageTextSize, std::byte{'x'}); // no zero at all
    ASSERT_TRUE(batch.AddWrite(kMessageTextOffset, text));
    BatchEffects effects;
    space.Serve(batch, model, effects);
    ASSERT_TRUE(effects.message);
    // The full field is x's with no terminator, so the length must come from the limit and not
    // from a search for a zero.
    EXPECT_EQ(effects.message->text, std::string(127, 'x'));
    EXPECT_EQ(effects.message->seconds, -5);

    OffsetSpace fs6(true, 7);
    BatchEffects none;
    // The very same batch gives no message in the Fs6 layout.
    fs6.Serve(batch, model, none);
    EXPECT_FALSE(none.message);
}

TEST(OffsetSpace, AutopilotWritesInTheFs6Layout) {
    FlightModel model(Settings());
    OffsetSpace space(true, 7);
    space.Publish(model);
    SimBatch batch;
    ASSERT_TRUE(batch.AddWrite(kFs6Layout.apMaster, Le<uint32_t>(1)));
    ASSERT_TRUE(batch.AddWrite(kFs6Layout.apAltitudeHold, Le<uint32_t>(1)));
    ASSERT_TRUE(batch.AddWrite(kFs6Layout.apAltitude, Le<uint32_t>(EncodeApAltitudeFeet(8000))));
    // Written into a space that uses the other layout: the three writes above reach the autopilot,
    // and this one must not switch the heading hold on.
    ASSERT_TRUE(batch.AddWrite(kDefaultLayout.apHeadingHold, Le<uint32_t>(1)));
    BatchEffects effects;
    space.Serve(batch, model, effects);
    EXPECT_TRUE(effects.autopilotChanged);
    EXPECT_TRUE(model.autopilot.master);
    EXPECT_TRUE(model.autopilot.altitudeHold);
    // The altitude passes through its encoded integer form, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(model.autopilot.altitude, 8000, 0.001);
    EXPECT_FALSE(model.autopilot.headingHold) << "the default offset means nothing here";
}

} // namespace
} // namespace kiv::fsim
