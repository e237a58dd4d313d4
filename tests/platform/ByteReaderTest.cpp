/*
 * Checks bounds-checked reading from a block of bytes. Number reads and sub-ranges give an
 * optional that is empty when a byte would lie outside, while text is cut short instead. The tests
 * press on the edges: the last valid offset, empty ranges at the end, and offsets so large that
 * adding a width would overflow.
 */
#include "platform/ByteReader.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kiv {
namespace {

// std::byte has no implicit conversion from int, so the values are cast one by one.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (int v : values) bytes.push_back(static_cast<std::byte>(v));
    return bytes;
}

TEST(ByteReader, ReadsLittleEndianNumbers) {
    const auto bytes = Bytes({0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xF0, 0x3F});
    const ByteReader reader(bytes);
    EXPECT_EQ(reader.u16(0), 0x1234);
    // FE FF is 0xFFFE, which is -2 in 16 bits. The 32-bit read at the same offset gives -2 from FE
    // FF FF FF.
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
    // An empty range may start right at the end, the one place where an offset equal to the size
    // is accepted.
    EXPECT_TRUE(reader.has(4, 0));
    EXPECT_FALSE(reader.sub(2, 3).has_value());
    ASSERT_TRUE(reader.sub(1, 2).has_value());
    // Offsets in a sub-reader count from its own start, so 0 is the byte 2. The next read fails
    // although the parent has another byte there: the sub-range ends after two.
    EXPECT_EQ(reader.sub(1, 2)->u16(0), 0x0302);
    EXPECT_FALSE(reader.sub(1, 2)->u16(1).has_value());
}

TEST(ByteReader, TextStopsAtNulAtLimitAndAtEnd) {
    const auto bytes = Bytes({'K', 'S', 'E', 'A', 0, 'X', 'Y'});
    const ByteReader reader(bytes);
    EXPECT_EQ(reader.text(0, 10), "KSEA");
    EXPECT_EQ(reader.text(0, 2), "KS");
    EXPECT_EQ(reader.text(5, 10), "XY");
    // A start beyond the end gives an empty text, not a failure.
    EXPECT_EQ(reader.text(9, 10), "");
}

TEST(ByteReader, FindLooksOnlyInsideTheRangeAndTheBytes) {
    const auto bytes = Bytes({0x44, 1, 0x44, 2, 3, 0x44});
    const ByteReader reader(bytes);
    struct Case {
        size_t from, to;
        std::optional<size_t> expected;
    };
    // The end is exclusive: 3..5 misses the 0x44 at index 5 and 3..6 finds it. An end past the
    // bytes is held to their size, and a reversed range finds nothing.
    for (const auto& [from, to, expected] :
         {Case{0, 6, 0}, Case{1, 6, 2}, Case{3, 5, std::nullopt}, Case{3, 6, 5},
          Case{3, std::numeric_limits<size_t>::max(), 5}, Case{6, 9, std::nullopt},
          Case{5, 2, std::nullopt}, Case{100, 200, std::nullopt}})
        EXPECT_EQ(reader.find(std::byte{0x44}, from, to), expected) << from << ".." << to;
    EXPECT_EQ(ByteReader().find(std::byte{0}, 0, 10), std::nullopt);
}

TEST(ByteReader, EqualsNeedsEveryByteInside) {
    const auto bytes = Bytes({1, 0, 0, 0, 0x4C});
    const ByteReader reader(bytes);
    EXPECT_TRUE(reader.equals(0, Bytes({1, 0, 0})));
    EXPECT_TRUE(reader.equals(3, Bytes({0, 0x4C})));
    EXPECT_FALSE(reader.equals(3, Bytes({0, 0x4C, 0})));
    EXPECT_FALSE(reader.equals(1, Bytes({1})));
    // Zero bytes match at offset 5, the end, but not at 6, which is already outside.
    EXPECT_TRUE(reader.equals(5, {}));
    EXPECT_FALSE(reader.equals(6, {}));
    EXPECT_FALSE(reader.equals(std::numeric_limits<size_t>::max(), Bytes({1})));
}

} // namespace
} // namespace kiv
