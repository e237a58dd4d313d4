#include "platform/ByteReader.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kiv {
namespace {

std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (int v : values) bytes.push_back(static_cast<std::byte>(v));
    return bytes;
}

TEST(ByteReader, ReadsLittleEndianNumbers) {
    const auto bytes = Bytes({0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xF0, 0x3F});
    const ByteReader reader(bytes);
    EXPECT_EQ(reader.u16(0), 0x1234);
    EXPECT_EQ(reader.i16(2), -2);
    EXPECT_EQ(reader.i32(2), static_cast<int32_t>(0xFFFFFFFE));
    EXPECT_EQ(reader.u8(8), 0xF0);
    // 00 00 F0 3F is 1.875f as a float.
    EXPECT_EQ(reader.f32(6), 1.875f);
}

TEST(ByteReader, RefusesEveryReadThatWouldLeaveTheBytes) {
    const auto bytes = Bytes({1, 2, 3, 4});
    const ByteReader reader(bytes);
    EXPECT_TRUE(reader.u32(0).has_value());
    EXPECT_FALSE(reader.u32(1).has_value());
    EXPECT_FALSE(reader.u16(3).has_value());
    EXPECT_FALSE(reader.u8(4).has_value());
    EXPECT_FALSE(reader.f64(0).has_value());
    // Offsets from a damaged file may be huge; at + width must not wrap around.
    EXPECT_FALSE(reader.u16(std::numeric_limits<size_t>::max()).has_value());
    EXPECT_FALSE(reader.has(2, std::numeric_limits<size_t>::max()));
    EXPECT_TRUE(reader.has(4, 0));
    EXPECT_FALSE(reader.sub(2, 3).has_value());
    ASSERT_TRUE(reader.sub(1, 2).has_value());
    EXPECT_EQ(reader.sub(1, 2)->u16(0), 0x0302);
    EXPECT_FALSE(reader.sub(1, 2)->u16(1).has_value());
}

TEST(ByteReader, TextStopsAtNulAtLimitAndAtEnd) {
    const auto bytes = Bytes({'K', 'S', 'E', 'A', 0, 'X', 'Y'});
    const ByteReader reader(bytes);
    EXPECT_EQ(reader.text(0, 10), "KSEA");
    EXPECT_EQ(reader.text(0, 2), "KS");
    EXPECT_EQ(reader.text(5, 10), "XY");
    EXPECT_EQ(reader.text(9, 10), "");
}

} // namespace
} // namespace kiv
