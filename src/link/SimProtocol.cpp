/*
 * Turns messages into length-prefixed frames and back. Encoders run everything through
 * FrameWriter, which patches the length in last. On the way in, DecodeLength judges the prefix,
 * KindOf the first body byte, and the decoder for that kind checks the body's size before it
 * dereferences fields at fixed positions. Those positions must therefore mirror the order of
 * writes in the matching encoder.
 */
#include "link/SimProtocol.h"

#include <algorithm>
#include <cstring>

namespace kiv::simproto {

namespace {

// Builds one frame: the length is filled in when the body is complete.
class FrameWriter {
public:
    // Four bytes are reserved up front for the length, then the kind becomes the first body byte.
    explicit FrameWriter(Kind kind) : bytes_(kLengthSize) { U8(static_cast<uint8_t>(kind)); }

    void U8(uint8_t v) { Put(&v, sizeof v); }
    void U16(uint16_t v) { Put(&v, sizeof v); }
    void U32(uint32_t v) { Put(&v, sizeof v); }
    void Bytes(std::span<const std::byte> data) { Put(data.data(), data.size()); }

    std::vector<std::byte> Finish() {
        // The length leaves out its own four bytes: a hello body of 9 bytes gives a 13-byte frame
        // announcing 9.
        const auto length = static_cast<uint32_t>(bytes_.size() - kLengthSize);
        std::memcpy(bytes_.data(), &length, sizeof length);
        // Moves the buffer out, so a writer serves for one frame only.
        return std::move(bytes_);
    }

private:
    // Integers are copied in the machine's own byte order, which matches the wire on a
    // little-endian host.
    void Put(const void* data, size_t size) {
        const auto* first = static_cast<const std::byte*>(data);
        bytes_.insert(bytes_.end(), first, first + size);
    }

    std::vector<std::byte> bytes_;
};

constexpr size_t kKindSize = 1;
constexpr size_t kHelloSize = kKindSize + kMagic.size() + 2;
constexpr size_t kWelcomeSize = kKindSize + 2 + 4;
constexpr size_t kBatchHeaderSize = kKindSize + 4 + 4; // kind, sequence, item count
constexpr size_t kResultHeaderSize = kKindSize + 4;
constexpr size_t kErrorHeaderSize = kKindSize + 4 + 2 + 2; // kind, sequence, code, text length

bool IsKind(const ByteReader& body, Kind kind) {
    return KindOf(body) == kind;
}

} // namespace

std::vector<std::byte> EncodeHello(uint16_t version) {
    FrameWriter frame(Kind::Hello);
    for (char c : kMagic) frame.U8(static_cast<uint8_t>(c));
    frame.U16(version);
    return frame.Finish();
}

std::vector<std::byte> EncodeWelcome(const Welcome& welcome) {
    FrameWriter frame(Kind::Welcome);
    frame.U16(welcome.version);
    frame.U32(welcome.flags);
    return frame.Finish();
}

std::vector<std::byte> EncodeBatch(uint32_t sequence, const SimBatch& batch) {
    FrameWriter frame(Kind::Batch);
    frame.U32(sequence);
    frame.U32(static_cast<uint32_t>(batch.items().size()));
    for (const BatchItem& item : batch.items()) {
        frame.U32(static_cast<uint32_t>(item.op));
        frame.U32(item.offset);
        frame.U32(item.size);
        if (item.op == BatchOp::Write) frame.Bytes(item.data);
    }
    return frame.Finish();
}

std::vector<std::byte> EncodeResult(uint32_t sequence, std::span<const std::byte> data) {
    FrameWriter frame(Kind::Result);
    frame.U32(sequence);
    frame.Bytes(data);
    return frame.Finish();
}

std::vector<std::byte> EncodeError(uint32_t sequence, ErrorCode code, std::string_view text) {
    // Cut before the length is written, so the u16 field and the bytes agree and the limit in
    // DecodeError holds.
    text = text.substr(0, kMaxErrorText);
    FrameWriter frame(Kind::Error);
    frame.U32(sequence);
    frame.U16(static_cast<uint16_t>(code));
    frame.U16(static_cast<uint16_t>(text.size()));
    frame.Bytes(std::as_bytes(std::span(text.data(), text.size())));
    return frame.Finish();
}

std::optional<uint32_t> DecodeLength(std::span<const std::byte, kLengthSize> prefix) {
    const std::optional<uint32_t> length = ByteReader(prefix).u32(0);
    if (!length || *length == 0 || *length > kMaxBodySize) return std::nullopt;
    return length;
}

std::optional<Kind> KindOf(const ByteReader& body) {
    const std::optional<uint8_t> kind = body.u8(0);
    if (!kind || *kind < static_cast<uint8_t>(Kind::Hello) ||
        *kind > static_cast<uint8_t>(Kind::Error))
        return std::nullopt;
    return static_cast<Kind>(*kind);
}

std::optional<Hello> DecodeHello(const ByteReader& body) {
    // The exact size, 1 + 6 + 2 = 9 bytes, is settled here, so the dereferences below have bytes
    // behind them.
    if (!IsKind(body, Kind::Hello) || body.size() != kHelloSize) return std::nullopt;
    for (size_t i = 0; i < kMagic.size(); ++i)
        if (*body.u8(kKindSize + i) != static_cast<uint8_t>(kMagic[i])) return std::nullopt;
    return Hello{*body.u16(kKindSize + kMagic.size())};
}

std::optional<Welcome> DecodeWelcome(const ByteReader& body) {
    if (!IsKind(body, Kind::Welcome) || body.size() != kWelcomeSize) return std::nullopt;
    // The version follows the kind byte at 1 and takes two bytes, so the flags start at 3.
    return Welcome{*body.u16(1), *body.u32(3)};
}

std::optional<BatchResult> DecodeResult(const ByteReader& body) {
    if (!IsKind(body, Kind::Result) || body.size() < kResultHeaderSize) return std::nullopt;
    return BatchResult{*body.u32(1), *body.sub(kResultHeaderSize, body.size() - kResultHeaderSize)};
}

std::optional<ErrorReply> DecodeError(const ByteReader& body) {
    if (!IsKind(body, Kind::Error) || body.size() < kErrorHeaderSize) return std::nullopt;
    const uint16_t code = *body.u16(5);
    const uint16_t length = *body.u16(7);
    // The text must fill the rest of the body exactly; bytes left over are as wrong as too few.
    if (length > kMaxErrorText || body.size() - kErrorHeaderSize != length) return std::nullopt;
    if (code < static_cast<uint16_t>(ErrorCode::Malformed) ||
        code > static_cast<uint16_t>(ErrorCode::Rejected))
        return std::nullopt;
    return ErrorReply{*body.u32(1), static_cast<ErrorCode>(code),
                      body.text(kErrorHeaderSize, length)};
}

BatchDecoding DecodeBatch(const ByteReader& body) {
    BatchDecoding out;
    // Presumed malformed until the whole body has been read, so each early return already carries
    // the right verdict.
    out.malformed = true;
    if (!IsKind(body, Kind::Batch) || body.size() < kBatchHeaderSize) return out;
    // Set before the items are looked at, so that even a malformed result can name the batch.
    out.sequence = *body.u32(1);
    const uint32_t count = *body.u32(5);
    // With 33 bytes in the body, 24 remain after the header, so a count of 3 is turned away before
    // the loop.
    size_t at = kBatchHeaderSize;
    // Every item needs at least its header: a count beyond that cannot be true.
    if (count > (body.size() - at) / kBatchItemHeaderSize) return out;
    BatchRequest request{out.sequence, {}};
    bool refused = false;
    for (uint32_t i = 0; i < count; ++i) {
        const std::optional<uint32_t> op = body.u32(at);
        const std::optional<uint32_t> offset = body.u32(at + 4);
        const std::optional<uint32_t> size = body.u32(at + 8);
        if (!op || !offset || !size) return out;
        at += kBatchItemHeaderSize;
        if (*op == static_cast<uint32_t>(BatchOp::Read)) {
            // After the first refusal nothing more is added, but parsing goes on, since a later
            // framing error outranks the refusal.
            refused = refused || !request.batch.AddRead(*offset, *size);
        } else if (*op == static_cast<uint32_t>(BatchOp::Write)) {
            const std::optional<ByteReader> data = body.sub(at, *size);
            if (!data) return out;
            at += *size;
            refused = refused || !request.batch.AddWrite(*offset, data->bytes());
        } else {
            return out;
        }
    }
    if (at != body.size()) return out;
    out.malformed = false;
    // No request together with malformed false is how a refused batch is told apart.
    if (!refused) out.request = std::move(request);
    return out;
}

} // namespace kiv::simproto
