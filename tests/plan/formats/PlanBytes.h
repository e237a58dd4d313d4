#pragma once
// The plan files' bytes, read at the offsets of their layout tables rather
// than through the program's own reader, and written the same way to make
// damaged files.

#include <cstdint>
#include <cstring>
#include <string>

namespace kiv::test {

template <typename T> T At(const std::string& bytes, size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

template <typename T> void Put(std::string& bytes, size_t offset, T value) {
    if (bytes.size() < offset + sizeof(T)) bytes.resize(offset + sizeof(T), '\0');
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// Text of a zero-padded field, up to its first NUL.
inline std::string TextAt(const std::string& bytes, size_t offset, size_t width) {
    std::string field = bytes.substr(offset, width);
    return field.substr(0, field.find('\0'));
}

// The waypoint record's fields (197 bytes).
struct RecordOffsets {
    static constexpr size_t type = 0, lat = 4, lon = 12, altitude = 20, frequency = 28, ident = 36,
                            name = 42, extra1 = 73, extra2 = 81, extra3 = 89, windSpeed = 97,
                            windDirection = 105, course = 113, legDistance = 121,
                            totalDistance = 129, legTime = 137, totalTime = 145, legFuel = 153,
                            totalFuel = 161, heading = 169, groundSpeed = 177, reserved = 185,
                            size = 197;
};

// A record with the given type and position and everything else zero.
inline std::string RecordBytes(int32_t type, double lat, double lon, const std::string& ident,
                               const std::string& name, double altitudeFeet = 0) {
    std::string bytes(RecordOffsets::size, '\0');
    Put(bytes, RecordOffsets::type, type);
    Put(bytes, RecordOffsets::lat, lat);
    Put(bytes, RecordOffsets::lon, lon);
    Put(bytes, RecordOffsets::altitude, altitudeFeet);
    bytes.replace(RecordOffsets::ident, ident.size(), ident);
    bytes.replace(RecordOffsets::name, name.size(), name);
    return bytes;
}

} // namespace kiv::test
