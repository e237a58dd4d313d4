/*
 * Tests how a batch of simulator reads and writes limits itself: by total bytes, headers included,
 * and by the offset space of 0x10000 bytes. A refused item must leave the batch unchanged, so each
 * test goes on using the batch after a refusal.
 */
#include "link/SimBatch.h"

#include "link/FsuipcOffsets.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

TEST(SimBatch, HoldsUpTo0x7F00BytesCountingEachItemsHeader) {
    SimBatch batch;
    // Two reads that fill the batch to the byte: (12 + a) + (12 + b) = 0x7F00.
    const uint32_t first = 0x4000;
    // 32512 - 24 - 16384 = 16104 bytes, leaving no room for even one more header.
    const uint32_t second = fsuipc::kMaxBatchBytes - 2 * kBatchItemHeaderSize - first;
    ASSERT_TRUE(batch.AddRead(0x0000, first));
    ASSERT_TRUE(batch.AddRead(0x8000, second));
    EXPECT_EQ(batch.bytesUsed(), fsuipc::kMaxBatchBytes);
    const std::byte one[1]{};
    EXPECT_FALSE(batch.AddWrite(0x0262, one));
    EXPECT_FALSE(batch.AddRead(0x0262, 1));
    EXPECT_EQ(batch.items().size(), 2u) << "a refused item leaves the batch as it was";
    EXPECT_EQ(batch.readBytes(), first + second);

    SimBatch over;
    // 32501 bytes plus the header of 12 is one too many; 32500 fits exactly.
    EXPECT_FALSE(over.AddRead(0, fsuipc::kMaxBatchBytes - kBatchItemHeaderSize + 1));
    EXPECT_TRUE(over.AddRead(0, fsuipc::kMaxBatchBytes - kBatchItemHeaderSize));
}

TEST(SimBatch, RefusesItemsOutsideTheOffsetSpaceOrEmpty) {
    SimBatch batch;
    const std::byte two[2]{std::byte{1}, std::byte{2}};
    // 0xFFFE + 2 ends exactly at 0x10000; one offset higher would end beyond it.
    EXPECT_TRUE(batch.AddWrite(0xFFFE, two));
    EXPECT_FALSE(batch.AddWrite(0xFFFF, two));
    EXPECT_FALSE(batch.AddRead(0x10000, 1));
    // In 32 bits the sum would wrap to 1 and look valid.
    EXPECT_FALSE(batch.AddRead(0xFFFFFFFF, 2)) << "offset + size must not wrap round";
    EXPECT_FALSE(batch.AddRead(0x0560, 0));
    ASSERT_EQ(batch.items().size(), 1u);
    EXPECT_EQ(batch.items()[0].data[1], std::byte{2}) << "write data copied when queued";
    batch.Clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(batch.bytesUsed(), 0u);
}

} // namespace
} // namespace kiv
