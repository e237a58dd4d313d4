/*
 * Answers queued simulator reads and writes from an in-process engine. QueueRead notes where each
 * result belongs, and Process serves the whole batch, copies the results out and empties the
 * queue. Open and Process hold the engine's mutex throughout.
 */
#include "EngineTransport.h"

#include "link/FsuipcOffsets.h"

#include <algorithm>

namespace kiv::test {

namespace {

bool ReadsTraffic(const SimBatch& batch) {
    return std::any_of(batch.items().begin(), batch.items().end(), [](const BatchItem& item) {
        return item.op == BatchOp::Read && item.offset == fsuipc::kTrafficHeaderOffset;
    });
}

} // namespace

bool EngineTransport::Open() {
    std::lock_guard lock(engine_->mutex);
    ++engine_->openCalls;
    open_ = engine_->running;
    return open_;
}

bool EngineTransport::QueueRead(uint32_t offset, std::span<std::byte> destination) {
    // A destination is stored only for an accepted read, which keeps the two lists in step.
    if (!batch_.AddRead(offset, static_cast<uint32_t>(destination.size()))) return false;
    destinations_.push_back(destination);
    return true;
}

bool EngineTransport::Process() {
    std::lock_guard lock(engine_->mutex);
    // Failed calls count too, so failingProcesses refers to call numbers, not to answered batches.
    const int call = ++engine_->processCalls;
    bool answered = false;
    if (open_ && engine_->running && !engine_->failingProcesses.contains(call)) {
        engine_->offsets.Publish(engine_->model);
        fsim::BatchEffects effects;
        const std::vector<std::byte> reads =
            engine_->offsets.Serve(batch_, engine_->model, effects);
        size_t at = 0;
        // Results arrive back to back in queue order, so the running offset finds each one. The
        // callers' buffers must live until this point.
        for (std::span<std::byte> destination : destinations_) {
            std::copy_n(reads.begin() + static_cast<ptrdiff_t>(at), destination.size(),
                        destination.begin());
            at += destination.size();
        }
        if (effects.message) engine_->messages.push_back(*effects.message);
        engine_->processed.push_back(batch_);
        answered = true;
        if (engine_->stopAfterOwnBatch && !ReadsTraffic(batch_)) {
            engine_->stopAfterOwnBatch = false;
            engine_->running = false;
        }
    }
    // Cleared after a failure too, so nothing is carried into the next batch.
    batch_.Clear();
    destinations_.clear();
    return answered;
}

} // namespace kiv::test
