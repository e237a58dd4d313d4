/*
 * Tests the frames exchanged with the simulator: a length prefix, then a body whose first byte is
 * its kind. Encoded frames go through Body(), which checks and strips the prefix, and then to the
 * matching decoder, either whole or damaged on purpose. Batches have two ways to fail, and the
 * tests keep them apart: a malformed one cannot be parsed, while a refused one parses but asks for
 * something not allowed, and keeps its sequence.
 */
#include "link/SimProtocol.h"

#include "link/FsuipcOffsets.h"

#include <cstring>
#include <gtest/gtest.h>

namespace kiv::simproto {
namespace {

// The body of a whole frame, after checking its length prefix.
std::vector<std::byte> Body(const std::vector<std::byte>& frame) {
    EXPECT_GE(frame.size(), kLengthSize);
    // The prefix counts the body alone, not its own bytes. The frame must be at least as long as
    // the prefix, since the check above does not stop the test.
    const std::optional<uint32_t> length =
        DecodeLength(std::span<const std::byte, kLengthSize>(frame.data(), kLengthSize));
    EXPECT_TRUE(length);
    EXPECT_EQ(length.value_or(0), frame.size() - kLengthSize);
    return {frame.begin() + kLengthSize, frame.end()};
}

std::vector<std::byte> Bytes(std::initializer_list<uint8_t> values) {
    std::vector<std::byte> out;
    for (uint8_t v : values) out.push_back(std::byte{v});
    return out;
}

// The order and sizes matter: the byte positions patched further down are worked out from this
// batch. Its body has 47 bytes: 9 in front, three item headers of 12, and 2 bytes of write data.
SimBatch SampleBatch() {
    SimBatch batch;
    EXPECT_TRUE(batch.AddRead(0x0560, 8));
    EXPECT_TRUE(batch.AddWrite(0x0262, Bytes({1, 0})));
    EXPECT_TRUE(batch.AddRead(0x02A0, 2));
    return batch;
}

TEST(SimProtocol, FramesDecodeToWhatWasEncoded) {
    EXPECT_EQ(DecodeHello(ByteReader(Body(EncodeHello(7))))->version, 7);

    const std::optional<Welcome> welcome =
        DecodeWelcome(ByteReader(Body(EncodeWelcome({kProtocolVersion, kFlagFs6Layout}))));
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->flags, kFlagFs6Layout);

    const std::vector<std::byte> batchBody = Body(EncodeBatch(42, SampleBatch()));
    const BatchDecoding batch = DecodeBatch(ByteReader(batchBody));
    ASSERT_TRUE(batch.request);
    EXPECT_EQ(batch.request->sequence, 42u);
    const std::vector<BatchItem>& items = batch.request->batch.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].op, BatchOp::Write);
    EXPECT_EQ(items[1].offset, 0x0262u);
    EXPECT_EQ(items[1].data, Bytes({1, 0}));
    EXPECT_EQ(items[2].size, 2u);

    const std::vector<std::byte> data = Bytes({1, 2, 3});
    const std::vector<std::byte> resultBody = Body(EncodeResult(9, data));
    const std::optional<BatchResult> result = DecodeResult(ByteReader(resultBody));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->sequence, 9u);
    EXPECT_EQ(std::vector<std::byte>(result->data.bytes().begin(), result->data.bytes().end()),
              data);

    // 300 characters are more than an error frame carries; the encoder shortens the text instead
    // of failing.
    const std::vector<std::byte> errorBody =
        Body(EncodeError(5, ErrorCode::Rejected, std::string(300, 'x')));
    const std::optional<ErrorReply> error = DecodeError(ByteReader(errorBody));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ErrorCode::Rejected);
    EXPECT_EQ(error->text.size(), kMaxErrorText) << "long texts are cut";
}

TEST(SimProtocol, EveryShortenedOrLengthenedBodyIsMalformed) {
    const std::vector<std::vector<std::byte>> bodies = {
        Body(EncodeHello(kProtocolVersion)), Body(EncodeWelcome({kProtocolVersion, 0})),
        Body(EncodeBatch(1, SampleBatch())), Body(EncodeError(1, ErrorCode::Malformed, "bad"))};
    for (size_t which = 0; which < bodies.size(); ++which) {
        const std::vector<std::byte>& body = bodies[which];
        // The numbers follow the order of `bodies`. A batch is judged by `malformed`, because a
        // missing request can also mean a well-formed batch that was refused.
        const auto decodes = [which](const ByteReader& reader) {
            switch (which) {
            case 0: return DecodeHello(reader).has_value();
            case 1: return DecodeWelcome(reader).has_value();
            case 2: return !DecodeBatch(reader).malformed;
            default: return DecodeError(reader).has_value();
            }
        };
        ASSERT_TRUE(decodes(ByteReader(body))) << which;
        // Starts at the empty body and goes up to one byte short of the whole.
        for (size_t size = 0; size < body.size(); ++size)
            EXPECT_FALSE(decodes(ByteReader(std::span(body).first(size))))
                << which << " cut to " << size;
        std::vector<std::byte> longer = body;
        // A decoder that stopped after its last field would miss this byte, so each has to check
        // that nothing is left.
        longer.push_back(std::byte{0});
        EXPECT_FALSE(decodes(ByteReader(longer))) << which << " with a byte more";
    }
}

TEST(SimProtocol, BatchesThatLieAboutThemselves) {
    std::vector<std::byte> body = Body(EncodeBatch(3, SampleBatch()));
    // Overwrites four bytes in a fresh copy, so the patches do not add up.
    const auto patched = [&body](size_t at, uint32_t value) {
        std::vector<std::byte> copy = body;
        std::memcpy(copy.data() + at, &value, sizeof value);
        return DecodeBatch(ByteReader(copy));
    };
    // kind 1, sequence 4, count 4, then the first item: op 4, offset 4, size 4
    EXPECT_TRUE(patched(5, 0xFFFFFFFF).malformed) << "a count the body cannot hold";
    // With a count of 2, the 12 bytes of the third item remain unread.
    EXPECT_TRUE(patched(5, 2).malformed) << "bytes left over after the items";
    EXPECT_TRUE(patched(9, 7).malformed) << "an unknown operation";
    // The second item starts at 9 + 12 = 21 and its size field lies 8 further on, at 29.
    EXPECT_TRUE(patched(29, 0xFFFFFFF0).malformed) << "a write longer than the frame";

    // 0xFFFC + 8 = 0x10004, four bytes past the end of the offset space.
    const BatchDecoding outside = patched(13, 0xFFFC); // read 8 bytes at 0xFFFC
    EXPECT_FALSE(outside.malformed);
    EXPECT_FALSE(outside.request) << "well-formed but outside the offset space: refused";
    // The sequence survives the refusal, so an error reply can name the batch it answers.
    EXPECT_EQ(outside.sequence, 3u);
    // The data alone would just fit; the item's header of 12 bytes takes it over the limit.
    const BatchDecoding huge = patched(17, 0x7F00); // read 0x7F00 bytes: past the batch limit
    EXPECT_FALSE(huge.malformed);
    EXPECT_FALSE(huge.request);
}

TEST(SimProtocol, LengthPrefixIsOneToTheLargestBody) {
    struct Case {
        uint32_t length;
        bool accepted;
    };
    for (auto [length, accepted] : {Case{0, false}, Case{1, true}, Case{kMaxBodySize, true},
                                    Case{kMaxBodySize + 1, false}, Case{0xFFFFFFFF, false}}) {
        std::array<std::byte, kLengthSize> prefix;
        std::memcpy(prefix.data(), &length, sizeof length);
        EXPECT_EQ(DecodeLength(prefix).has_value(), accepted) << length;
    }
    // The largest batch the client may queue fits in one frame.
    SimBatch full;
    ASSERT_TRUE(full.AddRead(0, fsuipc::kMaxBatchBytes - kBatchItemHeaderSize));
    EXPECT_LE(EncodeBatch(1, full).size() - kLengthSize, kMaxBodySize);
    // A read sends only its header but brings back 32500 bytes, so the answer is the larger frame
    // of the two.
    const std::vector<std::byte> data(full.readBytes());
    EXPECT_LE(EncodeResult(1, data).size() - kLengthSize, kMaxBodySize);
}

TEST(SimProtocol, UnknownKindsAndErrorCodes) {
    // 0 and 6 name no kind, and an empty body has no byte to hold one.
    EXPECT_FALSE(KindOf(ByteReader(Bytes({0}))));
    EXPECT_FALSE(KindOf(ByteReader(Bytes({6}))));
    EXPECT_FALSE(KindOf(ByteReader()));
    std::vector<std::byte> error = Body(EncodeError(1, ErrorCode::Malformed, ""));
    // Byte 5 follows the kind and the four bytes of sequence, so this changes the error code to
    // one the decoder does not know.
    error[5] = std::byte{9};
    EXPECT_FALSE(DecodeError(ByteReader(error)));
    EXPECT_FALSE(DecodeWelcome(ByteReader(Body(EncodeHello(1))))) << "a frame of another kind";
}

} // namespace
} // namespace kiv::simproto
