#pragma once
// One batch of offset reads and writes, kept in the order they were queued.
// Each item counts its 12-byte header and its data (what a read brings back,
// what a write carries) against the batch limit of 0x7F00 bytes; an item that
// would go past it, or past the end of the offset space, is refused and the
// batch stays as it was. The client queues into one; the substitute checks
// what it receives with the same rules.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kiv {

inline constexpr uint32_t kBatchItemHeaderSize = 12; // operation, offset, size: u32 each

enum class BatchOp : uint32_t { Read = 1, Write = 2 };

struct BatchItem {
    BatchOp op;
    uint32_t offset;
    uint32_t size;
    std::vector<std::byte> data; // a write's bytes, copied when queued
};

class SimBatch {
public:
    bool AddRead(uint32_t offset, uint32_t size);
    bool AddWrite(uint32_t offset, std::span<const std::byte> data);
    void Clear();

    const std::vector<BatchItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    // Header and data bytes counted so far.
    size_t bytesUsed() const { return bytesUsed_; }
    // What the reads bring back, in all.
    size_t readBytes() const { return readBytes_; }

private:
    bool Admit(uint32_t offset, size_t size);

    std::vector<BatchItem> items_;
    size_t bytesUsed_ = 0;
    size_t readBytes_ = 0;
};

} // namespace kiv
