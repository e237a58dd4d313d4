#pragma once
// A SimTransport that runs each batch in-process against kiv-fsim's flight
// model and offsets, without sockets, and keeps every batch it processed so
// a test can check what was sent and in which order. A test that runs a
// link thread over it takes `mutex` before touching the engine.

#include "link/SimBatch.h"
#include "link/SimTransport.h"
#include "link/sim/FlightModel.h"
#include "link/sim/OffsetSpace.h"

#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace kiv::test {

struct Engine {
    explicit Engine(const fsim::FlightModelSettings& settings, bool fs6Layout = false,
                    uint16_t version = fsim::kFsimDefaultSimVersion)
        : model(settings), offsets(fs6Layout, version), fs6(fs6Layout), simVersion(version) {}

    fsim::FlightModel model;
    fsim::OffsetSpace offsets;
    bool fs6;
    uint16_t simVersion;
    std::mutex mutex;    // held by every transport call
    bool running = true; // Open fails while false
    int openCalls = 0;
    std::set<int> failingProcesses; // numbers (from 1) of Process calls that fail
    int processCalls = 0;
    // Answers the next batch that does not read the traffic, then stops
    // answering (running becomes false): a simulator gone in mid-cycle.
    bool stopAfterOwnBatch = false;
    std::vector<SimBatch> processed; // every batch that reached the model
    std::vector<fsim::ShownMessage> messages;
};

class EngineTransport final : public SimTransport {
public:
    explicit EngineTransport(std::shared_ptr<Engine> engine) : engine_(std::move(engine)) {}

    bool FindFs6Window() override {
        std::lock_guard lock(engine_->mutex);
        return engine_->running && engine_->fs6;
    }
    bool Open() override;
    uint16_t SimVersion() const override { return open_ ? engine_->simVersion : 0; }
    bool QueueRead(uint32_t offset, std::span<std::byte> destination) override;
    bool QueueWrite(uint32_t offset, std::span<const std::byte> data) override {
        return batch_.AddWrite(offset, data);
    }
    bool Process() override;
    void Close() override { open_ = false; }

private:
    std::shared_ptr<Engine> engine_;
    bool open_ = false;
    SimBatch batch_;
    std::vector<std::span<std::byte>> destinations_;
};

// A link over a fresh engine transport.
inline std::unique_ptr<SimTransport> TransportTo(std::shared_ptr<Engine> engine) {
    return std::make_unique<EngineTransport>(std::move(engine));
}

} // namespace kiv::test
