#pragma once
// The simulator's values by name: queues reads and writes of the offsets in
// FsuipcOffsets.h on a SimTransport and turns raw words into degrees, feet
// and knots. Each user (the link thread, the Fly-To thread, Move To, kivtool)
// makes its own object and uses it from one thread; it connects and
// disconnects once per cycle.

#include "link/AircraftState.h"
#include "link/FsuipcOffsets.h"
#include "link/SimTransport.h"
#include "link/SimValues.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kiv {

class CFlightSimLink {
public:
    // Asks the transport once whether the simulator uses the FS6MAIN offsets;
    // the answer holds for the object's life.
    explicit CFlightSimLink(std::unique_ptr<SimTransport> transport);
    ~CFlightSimLink();
    CFlightSimLink(const CFlightSimLink&) = delete;
    CFlightSimLink& operator=(const CFlightSimLink&) = delete;

    bool Connect();
    void Disconnect();
    // Processes the queue, then decodes every raw word, requested or not. On
    // failure every value stays as it was.
    bool ProcessAndDecode();

    bool RequestLatitude();
    bool RequestLongitude();
    bool RequestAltitude();
    bool RequestHeading();
    bool RequestMagVar();
    bool RequestGroundSpeed();
    bool RequestPause();
    // False when the simulator version is below 6 (no AI traffic); otherwise
    // keeps the change bytes seen so far and queues the traffic header and
    // slots (one read from 0xF000 through the last slot).
    bool RequestTraffic();

    bool WriteLatitude(double degrees);
    bool WriteLongitude(double degrees);
    bool WritePause(bool paused);
    bool WriteApMaster();
    bool WriteApHeadingHold();
    bool WriteApHeading(double magneticDegrees);
    bool WriteApAltitudeHold();
    bool WriteApAltitude(double feet);
    // Time, then the text cut to 127 characters. Only the default layout has a
    // message window: with the FS6 offsets nothing is queued and it returns false.
    bool ShowMessage(std::string_view text, int seconds);

    bool UsesFs6Layout() const { return layout_ == &fsuipc::kFs6Layout; }
    // The own aircraft as last decoded.
    const OwnAircraftValues& own() const { return own_; }

    // Slots in use: the simulator's count, at most 96.
    int TrafficSlotCount() const;
    // Whether the slot's change byte differs from the one kept by the last RequestTraffic.
    bool TrafficSlotChanged(int slot) const;
    // The slot as last decoded; an empty slot for numbers outside 0..95.
    const TrafficSlot& Traffic(int slot) const;

    AircraftState OwnState(std::string_view callsign) const;
    // A slot as an aircraft, with the own aircraft's magnetic correction.
    AircraftState TrafficState(int slot) const;

private:
    bool Read(uint32_t offset, std::span<std::byte> raw);
    bool Write(uint32_t offset, std::span<const std::byte> data);
    void Decode();

    std::unique_ptr<SimTransport> transport_;
    const fsuipc::OffsetLayout* layout_;

    // Raw words, zero until read.
    std::array<std::byte, fsuipc::kPositionSize> latitudeRaw_{};
    std::array<std::byte, fsuipc::kPositionSize> longitudeRaw_{};
    std::array<std::byte, fsuipc::kPositionSize> altitudeRaw_{};
    std::array<std::byte, fsuipc::kHeadingSize> headingRaw_{};
    std::array<std::byte, fsuipc::kMagVarSize> magVarRaw_{};
    std::array<std::byte, fsuipc::kGroundSpeedSize> groundSpeedRaw_{};
    std::array<std::byte, fsuipc::kPauseSize> pauseRaw_{};
    std::array<std::byte, fsuipc::kTrafficTablesSize> trafficRaw_{}; // header, then the slots
    std::array<std::byte, fsuipc::kTrafficSlotCount> savedChanges_{};

    OwnAircraftValues own_;
    std::array<TrafficSlot, fsuipc::kTrafficSlotCount> traffic_;
};

} // namespace kiv
