#pragma once
// The link's simulator values from FlightGear: each batch of offset reads
// and writes is answered from the property tree over the property server,
// as if FlightGear kept the offsets itself. Before a batch the own
// aircraft, its autopilot and (when the batch reads them) the AI and
// multiplayer aircraft are fetched and put at their offsets; afterwards
// whatever the batch wrote is set in the tree: the position (Move To), the
// pause, the autopilot's heading and altitude holds with their values, the
// message text.

#include "link/SimBatch.h"
#include "link/SimEndpoint.h"
#include "link/SimTransport.h"
#include "link/flightgear/PropertyConnection.h"
#include "link/sim/FlightModel.h"
#include "link/sim/OffsetSpace.h"

#include <vector>

namespace kiv {

class FlightGearTransport final : public SimTransport {
public:
    explicit FlightGearTransport(SimEndpoint endpoint, PropertyTimings timings = {});

    bool FindFs6Window() override { return false; }
    bool Open() override;
    uint16_t SimVersion() const override;
    bool QueueRead(uint32_t offset, std::span<std::byte> destination) override;
    bool QueueWrite(uint32_t offset, std::span<const std::byte> data) override;
    bool Process() override;
    void Close() override;

private:
    bool Fetch(bool withTraffic);
    std::vector<TrafficSlot> FetchTraffic(const std::vector<std::optional<std::string>>& valid,
                                          bool& ok);
    void SetChanges(const fsim::BatchEffects& effects);

    SimEndpoint endpoint_;
    PropertyConnection properties_;
    SimBatch batch_;
    std::vector<std::span<std::byte>> destinations_;
    fsim::FlightModel model_;
    fsim::OffsetSpace offsets_;
    fsim::Autopilot fetchedAutopilot_;
    bool masterOn_ = false;        // FlightGear has no master switch: ours
    bool trueHeadingMode_ = false; // the heading lock in use holds a true heading
    int probes_[2] = {8, 8};       // AI, multiplayer nodes asked for
};

} // namespace kiv
