/*
 * Both adders go through Admit, which checks range and budget and charges the cost before anything
 * is stored, so the counters and the list move together.
 */
#include "link/SimBatch.h"

#include "link/FsuipcOffsets.h"

namespace kiv {

bool SimBatch::Admit(uint32_t offset, size_t size) {
    // Subtracting from the space size, once offset is known to lie inside it, avoids the wrap that
    // offset + size could have.
    if (size == 0 || offset >= fsuipc::kOffsetSpaceSize || size > fsuipc::kOffsetSpaceSize - offset)
        return false;
    const size_t cost = kBatchItemHeaderSize + size;
    if (cost > fsuipc::kMaxBatchBytes - bytesUsed_) return false;
    bytesUsed_ += cost;
    return true;
}

bool SimBatch::AddRead(uint32_t offset, uint32_t size) {
    if (!Admit(offset, size)) return false;
    items_.push_back({BatchOp::Read, offset, size, {}});
    readBytes_ += size;
    return true;
}

bool SimBatch::AddWrite(uint32_t offset, std::span<const std::byte> data) {
    if (!Admit(offset, data.size())) return false;
    items_.push_back({BatchOp::Write, offset, static_cast<uint32_t>(data.size()),
                      std::vector<std::byte>(data.begin(), data.end())});
    return true;
}

void SimBatch::Clear() {
    items_.clear();
    bytesUsed_ = 0;
    readBytes_ = 0;
}

} // namespace kiv
