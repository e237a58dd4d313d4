#pragma once
// A leg table typed in by hand (not computed), over a small database, so that
// every cell of every row is known and the writers' files can be checked
// against files written from the formats' tables.
//
//   row  kind       location              ID      freq    head   alt
//   0    Airport    SEATTLE TACOMA INTL   KSEA                   433
//   1    VOR        SEATTLE               SEA     116.80  198    1200
//   2    TOC        top of climb          9000ft          187    9000
//   3    GPS fix    FIX SEVEN             7               190    9000
//   4    Waypoint   PAINE                 PAINE           187    9000
//   5    Airport    PORTLAND INTL         KPDX            180    30

#include "database/KivDoc.h"
#include "plan/FlightPlan.h"
#include "plan/PlanTable.h"
#include "platform/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace kiv::test {

class HandPlanFixture : public ::testing::Test {
protected:
    int Add(NavaidType type, double lat, double lon, int altitudeMetres, double frequency,
            const std::string& ident, const std::string& name) {
        doc.AddRecord(type, lat, lon, altitudeMetres, frequency, ident, name, 0, 0, 0, "");
        const int index = static_cast<int>(doc.records.size()) - 1;
        doc.IndexNewRecord(index);
        return index;
    }

    struct Leg {
        int32_t kind;
        double lat, lon, course, heading, dist, total, time, totalTime, fuel, totalFuel, altitude;
    };
    void AddRow(const Leg& l) {
        PlanLeg row;
        row.kind = l.kind;
        row.latitude = l.lat;
        row.longitude = l.lon;
        row.course = l.course;
        row.heading = l.heading;
        row.legDistance = l.dist;
        row.totalDistance = l.total;
        row.legTime = l.time;
        row.totalTime = l.totalTime;
        row.legFuel = l.fuel;
        row.totalFuel = l.totalFuel;
        row.altitude = l.altitude;
        table.legs.push_back(row);
        if (l.kind >= 0) plan.planRoute.push_back(l.kind);
    }

    // The six rows of the table above.
    void MakeSeattlePortland() {
        const int ksea =
            Add(NavaidType::Airport, 47.449, -122.309, 132, 0, "KSEA", "SEATTLE TACOMA INTL");
        const int sea = Add(NavaidType::Vor, 47.435, -122.31, 110, 116.8, "SEA", "SEATTLE");
        const int fix = Add(NavaidType::GpsFix, 46.5, -122.5, 0, 0, "7", "FIX SEVEN");
        const int paine = Add(NavaidType::Waypoint, 46.2, -122.6, 0, 0, "PAINE", "PAINE");
        const int kpdx = Add(NavaidType::Airport, 45.589, -122.597, 9, 0, "KPDX", "PORTLAND INTL");
        AddRow({ksea, 47.449, -122.309, 0, 0, 0, 0, 0, 0, 0, 0, 433.07});
        AddRow({sea, 47.435, -122.31, 198.2, 197.6, 1.0, 1.0, 0.8, 0.8, 0.2, 0.2, 1200.4});
        AddRow({kTopOfClimbRow, 47.0, -122.40, 188.4, 186.9, 26.3, 27.3, 12.5, 13.3, 2.94, 3.14,
                9000});
        AddRow({fix, 46.5, -122.5, 189.2, 190.0, 30.2, 57.5, 12.9, 26.2, 3.03, 6.17, 9000});
        AddRow({paine, 46.2, -122.6, 188.0, 187.4, 18.6, 76.1, 8.0, 34.2, 1.88, 8.06, 9000});
        AddRow({kpdx, 45.589, -122.597, 180.4, 179.6, 36.7, 112.8, 15.7, 49.9, 3.69, 11.74, 29.53});
        table.topOfClimbRow = 2;
    }

    // The golden file tests/golden/plan/<name>, as it lies on disk.
    static std::string Golden(const std::string& name) {
        const std::optional<std::string> contents =
            ReadWholeFile(std::string(KIV_GOLDEN_DIR) + "/" + name);
        EXPECT_TRUE(contents.has_value()) << name;
        return contents.value_or("");
    }

    TempDir home;
    TempDir out;
    RecordingNotifier notifier;
    CKivDoc doc{home.path(), notifier};
    FlightPlan plan;
    PlanTable table;
};

} // namespace kiv::test
