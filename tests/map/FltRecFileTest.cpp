/*
 * Checks the decoding of binary flight recordings into track points, from a single fixed-point
 * value up to whole files. Most tests build the bytes with WriteFltRec, wrap them with Reader and
 * compare what DecodeFltRec returns.
 */
#include "map/FltRecFile.h"

#include "support/FltRecWriter.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using test::FltRecPosition;
using test::WriteFltRec;

// The span points into the caller's string. A temporary passed here lives to the end of the full
// expression, which covers the nested DecodeFltRec calls below.
ByteReader Reader(const std::string& bytes) {
    return ByteReader(std::as_bytes(std::span(bytes)));
}

// The fraction counts in units of 1/2^32, so 0x80000000 is a half. With whole part -1 it gives
// -1.5, not -0.5; a whole part of 0 counts as positive. The third argument scales the result.
TEST(FltRecFile, TheFractionMovesAwayFromZeroOnTheWholePartsSide) {
    struct Case {
        int32_t whole;
        uint32_t fraction;
        double units;
    };
    for (const Case& c :
         {Case{-1, 0x80000000u, -1.5}, Case{0, 0, 0}, Case{5, 0x80000000u, 5.5}, Case{-3, 0, -3},
          Case{0, 0x40000000u, 0.25}, Case{2147483647, 0, 2147483647.0},
          Case{-2147483647 - 1, 0, -2147483648.0}})
        EXPECT_DOUBLE_EQ(FltRecValue(c.whole, c.fraction, 2.0), 2.0 * c.units)
            << c.whole << " " << c.fraction;
}

TEST(FltRecFile, PositionsComeFromTheirFieldsInTheirUnits) {
    // Whole parts only: latitude units of 90/10001750 degree, longitude 360/2^32.
    const std::string bytes = WriteFltRec({
        FltRecPosition{10001750, 0, 1 << 30, 0},                   // 90 N, 90 E
        FltRecPosition{-5000875, 0x80000000u, -2147483647 - 1, 0}, // 45.0000045 S, 180 W
        FltRecPosition{0, 0, 0, 0x80000000u},                      // 0, half a unit east
    });
    const std::vector<TrackPoint> points = DecodeFltRec(Reader(bytes));
    ASSERT_EQ(points.size(), 3u);
    // Sequence numbers start at 0 and follow the order of the records.
    EXPECT_EQ(points[0].sequence, 0);
    EXPECT_EQ(points[2].sequence, 2);
    EXPECT_NEAR(points[0].lat, 90, 1e-9);
    EXPECT_NEAR(points[0].lon, 90, 1e-9);
    EXPECT_NEAR(points[1].lat, -5000875.5 * 8.998425275576774e-6, 1e-12);
    EXPECT_NEAR(points[1].lon, -180, 1e-9);
    EXPECT_DOUBLE_EQ(points[2].lat, 0);
    EXPECT_DOUBLE_EQ(points[2].lon, 0.5 * 8.381903171539307e-8);
}

TEST(FltRecFile, DegreesRoundTripThroughTheWriter) {
    const std::vector<std::pair<double, double>> positions{
        {51.4775, -0.461389}, {-33.946111, 151.177222}, {64.13, -21.94}, {-77.85, 166.67}};
    std::vector<FltRecPosition> records;
    for (auto [lat, lon] : positions) records.push_back(test::FltRecAt(lat, lon));
    const std::vector<TrackPoint> points = DecodeFltRec(Reader(WriteFltRec(records)));
    ASSERT_EQ(points.size(), positions.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // The tolerance is far below one whole unit, about 9e-6 degree of latitude and 8.4e-8 of
        // longitude, so the fractions have to survive the trip too.
        EXPECT_NEAR(points[i].lat, positions[i].first, 1e-9);
        EXPECT_NEAR(points[i].lon, positions[i].second, 1e-9);
    }
}

TEST(FltRecFile, AnIncompleteLastRecordIsLeftOut) {
    const std::string three = WriteFltRec(std::vector<FltRecPosition>(3, test::FltRecAt(1, 2)));
    // At 80 bytes a record, three take 240. One byte less leaves two whole records, and 79 bytes
    // leave none.
    EXPECT_EQ(DecodeFltRec(Reader(three.substr(0, 239))).size(), 2u);
    EXPECT_EQ(DecodeFltRec(Reader(three.substr(0, 79))).size(), 0u);
    EXPECT_EQ(DecodeFltRec(Reader("")).size(), 0u);
    EXPECT_EQ(DecodeFltRec(Reader(three)).size(), 3u);
}

} // namespace
} // namespace kiv
