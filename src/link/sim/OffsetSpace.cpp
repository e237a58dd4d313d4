/*
 * Keeps the simulator's offsets as one block of bytes and translates between it and the flight
 * model. Publish encodes the model's current values into the block; Serve then runs a batch's
 * reads and writes on the raw bytes, and Absorb decodes values touched by a write back into the
 * model. Publish must run before each Serve, or reads return old values and a partial write is
 * completed with old bytes.
 */
#include "link/sim/OffsetSpace.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace kiv::fsim {

namespace {

using namespace fsuipc;

// Both ranges leave out their end: 4 bytes written at 100 cover 100 to 103 and miss a value at
// 104, while 5 bytes hit it.
bool Overlaps(uint32_t offset, uint32_t size, uint32_t valueAt, uint32_t valueSize) {
    return offset < valueAt + valueSize && valueAt < offset + size;
}

} // namespace

// The block starts out zeroed and keeps its size from here on.
OffsetSpace::OffsetSpace(bool fs6Layout, uint16_t simVersion)
    : layout_(fs6Layout ? &kFs6Layout : &kDefaultLayout), simVersion_(simVersion),
      memory_(kOffsetSpaceSize) {}

namespace {

// The type of `value` decides how many bytes are written. memcpy is used because an offset need
// not be aligned for T. There is no bounds check: `at` plus the size must lie within the block.
template <typename T> void Put(std::vector<std::byte>& memory, uint32_t at, T value) {
    std::memcpy(memory.data() + at, &value, sizeof(T));
}

// Fraction first, whole part 4 bytes on; Absorb reads the halves back in the same order.
void PutFixed(std::vector<std::byte>& memory, uint32_t at, Fixed64 value) {
    Put(memory, at, value.fraction);
    Put(memory, at + 4, value.whole);
}

} // namespace

// The autopilot and message offsets are not written here, so they keep the bytes clients last put
// there.
void OffsetSpace::Publish(const FlightModel& model) {
    Put(memory_, kServerVersionOffset, kFsimServerVersion);
    // Mark in the high word, version in the low one; the cast comes first so that the shift is
    // done in 32 bits unsigned.
    Put(memory_, kSimVersionOffset, static_cast<uint32_t>(kSimVersionMark) << 16 | simVersion_);

    const OwnAircraftValues& own = model.own;
    PutFixed(memory_, layout_->latitude, EncodeLatitude(own.latitude));
    PutFixed(memory_, layout_->longitude, EncodeLongitude(own.longitude));
    PutFixed(memory_, layout_->altitude, EncodeAltitudeFeet(own.altitude));
    Put(memory_, layout_->heading, EncodeHeading(own.heading));
    Put(memory_, kMagVarOffset, EncodeMagVar(own.magVar));
    Put(memory_, kGroundSpeedOffset, EncodeGroundSpeedKnots(own.groundSpeed));
    // The type is spelled out because 1 : 0 is an int, which would write 4 bytes and run over the
    // two after the pause word.
    Put<uint16_t>(memory_, kPauseOffset, own.paused ? 1 : 0);

    const std::vector<TrafficAircraft>& traffic = model.traffic();
    // Cleared first so that slots no longer in use leave nothing behind and a short callsign is
    // followed by zeros.
    std::fill_n(memory_.begin() + kTrafficHeaderOffset, kTrafficHeaderSize, std::byte{0});
    std::fill_n(memory_.begin() + kTrafficSlotsOffset, kTrafficSlotsSize, std::byte{0});
    Put(memory_, kTrafficHeaderOffset + kTrafficCountAt, static_cast<uint16_t>(traffic.size()));
    for (size_t i = 0; i < traffic.size() && i < kTrafficSlotCount; ++i) {
        const TrafficAircraft& aircraft = traffic[i];
        const auto slot = static_cast<uint32_t>(kTrafficSlotsOffset + i * kTrafficSlotSize);
        Put(memory_, static_cast<uint32_t>(kTrafficHeaderOffset + kTrafficChangesAt + i),
            aircraft.changeByte);
        Put(memory_, slot + kSlotIdAt, aircraft.id);
        Put(memory_, slot + kSlotLatitudeAt, EncodeSlotFloat(aircraft.latitude));
        Put(memory_, slot + kSlotLongitudeAt, EncodeSlotFloat(aircraft.longitude));
        Put(memory_, slot + kSlotAltitudeAt, EncodeSlotFloat(aircraft.altitude));
        Put(memory_, slot + kSlotHeadingAt, EncodeSlotHeading(aircraft.heading));
        Put(memory_, slot + kSlotKnotsAt, EncodeSlotKnots(aircraft.knots));
        // A longer callsign is cut to the field, and one that fills it has no terminating zero.
        const size_t length = std::min<size_t>(aircraft.callsign.size(), kSlotCallsignSize);
        std::memcpy(memory_.data() + slot + kSlotCallsignAt, aircraft.callsign.data(), length);
    }
}

std::vector<std::byte> OffsetSpace::Serve(const SimBatch& batch, FlightModel& model,
                                          BatchEffects& effects) {
    std::vector<std::byte> reads;
    reads.reserve(batch.readBytes());
    // Order matters: a read placed after a write in the same batch returns the written bytes.
    for (const BatchItem& item : batch.items()) {
        const auto first = memory_.begin() + item.offset;
        if (item.op == BatchOp::Write) {
            std::copy(item.data.begin(), item.data.end(), first);
            // Called per write, so a value sent in two halves is decoded after each; the model
            // holds a mixture until the second half is in.
            Absorb(item.offset, item.size, model, effects);
        } else {
            reads.insert(reads.end(), first, first + item.size);
        }
    }
    return reads;
}

void OffsetSpace::Absorb(uint32_t offset, uint32_t size, FlightModel& model,
                         BatchEffects& effects) {
    // Decoding goes from the block, not from the item's data, because a write may cover just part
    // of a value or several values at once. The reads are dereferenced unchecked, which relies on
    // the layout's offsets lying within the block.
    const ByteReader memory(memory_);
    const auto fixed = [&memory](uint32_t at) {
        return Fixed64{*memory.u32(at), *memory.u32(at + 4)};
    };
    const auto touched = [offset, size](uint32_t at, uint32_t width) {
        return Overlaps(offset, size, at, width);
    };

    // One touched byte is enough to decode the whole value; the untouched bytes are those already
    // in the block. The position counts as written even when it comes out the same.
    if (touched(layout_->latitude, kPositionSize)) {
        model.own.latitude = DecodeLatitude(fixed(layout_->latitude));
        effects.positionWritten = true;
    }
    if (touched(layout_->longitude, kPositionSize)) {
        model.own.longitude = DecodeLongitude(fixed(layout_->longitude));
        effects.positionWritten = true;
    }
    if (touched(kPauseOffset, kPauseSize)) {
        const bool paused = *memory.u16(kPauseOffset) != 0;
        // Compared before the model is updated, and or-ed so that a later write in the batch
        // cannot take back an earlier change.
        effects.pauseChanged = effects.pauseChanged || paused != model.own.paused;
        model.own.paused = paused;
    }

    Autopilot& ap = model.autopilot;
    // Kept for the comparison below, so writing the same settings again is not reported as a
    // change.
    const Autopilot before = ap;
    if (touched(layout_->apMaster, kSwitchSize)) ap.master = *memory.u32(layout_->apMaster) != 0;
    if (touched(layout_->apHeadingHold, kSwitchSize))
        ap.headingHold = *memory.u32(layout_->apHeadingHold) != 0;
    if (touched(layout_->apAltitudeHold, kSwitchSize))
        ap.altitudeHold = *memory.u32(layout_->apAltitudeHold) != 0;
    if (touched(layout_->apHeading, kApHeadingSize))
        ap.heading = DecodeApHeading(*memory.u16(layout_->apHeading));
    if (touched(layout_->apAltitude, kApAltitudeSize))
        ap.altitude = DecodeApAltitudeFeet(*memory.u32(layout_->apAltitude));
    effects.autopilotChanged = effects.autopilotChanged || before.master != ap.master ||
                               before.headingHold != ap.headingHold ||
                               before.altitudeHold != ap.altitudeHold ||
                               before.heading != ap.heading || before.altitude != ap.altitude;

    // FS6-style simulators have no message window.
    if (layout_ == &kDefaultLayout && touched(kMessageTextOffset, kMessageTextSize))
        effects.message = ShownMessage{memory.text(kMessageTextOffset, kMessageTextMax),
                                       *memory.i16(kMessageTimeOffset)};
}

} // namespace kiv::fsim
