/*
 * Checks the reader that turns binned GSHHG netCDF files into lines of arcsecond points. Each test
 * builds a small fixture in memory, writes it to a temporary folder and reads it back through the
 * production reader. Good files are checked for position, level, order and the ice front flag;
 * damaged ones must be refused with an error that tells what is wrong. Points are stored as pairs,
 * longitude first, each a fraction of 65535 of the bin's width from its south-west corner.
 */
#include "seed/GshhgFile.h"

#include "support/GshhgWriter.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace kiv {
namespace {

using test::GshhgFixture;
using test::GshhgFixtureLayer;
using test::GshhgFixtureSegment;
using test::TempDir;

// Coordinates are whole arcseconds, 3600 to a degree.
constexpr int32_t kDegree = 3600;

// With 10-degree bins, bin (row, column) has its south-west corner at
// latitude 80 - 10 row and longitude 10 column.
int Bin(int row, int column) {
    // 36 bins of 10 degrees go round the globe, so Bin(4, 23) is 4 * 36 + 23 = 167. Its corner is
    // at 40 north and 230 east, which is 130 west.
    return row * 36 + column;
}

// A failed read records the error and gives an empty vector, so callers must assert the size
// before they index.
std::vector<GshhgLine> Read(const std::string& path, GshhgLayer layer) {
    std::string error;
    std::optional<std::vector<GshhgLine>> lines = ReadGshhgLines(path, layer, error);
    EXPECT_TRUE(lines) << error;
    return lines.value_or(std::vector<GshhgLine>{});
}

TEST(GshhgFile, PointsAreFractionsOfTheirBinFromItsSouthWestCorner) {
    const TempDir dir;
    GshhgFixture fixture;
    // Puget Sound's bin: 40..50 north, 130..120 west (columns 23 of 36).
    fixture.bins[Bin(4, 23)] = {{1, 0, {{0, 0}, {65535, 65535}, {32768, 16384}}}};
    // East of Greenwich, north of the equator: 0..10 east, 0..10 north.
    fixture.bins[Bin(8, 0)] = {{2, 0, {{6553, 0}, {6553, 6553}}}, {3, 0, {{0, 1}, {1, 0}}}};
    // The southernmost row, on Antarctica's ice front.
    fixture.bins[Bin(17, 18)] = {{1, 1, {{0, 65535}, {65535, 65535}}}};
    ASSERT_TRUE(test::WriteGshhg(dir.File("binned_GSHHS_c.nc"), fixture));

    const std::vector<GshhgLine> lines =
        Read(dir.File("binned_GSHHS_c.nc"), GshhgLayer::Shorelines);
    ASSERT_EQ(lines.size(), 4u);
    // Bins come in file order: row by row from the north.
    const GshhgLine& puget = lines[0];
    EXPECT_EQ(puget.level, 1);
    EXPECT_FALSE(puget.antarcticIceFront);
    ASSERT_EQ(puget.points.size(), 3u);
    EXPECT_EQ(puget.points[0].lat, 40 * kDegree);
    EXPECT_EQ(puget.points[0].lon, -130 * kDegree);
    EXPECT_EQ(puget.points[1].lat, 50 * kDegree);
    EXPECT_EQ(puget.points[1].lon, -120 * kDegree);
    // 16384 / 65535 of 36000 arcseconds is 9000.14, rounded to 9000. The pair is (32768, 16384),
    // so this also proves that longitude comes first.
    EXPECT_EQ(puget.points[2].lat, 40 * kDegree + 9000);    // a quarter of 10 degrees
    EXPECT_EQ(puget.points[2].lon, -130 * kDegree + 18000); // 32768/65535 of 10 degrees
    EXPECT_EQ(lines[1].level, 2);
    // 6553 / 65535 of 36000 is 3599.78, so the result must be rounded; cutting it off would give
    // 3599.
    EXPECT_EQ(lines[1].points[0].lon, 3600); // one tenth of 10 degrees
    EXPECT_EQ(lines[1].points[1].lat, 3600);
    EXPECT_EQ(lines[2].level, 3);
    // The stored 1 stands for 0.55 arcseconds, which rounds up to 1.
    EXPECT_EQ(lines[2].points[0].lat, 1); // 1/65535 of 10 degrees is half an arcsecond
    EXPECT_TRUE(lines[3].antarcticIceFront);
    // Row 17 starts at 90 south; the full fraction 65535 lifts the point by 10 degrees to 80
    // south.
    EXPECT_EQ(lines[3].points[0].lat, -80 * kDegree);
    EXPECT_EQ(lines[3].points[0].lon, -180 * kDegree); // 180 east is 180 west
}

TEST(GshhgFile, BordersAndRiversCarryTheirLevelsAsTheyStand) {
    const TempDir dir;
    for (const auto& [fixtureLayer, layer, name] :
         {std::tuple{GshhgFixtureLayer::Borders, GshhgLayer::Borders, "b.nc"},
          std::tuple{GshhgFixtureLayer::Rivers, GshhgLayer::Rivers, "r.nc"}}) {
        GshhgFixture fixture{fixtureLayer, 300, {}}; // 5-degree bins: 72 columns
        // Level 0 is a valid level here and must come through unchanged, not be dropped or raised
        // to 1.
        fixture.bins[10 * 72 + 40] = {{0, 0, {{0, 0}, {10, 10}}}, {3, 0, {{5, 5}, {6, 6}}}};
        ASSERT_TRUE(test::WriteGshhg(dir.File(name), fixture));
        const std::vector<GshhgLine> lines = Read(dir.File(name), layer);
        ASSERT_EQ(lines.size(), 2u) << name;
        EXPECT_EQ(lines[0].level, 0);
        EXPECT_EQ(lines[1].level, 3);
        // Row 10 of 5-degree bins spans 35..40 north; column 40 is 200 east, 160 west.
        EXPECT_EQ(lines[0].points[0].lat, 35 * kDegree);
        EXPECT_EQ(lines[0].points[0].lon, -160 * kDegree);
    }
}

TEST(GshhgFile, RefusesFilesWhosePartsDoNotFitTogether) {
    const TempDir dir;
    GshhgFixture fixture;
    fixture.bins[Bin(3, 3)] = {{1, 0, {{0, 0}, {100, 100}, {200, 200}}}};
    const test::NetcdfVariables good = test::GshhgVariables(fixture);
    struct Case {
        // Text that must appear in the error, so that a file refused for another reason does not
        // pass the case.
        std::string why;
        std::function<void(test::NetcdfVariables&)> damage;
    };
    // The good file has one segment of three points in bin (3, 3). Thus a bin count of 2 names a
    // segment that is not there, and a first point of 1 runs to 1 + 3 = 4, past the end. A bin
    // size of 7 minutes does not divide 21600, and 35 columns of 600 minutes cover just 21000.
    const std::vector<Case> cases{
        {"Embedded_ANT_flag", [](auto& v) { v.erase("Embedded_ANT_flag"); }},
        {"cover the world", [](auto& v) { v["Bin_size_in_minutes"].values = {7}; }},
        {"cover the world", [](auto& v) { v["N_bins_in_360_longitude_range"].values = {35}; }},
        {"one entry per bin", [](auto& v) { v["N_segments_in_a_bin"].values.pop_back(); }},
        {"names segments", [](auto& v) { v["N_segments_in_a_bin"].values[Bin(3, 3)] = 2; }},
        {"names segments",
         [](auto& v) { v["Id_of_first_segment_in_a_bin"].values[Bin(3, 3)] = -1; }},
        {"names points", [](auto& v) { v["Id_of_first_point_in_a_segment"].values[0] = 1; }},
        {"names points",
         [](auto& v) { v["Embedded_npts_levels_exit_entry_for_a_segment"].values[0] = -5; }},
        {"differ in length", [](auto& v) { v["Embedded_ANT_flag"].values.push_back(0); }},
        {"differ in length",
         [](auto& v) { v["Relative_latitude_from_SW_corner_of_bin"].values.pop_back(); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so one damage never carries over into the next.
        test::NetcdfVariables damaged = good;
        c.damage(damaged);
        std::string error;
        // The damaged file must still be written as netCDF, so that the refusal comes from the
        // checks between its variables.
        ASSERT_TRUE(test::WriteNetcdf(dir.File("bad.nc"), damaged, &error)) << error;
        EXPECT_FALSE(ReadGshhgLines(dir.File("bad.nc"), GshhgLayer::Shorelines, error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.why << ": " << error;
    }
    dir.Write("text.nc", "not netCDF at all\n");
    std::string error;
    EXPECT_FALSE(ReadGshhgLines(dir.File("text.nc"), GshhgLayer::Borders, error));
    // For a file in another format the error has to name the file itself.
    EXPECT_NE(error.find("text.nc"), std::string::npos) << error;
    EXPECT_FALSE(ReadGshhgLines(dir.File("missing.nc"), GshhgLayer::Rivers, error));
}

TEST(GshhgFile, NamesTheFilesAsThePackageDoes) {
    EXPECT_EQ(GshhgFileName(GshhgLayer::Shorelines, 'i'), "binned_GSHHS_i.nc");
    EXPECT_EQ(GshhgFileName(GshhgLayer::Borders, 'l'), "binned_border_l.nc");
    EXPECT_EQ(GshhgFileName(GshhgLayer::Rivers, 'c'), "binned_river_c.nc");
}

} // namespace
} // namespace kiv
