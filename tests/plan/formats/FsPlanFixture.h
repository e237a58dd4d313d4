#pragma once
// A small database around Seattle and Portland, and leg tables written row
// by row, so that the expected files follow from the formats' tables alone
// and not from the leg computations.

#include "geo/Geodesy.h"
#include "plan/PlanFixture.h"

#include <string>

namespace kiv::test {

class FsPlanFixture : public PlanFixture {
protected:
    FsPlanFixture() {
        // The only VOR gives the variation everywhere: 3.5 degrees east.
        sea = AddFull(NavaidType::Vor, 47.25, -122.4, 100, 116.8, "SEA", "Seattle", -3.5, 0, 0);
        ksea = AddFull(NavaidType::Airport, 47.5, -122.25, 122, 0, "KSEA",
                       "\"Seattle-Tacoma\" Intl ", 0, 0, 0);
        kpdx = AddFull(NavaidType::Airport, 45.5, -122.5, 9, 0, "KPDX", "Portland Intl", 0, 0, 0);
        // An airport without runways in the database.
        kttd = AddFull(NavaidType::Airport, 45.55, -122.4, 11, 0, "KTTD", "Portland-Troutdale", 0,
                       0, 0);
        // Runways: heading true (extra2), length in feet (extra3).
        rw16L = AddFull(NavaidType::Runway, 47.48, -122.26, 122, 0, "16L", "", 0, 161.0, 11900);
        rw16R = AddFull(NavaidType::Runway, 47.49, -122.27, 120, 0, "16R", "", 0, 161.5, 8500);
        helipad = AddFull(NavaidType::Runway, 47.495, -122.255, 122, 0, "H1", "", 0, 0, 100);
        rw10R = AddFull(NavaidType::Runway, 45.49, -122.49, 9, 0, "10R", "", 0, 101.0, 11000);
        rw03 = AddFull(NavaidType::Runway, 45.51, -122.52, 8, 0, "03", "", 0, 30.0, 6000);
        // The localizer of 10R, 1500 m out on the approach to its low end.
        double lat = 45.49, lon = -122.49;
        OffsetPosition(1500 / 1852.0, 281, lat, lon);
        ils10R = AddFull(NavaidType::Ils, lat, lon, 9, 111.9, "IPDX", "", 0, 101.0, 0);
        // And the localizer of its high end (28L), out on the other side.
        lat = 45.49, lon = -122.49;
        OffsetPosition(1500 / 1852.0, 101, lat, lon);
        ils28L = AddFull(NavaidType::Ils, lat, lon, 9, 110.3, "IPDW", "", 0, 281.0, 0);
        atisSea = AddFull(NavaidType::Atis, 47.45, -122.3, 0, 118.0, "", "", 0, 0, 0);
        // 0.54 degree north of Portland: about 60 km, too far to be its ATIS.
        atisFar = AddFull(NavaidType::Atis, 46.04, -122.5, 0, 127.1, "", "", 0, 0, 0);
        lo = AddFull(NavaidType::Ndb, 46.75, -122.75, 0, 350, "LO", "Lome", 0, 0, 0);
        fix = AddFull(NavaidType::GpsFix, 46.1, -122.65, 0, 0, "1", "fix", 0, 0, 0);
        mill = AddFull(NavaidType::Waypoint, 45.9, -122.6, 0, 0, "", "OLD MILL  ", 0, 0, 0);
        nameless = AddFull(NavaidType::Ils, 45.75, -122.55, 0, 0, "", "", 0, 0, 0);
        doc.RebuildTypeIndexes();
    }

    int AddFull(NavaidType type, double lat, double lon, int metres, double frequency,
                const std::string& ident, const std::string& name, double extra1, double extra2,
                double extra3) {
        doc.AddRecord(type, lat, lon, metres, frequency, ident, name, extra1, extra2, extra3, "");
        return static_cast<int>(doc.records.size()) - 1;
    }

    // A leg table row: a record's (kind >= 0) or a TOC/BOD row at the position.
    PlanLeg& AddRow(int32_t kind, double altitude, double course = 0, double total = 0) {
        PlanLeg leg;
        leg.kind = kind;
        if (kind >= 0) {
            leg.latitude = doc.records[static_cast<size_t>(kind)].lat;
            leg.longitude = doc.records[static_cast<size_t>(kind)].lon;
        }
        leg.altitude = altitude;
        leg.course = course;
        leg.totalDistance = total;
        table.legs.push_back(leg);
        return table.legs.back();
    }
    void AddPseudoRow(int32_t kind, double lat, double lon, double altitude) {
        AddRow(kind, altitude).latitude = lat;
        table.legs.back().longitude = lon;
    }

    // KSEA, a TOC, SEA, LO, fix 1, OLD MILL, a nameless ILS, KPDX: every
    // kind of waypoint line, and an altitude above cruise on the way.
    void SeattleToPortlandTable() {
        AddRow(ksea, 400.26);
        AddPseudoRow(kTopOfClimbRow, 47.4, -122.3, 9000);
        AddRow(sea, 9000);
        AddRow(lo, 9500);
        AddRow(fix, 9000);
        AddRow(mill, 9000);
        AddRow(nameless, 9000);
        AddRow(kpdx, 29.5);
    }

    std::string MessagesText() const {
        std::string all;
        for (const auto& message : notifier.messages) all += message.text + "|";
        return all;
    }

    int sea, ksea, kpdx, kttd, rw16L, rw16R, helipad, rw10R, rw03, ils10R, ils28L, atisSea, atisFar,
        lo, fix, mill, nameless;
};

} // namespace kiv::test
