/*
 * Checks the fixed 80 byte form in which an aircraft's state travels, and the test for a plausible
 * position. Encoding and decoding are checked against the raw bytes as well as against each other,
 * so an error made alike in both would still show.
 */
#include "link/AircraftState.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace kiv {
namespace {

TEST(AircraftState, EightyBytesOfSixDoublesACallsignAndTwoZeros) {
    AircraftState state{47.5, -122.25, 160, 3000, 120, -15.5, "N123KV"};
    const auto bytes = EncodeAircraftState(state);
    const ByteReader reader(bytes);
    const double expected[] = {47.5, -122.25, 160, 3000, 120, -15.5};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(*reader.f64(i * 8), expected[i]) << i;
    EXPECT_EQ(reader.text(48, 30), "N123KV");
    // The callsign ends at byte 54; the rest of its 30 byte field and the two closing bytes must
    // be zero, with nothing left over from memory.
    for (size_t at = 48 + 6; at < 80; ++at) EXPECT_EQ(*reader.u8(at), 0) << at;

    const std::optional<AircraftState> back = DecodeAircraftState(reader);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->magVar, -15.5);
    EXPECT_EQ(back->callsign, "N123KV");
}

TEST(AircraftState, CallsignsAreCutTo29CharactersNeverOverrun) {
    AircraftState state;
    SetCallsign(state, std::string(40, 'A'));
    EXPECT_EQ(state.callsign.size(), 29u);
    state.callsign = std::string(35, 'B'); // set past the helper: the encoder still cuts
    const auto bytes = EncodeAircraftState(state);
    // Byte 77 is 48 + 29, the last of the callsign field.
    EXPECT_EQ(bytes[77], std::byte{0}) << "the callsign keeps its terminating zero";
    EXPECT_EQ(ByteReader(bytes).text(48, 30), std::string(29, 'B'));

    // A datagram whose 30 callsign bytes carry no zero still yields 29 characters.
    auto unterminated = bytes;
    // 32 bytes also overwrite the two closing zeros, so no zero is left to stop a reader before
    // the end of the datagram.
    std::memset(unterminated.data() + 48, 'C', 32);
    EXPECT_EQ(DecodeAircraftState(ByteReader(unterminated))->callsign, std::string(29, 'C'));
}

TEST(AircraftState, OnTheGlobeOnlyWithFiniteValuesAndAPositionInRange) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double lat, lon, altitude;
        bool onTheGlobe;
    };
    // The limits themselves belong to the globe, so 90 and 180 pass. 4.4e16 is finite yet out of
    // range, and an infinite altitude fails even at a good position.
    for (const auto [lat, lon, altitude, onTheGlobe] :
         {Case{47, -122, 5000, true}, Case{90, 180, 0, true}, Case{-90, -180, 0, true},
          Case{10, 4.4e16, 0, false}, Case{-90.5, 0, 0, false}, Case{0, 180.5, 0, false},
          Case{kNaN, 0, 0, false}, Case{0, kNaN, 0, false}, Case{0, 0, kInfinity, false},
          Case{-kInfinity, 0, 0, false}}) {
        AircraftState state;
        state.latitude = lat;
        state.longitude = lon;
        state.altitude = altitude;
        EXPECT_EQ(OnTheGlobe(state), onTheGlobe) << lat << " " << lon << " " << altitude;
    }
}

TEST(AircraftState, OnlyExactlyEightyBytesDecode) {
    const auto bytes = EncodeAircraftState({});
    for (size_t size : {0u, 1u, 79u})
        EXPECT_FALSE(DecodeAircraftState(ByteReader(std::span(bytes).first(size)))) << size;
    // A vector is needed to append the 81st byte, one too many as 79 is one too few.
    std::vector<std::byte> longer(bytes.begin(), bytes.end());
    longer.push_back(std::byte{0});
    EXPECT_FALSE(DecodeAircraftState(ByteReader(longer)));
}

} // namespace
} // namespace kiv
