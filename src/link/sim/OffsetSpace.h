#pragma once
// kiv-fsim's 64 KiB of offsets. Before each batch the model's values are
// written into it in the encodings of FsuipcOffsets.h; the batch's writes and
// reads then run against the bytes in order, and every value a write touched
// is decoded back into the model (the autopilot, pause, position, message).
// Writes to values the model owns alone (heading, altitude, ...) last only
// until the next batch; other offsets keep what was written.

#include "link/FsuipcOffsets.h"
#include "link/SimBatch.h"
#include "link/sim/FlightModel.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiv::fsim {

// What the substitute says of itself in the version words.
inline constexpr uint32_t kFsimServerVersion = 0x36000000;
inline constexpr uint16_t kFsimDefaultSimVersion = 7; // FS2004

struct ShownMessage {
    std::string text;
    int seconds;
};

// What a batch changed, for the console.
struct BatchEffects {
    bool positionWritten = false;
    bool pauseChanged = false;
    bool autopilotChanged = false;
    std::optional<ShownMessage> message;
};

class OffsetSpace {
public:
    OffsetSpace(bool fs6Layout, uint16_t simVersion);

    // Writes every value of the model at its offsets.
    void Publish(const FlightModel& model);
    // Runs the batch (already checked by SimBatch's rules) and returns the
    // bytes of its reads in order; written values go into the model.
    std::vector<std::byte> Serve(const SimBatch& batch, FlightModel& model, BatchEffects& effects);

    std::span<const std::byte> bytes() const { return memory_; }
    const fsuipc::OffsetLayout& layout() const { return *layout_; }

private:
    void Absorb(uint32_t offset, uint32_t size, FlightModel& model, BatchEffects& effects);

    const fsuipc::OffsetLayout* layout_;
    uint16_t simVersion_;
    std::vector<std::byte> memory_;
};

} // namespace kiv::fsim
