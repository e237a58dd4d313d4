#include "support/ReferenceScan.h"

#include "geo/Geodesy.h"

namespace kiv::test {

int FindNearestByScan(const CKivDoc& doc, double lat, double lon, NavaidType type) {
    double best = 20003500;
    int found = kNoRecord;
    for (const int32_t index : doc.TypeIndex(type)) {
        const NavaidRecord& record = doc.records[static_cast<size_t>(index)];
        if (record.type != type) continue;
        const double metres = GreatCircleMetres(lat, lon, record.lat, record.lon);
        if (metres < best) {
            best = metres;
            found = index;
        }
    }
    return found;
}

} // namespace kiv::test
