// The lookups of the navaid database: by position, by ident, and the
// airport-bound records (runways, ATIS, ILS) of one airport or runway.

#include "database/KivDoc.h"
#include "geo/GeoConstants.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kiv {

namespace {

bool WithinBox(const NavaidRecord& record, double lat, double lon, double half) {
    return std::fabs(record.lat - lat) <= half && std::fabs(record.lon - lon) <= half;
}

// Trailing white space removed and lower-cased, as idents and names are compared.
std::string ComparableText(std::string_view text) {
    return AsciiLower(TrimTrailingSpace(text));
}

int ToCount(const std::vector<int>& found) {
    return static_cast<int>(found.size());
}

constexpr double kBoundMetres = 5000; // runways and ATIS of an airport
// The latitude half-box that holds everything within kBoundMetres, with room
// for rounding: a distance below d needs a latitude difference below
// d / kMetresPerDegree. That holds only where both latitudes lie within +-90
// degrees; next to a pole the whole 0.5 degree box is searched.
double BoundHalfLat(double lat) {
    return std::fabs(lat) < 89.5 ? kBoundMetres / kMetresPerDegree * 1.01 : 0.5;
}

// The positions (of `count` entries) that `grid` finds near the point, in
// ascending order, so that a walk over them meets entries in the order of
// the full array; every position without a grid or when it cannot narrow
// the search.
std::vector<int32_t> NearPositions(const LatLonGrid* grid, size_t count, double lat, double lon,
                                   double halfLat, double halfLon) {
    std::vector<int32_t> near;
    if (grid == nullptr || !grid->Candidates(lat, lon, halfLat, halfLon, near)) {
        near.resize(count);
        for (size_t i = 0; i < count; ++i) near[i] = static_cast<int32_t>(i);
        return near;
    }
    std::sort(near.begin(), near.end());
    return near;
}

} // namespace

bool CKivDoc::PumpIfDue() {
    if (measuredSincePump_ < kMeasuresPerPump) return true;
    measuredSincePump_ = 0;
    if (notifier_.Pump()) return true;
    quitRequested = 1;
    return false;
}

bool CKivDoc::Excluded(std::span<const uint8_t> exclude, int record) const {
    return record >= 0 && static_cast<size_t>(record) < exclude.size() &&
           exclude[static_cast<size_t>(record)] != 0;
}

int CKivDoc::FindNearest(double lat, double lon, NavaidType type) {
    return FindNearest(lat, lon, type, kNoRecord);
}

int CKivDoc::FindNearest(double lat, double lon, NavaidType type, int except) {
    const int code = static_cast<int>(type);
    if (code < 1 || code > kNavaidTypeCount) return kNoRecord;
    const NearestIndex& tree = NearestTree(type);
    if (tree.empty()) return kNoRecord;
    if (!PumpIfDue()) return kNoRecord;
    return tree.Nearest(lat, lon, measuredSincePump_, except);
}

int CKivDoc::FindByTypeNear(NavaidType type, double lat, double lon, int maxMetres, bool closest) {
    int match = kNoRecord;
    for (size_t i = 0; i < records.size(); ++i) {
        const NavaidRecord& record = records[i];
        if (record.type != type || !WithinBox(record, lat, lon, 0.1)) continue;
        const double metres = GreatCircleMetres(lat, lon, record.lat, record.lon);
        if (!(metres <= maxMetres)) continue;
        match = static_cast<int>(i);
        if (!closest) return match;
        maxMetres = static_cast<int>(metres);
    }
    return match;
}

int CKivDoc::FindByIdentNear(double lat, double lon, std::string_view ident, int type) {
    const std::string wanted = ComparableText(ident);
    int fallback = kNoRecord;
    for (size_t i = 0; i < records.size(); ++i) {
        const NavaidRecord& record = records[i];
        if (!WithinBox(record, lat, lon, 0.1)) continue;
        if (!(GreatCircleMetres(lat, lon, record.lat, record.lon) < 10000)) continue;
        if (ComparableText(record.ident) != wanted) continue;
        if (type == 0 || type == static_cast<int>(record.type)) return static_cast<int>(i);
        fallback = static_cast<int>(i);
    }
    return fallback;
}

bool CKivDoc::AirportExists(std::string_view name, double lat, double lon) {
    const std::string wanted = ComparableText(name);
    // The grid names the airports that can be near; the test is the one a
    // walk over every record would make.
    return airportGrid_.AnyNear(records, lat, lon, [&](int32_t index) {
        const NavaidRecord& record = *RecordAt(index);
        if (record.type != NavaidType::Airport) return false;
        if (!(std::fabs(record.lat - lat) < 0.1 && std::fabs(record.lon - lon) < 0.1)) return false;
        if (GreatCircleMetres(lat, lon, record.lat, record.lon) < 1000) return true;
        return ComparableText(record.name) == wanted;
    });
}

std::vector<int32_t> CKivDoc::AirportNamesNear(double lat, double lon) const {
    return NearPositions(airportNameGridUsers_ > 0 ? &airportNameGrid_ : nullptr,
                         airportNames.size(), lat, lon, 0.5, 0.5);
}

bool CKivDoc::FindAirportIcao(std::string& icao, double lat, double lon, int recordIndex) {
    NavaidRecord* given = RecordAt(recordIndex);
    if (recordIndex == kPositionOnly) {
        const int nearest = FindNearest(lat, lon, NavaidType::Airport);
        if (nearest != kNoRecord) {
            const NavaidRecord& airport = *RecordAt(nearest);
            if (GreatCircleMetres(lat, lon, airport.lat, airport.lon) < 5000 &&
                airport.ident[0] != '\0') {
                icao = airport.ident;
                return true;
            }
        }
    } else if (given != nullptr && given->ident[0] != '\0') {
        icao = given->ident;
        return true;
    }
    if (airportNamesLoaded == 0) return false;

    const AirportNameEntry* chosen = nullptr;
    bool takenAtOnce = false;
    double best = 10000000;
    for (const int32_t position : AirportNamesNear(lat, lon)) {
        const AirportNameEntry& entry = airportNames[static_cast<size_t>(position)];
        if (!(entry.lat >= lat - 0.5 && entry.lat <= lat + 0.5 && entry.lon >= lon - 0.5 &&
              entry.lon <= lon + 0.5))
            continue;
        double metres = GreatCircleMetres(lat, lon, entry.lat, entry.lon);
        const bool icaoLength = strnlen(entry.icao, sizeof entry.icao) == 4;
        if (metres < 500 && icaoLength) {
            chosen = &entry;
            takenAtOnce = true;
            break;
        }
        if (metres < best) {
            if (!icaoLength) metres += 0.01; // a 4-letter code wins a tie
            best = metres;
            chosen = &entry;
        }
    }
    if (chosen == nullptr || (!takenAtOnce && best >= 20000)) return false;
    icao.assign(chosen->icao, strnlen(chosen->icao, sizeof chosen->icao));
    if (given != nullptr) {
        // Filled in once, so the airport is looked up only the first time.
        char* ident = given->ident;
        const size_t n = std::min(icao.size(), kIdentLength);
        std::memcpy(ident, icao.data(), n);
        ident[n] = '\0';
    }
    return true;
}

int CKivDoc::FindBoundToAirport(int airport, const std::vector<int32_t>& candidates,
                                const LatLonGrid& grid, std::vector<int>& found,
                                std::span<const uint8_t> exclude, bool checkQuit) {
    found.clear();
    const NavaidRecord* airportRecord = RecordAt(airport);
    if (airportRecord == nullptr || airportRecord->type != NavaidType::Airport) return 0;
    const NavaidRecord port = *airportRecord;
    // The quit check comes before every entry of the array, so a quit seen
    // before the search, or during the nearest-airport search of any entry but
    // the last, ends it with -1.
    const auto quitBefore = [&](size_t position) {
        return checkQuit && quitRequested != 0 && position < candidates.size();
    };
    if (quitBefore(0)) return -1;
    for (const int32_t position :
         NearPositions(&grid, candidates.size(), port.lat, port.lon, BoundHalfLat(port.lat), 0.5)) {
        const int32_t index = candidates[static_cast<size_t>(position)];
        if (Excluded(exclude, index)) continue;
        const NavaidRecord& record = *RecordAt(index);
        if (!WithinBox(record, port.lat, port.lon, 0.5)) continue;
        if (!(GreatCircleMetres(port.lat, port.lon, record.lat, record.lon) < kBoundMetres))
            continue;
        if (FindNearest(record.lat, record.lon, NavaidType::Airport) == airport)
            found.push_back(index);
        if (quitBefore(static_cast<size_t>(position) + 1)) return -1;
    }
    return ToCount(found);
}

int CKivDoc::FindRunwaysForAirport(int airport, std::vector<int>& found,
                                   std::span<const uint8_t> exclude) {
    EnsureLookupGrids();
    return FindBoundToAirport(airport, runwayIndex, runwayGrid_, found, exclude, true);
}

int CKivDoc::FindAtisForAirport(int airport, std::vector<int>& found,
                                std::span<const uint8_t> exclude) {
    EnsureLookupGrids();
    return FindBoundToAirport(airport, atisIndex, atisGrid_, found, exclude, false);
}

int CKivDoc::FindIlsForRunway(int runway, int& lowEnd, int& highEnd,
                              std::span<const uint8_t> exclude) {
    lowEnd = kNoRecord;
    highEnd = kNoRecord;
    const NavaidRecord* runwayRecord = RecordAt(runway);
    if (runwayRecord == nullptr || runwayRecord->type != NavaidType::Runway) return 0;
    const NavaidRecord strip = *runwayRecord;
    const double lengthMetres = strip.extra3 * kMetresPerFoot;
    EnsureLookupGrids();
    // Every ILS in the box is measured, as a walk over all of them would, so
    // lastCourse ends as that walk leaves it.
    for (const int32_t position :
         NearPositions(&ilsGrid_, ilsIndex.size(), strip.lat, strip.lon, 0.5, 0.5)) {
        const int32_t index = ilsIndex[static_cast<size_t>(position)];
        if (Excluded(exclude, index)) continue;
        const NavaidRecord& ils = *RecordAt(index);
        if (!WithinBox(ils, strip.lat, strip.lon, 0.5)) continue;
        const double metres =
            courseKeeper().GreatCircleDistance(ils.lat, ils.lon, strip.lat, strip.lon, 0);
        if (!(metres < lengthMetres)) continue;
        const double course = courseKeeper().lastCourse;
        const double localizer = ils.extra2;
        double end = strip.extra2;
        const auto serves = [&](double heading) {
            return HeadingDifference(course, heading) < 4 &&
                   HeadingDifference(course, localizer) < 4;
        };
        if (!serves(end)) {
            end += 180;
            if (end >= 360) end -= 360;
            if (!serves(end)) continue;
        }
        (end >= 180 ? highEnd : lowEnd) = index;
    }
    return (lowEnd != kNoRecord ? 1 : 0) + (highEnd != kNoRecord ? 1 : 0);
}

} // namespace kiv
