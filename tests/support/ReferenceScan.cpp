/*
 * Answers the document's lookups by walking records or type indexes from start to end, without any
 * spatial index. Cheap tests on type, exclusion and a degree box come before the great-circle
 * distance. Runway and ATIS lookups share one helper, which in turn asks the nearest-airport scan
 * who owns a record. Ties and overwrites follow the order of the walk, so reordering a loop or
 * turning a strict comparison into an inclusive one changes the answers.
 */
#include "support/ReferenceScan.h"

#include "geo/GeoConstants.h"
#include "geo/Geodesy.h"
#include "platform/TextCase.h"

#include <cmath>
#include <cstring>
#include <string>

namespace kiv::test {

namespace {

// An index past the end of `exclude` counts as not excluded, so an empty span excludes nothing.
bool Skipped(std::span<const uint8_t> exclude, int32_t index) {
    return static_cast<size_t>(index) < exclude.size() && exclude[static_cast<size_t>(index)] != 0;
}

bool InBox(const NavaidRecord& a, const NavaidRecord& b, double half) {
    return std::fabs(a.lat - b.lat) <= half && std::fabs(a.lon - b.lon) <= half;
}

// A candidate must be within 5 km and have this airport as its nearest. A strip 3 km from this
// airport but 2 km from another is therefore left out here. Results keep the candidates' order.
std::vector<int> BoundToAirport(const CKivDoc& doc, int airport,
                                const std::vector<int32_t>& candidates,
                                std::span<const uint8_t> exclude) {
    std::vector<int> found;
    const NavaidRecord& port = doc.records[static_cast<size_t>(airport)];
    if (port.type != NavaidType::Airport) return found;
    for (const int32_t index : candidates) {
        if (Skipped(exclude, index)) continue;
        const NavaidRecord& record = doc.records[static_cast<size_t>(index)];
        if (!InBox(record, port, 0.5)) continue;
        if (!(GreatCircleMetres(port.lat, port.lon, record.lat, record.lon) < 5000)) continue;
        if (FindNearestByScan(doc, record.lat, record.lon, NavaidType::Airport) == airport)
            found.push_back(index);
    }
    return found;
}

} // namespace

int FindNearestByScan(const CKivDoc& doc, double lat, double lon, NavaidType type, int except) {
    double best = 20003500;
    int found = kNoRecord;
    for (const int32_t index : doc.TypeIndex(type)) {
        const NavaidRecord& record = doc.records[static_cast<size_t>(index)];
        if (record.type != type || index == except) continue;
        const double metres = GreatCircleMetres(lat, lon, record.lat, record.lon);
        // Strictly nearer, so the first of two equally distant records in index order stays.
        if (metres < best) {
            best = metres;
            found = index;
        }
    }
    return found;
}

int FindRouteCandidateByScan(const CKivDoc& doc, std::span<const NavaidType> types, double lat,
                             double lon, double belowMetres, int except,
                             const std::function<void()>& beforeEach) {
    int found = -1;
    double best = belowMetres;
    for (size_t i = 0; i < doc.records.size(); ++i) {
        const NavaidRecord& record = doc.records[i];
        bool takesPart = false;
        for (const NavaidType type : types) takesPart = takesPart || record.type == type;
        if (!takesPart) continue;
        // Runs before the `except` test below, so the excepted record triggers the callback too.
        // `record` is used again afterwards, so the callback must not resize or replace
        // doc.records.
        if (beforeEach) beforeEach();
        const double metres = GreatCircleMetres(lat, lon, record.lat, record.lon);
        if (metres < best && static_cast<int>(i) != except) {
            best = metres;
            found = static_cast<int>(i);
        }
    }
    return found;
}

std::vector<int> FindRunwaysForAirportByScan(const CKivDoc& doc, int airport,
                                             std::span<const uint8_t> exclude) {
    return BoundToAirport(doc, airport, doc.runwayIndex, exclude);
}

std::vector<int> FindAtisForAirportByScan(const CKivDoc& doc, int airport,
                                          std::span<const uint8_t> exclude) {
    return BoundToAirport(doc, airport, doc.atisIndex, exclude);
}

IlsEnds FindIlsForRunwayByScan(const CKivDoc& doc, int runway, std::span<const uint8_t> exclude,
                               double lastCourseBefore) {
    IlsEnds ends{kNoRecord, kNoRecord, lastCourseBefore};
    const NavaidRecord& strip = doc.records[static_cast<size_t>(runway)];
    for (const int32_t index : doc.ilsIndex) {
        if (Skipped(exclude, index)) continue;
        const NavaidRecord& ils = doc.records[static_cast<size_t>(index)];
        if (!InBox(ils, strip, 0.5)) continue;
        const DistanceAndCourse measured =
            GreatCircleDistanceAndCourse(ils.lat, ils.lon, strip.lat, strip.lon);
        // Updated for each ILS inside the box, even one that is then too far away or misaligned.
        // The caller's value survives only if none gets this far.
        ends.lastCourse = measured.course;
        // extra3 is in feet: a strip of 10000 accepts an ILS nearer than 3048 metres.
        if (!(measured.metres < strip.extra3 * 0.3048)) continue;
        double heading = strip.extra2;
        bool serves = HeadingDifference(measured.course, heading) < 4 &&
                      HeadingDifference(measured.course, ils.extra2) < 4;
        if (!serves) {
            // Tries the strip's opposite direction, wrapped below 360: 340 becomes 520, then 160.
            heading += 180;
            if (heading >= 360) heading -= 360;
            serves = HeadingDifference(measured.course, heading) < 4 &&
                     HeadingDifference(measured.course, ils.extra2) < 4;
        }
        // The heading that matched picks the end, with 180 and above being the high one. A later
        // match for the same end replaces an earlier one.
        if (serves) (heading >= 180 ? ends.highEnd : ends.lowEnd) = index;
    }
    return ends;
}

bool FindAirportNameByScan(const CKivDoc& doc, double lat, double lon, std::string& icao) {
    const AirportNameEntry* chosen = nullptr;
    double best = 10000000;
    for (const AirportNameEntry& entry : doc.airportNames) {
        if (!(entry.lat >= lat - 0.5 && entry.lat <= lat + 0.5 && entry.lon >= lon - 0.5 &&
              entry.lon <= lon + 0.5))
            continue;
        double metres = GreatCircleMetres(lat, lon, entry.lat, entry.lon);
        const bool four = std::strlen(entry.icao) == 4;
        // A four-character code within 500 metres ends the walk at once, even if another entry is
        // nearer.
        if (metres < 500 && four) {
            icao = entry.icao;
            return true;
        }
        if (metres < best) {
            // The extra centimetre lets a later four-character code win a tie: a shorter code at
            // 800 metres leaves 800.01, which another entry at 800 still beats.
            best = four ? metres : metres + 0.01;
            chosen = &entry;
        }
    }
    // Nothing nearer than 20 km counts as not found, and `icao` keeps its old value.
    if (chosen == nullptr || best >= 20000) return false;
    icao = chosen->icao;
    return true;
}

namespace {

// Makes names equal when they differ only in ASCII case or trailing space.
std::string Comparable(std::string_view text) {
    return AsciiLower(TrimTrailingSpace(text));
}

} // namespace

bool AirportExistsByScan(const CKivDoc& doc, std::string_view name, double lat, double lon) {
    for (const NavaidRecord& record : doc.records) {
        if (record.type != NavaidType::Airport) continue;
        if (!(std::fabs(record.lat - lat) < 0.1 && std::fabs(record.lon - lon) < 0.1)) continue;
        // Within 1000 metres the name doesn't matter; farther out in the box only an equal name
        // makes a duplicate.
        if (GreatCircleMetres(lat, lon, record.lat, record.lon) < 1000) return true;
        if (Comparable(record.name) == Comparable(name)) return true;
    }
    return false;
}

} // namespace kiv::test
