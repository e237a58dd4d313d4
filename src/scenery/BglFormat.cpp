/*
 * Turns raw bytes into the integers, fixed-point values, BCD frequencies and runway numbers of the
 * format. The fixed-point readers return nothing when a byte lies outside the data, whereas the
 * BCD and runway functions take bytes already read and accept any value.
 */
#include "scenery/BglFormat.h"

namespace kiv::bgl {

namespace {

// The sign rule of every form but Fixed8_24: the fraction moves away from zero.
double AwayFromZero(int32_t integer, double fraction) {
    return integer >= 0 ? integer + fraction : integer - fraction;
}

// Restores the unsigned pattern before the nibbles are split: 0x93 arrives as -109 and must give 9
// and 3.
uint8_t Bits(int8_t byte) {
    return static_cast<uint8_t>(byte);
}

} // namespace

std::optional<int32_t> Int24(const ByteReader& bytes, size_t at) {
    if (!bytes.has(at, 3)) return std::nullopt;
    const int32_t value = *bytes.u8(at) | (*bytes.u8(at + 1) << 8) | (*bytes.u8(at + 2) << 16);
    // Bit 23 is the sign, so 0xFFFFFF becomes 16777215 - 16777216 = -1.
    return (value & 0x800000) != 0 ? value - 0x1000000 : value;
}

std::optional<double> Fixed8_24(const ByteReader& bytes, size_t at) {
    const std::optional<uint8_t> fraction = bytes.u8(at);
    const std::optional<int32_t> integer = Int24(bytes, at + 1);
    if (!fraction || !integer) return std::nullopt;
    const double f = *fraction / 256.0;
    // With fraction byte 128, an integer of 2 gives 2.5, but 0 gives -0.5 where AwayFromZero would
    // give 0.5.
    return *integer > 0 ? *integer + f : *integer - f;
}

std::optional<double> Fixed32_16(const ByteReader& bytes, size_t at) {
    const std::optional<uint16_t> fraction = bytes.u16(at);
    const std::optional<int32_t> integer = bytes.i32(at + 2);
    if (!fraction || !integer) return std::nullopt;
    // An integer of -2 with fraction 0x8000 gives -2.5, not -1.5.
    return AwayFromZero(*integer, *fraction / 65536.0);
}

std::optional<double> Fixed24_16(const ByteReader& bytes, size_t at) {
    const std::optional<uint16_t> fraction = bytes.u16(at);
    // byte 2 belongs to the form but carries nothing the reader uses
    const std::optional<int32_t> integer = Int24(bytes, at + 3);
    if (!fraction || !integer) return std::nullopt;
    return AwayFromZero(*integer, *fraction / 65536.0);
}

std::optional<double> Fixed16_16(const ByteReader& bytes, size_t at) {
    const std::optional<uint16_t> fraction = bytes.u16(at);
    const std::optional<int16_t> integer = bytes.i16(at + 2);
    if (!fraction || !integer) return std::nullopt;
    return AwayFromZero(*integer, *fraction / 65536.0);
}

// The bytes 0x75, 3 and 5 give 300 + 70 + 5 + 0.5 = 375.5 kHz.
double ClassicNdbKhz(uint8_t tensUnits, int8_t hundreds, int8_t tenths) {
    return hundreds * 100 + HighNibble(tensUnits) * 10 + LowNibble(tensUnits) + tenths * 0.1;
}

// The bytes 0x25 and 0x27 give 100 + 20 + 7 + 0.2 + 0.05 = 127.25 MHz.
double ClassicAtisMhz(uint8_t tenthsHundredths, uint8_t tensUnits) {
    return 100 + HighNibble(tensUnits) * 10 + LowNibble(tensUnits) +
           HighNibble(tenthsHundredths) * 0.1 + LowNibble(tenthsHundredths) * 0.01;
}

// The bytes 0x30, 0x10 and 1 give 100 + 10 + 0 + 0.3 + 0 = 110.3 MHz.
double AfdMhz(int8_t b0, int8_t b1, int8_t b2) {
    return b2 * 100 + HighNibble(Bits(b1)) * 10 + LowNibble(Bits(b1)) +
           HighNibble(Bits(b0)) / 10.0 + LowNibble(Bits(b0)) / 100.0;
}

// Here the hundreds are a BCD digit too: 0x55 and 0x37 give 300 + 70 + 5 + 0.5 = 375.5 kHz.
double AfdKhz(int8_t b0, int8_t b1) {
    return HighNibble(Bits(b1)) * 100 + LowNibble(Bits(b1)) * 10 + HighNibble(Bits(b0)) +
           LowNibble(Bits(b0)) / 10.0;
}

RunwayNumber ClassicRunwayNumber(uint8_t byte) {
    // Tested from the highest down, since 219 exceeds all three limits and must give 27 with 'C'.
    if (byte > 192) return {byte - 192, 'C'};
    if (byte > 128) return {byte - 128, 'R'};
    if (byte > 64) return {byte - 64, 'L'};
    return {byte, 0};
}

RunwayNumber AfdRunwayNumber(uint8_t number, int32_t designator) {
    int value = number;
    switch (number) {
    case 37: value = 36; break;
    case 38: value = 9; break;
    case 39: value = 13; break;
    case 40: value = 4; break;
    default: break;
    }
    constexpr char kDesignators[] = {0, 'L', 'R', 'C', 'H'};
    // The range check keeps the index inside the table; a code outside 1 to 4 means no designator.
    const char letter = designator >= 1 && designator <= 4 ? kDesignators[designator] : 0;
    return {value, letter};
}

std::string RunwayIdent(RunwayNumber runway) {
    return std::to_string(runway.number) + (runway.designator != 0 ? runway.designator : ' ');
}

std::optional<BglFields> FieldsAt(const ByteReader& file, int64_t at, size_t length) {
    // Must come before the cast, which would turn a negative offset into a huge positive one.
    if (at < 0) return std::nullopt;
    const std::optional<ByteReader> bytes = file.sub(static_cast<size_t>(at), length);
    if (!bytes) return std::nullopt;
    return BglFields(*bytes);
}

} // namespace kiv::bgl
