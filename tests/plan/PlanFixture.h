#pragma once
// A navaid database, a flight plan and its table made in the test.

#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace kiv::test {

class PlanFixture : public ::testing::Test {
protected:
    // Adds a record, indexed at once; altitude in metres. A VOR's extra1 is
    // its magnetic variation, which (without a variation grid) holds
    // wherever that VOR is the nearest one.
    int Add(NavaidType type, double lat, double lon, int altitudeMetres = 0,
            const std::string& ident = "ID", const std::string& name = "name", double extra1 = 0) {
        doc.AddRecord(type, lat, lon, altitudeMetres, 0, ident, name, extra1, 0, 0, "");
        const int index = static_cast<int>(doc.records.size()) - 1;
        doc.IndexNewRecord(index);
        return index;
    }
    void SetRoute(std::initializer_list<int> records) { plan.planRoute.assign(records); }
    // Rebuilds the table and checks what every table must be.
    void Recompute() {
        table.RecomputePlan(doc, plan);
        ExpectTableInvariants();
    }
    const PlanLeg& Row(int row) const { return table.legs.at(static_cast<size_t>(row)); }

    // Every number of every row is finite.
    void ExpectAllFinite() const {
        for (const PlanLeg& leg : table.legs)
            for (double value :
                 {leg.latitude, leg.longitude, leg.windSpeed, leg.windDirection, leg.course,
                  leg.legDistance, leg.totalDistance, leg.legTime, leg.totalTime, leg.legFuel,
                  leg.totalFuel, leg.altitude, leg.heading, leg.groundSpeed})
                EXPECT_TRUE(std::isfinite(value)) << "row of kind " << leg.kind;
    }
    // The waypoint rows are the route in order, with TOC and BOD rows only
    // between them; at most one TOC and one BOD, or one TOC/BOD, each where
    // its marker says.
    void ExpectTableInvariants() const {
        std::vector<int32_t> waypoints;
        for (const PlanLeg& leg : table.legs)
            if (leg.kind >= 0) waypoints.push_back(leg.kind);
        EXPECT_EQ(waypoints, plan.planRoute);
        if (!table.legs.empty()) {
            EXPECT_GE(table.legs.front().kind, 0);
            EXPECT_GE(table.legs.back().kind, 0);
        }
        const int tocs = CountKind(kTopOfClimbRow), bods = CountKind(kBeginDescentRow),
                  merged = CountKind(kTopOfClimbBeginDescentRow);
        EXPECT_LE(tocs, 1);
        EXPECT_LE(bods, 1);
        EXPECT_LE(merged, 1);
        if (merged == 1) {
            EXPECT_EQ(tocs + bods, 0);
        }
        const auto expectMarker = [&](int marker, int32_t kind, int count) {
            if (count + merged == 0) {
                EXPECT_EQ(marker, -1);
                return;
            }
            ASSERT_GE(marker, 0);
            ASSERT_LT(marker, table.RowCount());
            EXPECT_EQ(Row(marker).kind, merged == 1 ? kTopOfClimbBeginDescentRow : kind);
        };
        expectMarker(table.topOfClimbRow, kTopOfClimbRow, tocs);
        expectMarker(table.beginDescentRow, kBeginDescentRow, bods);
        ExpectAllFinite();
    }
    int CountKind(int32_t kind) const {
        int n = 0;
        for (const PlanLeg& leg : table.legs) n += leg.kind == kind ? 1 : 0;
        return n;
    }

    TempDir home; // the program directory
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    FlightPlan plan;
    PlanTable table;
};

} // namespace kiv::test
