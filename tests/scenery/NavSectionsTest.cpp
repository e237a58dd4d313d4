/*
 * Checks the reader that walks the linked parts of a scenery file's navigation data: sections, the
 * waypoint or airway records in them, and the waypoint references of an airway. Nearly all tests
 * start from the image TwoSections builds, overwrite one 32-bit word or cut the end off, and
 * compare the contents returned. They separate three outcomes: data, a quiet end, and damage
 * reported with its offset. The table that keeps one position for each waypoint key is tested at
 * the end.
 */
#include "scenery/NavSections.h"

#include "scenery/BglFormat.h"
#include "support/BglWriter.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

using namespace test;

// The reader works on a view of the string, which only has to live until the call returns; callers
// pass temporaries and use the contents afterwards.
NavSectionContents Read(const std::string& bytes) {
    return ReadNavSections(ByteReader(std::as_bytes(std::span(bytes.data(), bytes.size()))));
}

// Kind 6 holds waypoints, and 7 and 8 each hold one airway. The keys and names contain blanks, a
// tab and an overlong name on purpose, and the last airway has no references.
BglWriter TwoSections() {
    BglWriter writer;
    writer.navSections = {
        {.kind = 6, .waypoints = {{45, -122, "K1AAA"}, {36, 10.5, "EDKAR  "}}},
        {.kind = 9, .otherBytes = 40}, // a kind the walk steps over
        {.kind = 7, .airway = {"V 23", {"K1AAA", "ED KAR", "K1AAA\t"}}},
        {.kind = 8, .airway = {"ABCDEFGHIJKLMNOPQRSTUVW", {}}},
    };
    return writer;
}

TEST(NavSections, ReadsWaypointsAndOneAirwayPerSection) {
    const NavSectionContents contents = Read(TwoSections().Build().bytes);
    EXPECT_FALSE(contents.damagedAt);
    ASSERT_EQ(contents.waypoints.size(), 2u);
    EXPECT_EQ(contents.waypoints[0].first, "K1AAA"); // NUL padding ends the key
    EXPECT_DOUBLE_EQ(contents.waypoints[0].second.lat, 45);
    // Longitudes are compared with a tolerance because the file's fixed-point form cannot hold
    // -122 or 10.5 exactly; 45 and 36 degrees of latitude come back exact.
    EXPECT_NEAR(contents.waypoints[0].second.lon, -122, 1e-7);
    EXPECT_EQ(contents.waypoints[1].first, "EDKAR__"); // blanks become '_'
    EXPECT_DOUBLE_EQ(contents.waypoints[1].second.lat, 36);
    EXPECT_NEAR(contents.waypoints[1].second.lon, 10.5, 1e-7);
    // Blanks and control bytes in names and keys would split the route text.
    EXPECT_EQ(contents.routes,
              (std::vector<std::string>{"V_23 K1AAA ED_KAR K1AAA_", "ABCDEFGHIJKLMNOPQRS"}));
}

TEST(NavSections, FilesWithoutTheSectionTableGiveNothing) {
    BglImage image = TwoSections().Build();
    std::string untagged = image.bytes;
    Poke32(untagged, bgl::kHeaderAfdTag, 0);
    std::string noTable = image.bytes;
    Poke32(noTable, bgl::kHeaderFirstNavSection, 0);
    // No tag, a table start of 0 and a file of only 150 bytes all mean that there is nothing to
    // read, which is not damage.
    for (const std::string& bytes : {untagged, noTable, image.bytes.substr(0, 150)}) {
        const NavSectionContents contents = Read(bytes);
        EXPECT_TRUE(contents.waypoints.empty());
        EXPECT_TRUE(contents.routes.empty());
        EXPECT_FALSE(contents.damagedAt);
    }
}

TEST(NavSections, ASectionOrRecordThatLeavesTheFileIsDamage) {
    const BglImage image = TwoSections().Build();
    const BglLayout& layout = image.layout;
    const size_t firstWaypoint = layout.waypointRecords[0];
    const size_t airway = layout.airwayRecords[0];
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        size_t damagedAt;
    };
    // Sizes stand 4 bytes into a section, record or reference, behind its tag, and are signed:
    // 0xFFFFFFF0 is -16. The offset reported is the start of the innermost part whose size is
    // wrong, or the header field if the table start itself is bad.
    for (const Case& c : {
             Case{"section size past the end", layout.navSections[1] + 4, 0x7FFFFF00u,
                  layout.navSections[1]},
             Case{"negative section size", layout.navSections[0] + 4, 0xFFFFFFF0u,
                  layout.navSections[0]},
             Case{"negative waypoint size", firstWaypoint + 4, 0xFFFFFFFFu, firstWaypoint},
             Case{"airway name past the end", airway + 4, 0x7FFFFFF0u, airway},
             Case{"reference size negative", layout.references[1] + 4, 0x80000000u,
                  layout.references[1]},
             Case{"table start negative", bgl::kHeaderFirstNavSection, 0xFFFFFFFEu,
                  bgl::kHeaderFirstNavSection},
         }) {
        // A fresh copy for each case, so that only one word is wrong at a time.
        std::string bytes = image.bytes;
        Poke32(bytes, c.at, c.value);
        const NavSectionContents contents = Read(bytes);
        ASSERT_TRUE(contents.damagedAt) << c.what;
        EXPECT_EQ(*contents.damagedAt, c.damagedAt) << c.what;
    }
    // A file cut inside its last section.
    const NavSectionContents cut = Read(image.bytes.substr(0, layout.airwayRecords[1] + 10));
    // Here the cut lies inside the second airway, but its section is already too long for the
    // file, so the section is blamed and not the record.
    ASSERT_TRUE(cut.damagedAt);
    EXPECT_EQ(*cut.damagedAt, layout.navSections[3]);
}

TEST(NavSections, AnyOtherTagEndsItsWalkQuietly) {
    const BglImage image = TwoSections().Build();
    std::string bytes = image.bytes;
    Poke32(bytes, image.layout.waypointRecords[1], 0x10009); // ends the waypoints
    Poke32(bytes, image.layout.references[1], 0x11003);      // ends the first airway
    // Unlike kind 9, which is stepped over, a 2 stops the walk. The last airway is therefore
    // missing, while what was read before it stays.
    Poke32(bytes, image.layout.navSections[3], 2);           // ends the section walk
    const NavSectionContents contents = Read(bytes);
    EXPECT_FALSE(contents.damagedAt);
    ASSERT_EQ(contents.waypoints.size(), 1u);
    EXPECT_EQ(contents.routes, (std::vector<std::string>{"V_23 K1AAA"}));
}

// A repeated key keeps its first slot, so the order of the entries is that of first appearance,
// and only the position changes. Find gives null for a key never put in.
TEST(WaypointTable, ALaterPositionReplacesTheEarlierInItsPlace) {
    WaypointTable table;
    table.Put("K1AAA", {1, 2});
    table.Put("K1BBB", {3, 4});
    table.Put("K1AAA", {5, 6});
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.entries()[0].first, "K1AAA");
    EXPECT_EQ(table.entries()[0].second.lat, 5);
    ASSERT_NE(table.Find("K1BBB"), nullptr);
    EXPECT_EQ(table.Find("K1BBB")->lon, 4);
    EXPECT_EQ(table.Find("K1CCC"), nullptr);
}

} // namespace
} // namespace kiv
