/*
 * Pins down the number formats of BGL files: fixed-point values, scaled coordinates and angles,
 * BCD frequencies and packed runway numbers. Most tests are tables that pair raw input with a
 * result worked out by hand, so a changed scale, sign or byte order shows up as one named row.
 * Decoders that read from a file return no value when their bytes are not all there, and the last
 * test checks the same limit for groups of fields.
 */
#include "scenery/BglFormat.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace kiv::bgl {
namespace {

// Takes ints so that values above 0x7F can be written without a cast at each use; only the low
// eight bits are kept.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (int v : values) bytes.push_back(static_cast<std::byte>(v));
    return bytes;
}

using Decoder = std::optional<double> (*)(const ByteReader&, size_t);

TEST(BglFormat, FixedPointFormsFollowTheirOwnSignRules) {
    struct Case {
        const char* form;
        Decoder decode;
        std::vector<std::byte> bytes;
        double expected;
    };
    // The fraction comes first, in little-endian order, and adds to the size of a negative number
    // instead of moving it towards zero. In Fixed16_16, C000 is 0.75 and FFFE is -2, which gives
    // -2.75, not -1.25. Fixed24_16 takes its integer from bytes 3 to 5.
    const Case cases[] = {
        {"Fixed8_24 positive", Fixed8_24, Bytes({0x80, 0x01, 0x00, 0x00}), 1.5},
        // an integer part of 0 subtracts the fraction in this form alone
        {"Fixed8_24 zero integer", Fixed8_24, Bytes({0x80, 0x00, 0x00, 0x00}), -0.5},
        {"Fixed8_24 negative", Fixed8_24, Bytes({0x40, 0xFF, 0xFF, 0xFF}), -1.25},
        {"Fixed8_24 24-bit integer", Fixed8_24, Bytes({0x00, 0x56, 0x34, 0x12}), 0x123456},
        {"Fixed32_16 positive", Fixed32_16, Bytes({0x00, 0x80, 0x02, 0x00, 0x00, 0x00}), 2.5},
        {"Fixed32_16 zero integer", Fixed32_16, Bytes({0x00, 0x80, 0x00, 0x00, 0x00, 0x00}), 0.5},
        {"Fixed32_16 negative", Fixed32_16, Bytes({0x00, 0x40, 0xFF, 0xFF, 0xFF, 0xFF}), -1.25},
        {"Fixed32_16 large", Fixed32_16, Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x80}),
         -2147483648.0},
        {"Fixed24_16 positive", Fixed24_16, Bytes({0x00, 0x80, 0x00, 0x03, 0x00, 0x00}), 3.5},
        {"Fixed24_16 ignores byte 2", Fixed24_16, Bytes({0x00, 0x80, 0x77, 0x03, 0x00, 0x00}), 3.5},
        {"Fixed24_16 negative", Fixed24_16, Bytes({0x00, 0x20, 0x00, 0xFE, 0xFF, 0xFF}), -2.125},
        {"Fixed16_16 negative", Fixed16_16, Bytes({0x00, 0xC0, 0xFE, 0xFF}), -2.75},
        {"Fixed16_16 zero integer", Fixed16_16, Bytes({0x00, 0x40, 0x00, 0x00}), 0.25},
    };
    for (const Case& c : cases) {
        // An exact comparison works because the expected values are sums of powers of two, which a
        // double holds without rounding.
        EXPECT_EQ(c.decode(ByteReader(c.bytes), 0), c.expected) << c.form;
        // one byte fewer and the form is not there
        EXPECT_EQ(c.decode(ByteReader(std::span(c.bytes).first(c.bytes.size() - 1)), 0),
                  std::nullopt)
            << c.form;
    }
    // Offset 6 reads 0x800000, the lowest 24-bit value. Offset 7 would need bytes 7 to 9 of a
    // nine-byte buffer, so it gives nothing.
    const auto int24 = Bytes({0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80});
    EXPECT_EQ(Int24(ByteReader(int24), 0), 0x123456);
    EXPECT_EQ(Int24(ByteReader(int24), 3), -1);
    EXPECT_EQ(Int24(ByteReader(int24), 6), -8388608);
    EXPECT_EQ(Int24(ByteReader(int24), 7), std::nullopt);
}

TEST(BglFormat, UnitsTurnFileNumbersIntoDegreesAndKilometres) {
    struct Case {
        const char* what;
        double value, expected;
    };
    // Similar units have different scales and must not be swapped. The same raw 1000000 is about 9
    // degrees as a runway latitude and twice that as an airport latitude. An AFD heading divides
    // by 182.04 per degree, so a quarter turn gives about 90.002, while Angle16 gives exactly 90.
    // One range unit is 2.048 km, so 50 units are 102.4.
    const Case cases[] = {
        {"classic latitude", ClassicLatitude(5000875), 90},
        {"classic latitude south", ClassicLatitude(-2500437), -2500437 * 90.0 / 5000875},
        {"classic longitude", ClassicLongitude(4194304), 90},
        {"classic longitude west", ClassicLongitude(-8388608), -180},
        {"runway latitude", RunwayLatitude(1000000), 8.998425275576774},
        {"runway longitude", RunwayLongitude(-4194304), -90},
        {"airport latitude", AirportLatitude(1000000), 17.996850551153548},
        {"airport longitude", AirportLongitude(2097152), 45},
        {"AFD latitude", AfdLatitude(5556528), 5556528 / 111130.55555555556},
        {"AFD longitude", AfdLongitude(2147483647), 180},
        {"AFD heading", AfdHeading(1073741824), 1073741824 / 65536.0 / 182.04},
        {"AFD variation is west positive", AfdVariation(65536 * 182), -182 / 182.04},
        {"16-bit angle", Angle16(16384), 90},
        {"16-bit angle negative", Angle16(-16384), -90},
        {"range", RangeKm(50), 102.4},
        {"range negative", RangeKm(-1), -2.048},
        {"VOR/ILS table start", VorIlsTableMhz(0, 0), 108},
        {"VOR/ILS table entry", VorIlsTableMhz(10, 3), 108.65},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.what;
}

TEST(BglFormat, BcdFrequenciesReadEveryDigit) {
    // Each hex digit is one decimal digit. Here 3 counts hundreds, 0x85 is 85 and the last 5 is
    // tenths: 300 + 85 + 0.5 = 385.5.
    EXPECT_DOUBLE_EQ(ClassicNdbKhz(0x85, 3, 5), 385.5);
    EXPECT_DOUBLE_EQ(ClassicNdbKhz(0x50, 17, 0), 1750);
    // The leading 1 is not stored: 0x27 gives 27 and 0x85 the decimals, so the result is 100 + 27
    // + 0.85.
    EXPECT_DOUBLE_EQ(ClassicAtisMhz(0x85, 0x27), 127.85);
    EXPECT_DOUBLE_EQ(ClassicAtisMhz(0x05, 0x18), 118.05);
    EXPECT_DOUBLE_EQ(AfdMhz(0x50, 0x11, 1), 111.5);
    // bytes read as signed still give their upper digit, not a negative one
    EXPECT_DOUBLE_EQ(AfdMhz(static_cast<int8_t>(0x95), 0x13, 1), 113.95);
    // The low byte holds units and tenths, 5.5, and the high byte 0x38 the two digits above them,
    // 380.
    EXPECT_DOUBLE_EQ(AfdKhz(0x55, 0x38), 385.5);
    EXPECT_DOUBLE_EQ(AfdKhz(static_cast<int8_t>(0x90), static_cast<int8_t>(0x99)), 999);
}

TEST(BglFormat, RunwayNumbersCarryTheirDesignators) {
    struct Case {
        uint8_t byte;
        int number;
        char designator;
        const char* ident;
    };
    // The number runs from 1 to 64, not from 0 to 63, so the byte is split after subtracting 1.
    // For 0x80 that is 127 = 1 * 64 + 63, which gives designator L and number 64; masking the low
    // six bits would give 0. Without a designator the ident ends in a blank.
    for (const auto& [byte, number, designator, ident] :
         {Case{0x24, 36, 0, "36 "}, Case{0x40, 64, 0, "64 "}, Case{0x41, 1, 'L', "1L"},
          Case{0x5B, 27, 'L', "27L"}, Case{0x80, 64, 'L', "64L"}, Case{0x81, 1, 'R', "1R"},
          Case{0xC0, 64, 'R', "64R"}, Case{0xC1, 1, 'C', "1C"}, Case{0xFF, 63, 'C', "63C"},
          Case{0x09, 9, 0, "9 "}}) {
        const RunwayNumber runway = ClassicRunwayNumber(byte);
        EXPECT_EQ(runway.number, number) << int(byte);
        EXPECT_EQ(runway.designator, designator) << int(byte);
        EXPECT_EQ(RunwayIdent(runway), ident) << int(byte);
    }
    struct AfdCase {
        uint8_t number;
        int32_t designator;
        const char* ident;
    };
    // Designators 1 to 4 give L, R, C and H; 0 and 5 give a blank. The numbers 37 to 40 turn into
    // 36, 9, 13 and 4, while 41 stays as it is.
    for (const auto& [number, designator, ident] :
         {AfdCase{16, 1, "16L"}, AfdCase{34, 2, "34R"}, AfdCase{18, 3, "18C"}, AfdCase{9, 4, "9H"},
          AfdCase{27, 0, "27 "}, AfdCase{27, 5, "27 "}, AfdCase{37, 0, "36 "}, AfdCase{38, 1, "9L"},
          AfdCase{38, 0, "9 "}, AfdCase{39, 2, "13R"}, AfdCase{40, 3, "4C"}, AfdCase{41, 0, "41 "}})
        EXPECT_EQ(RunwayIdent(AfdRunwayNumber(number, designator)), ident)
            << int(number) << "/" << designator;
}

TEST(BglFormat, FieldsReadOnlyInsideTheFile) {
    const auto bytes = Bytes({1, 2, 3, 4, 5});
    const ByteReader file(bytes);
    EXPECT_FALSE(FieldsAt(file, -1, 1).has_value());
    // Four bytes from offset 2 would end at 6, one past the five-byte file.
    EXPECT_FALSE(FieldsAt(file, 2, 4).has_value());
    ASSERT_TRUE(FieldsAt(file, 1, 4).has_value());
    const BglFields fields = *FieldsAt(file, 1, 4);
    // Offsets count from the start of the fields, not of the file, so this reads the bytes 2 and 3
    // with the low byte first.
    EXPECT_EQ(fields.u16(0), 0x0302);
    EXPECT_EQ(fields.u16(3), 0) << "a slip past the fields reads nothing";
    EXPECT_EQ(fields.i32(2), 0);
}

} // namespace
} // namespace kiv::bgl
