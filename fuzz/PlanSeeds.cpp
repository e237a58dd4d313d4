/*
 * Fills a document with five fixed records and builds plan rows that refer to them by index, so
 * their order matters to callers of LegAt.
 */
#include "PlanSeeds.h"

namespace kiv::fuzz {

void AddSeattleToPortland(CKivDoc& doc) {
    doc.AddRecord(NavaidType::Airport, 47.5, -122.25, 122, 0, "KSEA", "Seattle-Tacoma Intl", 0, 0,
                  0, "");
    doc.AddRecord(NavaidType::Vor, 47.25, -122.4, 100, 116.8, "SEA", "Seattle", -3.5, 0, 0, "");
    doc.AddRecord(NavaidType::Ndb, 46.75, -122.75, 0, 350, "LO", "Lome", 0, 0, 0, "");
    doc.AddRecord(NavaidType::GpsFix, 46.1, -122.65, 0, 0, "1", "fix", 0, 0, 0, "");
    doc.AddRecord(NavaidType::Airport, 45.5, -122.5, 9, 0, "KPDX", "Portland Intl", 0, 0, 0, "");
    doc.RebuildTypeIndexes();
}

// `record` is not range-checked and must index an existing record; it also becomes the row's kind,
// and the position is copied from it.
PlanLeg LegAt(const CKivDoc& doc, int32_t record, double altitude) {
    PlanLeg leg;
    leg.kind = record;
    leg.latitude = doc.records[static_cast<size_t>(record)].lat;
    leg.longitude = doc.records[static_cast<size_t>(record)].lon;
    leg.altitude = altitude;
    return leg;
}

} // namespace kiv::fuzz
