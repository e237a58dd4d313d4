/*
 * Checks the latitude and longitude box that limits an import. ParseNavDataBox makes it from text,
 * Contains tests one point, and KeepInside uses a box to thin out a whole NavData in place.
 */
#include "navdata/NavDataBox.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace navdata;

TEST(NavDataBox, ParsesFourNumbersInRange) {
    std::string error;
    // The order is north, south, east, west, and a blank after a comma is allowed.
    const auto box = ParseNavDataBox("49.5, 45.5,-119.5,-125", error);
    ASSERT_TRUE(box) << error;
    EXPECT_DOUBLE_EQ(box->north, 49.5);
    EXPECT_DOUBLE_EQ(box->south, 45.5);
    EXPECT_DOUBLE_EQ(box->east, -119.5);
    EXPECT_DOUBLE_EQ(box->west, -125);
    // Refused are a wrong count, a word or an empty field, values out of range, and a south above
    // the north (10,20). A west greater than the east is no such error, since that is how a box
    // spans the date line.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,2,3,4", "1,,3,4", "91,0,10,0",
                            "10,20,10,0", "10,0,181,0", "10,0,10,-200", "1;2;3;4"}) {
        error.clear();
        EXPECT_FALSE(ParseNavDataBox(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(NavDataBox, ContainsItsEdgesAndMaySpanTheDateLine) {
    const NavDataBox seattle{49.5, 45.5, -119.5, -125};
    // With west 170 greater than east -170, a longitude is inside when it is at least 170 or at
    // most -170. So 178 and -175 are in, and 0 is out.
    const NavDataBox pacific{10, -30, -170, 170}; // west of the date line to east of it
    struct Case {
        const NavDataBox& box;
        double lat, lon;
        bool inside;
    };
    for (const auto& [box, lat, lon, inside] :
         {Case{seattle, 47.4, -122.3, true}, Case{seattle, 49.5, -125, true},
          Case{seattle, 49.6, -122, false}, Case{seattle, 47, -119, false},
          Case{pacific, -17, 178, true}, Case{pacific, -17, -175, true},
          Case{pacific, -17, 0, false}, Case{pacific, 11, 179, false}})
        EXPECT_EQ(box.Contains(lat, lon), inside) << lat << " " << lon;
}

TEST(NavDataBox, KeepsAnAirwaySegmentWithOneEndInside) {
    NavData data;
    data.stations = {Station{.lat = 47, .lon = -122}, Station{.lat = 51, .lon = 0}};
    // In fixes and airports the outside entry comes first, so keeping just the first one would not
    // pass.
    data.fixes = {Fix{51, 0, "OUT"}, Fix{47, -122, "IN"}};
    data.airports = {Airport{.icao = "OUT", .lat = 51, .lon = 0},
                     Airport{.icao = "IN", .lat = 47, .lon = -122}};
    // LEAVING and ARRIVING have one end in the box, in either order; AWAY has none and goes.
    data.airways = {AirwaySegment{"LEAVING", 47, -122, 51, 0},
                    AirwaySegment{"ARRIVING", 51, 0, 47, -122},
                    AirwaySegment{"AWAY", 51, 0, 52, 1}};
    KeepInside(data, NavDataBox{49.5, 45.5, -119.5, -125});
    ASSERT_EQ(data.stations.size(), 1u);
    EXPECT_DOUBLE_EQ(data.stations[0].lat, 47);
    ASSERT_EQ(data.fixes.size(), 1u);
    EXPECT_EQ(data.fixes[0].name, "IN");
    ASSERT_EQ(data.airports.size(), 1u);
    EXPECT_EQ(data.airports[0].icao, "IN");
    ASSERT_EQ(data.airways.size(), 2u);
    EXPECT_EQ(data.airways[0].airway, "LEAVING");
    EXPECT_EQ(data.airways[1].airway, "ARRIVING");
}

} // namespace
} // namespace kiv
