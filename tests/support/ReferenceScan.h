#pragma once
// The nearest-record search as a plain linear scan over the type index array,
// the answer the indexed search must match record for record (tests) and the
// speed it is measured against (bench).

#include "database/KivDoc.h"

namespace kiv::test {

int FindNearestByScan(const CKivDoc& doc, double lat, double lon, NavaidType type);

// The duplicate-airport test as a walk over every record.
bool AirportExistsByScan(const CKivDoc& doc, std::string_view name, double lat, double lon);

} // namespace kiv::test
