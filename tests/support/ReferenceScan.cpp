#include "support/ReferenceScan.h"

#include "geo/Geodesy.h"

#include <cmath>
#include <string>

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

namespace {

std::string Comparable(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return out;
}

} // namespace

bool AirportExistsByScan(const CKivDoc& doc, std::string_view name, double lat, double lon) {
    for (const NavaidRecord& record : doc.records) {
        if (record.type != NavaidType::Airport) continue;
        if (!(std::fabs(record.lat - lat) < 0.1 && std::fabs(record.lon - lon) < 0.1)) continue;
        if (GreatCircleMetres(lat, lon, record.lat, record.lon) < 1000) return true;
        if (Comparable(record.name) == Comparable(name)) return true;
    }
    return false;
}

} // namespace kiv::test
