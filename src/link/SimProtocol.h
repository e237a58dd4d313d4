#pragma once
// The wire form of the link's talk with a simulator bridge or kiv-fsim over
// TCP (docs/sim-protocol.md): frames of a 4-byte little-endian length and a
// body of one kind byte and its payload. Encoders give whole frames; decoders
// take a body, check every field against the bytes there are, and return
// nothing for anything malformed.

#include "link/SimBatch.h"
#include "platform/ByteReader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::simproto {

inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr std::array<char, 6> kMagic{'K', 'I', 'V', 'S', 'I', 'M'};
inline constexpr size_t kLengthSize = 4;
// Longest body: a batch of kMaxBatchBytes with its own header fits.
inline constexpr uint32_t kMaxBodySize = 0x8000;
inline constexpr size_t kMaxErrorText = 200;

enum class Kind : uint8_t { Hello = 1, Welcome = 2, Batch = 3, Result = 4, Error = 5 };

// Welcome flags.
inline constexpr uint32_t kFlagFs6Layout = 1; // values at the FS6MAIN alternative offsets

enum class ErrorCode : uint16_t {
    Malformed = 1, // the frame could not be read; the server closes the connection
    Version = 2,   // the protocol version is not spoken; the server closes the connection
    Rejected = 3,  // a batch item lies outside the offset space or the batch is too large
};

struct Hello {
    uint16_t version;
};
struct Welcome {
    uint16_t version;
    uint32_t flags;
};
struct BatchRequest {
    uint32_t sequence;
    SimBatch batch;
};
struct BatchResult {
    uint32_t sequence;
    ByteReader data; // every read's bytes, in the order of the batch's reads
};
struct ErrorReply {
    uint32_t sequence; // of the batch refused; 0 before a welcome
    ErrorCode code;
    std::string text;
};

std::vector<std::byte> EncodeHello(uint16_t version);
std::vector<std::byte> EncodeWelcome(const Welcome& welcome);
std::vector<std::byte> EncodeBatch(uint32_t sequence, const SimBatch& batch);
std::vector<std::byte> EncodeResult(uint32_t sequence, std::span<const std::byte> data);
// The text is cut to kMaxErrorText bytes.
std::vector<std::byte> EncodeError(uint32_t sequence, ErrorCode code, std::string_view text);

// The body length a frame's first four bytes announce, when it is 1..kMaxBodySize.
std::optional<uint32_t> DecodeLength(std::span<const std::byte, kLengthSize> prefix);
std::optional<Kind> KindOf(const ByteReader& body);

std::optional<Hello> DecodeHello(const ByteReader& body);
std::optional<Welcome> DecodeWelcome(const ByteReader& body);
std::optional<BatchResult> DecodeResult(const ByteReader& body);
std::optional<ErrorReply> DecodeError(const ByteReader& body);

// A batch body is malformed when it cannot be read, and refused when it reads
// well but an item breaks the batch rules of SimBatch.
struct BatchDecoding {
    std::optional<BatchRequest> request;
    bool malformed = false;
    uint32_t sequence = 0; // when the sequence could be read
};
BatchDecoding DecodeBatch(const ByteReader& body);

} // namespace kiv::simproto
