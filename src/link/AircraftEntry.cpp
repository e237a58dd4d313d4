/*
 * Makes and reads the 16-byte keys that tell aircraft apart. Every byte counts in a comparison, so
 * each maker starts from all zeros and fills in only its own fields. The first two bytes separate
 * network sources from the rest.
 */
#include "link/AircraftEntry.h"

#include "platform/ByteReader.h"

#include <charconv>
#include <cstring>

namespace kiv {

namespace {

constexpr uint16_t kFamilyIpv4 = 2; // AF_INET, as every socket API numbers it
constexpr int32_t kFirstTrafficWord = -100;
constexpr size_t kPortAt = 2;
constexpr size_t kAddressAt = 4;

} // namespace

// All zeros also means family 0, so IsNetworkSource is false for it.
SourceAddress OwnAircraftSource() {
    return {};
}

SourceAddress TrafficSource(int slot) {
    SourceAddress source{};
    // Slot 0 gives -100, stored as 9C FF FF FF, and slot 5 gives -105; the leading bytes differ
    // from the IPv4 family's 02 00.
    const int32_t word = kFirstTrafficWord - slot;
    std::memcpy(source.data(), &word, sizeof word); // little-endian, as the lists compare bytes
    return source;
}

SourceAddress NetworkSource(uint32_t address, uint16_t port) {
    SourceAddress source{};
    source[0] = static_cast<std::byte>(kFamilyIpv4 & 0xFF);
    source[1] = static_cast<std::byte>(kFamilyIpv4 >> 8);
    // High byte first: port 8000 (0x1F40) is stored as 1F 40.
    source[kPortAt] = static_cast<std::byte>(port >> 8);
    source[kPortAt + 1] = static_cast<std::byte>(port & 0xFF);
    for (size_t i = 0; i < 4; ++i)
        source[kAddressAt + i] = static_cast<std::byte>((address >> (24 - 8 * i)) & 0xFF);
    return source;
}

bool IsNetworkSource(const SourceAddress& source) {
    return ByteReader(source).u16(0) == kFamilyIpv4;
}

std::string DottedAddress(const SourceAddress& source) {
    // Written for every nameless aircraft at every map update: no printf.
    char text[16];
    char* end = text;
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0) *end++ = '.';
        end = std::to_chars(end, text + sizeof text, std::to_integer<int>(source[kAddressAt + i]))
                  .ptr;
    }
    return std::string(text, end);
}

} // namespace kiv
