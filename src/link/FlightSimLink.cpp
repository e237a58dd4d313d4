/*
 * Queues reads and writes of simulator offsets on a transport and decodes the answers into plain
 * units. A cycle runs Connect, the Request and Write calls, ProcessAndDecode, Disconnect; the
 * getters then work from members and need no connection. Requests hand over the object's own raw
 * arrays, and Decode reads those same arrays, so a value that was not requested is decoded again
 * from its former bytes.
 */
#include "link/FlightSimLink.h"

#include "platform/ByteReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kiv {

namespace {

// The type of the argument decides how many bytes go to the simulator, so callers must pass
// exactly the width of the field.
template <typename T> std::array<std::byte, sizeof(T)> Bytes(T value) {
    std::array<std::byte, sizeof(T)> out;
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

// Being no template, this overload wins for a Fixed64. It copies the halves one by one, so the
// order sent does not depend on how the struct is laid out.
std::array<std::byte, fsuipc::kPositionSize> Bytes(fsuipc::Fixed64 value) {
    std::array<std::byte, fsuipc::kPositionSize> out;
    std::memcpy(out.data(), &value.fraction, 4); // the fraction first
    std::memcpy(out.data() + 4, &value.whole, 4);
    return out;
}

// Both halves are dereferenced without a test, so raw must hold at least 8 bytes.
fsuipc::Fixed64 Fixed(const ByteReader& raw) {
    return {*raw.u32(0), *raw.u32(4)};
}

// A simulator's float that is not a number must not travel on as a position.
double Finite(float value) {
    return std::isfinite(value) ? value : 0.0;
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < static_cast<int>(fsuipc::kTrafficSlotCount);
}

constexpr uint32_t kSwitchOn = 1;

} // namespace

// transport_ is declared before layout_ and so is initialised first. The layout has to be asked
// through the member, as the parameter is already moved from. The transport must not be null.
CFlightSimLink::CFlightSimLink(std::unique_ptr<SimTransport> transport)
    : transport_(std::move(transport)),
      layout_(transport_->FindFs6Window() ? &fsuipc::kFs6Layout : &fsuipc::kDefaultLayout) {}

CFlightSimLink::~CFlightSimLink() {
    // Close is called here even after an explicit Disconnect, so a transport has to accept being
    // closed twice.
    Disconnect();
}

bool CFlightSimLink::Connect() {
    return transport_->Open();
}

void CFlightSimLink::Disconnect() {
    transport_->Close();
}

bool CFlightSimLink::ProcessAndDecode() {
    // Leaving before Decode is what keeps the earlier own and traffic values intact on failure.
    if (!transport_->Process()) return false;
    Decode();
    return true;
}

bool CFlightSimLink::Read(uint32_t offset, std::span<std::byte> raw) {
    return transport_->QueueRead(offset, raw);
}

bool CFlightSimLink::Write(uint32_t offset, std::span<const std::byte> data) {
    return transport_->QueueWrite(offset, data);
}

bool CFlightSimLink::RequestLatitude() {
    // The array's size sets how many bytes are asked for. It is a member, so it is still there
    // when the queue is processed and Decode reads it.
    return Read(layout_->latitude, latitudeRaw_);
}
bool CFlightSimLink::RequestLongitude() {
    return Read(layout_->longitude, longitudeRaw_);
}
bool CFlightSimLink::RequestAltitude() {
    return Read(layout_->altitude, altitudeRaw_);
}
bool CFlightSimLink::RequestHeading() {
    return Read(layout_->heading, headingRaw_);
}
bool CFlightSimLink::RequestMagVar() {
    return Read(fsuipc::kMagVarOffset, magVarRaw_);
}
bool CFlightSimLink::RequestGroundSpeed() {
    return Read(fsuipc::kGroundSpeedOffset, groundSpeedRaw_);
}
bool CFlightSimLink::RequestPause() {
    return Read(fsuipc::kPauseOffset, pauseRaw_);
}

bool CFlightSimLink::RequestTraffic() {
    if (transport_->SimVersion() < fsuipc::kFirstTrafficSimVersion) return false;
    // Saved before the new read can overwrite them. A second request without processing in between
    // copies the same bytes again, and TrafficSlotChanged then reports no change. At the first
    // request the saved bytes are all zero, so afterwards a slot with a nonzero change byte counts
    // as changed.
    std::copy_n(trafficRaw_.begin() + fsuipc::kTrafficChangesAt, savedChanges_.size(),
                savedChanges_.begin());
    return Read(fsuipc::kTrafficHeaderOffset, trafficRaw_);
}

bool CFlightSimLink::WriteLatitude(double degrees) {
    return Write(layout_->latitude, Bytes(fsuipc::EncodeLatitude(degrees)));
}

bool CFlightSimLink::WriteLongitude(double degrees) {
    return Write(layout_->longitude, Bytes(fsuipc::EncodeLongitude(degrees)));
}

bool CFlightSimLink::WritePause(bool paused) {
    // The type is spelt out because the conditional yields an int, which would write four bytes
    // where Decode reads a 16-bit word.
    return Write(fsuipc::kPauseOffset, Bytes<uint16_t>(paused ? 1 : 0));
}

bool CFlightSimLink::WriteApMaster() {
    return Write(layout_->apMaster, Bytes(kSwitchOn));
}

bool CFlightSimLink::WriteApHeadingHold() {
    return Write(layout_->apHeadingHold, Bytes(kSwitchOn));
}

bool CFlightSimLink::WriteApHeading(double magneticDegrees) {
    return Write(layout_->apHeading, Bytes(fsuipc::EncodeApHeading(magneticDegrees)));
}

bool CFlightSimLink::WriteApAltitudeHold() {
    return Write(layout_->apAltitudeHold, Bytes(kSwitchOn));
}

bool CFlightSimLink::WriteApAltitude(double feet) {
    return Write(layout_->apAltitude, Bytes(fsuipc::EncodeApAltitudeFeet(feet)));
}

bool CFlightSimLink::ShowMessage(std::string_view text, int seconds) {
    if (UsesFs6Layout()) return false;
    text = text.substr(0, fsuipc::kMessageTextMax);
    std::array<std::byte, fsuipc::kMessageTextSize> message{};
    std::memcpy(message.data(), text.data(), text.size());
    // Clamped so that the cast keeps the sign: 40000 seconds becomes 32767 and not a negative
    // time.
    const auto time = static_cast<int16_t>(std::clamp(seconds, -32768, 32767));
    // The time goes first, and if it cannot be queued the text is not tried. The extra byte is the
    // terminator from the zeroed buffer: five characters are sent as six bytes.
    return Write(fsuipc::kMessageTimeOffset, Bytes(time)) &&
           Write(fsuipc::kMessageTextOffset, std::span(message.data(), text.size() + 1));
}

void CFlightSimLink::Decode() {
    // The raw arrays have fixed sizes that cover each word read here, so the results are
    // dereferenced unchecked. Changing a size constant or a slot offset means checking these reads
    // again.
    own_.latitude = fsuipc::DecodeLatitude(Fixed(ByteReader(latitudeRaw_)));
    own_.longitude = fsuipc::DecodeLongitude(Fixed(ByteReader(longitudeRaw_)));
    own_.altitude = fsuipc::DecodeAltitudeFeet(Fixed(ByteReader(altitudeRaw_)));
    own_.heading = fsuipc::DecodeHeading(*ByteReader(headingRaw_).u32(0));
    own_.magVar = fsuipc::DecodeMagVar(*ByteReader(magVarRaw_).u16(0));
    own_.groundSpeed = fsuipc::DecodeGroundSpeedKnots(*ByteReader(groundSpeedRaw_).u32(0));
    own_.paused = *ByteReader(pauseRaw_).u16(0) != 0;

    // trafficRaw_ begins at the header's offset, so the slots are found by the difference between
    // the two offsets.
    const ByteReader slots = *ByteReader(trafficRaw_)
                                  .sub(fsuipc::kTrafficSlotsOffset - fsuipc::kTrafficHeaderOffset,
                                       fsuipc::kTrafficSlotsSize);
    // Decodes the whole table, whatever count the simulator gives; TrafficSlotCount tells callers
    // how many slots are in use.
    for (size_t i = 0; i < traffic_.size(); ++i) {
        const ByteReader raw = *slots.sub(i * fsuipc::kTrafficSlotSize, fsuipc::kTrafficSlotSize);
        TrafficSlot& slot = traffic_[i];
        slot.id = *raw.i32(fsuipc::kSlotIdAt);
        slot.latitude = Finite(*raw.f32(fsuipc::kSlotLatitudeAt));
        slot.longitude = Finite(*raw.f32(fsuipc::kSlotLongitudeAt));
        slot.altitude = Finite(*raw.f32(fsuipc::kSlotAltitudeAt));
        slot.heading = fsuipc::DecodeSlotHeading(*raw.u16(fsuipc::kSlotHeadingAt));
        slot.knots = *raw.u16(fsuipc::kSlotKnotsAt);
        slot.callsign = raw.text(fsuipc::kSlotCallsignAt, fsuipc::kSlotCallsignSize);
    }
}

int CFlightSimLink::TrafficSlotCount() const {
    const uint16_t count = *ByteReader(trafficRaw_).u16(fsuipc::kTrafficCountAt);
    // The count is the simulator's own word; a value of 200 comes back as 96, so a loop up to it
    // stays inside the table.
    return std::min<int>(count, static_cast<int>(fsuipc::kTrafficSlotCount));
}

bool CFlightSimLink::TrafficSlotChanged(int slot) const {
    if (!ValidSlot(slot)) return false;
    const auto i = static_cast<size_t>(slot);
    // Compares the raw header with the saved copy, so the answer means something only between a
    // successful ProcessAndDecode and the next RequestTraffic.
    return trafficRaw_[fsuipc::kTrafficChangesAt + i] != savedChanges_[i];
}

const TrafficSlot& CFlightSimLink::Traffic(int slot) const {
    // Static, so the reference returned for a bad slot number outlives the call. A reference to a
    // real slot shows new values after the next Decode.
    static const TrafficSlot kEmpty;
    return ValidSlot(slot) ? traffic_[static_cast<size_t>(slot)] : kEmpty;
}

AircraftState CFlightSimLink::OwnState(std::string_view callsign) const {
    // Filled by position: the order must match the members of AircraftState. They are all doubles,
    // so a swapped pair would still compile.
    AircraftState state{own_.latitude,
                        own_.longitude,
                        own_.heading,
                        own_.altitude,
                        own_.groundSpeed,
                        own_.magVar,
                        {}};
    SetCallsign(state, callsign);
    return state;
}

AircraftState CFlightSimLink::TrafficState(int slot) const {
    const TrafficSlot& traffic = Traffic(slot);
    AircraftState state{traffic.latitude,
                        traffic.longitude,
                        traffic.heading,
                        traffic.altitude,
                        traffic.knots,
                        own_.magVar,
                        {}};
    SetCallsign(state, traffic.callsign);
    return state;
}

} // namespace kiv
