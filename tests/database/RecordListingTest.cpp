/*
 * Checks the text and counters of the record list, its order, and the search that selects records
 * for it. RecordListLine formats one record and adds to the ListCounts it is given; ListRecords
 * does so for a list of indices and sorts the lines; FindSearchMatches returns record indices in
 * ascending order. Both the list and the search can find a code for an airport without an ident
 * from nearby airport names, but only the search stores it in the record. Tests add their records
 * first and then rebuild the type indexes.
 */
#include "database/RecordListing.h"

#include "database/KivDoc.h"
#include "support/AirportNames.h"

#include <gtest/gtest.h>
#include <numeric>

namespace kiv {
namespace {

// Holds a document on a folder that does not exist, so its records come from the tests alone.
class RecordListingTest : public ::testing::Test {
protected:
    // Returns the new record's index, which is the last one as records are appended. Elevation,
    // variation and the extra values are not of interest here and stay 0.
    int Add(NavaidType type, double lat, double lon, double frequency, std::string_view ident,
            std::string_view name) {
        doc.AddRecord(type, lat, lon, 0, frequency, ident, name, 0, 0, 0, "a.bgl");
        return doc.recordCount - 1;
    }
    // Adds a code and its position for the airport lookup, not a record, so record indices do not
    // shift.
    void AddAirportName(const char* icao, double lat, double lon) {
        test::AddAirportName(doc, icao, lat, lon);
    }
    std::vector<int> All() const {
        std::vector<int> all(doc.records.size());
        std::iota(all.begin(), all.end(), 0);
        return all;
    }

    // Declared before doc, which is constructed with it and so needs it to exist first and to be
    // destroyed later.
    RecordingNotifier notifier;
    CKivDoc doc{"/nonexistent", notifier};
};

TEST_F(RecordListingTest, EveryClassHasItsLineAndCounter) {
    // Airports far apart, so that none lends another its code.
    AddAirportName("KBFI", 30.0001, 30);
    struct Case {
        int index;
        std::string line;
    };
    // Elements of a braced list are evaluated from left to right, so these Add calls give the
    // indices 0 to 16 in the order written. NDB frequencies show one decimal, ILS and VOR two. The
    // unnamed code KBFI is 0.0001 degrees from Boeing Field and is shown there, while the airport
    // at -40, -40 has no code near it and gets no brackets.
    const std::vector<Case> cases{
        {Add(NavaidType::Ndb, 1, 1, 385.5, "SEA", "SEATTLE"), "NDB     SEA\t(385.5)\tSEATTLE"},
        {Add(NavaidType::Ndb, 1, 1, 1750, "NOLLA", "NOLLA"), "NDB   NOLLA\t(1750.0)\tNOLLA"},
        {Add(NavaidType::Ils, 1, 1, 110.3, "ISEA", "SEATTLE ILS 16L"),
         "ILS      ISEA\t(110.30)\tSEATTLE ILS 16L"},
        {Add(NavaidType::Vor, 1, 1, 116.8, "SY", "SYDNEY"), "VOR      SY\t(116.80)\tSYDNEY"},
        {Add(NavaidType::Airport, 10, 10, 0, "KSEA", "SEATTLE TACOMA INTL"),
         "Airport  SEATTLE TACOMA INTL (KSEA)"},
        {Add(NavaidType::Airport, 30, 30, 0, "", "Boeing Field"), "Airport  Boeing Field (KBFI)"},
        {Add(NavaidType::Airport, -40, -40, 0, "", "Nowhere"), "Airport  Nowhere"},
        {Add(NavaidType::InnerMarker, 1, 1, 0, "", ""), "Inner marker"},
        {Add(NavaidType::MiddleMarker, 1, 1, 0, "", ""), "Middle marker"},
        {Add(NavaidType::OuterMarker, 1, 1, 0, "", ""), "Outer marker"},
        {Add(NavaidType::Runway, 1, 1, 2, "16L", "Runway"), "Runway  16L"},
        {Add(NavaidType::GpsFix, 1, 1, 0, "1", "My fix"), "GPS fix 1\t\tMy fix"},
        {Add(NavaidType::Atis, 1, 1, 118, "ATIS ", "KSEA ATIS"), "ATIS station KSEA ATIS"},
        {Add(NavaidType::DynamicObject, 0, 0, 0, "DYNOBJ", ""), "Dynamic Object "},
        {Add(NavaidType::DynamicScenery, 0, 0, 0, "DYNSCN", ""), "Dynamic Scenery "},
        {Add(NavaidType::Waypoint, 1, 1, 0, "ABCDE", "ABCDEFGH"), "Waypoint ABCDEFGH"},
        {Add(NavaidType::RouteSegment, 1, 1, 0, "V23", "V23"), "Route segment V23"},
    };
    doc.RebuildTypeIndexes();
    ListCounts counts;
    // One counts object is passed to each call, so the totals below are sums over the whole loop.
    // A record without a line shows as \"(none)\" in the failure text.
    for (const Case& c : cases)
        EXPECT_EQ(RecordListLine(doc, c.index, counts).value_or("(none)"), c.line);
    // Record 5 is Boeing Field, whose line showed KBFI.
    EXPECT_EQ(doc.records[5].ident[0], '\0') << "listing an airport leaves its ident as it was";

    EXPECT_EQ(counts.ndbs, 2);
    EXPECT_EQ(counts.ilsBeacons, 1);
    EXPECT_EQ(counts.vors, 1);
    EXPECT_EQ(counts.airports, 3);
    EXPECT_EQ(counts.markers, 3);
    EXPECT_EQ(counts.runways, 1);
    EXPECT_EQ(counts.gpsFixes, 1);
    EXPECT_EQ(counts.atisStations, 1);
    EXPECT_EQ(counts.dynamicObjects, 2) << "dynamic scenery counts as dynamic objects";
    EXPECT_EQ(counts.waypoints, 1);
    EXPECT_EQ(counts.routeSegments, 1);
    EXPECT_EQ(counts.Total(), 17);
    EXPECT_EQ(SummaryText(counts), "Currently displaying:\n1 VORs\n2 NDBs\n3 Airports\n1 Runways\n"
                                   "1 ILS beacons\n3 Markers\n1 ATIS stations\n1 GPS fixes\n"
                                   "2 Dynamic objects\n1 Waypoints\n1 Route segments\n"
                                   "17 Total objects\n");
}

TEST_F(RecordListingTest, RecordsThatAreNotThereGiveNoLine) {
    Add(NavaidType::Waypoint, 1, 1, 0, "A", "A");
    // With one record, -1 and 1 are out of range, and index 0 exists but its type has no name.
    // Such records must not be counted either.
    doc.records[0].type = static_cast<NavaidType>(15); // as a damaged list could hold
    ListCounts counts;
    for (const int index : {-1, 0, 1}) EXPECT_FALSE(RecordListLine(doc, index, counts)) << index;
    EXPECT_EQ(counts.Total(), 0);
}

TEST_F(RecordListingTest, TheListIsSortedWithoutRegardToCaseEqualLinesInRecordOrder) {
    const int charlie = Add(NavaidType::Waypoint, 1, 1, 0, "", "charlie");
    const int inner1 = Add(NavaidType::InnerMarker, 1, 1, 0, "", "");
    const int bravo = Add(NavaidType::Waypoint, 1, 1, 0, "", "Bravo");
    const int inner2 = Add(NavaidType::InnerMarker, 1, 1, 0, "", "");
    const int alpha = Add(NavaidType::Waypoint, 1, 1, 0, "", "alpha");
    const int vor = Add(NavaidType::Vor, 1, 1, 112, "ABC", "ABC");
    doc.RebuildTypeIndexes();
    // Listed the other way round: equal lines keep the order they were given in.
    const std::vector<int> order{vor, alpha, inner2, bravo, inner1, charlie};
    const RecordListing listing = ListRecords(doc, order);
    std::vector<int> shown;
    for (const ListLine& line : listing.lines) shown.push_back(line.recordIndex);
    // Inner markers come first, inner2 before inner1 as in the given order, not by index. A
    // comparison by character code would put \"Waypoint Bravo\" before \"Waypoint alpha\".
    EXPECT_EQ(shown, (std::vector<int>{inner2, inner1, vor, alpha, bravo, charlie}));
    EXPECT_EQ(listing.lines[3].text, "Waypoint alpha");
    EXPECT_EQ(listing.counts.waypoints, 3);
    EXPECT_EQ(listing.counts.markers, 2);
}

TEST_F(RecordListingTest, SearchingForGpsListsEveryGpsFix) {
    Add(NavaidType::GpsFix, 1, 1, 0, "1", "Home");
    Add(NavaidType::Ndb, 1, 1, 300, "ABC", "ABC");
    Add(NavaidType::GpsFix, 2, 2, 0, "2", "Lake");
    Add(NavaidType::Waypoint, 1, 1, 0, "XGPSX", "XGPSX");
    doc.RebuildTypeIndexes();
    // Records 0 and 2 match by the key that GPS fixes are searched under, although neither their
    // idents nor names contain gps. Record 3 is an ordinary match on XGPSX.
    EXPECT_EQ(FindSearchMatches(doc, "gps"), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(FindSearchMatches(doc, "GPS  "), (std::vector<int>{0, 2}))
        << "the fixes' key has two blanks after gps";
}

TEST_F(RecordListingTest, SearchMatchesTheKeyOrTheFirst25CharactersOfTheName) {
    const int sea = Add(NavaidType::Vor, 1, 1, 116.8, "SEA", "SEATTLE");
    // The name has 30 characters and the 25th is Y, so \"wxy\" just fits into the searched part
    // and \"xyz\" needs one more.
    const int long_ = Add(NavaidType::Waypoint, 1, 1, 0, "ABCDE", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    // The ident is in lower case to show that case is ignored on the record's side as well as in
    // the search text.
    const int lower = Add(NavaidType::Ndb, 1, 1, 300, "xy", "Tacoma");
    doc.RebuildTypeIndexes();
    struct Case {
        std::string_view text;
        std::vector<int> expected;
    };
    for (const auto& [text, expected] : {
             Case{"sea", {sea}},
             Case{"Attl", {sea}},
             Case{"wxy", {long_}},
             Case{"xyz", {}}, // past the 25th character
             Case{"XY", {long_, lower}},
             Case{"COMA", {lower}},
             Case{"zzz", {}},
         })
        EXPECT_EQ(FindSearchMatches(doc, text), expected) << text;
}

TEST_F(RecordListingTest, SearchingForAnIcaoCodeFindsTheAirportWithoutAnIdentAndKeepsTheCode) {
    AddAirportName("EGLL", 51.4706, -0.4619);
    // The airport lies within 0.001 degrees of the EGLL position in both directions, near enough
    // to be given its code.
    const int heathrow = Add(NavaidType::Airport, 51.4700, -0.4614, 0, "", "London Heathrow");
    Add(NavaidType::Airport, 10, 10, 0, "", "Elsewhere");
    doc.RebuildTypeIndexes();
    EXPECT_EQ(FindSearchMatches(doc, "egll"), std::vector<int>{heathrow});
    // The match writes the code into the record, so a search can change the document.
    EXPECT_STREQ(doc.records[static_cast<size_t>(heathrow)].ident, "EGLL");
    EXPECT_STREQ(doc.records[1].ident, "") << "no code near the other airport";
}

} // namespace
} // namespace kiv
