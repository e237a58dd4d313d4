#pragma once
// The lookups as plain walks over whole arrays, written straight from their
// definitions: the answers the indexed lookups must match record for record
// (tests) and the speed they are measured against (bench).

#include "database/KivDoc.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kiv::test {

// `except` is passed over.
int FindNearestByScan(const CKivDoc& doc, double lat, double lon, NavaidType type,
                      int except = kNoRecord);

// The auto-route's candidate search as one walk over every record in order:
// the record of one of `types` nearest to the point and nearer than
// `belowMetres`, not `except`, the earlier one on a tie; -1 when none.
// `beforeEach` runs before every record of those types (the walk's pump).
int FindRouteCandidateByScan(const CKivDoc& doc, std::span<const NavaidType> types, double lat,
                             double lon, double belowMetres, int except,
                             const std::function<void()>& beforeEach = {});

// FindRunwaysForAirport and FindAtisForAirport without the quit check.
std::vector<int> FindRunwaysForAirportByScan(const CKivDoc& doc, int airport,
                                             std::span<const uint8_t> exclude);
std::vector<int> FindAtisForAirportByScan(const CKivDoc& doc, int airport,
                                          std::span<const uint8_t> exclude);

struct IlsEnds {
    int lowEnd, highEnd;
    double lastCourse; // as the walk leaves it
};
IlsEnds FindIlsForRunwayByScan(const CKivDoc& doc, int runway, std::span<const uint8_t> exclude,
                               double lastCourseBefore);

// The airportNames part of FindAirportIcao; the record is not changed.
bool FindAirportNameByScan(const CKivDoc& doc, double lat, double lon, std::string& icao);

// The duplicate-airport test as a walk over every record.
bool AirportExistsByScan(const CKivDoc& doc, std::string_view name, double lat, double lon);

} // namespace kiv::test
