/*
 * Checks how the airport at an end of a plan is found from that end's row: each test adds records
 * to the fixture's document, builds rows for them with RowOf and asks FindEndAirport and
 * IsAirportRow about them.
 */
#include "plan/EndAirport.h"

#include "PlanFixture.h"

#include <gtest/gtest.h>

namespace kiv {
namespace {

class EndAirportTest : public test::PlanFixture {
protected:
    // Sets only the kind and the position, and does not range-check record, which must be a valid
    // index.
    PlanLeg RowOf(int record) const {
        PlanLeg row;
        row.kind = record;
        row.latitude = doc.records[static_cast<size_t>(record)].lat;
        row.longitude = doc.records[static_cast<size_t>(record)].lon;
        return row;
    }
};

TEST_F(EndAirportTest, AnAirportIsItselfARunwayItsNearestAirport) {
    const int far = Add(NavaidType::Airport, 51, 8, 0, "EDFE");
    const int near = Add(NavaidType::Airport, 50, 8, 0, "EDDF");
    // 0.01 degrees from EDDF but 0.99 from EDFE in latitude, so EDDF has to win although EDFE was
    // added first.
    const int runway = Add(NavaidType::Runway, 50.01, 8.01, 0, "25L");
    const int vor = Add(NavaidType::Vor, 50, 9);
    const int nameless = Add(NavaidType::Airport, 52, 8, 0, "");
    const auto fromRunway = FindEndAirport(doc, RowOf(runway));
    ASSERT_TRUE(fromRunway);
    EXPECT_EQ(fromRunway->record, near);
    EXPECT_EQ(fromRunway->icao, "EDDF");
    const auto airport = FindEndAirport(doc, RowOf(far));
    ASSERT_TRUE(airport);
    EXPECT_EQ(airport->record, far);
    EXPECT_EQ(airport->icao, "EDFE");
    EXPECT_FALSE(FindEndAirport(doc, RowOf(vor)));
    EXPECT_FALSE(IsAirportRow(doc, RowOf(vor)));
    const auto noCode = FindEndAirport(doc, RowOf(nameless));
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->icao, "");

    PlanLeg toc;
    toc.kind = kTopOfClimbRow;
    EXPECT_FALSE(IsAirportRow(doc, toc));
}

TEST_F(EndAirportTest, ARunwayWithoutAnyAirportHasNone) {
    const int runway = Add(NavaidType::Runway, 50, 8, 0, "07");
    // A row can count as an airport end while FindEndAirport still returns nothing, so callers
    // have to test the result.
    EXPECT_TRUE(IsAirportRow(doc, RowOf(runway)));
    EXPECT_FALSE(FindEndAirport(doc, RowOf(runway)));
}

} // namespace
} // namespace kiv
